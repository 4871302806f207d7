#include "ui/QZSubtitle.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "Render/LTextureManager.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"
#include "util/QZListenerSwitch.h"
#include "util/QZOptions.h"
#include "ui/QZScreenFader.h"

#include <algorithm>

namespace {
// Always the same file, whatever texture root is current when the bar is made.
const char16_t* const kBackground = u"//textures/subtitleBG.tga";
constexpr float kFadeTime = 0.3f;
constexpr float kBackgroundBlend = 0.4f;
// A slow reader's pace: half a second to find the line, then about 17
// characters a second.
constexpr float kReadingBase = 0.5f;
constexpr float kReadingPerCharacter = 0.05f;
// Drawing order: the bar shown, and the bar above the screen fader's black
// (which stands at 100000) while a text still to be read would fade with it.
constexpr float kShownZ = 1100.0f;
constexpr float kOverFadeZ = 100100.0f;
} // namespace

QZSubtitle* QZSubtitle::sInstance = nullptr;

QZSubtitle* QZSubtitle::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZSubtitle();
        if (sInstance == nullptr) {
            LERROR(u"QZSubtitle creation failure.");
            return nullptr;
        }
        sInstance->SetId(LString(u"subtitle"));
        sInstance->Setup();
        sInstance->SetRelativeZ(1000.0f);
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

QZSubtitle::QZSubtitle()
    : fpBackground(nullptr), fpTextGroup(nullptr), fpText(nullptr), fpAppended(nullptr), fShowing(false),
      fShown(false), fSkipNextHide(false), fTextLength(0), fAppendedLength(0), fTextSince(0.0f),
      fAppendedSince(0.0f), fFullSince(0.0f), fHidePending(false), fOverFade(false), fCutShortCount(0),
      fFrameListening(false), fpOwner(nullptr)
{
}

QZSubtitle::~QZSubtitle()
{
    QZSwitchListener(&LFrameManager::GetExisting, static_cast<LFrameListener*>(this), fFrameListening, false);
    fTextFader.RemoveListener();
    fBackgroundFader.StopFade();
    fTextFader.StopFade();
    // The groups are members of the bar; the group destructor deletes them
    // with the text areas in them.
    fpText = nullptr;
    fpAppended = nullptr;
    fpBackground = nullptr;
    fpTextGroup = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

bool QZSubtitle::Setup()
{
    bool ok = SetBlend(1.0f);
    ok = SetVisible(false) && ok;
    ok = SetRelativeZ(kShownZ) && ok;
    LDisplayManager* display = LDisplayManager::Get();
    ok = display != nullptr && display->AddMember(this) && ok;
    if (!ok)
        return false;

    bool result = true;
    LTextureManager* textures = LTextureManager::Get();
    unsigned int handle = 0;
    if (textures != nullptr) {
        handle = textures->GetHandle(LString(kBackground));
        if (handle == 0)
            handle = textures->CreateTexture(LString(kBackground));
    }
    if (handle != 0) {
        LSprite* sprite = LNEW LSprite();
        fpBackground = LNEW LDisplayGroup();
        if (sprite == nullptr || fpBackground == nullptr) {
            delete sprite;
            delete fpBackground;
            fpBackground = nullptr;
            result = false;
        } else {
            const LVector2 topLeft(0.0f, 0.0f);
            const LVector2 bottomRight(16.0f, 16.0f);
            sprite->SetId(LString(u"bgSprite"));
            result = sprite->SetTexture(handle, &topLeft, &bottomRight) && result;
            result = sprite->SetPosition(0.0f, 0.0f) && result;
            result = sprite->SetScale(50.0f, 6.25f) && result;
            fpBackground->SetId(LString(u"bkgGroup"));
            result = fpBackground->AddMember(sprite, true) && result;
            if (!AddMember(fpBackground, true)) {
                delete fpBackground;
                fpBackground = nullptr;
                result = false;
            }
        }
    } else {
        result = false;
    }
    if (!result)
        return false;

    fpTextGroup = LNEW LDisplayGroup();
    if (fpTextGroup == nullptr)
        return false;
    fpTextGroup->SetId(LString(u"textGroup"));
    fpTextGroup->SetPosition(20.0f, 10.0f);
    if (!AddMember(fpTextGroup, true)) {
        delete fpTextGroup;
        fpTextGroup = nullptr;
        return false;
    }

    result = fBackgroundFader.SetFadeTime(kFadeTime) && result;
    result = fBackgroundFader.SetGroup(fpBackground) && result;
    result = fTextFader.SetFadeTime(kFadeTime) && result;
    result = fTextFader.SetGroup(fpTextGroup) && result;
    result = fTextFader.SetListener(LString(u"text"), this) && result;
    return result;
}

LTextArea* QZSubtitle::MakeText(const LString& aId, const LString& aText, LIFont* apFont, float aY)
{
    LTextArea* area = LNEW LTextArea();
    if (area == nullptr)
        return nullptr;
    area->SetId(aId);
    area->Create(apFont);
    area->SetWidth(760.0f);
    area->SetText(aText);
    area->SetFitToWidth(true);
    area->SetMultiLine(true);
    area->SetLineHeight(20.0f);
    area->SetPosition(0.0f, aY);
    if (fpTextGroup == nullptr || !fpTextGroup->AddMember(area, true)) {
        LASSERT_FAILURE(u"");
        delete area;
        return nullptr;
    }
    return area;
}

float QZSubtitle::ReadingTime(int aLength)
{
    return kReadingBase + kReadingPerCharacter * static_cast<float>(std::max(aLength, 0));
}

namespace {
const QZScreen* ShownScreen()
{
    const QZScreenManager* screens = QZScreenManager::GetExisting();
    return screens != nullptr ? screens->GetShownScreen() : nullptr;
}
} // namespace

float QZSubtitle::Now() const
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

bool QZSubtitle::SetText(const LString& aText, LIFont* apFont)
{
    delete fpText; // leaves the text group as it goes
    fpText = nullptr;
    delete fpAppended;
    fpAppended = nullptr;
    fpText = MakeText(LString(u"subtitle"), aText, apFont, 0.0f);
    fTextLength = aText.GetLength();
    fAppendedLength = 0;
    fpOwner = ShownScreen();
    fTextSince = Now();
    CancelPendingHide();
    UpdateAll();
    // A new text put up while the screen is black is read from now on: it
    // stands above the black at once.
    UpdateOverFade();
    return fpText != nullptr;
}

bool QZSubtitle::AppendText(const LString& aText, LIFont* apFont)
{
    delete fpAppended;
    fpAppended = nullptr;
    fpAppended = MakeText(LString(u"subtitle_appended"), aText, apFont, 40.0f);
    fAppendedLength = fpAppended != nullptr ? aText.GetLength() : 0;
    fAppendedSince = Now();
    fpOwner = ShownScreen();
    CancelPendingHide();
    UpdateAll();
    UpdateOverFade();
    return fpAppended != nullptr;
}

// A text is read at full brightness: from when it was put up, or from the
// end of the bar's fade-in when it came up with the bar.
float QZSubtitle::TimeLeft(int aLength, float aSince) const
{
    return std::max(aSince, fFullSince) + ReadingTime(aLength) - Now();
}

float QZSubtitle::GetTimeToReadAppended() const
{
    if (!fShowing || fpAppended == nullptr)
        return 0.0f;
    return std::max(0.0f, TimeLeft(fAppendedLength, fAppendedSince));
}

float QZSubtitle::GetTimeToRead() const
{
    if (!fShowing)
        return 0.0f;
    const float text = fpText != nullptr ? TimeLeft(fTextLength, fTextSince) : 0.0f;
    return std::max({0.0f, text, GetTimeToReadAppended()});
}

void QZSubtitle::CancelPendingHide()
{
    fHidePending = false;
    UpdateFrames();
}

void QZSubtitle::UpdateFrames()
{
    const bool listen = fHidePending || fShowing || fOverFade;
    QZSwitchListener(&LFrameManager::Get, static_cast<LFrameListener*>(this), fFrameListening, listen);
}

void QZSubtitle::UpdateOverFade()
{
    const QZScreenFader* fader = QZScreenFader::GetExisting();
    const bool dark = fader != nullptr && (fader->IsFading() || !fader->IsClear());
    // A text still to be read, or the bar's own fade-out begun above the
    // black, which ends there rather than vanish under it.
    const bool unread = fShowing && GetTimeToRead() > 0.0f;
    const bool leaving = fOverFade && !fShowing;
    const bool over = dark && IsLocalVisible() && (unread || leaving);
    if (over == fOverFade)
        return;
    fOverFade = over;
    SetRelativeZ(over ? kOverFadeZ : kShownZ);
}

void QZSubtitle::NoteCutShort()
{
    if (fShowing && IsLocalVisible() && GetTimeToRead() > 0.0f)
        ++fCutShortCount;
}

bool QZSubtitle::KeepShown()
{
    if (fShowing && IsLocalVisible()) {
        CancelPendingHide();
        return true;
    }
    return Show();
}

bool QZSubtitle::Show()
{
    QZOptions* options = QZOptions::Get();
    if (options != nullptr && options->GetOption(0) != 0)
        return true;
    // The texts are read from the end of the fade-in, which reports itself
    // (OnFaderEvent); until then it is counted as due after the fade time.
    fTextSince = Now();
    fAppendedSince = fTextSince;
    fShowing = true;
    SetVisible(true);
    fOverFade = false;
    SetRelativeZ(kShownZ);
    fBackgroundFader.StopFade();
    fBackgroundFader.SetValue(0.0f);
    fBackgroundFader.SetTargetValue(kBackgroundBlend);
    fBackgroundFader.SetDirection(1);
    fBackgroundFader.StartFade();
    fTextFader.StopFade();
    fTextFader.SetValue(0.0f);
    fTextFader.SetTargetValue(1.0f);
    fTextFader.SetDirection(1);
    fFullSince = Now() + kFadeTime;
    fTextFader.StartFade();
    CancelPendingHide();
    UpdateOverFade();
    return true;
}

void QZSubtitle::Hide()
{
    if (fSkipNextHide) {
        fSkipNextHide = false;
        return;
    }
    // Fading out already, or never shown: a second fade-out would only be
    // refused by the faders.
    if (!fShowing || fHidePending)
        return;
    if (GetTimeToRead() > 0.0f) {
        fHidePending = true;
        QZSwitchListener(&LFrameManager::Get, static_cast<LFrameListener*>(this), fFrameListening, true);
        return;
    }
    FadeOut();
}

void QZSubtitle::HideUnread()
{
    if (fSkipNextHide) {
        fSkipNextHide = false;
        return;
    }
    if (!fShowing)
        return;
    NoteCutShort();
    fHidePending = false;
    FadeOut();
}

void QZSubtitle::EndLinesOf(const QZScreen* apScreen)
{
    if (apScreen == nullptr || fpOwner != apScreen)
        return;
    fpOwner = nullptr;
    fSkipNextHide = false;
    HideUnread();
}

void QZSubtitle::OnFrame()
{
    if (fHidePending && GetTimeToRead() <= 0.0f) {
        fHidePending = false;
        FadeOut();
    }
    UpdateOverFade();
    UpdateFrames();
}

void QZSubtitle::FadeOut()
{
    // A fade-in still running (a frame longer than the fade) ends where it
    // is, while the bar still counts as showing, so the fade-out can start.
    fBackgroundFader.StopFade();
    fTextFader.StopFade();
    fShowing = false;
    fBackgroundFader.SetValue(kBackgroundBlend);
    fBackgroundFader.SetTargetValue(0.0f);
    fBackgroundFader.SetDirection(-1);
    fBackgroundFader.StartFade();
    fTextFader.SetValue(1.0f);
    fTextFader.SetTargetValue(0.0f);
    fTextFader.SetDirection(-1);
    fTextFader.StartFade();
    UpdateOverFade();
    UpdateFrames();
}

void QZSubtitle::HideNow()
{
    NoteCutShort();
    CancelPendingHide();
    fShown = false;
    SetVisible(false);
}

void QZSubtitle::OnFaderEvent(const LString& aFaderId, int aEvent)
{
    if (!aFaderId.EqualsIgnoreCase(LString(u"text")) || (aEvent != 1 && aEvent != 2))
        return;
    if (fShowing) {
        // Up at full brightness from now on: its reading starts.
        if (!fShown || fFullSince > Now())
            fFullSince = Now();
        fShown = true;
    } else {
        fShown = false;
        SetVisible(false);
    }
}

LString QZSubtitle::ToString() const
{
    return FormatDump("QZSubtitle", this);
}
