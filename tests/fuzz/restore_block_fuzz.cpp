// The restore block of a save game: load it into the game's three restorables,
// registered as at start-up, save them again, and empty them as the load
// screen does before the next input.
#include "FuzzSupport.h"

#include "event/LEventManager.h"
#include "object/LRestoreManager.h"
#include "state/LStateManager.h"
#include "stdlib/LMemoryStream.h"
#include "time/LGameClock.h"

namespace {

void Empty()
{
    LEventManager::Get()->RemoveAllEvents();
    LStateManager::Get()->RemoveAllStates();
    LGameClock::Get()->Clear();
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    static bool registered = false;
    LRestoreManager* restore = LRestoreManager::Get();
    if (!registered) {
        restore->AddRestorable(LEventManager::Get());
        restore->AddRestorable(LStateManager::Get());
        restore->AddRestorable(LGameClock::Get());
        registered = true;
    }
    Empty();
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(aSize), apData);
    restore->Load(stream, 0, static_cast<int>(aSize));
    LMemoryStream saved(256, -1);
    restore->Save(saved, 0);
    Empty();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
