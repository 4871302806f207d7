#include "stdlib/LITimer.h"

#include "stdlib/LLog.h"
#include "stdlib/LServiceAccessor.h"

LITimer* LITimer::sInstance = nullptr;
bool LITimer::sDestroyed = false;

LITimer* LITimer::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    if (sDestroyed)
        return nullptr;
    LITimer* timer = dynamic_cast<LITimer*>(LCreateService(u"timer", true));
    if (timer == nullptr) {
        LERROR(u"Timer creation failure.");
        return nullptr;
    }
    sInstance = timer;
    return timer;
}

LITimer::~LITimer()
{
    Log(u"~LITimer()");
    // Only the service itself marks the end: an object that failed its
    // creation, or one made outside the accessor, leaves the accessor able
    // to try again.
    if (sInstance == this) {
        sInstance = nullptr;
        sDestroyed = true;
    }
}
