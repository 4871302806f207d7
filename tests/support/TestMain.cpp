// Test entry: every test process works in a temporary folder of its own, so
// the "log.txt" it appends to and the files it writes never meet another
// process's. The folder is removed when the process ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Mesa's drivers keep thread-local data that the leak checker's tracking of
// dynamic TLS misreads, which crashes the check at exit; the checker scans
// the threads' static TLS all the same.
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
