/*
 * Makes movie players on top of the Bink library. Both public factory methods lead to CreateMovie
 * and differ only in the full-screen flag, which goes on to the player's Open and picks the
 * wording of the failure line. The player is returned only once its movie is open.
 */
#include "Video/LMovieManagerBink.h"

#include "Video/LMoviePlayerBink.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LLog.h"

#include "bink/bink.h"

LMovieManagerBink::LMovieManagerBink()
{
    // Bink takes its sound system when a movie is opened, so this has to happen before the first
    // player opens a file.
    BinkSetSoundSystem(BinkOpenDirectSound, 0);
}

LMovieManagerBink::~LMovieManagerBink() = default;

LString LMovieManagerBink::ToString() const
{
    return FormatDump("LMovieManagerBink", this);
}

bool LMovieManagerBink::Initialize(void*)
{
    return true;
}

LIMoviePlayer* LMovieManagerBink::CreateFullScreenMovie(const LString& aId, const LString& aPath)
{
    return CreateMovie(aId, aPath, true);
}

LIMoviePlayer* LMovieManagerBink::CreateTextureMovie(const LString& aId, const LString& aPath)
{
    return CreateMovie(aId, aPath, false);
}

LIMoviePlayer* LMovieManagerBink::CreateMovie(const LString& aId, const LString& aPath, bool aFullScreen)
{
    LIFileSystem* fileSystem = LIFileSystem::Get();
    // The check takes the symbolic path, while Open below needs the native one. A missing file
    // ends here, before any player is made.
    if (fileSystem == nullptr || !fileSystem->FileExists(aPath, true))
        return nullptr;
    LMoviePlayerBink* player = LNEW LMoviePlayerBink();
    if (player == nullptr)
        return nullptr;
    player->SetId(aId);
    LString native;
    fileSystem->ToNativePath(aPath, native);
    if (!player->Open(native, aFullScreen)) {
        LERROR(LString(aFullScreen ? u"CreateFullScreenMovie failure: " : u"CreateTextureMovie failure: ") + native);
        delete player;
        return nullptr;
    }
    return player;
}
