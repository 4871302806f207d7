/*
 * Turns one sample per frame of the subtitle bar into a verdict on how long each text stood at
 * full brightness. Sample reads the bar's main and appended text areas and passes each to Watch
 * with its own Line record, so the two are timed independently while sharing one brightness test.
 * Watch notes when a text reaches full brightness and calls Judge once it dims, changes or
 * disappears. Judge sorts the ended line into those the player cut short, those judged, and the
 * judged ones that were too short. Samples have to come in clock order, since durations are
 * differences between their times.
 */
#include "LineWatch.h"

#include "TestText.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LTextArea.h"
#include "ui/QZSubtitle.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A blend this near 1 is full brightness; the fader's black this near 0 is
// no darkening.
constexpr float kFull = 0.999f;
constexpr float kNone = 0.001f;

// Null when the path names no member or one that is not a text area; Watch treats null as a text
// that is gone.
LTextArea* Area(QZSubtitle* apBar, const char16_t* apPath)
{
    return dynamic_cast<LTextArea*>(apBar->GetMember(LString(apPath)));
}

// How much the screen fader's black darkens the bar: none when the bar
// stands above it.
float Darkening(QZSubtitle* apBar)
{
    LDisplayManager* display = LDisplayManager::Get();
    LDisplayGroup* root = display != nullptr ? display->GetRoot() : nullptr;
    LIDisplayObject* black = root != nullptr ? root->GetMember(LString(u"qzscreenfader")) : nullptr;
    if (black == nullptr || !black->IsActive() || !black->IsVisible())
        return 0.0f;
    // Equal depths count as the bar lying under the black, so only a strictly greater z escapes
    // the darkening.
    if (apBar->GetRelativeZ() > black->GetRelativeZ())
        return 0.0f;
    return black->GetBlend();
}

} // namespace

void LineWatch::Sample(float aTime)
{
    QZSubtitle* bar = QZSubtitle::GetExisting();
    if (bar == nullptr)
        return;
    LIDisplayObject* words = bar->GetMember(LString(u"textGroup"));
    // Every condition has to hold on the same frame: a hidden bar or a half-faded black ends a
    // line just as its own fade does.
    const bool full = bar->IsActive() && bar->IsVisible() && words != nullptr && words->GetBlend() >= kFull &&
                      Darkening(bar) <= kNone;
    const int cutShort = bar->GetCutShortCount();
    LTextArea* text = Area(bar, u"textGroup.subtitle");
    LTextArea* appended = Area(bar, u"textGroup.subtitle_appended");

    char state[160];
    std::snprintf(state, sizeof state, "bar %s, text blend %.3f, black %.3f, z %.0f",
                  bar->IsVisible() ? "visible" : "hidden", words != nullptr ? words->GetBlend() : -1.0f,
                  Darkening(bar), bar->GetRelativeZ());
    fState = state;
    if (std::getenv("VEXA_LINE_DEBUG") != nullptr && text != nullptr &&
        Narrow(text->GetText()).find(std::getenv("VEXA_LINE_DEBUG")) != std::string::npos)
        std::printf("sample %.3f %s ttr %.3f showing %d shown %d pending %d\n", aTime, state, bar->GetTimeToRead(),
                    bar->IsShowing(), bar->IsShown(), bar->IsHidePending());
    Watch(fText, text, text != nullptr ? Narrow(text->GetText()) : std::string(), full, aTime, cutShort);
    Watch(fAppended, appended, appended != nullptr ? Narrow(appended->GetText()) : std::string(), full, aTime,
          cutShort);
}

void LineWatch::Watch(Line& aLine, const void* apArea, const std::string& aText, bool aFull, float aTime,
                      int aCutShort)
{
    const bool same = apArea != nullptr && apArea == aLine.area && aText == aLine.text;
    // The same text in the same area keeps its record, so once over it is not timed again until
    // the text or area changes.
    if (!same) {
        // Replaced or gone: a text that stood at full brightness ends here.
        if (!aLine.over && aLine.fullFrom >= 0.0f)
            Judge(aLine, aTime, aCutShort, apArea == nullptr ? "gone" : "replaced by '" + aText + "'");
        // Reset only after Judge has read the old start time and counts; fullFrom returns to -1,
        // meaning not yet at full brightness.
        aLine = Line();
        aLine.area = apArea;
        aLine.text = aText;
        aLine.cutShortAtStart = aCutShort;
        aLine.inputsAtStart = fInputs;
    }
    if (apArea == nullptr || aLine.over || aText.empty())
        return;
    if (aFull) {
        if (aLine.fullFrom < 0.0f)
            aLine.fullFrom = aTime;
        return;
    }
    // A dim frame before full brightness is still the fade-in and ends nothing.
    if (aLine.fullFrom >= 0.0f) {
        // Dimmed after it stood at full brightness: its time is over.
        Judge(aLine, aTime, aCutShort, "dimmed: " + fState);
        // Keeps the later replacement of this text from judging it a second time.
        aLine.over = true;
    }
}

void LineWatch::Judge(const Line& aLine, float aUntil, int aCutShort, const std::string& aEnd)
{
    const float needed = QZSubtitle::ReadingTime(static_cast<int>(aLine.text.size()));
    // With a needed time of 1.5 s, a line full from 10.0 and dimmed at 11.2 stood 1.2 s and is a
    // fault.
    const float stood = aUntil - aLine.fullFrom;
    // Taken away unread by the player: not the game's doing.
    if (stood < needed && (aCutShort != aLine.cutShortAtStart || fInputs != aLine.inputsAtStart)) {
        // Such a line enters neither fJudged nor fTexts, so WasJudged stays false unless another
        // showing of the text is judged.
        ++fLeft;
        return;
    }
    char times[64];
    std::snprintf(times, sizeof times, "%.3f s / %.3f s", stood, needed);
    const std::string entry = std::string(times) + " '" + aLine.text + "' (from " + std::to_string(aLine.fullFrom) +
                              ", " + aEnd + ")";
    fJudged.push_back(entry);
    fTexts.insert(aLine.text);
    // The millisecond of slack absorbs float rounding in the clock: 1.4995 s of 1.5 s passes.
    if (stood < needed - 0.001f)
        fFaults.push_back(entry);
}

void LineWatch::End()
{
    fText = Line();
    fAppended = Line();
}
