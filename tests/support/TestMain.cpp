// Test entry: every test process works in a temporary folder of its own, so
// the "log.txt" it appends to and the files it writes never meet another
// process's. The folder is removed when the process ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Sanitizer builds: the runtime's tracking of dynamically loaded modules'
// thread-local storage misreads this glibc's blocks at some addresses, and
// its leak check at exit then crashes on a garbage range (seen with Mesa's
// OpenGL drivers loaded). Ordinary thread-local storage is still scanned.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    std::string base = std::filesystem::temp_directory_path().string() + "/vexa-test-XXXXXX";
    char* dir = mkdtemp(base.data());
    if (dir == nullptr || chdir(dir) != 0)
        return 2;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    int result = RUN_ALL_TESTS();

    std::error_code ec;
    if (chdir("/") == 0)
        std::filesystem::remove_all(base, ec);
    return result;
}
