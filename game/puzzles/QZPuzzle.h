// QZPuzzle: the base of the eighteen puzzle screens and the life cycle they
// share. Get makes a puzzle once, listening to the state manager from then
// on and owned by QZCleaner; its destructor takes it off the states, the
// mouse, the frames and the screen stack and deletes the root group and the
// voice player it holds. Enter, Exit and Deactivate run the puzzle's own
// steps (EnterPuzzle, ExitPuzzle, StopInput) around the phase they keep:
// - from the moment a puzzle starts leaving (its back button or a false
//   state pops it, a screen is pushed over it) it takes no more input;
// - a solution that takes the puzzle away (a cut scene, a close-up, another
//   scene) or closes it is shown through ShowSolutionWhenIdle: at once while
//   the puzzle is the top screen of an idle stack, after its own fade while
//   that runs, never once it is leaving; nothing of the solution happens
//   before ShowSolution, so that either the player sees it or nothing has
//   changed. A solution that waited and leaves the puzzle open (a comment
//   plays over it) gives the puzzle its input back.
// What must last through a game (solved marks, progress, lines heard once)
// lives in the game's events and states, which a new game and a load clear:
// a puzzle's members hold nothing beyond its current opening.
// The static steps serve the puzzles and their pieces alike. Failure lines
// stay with the puzzles, so they name the puzzle's source: the steps that
// can fail answer false and the caller logs.
#pragma once

#include "Gdi/LButtonListener.h"
#include "QZScreen.h"
#include "Sound/LSoundListener.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LBase.h"
#include "state/LStateListener.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LLog.h"
#include "util/QZFrameRelay.h"

class LDisplayGroup;
class LISoundPlayer;
class LIState;
class LMouseListener;
class LPropertyList;

class QZPuzzle : public LBase,
                 public QZScreen,
                 public LStateListener,
                 public LButtonListener,
                 public LSoundListener
{
public:
    // The back button's id and the clicked event of a button.
    static constexpr const char16_t* kBackButtonId = u"back_btn";
    static constexpr int kButtonClicked = 4;

    ~QZPuzzle() override;

    // Builds the screen and starts it; the puzzle takes input from here on.
    void Enter() final;
    // Takes down what Enter built; the puzzle is closed.
    void Exit() final;
    // A fade away from the puzzle starts: it is leaving and takes no input.
    void Deactivate() final;

    // The activation state: true opens the puzzle, false closes it while it
    // is the top screen; other states are ignored.
    void OnStateUpdated(LIState* apState) override;
    // The shared back button: a click on "back_btn" (ignoring case) leaves
    // the puzzle (LeaveBack); other events and ids are ignored.
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    // End of the voice line: the player goes, the subtitle bar hides.
    void OnSoundDone(const LString& aId) override;

    // "[" + class name + " <" + address + ">]".
    LString ToString() const override;

    // Null while closed.
    LDisplayGroup* GetRoot() const { return fpRoot; }
    // The one sound player the puzzle holds: its voice line, or a sound of
    // its own (a note, a lock, a slide) that replaces it; null when none.
    LISoundPlayer* GetVoicePlayer() const { return fpVoice; }
    // Entered and neither leaving nor holding a solution back: the puzzle
    // takes input.
    bool TakesInput() const { return fPhase == kOpen; }

    // True when apState is the state aId (compared case-sensitively); aValue
    // then holds its boolean value (false for a state of another type).
    static bool ReadActivation(const LIState* apState, const LString& aId, bool& aValue);

    // Sets the texture root to aFolder and answers the root it replaced.
    static LString SwapTextureRoot(const LString& aFolder);
    // Builds the back button from aKey of the layout with aListener, adds it
    // to apRoot; false when it cannot be built or added.
    static bool AddBackButton(const LPropertyList* apLayout, const LString& aKey, LButtonListener* apListener,
                              LDisplayGroup* apRoot);
    // Adds the root group to the display manager.
    static void ShowRoot(LDisplayGroup* apRoot);
    // Takes the root group off the display manager, deletes it, nulls it.
    static void DeleteRoot(LDisplayGroup*& aRoot);
    // Disables the group and updates it, so its buttons ignore the mouse.
    static void DisableRoot(LDisplayGroup* apRoot);

    // Registers the listener with the frame manager at priority 0, or
    // removes it; aListening tells and keeps whether it is registered.
    static void ListenToFrames(LFrameListener* apListener, bool aListen, bool& aListening);
    // Adds the listener to the mouse at aPriority, or removes it, keeping
    // aListening; false only when the mouse refused the listener.
    static bool ListenToMouse(LMouseListener* apListener, bool aListen, float aPriority, bool& aListening);

    // Hides the minimized PDA and sets the hand cursor with an empty owner.
    static void HidePDAShowHand();
    // Restores the cursor (empty owner) and shows the minimized PDA.
    static void RestoreCursorShowPDA();

    // The game's record: whether the event is set; raising it (notified).
    static bool IsEventSet(const LString& aEvent);
    static void RaiseEvent(const LString& aEvent);
    // The options' skill is 0.
    static bool IsEasy();
    // Adds the item to the PDA's inventory.
    static bool AddInventoryItem(const LString& aItemId);

    // The cursor of a puzzle that takes items held from the inventory, on a
    // pointer move: a held item lights up (kind 14) under aOwner; otherwise,
    // unless the item is lit already or the full PDA is open, the target
    // cursor (kind 4) shows under aOwner.
    static void TrackHeldItemCursor(const LString& aOwner);
    // The timer's time, and whether more than aSeconds have passed since
    // aSince. The timer counts whole milliseconds; the test is made in them,
    // so that float rounding never turns exactly aSeconds into more.
    static float Now();
    static bool MoreThanSince(float aSince, float aSeconds);

protected:
    // aClassName names the puzzle in its dump text; aActivationState is the
    // state that opens it.
    QZPuzzle(const char* apClassName, const char16_t* apActivationState);

    // The accessor's steps: the puzzle T made on first use (its allocation
    // noted at aFile and aLine, the puzzle's Get), listening to states and
    // handed to QZCleaner; after it was deleted the next call makes a new
    // one. A failed allocation answers null, with an empty ASSERT FAILURE
    // line at aFile and aLine unless aSilent. T befriends QZPuzzle.
    template <class T> static T* Single(const char* apFile, int aLine, bool aSilent = false)
    {
        T*& instance = sInstance<T>;
        if (instance != nullptr)
            return instance;
        instance = new (apFile, aLine) T();
        if (instance == nullptr) {
            if (!aSilent)
                LReportFailure(u"ASSERT FAILURE: ", apFile, aLine, LString());
            return nullptr;
        }
        instance->Install(&Forget<T>);
        return instance;
    }

    // The puzzle's own steps of Enter and Exit.
    virtual void EnterPuzzle() = 0;
    virtual void ExitPuzzle() = 0;
    // The puzzle stops taking input: its root group is disabled and the
    // mouse listener it registered through ListenToMouse is removed. A
    // puzzle with other input (keys, pieces of its own) adds it here.
    virtual void StopInput();
    // Gives back what StopInput took: the root group enabled and the mouse
    // listener registered again. Run when a solution held back by its fade
    // leaves the puzzle open; a puzzle whose StopInput stops more and whose
    // solution can leave it open gives that back here too.
    virtual void ResumeInput();
    // The solution's steps that take the puzzle away or show the result;
    // run by ShowSolutionWhenIdle.
    virtual void ShowSolution() {}

    // The activation state, read as ReadActivation does.
    bool ReadActivation(const LIState* apState, bool& aValue) const;
    // The activation: true opens; false closes while the puzzle is on top,
    // unless aCloseOnFalse is false. False for any other state.
    bool OnActivation(const LIState* apState, bool aCloseOnFalse);
    // Keeps the current scene's audio and pushes the puzzle with a fade. An
    // activation while the puzzle is on the stack, or on its way there, is
    // ignored. True when pushed.
    bool OpenWithFade();
    // The puzzle leaves with a fade, only while it is the top screen (once
    // the waiting changes are made): a closed or covered puzzle leaves the
    // stack alone. True when asked.
    bool CloseIfTop();
    // The player's back button: the puzzle leaves as CloseIfTop does, and
    // the line it put up, read or not, goes with it as the fade begins.
    bool LeaveBack();

    // The puzzle's own mouse listener, kept for StopInput and teardown;
    // false only when the mouse refused it.
    bool ListenToMouse(LMouseListener* apListener, bool aListen, float aPriority = 0.0f);

    // Plays "//sounds/" + line + ".ogg" under the sound id at the master
    // volume as the voice player, with the puzzle as its listener, replacing
    // the player held, and shows the line's subtitle when
    // "//scenes/vo_subtitles.txt" holds it, in the font "TW_CEN_MT16" unless
    // one is given, optionally keeping the bar up through the next request
    // to hide it. False (no player held) when no player could be made.
    bool PlayLine(const LString& aLine, const LString& aSoundId, const char16_t* apFontId = u"TW_CEN_MT16",
                  bool aSkipNextHide = false);
    // The first opening of a game: when aEvent is not set it is raised and
    // the hint line (skill 0) or the case line plays under "hintAudio".
    // False only when a line was due and no player could be made.
    bool PlayFirstOpenLine(const LString& aEvent, const LString& aHintLine, const LString& aCaseLine);
    // Deletes the voice player, nulls it and hides the subtitle bar once
    // its text has been read. aLeaving: the puzzle goes, so a line still
    // playing is cut short and its subtitle goes at once; an ended line's
    // stays until read (its end may be what closes the puzzle).
    void EndLine(bool aLeaving = false);

    // Runs ShowSolution now while the puzzle is the top screen of an idle
    // stack; while it is the top of a busy one (its own fade), once the
    // stack is idle, taking no input meanwhile; never once the puzzle is
    // leaving or no longer on top. Calls while a solution waits change
    // nothing.
    void ShowSolutionWhenIdle();

    // A solution's cut scene: stops the scene's audio, aims the cut scene at
    // the viewpoint of the scene (with the boolean state aState set true at
    // its end, unless empty; aStayBlack when that state opens a screen of
    // its own) and plays the movie over the puzzle, which stays under it.
    void StartCutScene(const LString& aScene, const LString& aViewpoint, const LString& aState, bool aStayBlack,
                       const LString& aMovie);
    // The same, with the solved event raised first (unless empty) and the
    // puzzle then taken off the stack without a fade and exited. The caller
    // may be a piece that Exit deletes: it must return at once.
    void LeaveForCutScene(const LString& aScene, const LString& aViewpoint, const LString& aState, bool aStayBlack,
                          const LString& aMovie, const LString& aSolvedEvent = LString());

    LDisplayGroup* fpRoot;
    LISoundPlayer* fpVoice;

private:
    enum Phase
    {
        kClosed,
        kOpen,
        // A solution waits for the stack to go idle.
        kHeldBack,
        kLeaving,
    };

    // Tells the puzzle at every frame while its solution waits.
    using IdleWait = QZFrameRelay<QZPuzzle, &QZPuzzle::ShowSolutionWhenIdle>;

    template <class T> static inline T* sInstance = nullptr;
    template <class T> static void Forget(const QZPuzzle* apPuzzle)
    {
        if (sInstance<T> == apPuzzle)
            sInstance<T> = nullptr;
    }

    // The accessor's registrations; aForget clears the accessor's pointer.
    void Install(void (*aForget)(const QZPuzzle*));
    void Wait(bool aWait);

    const char* fpClassName;
    LString fActivationState;
    Phase fPhase;
    LMouseListener* fpMouseListener;
    float fMousePriority;
    // The mouse listener StopInput took off, for ResumeInput.
    LMouseListener* fpStoppedMouseListener;
    IdleWait fIdleWait;
    bool fWaiting;
    bool fOnStates;
    void (*fForget)(const QZPuzzle*);
};
