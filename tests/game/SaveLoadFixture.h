// Fixture of the save and load screens' tests: the shell's services with the
// sample data, the save folder "//dataroot/game/" moved to a fresh folder of
// the test's own, the fonts loaded, and the blackboard registered for saving
// as at start-up.
#pragma once

#include "ShellFixture.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class SaveLoadTest : public ShellTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<uint8_t> FileBytes(const std::string& aName) const;
    std::string FileText(const std::string& aName) const;
    bool Exists(const std::string& aName) const;
    static void SetText(const char* apId, const char* apValue);
    static void SetNumber(const char* apId, float aValue);
    // Clicks (button down and up) at that point.
    static void Click(float aX, float aY, int aButton = 1);

    std::filesystem::path fRoot;
};
