/*
 * Runs a password screen: clicks on letter buttons build an entry, a full entry is checked, and
 * the outcome drives a chain of sounds and a fade. OnButtonEvent leads to CheckPassword; a right
 * entry sets fSolved, after which OnSoundDone moves on from sound to spoken line to roster, and a
 * step that cannot play goes straight to ShowRoster. OnFrame then raises the roster's blend until
 * it is full. The root group owns the fields, buttons and roster, so the pointers kept here are
 * borrowed and DeleteScreen clears them with the root.
 */
#include "puzzles/pc_desktop/QZPCDesktopPuzzle.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "puzzles/QZPuzzle.h"
#include "stdlib/LLog.h"
#include "util/QZOptions.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_pcdesktoppuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/pc_desktop";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/pc_desktop/layout.txt";
// The password: a puzzle answer, compared ignoring case.
constexpr const char16_t* kPassword = u"DORVEDA";
constexpr const char16_t* kSolvedEvent = u"evt_desktoppuzzle_solved";
constexpr const char16_t* kVoiceId = u"desktopVO";
constexpr const char16_t* kFont = u"twcenmt14white";
constexpr float kFieldZ = 10.0f;
// The blend reaches 0.98 after fourteen steps; the fifteenth passes 1 and is cut to 1.0. Each step
// waits for more than kFadeInterval, so the fade lasts at least 0.45 and longer when frames are
// slow.
constexpr float kFadeStep = 0.07f;
constexpr float kFadeInterval = 0.03f;

// The body points and their letters; the shoulders carry the letter the
// password holds twice, so only one order spells it.
struct BodyPoint {
    const char16_t* id;
    const char16_t* letter;
};
constexpr BodyPoint kBodyPoints[] = {
    {u"rshoulder", u"D"}, {u"lshoulder", u"D"}, {u"head", u"O"},         {u"upper_arm", u"R"},
    {u"thumb", u"V"},     {u"index_finger", u"E"}, {u"abdomen", u"A"},
};

const char16_t* LetterOf(const LString& aId)
{
    for (const BodyPoint& point : kBodyPoints)
        if (aId.EqualsIgnoreCase(point.id))
            return point.letter;
    return nullptr;
}

} // namespace

QZPCDesktopPuzzle* QZPCDesktopPuzzle::Get()
{
    return Single<QZPCDesktopPuzzle>(__FILE__, __LINE__);
}

QZPCDesktopPuzzle::QZPCDesktopPuzzle()
    : QZPuzzle("QZPCDesktopPuzzle", kActivationState), fpLayout(nullptr), fFields{}, fCount(0), fEntry(),
      fButtons{}, fSolved(0), fSolvedLinePlayed(0), fpRoster(nullptr), fRosterBlend(0.0f), fLastFadeStep(0.0f),
      fLineHeld(false), fOnFrames(false)
{
}

QZPCDesktopPuzzle::~QZPCDesktopPuzzle()
{
    ListenToFrames(false);
    DeleteScreen();
}

void QZPCDesktopPuzzle::ListenToFrames(bool aListen)
{
    // Callers here stop listening without asking whether they had started, so a repeated stop must
    // stay harmless.
    QZPuzzle::ListenToFrames(this, aListen, fOnFrames);
}

// Leaves fCount, fEntry and fSolved alone: Create resets the first two, EnterPuzzle the last.
void QZPCDesktopPuzzle::DeleteScreen()
{
    for (LTextArea*& field : fFields)
        field = nullptr;
    for (LButton*& button : fButtons)
        button = nullptr;
    fpRoster = nullptr;
    DeleteRoot(fpRoot);
    delete fpLayout;
    fpLayout = nullptr;
}

void QZPCDesktopPuzzle::EnterPuzzle()
{
    // Cleared here and not in Create, so a rebuild by "folder" during the solved sounds does not
    // undo the solution.
    fSolved = 0;
    Create();
    HidePDAShowHand();
    if (QZMultiCursor* cursor = QZMultiCursor::Get())
        cursor->Close(true);
    // A line that cannot be played is left out.
    fLineHeld = PlayLine(LString(IsEasy() ? u"hi09_tn" : u"2ls08_tn"), LString(kVoiceId));
}

// Builds what it can: a picture, button or field that fails is left out and the rest goes on, so
// later code tests the pointers for null. The texture root is switched to kFolder meanwhile and
// must be put back before the back button is built.
void QZPCDesktopPuzzle::Create()
{
    // A rebuild drops the screen there is, its roster and its fade with it.
    ListenToFrames(false);
    DeleteScreen();
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr)
        fpRoot->SetId(LString(u"pcdesktop_puzzle_layout"));
    fpLayout = LNEW LPropertyList();
    if (fpLayout != nullptr)
        fpLayout->LoadFromFile(LString(kLayoutFile), true);

    LPropertyList* pictureEntry = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g04-puzzle")) : nullptr;
    LDisplayGroup* picture = pictureEntry != nullptr ? LLayoutBuilder::BuildGroup(pictureEntry, true) : nullptr;
    if (picture == nullptr)
        picture = LNEW LDisplayGroup();
    LPropertyList* buttons = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g06-puzzle_buttons")) : nullptr;
    const int buttonCount = buttons != nullptr ? buttons->GetCount() : 0;
    // stored moves on only for a button that was built and added, so fButtons has no gaps: if the
    // second entry fails, the third lands in fButtons[1].
    for (int i = 0, stored = 0; picture != nullptr && i < buttonCount; ++i) {
        LPropertyList* entry = buttons->GetListAt(i);
        LButton* button = entry != nullptr ? LLayoutBuilder::BuildButton(entry, this) : nullptr;
        if (button == nullptr)
            continue;
        if (!picture->AddMember(button, true)) {
            delete button;
            continue;
        }
        if (stored < kButtons)
            fButtons[stored++] = button;
    }
    // The buttons are members of the picture, so deleting it deletes them; the array is cleared
    // first to leave no dangling pointers.
    if (picture != nullptr && (fpRoot == nullptr || !fpRoot->AddMember(picture, true))) {
        for (LButton*& button : fButtons)
            button = nullptr;
        delete picture;
    }

    LFontManager* fonts = LFontManager::Get();
    LIFont* font = fonts != nullptr ? fonts->GetFont(LString(kFont)) : nullptr;
    LPropertyList* areas = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g05-puzzle_textareas")) : nullptr;
    const int areaCount = areas != nullptr ? areas->GetCount() : 0;
    // A layout with fewer fields leaves the missing ones out.
    for (int i = 0; fpRoot != nullptr && i < areaCount && i < kFields; ++i) {
        LPropertyList* entry = areas->GetListAt(i);
        bool found = false;
        const LVectorFloat coords =
            entry != nullptr ? entry->GetVectorFloat(LString(u"coords"), &found) : LVectorFloat();
        // A coordinate the entry lacks reads as 0: a list of two numbers gives a position with
        // width and height 0.
        auto at = [&coords](int aIndex) { return aIndex < coords.GetCount() ? coords[aIndex] : 0.0f; };
        LTextArea* field = LNEW LTextArea();
        if (field == nullptr)
            continue;
        field->SetId(LString(u"textarea_") + i);
        field->Create(font);
        field->SetPosition(at(0), at(1));
        field->SetRelativeZ(kFieldZ);
        field->SetMultiLine(false);
        field->SetFitToWidth(true);
        field->SetWidth(at(2));
        field->SetHeight(at(3));
        if (!fpRoot->AddMember(field, true)) {
            delete field;
            continue;
        }
        // Unlike a button, a field keeps its layout index, so a failed one leaves a null that
        // SetField skips while the count still moves past it.
        fFields[i] = field;
        SetField(i, LString());
    }
    fCount = 0;
    fEntry = LString();

    SwapTextureRoot(savedRoot);
    AddBackButton(fpLayout, LString(u"groups.g01-backbutton"), this, fpRoot);
    ShowRoot(fpRoot);
}

void QZPCDesktopPuzzle::SetField(int aIndex, const LString& aText)
{
    LTextArea* field = GetField(aIndex);
    if (field == nullptr)
        return;
    field->SetText(aText);
    // An empty field is hidden: the text area takes an empty line for a
    // failed layout and would report it.
    field->SetVisible(aText.GetLength() > 0);
}

void QZPCDesktopPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != kButtonClicked)
        return;
    if (aButtonId.EqualsIgnoreCase(kBackButtonId)) {
        LeaveBack();
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->Consume();
        return;
    }
    if (aButtonId.EqualsIgnoreCase(u"folder")) {
        // The rebuild empties the fields and the entry. It deletes the old buttons, so aButtonId,
        // which may belong to one of them, is not read again.
        Create();
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->Consume();
        return;
    }
    const char16_t* letter = LetterOf(aButtonId);
    // A used point is disabled, so it gives its letter once per entry. Right shoulder, head, upper
    // arm, thumb, index finger, left shoulder, abdomen builds D, O, R, V, E, D, A; the shoulders
    // may be swapped. The first click fills field 0, the seventh fills field 6 and makes the count
    // 7.
    if (letter != nullptr && fCount < kFields) {
        SetField(fCount, LString(u"*"));
        ++fCount;
        fEntry += letter;
        for (LButton* button : fButtons) {
            if (button != nullptr && button->GetId().EqualsIgnoreCase(aButtonId)) {
                button->SetEnabled(false);
                button->SetHilighted(true);
            }
        }
    }
    // After the solution the count stays at 7, so without the fSolved test a further click that
    // gets here would check and announce it again.
    if (fCount == kFields && !fSolved)
        CheckPassword();
}

void QZPCDesktopPuzzle::EndSound(bool aLeaving)
{
    // Only a line has a subtitle to hide: hiding the bar again while it
    // fades out would restart its faders.
    if (fLineHeld)
        EndLine(aLeaving);
    delete fpVoice;
    fpVoice = nullptr;
    fLineHeld = false;
}

// Replaces whatever player there is. Both password sounds share one id, which OnSoundDone ignores.
// On false no end of sound will come, so a caller that waits for it must take the next step
// itself.
bool QZPCDesktopPuzzle::PlaySound(const LString& aPath)
{
    delete fpVoice;
    fpVoice = nullptr;
    fLineHeld = false;
    LISoundManager* sounds = LISoundManager::Get();
    if (sounds != nullptr)
        fpVoice = sounds->CreateStream(LString(u"pw_wrong"), aPath);
    if (fpVoice == nullptr)
        return false;
    fpVoice->SetListener(this);
    if (QZOptions* options = QZOptions::Get())
        fpVoice->SetVolume(options->volume);
    fpVoice->Play();
    return true;
}

void QZPCDesktopPuzzle::CheckPassword()
{
    if (fEntry.EqualsIgnoreCase(kPassword)) {
        RaiseEvent(LString(kSolvedEvent));
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->Consume();
        const LString password(kPassword);
        // The stars give way to the letters of kPassword itself: field 0 gets D, field 6 gets A.
        for (int i = 0; i < kFields; ++i)
            SetField(i, password.Substring(i, 1, 0));
        fSolved = 1;
        fSolvedLinePlayed = 0;
        // The correct-password sound cuts off a line still playing.
        if (!PlaySound(LString(u"//sounds/pw_correct.ogg")))
            ShowRoster();
        return;
    }
    // A wrong entry is cleared in place, without the rebuild that "folder" makes; the next letter
    // lands in field 0 again.
    for (int i = 0; i < kFields; ++i) {
        SetField(i, LString());
        if (fButtons[i] != nullptr) {
            fButtons[i]->SetEnabled(true);
            fButtons[i]->SetHilighted(false);
        }
    }
    fEntry = LString();
    fCount = 0;
    PlaySound(LString(u"//sounds/pw_wrong.ogg"));
}

// While unsolved, the opening line or the wrong-password sound has ended and only the player goes.
// Once solved, the first end starts the spoken line and the second shows the roster; if the line
// cannot play, the roster comes at once.
void QZPCDesktopPuzzle::OnSoundDone(const LString&)
{
    EndSound();
    if (!fSolved)
        return;
    if (fSolvedLinePlayed) {
        ShowRoster();
        return;
    }
    fSolvedLinePlayed = 1;
    fLineHeld = PlayLine(LString(u"2ls08a_tn"), LString(kVoiceId));
    if (!fLineHeld)
        ShowRoster();
}

void QZPCDesktopPuzzle::ShowRoster()
{
    for (LButton* button : fButtons)
        if (button != nullptr)
            button->SetEnabled(false);
    // A roster already there is left alone, so a second call cannot restart its fade.
    if (fpRoot == nullptr || fpRoster != nullptr)
        return;
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    LPropertyList* entry = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g08-roster")) : nullptr;
    LDisplayGroup* roster = entry != nullptr ? LLayoutBuilder::BuildGroup(entry, true) : nullptr;
    if (roster != nullptr) {
        // Blend 0 is set before the group joins the root, so it never shows there at full
        // strength; the first step waits out the interval from now.
        roster->SetBlend(0.0f);
        fRosterBlend = 0.0f;
        fLastFadeStep = Now();
        if (fpRoot->AddMember(roster, true)) {
            fpRoster = roster;
            ListenToFrames(true);
        } else {
            delete roster;
        }
    }
    SwapTextureRoot(savedRoot);
}

void QZPCDesktopPuzzle::OnFrame()
{
    if (fpRoster == nullptr) {
        ListenToFrames(false);
        return;
    }
    const float now = Now();
    if (now - fLastFadeStep <= kFadeInterval)
        return;
    fRosterBlend += kFadeStep;
    if (fRosterBlend >= 1.0f) {
        fRosterBlend = 1.0f;
        ListenToFrames(false);
    }
    fpRoster->SetBlend(fRosterBlend);
    fLastFadeStep = now;
}

void QZPCDesktopPuzzle::ExitPuzzle()
{
    // Nothing that is still running may reach the screen that goes: the
    // sound's end and the roster's fade stop here.
    ListenToFrames(false);
    EndSound(true);
    DeleteScreen();
    RestoreCursorShowPDA();
}
