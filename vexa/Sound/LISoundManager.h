// LISoundManager: the sound service, which makes sound players. The players
// belong to the caller; a file that cannot be opened gives one failure line
// and a null player.
#pragma once

#include "container/LString.h"
#include "object/LIObject.h"

class LISoundPlayer;

class LISoundManager : public LIObject
{
public:
    // The service, made on first use by the creator "soundmanager" and
    // handed to the cleaner. Null (after "LISoundManager creation failure.")
    // when it cannot be made, retried on the next call; after the cleaner
    // deleted it, the next call makes a new one.
    static LISoundManager* Get();

    LISoundManager() = default;
    ~LISoundManager() override;

    LISoundManager(const LISoundManager&) = delete;
    LISoundManager& operator=(const LISoundManager&) = delete;

    // A player holding the whole sound of the file at the symbolic path.
    virtual LISoundPlayer* CreateSample(const LString& aId, const LString& aPath) = 0;
    // A player decoding the file at the symbolic path while it plays.
    virtual LISoundPlayer* CreateStream(const LString& aId, const LString& aPath) = 0;

private:
    static LISoundManager* sInstance;
};
