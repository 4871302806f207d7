// Character descriptions: the bytes are parsed as a property list and a
// character is built from it, with the sample meshes and clips mounted (read
// only; no shadow cache), then driven for a frame.
#include "FuzzSupport.h"

#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LCharacter.h"
#include "container/LPropertyList.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LIFileSystem.h"

namespace {

void Mount()
{
    static bool mounted = false;
    if (mounted)
        return;
    mounted = true;
    LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
    LIFileSystem* files = LIFileSystem::Get();
    files->Mount(LString(u"//meshes"), LString(VEXA_DATA_DIR "/meshes"));
    files->Mount(LString(u"//animations"), LString(VEXA_DATA_DIR "/animations"));
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    Mount();
    LPropertyList description;
    description.Parse(LString(fuzz::Text(apData, aSize).c_str()));
    LCharacter character;
    character.Create(description, nullptr);
    character.UpdateFromSteering();
    character.Update();
    character.SkinElements();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
