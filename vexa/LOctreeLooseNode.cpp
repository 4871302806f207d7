/*
 * Makes one octree cube and its eight children, which SetupChildren allocates as a single block
 * and the destructor releases as one.
 */
#include "LOctreeLooseNode.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LOctreeLooseNode::LOctreeLooseNode(const LVector3& aCenter, int aDepth, float aSize, LOctreeLooseNode* apParent)
    : fCenter(aCenter),
      fDepth(aDepth),
      fSize(aSize),
      fLooseBox(aCenter - aSize, aCenter + aSize),
      fpParent(apParent),
      fpChildren{}
{
}

LOctreeLooseNode::LOctreeLooseNode() : fDepth(0), fSize(0.0f), fpParent(nullptr), fpChildren{} {}

void LOctreeLooseNode::Place(const LVector3& aCenter, int aDepth, float aSize, LOctreeLooseNode* apParent)
{
    fCenter = aCenter;
    fDepth = aDepth;
    fSize = aSize;
    // Reaching a full aSize each way doubles the cube: edge 8 gives a box of edge 16.
    fLooseBox = LBox3(aCenter - aSize, aCenter + aSize);
    fpParent = apParent;
}

// Deleting the block runs the children's destructors and so frees the whole subtree; on a leaf
// GetChild(0) is null and nothing happens.
LOctreeLooseNode::~LOctreeLooseNode()
{
    // The first child is the start of the block that holds them all.
    delete[] GetChild(0);
}

bool LOctreeLooseNode::SetupChildren()
{
    if (HasChildren())
    {
        LASSERT_FAILURE(u"SetupChildren failure.");
        return false;
    }
    LOctreeLooseNode* block = LNEW LOctreeLooseNode[kChildren];
    if (!block)
        return false;
    // A cube of edge 8 gets children of edge 4 whose centres lie 2 off its own on each axis.
    const float offset = fSize * 0.25f;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 2; ++z)
            {
                const LVector3 center(fCenter.x + (x ? offset : -offset), fCenter.y + (y ? offset : -offset),
                                      fCenter.z + (z ? offset : -offset));
                // The block index must match GetChild's, so that child 0 is the start of the
                // block, the pointer the destructor has to release.
                fpChildren[x][y][z] = &block[4 * x + 2 * y + z];
                fpChildren[x][y][z]->Place(center, fDepth + 1, fSize * 0.5f, this);
            }
    return true;
}
