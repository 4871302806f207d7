#include "SampleData.h"

#include "container/LString.h"
#include "stdlib/LIFileSystem.h"

namespace sampledata {

std::string Folder()
{
    return std::string(VEXA_SOURCE_DIR) + "/data";
}

bool MountRoots()
{
    LIFileSystem* fileSystem = LIFileSystem::Get();
    if (fileSystem == nullptr)
        return false;
    const std::string data = Folder();
    bool mounted = fileSystem->Mount(LString(u"//gameroot"), LString(VEXA_SOURCE_DIR));
    mounted = fileSystem->Mount(LString(u"//dataroot"), LString(data.c_str())) && mounted;
    for (const char* root : {"textures", "meshes", "animations", "interviews", "sounds", "scenes", "characters",
                             "gestures"}) {
        const std::string symbolic = std::string("//") + root;
        const std::string native = data + "/" + root;
        mounted = fileSystem->Mount(LString(symbolic.c_str()), LString(native.c_str())) && mounted;
    }
    return mounted;
}

} // namespace sampledata
