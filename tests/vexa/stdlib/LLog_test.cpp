/*
 * Compares the log file's exact bytes after calls to the logging functions and macros. The file is
 * log.txt in the working directory unless a log folder is set, and lines are appended to what is
 * already there.
 */
#include "stdlib/LLog.h"

#include "container/LString.h"

#include "TestLog.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace VEXA_FILE_NAMESPACE {

class LogFileTest : public LogTest {};

std::string FileBytes(const std::string& aPath)
{
    // Binary mode keeps line ends as they are on disk.
    std::ifstream in(aPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(LogFileTest, AppendsLinesInCallOrder)
{
    {
        std::ofstream earlier("log.txt", std::ios::binary);
        earlier << "from an earlier run\n";
    }
    Log(u"first");
    Report(LString());
    Log(nullptr);
    Log(u"two\nlines");
    // The empty report gives an empty line, while the null text gives no line at all.
    EXPECT_EQ(FileBytes("log.txt"), "from an earlier run\nfirst\n\ntwo\nlines\n");
}

TEST_F(LogFileTest, UnitsAboveAByteRoundTripWidenedBytesOnly)
{
    LString text("\x80\xff");
    text += u"\u00e9\u20ac!";
    Report(text);
    // Units up to 0xFF come out as one byte, so U+00E9 becomes E9; U+20AC does not fit and becomes
    // a question mark.
    EXPECT_EQ(FileBytes("log.txt"), "\x80\xff\xe9?!\n");
}

TEST_F(LogFileTest, LogFolderHoldsTheFile)
{
    std::filesystem::create_directory("logs");
    SetLogDirectory(LString(u"logs"));
    Log(u"inside");
    SetLogDirectory(LString());
    Log(u"outside");
    EXPECT_EQ(FileBytes("logs/log.txt"), "inside\n");
    EXPECT_EQ(FileBytes("log.txt"), "outside\n");
}

TEST_F(LogFileTest, FailureLineFormat)
{
    LERROR(LString(u"AddEvent failure. ID duplication: ") + u"evt_x");
    // The expected numbers count from here, so the four macro calls and this line must keep their
    // spacing.
    int line = __LINE__ - 1;
    LWARNING(u"w");
    LNOTE(u"n");
    LASSERT_FAILURE(u"");
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], testlog::Line("ERROR: ", "tests/vexa/stdlib/LLog_test.cpp", line,
                                      "AddEvent failure. ID duplication: evt_x"));
    EXPECT_EQ(lines[1], testlog::Line("WARNING: ", "tests/vexa/stdlib/LLog_test.cpp", line + 2, "w"));
    EXPECT_EQ(lines[2], testlog::Line("NOTE: ", "tests/vexa/stdlib/LLog_test.cpp", line + 3, "n"));
    EXPECT_EQ(lines[3], testlog::Line("ASSERT FAILURE: ", "tests/vexa/stdlib/LLog_test.cpp", line + 4, ""));
}

} // namespace VEXA_FILE_NAMESPACE
