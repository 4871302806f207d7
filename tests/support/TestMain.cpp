// Test entry: every test works in a temporary folder of its own, so the
// "log.txt" it appends to and the files it writes never meet another test's
// or another process's. ctest runs each test program whole, or in a few
// shards (tests/CMakeLists.txt), so many tests share one process: after each
// test whatever the test left in the engine's cleaner is deleted, as at
// shut-down, the singletons that refuse to be made again after their
// destruction are allowed to be made again, handles are numbered from 1 again,
// heaps left without blocks are retired, the mouse's accumulated position and
// wheel start afresh and the stand-in's test settings (manual clock, injected
// failures, traces, skipped drawing) are as in a new process. A layer above
// the engine ends its own singletons first, through the steps it added
// (TestEnd.h). Windows stay: fixtures that end a program end them
// (compat::testing::EndWindows). With VEXA_TEST_FAILURE_LINES set to a file,
// every test's failure log lines are appended to it.
//
// Every test starts the run-time library's random numbers from the test seed
// and holds it (compat::testing::HoldRandomSeed): the game seeds them from the
// calendar time and the timer, which would draw differently on every run.
// The seed is 1, or the number in VEXA_TEST_SEED; a test that fails prints
// it, and the same seed replays its draws.
#include <gtest/gtest.h>

#include "FixedDeviceCaps.h"
#include "LazyDrawing.h"
#include "TestEnd.h"
#include "Gdi/LCursor.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Input/LMouseDX9.h"
#include "Render/LGestureAnimManager.h"
#include "Render/LIRasterizer.h"
#include "Render/LTextureManager.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LObjectManager.h"
#include "object/LRegistry.h"
#include "object/LRestoreManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "dinput8/dinput.h"
#include "testing.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// Sanitizer builds: the runtime's tracking of dynamically loaded modules'
// thread-local storage misreads this glibc's blocks at some addresses, and
// its leak check at exit then crashes on a garbage range (seen with Mesa's
// OpenGL drivers loaded). Ordinary thread-local storage is still scanned.
// Two settings spare the work of the tests' many large blocks (pictures,
// textures, buffers) and change nothing that is checked: the allocator keeps
// the memory that freed blocks leave instead of handing it back to the
// system every few seconds, only to fault it in again page by page; and the
// shadow of a large block is cleared by writing it rather than by mapping
// fresh pages over it, which the next block there would fault in again. Both
// cost only memory, which the process holds until it ends. Every block
// keeps the stack it was made and freed on to 8 frames instead of 30: a
// report still names the code that made and freed it, and the unwinding at
// every allocation, a sixth of a scene test's time, is cut by half or more.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0:allocator_release_to_os_interval_ms=-1:clear_shadow_mmap_threshold=1099511627776:"
           "malloc_context_size=8";
}

namespace {

std::vector<void (*)()>& TestEndSteps()
{
    static std::vector<void (*)()> sSteps;
    return sSteps;
}

// The seed every test starts the random numbers from.
unsigned int TestSeed()
{
    const char* text = std::getenv("VEXA_TEST_SEED");
    char* end = nullptr;
    const unsigned long seed = text != nullptr ? std::strtoul(text, &end, 10) : 1ul;
    if (text != nullptr && (end == text || *end != '\0')) {
        std::fprintf(stderr, "VEXA_TEST_SEED is no number: %s\n", text);
        std::exit(2);
    }
    return static_cast<unsigned int>(seed);
}

// A new temporary folder; empty when it cannot be made.
std::string MakeFolder()
{
    std::string base = std::filesystem::temp_directory_path().string() + "/vexa-test-XXXXXX";
    return mkdtemp(base.data()) != nullptr ? base : std::string();
}

// A fresh folder per test, removed after it.
class TestFolders : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        fFolder = MakeFolder();
        if (fFolder.empty() || chdir(fFolder.c_str()) != 0) {
            std::fprintf(stderr, "test set-up: no temporary folder\n");
            std::abort();
        }
        SetLogDirectory(LString());
        // Each test draws the same numbers, whatever ran before it in its
        // process.
        compat::testing::HoldRandomSeed(fSeed);
    }

    void OnTestEnd(const ::testing::TestInfo& aTest) override
    {
        // What the test left behind goes now, the layers above the engine
        // first, then the engine's cleaner, newest first, as at shut-down;
        // then the next test may make every singleton again.
        for (void (*step)() : TestEndSteps())
            step();
        delete LCleaner::Get();
        LRegistry::ClearDestroyedFlag();
        LRestoreManager::ClearDestroyedFlag();
        LITimer::ClearDestroyedFlag();
        LIFileSystem::ClearDestroyedFlag();
        LIRasterizer::ClearDestroyedFlag();
        LTextureManager::ClearDestroyedFlag();
        LGestureAnimManager::ClearDestroyedFlag();
        LDisplayManager::ClearDestroyedFlag();
        LFontManager::ClearDestroyedFlag();
        LCursor::ClearDestroyedFlag();
        LObjectManager::ResetHandleCounter();
        LMemoryManager::RetireEmptyHeaps();
        LMouseDX9::ResetAccumulators();
        compat::testing::ResetPointer();
        // The stand-in's settings a test may change start as in a new process.
        compat::testing::UseSystemTime();
        compat::testing::RefuseTimerPeriods(false);
        compat::testing::RunMixerOnManualClock(false);
        compat::testing::CaptureMixerOutput(false);
        compat::testing::FailInput(DI_OK);
        compat::testing::SwapMouseButtons(false);
        compat::testing::TraceCalls(nullptr);
        compat::testing::RefuseBufferCreations(0);
        compat::testing::SetMaxVertexIndex(0xFFFFFFFFu);
        compat::testing::PacePresents(true);
        lazydrawing::End();
        compat::testing::SetCpuInfoPath(nullptr);
        compat::testing::SetProcessorKeyPresent(true);
        FixedDeviceCaps::sMaxVertexIndex = 0xFFFFFFFFu;
        SetLogDirectory(LString());

        if (const char* lines = std::getenv("VEXA_TEST_FAILURE_LINES"))
            CopyFailureLines(std::string(aTest.test_suite_name()) + "." + aTest.name(), lines);

        if (aTest.result() != nullptr && aTest.result()->Failed())
            std::printf("%s.%s drew from test seed %u (VEXA_TEST_SEED=%u replays it)\n", aTest.test_suite_name(),
                        aTest.name(), fSeed, fSeed);

        std::error_code ec;
        if (chdir(fHome.c_str()) == 0 && !fFolder.empty())
            std::filesystem::remove_all(fFolder, ec);
        fFolder.clear();
    }

    // Appends the failure lines of every "log.txt" the test wrote, its own
    // shut-down included, to the file, each after the test's name: how a
    // whole run is checked for failure lines no test expects.
    void CopyFailureLines(const std::string& aTest, const char* apFile) const
    {
        std::ofstream out(apFile, std::ios::app);
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator it(fFolder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().filename() != "log.txt")
                continue;
            std::ifstream in(it->path());
            std::string line;
            while (std::getline(in, line))
                if (line.find("ERROR") != std::string::npos || line.find("ASSERT FAILURE") != std::string::npos)
                    out << aTest << ": " << line << "\n";
        }
    }

    // The process's own folder, where suite set-ups run.
    std::string fHome;
    unsigned int fSeed = 1;

private:
    std::string fFolder;
};

} // namespace

bool testsupport::AddTestEndStep(void (*apStep)())
{
    if (apStep == nullptr)
        return false;
    TestEndSteps().push_back(apStep);
    return true;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // A shell starts its background jobs with SIGINT ignored, and the window
    // layer then leaves it ignored, as a program started so should; the
    // tests of its signal handling need it as a terminal's program has it.
    std::signal(SIGINT, SIG_DFL);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The software renderer draws in the test's own thread: its helper
    // threads cost more to start and feed than they save on test frames,
    // and ctest runs the test programs side by side on every core anyway.
    setenv("LP_NUM_THREADS", "0", 0);
    // Most tests make a graphics device of their own: each takes the OpenGL
    // context the last one left, set back to a new context's state, rather
    // than making one (most of what making a device costs).
    compat::testing::KeepContexts(true);
    TestFolders* folders = new TestFolders();
    folders->fSeed = TestSeed();
    // Suite set-ups draw from it too.
    compat::testing::HoldRandomSeed(folders->fSeed);
    folders->fHome = MakeFolder();
    if (folders->fHome.empty() || chdir(folders->fHome.c_str()) != 0)
        return 2;
    const std::string home = folders->fHome;
    ::testing::UnitTest::GetInstance()->listeners().Append(folders);

    int result = RUN_ALL_TESTS();

    std::error_code ec;
    if (chdir("/") == 0)
        std::filesystem::remove_all(home, ec);
    return result;
}
