// QZScreenManager: the stack of full screens, bottom first, and the one owner
// of every change to it. Each change (a push, a pop, a removal, a clear, the
// work a user does while the picture is black) is a request, carried out in
// the order asked and never refused because another change is under way: it
// waits its turn. A request asked while the manager carries out another (by
// a work at black, a screen's Enter or Exit) belongs to that one and is
// carried out right after it.
//
// A faded request (PushFade, PopFade, a faded Ask) changes the stack when its
// turn comes and deactivates the screen that leaves the top; the picture
// fades to black through QZScreenFader; at black the screen shown so far
// exits, the request's work runs, the requests asked meanwhile are carried
// out, the screen then on top is entered, and the picture fades back in. A
// request asked meanwhile that would cover a screen pushed for this black
// before it was ever entered (or that does work at black, which may) waits,
// with those after it, for the picture to be clear again: each screen asked
// for is shown in the order asked (or dropped, when a change takes it off
// again), never buried unseen under one asked for after it. On an empty
// stack a faded push needs no fade to black: it is carried out at once and
// faded in from black; a faded change that leaves the screen shown on top
// needs no fade at all. A request without a fade (PushScreen, PopScreen,
// RemoveScreen, Clear) changes the stack at once when nothing else is under
// way, without calling any screen: the screen shown so far exits and the new
// top is entered on the next frame, or at the black of a faded request asked
// before then (ShowTop does it at once).
//
// Only the manager calls Enter and Exit on the screens of the stack: a screen
// is entered once each time it becomes the top that is shown, and exited once
// each time it stops being it. The stack never owns or deletes a screen; a
// screen that is deleted is forgotten everywhere at once. The fader is the
// manager's alone: a fade that another user starts while a request waits is
// let run to its end first, and a fade that another user takes from the
// manager ends the request's fade for it (a fade-out is started again once
// that user's fade has ended).
#pragma once

#include "QZScreenFaderListener.h"
#include "object/LBase.h"
#include "util/QZFrameRelay.h"

#include <cstddef>
#include <deque>
#include <vector>

class LVector;
class QZScreen;
class QZScreenFader;
class QZScreenWork;

// One request to the screen stack: a record handed over whole. Its changes
// are made in the order of the fields (clear, remove, pop, push); its work is
// called at black, after them.
struct QZScreenRequest
{
    // Under a fade to black; otherwise at once when its turn comes.
    bool fade = false;
    bool clear = false;
    // Taken off wherever it stands (its place nearest the bottom).
    QZScreen* remove = nullptr;
    bool pop = false;
    QZScreen* push = nullptr;
    QZScreenWork* work = nullptr;
    // Handed back to the work.
    int tag = 0;
    // The screen the player leaves with this request (its back button): the
    // line it put up ends as the request is carried out, read or not.
    QZScreen* back = nullptr;

    // Work at black under a fade (or at once with aFade false).
    static QZScreenRequest Work(QZScreenWork* apWork, int aTag, bool aFade = true);
    // The screen leaves the stack under a fade.
    static QZScreenRequest Leave(QZScreen* apScreen);
    // The player leaves the screen: as Leave, and its line goes with it.
    static QZScreenRequest Back(QZScreen* apScreen);
};

// Told of every call the manager makes on a screen, as it makes it: 'E'
// Enter, 'X' Exit, 'D' Deactivate, and 'F' for a screen shown that is
// deleted (forgotten) without its Exit. One at a time; for watching the
// stack as a whole (tests, the debug console).
class QZScreenWatcher
{
public:
    virtual ~QZScreenWatcher() = default;
    virtual void OnScreenCall(QZScreen* apScreen, char aCall) = 0;
};

class QZScreenManager : public LBase, public QZScreenFaderListener
{
public:
    // Made on first call (the fader before it) and handed to QZCleaner; null
    // (after "QZScreenManager creation failure.") when it cannot be made.
    static QZScreenManager* Get();
    // The manager when it exists; never makes one (for destructors at shut-down).
    static QZScreenManager* GetExisting() { return sInstance; }

    ~QZScreenManager() override;

    // Queues the request (or carries it out at once when its turn has come);
    // false only for a request that changes nothing and names no work.
    bool Ask(const QZScreenRequest& aRequest);

    // The changes without a fade. Carried out at once, their results are
    // those of the stack; a change that waits its turn returns true (and
    // PopScreen hands out no screen).
    bool PushScreen(QZScreen* apScreen);
    bool PopScreen(QZScreen** oppScreen);
    bool RemoveScreen(QZScreen* apScreen);
    void Clear();
    // Puts the screen at that place (0 the bottom; beyond the top: on top)
    // at once, whatever waits, without calling any screen: a scene that
    // takes the place of the one it replaces. A new top is entered as after
    // PushScreen.
    bool PutScreen(QZScreen* apScreen, int aIndex);
    // A new top that is waiting for the next frame to be entered is entered
    // now, unless another change is under way (then it comes with that).
    void ShowTop();

    // A faded push; true once queued.
    bool PushFade(QZScreen* apScreen);
    // *oppScreen must be null. A faded pop: carried out at once, it hands the
    // screen that leaves out; one that waits its turn pops whatever is on top
    // then. A pop of the last screen takes it off without any call or fade.
    bool PopFade(QZScreen** oppScreen);
    // The screen leaves the stack under a fade wherever it stands.
    bool LeaveFade(QZScreen* apScreen);

    // The screen leaves the stack and every waiting request at once, and
    // exits first when it is shown (a screen about to be deleted, or one
    // that leaves at once for a change that follows). The new top is entered
    // with the next change, or on the next frame.
    void Discard(QZScreen* apScreen);
    // Called by the screen's destructor: as Discard, without the Exit.
    void Forget(QZScreen* apScreen);
    // Called by the work's destructor: no request calls it any more.
    void Withdraw(QZScreenWork* apWork);

    QZScreen* GetTopScreen() const;
    // The screen at that place, 0 the bottom; null when there is none.
    QZScreen* GetScreenAt(int aIndex) const;
    // 0 is the bottom; -1 when absent.
    int FindScreen(QZScreen* apScreen) const;
    int GetCount() const;
    // The screen is on the stack once every waiting request's changes are
    // made (the changes that works make are not foreseen).
    bool IsComing(QZScreen* apScreen) const;
    // The top once every waiting request's changes are made.
    QZScreen* GetComingTop() const;
    // The screen entered last and not exited since (null when none).
    QZScreen* GetShownScreen() const { return fpShown; }

    // A request is under way or waits.
    bool IsBusy() const;
    // Nothing is under way or waits, the shown screen is the top, and no
    // fade of the screen fader runs.
    bool IsIdle() const;
    // IsIdle of the manager; true when there is none (nothing fades then).
    static bool ScreensIdle() { return sInstance == nullptr || sInstance->IsIdle(); }

    // Null: none.
    void SetWatcher(QZScreenWatcher* apWatcher) { fpWatcher = apWatcher; }

    void OnFade(int aCode) override;
    LString ToString() const override;

private:
    enum Phase { kIdle, kFadingOut, kBlack, kFadingIn, kWaiting };
    struct Told
    {
        QZScreenWork* work;
        int tag;
    };

    QZScreenManager();

    // Makes the request's changes; the screen popped goes to oppPopped.
    bool Apply(const QZScreenRequest& aRequest, QZScreen** oppPopped = nullptr);
    // Carries out the waiting requests whose turn has come.
    void Pump();
    void BeginFaded(const QZScreenRequest& aRequest);
    void StartFade(bool aOut);
    void AtBlack();
    // At black: the request would take the top from the screen pushed for
    // this black (fpArriving) while leaving it on the stack, before it has
    // been entered; a request with work may, as far as the manager knows.
    bool Buries(const QZScreenRequest& aRequest) const;
    void FadeInEnded();
    // The shown screen exits when it is no longer the top (or was
    // deactivated), and the top is entered.
    void Settle();
    void ExitShown();
    void CallWork(const QZScreenRequest& aRequest);
    bool OtherFadeRuns() const;
    bool CarriedOutNow(const QZScreenRequest& aRequest) const;
    void OnFrame();
    void UpdateFrames();
    void Tell(QZScreen* apScreen, char aCall)
    {
        if (fpWatcher != nullptr)
            fpWatcher->OnScreenCall(apScreen, aCall);
    }

    LVector* fpStack;
    QZScreenFader* fpFader;
    Phase fPhase;
    std::deque<QZScreenRequest> fQueue;
    // Requests asked during a call of the manager go to the queue's front, in
    // the order asked: they belong to what the manager is carrying out.
    std::size_t fNested;
    int fCalling;
    bool fPumping;
    // The faded request whose fade to black runs.
    QZScreenRequest fCurrent;
    QZScreenWork* fpCalledWork;
    // The works to tell when the picture is clear again, and those being told.
    std::vector<Told> fAfter;
    std::vector<Told> fTelling;
    QZScreen* fpShown;
    // The screen whose Enter runs.
    QZScreen* fpEntering;
    // The screen pushed last that has not been entered yet (null when none).
    QZScreen* fpArriving;
    // At black: how many of the requests at the queue's back were asked
    // before it (during the fade to black).
    std::size_t fEarlier;
    bool fShownDeactivated;
    // The top may differ from the shown screen: a Settle is due.
    bool fUnsettled;
    bool fWaitOut;
    bool fOnFrames;
    QZFrameRelay<QZScreenManager, &QZScreenManager::OnFrame> fRelay;
    QZScreenWatcher* fpWatcher = nullptr;

    static QZScreenManager* sInstance;
};
