// The scene tests' start-up: the graphics device, the mixer on the manual
// clock, the sample data's roots, and a copy of the sample scene
// "case01/riverbank" under a "//scenes" root of the test's own folder, which
// tests change file by file. Frames advance the manual clock by 10 ms and run
// the frame listeners, then bring the player to his steering, onto the ground
// and through his update, as the scene's per-frame update does.
#pragma once

#include "GraphicsFixture.h"

#include <string>

class QZScene;

class SceneTest : public GraphicsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The copied scene folder's native path, and one of its files.
    static std::string Folder();
    static std::string ReadFile(const std::string& aName);
    static void WriteFile(const std::string& aName, const std::string& aText);
    // Replaces the first occurrence of aFind in the file (which must hold it).
    static void Replace(const std::string& aName, const std::string& aFind, const std::string& aWith);

    static void Frames(int aCount);
    // Loads the scene, replacing the top, entered at once; the current scene.
    static QZScene* LoadEntered();
};
