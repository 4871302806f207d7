// Shared by the benchmark programs: the smoke pass and the scratch folder.
//
// The smoke pass (VEXA_BENCH_SMOKE=1, run by tools/bench_smoke.sh) runs every
// program once with tiny counts, only to show that it still runs; its
// figures mean nothing.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace bench {

// Whether this run is the smoke pass.
inline bool Smoke()
{
    const char* value = std::getenv("VEXA_BENCH_SMOKE");
    return value != nullptr && value[0] != '\0' && std::string(value) != "0";
}

// aNormal, or aSmoke in the smoke pass.
inline int Count(int aNormal, int aSmoke = 1)
{
    return Smoke() ? aSmoke : aNormal;
}

// A new temporary folder that is the working folder while the object lives,
// so the files a benchmark writes (and the engine's log) never land in the
// folder it was started from; removed with everything in it afterwards.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string base = std::filesystem::temp_directory_path().string() + "/vexa-bench-XXXXXX";
        char buffer[4096];
        if (getcwd(buffer, sizeof(buffer)) != nullptr)
            fHome = buffer;
        if (mkdtemp(base.data()) != nullptr && chdir(base.c_str()) == 0)
            fPath = base;
    }
    ~ScratchFolder()
    {
        if (fPath.empty())
            return;
        if (chdir(fHome.empty() ? "/" : fHome.c_str()) != 0 && chdir("/") != 0)
            return;
        std::error_code ec;
        std::filesystem::remove_all(fPath, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made (the working folder is unchanged).
    const std::string& Path() const { return fPath; }

private:
    std::string fHome;
    std::string fPath;
};

} // namespace bench
