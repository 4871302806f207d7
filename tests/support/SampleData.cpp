#include "SampleData.h"

#include "container/LString.h"
#include "stdlib/LIFileSystem.h"

#include <filesystem>
#include <set>
#include <system_error>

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
    if (!Overlay(Folder(), FixtureFolder(), run, "game"))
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
