// Fixture of the scene subsystem's screen tests (title card, close-ups): the
// program's services on the offscreen device with the sample data mounted,
// the fonts loaded, the manual clock driving the mixer, and frames run and
// drawn as the application runs them. NotedScreen stands in for a screen
// and notes its calls.
#pragma once

#include "GraphicsFixture.h"
#include "QZScreen.h"

#include <string>
#include <vector>

class ScreenTest : public GraphicsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the manual clock on, runs the frame listeners, lets the scene
    // update and draw, and draws the display tree over a clear of the clear
    // colour (white), as the application's frame does.
    static void Frame(int aMilliseconds);
    static void Frames(int aTotal, int aStep);
    // Pixel (x, y) as 0xRRGGBB after a draw without moving the clock.
    static uint32_t DrawnPixel(int aX, int aY);
    // Root mean square of what the mixer played over the next aMilliseconds.
    static double Loudness(int aMilliseconds);
    // Whether any log line contains the text.
    bool Logged(const std::string& aText);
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
