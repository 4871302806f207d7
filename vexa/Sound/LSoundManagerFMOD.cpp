/*
 * Runs the sound library's mixer for as long as the manager lives and hands out players that
 * already hold their sound. Both factory methods take the same path: make a player under the id,
 * let it load or open the file, and return it only if that worked. The caller therefore gets a
 * player ready for Play, or null.
 */
#include "Sound/LSoundManagerFMOD.h"

#include "Sound/LSoundPlayerFMOD.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include "fmod3/fmod.h"

LSoundManagerFMOD::LSoundManagerFMOD()
{
    // The result is not examined: without a device the players still open
    // and load their files, and simply are not heard.
    FSOUND_Init(44100, 32, 0);
}

LSoundManagerFMOD::~LSoundManagerFMOD()
{
    FSOUND_Close();
}

LString LSoundManagerFMOD::ToString() const
{
    return FormatDump("LSoundManagerFMOD", this);
}

bool LSoundManagerFMOD::Initialize(void*)
{
    return true;
}

LISoundPlayer* LSoundManagerFMOD::CreateSample(const LString& aId, const LString& aPath)
{
    LSoundPlayerFMOD* player = LNEW LSoundPlayerFMOD(aId);
    if (player == nullptr)
        return nullptr;
    if (!player->LoadSample(aPath)) {
        LERROR(LString(u"CreateSample failure: ") + aPath);
        // The caller never sees a player whose file failed, so nobody else could release it.
        delete player;
        return nullptr;
    }
    return player;
}

LISoundPlayer* LSoundManagerFMOD::CreateStream(const LString& aId, const LString& aPath)
{
    LSoundPlayerFMOD* player = LNEW LSoundPlayerFMOD(aId);
    if (player == nullptr)
        return nullptr;
    if (!player->OpenStream(aPath)) {
        LERROR(LString(u"CreateStream failure: ") + aPath);
        delete player;
        return nullptr;
    }
    return player;
}
