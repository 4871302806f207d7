// The player's options file: any bytes as "//dataroot/game/.options" load
// into a skill of 0..2 and a volume of 0..1, and leave no block behind.
#include "FuzzSupport.h"

#include "container/LString.h"
#include "stdlib/LIFileSystem.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include <cstdlib>
#include <filesystem>

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    static bool sMounted = false;
    if (!sMounted) {
        std::filesystem::create_directories("data/game");
        LString cwd;
        LIFileSystem::Get()->GetWorkingDirectory(cwd);
        LIFileSystem::Get()->Mount(LString(u"//dataroot"), cwd + u"/data");
        sMounted = true;
    }
    if (!fuzz::WriteFile("data/game/.options", apData, aSize))
        return;
    QZOptions* options = QZOptions::Get();
    if (options == nullptr)
        return;
    if (options->GetSkill() < 0 || options->GetSkill() > 2 || !(options->volume >= 0.0f && options->volume <= 1.0f))
        std::abort();
    delete QZCleaner::Get();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
