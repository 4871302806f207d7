// QZScreenManager: the stack of full screens, bottom first. PushFade and
// PopFade switch screens under a fade to black through QZScreenFader: the
// old top's Deactivate runs before the fade, its Exit and the new top's
// Enter at black in one frame, then the picture fades back in. A faded
// switch is refused (false, no message) while one runs. PushScreen,
// PopScreen, RemoveScreen and Clear change the stack at once and call no
// screen. The stack never owns or deletes a screen; one that is removed
// (or deleted, which removes it) while a faded switch runs is forgotten by
// that switch: it gets no Exit at black, and Enter goes to whatever is on
// top then. The picture fades in at black all the same.
//
// The manager keeps a record of the screens it knows to be entered, and
// code that enters a screen of the stack itself does so through
// EnterScreen, so that no screen is entered twice: a screen is entered once
// each time it becomes the top. A screen leaves the record when it is
// exited at black, when another screen is entered over it (it is entered
// again when it comes back to the top), and when it leaves the stack by
// PopScreen, RemoveScreen or Clear (but the screen that a faded switch
// still has to exit).
//
// The fader is shared with code that fades on its own. A switch asked for
// while such a fade runs changes the stack at once but waits for that fade
// to end before it starts its own. It is then looked at again: when the
// other user has meanwhile cleared the stack, removed the screen that was
// leaving or entered the top itself, only what is left to do on the stack
// as it stands is done, and a switch with nothing left is dropped without a
// fade. A switch whose fade another user takes (by making itself the
// fader's listener) ends at once without the fade: the screen that left is
// exited, the top entered, and the picture is left to the fade that took
// over.
#pragma once

#include "QZScreenFaderListener.h"
#include "object/LBase.h"
#include "util/QZFrameRelay.h"

#include <vector>

class LVector;
class QZScreen;
class QZScreenFader;

class QZScreenManager : public LBase, public QZScreenFaderListener
{
public:
    // Made on first call (the fader before it) and handed to QZCleaner; null
    // (after "QZScreenManager creation failure.") when it cannot be made.
    static QZScreenManager* Get();
    // The manager when it exists; never makes one (for destructors at shut-down).
    static QZScreenManager* GetExisting() { return sInstance; }

    ~QZScreenManager() override;

    bool PushScreen(QZScreen* apScreen);
    bool PopScreen(QZScreen** oppScreen);
    // Removes the screen's first place in the stack (false when it has
    // none); a faded switch that still had to exit it forgets it, and so
    // does the record of entered screens.
    bool RemoveScreen(QZScreen* apScreen);
    // A faded switch that waits for another user's fade forgets its leaving
    // screen too: the one who cleared the stack took over what was on it.
    void Clear();
    // The one way to enter a screen of the stack from outside a faded
    // switch: Enter runs only when the screen is not known to be entered
    // already (true then). A screen entered over others takes them out of
    // the record: they are entered again when they come back to the top.
    bool EnterScreen(QZScreen* apScreen);
    // The screen has been entered through the stack and has not since been
    // exited, covered by another entered screen or taken off the stack.
    bool IsEntered(QZScreen* apScreen) const;
    QZScreen* GetTopScreen() const;
    // 0 is the bottom; -1 when absent.
    int FindScreen(QZScreen* apScreen) const;
    // On an empty stack the screen is entered at once and faded in from
    // black.
    bool PushFade(QZScreen* apScreen);
    // *oppScreen must be null; receives the screen that leaves.
    bool PopFade(QZScreen** oppScreen);
    // True from an accepted faded switch until its end.
    bool IsBusy() const { return fBusy; }
    // A faded switch has not yet reached black: its top is still to be
    // entered (also while it waits for another fade to end).
    bool IsFadingOut() const { return fFadingOut; }
    // Counts the changes of the stack (push, pop, remove, clear), so that a
    // caller can tell whether the stack moved since it last looked.
    unsigned int GetChangeCount() const { return fChanges; }
    // Neither a faded switch of the stack nor any other fade of the screen
    // fader runs: a scene or viewpoint may be loaded now.
    bool IsIdle() const;
    // IsIdle of the manager; true when there is none (nothing fades then).
    static bool ScreensIdle() { return sInstance == nullptr || sInstance->IsIdle(); }
    int GetCount() const;

    void OnFade(int aCode) override;
    LString ToString() const override;

private:
    // What a switch that waits for another fade does when that fade ends.
    enum Waiting { WAIT_NONE = 0, WAIT_FADE_OUT = 1, WAIT_ENTER = 2 };

    QZScreenManager();

    // Another user's fade of the fader runs: a switch must not take it.
    bool OtherFadeRuns() const;
    // Starts the fade of an accepted switch now, or waits for the running
    // fade of another user to end first.
    bool StartFadeOut();
    bool EnterAndFadeIn(bool aListenFirst);
    void Wait(Waiting aWaiting);
    // Called at every frame while a switch waits.
    void TakeWaitingFade();
    // The waiting switch has nothing left to do on the stack as it stands
    // now: the other user exited what left and entered what is on top.
    bool NothingLeftToDo() const;
    // Takes the screen out of the record of entered screens.
    void Forget(QZScreen* apScreen);
    // The screen that left the top gets its Exit (whether or not it was
    // entered through the stack) and leaves the record.
    void ExitOutgoing(QZScreen* apScreen);
    // At black: the screen that left exits, the top enters, the picture
    // fades in (unless an entered screen started a fade of its own).
    void SwapAtBlack();
    // Another user took the fader from this switch: it ends without fade.
    void EndTakenSwitch();

    LVector* fpStack;
    QZScreenFader* fpFader;
    QZScreen* fpOutgoing;
    bool fBusy;
    // From the start of a switch's fade-out to black, whether or not its
    // outgoing screen is still known.
    bool fFadingOut;
    Waiting fWaiting;
    bool fWaitListening;
    QZFrameRelay<QZScreenManager, &QZScreenManager::TakeWaitingFade> fWaitRelay;
    unsigned int fChanges;
    // The screens known to be entered (not owned).
    std::vector<QZScreen*> fEntered;

    static QZScreenManager* sInstance;
};
