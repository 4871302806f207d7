// LRestoreManager: saves and restores the game state held by restorable
// engine objects. Save writes one record per registered restorable, in
// registration order: a header (version, handle, handle id, restore id) and
// the body the object writes itself. Load reads records up to a given end,
// makes each object again through the creator its restore id names (by way
// of the game object manager) and lets it read its body. The block has no
// count, no lengths and no terminator: the end of the file is its end.
#pragma once

#include "object/LBase.h"

class LGameObjectManager;
class LIRestorable;
class LIStream;
class LVector;
struct LRestoreHeader;

class LRestoreManager : public LBase
{
public:
    // Creates the manager on first use and hands it to LCleaner; null after
    // the manager was destroyed, so restorables destroyed later skip their removal.
    static LRestoreManager* Get();
    // The instance when one is live; never makes one.
    static LRestoreManager* GetExisting() { return sInstance; }
    // Test support only: after a test shut the engine down, lets the next
    // test of the same process make the singleton again.
    static void ClearDestroyedFlag() { sDestroyed = false; }

    // Forgets the list; the restorables themselves are not touched.
    ~LRestoreManager() override;

    // Refuses an object already added and one without restore id.
    bool AddRestorable(LIRestorable* apRestorable);
    bool RemoveRestorable(LIRestorable* apRestorable);

    // Writes the block at the stream's position (aStart is that position and
    // is not otherwise used). A record that fails is logged and writing goes
    // on with the next; the answer is then false.
    bool Save(LIStream& aStream, int aStart);
    // Reads records while the stream's position is below aEnd. A body that
    // fails to read is logged and loading goes on (answer false). Loading
    // stops with false at a header that cannot be read, a restore id whose
    // object cannot be made, or a record that did not move the stream on, so
    // a truncated or foreign block ends the load instead of looping. Only a
    // creator that makes restorable objects is asked: any other restore id
    // (an engine service's, say) ends the load without making anything, and
    // an object that still is not restorable is destroyed, unless its
    // creator keeps it. A saved handle is filed again only for an object that has
    // no other owner (never a singleton), so no object gets two owners.
    bool Load(LIStream& aStream, int aStart, int aEnd);

    // All four values are written (read) whatever happens to one; true when all succeeded.
    bool WriteHeader(LIStream& aStream, const LRestoreHeader& aHeader);
    bool ReadHeader(LIStream& aStream, LRestoreHeader& aHeader);

    // "[LRestoreManager <address>]"
    LString ToString() const override;

private:
    LRestoreManager();

    // Whether the creator of that name keeps the objects it answers.
    static bool IsKeptByCreator(const LString& aRestoreId);
    // Whether a creator of that name exists and makes no restorable objects.
    static bool RefusesRestoreId(const LString& aRestoreId);

    LGameObjectManager* fpObjectManager;
    LVector* fpRestorables;

    static LRestoreManager* sInstance;
    static bool sDestroyed;
};
