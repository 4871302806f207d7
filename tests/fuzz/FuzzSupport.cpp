#include "FuzzSupport.h"

#include "LiveBlocks.h"

#include "container/LString.h"
#include "event/LEventManagerCreator.h"
#include "Render/LITexture.h"
#include "Render/LTextureManager.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "object/LRestoreManager.h"
#include "state/LStateManagerCreator.h"
#include "stdlib/LFileSystemWinCreator.h"
#include "stdlib/LLog.h"
#include "stdlib/LTimerWinCreator.h"
#include "time/LGameClockCreator.h"

#include "testing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VEXA_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXA_FUZZ_ASAN 1
#endif
#endif
#ifdef VEXA_FUZZ_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// The arguments with relative paths made absolute; they live as long as the
// process, since libFuzzer keeps pointers into them.
std::vector<std::string>& AbsoluteArguments()
{
    static std::vector<std::string> sArguments;
    return sArguments;
}

std::string Absolute(const std::string& aPath)
{
    if (aPath.empty() || aPath[0] == '/')
        return aPath;
    std::string absolute = std::filesystem::absolute(aPath).string();
    // A prefix such as "findings/" keeps its closing separator.
    if (aPath.back() == '/' && (absolute.empty() || absolute.back() != '/'))
        absolute += '/';
    return absolute;
}

void MakePathsAbsolute(int* apCount, char*** apArguments)
{
    if (apCount == nullptr || apArguments == nullptr || *apArguments == nullptr)
        return;
    static const char* const kPathOptions[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict="};
    std::vector<std::string>& arguments = AbsoluteArguments();
    arguments.clear();
    for (int i = 0; i < *apCount; ++i) {
        std::string argument = (*apArguments)[i];
        if (i > 0 && !argument.empty() && argument[0] != '-') {
            argument = Absolute(argument);
        } else {
            for (const char* option : kPathOptions) {
                const std::size_t length = std::strlen(option);
                if (argument.compare(0, length, option) == 0)
                    argument = option + Absolute(argument.substr(length));
            }
        }
        arguments.push_back(argument);
    }
    static std::vector<char*> sPointers;
    sPointers.clear();
    for (std::string& argument : arguments)
        sPointers.push_back(argument.data());
    sPointers.push_back(nullptr);
    *apArguments = sPointers.data();
}

} // namespace

namespace {

class StandInTexture : public LITexture
{
public:
    StandInTexture()
    {
        fWidth = 64;
        fHeight = 64;
    }
    bool Initialize(void*) override { return true; }
    bool CreateTexture(LImage*) override { return false; }
    bool CreateTexture(int, int, int) override { return false; }
    bool SetPriority(float) override { return true; }
};

} // namespace

namespace fuzz {

void RegisterStandInTexture()
{
    if (LTextureManager* textures = LTextureManager::Get())
        textures->CreateTexture(LString(u"fuzztex"), LNEW StandInTexture());
}

void SetUp(int* apCount, char*** apArguments)
{
    MakePathsAbsolute(apCount, apArguments);
#ifdef VEXA_FUZZ_ASAN
    // A fault inside a small block is found only when the memory manager
    // takes it from the C run-time heap, where the sanitizer guards its edges.
    char* probe = static_cast<char*>(LMemoryManager::Allocate(16, __FILE__, __LINE__));
    const bool guarded = probe != nullptr && __asan_address_is_poisoned(probe + 16);
    LMemoryManager::Free(probe);
    if (!guarded) {
        std::fprintf(stderr, "fuzz set-up: small blocks are hidden from the address sanitizer\n");
        std::abort();
    }
#endif
    // Failure lines are the normal answer to damaged input: they go nowhere.
    std::string base = std::filesystem::temp_directory_path().string() + "/vexa-fuzz-XXXXXX";
    char* folder = mkdtemp(base.data());
    if (folder == nullptr || chdir(folder) != 0 || symlink("/dev/null", "log.txt") != 0) {
        std::fprintf(stderr, "fuzz set-up: no temporary folder\n");
        std::abort();
    }
    SetLogDirectory(LString());
    // An input does the same whenever and however fast it runs (the fixed
    // pass of tools/fuzz.sh gives the same answer on every run): the clock
    // moves only when a target advances it, the random numbers do not
    // depend on the calendar time the game seeds them with, and the mixer's
    // code runs on the target's thread alone, without a device thread.
    compat::testing::SetManualTime(0);
    compat::testing::IgnoreRandomSeeds(true);
    compat::testing::OpenNoSoundDevice(true);

    LRegistry* registry = LRegistry::Get();
    registry->AddCreator(LNEW LFileSystemWinCreator());
    registry->AddCreator(LNEW LTimerWinCreator());
    registry->AddCreator(LNEW LEventManagerCreator());
    registry->AddCreator(LNEW LStateManagerCreator());
    registry->AddCreator(LNEW LGameClockCreator());
    LRestoreManager::Get();
}

std::string Text(const std::uint8_t* apData, std::size_t aSize)
{
    return std::string(reinterpret_cast<const char*>(apData), aSize);
}

bool WriteFile(const char* apName, const std::uint8_t* apData, std::size_t aSize)
{
    std::FILE* file = std::fopen(apName, "wb");
    if (file == nullptr)
        return false;
    const bool written = aSize == 0 || std::fwrite(apData, 1, aSize, file) == aSize;
    return std::fclose(file) == 0 && written;
}

void CheckNoLeak(void (*aStep)(const std::uint8_t*, std::size_t), const std::uint8_t* apData, std::size_t aSize)
{
    long long before = LiveBlocks();
    aStep(apData, aSize);
    long long after = LiveBlocks();
    if (after == before)
        return;
    before = after;
    aStep(apData, aSize);
    after = LiveBlocks();
    if (after != before) {
        std::fprintf(stderr, "fuzz: %lld memory-manager blocks left behind by one input\n", after - before);
        std::abort();
    }
}

} // namespace fuzz
