// The GUI entry's command line and the message box, which must never wait
// for a user when there is no display.
#include "win32/entry.h"
#include "win32/messagebox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

TEST(Win32EntryTest, CommandLineJoinsTheArgumentsAfterTheProgram)
{
    struct Case
    {
        std::vector<const char*> arguments;
        std::string line;
    };
    const Case cases[] = {
        {{"prog"}, ""},
        {{"prog", "file.txt"}, "file.txt"},
        {{"prog", "my", "save", "file.txt"}, "my save file.txt"},
        {{"prog", "\"quoted.txt\""}, "\"quoted.txt\""},
        {{"prog", "", "x"}, " x"},
        {{"prog", "caf\xC3\xA9"}, "caf\xE9"},
        {{"prog", "\xE6\x97\xA5.txt"}, "?.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compat::win32::CommandLineAfterProgram(static_cast<int>(c.arguments.size()), c.arguments.data()),
            c.line);
    EXPECT_NE(compat::win32::ProgramInstance(), nullptr);
    EXPECT_EQ(compat::win32::ProgramInstance(), compat::win32::ProgramInstance());
}

TEST(Win32EntryTest, MessageBoxWritesToStandardErrorWithoutADisplay)
{
    struct Case
    {
        const char* driver;
        const char* display;
    };
    // With a display named but a driver that has none, no box may be tried.
    const Case cases[] = {{"offscreen", ":0"}, {"dummy", ":0"}, {nullptr, nullptr}};
    for (const Case& c : cases) {
        if (c.driver != nullptr)
            setenv("SDL_VIDEODRIVER", c.driver, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        if (c.display != nullptr)
            setenv("DISPLAY", c.display, 1);
        else
            unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxA(nullptr, "Caf\xE9 closed.", "Error", MB_ICONERROR), IDOK);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Caf\xC3\xA9 closed.\n");
    }
}

} // namespace VEXA_FILE_NAMESPACE
