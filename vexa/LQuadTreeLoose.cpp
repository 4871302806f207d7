/*
 * Ties the tree object to the loosetree functions that build, descend and walk its nodes. Create
 * records the root edge and level count, and Insert later derives the filing depth from them, so
 * Create has to come first. Until a root exists, Insert and the node queries answer false.
 */
#include "LQuadTreeLoose.h"

#include "LBox2.h"
#include "LLooseTree.h"
#include "container/LVector.h"
#include "stdlib/LLog.h"

LQuadTreeLoose::LQuadTreeLoose() : fpRoot(nullptr), fSize(0.0f), fLevels(0) {}

LQuadTreeLoose::~LQuadTreeLoose()
{
    delete fpRoot;
}

bool LQuadTreeLoose::Create(const LVector2& aCenter, float aSize, int aLevels)
{
    // Refused before any field changes, so an earlier tree stays usable.
    if (aLevels < 1)
    {
        LASSERT_FAILURE(u"Invalid number of levels (minimum = 1).");
        return false;
    }
    fSize = aSize;
    fLevels = aLevels;
    return loosetree::Rebuild(fpRoot, aCenter, aSize, aLevels);
}

bool LQuadTreeLoose::Insert(void* apObject, const LBox2& aBox)
{
    if (!apObject)
    {
        LASSERT_FAILURE(u"Insert failure. NULL arg.");
        return false;
    }
    if (!fpRoot)
        return false;
    const LVector2 center((aBox.fMin.x + aBox.fMax.x) * 0.5f, (aBox.fMin.y + aBox.fMax.y) * 0.5f);
    return loosetree::File(fpRoot, loosetree::FilingDepth(aBox.GetMaxExtent(), fSize, fLevels), center, apObject);
}

bool LQuadTreeLoose::GetAllNodes(LVector& aNodes) const
{
    if (!fpRoot)
        return false;
    aNodes.Clear();
    return loosetree::Collect(fpRoot, aNodes, false, [](const LQuadTreeLooseNode&) { return true; });
}

bool LQuadTreeLoose::GetNodesPoint(const LVector2& aPoint, LVector& aNodes, bool aOnlyNonEmpty) const
{
    if (!fpRoot)
        return false;
    aNodes.Clear();
    // Collect's answer is dropped: true means the tree exists, even if aNodes ends up empty.
    loosetree::Collect(fpRoot, aNodes, aOnlyNonEmpty, [&aPoint](const LQuadTreeLooseNode& aNode) {
        return aNode.fLooseBox.ContainsPoint(aPoint);
    });
    return true;
}

int LQuadTreeLoose::Classify(int aAxis, float aValue, const LBox2& aBox) const
{
    float low = 0.0f;
    float high = 0.0f;
    if (aAxis == 0)
    {
        low = aBox.fMin.x;
        high = aBox.fMax.x;
    }
    else if (aAxis == 1)
    {
        low = aBox.fMin.y;
        high = aBox.fMax.y;
    }
    else
    {
        LASSERT_FAILURE(u"Invalid orientation.");
        return 2;
    }
    // The bounds count as outside: for x from 2 to 5, 2 gives -1, 3 gives 0 and 5 gives 1. With
    // equal bounds this test wins, giving -1.
    if (aValue <= low)
        return -1;
    if (aValue >= high)
        return 1;
    return 0;
}
