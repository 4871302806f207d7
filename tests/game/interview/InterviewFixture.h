// Fixture of the interview tests: the shell's services on the offscreen
// device with the sample data and its fonts, skill medium, and helpers that
// put fixture files in place of a sample folder ("//interviews",
// "//dataroot/assets", the interview layout) before the interview manager is
// first asked for.
#pragma once

#include "Doubles.h"
#include "ShellFixture.h"
#include "TestLog.h"
#include "TestText.h"

#include <functional>
#include <string>

class LPropertyList;

class InterviewTest : public ShellTest
{
protected:
    void SetUp() override;

    // Writes the file into the test's own "interviews" folder and makes that
    // folder "//interviews".
    static void WriteInterviewFile(const std::string& aName, const std::string& aText);
    // The fixture interview list: "w1", "1CLx", "1clx" (data "w1.txt",
    // witness "venn" for "w1"), "nosubs" (no subtitles file), plus w1.txt
    // with aTopics as its "topics" list and its subtitles "w1_sub.txt".
    static void WriteFixtureInterviews(const std::string& aTopics);
    // A topic record, one TAB deep, for the "topics" list.
    static std::string Topic(const std::string& aKey, const std::string& aDependencies = "script[true]",
                             const std::string& aSkills = "", const std::string& aExtra = "");
    // Mounts "//textures" on a copy of the sample textures whose interview
    // layout lost the list at the path.
    static void UseLayoutWithout(const char* apPath);
    // The same, with the text at the path replaced by aValue.
    static void UseLayoutSetting(const char* apPath, const char* apValue);
    // Whether a line of that severity, source file and message was logged.
    static bool Logged(const char* apSeverity, const char* apFile, const std::string& aMessage);
    static int CountLines(const std::string& aLine);

private:
    static void UseLayoutEdited(const std::function<bool(LPropertyList&)>& aEdit);
};
