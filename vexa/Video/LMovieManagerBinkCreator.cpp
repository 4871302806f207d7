/*
 * Hands the name "moviemanager" to its base class, matching the request in LIMovieManager::Get,
 * and builds the Bink-backed manager when asked.
 */
#include "Video/LMovieManagerBinkCreator.h"

#include "Video/LMovieManagerBink.h"
#include "memory/LMemoryManager.h"

LMovieManagerBinkCreator::LMovieManagerBinkCreator() : LIObjectCreator(LString(u"moviemanager")) {}

LMovieManagerBinkCreator::~LMovieManagerBinkCreator() = default;

LString LMovieManagerBinkCreator::ToString() const
{
    return FormatDump("LMovieManagerBinkCreator", this);
}

LIObject* LMovieManagerBinkCreator::Create()
{
    LMovieManagerBink* manager = LNEW LMovieManagerBink();
    // The manager's Initialize has no failure to report, so only the allocation is checked.
    if (manager != nullptr)
        manager->Initialize(nullptr);
    return manager;
}
