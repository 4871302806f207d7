// Fixture of the scene subsystem's screen tests (title card, close-ups): the
// program's services on the offscreen device with the sample data mounted,
// the fonts loaded, the manual clock driving the mixer, and frames run and
// drawn as the application runs them (NotedScreen, in ShellFixture.h, stands
// in for a screen and notes its calls).
#pragma once

#include "QZScreen.h"
#include "ShellFixture.h"

#include <string>
#include <vector>

class QZScene;

class ScreenTest : public ShellTest
{
protected:
    // The shell's services plus the mixer on the manual clock with its output
    // captured, the fonts loaded and "//meshes" on a copy; Frame lets the
    // scene update and draw as the application's frame does.
    void SetUp() override;
    void TearDown() override;

    // Root mean square of what the mixer played over the next aMilliseconds.
    static double Loudness(int aMilliseconds);
    // Whether any log line contains the text.
    bool Logged(const std::string& aText);
    // Replaces "sta_selectedcase" with that number, without notification.
    static void SelectCase(float aNumber);
    // Loads the scene, makes it the only screen with a fade and runs the
    // fade in (0.4 s): the scene entered, or nullptr when it does not load
    // or the stack refuses it.
    static QZScene* EnterScene(const char16_t* apSceneId);
};
