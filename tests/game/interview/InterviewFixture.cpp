/*
 * Prepares interview tests by writing small data files into the working folder and mounting that
 * folder over a virtual root, so the game's own loaders read them. Text for the interview list and
 * its topics is assembled here from strings, while layout changes start from a copy of the sample
 * textures that is loaded, edited, saved and mounted. The remaining helpers search the captured
 * log. Files have to be in place before the code under test loads them.
 */
#include "InterviewFixture.h"

#include "Gdi/LFontManager.h"
#include "container/LPropertyList.h"
#include "stdlib/LIFileSystem.h"
#include "SampleData.h"
#include "util/QZOptions.h"

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

void Mount(const char16_t* apRoot, const std::string& aFolder)
{
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(apRoot),
                                           LString(std::filesystem::absolute(aFolder).string().c_str())));
}

void WriteText(const std::string& aPath, const std::string& aText)
{
    // Parent folders are made first because ofstream creates none. The temporary stream closes at
    // the end of its statement, so the text is on disk when the caller goes on to mount or load
    // it.
    std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
    std::ofstream(aPath, std::ios::binary) << aText;
}

} // namespace

void InterviewTest::SetUp()
{
    ShellTest::SetUp();
    LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                     LString(u"//dataroot/textures/fonts/"));
    QZOptions::Get()->SetSkill(1);
    // Cleared last, so that calls and log lines from the setup above do not count in a test.
    doubles::Calls().clear();
    testlog::Clear();
}

void InterviewTest::WriteInterviewFile(const std::string& aName, const std::string& aText)
{
    WriteText("interviews/" + aName, aText);
    Mount(u"//interviews", "interviews");
}

void InterviewTest::WriteFixtureInterviews(const std::string& aTopics)
{
    WriteInterviewFile("interviews.txt", "w1\n\tdata=w1.txt\n\tsubtitles=w1_sub.txt\n\twitness=venn\n"
                                         "1CLx\n\tdata=w1.txt\n\tsubtitles=w1_sub.txt\n"
                                         "1clx\n\tdata=w1.txt\n\tsubtitles=w1_sub.txt\n"
                                         "nosubs\n\tdata=w1.txt\n\tsubtitles=missing.txt\n");
    WriteInterviewFile("w1.txt", "fonts\n\ta=tahoma10\n\tb=Friz_Quad_TT_8\ncharacters\n\tw=venn\ntopics\n" + aTopics);
    WriteInterviewFile("pocketobjects.txt", "line1\n\tanim=take.kva1\n\tobject=badge\n");
    // These keys match the names Topic writes: key "t1" gets name=t1_name, which reads "First"
    // here. Only t1 to t6 have a title.
    WriteInterviewFile("w1_sub.txt", "t1_name=First\nt2_name=Second\nt3_name=Third\nt4_name=Fourth\n"
                                     "t5_name=Fifth\nt6_name=Sixth\n");
}

std::string InterviewTest::Topic(const std::string& aKey, const std::string& aDependencies,
                                 const std::string& aSkills, const std::string& aExtra)
{
    std::string text = "\t" + aKey + "\n\t\tname=" + aKey + "_name\n\t\tlevel=1\n\t\tdependencies=" + aDependencies +
                       "\n\t\tmodes\n\t\t\tconf\n\t\t\t\ttype=good\n";
    // Without skills the key is left out altogether, not written with an empty value.
    if (!aSkills.empty())
        text += "\t\tskilllevels=" + aSkills + "\n";
    // aExtra is added as it stands, so it must bring its own TABs and line ends; two TABs put a
    // line at the level of the topic's other keys.
    return text + aExtra;
}

void InterviewTest::UseLayoutWithout(const char* apPath)
{
    UseLayoutEdited([apPath](LPropertyList& aLayout) { return aLayout.RemoveList(LString(apPath), nullptr); });
}

void InterviewTest::UseLayoutSetting(const char* apPath, const char* apValue)
{
    UseLayoutEdited([apPath, apValue](LPropertyList& aLayout) {
        LString* old = nullptr;
        const bool removed = aLayout.RemoveProperty(LString(apPath), &old);
        // The removed value is handed over through old and belongs to this code; it stays null
        // when nothing was handed over.
        delete old;
        // A path the layout lacks gives false and adds nothing, which fails the assertion in
        // UseLayoutEdited, so a mistyped path shows up.
        return removed && aLayout.AddProperty(LString(apPath), LString(apValue));
    });
}

void InterviewTest::UseLayoutEdited(const std::function<bool(LPropertyList&)>& aEdit)
{
    // Without an overwrite option the copy throws when a file already exists, so this can run once
    // per working folder.
    std::filesystem::copy(sampledata::Folder() + "/textures", "textures", std::filesystem::copy_options::recursive);
    LPropertyList layout;
    ASSERT_TRUE(layout.LoadFromFile(LString(u"//textures/interview/interview_layout.txt"), true));
    ASSERT_TRUE(aEdit(layout));
    LString text;
    ASSERT_TRUE(layout.SaveToString(text));
    WriteText("textures/interview/interview_layout.txt", Narrow(text));
    // Mounted last: the layout above is still read through the earlier "//textures", and the
    // edited file is already in the copy.
    Mount(u"//textures", "textures");
}

bool InterviewTest::Logged(const char* apSeverity, const char* apFile, const std::string& aMessage)
{
    // regex_match needs the pattern to cover the whole line, not just a part of it.
    const std::regex pattern(testlog::LinePattern(apSeverity, apFile, aMessage));
    for (const std::string& line : testlog::Lines())
        if (std::regex_match(line, pattern))
            return true;
    return false;
}

int InterviewTest::CountLines(const std::string& aLine)
{
    int count = 0;
    for (const std::string& line : testlog::Lines())
        count += line == aLine ? 1 : 0;
    return count;
}
