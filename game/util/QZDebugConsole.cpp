/*
 * A one-line command console shown through the display manager. Get creates the object and
 * registers it with the keyboard, but keys have no effect until Open has built the text and caret.
 * The text area itself stores the line being typed: OnKeyDown reads it, edits a copy and writes it
 * back through ShowLine. Enter passes the line to ExecuteCommand, which clears it with Reset,
 * dismisses the console with Close, or leaves it in place when the command was not carried out.
 */
#include "util/QZDebugConsole.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LTextArea.h"
#include "Input/LKeyboard.h"
#include "QZScreenManager.h"
#include "container/LFloat.h"
#include "container/LVectorString.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZPDA.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "time/LGameClock.h"
#include "util/QZCleaner.h"

namespace {

// These keys are matched by scan code ahead of the character filter in OnKeyDown, which would
// otherwise drop the minus and the slash.
constexpr int kEnter = 28;
constexpr int kMinus = 12;
constexpr int kSlash = 53;
constexpr float kTextX = 22.0f;
constexpr float kTextY = 18.0f;

float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

LIFont* ConsoleFont()
{
    LFontManager* fonts = LFontManager::Get();
    return fonts != nullptr ? fonts->GetFont(LString(u"tahoma10sys")) : nullptr;
}

void LogDashes()
{
    Report(LString(u"----------------------------------------"));
}

} // namespace

QZDebugConsole* QZDebugConsole::sInstance = nullptr;

QZDebugConsole* QZDebugConsole::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZDebugConsole();
        if (sInstance == nullptr)
            return nullptr;
        if (QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
        // The keyboard registration lasts as long as the object, not just while the console is
        // open; OnKeyDown checks fOpen for that reason, and Close leaves the registration in place
        // so that Open works again.
        if (LKeyboard::Get() != nullptr)
            LKeyboard::Get()->AddListener(sInstance, -10000.0f);
    }
    return sInstance;
}

QZDebugConsole::QZDebugConsole()
    : fpGroup(nullptr), fpCaret(nullptr), fpText(nullptr), fOpen(false), fCaretBlinkTime(0.0f)
{
}

QZDebugConsole::~QZDebugConsole()
{
    if (LFrameManager* frames = LFrameManager::GetExisting())
        frames->RemoveListener(this);
    if (LKeyboard::Get() != nullptr)
        LKeyboard::Get()->RemoveListener(this);
    if (fpGroup != nullptr) {
        if (LDisplayManager::Get() != nullptr)
            LDisplayManager::Get()->RemoveMember(fpGroup);
        delete fpGroup;
    }
    if (sInstance == this)
        sInstance = nullptr;
}

bool QZDebugConsole::Open()
{
    // A second Open keeps the line being typed; building again would overwrite the three pointers
    // and lose the objects they hold.
    if (fOpen)
        return true;
    fpGroup = LNEW LDisplayGroup();
    fpText = LNEW LTextArea();
    fpCaret = LNEW LTextArea();
    // If one allocation fails, all three are given up. Deleting a null pointer does nothing, so it
    // does not matter which one failed, and fOpen stays false so a later Open can try again.
    if (fpGroup == nullptr || fpText == nullptr || fpCaret == nullptr) {
        delete fpGroup;
        delete fpText;
        delete fpCaret;
        fpGroup = nullptr;
        fpText = nullptr;
        fpCaret = nullptr;
        return false;
    }
    fpGroup->SetId(LString(u"debug_console"));
    fpText->Create(ConsoleFont());
    fpText->SetId(LString(u"debug_console_text"));
    fpText->SetWidth(760.0f);
    fpText->SetPosition(kTextX, kTextY);
    LTextArea* caret = static_cast<LTextArea*>(fpCaret);
    caret->Create(ConsoleFont());
    caret->SetId(LString(u"debug_console_caret"));
    caret->SetText(u"_");
    // The caret starts exactly where the text does, because an empty line has no width.
    caret->SetPosition(kTextX, kTextY);
    fpGroup->AddMember(fpText, false);
    fpGroup->AddMember(fpCaret, false);
    if (LDisplayManager::Get() != nullptr)
        LDisplayManager::Get()->AddMember(fpGroup);
    if (LFrameManager::Get() != nullptr)
        LFrameManager::Get()->AddListener(this, 0.0f);
    fCaretBlinkTime = Now();
    fOpen = true;
    return true;
}

void QZDebugConsole::OnKeyDown(int aScanCode)
{
    if (!fOpen)
        return;
    LKeyboard* keyboard = LKeyboard::Get();
    if (keyboard == nullptr)
        return;
    // Called for each key that arrives while the console is open, even those that change nothing
    // below.
    keyboard->Consume();
    const LString line = fpText != nullptr ? fpText->GetText() : LString();
    if (aScanCode == kEnter) {
        // Returns without reaching ShowLine: the command may have run Reset or Close, and writing
        // the old line back would undo the Reset.
        ExecuteCommand(line);
        return;
    }
    LString edited = line;
    if (aScanCode == kMinus) {
        const bool shift = keyboard->IsKeyDown(LKeyboard::kLeftShift) || keyboard->IsKeyDown(LKeyboard::kRightShift);
        edited.Append(shift ? u"_" : u"-");
    } else if (aScanCode == kSlash) {
        edited.Append(u"/");
    } else {
        const char c = keyboard->ScanCodeToChar(aScanCode);
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (letterOrDigit || c == ' ') {
            const char16_t unit[2] = {static_cast<char16_t>(c), 0};
            edited.Append(unit);
        } else if (c == 8 && line.GetLength() > 0) {
            // Character 8 is backspace: a line of 3 characters keeps its first 2. On an empty line
            // the length test fails and the key is dropped, so the new length cannot become
            // negative.
            edited = line.Substring(0, line.GetLength() - 1, 0);
        } else {
            return;
        }
    }
    ShowLine(edited);
}

void QZDebugConsole::ShowLine(const LString& aLine)
{
    LIFont* font = ConsoleFont();
    const float width = font != nullptr ? font->GetStringWidth(aLine) : 0.0f;
    if (fpCaret != nullptr)
        fpCaret->SetPosition(width + kTextX, kTextY);
    if (fpText != nullptr)
        fpText->SetText(aLine);
}

void QZDebugConsole::OnFrame()
{
    const float now = Now();
    if (now - fCaretBlinkTime > 0.5f) {
        // Restarting from now, not from the previous time plus 0.5, gives one toggle after a long
        // frame instead of a run of them to catch up.
        fCaretBlinkTime = now;
        if (fpCaret != nullptr)
            fpCaret->SetVisible(!fpCaret->IsVisible());
    }
}

void QZDebugConsole::Reset()
{
    if (fpText != nullptr)
        fpText->SetText(u"");
    if (fpCaret != nullptr)
        fpCaret->SetPosition(kTextX, kTextY);
}

// Takes the group out of the display before deleting it, then nulls the pointers. ShowLine, Reset
// and OnFrame test them, and the destructor skips a group that is already gone.
void QZDebugConsole::Close()
{
    if (LFrameManager* frames = LFrameManager::GetExisting())
        frames->RemoveListener(this);
    if (fpGroup != nullptr) {
        if (LDisplayManager::Get() != nullptr)
            LDisplayManager::Get()->RemoveMember(fpGroup);
        delete fpGroup;
    }
    fpGroup = nullptr;
    fpText = nullptr;
    fpCaret = nullptr;
    fOpen = false;
}

void QZDebugConsole::ExecuteCommand(const LString& aLine)
{
    LVectorString words;
    aLine.Split(LString(u" "), words);
    // A command needs at least one argument; a shorter line is left as typed.
    if (words.GetCount() < 2)
        return;
    const LString command = words[0];
    LEventManager* events = LEventManager::Get();
    if (command.EqualsIgnoreCase(u"event") || command.EqualsIgnoreCase(u"e")) {
        // Each word after the command is an event of its own: "e a b" adds a and b. Without an
        // event manager the loop is skipped, yet the line is still cleared.
        for (int i = 1; i < words.GetCount() && events != nullptr; ++i)
            events->AddEvent(words[i], 0, true);
        Reset();
    } else if (command.EqualsIgnoreCase(u"-event") || command.EqualsIgnoreCase(u"-e")) {
        for (int i = 1; i < words.GetCount() && events != nullptr; ++i) {
            LEvent* removed = nullptr;
            // RemoveEvent hands the removed event back through the pointer, and it is deleted
            // here.
            if (events->RemoveEvent(words[i], &removed))
                delete removed;
        }
        Reset();
    } else if (command.EqualsIgnoreCase(u"time") || command.EqualsIgnoreCase(u"t")) {
        if (LGameClock* clock = LGameClock::Get())
            clock->AdvanceTime(LFloat(words[1]).value, true);
        Reset();
    } else if (command.EqualsIgnoreCase(u"scene") || command.EqualsIgnoreCase(u"s")) {
        // "s lobby" looks for //dataroot/scenes/lobby/scene.txt. Testing for the file first means
        // a mistyped name leaves the console open with the line ready to correct.
        LString path(u"//dataroot/scenes/");
        path.Append(words[1]);
        path.Append(u"/scene.txt");
        LIFileSystem* files = LIFileSystem::Get();
        // Refused while the screens fade, as "vp" is (below).
        if (files != nullptr && files->FileExists(path, true) && QZScreenManager::ScreensIdle()) {
            Close();
            if (QZSceneManager* scenes = QZSceneManager::Get())
                scenes->LoadScene(words[1], true, false);
        }
    } else if (command.EqualsIgnoreCase(u"item") || command.EqualsIgnoreCase(u"i")) {
        QZPDA* pda = QZPDA::Get();
        QZInventoryPanel* panel = pda != nullptr ? pda->GetInventoryPanel() : nullptr;
        // The line is cleared only when the panel accepts the item; otherwise it stays for another
        // try.
        if (panel != nullptr && panel->AddItem(words[1]))
            Reset();
    } else if (command.EqualsIgnoreCase(u"vp")) {
        // A jump while the screens fade would load under the fade: the
        // command is refused and stays on the line to be sent again.
        if (!QZScreenManager::ScreensIdle())
            return;
        // The console closes before the scene is looked up, so it goes away even when there is no
        // current scene to move in.
        Close();
        // A precinct that failed to load leaves no current scene.
        QZSceneManager* scenes = QZSceneManager::Get();
        if (QZScene* scene = scenes != nullptr ? scenes->GetCurrentScene() : nullptr)
            scene->SetViewpoint(words[1]);
    } else if (command.EqualsIgnoreCase(u"showevents")
               || (command.EqualsIgnoreCase(u"show") && words[1].EqualsIgnoreCase(u"events"))) {
        Reset();
        LogDashes();
        Report(LString(u"- Events list start"));
        LogDashes();
        // Without an event manager the count is 0, and the start and end lines are reported with
        // nothing between them.
        const int count = events != nullptr ? events->GetCount() : 0;
        for (int i = 0; i < count; ++i)
            if (LEvent* event = events->GetEventAt(i))
                Report(event->GetId());
        LogDashes();
        Report(LString(u"- Events list end"));
        LogDashes();
    }
}

LString QZDebugConsole::ToString() const
{
    return FormatDump("QZDebugConsole", this);
}
