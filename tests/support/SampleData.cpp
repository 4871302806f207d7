#include "SampleData.h"

#include "container/LString.h"
#include "stdlib/LIFileSystem.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <unistd.h>

namespace sampledata {

namespace {

namespace fs = std::filesystem;

// Lays aFixtures over aSample at aTarget: an entry that only one of them
// holds is a link to it, a folder both hold is a folder of its own laid over
// again, and a file both hold is the fixtures'. The entry named apSkip is
// left out.
bool Overlay(const fs::path& aSample, const fs::path& aFixtures, const fs::path& aTarget, const char* apSkip)
{
    std::error_code error;
    fs::create_directory(aTarget, error);
    std::set<fs::path> names;
    for (const fs::path& folder : {aSample, aFixtures}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            names.insert(entry.path().filename());
        if (error)
            return false;
    }
    for (const fs::path& name : names) {
        if (apSkip != nullptr && name == apSkip)
            continue;
        const fs::path sample = aSample / name;
        const fs::path fixture = aFixtures / name;
        const bool inFixtures = fs::exists(fixture, error);
        if (inFixtures && fs::is_directory(fixture, error) && fs::is_directory(sample, error)) {
            if (!Overlay(sample, fixture, aTarget / name, nullptr))
                return false;
            continue;
        }
        fs::create_directory_symlink(inFixtures ? fixture : sample, aTarget / name, error);
        if (error)
            return false;
    }
    return true;
}

// The folder of Laid, kept out of the heap: the engine's allocator serves
// the whole program, and the tests count its live blocks.
char sLaid[PATH_MAX];
// The process that made it (a forked child that exits leaves it).
pid_t sLaidBy = 0;

void RemoveLaid()
{
    std::error_code error;
    if (sLaid[0] != '\0' && getpid() == sLaidBy)
        fs::remove_all(fs::path(sLaid).parent_path(), error);
}

// The sample with the fixtures laid over it, but "game": made once a process
// in a temporary folder of its own (a test's folder goes with the test) and
// removed at exit. Empty on failure.
std::string Laid()
{
    if (sLaid[0] == '\0') {
        std::string folder = (fs::temp_directory_path() / "vexa-sample-XXXXXX").string();
        if (folder.size() + 6 >= sizeof(sLaid) || mkdtemp(folder.data()) == nullptr)
            return std::string();
        const std::string laid = folder + "/data";
        std::strcpy(sLaid, laid.c_str());
        sLaidBy = getpid();
        static const bool sRemovedAtExit = std::atexit(RemoveLaid) == 0;
        (void)sRemovedAtExit;
        if (!Overlay(Folder(), FixtureFolder(), laid, "game")) {
            RemoveLaid();
            sLaid[0] = '\0';
            return std::string();
        }
    }
    return sLaid;
}

} // namespace

std::string Folder()
{
    return std::string(VEXA_SOURCE_DIR) + "/data";
}

std::string FixtureFolder()
{
    return std::string(VEXA_SOURCE_DIR) + "/tests/fixtures/data";
}

std::string RunFolder()
{
    std::error_code error;
    const fs::path run = fs::absolute("run", error);
    if (error)
        return std::string();
    // "game" is made last: a run folder that has it is whole.
    if (fs::exists(run / "game", error))
        return run.string();
    const std::string laid = Laid();
    if (laid.empty())
        return std::string();
    fs::create_directory(run, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(laid, error)) {
        fs::create_directory_symlink(entry.path(), run / entry.path().filename(), error);
        if (error)
            return std::string();
    }
    if (error)
        return std::string();
    fs::create_directory(run / "game", error);
    return error ? std::string() : run.string();
}

bool ProgramFolder()
{
    std::error_code error;
    fs::create_directory("data", error);
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder(), error)) {
        const fs::path name = entry.path().filename();
        if (name == "game" || name == "meshes")
            fs::copy(entry.path(), "data" / name, fs::copy_options::recursive, error);
        else
            fs::create_directory_symlink(entry.path(), "data" / name, error);
        if (error)
            return false;
    }
    return !error;
}

bool MountRoots()
{
    LIFileSystem* fileSystem = LIFileSystem::Get();
    if (fileSystem == nullptr)
        return false;
    const std::string run = RunFolder();
    bool mounted = !run.empty();
    mounted = fileSystem->Mount(LString(u"//gameroot"), LString(VEXA_SOURCE_DIR)) && mounted;
    mounted = fileSystem->Mount(LString(u"//dataroot"), LString(run.c_str())) && mounted;
    for (const char* root : {"textures", "meshes", "animations", "interviews", "sounds", "scenes", "characters",
                             "gestures"}) {
        const std::string symbolic = std::string("//") + root;
        const std::string native = run + "/" + root;
        mounted = fileSystem->Mount(LString(symbolic.c_str()), LString(native.c_str())) && mounted;
    }
    return mounted;
}

} // namespace sampledata
