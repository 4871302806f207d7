// LGestureAnimManager: the engine's shared store of clips played over
// characters (gestures, action and ambient clips). Each clip file is read
// once and kept under a handle of the store's own object manager
// ("gestureanimmanager", id 136), keyed by the path it was asked for; a
// later request for the same path gets the same handle. The store owns the
// clips until they are removed or the store is destroyed.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class LAnimation;
class LIObject;
class LObjectManager;

class LGestureAnimManager : public LBase
{
public:
    static constexpr int kManagerId = 136;

    // Made on first use and handed to the cleaner; null after destruction.
    static LGestureAnimManager* Get();
    // Test support only: after a test shut the engine down, lets the next
    // test of the same process make the singleton again.
    static void ClearDestroyedFlag() { sDestroyed = false; }

    ~LGestureAnimManager() override;
    LGestureAnimManager(const LGestureAnimManager&) = delete;
    LGestureAnimManager& operator=(const LGestureAnimManager&) = delete;

    // "[LAnimationManager <address>]"
    LString ToString() const override;

    // Needs a symbolic path ("//..."): the root then starts with "//", ends
    // with one "/" and holds no doubled separator.
    bool SetRoot(const LString& aPath);
    const LString& GetRoot() const { return fRoot; }

    // The handle of the clip read from aPath (under the root unless it
    // starts with "//"), loading it on the first request; 0 on failure,
    // leaving nothing behind.
    unsigned int CreateAnimation(const LString& aPath);
    // Takes the clip under aId; an id in use answers its handle with a
    // warning and the caller keeps its clip.
    unsigned int AddAnimation(const LString& aId, LAnimation* apClip);

    LAnimation* GetObject(unsigned int aHandle);
    LAnimation* GetObject(const LString& aId);
    unsigned int GetHandle(const LString& aId);
    bool Remove(unsigned int aHandle);
    void RemoveAll();
    bool Destroy(unsigned int aHandle);
    bool Destroy(const LString& aId);
    bool Lock(unsigned int aHandle);
    bool Unlock(unsigned int aHandle, bool aFlag = false);
    bool RemoveHandle(unsigned int aHandle);
    bool RemoveHandle(const LString& aId);
    bool Detach(unsigned int aHandle, LIObject** oppObject);
    bool Detach(const LString& aId, LIObject** oppObject);

private:
    LGestureAnimManager();

    LObjectManager* fpClips;
    LString fRoot;

    static LGestureAnimManager* sInstance;
    static bool sDestroyed;
};
