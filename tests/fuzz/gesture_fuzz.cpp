// Gesture scripts: the bytes are loaded as a ".gk" file (clips from the
// sample animations, read only) with two characters registered before and
// after loading, then played for a few frames and stopped.
#include "FuzzSupport.h"

#include "Render/LCharacter.h"
#include "Render/LGesturePlayer.h"
#include "container/LPropertyList.h"
#include "container/LString.h"
#include "stdlib/LIFileSystem.h"
#include "testing.h"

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
    files->Mount(LString(u"//animations"), LString(VEXA_DATA_DIR "/animations"));
    files->Mount(LString(u"//work"), LString(std::filesystem::current_path().string().c_str()));
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    Mount();
    if (!fuzz::WriteFile("script.gk", apData, aSize))
        return;
    LPropertyList male;
    male.Parse(LString("mesh=detective.kvm1\ntype=npc\n"));
    LPropertyList female;
    female.Parse(LString("mesh=detective.kvm1\ntype=npc\ngender=f\n"));
    LCharacter first, second;
    first.Create(male, nullptr);
    second.Create(female, nullptr);
    LGesturePlayer player;
    player.SetCharacter(LString(u"detective"), &first);
    player.Load(LString(u"//work/script.gk"));
    player.SetCharacter(LString(u"primary"), &second);
    player.Play();
    for (int i = 0; i < 3; ++i) {
        compat::testing::AdvanceManualTime(100);
        player.UpdateAnimation();
    }
    player.Stop();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
