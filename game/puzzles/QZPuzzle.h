// QZPuzzle: the steps every puzzle screen shares, called by each puzzle with
// its own ids, sound ids, layout keys and variants: the activation state,
// the opening push, the closing pop, the texture root swap around a build,
// the back button, the voice line with its subtitle and the first-open line.
// Failure lines stay with the puzzles, so they name the puzzle's source:
// the steps that can fail answer false and the caller logs.
#pragma once

#include "container/LString.h"

class LButtonListener;
class LDisplayGroup;
class LFrameListener;
class LISoundPlayer;
class LIState;
class LMouseListener;
class LPropertyList;
class LSoundListener;
class QZScreen;

class QZPuzzle
{
public:
    QZPuzzle() = delete;

    // The back button's id and the clicked event of a button.
    static constexpr const char16_t* kBackButtonId = u"back_btn";
    static constexpr int kButtonClicked = 4;

    // True when apState is the state aId (compared case-sensitively); aValue
    // then holds its boolean value (false for a state of another type).
    static bool ReadActivation(const LIState* apState, const LString& aId, bool& aValue);

    // Keeps the current scene's audio and pushes the puzzle with a fade. An
    // activation while the puzzle is on the stack already is ignored; the
    // screen manager refuses one during a fade. True when pushed.
    static bool Open(QZScreen* apPuzzle);
    // The activation of most puzzles: when apState is the state aId, true
    // opens the puzzle and false closes it while it is on top. False for
    // any other state.
    static bool OpenOrClose(QZScreen* apPuzzle, const LIState* apState, const LString& aId);
    // Pops the puzzle with a fade, only while it is the top screen: a closed
    // or covered puzzle leaves the stack alone. True when the fade started.
    static bool CloseIfTop(QZScreen* apPuzzle);
    // The shared back-button handler: a click on "back_btn" (ignoring case)
    // closes the puzzle; every other event and id is ignored.
    static void OnBackButton(QZScreen* apPuzzle, const LString& aButtonId, int aEvent);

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

    // Plays "//sounds/" + line + ".ogg" under the sound id at the master
    // volume with aListener, replacing the player held in aPlayer, and shows
    // the line's subtitle when "//scenes/vo_subtitles.txt" holds it, in
    // the font "TW_CEN_MT16" unless one is given, optionally keeping the bar
    // up through the next request to hide it. False (aPlayer null) when no
    // player could be made.
    static bool PlayLine(LISoundPlayer*& aPlayer, LSoundListener* apListener, const LString& aLine,
                         const LString& aSoundId, const char16_t* apFontId = u"TW_CEN_MT16",
                         bool aSkipNextHide = false);
    // The first opening of a game: when aEvent is not set it is raised and
    // the hint line (skill 0) or the case line plays under "hintAudio".
    // False only when a line was due and no player could be made.
    static bool PlayFirstOpenLine(LISoundPlayer*& aPlayer, LSoundListener* apListener, const LString& aEvent,
                                  const LString& aHintLine, const LString& aCaseLine);
    // End of a line: deletes the player, nulls it and hides the subtitle bar.
    static void EndLine(LISoundPlayer*& aPlayer);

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

    // A solved puzzle's way out into its cut scene: stops the scene's audio,
    // aims the cut scene at the viewpoint of the scene, with aState set true
    // when it ends (a state that opens a close-up there, so the scene loads
    // at black), takes the puzzle off the stack without a fade, runs its
    // Exit and plays the movie. The caller may be a piece that Exit deletes:
    // it must return at once. A puzzle that is not the top of an idle stack
    // is leaving already by a fade, which runs its Exit: false, nothing done.
    static bool LeaveForCutScene(QZScreen* apPuzzle, const LString& aScene, const LString& aViewpoint,
                                 const LString& aState, const LString& aMovie);
    // The cut scene of a solution: stops the scene's audio, gives the
    // cut-scene player the target (and the boolean state aState set true at
    // its end, unless empty; aStayBlack when that state opens a screen of
    // its own), takes apLeaving off the stack and runs its Exit (null: the
    // puzzle stays under the cut scene), then plays the movie.
    static void StartCutScene(const LString& aScene, const LString& aViewpoint, const LString& aState,
                              bool aStayBlack, QZScreen* apLeaving, const LString& aMovie);
};
