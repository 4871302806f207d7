#include "SampleData.h"

#include "container/LString.h"
#include "stdlib/LIFileSystem.h"

#include <filesystem>
#include <system_error>

namespace sampledata {

std::string Folder()
{
    return std::string(VEXA_SOURCE_DIR) + "/data";
}

std::string RunFolder()
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path run = fs::absolute("run", error);
    if (error)
        return std::string();
    if (fs::exists(run / "game", error))
        return run.string();
    fs::create_directories(run / "game", error);
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder(), error)) {
        if (entry.path().filename() != "game")
            fs::create_directory_symlink(entry.path(), run / entry.path().filename(), error);
        if (error)
            return std::string();
    }
    return error ? std::string() : run.string();
}

bool ProgramFolder()
{
    namespace fs = std::filesystem;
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
    const std::string data = Folder();
    const std::string run = RunFolder();
    bool mounted = !run.empty();
    mounted = fileSystem->Mount(LString(u"//gameroot"), LString(VEXA_SOURCE_DIR)) && mounted;
    mounted = fileSystem->Mount(LString(u"//dataroot"), LString(run.c_str())) && mounted;
    for (const char* root : {"textures", "meshes", "animations", "interviews", "sounds", "scenes", "characters",
                             "gestures"}) {
        const std::string symbolic = std::string("//") + root;
        const std::string native = data + "/" + root;
        mounted = fileSystem->Mount(LString(symbolic.c_str()), LString(native.c_str())) && mounted;
    }
    return mounted;
}

} // namespace sampledata
