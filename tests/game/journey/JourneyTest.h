// The sample case played through the program's own entry (GameMain) on a
// copy of the sample data by a script written as straight test code.
//
// The script runs on a thread of its own, but only while the main loop
// waits for it at the start of a frame (a frame listener ahead of every
// other), so the game is never touched by two threads at once: each Frame
// of the script hands one frame to the main loop and waits for the next.
// Frames run on the manual clock without being drawn (the device takes the
// draws without rasterising them), but for those whose pixels the script
// reads through Picture, which is read back from the back buffer on the
// main thread. Input is the platform's synthetic mouse and keyboard.
//
// A script gives up by returning; once it has returned, or once the program
// has ended without it, the window is closed and every further Frame
// returns at once, so that a script whose step failed runs out quickly.
#pragma once

#include "LineWatch.h"
#include "TestLog.h"

#include "LVector2.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LDisplayGroup;
class LIDisplayObject;
class QZHotspot;
class QZScene;
class QZScreen;

class JourneyTest : public LogTest
{
public:
    // A drawn frame, 800 x 600 pixels as 0xRRGGBB, top row first.
    struct Picture
    {
        std::vector<uint32_t> pixels;
        uint32_t At(int aX, int aY) const;
        bool Holds(int aLeft, int aTop, int aRight, int aBottom, uint32_t aColour) const;
    };

protected:
    // Frames of the manual clock while something is timed by frames (fades,
    // walks, the action cursor), and while only the clock matters (a line
    // playing, a movie running).
    static constexpr int kStep = 20;
    static constexpr int kLongStep = 100;

    void SetUp() override;
    void TearDown() override;

    // Runs the program with the script; the program's exit code.
    int Play(const std::function<void()>& aScript);

    // ---- Called by the script.
    // One frame of the main loop, the clock moved on by aMilliseconds first.
    void Frame(int aMilliseconds = kStep);
    // Frames until aSeconds of the clock have passed.
    void Wait(float aSeconds, int aStep = kLongStep);
    // Frames until the condition holds, for at most aSeconds of the clock;
    // whether it held. False at once when the program has ended.
    bool Until(const std::function<bool()>& aCondition, float aSeconds = 30.0f, int aStep = kStep);
    // Notes the step reached (the steps are compared at the end of a test).
    void Step(const std::string& aName) { fSteps.push_back(aName); }
    // Notes a step that failed; the script then returns.
    bool Failed(const std::string& aName);
    bool Ended() const { return fEnded; }
    // The clock's seconds.
    static float Clock();

    // The synthetic pointer moved until the game's mouse is at (x, y).
    void MoveTo(float aX, float aY);
    void MoveTo(const LVector2& aAt) { MoveTo(aAt.x, aAt.y); }
    // A left press and release there (a press within 0.3 s of the last is
    // delayed so that it is no double click).
    void Click(float aX, float aY);
    void Click(const LVector2& aAt) { Click(aAt.x, aAt.y); }
    void RightClick(float aX, float aY);
    // A left press and release where the pointer stands.
    void PressHere();
    // A left press there held for 0.11 s and let go, and 0.11 s more, on
    // frames of the display's rate (a press within 0.3 s of the last waits).
    void HandClick(float aX, float aY);
    void HandClick(const LVector2& aAt) { HandClick(aAt.x, aAt.y); }
    // A left press at the start, moves of at most 10 pixels, the release at
    // the end.
    void Drag(const LVector2& aFrom, const LVector2& aTo);
    // Wheel notches (negative toward the user) where the pointer is.
    void Wheel(int aNotches);
    // A key down on one frame and up on the next, by the host's key name.
    void Key(const char* apName);
    // The next frame drawn and read back.
    Picture Draw();

    // ---- The game as the script sees it.
    static QZScreen* Top();
    static bool Idle();
    static QZScene* Scene();
    static std::string SceneId();
    static std::string Viewpoint();
    // The current scene is on top, entered, taking input, and no screen
    // fades.
    static bool SceneTakesInput();
    static QZHotspot* FindHotspot(const std::string& aId);
    // A point of the hotspot's hit area, off the minimized PDA bar and off
    // the hotspots listed before it (which take the pointer first), nearest
    // the middle of such points; false when there is none.
    static bool PointOf(QZHotspot* apHotspot, LVector2& aPoint);
    // The middle of a display object's hit area (its boundary, or its
    // position when it has none).
    static LVector2 Middle(LIDisplayObject* apObject);
    static bool EventSet(const char16_t* apId);
    static bool EventSet(const std::string& aId);
    // The failure lines of the log ("ERROR", "ASSERT FAILURE").
    std::vector<std::string> FailureLines() const;

    // ---- Nothing covers what the player must reach.
    // What a screen offers beside its enabled buttons (topic rows among
    // them) and its subtitle's lines.
    struct Reach
    {
        // Hotspots, drawn under every piece of the display tree but those
        // of below (a close-up's pictures).
        std::vector<QZHotspot*> hotspots;
        LIDisplayObject* below = nullptr;
        // Pictures that take clicks without being buttons (the tapes'
        // LAYER controls).
        std::vector<LIDisplayObject*> controls;
        // Whether a line plays: false where a subtitle may stand after its
        // line (the name-entry overlay's opening line skips the next hide).
        bool lines = true;
    };
    // Notes in fCovered, under aWhere, everything the screen offers that
    // something drawn after it covers. aWhere names the screen: each name is
    // checked once, and only once no screen fades. The screen fader's black,
    // which lies over everything while it fades, is left out. With
    // VEXA_JOURNEY_PIECES set in the environment, each screen checked lists
    // its pieces and what must stay uncovered on the standard output.
    void CheckScreen(const std::string& aWhere, const Reach& aReach);
    void CheckScreen(const std::string& aWhere) { CheckScreen(aWhere, Reach()); }
    // The enabled hotspots of the scene that takes input (none while a line
    // plays or the action cursor is up).
    static std::vector<QZHotspot*> SceneHotspots();

    std::vector<std::string> fSteps;
    // What CheckScreen found covered, and the screens it looked at, each
    // with the number of targets it checked there (buttons, subtitle lines,
    // hotspots and controls): a screen on which the walk found nothing
    // checks nothing.
    std::vector<std::string> fCovered;
    // What CheckScreen found on the same screens that keeps a text from
    // being read (textreading::Faults).
    std::vector<std::string> fUnreadable;
    struct CheckedScreen
    {
        std::string where;
        size_t targets = 0;
    };
    std::vector<CheckedScreen> fScreensChecked;
    // Every subtitle line of the session, watched on every frame: Play
    // fails the test for each one that stood at full brightness for less
    // than its reading time.
    LineWatch fLines;
    // Whatever the player took stays taken, watched on every frame: each
    // hotspot of the scene and of its open close-up whose TAKE has raised
    // its done events keeps its picture hidden and offers its TAKE no more,
    // whatever happens since (a case closed under its call, a movie, the
    // place left and shown again, a save loaded). Play fails the test on
    // each hotspot, place and selected case where it came back
    // (fTakenBack); fTakenSeen counts the frames on which a taken thing's
    // place was watched, by "<hotspot id>, case <selected case>" (case 0
    // once a case has closed, until the next is chosen).
    std::vector<std::string> fTakenBack;
    std::map<std::string, int> fTakenSeen;
    // Set while the script itself forces a taken thing's picture on (to
    // compare the frame with and without it): the watch looks away.
    bool fForcingPicture = false;

private:
    class Hook;
    class Lens;

    // Main loop side: at the start of every frame.
    void OnFrame();
    void WatchTaken();
    void HandOver();
    void EndScript();

    std::function<void()> fScript;
    std::thread fThread;
    std::mutex fMutex;
    std::condition_variable fTurn;
    bool fScriptsTurn = false;
    bool fStarted = false;
    bool fScriptDone = false;
    bool fEnded = false;
    bool fCloseAsked = false;
    int fNextStep = kStep;
    float fLastPress = -10.0f;
    Hook* fpHook = nullptr;
    Lens* fpLens = nullptr;
};
