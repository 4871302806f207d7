/*
 * Loads animation clips by path and keeps them in an object manager, which hands out the handles.
 * SetRoot must succeed before CreateAnimation, which looks for a stored clip first, then loads the
 * file into memory, picks a reader by the path's ending and stores the result. AddAnimation stores
 * a clip made elsewhere. Handle 0 means failure in both.
 */
#include "Render/LGestureAnimManager.h"

#include "Render/LAnimation.h"
#include "memory/LMemoryManager.h"
#include "object/LObjectManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"

// The two statics tell "not made yet" from "already destroyed", so a late Get during shutdown
// returns null instead of making a second store.
LGestureAnimManager* LGestureAnimManager::sInstance = nullptr;
bool LGestureAnimManager::sDestroyed = false;

namespace {

// aLength must be the suffix's own length. "wave.KVA1" with 4 compares "KVA1" and matches; a text
// shorter than the suffix does not.
bool EndsWithIgnoreCase(const LString& aText, const char16_t* apSuffix, int aLength)
{
    if (aText.GetLength() < aLength)
        return false;
    return aText.Substring(aText.GetLength() - aLength, aLength, 0).EqualsIgnoreCase(apSuffix);
}

bool IsSymbolic(const LString& aPath)
{
    return aPath.GetLength() >= 2 && aPath.GetAt(0) == u'/' && aPath.GetAt(1) == u'/';
}

} // namespace

LGestureAnimManager* LGestureAnimManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    if (sDestroyed)
        return nullptr;
    LGestureAnimManager* manager = LNEW LGestureAnimManager();
    // A half-made store is deleted before sInstance is set, so its destructor leaves sDestroyed
    // false and a later Get can try again.
    if (manager == nullptr || manager->fpClips == nullptr) {
        delete manager;
        LERROR(u"LGestureAnimManager creation failure.");
        return nullptr;
    }
    sInstance = manager;
    if (LCleaner* cleaner = LCleaner::Get())
        cleaner->AddInstance(manager);
    return manager;
}

LGestureAnimManager::LGestureAnimManager()
    : fpClips(LNEW LObjectManager(LString(u"gestureanimmanager"), kManagerId))
{
}

LGestureAnimManager::~LGestureAnimManager()
{
    Log(u"~LGestureAnimManager()");
    delete fpClips;
    fpClips = nullptr;
    if (sInstance == this) {
        sInstance = nullptr;
        sDestroyed = true;
    }
}

LString LGestureAnimManager::ToString() const
{
    return FormatDump("LAnimationManager", this);
}

bool LGestureAnimManager::SetRoot(const LString& aPath)
{
    if (!IsSymbolic(aPath)) {
        LERROR(u"SetRoot failure. Invalid arg.");
        return false;
    }
    // "//data//clips" becomes "//data//clips/", collapses to "/data/clips/", and the prepended
    // slash restores the leading pair that the collapsing removed.
    LString root = aPath + u"/";
    // Collapsing until none is left also folds runs of three or more.
    while (root.Find(u"//", 0) >= 0)
        root.Replace(u"//", u"/", true);
    root.Prepend(u"/");
    fRoot = root;
    return true;
}

unsigned int LGestureAnimManager::CreateAnimation(const LString& aPath)
{
    // Checked before the path is looked at, so even a path starting with "//" needs a root to be
    // set.
    if (fRoot.GetLength() == 0) {
        LERROR(u"CreateAnimation failure. Root undefined.");
        return 0;
    }
    // The key is the path as given, not the full file path, so a stored clip is still found under
    // it after the root changes.
    const unsigned int existing = fpClips->GetHandle(aPath);
    if (existing != 0)
        return existing;
    const LString filePath = IsSymbolic(aPath) ? aPath : fRoot + aPath;
    LMemoryStream stream(1024, -1);
    // A stream that did not load still holds its zeroed capacity, which would
    // read as an empty clip: without the file nothing is read at all.
    const bool loaded = stream.LoadFromFile(filePath, true);
    if (!loaded)
        LASSERT_FAILURE(u"LoadAnimation failure.");
    LAnimation* clip = LNEW LAnimation();
    if (clip == nullptr)
        return 0;
    bool read;
    // The ending of the requested path alone chooses the reader. A path ending in "kva1" does not
    // end in "kva", so the two tests cannot both match.
    if (EndsWithIgnoreCase(aPath, u"kva1", 4)) {
        read = loaded && clip->Read(stream);
    } else if (EndsWithIgnoreCase(aPath, u"kva", 3)) {
        read = loaded && clip->ReadOlderFormat(stream, aPath);
    } else {
        LASSERT_FAILURE(u"Load failure. Invalid extension.");
        read = false;
    }
    // A clip that was not read whole (also a missing older file) is not kept.
    if (!read) {
        delete clip;
        return 0;
    }
    const unsigned int handle = fpClips->Add(aPath, clip);
    // Handle 0 means the manager did not take the clip, so it is still deleted here.
    if (handle == 0) {
        LERROR(u"CreateAnimation failure.");
        delete clip;
        return 0;
    }
    return handle;
}

unsigned int LGestureAnimManager::AddAnimation(const LString& aId, LAnimation* apClip)
{
    if (apClip == nullptr) {
        LERROR(u"Invalid arg.");
        return 0;
    }
    const unsigned int existing = fpClips->GetHandle(aId);
    // The caller gets a nonzero handle here too; comparing GetObject of that handle with its own
    // clip shows whether the clip was taken.
    if (existing != 0) {
        LWARNING(LString(u"AddAnimation failure. Animation id exists: ") + aId);
        return existing;
    }
    const unsigned int handle = fpClips->Add(aId, apClip);
    // Unlike CreateAnimation, a failed add does not delete the clip, which came from the caller.
    if (handle == 0)
        LERROR(u"AddAnimation failure.");
    return handle;
}

LAnimation* LGestureAnimManager::GetObject(unsigned int aHandle)
{
    // The unchecked cast relies on the store holding nothing but LAnimation objects, which is what
    // both adding methods put in.
    return static_cast<LAnimation*>(fpClips->GetObject(aHandle));
}

LAnimation* LGestureAnimManager::GetObject(const LString& aId)
{
    return static_cast<LAnimation*>(fpClips->GetObject(aId));
}

unsigned int LGestureAnimManager::GetHandle(const LString& aId)
{
    return fpClips->GetHandle(aId);
}

bool LGestureAnimManager::Remove(unsigned int aHandle)
{
    // This and the calls below pass straight through to the object manager, whose answers are
    // returned unchanged.
    return fpClips->Remove(aHandle);
}

void LGestureAnimManager::RemoveAll()
{
    fpClips->RemoveAll();
}

bool LGestureAnimManager::Destroy(unsigned int aHandle)
{
    return fpClips->Destroy(aHandle);
}

bool LGestureAnimManager::Destroy(const LString& aId)
{
    return fpClips->Destroy(aId);
}

bool LGestureAnimManager::Lock(unsigned int aHandle)
{
    return fpClips->Lock(aHandle);
}

bool LGestureAnimManager::Unlock(unsigned int aHandle, bool aFlag)
{
    return fpClips->Unlock(aHandle, aFlag);
}

bool LGestureAnimManager::RemoveHandle(unsigned int aHandle)
{
    return fpClips->RemoveHandle(aHandle);
}

bool LGestureAnimManager::RemoveHandle(const LString& aId)
{
    return fpClips->RemoveHandle(aId);
}

bool LGestureAnimManager::Detach(unsigned int aHandle, LIObject** oppObject)
{
    return fpClips->Detach(aHandle, oppObject);
}

bool LGestureAnimManager::Detach(const LString& aId, LIObject** oppObject)
{
    return fpClips->Detach(aId, oppObject);
}
