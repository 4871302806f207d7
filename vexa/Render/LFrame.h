// LFrame: one node of a draw element's frame tree: a named transform that
// may carry one static or skinned mesh, which it owns. Its children form a
// chain: the first child, then that child's next sibling, and so on. The
// frames themselves are owned by the draw element's frame array (or, for a
// tree read on its own, deleted with DeleteTree); a frame deletes no other
// frame. Tree walks are iterative, so long chains and deep trees from a file
// cost no stack.
#pragma once

#include "LMatrix.h"
#include "container/LString.h"
#include "object/LIObject.h"

#include <vector>

class LMesh;
class LVector;

// HashString ("Biped", 7, case kept): the name hash of a character's root.
extern const unsigned int BipedNameHash;

class LFrame : public LIObject
{
public:
    // Identity matrices, no name, mesh or links.
    LFrame();
    ~LFrame() override;
    LFrame(const LFrame&) = delete;
    LFrame& operator=(const LFrame&) = delete;

    // One current frame record with its child and sibling records. Frames it
    // had linked are deleted first. On failure every frame it created is
    // deleted again and the links stay empty.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;
    // One older frame record; the links stay ids until the element resolves
    // them. The mesh is kept only when it was read whole.
    bool ReadOlderFormat(LIStream& aStream);

    // Combined = local × parent's combined (identity without a parent), then
    // the child chain with this frame as parent and the siblings with aParent.
    void UpdateMatrices(LFrame* apParent);
    // Appends the frame, its child subtree, then its sibling subtree.
    bool CollectFrames(LVector* apFrames);
    // First frame in that order named aName (case-sensitive), or null.
    LFrame* FindFrame(const LString& aName);
    LFrame* GetRoot();
    // The parent of this frame and its siblings becomes apParent; every
    // child's parent becomes its own parent frame, down the tree.
    void SetParents(LFrame* apParent);
    // Draws the mesh: a skinned one with the identity world transform, a
    // static one with the combined matrix. True.
    bool Render();
    // Not implemented: reported, false.
    bool Update();

    // Appends aRoot, its child subtree and its sibling subtree, in that order.
    static void CollectTree(LFrame* apRoot, std::vector<LFrame*>& aFrames);
    // Deletes aRoot, its child subtree and its sibling chain.
    static void DeleteTree(LFrame* apRoot);
    // An 8-bit name of the older format: a length, then that many bytes, the
    // name ending at the first zero byte.
    static bool ReadByteName(LIStream& aStream, LString& aName);

    unsigned int GetId() const { return fId; }
    unsigned int GetNameHash() const { return fNameHash; }
    const LString& GetName() const { return fName; }
    // Sets the name and its hash.
    void SetName(const LString& aName);
    LMesh* GetMesh() const { return fpMesh; }
    // Takes ownership, deleting the previous mesh, and becomes its frame.
    void SetMesh(LMesh* apMesh);
    LMatrix& GetBindMatrix() { return fBindMatrix; }
    LMatrix& GetLocalMatrix() { return fLocalMatrix; }
    LMatrix& GetCombinedMatrix() { return fCombinedMatrix; }
    const LMatrix& GetCombinedMatrix() const { return fCombinedMatrix; }
    LFrame* GetParent() const { return fpParent; }
    LFrame* GetSibling() const { return fpSibling; }
    LFrame* GetChild() const { return fpChild; }
    void SetParent(LFrame* apFrame) { fpParent = apFrame; }
    void SetSibling(LFrame* apFrame) { fpSibling = apFrame; }
    void SetChild(LFrame* apFrame) { fpChild = apFrame; }
    // Older format only: the ids the links name.
    unsigned int GetSiblingId() const { return fSiblingId; }
    unsigned int GetChildId() const { return fChildId; }

    LString ToString() const override;

private:
    // Hash, name, mesh and the two matrices of a current record.
    bool ReadFields(LIStream& aStream);
    bool WriteFields(LIStream& aStream);

    unsigned int fId;
    unsigned int fNameHash;
    LString fName;
    LMesh* fpMesh;
    LMatrix fBindMatrix;
    LMatrix fLocalMatrix;
    LMatrix fCombinedMatrix;
    LFrame* fpParent;
    LFrame* fpSibling;
    LFrame* fpChild;
    unsigned int fSiblingId;
    unsigned int fChildId;
};
