/*
 * Builds the nodes of a loose quadtree and splits them on demand. SetupChildren makes four default
 * nodes in one block and gives each its square through Place, linking parent and child both ways.
 * The destructor releases that block, which takes the whole subtree down with it.
 */
#include "LQuadTreeLooseNode.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LQuadTreeLooseNode::LQuadTreeLooseNode(const LVector2& aCenter, int aDepth, float aSize,
                                       LQuadTreeLooseNode* apParent)
    : fCenter(aCenter),
      fDepth(aDepth),
      fSize(aSize),
      fLooseBox(aCenter - aSize, aCenter + aSize),
      fpParent(apParent),
      fpChildren{}
{
}

LQuadTreeLooseNode::LQuadTreeLooseNode() : fDepth(0), fSize(0.0f), fpParent(nullptr), fpChildren{} {}

// Children and listed objects are left untouched, so children made earlier would keep squares
// derived from the old values.
void LQuadTreeLooseNode::Place(const LVector2& aCenter, int aDepth, float aSize, LQuadTreeLooseNode* apParent)
{
    fCenter = aCenter;
    fDepth = aDepth;
    fSize = aSize;
    fLooseBox = LBox2(aCenter - aSize, aCenter + aSize);
    fpParent = apParent;
}

LQuadTreeLooseNode::~LQuadTreeLooseNode()
{
    // The first child is the start of the block that holds them all.
    delete[] GetChild(0);
}

bool LQuadTreeLooseNode::SetupChildren()
{
    if (HasChildren())
    {
        LASSERT_FAILURE(u"SetupChildren failure.");
        return false;
    }
    LQuadTreeLooseNode* block = LNEW LQuadTreeLooseNode[kChildren];
    if (!block)
        return false;
    // A node centred on 0 with size 100 gets child centres at -25 and 25, each child with size 50.
    const float offset = fSize * 0.25f;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
        {
            const LVector2 center(fCenter.x + (x ? offset : -offset), fCenter.y + (y ? offset : -offset));
            // The index has to match GetChild, and [0][0] has to be the start of the block,
            // because the destructor passes that pointer to delete[].
            fpChildren[x][y] = &block[2 * x + y];
            fpChildren[x][y]->Place(center, fDepth + 1, fSize * 0.5f, this);
        }
    return true;
}
