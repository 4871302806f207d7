// Scene walkable-area files: the bytes are parsed as "navigation.txt" and the
// resulting bounds are read by the walkable-area navigation.
#include "FuzzSupport.h"

#include "Render/LNavigationRKV.h"
#include "TNavDataParser.h"
#include "container/LPropertyList.h"
#include "container/LString.h"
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
    if (!fuzz::WriteFile("navigation.txt", apData, aSize))
        return;
    LPropertyList* bounds = nullptr;
    ParseNavigation(LString(u"//work/navigation.txt"), &bounds);
    if (bounds != nullptr) {
        LNavigationRKV navigation;
        navigation.Create(bounds);
        delete bounds;
    }
}

} // namespace

VEXA_FUZZ_TARGET(Step)
