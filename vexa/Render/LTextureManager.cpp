/*
 * Maps string ids to textures and handles. The CreateTexture forms build on each other: a path
 * loads an image, an image becomes a texture object, and AddTexture files the texture in
 * fpObjects, which issues the handle. Beside it, fpIds keeps a heap copy of the id under each
 * handle for GetId; the remove and unlock calls end in ForgetIdIfGone to keep the two in step. Get
 * makes the single instance on demand, and the destructor sets a flag that stops it from making
 * another.
 */
#include "Render/LTextureManager.h"

#include "LImage.h"
#include "Render/LITexture.h"
#include "container/LHashList.h"
#include "memory/LMemoryManager.h"
#include "object/LObjectManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"
#include "stdlib/VEXAObjectManager.h"

LTextureManager* LTextureManager::sInstance = nullptr;
bool LTextureManager::sDestroyed = false;

LTextureManager* LTextureManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    // A late call during shutdown gets null instead of a second manager.
    if (sDestroyed)
        return nullptr;
    LTextureManager* manager = LNEW LTextureManager();
    if (manager == nullptr || manager->fpObjects == nullptr || manager->fpIds == nullptr) {
        // sInstance is not set yet, so this delete leaves sDestroyed false and a later Get can try
        // again. The destructor copes with either member being null.
        delete manager;
        LERROR(u"LTextureManager creation failure.");
        return nullptr;
    }
    sInstance = manager;
    if (LCleaner* cleaner = LCleaner::Get())
        cleaner->AddInstance(manager);
    return manager;
}

LTextureManager::LTextureManager()
    : fpObjects(LNEW LObjectManager(LString(u"texturemanager"), kManagerId)), fpIds(LNEW LHashList(7, false))
{
}

LTextureManager::~LTextureManager()
{
    delete fpObjects;
    fpObjects = nullptr;
    if (sInstance == this) {
        sInstance = nullptr;
        sDestroyed = true;
    }
    ClearIds();
    delete fpIds;
    fpIds = nullptr;
}

LString LTextureManager::ToString() const
{
    return FormatDump("LTextureManager", this);
}

void LTextureManager::ClearIds()
{
    if (fpIds == nullptr)
        return;
    // The strings were allocated in AddTexture and are held as untyped pointers, so they are
    // deleted here before Clear drops the entries.
    for (int i = 0; i < fpIds->GetCount(); ++i)
        delete static_cast<LString*>(fpIds->GetAt(i));
    fpIds->Clear();
}

unsigned int LTextureManager::AddTexture(const LString& aId, LITexture* apTexture)
{
    unsigned int handle = fpObjects->Add(aId, apTexture);
    // On 0 the texture was not taken and stays with the caller, which is why the image form of
    // CreateTexture deletes its own.
    if (handle == 0) {
        LERROR(u"CreateTexture failure.");
        return 0;
    }
    LString* id = LNEW LString(aId);
    // The id copy only serves GetId: when it cannot be made or stored, the texture is still added
    // and its handle is still returned.
    if (id != nullptr && !fpIds->Add(handle, id, true))
        delete id;
    return handle;
}

unsigned int LTextureManager::CreateTexture(const LString& aId, LITexture* apTexture)
{
    if (apTexture == nullptr) {
        LERROR(u"Invalid arg.");
        return 0;
    }
    unsigned int existing = fpObjects->GetHandle(aId);
    if (existing != 0) {
        LWARNING(LString(u"CreateTexture failure. Texture id exists: ") + aId);
        return existing;
    }
    return AddTexture(aId, apTexture);
}

unsigned int LTextureManager::CreateTexture(const LString& aId, LImage* apImage)
{
    unsigned int existing = fpObjects->GetHandle(aId);
    if (existing != 0)
        return existing;
    VEXAObjectManager* objects = VEXAObjectManager::Get();
    LITexture* texture = nullptr;
    if (objects != nullptr) {
        LIObject* made = objects->CreateObject(LString(u"texture"), nullptr);
        // An object of another kind made under this name is of no use here and is deleted at once.
        texture = dynamic_cast<LITexture*>(made);
        if (texture == nullptr)
            delete made;
    }
    // A texture without its device texture would bind nothing when drawn:
    // it is not kept, so the caller sees the failure.
    if (texture == nullptr || !texture->CreateTexture(apImage)) {
        delete texture;
        LERROR(u"CreateTexture failure.");
        return 0;
    }
    unsigned int handle = AddTexture(aId, texture);
    if (handle == 0)
        delete texture;
    return handle;
}

unsigned int LTextureManager::CreateTexture(const LString& aPath)
{
    // Looked up before the file is opened, so a repeated request costs no load. The id is the path
    // as passed: the same file asked for once relative to the root and once by its full path
    // becomes two textures.
    unsigned int existing = fpObjects->GetHandle(aPath);
    if (existing != 0)
        return existing;
    LString fullPath;
    if (aPath.Find(u"//", 0) == 0) {
        fullPath = aPath;
    } else if (fRoot.GetLength() == 0) {
        LERROR(u"CreateTexture failure. Root undefined.");
        return 0;
    } else {
        fullPath = fRoot + aPath;
    }
    LImage* image = nullptr;
    LImage::CreateImage(fullPath, &image);
    if (image == nullptr)
        return 0;
    unsigned int handle = CreateTexture(aPath, image);
    // The image was only the source for the texture's own pixels, so it goes whether or not a
    // handle came back.
    delete image;
    return handle;
}

unsigned int LTextureManager::GetHandle(const LString& aId)
{
    return fpObjects->GetHandle(aId);
}

LITexture* LTextureManager::GetTexture(unsigned int aHandle)
{
    // The cast holds because AddTexture is the only place that puts objects into fpObjects, and it
    // takes nothing but LITexture.
    return static_cast<LITexture*>(fpObjects->GetObject(aHandle));
}

LITexture* LTextureManager::GetTexture(const LString& aId)
{
    return static_cast<LITexture*>(fpObjects->GetObject(aId));
}

bool LTextureManager::GetId(unsigned int aHandle, LString& aOut)
{
    LString* id = static_cast<LString*>(fpIds->Find(aHandle));
    if (id == nullptr)
        return false;
    aOut = *id;
    return true;
}

bool LTextureManager::DestroyTexture(unsigned int aHandle)
{
    return fpObjects->Destroy(aHandle);
}

bool LTextureManager::DestroyTexture(const LString& aId)
{
    return fpObjects->Destroy(aId);
}

bool LTextureManager::RemoveTexture(unsigned int aHandle)
{
    const bool removed = fpObjects->Remove(aHandle);
    ForgetIdIfGone(aHandle);
    return removed;
}

bool LTextureManager::RemoveHandle(unsigned int aHandle)
{
    const bool removed = fpObjects->RemoveHandle(aHandle);
    ForgetIdIfGone(aHandle);
    return removed;
}

bool LTextureManager::RemoveHandle(const LString& aId)
{
    // The handle is fetched before the removal, while the id still leads to it. An unknown id
    // gives 0, which ForgetIdIfGone ignores.
    const unsigned int handle = fpObjects->GetHandle(aId);
    const bool removed = fpObjects->RemoveHandle(aId);
    ForgetIdIfGone(handle);
    return removed;
}

bool LTextureManager::DetachTexture(unsigned int aHandle, LITexture** oppTexture)
{
    // The object manager's own check of the out pointer applies.
    LIObject* object = oppTexture != nullptr ? *oppTexture : nullptr;
    // The object manager works on LIObject pointers, so a local carries the caller's value in and
    // the result back out.
    bool detached = fpObjects->Detach(aHandle, &object);
    if (oppTexture != nullptr)
        *oppTexture = static_cast<LITexture*>(object);
    return detached;
}

bool LTextureManager::DetachTexture(const LString& aId, LITexture** oppTexture)
{
    // The object manager's own check of the out pointer applies.
    LIObject* object = oppTexture != nullptr ? *oppTexture : nullptr;
    bool detached = fpObjects->Detach(aId, &object);
    if (oppTexture != nullptr)
        *oppTexture = static_cast<LITexture*>(object);
    return detached;
}

bool LTextureManager::LockTexture(unsigned int aHandle)
{
    return fpObjects->Lock(aHandle);
}

bool LTextureManager::UnlockTexture(unsigned int aHandle, bool aIgnored)
{
    const bool unlocked = fpObjects->Unlock(aHandle, aIgnored);
    // Other locks may still hold the texture; the id copy goes only if the record is gone.
    ForgetIdIfGone(aHandle);
    return unlocked;
}

void LTextureManager::ForgetIdIfGone(unsigned int aHandle)
{
    // A handle whose record went (its last lock released, or removed) is
    // never issued again: its id copy would stay for the rest of the run,
    // one per texture a scene made and let go.
    if (aHandle == 0 || fpObjects->HasRecord(aHandle))
        return;
    void* id = nullptr;
    // Remove hands out the stored pointer, and the string behind it is deleted here.
    if (fpIds->Remove(aHandle, &id))
        delete static_cast<LString*>(id);
}

void LTextureManager::DestroyAll()
{
    fpObjects->RemoveAll();
    // Emptied along with the objects; ids left behind would name handles that no longer exist.
    ClearIds();
}

bool LTextureManager::SetRoot(const LString& aPath)
{
    if (aPath.Find(u"//", 0) != 0) {
        LERROR(u"SetRoot failure. Invalid arg.");
        return false;
    }
    // The added slash and the collapsing of doubled ones give one ending for both spellings:
    // "//data" becomes "//data/", then "/data/", and the prepended slash restores "//data/";
    // "//data/" becomes "//data//" and ends the same. CreateTexture relies on that ending when it
    // joins root and path.
    LString root = aPath + u"/";
    root.Replace(u"//", u"/", true);
    root.Prepend(u"/");
    fRoot = root;
    return true;
}
