// LDrawElement: one loaded mesh file: the frame tree with a flat frame
// array (pre-order for the current format, file order for the older one),
// the meshes the frames carry, and five name classes of frames. Once per
// frame Update recomputes every world matrix below the root; Render draws the
// meshes. The element owns its frames (each frame owns its mesh) and the
// mesh array, the animation controller and the update hook; the lip-sync
// player is only referred to.
//
// Both readers take outside data: a file that is damaged or inconsistent is
// refused (false) and leaves the element without frames.
#pragma once

#include "LMatrix.h"
#include "container/LString.h"
#include "object/LIObject.h"

class LAnimationCtrl;
class LFrame;
class LIUpdateHook;
class LLipSyncPlayer;
class LMesh;

class LDrawElement : public LIObject
{
public:
    static constexpr int kClassCount = 5;
    // Class bits of the frame names "W<letters>_...": G 1, N 2, C 4, S 8, R 0x10.
    static constexpr int kClassG = 0x1;
    static constexpr int kClassN = 0x2;
    static constexpr int kClassC = 0x4;
    static constexpr int kClassS = 0x8;
    static constexpr int kClassR = 0x10;

    LDrawElement();
    ~LDrawElement() override;
    LDrawElement(const LDrawElement&) = delete;
    LDrawElement& operator=(const LDrawElement&) = delete;

    // Current format: a has-root flag and the root frame record. Replaces
    // what the element held. The frame classes stay empty.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;
    // Older format. Frame 0 becomes the root, unscaled at the origin, and
    // every other frame's combined translation moves by the same amount;
    // links are resolved by frame id and must form a tree. With aTreeFlag 1
    // the element draws the tree from the root and skips classification.
    // True when the whole file was read.
    bool ReadOlderFormat(LIStream& aStream, int aTreeFlag);

    int GetFrameCount() const { return fFrameCount; }
    // Null outside the array.
    LFrame* GetFrame(int aIndex) const;
    LFrame* GetRoot() const { return fpRoot; }
    LFrame* FindFrame(const LString& aName, bool aIgnoreCase) const;
    int FindFrameIndex(const LString& aName, bool aIgnoreCase) const;
    LFrame* FindFrameByHash(unsigned int aHash) const;
    LFrame* FindFrameByNameHash(const LString& aName) const;

    // A new array of the frames' meshes in frame order; the caller owns the
    // array, not the meshes. "Frames undefined." and false without frames.
    bool GetMeshes(int& aCount, LMesh**& aMeshes) const;
    int GetMeshCount() const { return fMeshCount; }
    LMesh* GetMesh(int aIndex) const;

    // Sorts the frames into the five class lists; false (and nothing done)
    // with the tree flag set.
    bool ClassifyFrames();
    static int GetFrameClasses(const LFrame* apFrame);
    // List n: 0 G, 1 N, 2 C, 3 S, 4 R.
    int GetClassCount(int aList) const;
    LFrame* GetClassFrame(int aList, int aIndex) const;
    int GetTreeFlag() const { return fTreeFlag; }

    // With the tree flag, the root and its descendants (not the root's
    // siblings); otherwise every frame in array order. True.
    bool Render();
    // Once per frame: the controller advances by its stopwatch, the hook
    // runs and the clips pose the frames (ApplyAnimation); the lip-sync
    // player poses the face; then the world matrices are recomputed: the
    // root's combined matrix becomes its local matrix × aWorld, and each
    // descendant's its local × its parent's. The root's siblings are left as
    // they are. True.
    bool Update(const LMatrix& aWorld);
    // Every local matrix restarts from its bind matrix and the controller's
    // slots 0 to 6 are sampled onto the frames in slot order (slot 0 replaces
    // the pose, the others blend over it by their weights). Writes the slots'
    // ended, time and paused state when a clip passes its end. True.
    bool ApplyAnimation();

    // The element's controller, made on the first call and owned here.
    LAnimationCtrl* CreateAnimationCtrl();
    LAnimationCtrl* GetAnimationCtrl() const { return fpAnimationCtrl; }
    // Not owned: the caller clears it before deleting the player.
    void SetLipSyncPlayer(LLipSyncPlayer* apPlayer) { fpLipSyncPlayer = apPlayer; }
    void ClearLipSyncPlayer() { fpLipSyncPlayer = nullptr; }
    LLipSyncPlayer* GetLipSyncPlayer() const { return fpLipSyncPlayer; }
    // Takes the hook, deleting a former one; "NULL arg." and false for null.
    bool SetUpdateHook(LIUpdateHook* apHook);

    LString ToString() const override;

private:
    void Clear();
    void ClearClasses();
    bool CollectMeshes();
    bool LinkOlderFrames();

    int fFrameCount;
    LFrame** fppFrames;
    LFrame* fpRoot;
    int fMeshCount;
    LMesh** fppMeshes;
    int fTreeFlag;
    LAnimationCtrl* fpAnimationCtrl;
    LLipSyncPlayer* fpLipSyncPlayer;
    LIUpdateHook* fpUpdateHook;
    int fClassCounts[kClassCount];
    LFrame** fppClasses[kClassCount];
};
