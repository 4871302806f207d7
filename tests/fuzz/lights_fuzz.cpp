// Scene light files: the bytes are read as "lights_low.txt", lights are
// selected for a camera and a shadow caster is named.
#include "FuzzSupport.h"

#include "container/LString.h"
#include "scene/QZLighting.h"
#include "stdlib/LIFileSystem.h"

#include <filesystem>

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    static bool mounted = false;
    if (!mounted) {
        mounted = true;
        LIFileSystem::Get()->Mount(LString(u"//work"), LString(std::filesystem::current_path().string().c_str()));
    }
    if (!fuzz::WriteFile("lights_low.txt", apData, aSize))
        return;
    QZLighting lighting;
    lighting.CreateFromFile(LString(u"//work/lights_low.txt"), true);
    lighting.SelectLights(LString(u"cam01"));
    lighting.SetShadowCaster(LString(u"sun"));
}

} // namespace

VEXA_FUZZ_TARGET(Step)
