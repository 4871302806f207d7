// A save game's file: read it as the load screen does (inventory record,
// then the restore block up to the end), with every creator of the program
// entry registered (a record may name any of them) and the game's three
// restorables registered as at start-up, then empty them for the next input.
#include "FuzzSupport.h"

#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LDeviceCapabilitiesDX9Creator.h"
#include "Render/LRasterizerDX9Creator.h"
#include "Render/LTextureDX9Creator.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "Video/LMovieManagerBinkCreator.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LPlatformPCDX9Creator.h"

#include "event/LEventManager.h"
#include "menu/QZSaveGame.h"
#include "object/LRestoreManager.h"
#include "state/LStateManager.h"
#include "stdlib/LMemoryStream.h"
#include "time/LGameClock.h"

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    static bool registered = false;
    LRestoreManager* restore = LRestoreManager::Get();
    if (!registered) {
        // The shared set-up registered the other five.
        LRegistry* registry = LRegistry::Get();
        registry->AddCreator(LNEW LRasterizerCreatorDX9());
        registry->AddCreator(LNEW LTextureDX9Creator());
        registry->AddCreator(LNEW LDeviceCapabilitiesDX9Creator());
        registry->AddCreator(LNEW LMatrixUtilDX9Creator());
        registry->AddCreator(LNEW LSoundManagerFMODCreator());
        registry->AddCreator(LNEW LMovieManagerBinkCreator());
        registry->AddCreator(LNEW LPlatformPCDX9Creator());
        restore->AddRestorable(LEventManager::Get());
        restore->AddRestorable(LStateManager::Get());
        restore->AddRestorable(LGameClock::Get());
        registered = true;
    }
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(aSize), apData);
    QZSaveGame::Read(stream, static_cast<int>(aSize));
    LEventManager::Get()->RemoveAllEvents();
    LStateManager::Get()->RemoveAllStates();
    LGameClock::Get()->Clear();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
