/*
 * Records which keys are down and passes each key event along a chain that a listener can cut
 * short. KeyDown and KeyUp store the state, then DispatchKey calls the focus listener and after it
 * the others. Consume acts on the stage named by fDispatch, which DispatchKey restores after each
 * stage so that a callback may itself send a key event. The focus listener is always a registered
 * one, and a lock exists only while there is a focus; GetFocus, LockFocus and RemoveListener keep
 * this so.
 */
#include "Input/LKeyboard.h"

#include "Input/LKeyboardListener.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"

#include <cstring>

LKeyboard* LKeyboard::sInstance = nullptr;

namespace {

constexpr int kKeyDown = 1;
constexpr int kKeyUp = 2;

bool IsKey(int aKey)
{
    return aKey >= 0 && aKey <= 255;
}

} // namespace

LKeyboard* LKeyboard::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW LKeyboard();
    if (sInstance == nullptr) {
        LERROR(u"LKeyboard creation failure.");
        return nullptr;
    }
    LCleaner* cleaner = LCleaner::Get();
    if (cleaner != nullptr)
        cleaner->AddInstance(sInstance);
    return sInstance;
}

LKeyboard::LKeyboard()
    : fListeners(LPriorityListeners::Order::LowestFirst), fpFocus(nullptr), fFocusLocked(false), fFocusOwner(0),
      fConsumed(false), fFocusConsumed(false), fDispatch(Dispatch::None)
{
    std::memset(fKeys, 0, sizeof(fKeys));
}

LKeyboard::~LKeyboard()
{
    // Get must not hand out a deleted keyboard; with the pointer cleared it makes a new one.
    if (sInstance == this)
        sInstance = nullptr;
}

bool LKeyboard::AddListener(LKeyboardListener* apListener, float aPriority)
{
    if (apListener == nullptr) {
        LERROR(u"AddListener failure. apListener == NULL.");
        return false;
    }
    if (fListeners.Contains(apListener)) {
        LERROR(u"AddListener failure. Duplicate found.");
        return false;
    }
    LPriorityListeners::Change change = fListeners.Insert(apListener, aPriority);
    return change.listener && change.priority;
}

bool LKeyboard::RemoveListener(LKeyboardListener* apListener)
{
    if (!fListeners.Contains(apListener)) {
        LERROR(u"RemoveListener error.");
        return false;
    }
    // A removed listener may be deleted next, so it must not stay the focus.
    if (apListener == fpFocus) {
        fpFocus = nullptr;
        // A lock left behind would make GetFocus refuse every listener until its owner value was
        // given to UnlockFocus.
        fFocusLocked = false;
        fFocusOwner = 0;
    }
    LPriorityListeners::Change change = fListeners.Remove(apListener);
    if (!change.listener || !change.priority) {
        LERROR(u"RemoveListener error.");
        return false;
    }
    return true;
}

bool LKeyboard::GetFocus(LKeyboardListener* apListener)
{
    // Tested before the argument checks, so a locked focus refuses without logging, even for null.
    if (fFocusLocked)
        return false;
    if (apListener == nullptr) {
        LERROR(u"GetFocus failure. NULL arg.");
        return false;
    }
    if (!fListeners.Contains(apListener)) {
        LERROR(u"GetFocus failure. Listener not in current list.");
        return false;
    }
    fpFocus = apListener;
    return true;
}

bool LKeyboard::LockFocus(int aOwner)
{
    // Locks do not nest: a second call fails even with the same owner value, and one UnlockFocus
    // frees the focus.
    if (fFocusLocked || fpFocus == nullptr)
        return false;
    fFocusLocked = true;
    fFocusOwner = aOwner;
    return true;
}

bool LKeyboard::UnlockFocus(int aOwner)
{
    if (!fFocusLocked || aOwner != fFocusOwner)
        return false;
    fFocusLocked = false;
    fFocusOwner = 0;
    return true;
}

bool LKeyboard::Consume()
{
    switch (fDispatch) {
    case Dispatch::Listeners:
        fListeners.Abort();
        break;
    case Dispatch::Focus:
        fFocusConsumed = true;
        break;
    case Dispatch::None:
        // This is a flag, not a count: several calls before the next key event still swallow only
        // that one.
        fConsumed = true;
        break;
    }
    return true;
}

void LKeyboard::Deliver(LKeyboardListener* apListener, int aEvent, int aKey)
{
    if (aEvent == kKeyDown)
        apListener->OnKeyDown(aKey);
    else
        apListener->OnKeyUp(aKey);
}

bool LKeyboard::DispatchKey(int aEvent, int aKey)
{
    if (fConsumed) {
        fConsumed = false;
        return true;
    }
    Dispatch outer = fDispatch;
    if (fpFocus != nullptr) {
        // Saved because the focus listener may send another key event from its callback. If it
        // consumes key A and then sends key B, the inner dispatch resets the flag for B; without
        // the restore below, A would count as unconsumed and go on to the other listeners.
        bool outerConsumed = fFocusConsumed;
        fFocusConsumed = false;
        fDispatch = Dispatch::Focus;
        Deliver(fpFocus, aEvent, aKey);
        bool consumed = fFocusConsumed;
        fFocusConsumed = outerConsumed;
        fDispatch = outer;
        if (consumed)
            return true;
    }
    if (fListeners.GetCount() == 0)
        return true;
    fDispatch = Dispatch::Listeners;
    // The focus listener had its turn; it is skipped wherever it stands.
    bool made = fListeners.Notify<LKeyboardListener>([&](LKeyboardListener* apListener) {
        if (apListener != fpFocus)
            Deliver(apListener, aEvent, aKey);
    });
    fDispatch = outer;
    if (!made) {
        LASSERT_FAILURE(u"");
        return false;
    }
    return true;
}

bool LKeyboard::KeyDown(int aKey)
{
    if (!IsKey(aKey)) {
        LString message(u"aKey out of range: ");
        message += aKey;
        LERROR(message);
        return false;
    }
    // The state is stored before the dispatch, so callbacks already see the key as down, and a
    // swallowed or consumed event still updates it.
    fKeys[aKey] = 1;
    return DispatchKey(kKeyDown, aKey);
}

bool LKeyboard::KeyUp(int aKey)
{
    if (!IsKey(aKey)) {
        LString message(u"aKey out of range: ");
        message += aKey;
        LERROR(message);
        return false;
    }
    fKeys[aKey] = 0;
    return DispatchKey(kKeyUp, aKey);
}

bool LKeyboard::IsKeyDown(int aKey) const
{
    // The range test comes first, so a code outside the table reads as not down.
    return IsKey(aKey) && fKeys[aKey] != 0;
}

bool LKeyboard::IsShiftDown() const
{
    return fKeys[kLeftShift] != 0 || fKeys[kRightShift] != 0;
}

char LKeyboard::ScanCodeToChar(int aKey) const
{
    static const char kTopRow[] = "qwertyuiop";  // 16..25
    static const char kMiddleRow[] = "asdfghjkl"; // 30..38
    static const char kBottomRow[] = "zxcvbnm";   // 44..50
    char letter = 0;
    // Codes 2 to 10 give '1' to '9'; '0' follows '9' on the row and needs its own case. These
    // return before the Shift test, so code 2 gives '1' with Shift down as well.
    if (aKey >= 2 && aKey <= 10)
        return static_cast<char>('1' + aKey - 2);
    switch (aKey) {
    case 11:
        return '0';
    case 14:
        return 8;
    case 28:
        return 13;
    case kSpace:
        return 32;
    default:
        break;
    }
    // Each row's first code is subtracted to index its string: 18 gives kTopRow[2], 'e', and with
    // Shift down the last line turns that into 'E'.
    if (aKey >= 16 && aKey <= 25)
        letter = kTopRow[aKey - 16];
    else if (aKey >= 30 && aKey <= 38)
        letter = kMiddleRow[aKey - 30];
    else if (aKey >= 44 && aKey <= 50)
        letter = kBottomRow[aKey - 44];
    else
        return 0;
    return IsShiftDown() ? static_cast<char>(letter - 'a' + 'A') : letter;
}
