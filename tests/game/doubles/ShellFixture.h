// Fixture of the game shell's tests: the program's services on the offscreen
// device, the sample data mounted, the manual clock, and frames drawn as the
// application draws them. Screens that note their calls in a shared list.
#pragma once

#include "GraphicsFixture.h"
#include "QZScreen.h"
#include "QZScreenFaderListener.h"

#include <string>
#include <vector>

class ShellTest : public GraphicsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the manual clock on, runs the frame listeners, runs the scene
    // step when one is set, and draws the display tree over a clear of the
    // clear colour. Only a frame of no time (Frame(0), DrawnPixel) is drawn
    // on the device: a test that reads the pixels of a frame that moves the
    // clock runs it through DrawnFrame (LazyDrawing.h).
    static void Frame(int aMilliseconds);
    static void DrawnFrame(int aMilliseconds);
    // Frames of aStep milliseconds until aTotal milliseconds have passed;
    // DrawnFrames draws the last of them.
    static void Frames(int aTotal, int aStep);
    static void DrawnFrames(int aTotal, int aStep);
    // Pixel (x, y) as 0xRRGGBB after a draw without moving the clock.
    static uint32_t DrawnPixel(int aX, int aY);
    // Frames of aStep milliseconds until the condition holds, for at most
    // aLimit milliseconds; whether it holds.
    template <class Condition> static bool FramesUntil(Condition aCondition, int aLimit = 30000, int aStep = 10)
    {
        for (int t = 0; t < aLimit && !aCondition(); t += aStep)
            Frame(aStep);
        return aCondition();
    }

    // What Frame runs between the frame listeners and the display tree: the
    // scene's tests let the scene update and draw there, as the application
    // does; the shell's tests leave it empty. Cleared by TearDown.
    static void (*sSceneStep)();
};

// Another user of the screen fader, who fades without the screen stack: it
// makes itself the fader's listener (taking a fade that runs), fades out or
// in, and after a fade-out fades back in before it lets the fader go.
class FaderTaker : public QZScreenFaderListener
{
public:
    void Start(bool aOut);
    void OnFade(int aCode) override;
    // The codes heard, in order; busy until the picture is clear again.
    std::vector<int> codes;
    bool busy = false;
};

class NotedScreen : public QZScreen
{
public:
    NotedScreen(const char* apName, std::vector<std::string>* apNotes) : fName(apName), fpNotes(apNotes) {}
    void Deactivate() override { fpNotes->push_back(fName + ".Deactivate"); }
    void Exit() override { fpNotes->push_back(fName + ".Exit"); }
    void Enter() override { fpNotes->push_back(fName + ".Enter"); }

private:
    std::string fName;
    std::vector<std::string>* fpNotes;
};
