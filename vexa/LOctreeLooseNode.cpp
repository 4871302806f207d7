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

LOctreeLooseNode::~LOctreeLooseNode()
{
    for (int i = 0; i < kChildren; ++i)
        delete GetChild(i);
}

bool LOctreeLooseNode::SetupChildren()
{
    if (HasChildren())
    {
        LASSERT_FAILURE(u"SetupChildren failure.");
        return false;
    }
    const float offset = fSize * 0.25f;
    bool built = true;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 2; ++z)
            {
                const LVector3 center(fCenter.x + (x ? offset : -offset), fCenter.y + (y ? offset : -offset),
                                      fCenter.z + (z ? offset : -offset));
                fpChildren[x][y][z] = LNEW LOctreeLooseNode(center, fDepth + 1, fSize * 0.5f, this);
                built = built && fpChildren[x][y][z];
            }
    return built;
}
