// Reading back what the code under test appended to "log.txt" in the
// current (per-process temporary) folder.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testlog {

// Lines of log.txt in the current folder, without their line ends.
std::vector<std::string> Lines();

// Whether any line of log.txt contains the text.
bool AnyLineContains(const std::string& text);

// Removes log.txt, so the next Lines() sees only what comes after.
void Clear();

// The failure line a reporting site writes: "<severity><file>, <line>: <message>".
std::string Line(const char* severity, const char* file, int line, const std::string& message);

// A regular expression for ::testing::MatchesRegex that matches the failure
// line of any line number: "<severity><file>, <digits>: <message>".
std::string LinePattern(const char* severity, const char* file, const std::string& message);

} // namespace testlog

// Fixture base: every test starts with an empty log.
class LogTest : public ::testing::Test
{
protected:
    void SetUp() override { testlog::Clear(); }
    std::vector<std::string> LogLines() const { return testlog::Lines(); }
};
