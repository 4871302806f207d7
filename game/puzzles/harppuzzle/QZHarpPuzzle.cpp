/*
 * Plays a melody on lit strings that the player must repeat, one note longer at each stage. A
 * click on "start" begins stage 1; from there OnSoundDone drives the game, as the end of a sound
 * starts the next melody note, hands the turn to the player or acts on the player's last note.
 * fPlaying and fPlayersTurn tell these phases apart and are both 0 while the harp waits for
 * "start"; fPosition counts the notes of the stage in both phases.
 */
#include "puzzles/harppuzzle/QZHarpPuzzle.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LIShape.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSPolygon.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LInt.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "puzzles/QZPuzzle.h"
#include "scene/QZVoiceLine.h"
#include "stdlib/LLog.h"
#include "util/QZOptions.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_harppuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/harppuzzle";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/harppuzzle/layout.txt";
constexpr const char16_t* kNotePath = u"//dataroot/textures/puzzles/harppuzzle/";
constexpr const char16_t* kSolvedEvent = u"evt_harppuzzle_solved";
constexpr const char16_t* kVoiceId = u"puzzleVO";
// Raised when the first playback of a game has ended: the hint is due once.
constexpr const char16_t* kHintEvent = u"evt_harppuzzle_hintvo";
constexpr int kClickAreas = 21;
constexpr int kNormalState = 4;
constexpr float kLightSeconds = 0.5f;
// The melody: string numbers, a few below 10 so that both names of a note
// are heard.
constexpr int kMelody[QZHarpPuzzle::kNotes] = {5, 12, 3, 17, 8, 14, 1};
// The position in this list becomes the colour index of fLights, so it must match the values of
// kYellow, kGreen and kRed.
constexpr const char16_t* kLightLists[] = {u"groups.g03-yellow_strings", u"groups.g04-green_strings",
                                           u"groups.g05-red_strings"};

} // namespace

QZHarpPuzzle* QZHarpPuzzle::Get()
{
    return Single<QZHarpPuzzle>(__FILE__, __LINE__);
}

QZHarpPuzzle::QZHarpPuzzle()
    : QZPuzzle("QZHarpPuzzle", kActivationState), fpButtons(nullptr), fLights{}, fpLit(nullptr),
      fpStartLight(nullptr), fStageLength(1), fPlaying(0), fPosition(-1), fMelody{}, fPlayersTurn(0), fWrongNote(0),
      fLightTime(0.0f), fSubtitleUp(false), fOnFrames(false)
{
    for (int i = 0; i < kNotes; ++i)
        fMelody[i] = kMelody[i];
}

QZHarpPuzzle::~QZHarpPuzzle()
{
    ListenToFrames(false);
}

LIDisplayObject* QZHarpPuzzle::GetLight(int aColour, int aString) const
{
    if (aColour < 0 || aColour >= kColours || aString < 1 || aString > kStrings)
        return nullptr;
    return fLights[aColour][aString - 1];
}

void QZHarpPuzzle::ListenToFrames(bool aListen)
{
    QZPuzzle::ListenToFrames(this, aListen, fOnFrames);
}

void QZHarpPuzzle::SetButtonsActive(bool aActive)
{
    if (fpButtons == nullptr)
        return;
    // Reaches the click areas but not the back button, which is added to the root instead, so
    // leaving stays possible during playback.
    fpButtons->SetActive(aActive);
    fpButtons->UpdateAll();
}

void QZHarpPuzzle::EnterPuzzle()
{
    Create();
    HidePDAShowHand();
    if (QZMultiCursor* cursor = QZMultiCursor::Get())
        cursor->Close(true);
    // The opening line plays at every opening; one that cannot be played is
    // left out.
    PlayVoice(LString(u"2sh01_tn"));
}

void QZHarpPuzzle::Create()
{
    // These point into the old tree, so they are cleared before it is deleted. A part that then
    // fails to build stays null, and the code that uses it skips it.
    fpButtons = nullptr;
    fpLit = nullptr;
    fpStartLight = nullptr;
    for (auto& colour : fLights)
        for (LIDisplayObject*& light : colour)
            light = nullptr;
    DeleteRoot(fpRoot);

    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr) {
        fpRoot->SetId(LString(u"harppuzzle_layout"));
        LPropertyList* background = layout != nullptr ? layout->GetList(LString(u"groups.g01-background")) : nullptr;
        LDisplayGroup* group = background != nullptr ? LLayoutBuilder::BuildGroup(background, true) : nullptr;
        if (group != nullptr && !fpRoot->AddMember(group, true))
            delete group;

        // A list with fewer than twenty lights leaves those strings unlit.
        for (int colour = 0; colour < kColours; ++colour) {
            LPropertyList* lights = layout != nullptr ? layout->GetList(LString(kLightLists[colour])) : nullptr;
            const int count = lights != nullptr ? lights->GetCount() : 0;
            for (int k = 0; k < count && k < kStrings; ++k) {
                LPropertyList* entry = lights->GetListAt(k);
                LDisplayGroup* light = entry != nullptr ? LLayoutBuilder::BuildGroup(entry, true) : nullptr;
                if (light == nullptr)
                    continue;
                light->SetVisible(false);
                if (!fpRoot->AddMember(light, true)) {
                    delete light;
                    continue;
                }
                // The slot follows the place in the list, so a skipped entry leaves its own string
                // unlit and does not shift the later ones.
                fLights[colour][k] = light;
            }
        }

        fpButtons = LNEW LDisplayGroup();
        if (fpButtons != nullptr) {
            fpButtons->SetId(LString(u"harpbuttons"));
            LPropertyList* areas = layout != nullptr ? layout->GetList(LString(u"groups.g06-polygons")) : nullptr;
            const int count = areas != nullptr ? areas->GetCount() : 0;
            for (int i = 0; i < count && i < kClickAreas; ++i) {
                LPropertyList* entry = areas->GetListAt(i);
                LIShape* shape = entry != nullptr ? LLayoutBuilder::BuildShape(entry) : nullptr;
                if (shape == nullptr)
                    continue;
                shape->SetStroked(false);
                if (const LSPolygon* polygon = dynamic_cast<const LSPolygon*>(shape))
                    shape->SetBoundary(polygon->GetPolygon());
                LButton* button = LNEW LButton();
                if (button == nullptr) {
                    delete shape;
                    continue;
                }
                bool found = false;
                button->SetId(entry->GetString(LString(u"buttonid"), &found));
                button->AttachMouse(this, 0.0f);
                button->AddButtonStateObject(kNormalState, shape);
                button->SetActive(true);
                button->SetEnabled(true);
                button->UpdateStateObject();
                if (!fpButtons->AddMember(button, true))
                    delete button;
            }
            if (!fpRoot->AddMember(fpButtons, true)) {
                delete fpButtons;
                fpButtons = nullptr;
            }
        }

        LPropertyList* start = layout != nullptr ? layout->GetList(LString(u"groups.startbutton")) : nullptr;
        LSprite* light = start != nullptr ? LLayoutBuilder::BuildSprite(start) : nullptr;
        if (light != nullptr) {
            light->SetVisible(false);
            if (fpRoot->AddMember(light, true))
                fpStartLight = light;
            else
                delete light;
        }
    }
    SwapTextureRoot(savedRoot);
    AddBackButton(layout, LString(u"groups.g02-backbutton"), this, fpRoot);
    delete layout;
    ShowRoot(fpRoot);
}

bool QZHarpPuzzle::PlayVoice(const LString& aLine)
{
    if (!PlayLine(aLine, LString(kVoiceId)))
        return false;
    // Set only for a line that really started, so that EndSound hides no subtitle after a plain
    // note.
    fSubtitleUp = true;
    return true;
}

void QZHarpPuzzle::EndSound(bool aLeaving)
{
    delete fpVoice;
    fpVoice = nullptr;
    // The bar is hidden once per line: hiding it again while it fades out
    // would restart its faders.
    if (fSubtitleUp)
        QZVoiceLine::HideSubtitle(aLeaving);
    fSubtitleUp = false;
}

// Serves both the melody and the player: it replaces the current sound and light and relies on
// OnSoundDone to move the game on. It leaves fSubtitleUp alone, so a subtitle still up when a
// string is clicked stays until EndSound runs at the end of the note.
void QZHarpPuzzle::PlayNote(const LString& aName, LIDisplayObject* apLight)
{
    delete fpVoice;
    fpVoice = nullptr;
    LISoundManager* sounds = LISoundManager::Get();
    if (sounds != nullptr)
        fpVoice = sounds->CreateStream(LString(u"harp"), LString(kNotePath) + aName + u".ogg");
    if (fpVoice != nullptr) {
        fpVoice->SetListener(this);
        if (QZOptions* options = QZOptions::Get())
            fpVoice->SetVolume(options->volume);
        fpVoice->Play();
    }
    if (fpLit != nullptr)
        fpLit->SetVisible(false);
    fpLit = apLight;
    if (fpLit != nullptr)
        fpLit->SetVisible(true);
    // The light goes out in OnFrame after more than 0.5 s or in OnSoundDone at the end of the
    // note, whichever comes first.
    fLightTime = Now();
    // Nothing may be added after the check below: OnSoundDone can start the next melody note
    // before it returns, and so enter PlayNote again and change fpLit and fPosition. This nesting
    // ends when the stage is played through and the turn passes to the player.
    ListenToFrames(true);
    // A note that cannot be played ends at once: the puzzle goes on.
    if (fpVoice == nullptr)
        OnSoundDone(LString(u"harp"));
}

void QZHarpPuzzle::PlayMelodyNote(int aPosition)
{
    const int note = fMelody[aPosition];
    // The melody names a note without padding, a click with two digits: string 5 sounds as "5.ogg"
    // here and as "05.ogg" when clicked, while string 12 has one name.
    PlayNote(LString() + note, GetLight(kYellow, note));
}

void QZHarpPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != kButtonClicked)
        return;
    if (aButtonId.EqualsIgnoreCase(kBackButtonId)) {
        LeaveBack();
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->Consume();
        return;
    }
    if (aButtonId.Substring(0, 4, 0) == LString(u"harp")) {
        // Refuses clicks outside the player's turn, after a wrong note, and once the stage's last
        // note is in but still sounding. In stage 3 the third click brings fPosition to 2, and a
        // fourth is ignored because 2 >= 3 - 1.
        if (fPlaying || !fPlayersTurn || fWrongNote || fPosition >= fStageLength - 1)
            return;
        const LString name = aButtonId.Substring(4, 2, 0);
        const int string = LInt(name).value;
        // Only the twenty strings the harp has, written with two digits:
        // another id is no string.
        const LString written = (string < 10 ? LString(u"0") : LString()) + string;
        // "harp05" gives "05", then 5, then "05" again, and passes; "harp5" is written back as
        // "05" and fails, and "harp21" fails by its range.
        if (string < 1 || string > kStrings || !(name == written))
            return;
        ++fPosition;
        const bool right = string == fMelody[fPosition];
        // Judged at the click, before the note sounds.
        fWrongNote = right ? 0 : 1;
        // OnSoundDone may run within this call, so fWrongNote has to be settled by now.
        PlayNote(name, GetLight(right ? kGreen : kRed, string));
        return;
    }
    if (aButtonId == LString(u"start")) {
        if (fPlaying || fPlayersTurn)
            return;
        if (fpStartLight != nullptr)
            fpStartLight->SetVisible(true);
        SetButtonsActive(false);
        // The state is complete before the first note starts, since that note can end within the
        // call. fWrongNote is cleared later, when the turn passes to the player.
        fStageLength = 1;
        fPosition = 0;
        fPlaying = 1;
        PlayMelodyNote(0);
    }
}

void QZHarpPuzzle::OnSoundDone(const LString&)
{
    EndSound();
    if (fPlaying) {
        if (fpLit != nullptr)
            fpLit->SetVisible(false);
        // This is first reached in stage 1, whose single note means that no melody note follows to
        // cut the hint off. The event is raised whatever IsEasy says, though the line needs it to
        // be true.
        if (fPosition == 0 && !IsEventSet(LString(kHintEvent))) {
            RaiseEvent(LString(kHintEvent));
            if (IsEasy())
                PlayVoice(LString(u"hi12_tn"));
        }
        ++fPosition;
        // Stage 2 plays positions 0 and 1; at 2 the turn passes, with fPosition back at -1 so that
        // the player's first click lands on 0.
        if (fPosition >= fStageLength) {
            SetButtonsActive(true);
            fPlaying = 0;
            fPlayersTurn = 1;
            fWrongNote = 0;
            fPosition = -1;
        } else {
            PlayMelodyNote(fPosition);
        }
        return;
    }
    // A spoken line that ends while the harp waits for "start" has no game to move on.
    if (!fPlayersTurn)
        return;
    if (fpLit != nullptr)
        fpLit->SetVisible(false);
    SetButtonsActive(true);
    // A mistake costs all progress: with both flags at 0 only "start" goes on, and that begins
    // again at stage 1.
    if (fWrongNote) {
        if (fpStartLight != nullptr)
            fpStartLight->SetVisible(false);
        fPlayersTurn = 0;
        fPlaying = 0;
        return;
    }
    if (fPosition != fStageLength - 1)
        return;
    // fPlayersTurn stays 1 and fPosition stays at the last note, so neither the strings nor
    // "start" react while the solution is due.
    if (fStageLength == kNotes) {
        ShowSolutionWhenIdle();
        return;
    }
    // The next stage replays the melody from its beginning with one more note: after 5, 12 comes
    // 5, 12, 3.
    SetButtonsActive(false);
    ++fStageLength;
    fPosition = 0;
    fPlaying = 1;
    PlayMelodyNote(0);
}

void QZHarpPuzzle::ShowSolution()
{
    if (fpStartLight != nullptr)
        fpStartLight->SetVisible(false);
    // The state opens the bedroom's close-up, which shows itself: the scene
    // under it loads at black.
    LeaveForCutScene(LString(u"case02/hadrow_upstairs"), LString(u"vp_bedroom"), LString(u"sta_cu_2sh10_visible"),
                     true, LString(u"Harp_Puzzle.bik"), LString(kSolvedEvent));
}

void QZHarpPuzzle::OnFrame()
{
    if (Now() - fLightTime <= kLightSeconds)
        return;
    // Only the light ends here; the game moves on when the sound does.
    ListenToFrames(false);
    if (fpLit != nullptr)
        fpLit->SetVisible(false);
}

void QZHarpPuzzle::ExitPuzzle()
{
    // With both flags at 0, a sound that still reports its end starts no further note. The
    // pointers into the tree are cleared below before the root is deleted.
    fPlaying = 0;
    fPlayersTurn = 0;
    // Nothing that is still running may reach the screen that goes.
    ListenToFrames(false);
    fpLit = nullptr;
    fpStartLight = nullptr;
    fpButtons = nullptr;
    for (auto& colour : fLights)
        for (LIDisplayObject*& light : colour)
            light = nullptr;
    DeleteRoot(fpRoot);
    EndSound(true);
    RestoreCursorShowPDA();
}
