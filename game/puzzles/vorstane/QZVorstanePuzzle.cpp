/*
 * Runs an overlay in which the player selects fields with the mouse and types one letter into each
 * until they spell a fixed name. EnterPuzzle builds the fields from the layout, locks the mouse to
 * the overlay and listens to the keyboard; ExitPuzzle undoes the listening and deletes the
 * display. OnButtonEvent selects a field, OnKeyDown fills it and moves on, and CheckName looks at
 * the result after each letter. Sounds drive the rest: OnSoundDone closes a solved overlay or
 * starts the wait for a spoken hint.
 */
#include "puzzles/vorstane/QZVorstanePuzzle.h"

#include "Gdi/LButton.h"
#include "Gdi/LCursor.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "container/LInt.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "ui/QZSubtitle.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_vorstanepuzzle_active";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/vorstane/layout.txt";
constexpr const char16_t* kBackgroundFolder = u"//textures/expertcomputer";
constexpr const char16_t* kFolder = u"//textures/puzzles/vorstane";
constexpr const char16_t* kSolvedEvent = u"evt_vorstanepuzzle_solved";
constexpr const char16_t* kLineFont = u"TW_CEN_MT16_BLUE";
constexpr const char16_t* kOpeningSound = u"puzzleVO";
constexpr const char16_t* kHintSound = u"puzzleHint";
// The name the fields must spell, a letter each.
constexpr const char16_t* kName = u"VORSTANE";
constexpr float kTextOffsetX = 7.0f;
constexpr float kTextOffsetY = 5.0f;
constexpr float kTextSize = 24.0f;
constexpr float kTextZ = 30.0f;

// Builds the sprite of the layout's key and adds it to the group.
void AddSprite(LPropertyList* apLayout, const char16_t* apKey, LDisplayGroup* apRoot)
{
    // The sprite belongs to the group once AddMember succeeds; until then it is owned here and
    // must be deleted on failure.
    LSprite* sprite = LLayoutBuilder::BuildSprite(apLayout->GetList(LString(apKey)));
    if (sprite != nullptr && !apRoot->AddMember(sprite, true))
        delete sprite;
}

} // namespace

QZVorstanePuzzle* QZVorstanePuzzle::Get()
{
    return Single<QZVorstanePuzzle>(__FILE__, __LINE__, true);
}

QZVorstanePuzzle::QZVorstanePuzzle()
    : QZPuzzle("QZVorstanePuzzle", kActivationState), fMarks(), fTexts(), fSelected(-1), fFields(0), fSolved(0),
      fOnKeys(false), fHintWait(*this), fHintWaiting(false)
{
}

QZVorstanePuzzle::~QZVorstanePuzzle()
{
    // The frame listener is a member of this object, so it has to be taken off before the object
    // goes away.
    WaitForHint(false);
    if (fpRoot != nullptr) {
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->Unlock();
    }
    // Exit is called here because, once this destructor has finished, virtual calls no longer
    // reach this class's ExitPuzzle.
    Exit();
}

LSprite* QZVorstanePuzzle::GetMark(int aField) const
{
    return aField >= 0 && aField < kFieldCount ? fMarks[aField] : nullptr;
}

LTextArea* QZVorstanePuzzle::GetField(int aField) const
{
    return aField >= 0 && aField < kFieldCount ? fTexts[aField] : nullptr;
}

void QZVorstanePuzzle::OnStateUpdated(LIState* apState)
{
    bool value = false;
    if (!ReadActivation(apState, value))
        return;
    // The overlay is no screen: false takes it down, never a screen below.
    if (value)
        Enter();
    else if (fpRoot != nullptr)
        Close();
}

void QZVorstanePuzzle::EnterPuzzle()
{
    // A second activation while the overlay is open is ignored, so the fields and the letters
    // typed so far are kept.
    if (fpRoot != nullptr)
        return;
    // The solution belongs to its game: a new game cleared the event.
    if (!IsEventSet(LString(kSolvedEvent)))
        fSolved = 0;
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot == nullptr)
        return;
    fpRoot->SetId(LString(u"vorstane_layout"));
    LPropertyList layout;
    layout.LoadFromFile(LString(kLayoutFile), true);

    // The background comes from another folder than the rest, so the root is swapped twice. Only
    // the first result is kept, as it is the root to restore at the end; the second is just the
    // background folder.
    const LString savedRoot = SwapTextureRoot(LString(kBackgroundFolder));
    AddSprite(&layout, u"background", fpRoot);
    SwapTextureRoot(LString(kFolder));
    AddSprite(&layout, IsEasy() ? u"puzzlebg.easy" : u"puzzlebg.hard", fpRoot);

    LMouse* mouse = LMouse::Get();
    if (mouse != nullptr)
        mouse->Lock(this);

    // Only the fields the layout gives are built, eight at most.
    LPropertyList* fields = layout.GetList(LString(u"fields"));
    LPropertyList* button = layout.GetList(LString(u"button"));
    const int count = fields != nullptr ? fields->GetCount() : 0;
    // The count is also the bound for fMarks and fTexts, which have kFieldCount places; entries
    // beyond that are not built.
    fFields = count < kFieldCount ? count : kFieldCount;
    for (int v = 0; v < fFields; ++v) {
        LPropertyList* entry = fields->GetListAt(v);
        LSprite* mark = LLayoutBuilder::BuildSprite(entry);
        if (mark != nullptr) {
            mark->SetVisible(false);
            // The mark is stored only when the group has taken it. Otherwise fMarks[v] stays null,
            // which the later code tests for before it shows or hides a mark.
            if (fpRoot->AddMember(mark, true))
                fMarks[v] = mark;
            else
                delete mark;
        }
        bool found = false;
        const LVectorFloat position =
            entry != nullptr ? entry->GetVectorFloat(LString(u"position"), &found) : LVectorFloat();
        const float x = position.GetCount() > 0 ? position[0] : 0.0f;
        const float y = position.GetCount() > 1 ? position[1] : 0.0f;

        LTextArea* text = LNEW LTextArea();
        if (text != nullptr) {
            text->SetId(LString(u"entry_") + v);
            text->Create(LString(u"OCRA18"));
            text->SetWidth(kTextSize);
            text->SetHeight(kTextSize);
            text->SetRelativeZ(kTextZ);
            // The letter is set in from the field's corner: a field at (100, 50) has its text at
            // (107, 55).
            text->SetPosition(x + kTextOffsetX, y + kTextOffsetY);
            text->SetText(LString());
            if (fpRoot->AddMember(text, true))
                fTexts[v] = text;
            else
                delete text;
        }

        LButton* field = button != nullptr ? LLayoutBuilder::BuildButton(button, this) : nullptr;
        if (field != nullptr) {
            // The button's id is the field's number as text, "0" for the first. OnButtonEvent
            // turns it back into the index.
            field->SetId(LString() + v);
            field->SetPosition(x, y);
            // The mouse is locked to the overlay, so each button is added to the lock to go on
            // receiving clicks.
            if (mouse != nullptr)
                mouse->AddLock(field);
            if (!fpRoot->AddMember(field, true))
                delete field;
        }
    }
    // No field is selected at first, and OnKeyDown ignores letters until one has been clicked.
    fSelected = -1;

    SwapTextureRoot(savedRoot);
    LPropertyList* backEntry = layout.GetList(LString(u"backbutton"));
    if (LButton* back = backEntry != nullptr ? LLayoutBuilder::BuildButton(backEntry, this) : nullptr) {
        if (mouse != nullptr)
            mouse->AddLock(back);
        if (!fpRoot->AddMember(back, true))
            delete back;
    }
    ShowRoot(fpRoot);
    if (LKeyboard* keys = LKeyboard::Get())
        fOnKeys = keys->AddListener(this, 0.0f);

    // A line that cannot be played is left out without a word. Its end
    // hides its subtitle once read, like any other line of the overlay.
    if (!IsEventSet(LString(u"evt_2re22_le_played"))) {
        RaiseEvent(LString(u"evt_2re22_le_played"));
        PlayLine(LString(u"2re22_le"), LString(kOpeningSound), kLineFont);
    } else if (!IsEventSet(LString(u"evt_2re22c_le_played")) && IsEasy()) {
        RaiseEvent(LString(u"evt_2re22c_le_played"));
        PlayLine(LString(u"2re22c_le"), LString(kHintSound), kLineFont);
    }
}

void QZVorstanePuzzle::ExitPuzzle()
{
    WaitForHint(false);
    // The keyboard is left before the root is deleted, so no key can reach a text area that is
    // gone. fOnKeys is true only when the listener was accepted.
    if (fOnKeys) {
        if (LKeyboard* keys = LKeyboard::Get())
            keys->RemoveListener(this);
        fOnKeys = false;
    }
    // The root owns the marks and text areas, so these pointers would dangle after DeleteRoot. The
    // next EnterPuzzle also relies on null for parts it cannot build.
    for (int v = 0; v < kFieldCount; ++v) {
        fMarks[v] = nullptr;
        fTexts[v] = nullptr;
    }
    DeleteRoot(fpRoot);
}

void QZVorstanePuzzle::Close(bool aBack)
{
    // Only the back button ends this overlay's subtitle lines here. The other ways of closing
    // leave a finished line on the screen to be read.
    if (aBack) {
        if (QZSubtitle* bar = QZSubtitle::GetExisting())
            bar->EndLinesOf(this);
    }
    // The overlay's line goes with it: a line still playing is cut short
    // and its subtitle leaves at once; one that has ended is read to its end.
    EndLine(true);
    Exit();
    if (LMouse* mouse = LMouse::Get())
        mouse->Unlock();
}

void QZVorstanePuzzle::OnMouseMove(const LVector2& aPosition)
{
    // The lock keeps the engine cursor from hearing the mouse itself.
    if (LCursor* cursor = LCursor::Get())
        cursor->OnMouseMove(aPosition);
}

void QZVorstanePuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != kButtonClicked)
        return;
    if (aButtonId.EqualsIgnoreCase(kBackButtonId)) {
        Close(true);
        return;
    }
    if (LMouse* mouse = LMouse::Get())
        mouse->Consume();
    const int field = LInt(aButtonId).value;
    // The back button has been dealt with above, so what is left must be a field's number; one
    // outside 0 to fFields - 1 is dropped before it is used as an index.
    if (field < 0 || field >= fFields)
        return;
    // Select shows the new mark but does not hide the old one, so the old one is hidden first.
    // Clicking the selected field again hides and then shows the same mark.
    if (fSelected >= 0 && fMarks[fSelected] != nullptr)
        fMarks[fSelected]->SetVisible(false);
    Select(field);
}

void QZVorstanePuzzle::Select(int aField)
{
    fSelected = aField;
    if (aField >= 0 && fMarks[aField] != nullptr)
        fMarks[aField]->SetVisible(true);
}

void QZVorstanePuzzle::OnKeyDown(int aScanCode)
{
    // Once the name is in, the fields stay as they are until the overlay
    // closes.
    if (fSelected < 0 || fSolved != 0)
        return;
    LKeyboard* keys = LKeyboard::Get();
    const char typed = keys != nullptr ? keys->ScanCodeToChar(aScanCode) : 0;
    // Digits, spaces and other signs are ignored and leave the selection where it is. The 0 used
    // when there is no keyboard fails this test too.
    if (!((typed >= 'a' && typed <= 'z') || (typed >= 'A' && typed <= 'Z')))
        return;
    const char16_t letter[] = {char16_t(typed), 0};
    // The text is replaced, not extended, so a field never holds more than one letter and can be
    // corrected by selecting it again. Capitals are stored because the name is compared in
    // capitals.
    if (fTexts[fSelected] != nullptr)
        fTexts[fSelected]->SetText(LString(letter).ToUpper());
    if (fMarks[fSelected] != nullptr)
        fMarks[fSelected]->SetVisible(false);
    // After the last field the selection is cleared.
    Select(fSelected + 1 < fFields ? fSelected + 1 : -1);
    CheckName();
}

void QZVorstanePuzzle::CheckName()
{
    LString entry;
    // Empty fields add nothing, so a gap makes the text too short: without the fourth letter it
    // reads VORTANE. The fields may therefore be filled in any order, and the name matches once
    // the last letter is in.
    for (int v = 0; v < kFieldCount; ++v)
        if (fTexts[v] != nullptr)
            entry += fTexts[v]->GetText();
    if (!(entry == LString(kName)))
        return;
    // fSolved is set before the line is played because OnSoundDone reads it to close the overlay
    // when that line ends. If the line cannot be played, no such call would follow, so the overlay
    // closes at once.
    fSolved = 1;
    RaiseEvent(LString(kSolvedEvent));
    AddInventoryItem(LString(u"2ls08_re"));
    if (!PlayLine(LString(u"2re22a_le"), LString(u"solvedAudio"), kLineFont))
        Close();
}

void QZVorstanePuzzle::OnSoundDone(const LString& aId)
{
    EndLine();
    // A line that outlived its overlay ends there.
    if (fpRoot == nullptr)
        return;
    if (fSolved != 0) {
        Close();
        return;
    }
    // The hint follows the opening line once that has been read: its sound
    // may end before its reading time.
    if (aId.EqualsIgnoreCase(kOpeningSound) && IsEasy()) {
        // The wait begins before the first test, since HintWhenRead ends the wait when it plays
        // the hint. In the other order, the wait would be left running after the hint and would
        // play it again.
        WaitForHint(true);
        HintWhenRead();
    }
}

void QZVorstanePuzzle::HintWhenRead()
{
    // The player may enter the name while the hint is pending; the wait is then dropped and the
    // hint is not played.
    if (fpRoot == nullptr || fSolved != 0) {
        WaitForHint(false);
        return;
    }
    QZSubtitle* bar = QZSubtitle::GetExisting();
    // While reading time is left, the listener stays on and a later frame tries again. Without a
    // subtitle bar there is nothing to wait for and the hint plays at once.
    if (bar != nullptr && bar->GetTimeToRead() > 0.0f)
        return;
    WaitForHint(false);
    PlayLine(LString(u"hi11_tn"), LString(kHintSound), kLineFont);
}

void QZVorstanePuzzle::WaitForHint(bool aWait)
{
    // fHintWaiting goes along as the record of the wait, and false may be passed when none is
    // running, as ExitPuzzle does each time.
    ListenToFrames(&fHintWait, aWait, fHintWaiting);
}
