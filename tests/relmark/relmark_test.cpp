// The attribute utility run as the user runs it: the built program on real
// files in the test's folder, its standard error and exit code read back.
// Its window procedure is called directly.
#include "Relmark.h"

#include "testing.h"
#include "win32/message.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

const char kErrorText[] = "Error: An error occurred while trying to patch the game.\n";

struct Outcome
{
    int fExitCode = -1;
    std::string fError;
};

// Runs the program with the arguments; a run that has not ended after ten
// seconds is killed and reported with exit code -1.
Outcome RunProgram(const std::vector<std::string>& aArguments, bool aWithoutDisplay = false)
{
    std::vector<char*> argv;
    std::string program = RELMARK_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> arguments = aArguments;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = fork();
    if (child == 0) {
        int error = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(error, 2);
        if (aWithoutDisplay) {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    Outcome outcome;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    outcome.fExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream error("stderr.txt", std::ios::binary);
    outcome.fError.assign(std::istreambuf_iterator<char>(error), std::istreambuf_iterator<char>());
    return outcome;
}

void MakeFile(const std::string& aPath, mode_t aMode)
{
    std::ofstream(aPath) << "content";
    chmod(aPath.c_str(), aMode);
}

mode_t ModeOf(const std::string& aPath)
{
    struct stat info;
    return stat(aPath.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(RelmarkTest, ClearsOnlyTheOwnerWriteBit)
{
    struct Case
    {
        const char* file;
        std::vector<std::string> arguments;
        mode_t before;
        mode_t after;
    };
    const Case cases[] = {
        {"plain.txt", {"plain.txt"}, 0444, 0644},
        {"exec", {"exec"}, 01505, 01705},
        {"writable.txt", {"writable.txt"}, 0640, 0640},
        {"save game 1.dat", {"save", "game", "1.dat"}, 0400, 0600},
        {"caf\xC3\xA9.txt", {"caf\xC3\xA9.txt"}, 0444, 0644},
    };
    for (const Case& c : cases) {
        MakeFile(c.file, c.before);
        Outcome outcome = RunProgram(c.arguments);
        EXPECT_EQ(outcome.fExitCode, 0) << c.file;
        EXPECT_EQ(outcome.fError, "") << c.file;
        EXPECT_EQ(ModeOf(c.file), c.after) << c.file;
    }
}

TEST(RelmarkTest, FailuresGiveTheErrorTextOnceAndExitCodeZero)
{
    MakeFile("quoted.txt", 0444);
    MakeFile("two  blanks.txt", 0444);
    const std::vector<std::string> cases[] = {
        {"missing.txt"},
        {"nofolder/file.txt"},
        {},
        // The program sees the quotes themselves: no file has that name.
        {"\"quoted.txt\""},
        // Arguments are joined with single blanks.
        {"two", "blanks.txt"},
    };
    for (const auto& arguments : cases) {
        Outcome outcome = RunProgram(arguments);
        EXPECT_EQ(outcome.fExitCode, 0) << ::testing::PrintToString(arguments);
        EXPECT_EQ(outcome.fError, kErrorText) << ::testing::PrintToString(arguments);
    }
    EXPECT_EQ(ModeOf("quoted.txt"), 0444);
    EXPECT_EQ(ModeOf("two  blanks.txt"), 0444);
}

TEST(RelmarkTest, NeverWaitsWithoutADisplay)
{
    Outcome outcome = RunProgram({"missing.txt"}, true);
    EXPECT_EQ(outcome.fExitCode, 0);
    EXPECT_EQ(outcome.fError, kErrorText);
}

TEST(RelmarkTest, WindowProcedure)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = MainWindowProcedure;
    windowClass.lpszClassName = "RelmarkTest";
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    HWND window = CreateWindowExA(0, "RelmarkTest", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr) << "WM_NCCREATE goes to the default handling, which lets creation go on";

    struct Case
    {
        UINT message;
        WPARAM wParam;
    };
    // None of these ends the window.
    const Case kept[] = {{WM_PAINT, 0}, {WM_COMMAND, 104}, {WM_COMMAND, 106}, {WM_NCCREATE, 0}, {WM_ACTIVATE, 1}};
    for (const Case& c : kept) {
        EXPECT_EQ(MainWindowProcedure(window, c.message, c.wParam, 0), DefWindowProcA(window, c.message, c.wParam, 0))
            << c.message;
        EXPECT_TRUE(UpdateWindow(window)) << c.message;
    }

    // Command 105 in the low word, whatever the high word says.
    EXPECT_EQ(MainWindowProcedure(window, WM_COMMAND, (WPARAM(1) << 16) | IDM_EXIT, 0), 0);
    EXPECT_FALSE(UpdateWindow(window)) << "destroyed";
    // Destruction posted the quit message, which ends the loop with its code.
    EXPECT_EQ(RunMessageLoop(), 0);
    PostQuitMessage(7);
    EXPECT_EQ(RunMessageLoop(), 7);
    // The class ends as with the program, so a repeated run registers it again.
    compat::testing::EndWindows();
}

TEST(RelmarkTest, TheProgramsClassAndWindowAreRefused)
{
    EXPECT_EQ(RegisterMainClass(nullptr), 0);
    EXPECT_FALSE(CreateMainWindow(nullptr, SW_SHOWNORMAL));
}

} // namespace VEXA_FILE_NAMESPACE
