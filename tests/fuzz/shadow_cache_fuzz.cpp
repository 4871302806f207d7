// Shadow caches (".kvsv"): the bytes are a character's cache file, read when
// the sample detective is created; a cache that does not bind whole is
// replaced by volumes built from the mesh. The volumes are then lit.
#include "FuzzSupport.h"

#include "Render/LCharacter.h"
#include "Render/LLightDesc.h"
#include "container/LPropertyList.h"
#include "container/LString.h"
#include "stdlib/LIFileSystem.h"

#include <filesystem>

namespace {

void Mount()
{
    static bool mounted = false;
    if (mounted)
        return;
    mounted = true;
    LIFileSystem* files = LIFileSystem::Get();
    files->Mount(LString(u"//meshes"), LString(VEXA_DATA_DIR "/meshes"));
    files->Mount(LString(u"//work"), LString(std::filesystem::current_path().string().c_str()));
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    Mount();
    if (!fuzz::WriteFile("cache.kvsv", apData, aSize))
        return;
    LPropertyList description;
    description.Parse(LString("mesh=detective.kvm1\ntype=npc\n"));
    const LString cache(u"//work/cache.kvsv");
    LCharacter character;
    character.Create(description, &cache);
    LLightDesc light(LLightDesc::kPoint);
    light.fPosition = LVector3(0.5f, 3.0f, -2.0f);
    character.UpdateShadows(&light, nullptr);
}

} // namespace

VEXA_FUZZ_TARGET(Step)
