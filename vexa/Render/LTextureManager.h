// LTextureManager: every texture the game draws, kept under a string id in
// the manager's own object manager ("texturemanager", id 120), which issues
// the handles (120 in their top 8 bits) and owns the textures. Textures are
// made from image files (relative to the root, or by full symbolic path),
// from images, or handed in by the caller.
//
// The handle-to-id table keeps an entry for every texture ever added until
// DestroyAll, so GetId answers even for a handle whose texture was removed.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class LHashList;
class LImage;
class LITexture;
class LObjectManager;

class LTextureManager : public LBase
{
public:
    static constexpr int kManagerId = 120;

    // The manager, made on first use and handed to the cleaner; null after
    // it was destroyed.
    static LTextureManager* Get();
    // Test support only: after a test shut the engine down, lets the next
    // test of the same process make the singleton again.
    static void ClearDestroyedFlag() { sDestroyed = false; }

    ~LTextureManager() override;
    LTextureManager(const LTextureManager&) = delete;
    LTextureManager& operator=(const LTextureManager&) = delete;

    // "[LTextureManager <address>]"
    LString ToString() const override;

    // Takes a texture the caller made; 0 for null. For an id in use the
    // existing handle comes back with a warning and the caller keeps its
    // texture.
    unsigned int CreateTexture(const LString& aId, LITexture* apTexture);
    // Makes a "texture" object from the image (which stays the caller's).
    // An id in use answers its handle silently. When no device texture can
    // be made from the image, nothing is kept and the answer is 0.
    unsigned int CreateTexture(const LString& aId, LImage* apImage);
    // Loads the image file; the id is the path as passed. A path beginning
    // "//" is used as it is, any other is taken relative to the root.
    unsigned int CreateTexture(const LString& aPath);

    unsigned int GetHandle(const LString& aId);
    LITexture* GetTexture(unsigned int aHandle);
    LITexture* GetTexture(const LString& aId);
    // The id of a texture's handle while the handle lives.
    bool GetId(unsigned int aHandle, LString& aOut);

    bool DestroyTexture(unsigned int aHandle);
    bool DestroyTexture(const LString& aId);
    bool RemoveTexture(unsigned int aHandle);
    bool RemoveHandle(unsigned int aHandle);
    bool RemoveHandle(const LString& aId);
    bool DetachTexture(unsigned int aHandle, LITexture** oppTexture);
    bool DetachTexture(const LString& aId, LITexture** oppTexture);
    bool LockTexture(unsigned int aHandle);
    // The last unlock deletes the texture and retires its handle.
    bool UnlockTexture(unsigned int aHandle, bool aIgnored = false);
    // Deletes every texture and handle and empties the id table.
    void DestroyAll();

    LString GetRoot() const { return fRoot; }
    // Needs a symbolic path ("//..."); the root then ends with one "/".
    bool SetRoot(const LString& aPath);

private:
    LTextureManager();
    unsigned int AddTexture(const LString& aId, LITexture* apTexture);
    void ClearIds();
    // Drops the id copy of a handle that no longer has a record.
    void ForgetIdIfGone(unsigned int aHandle);

    LObjectManager* fpObjects;
    LString fRoot;
    LHashList* fpIds;

    static LTextureManager* sInstance;
    static bool sDestroyed;
};
