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

LQuadTreeLooseNode::~LQuadTreeLooseNode()
{
    for (int i = 0; i < kChildren; ++i)
        delete GetChild(i);
}

bool LQuadTreeLooseNode::SetupChildren()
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
        {
            const LVector2 center(fCenter.x + (x ? offset : -offset), fCenter.y + (y ? offset : -offset));
            fpChildren[x][y] = LNEW LQuadTreeLooseNode(center, fDepth + 1, fSize * 0.5f, this);
            built = built && fpChildren[x][y];
        }
    return built;
}
