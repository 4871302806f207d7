/*
 * Builds a complete octree, files objects by size and centre, and collects the nodes a query
 * accepts. Create records the size and level count from which Insert picks a depth, so filing
 * follows creation; the queries differ in the test they hand to Collect.
 */
#include "LOctreeLoose.h"

#include "LBox3.h"
#include "LLooseTree.h"
#include "container/LVector.h"
#include "stdlib/LLog.h"

LOctreeLoose::LOctreeLoose() : fpRoot(nullptr), fSize(0.0f), fLevels(0) {}

LOctreeLoose::~LOctreeLoose()
{
    delete fpRoot;
}

bool LOctreeLoose::Create(const LVector3& aCenter, float aSize, int aLevels)
{
    if (aLevels < 1)
    {
        LASSERT_FAILURE(u"Invalid number of levels (minimum = 1).");
        return false;
    }
    fSize = aSize;
    fLevels = aLevels;
    return loosetree::Rebuild(fpRoot, aCenter, aSize, aLevels);
}

bool LOctreeLoose::Insert(void* apObject, const LBox3& aBox)
{
    if (!apObject)
    {
        LASSERT_FAILURE(u"Insert failure. NULL arg.");
        return false;
    }
    if (!fpRoot)
        return false;
    const LVector3 center((aBox.fMin.x + aBox.fMax.x) * 0.5f, (aBox.fMin.y + aBox.fMax.y) * 0.5f,
                          (aBox.fMin.z + aBox.fMax.z) * 0.5f);
    // With size 100 and 4 levels, an extent of 20 passes 50 and 25 but not 12.5, so it is filed at
    // depth 2, in a cube of edge 25.
    return loosetree::File(fpRoot, loosetree::FilingDepth(aBox.GetMaxExtent(), fSize, fLevels), center, apObject);
}

bool LOctreeLoose::GetAllNodes(LVector& aNodes) const
{
    if (!fpRoot)
        return false;
    aNodes.Clear();
    return loosetree::Collect(fpRoot, aNodes, false, [](const LOctreeLooseNode&) { return true; });
}

bool LOctreeLoose::GetNodesPoint(const LVector3& aPoint, LVector& aNodes, bool aOnlyNonEmpty) const
{
    if (!fpRoot)
        return false;
    aNodes.Clear();
    // Refusing a node may hide its subtree: a child's loose box reaches 0.25 + 0.5 = 0.75 of the
    // parent's size from the parent's centre, within the parent's own reach of 1.
    loosetree::Collect(fpRoot, aNodes, aOnlyNonEmpty, [&aPoint](const LOctreeLooseNode& aNode) {
        return aNode.fLooseBox.ContainsPoint(aPoint);
    });
    return true;
}

bool LOctreeLoose::GetNodesRay(const LVector3& aOrigin, const LVector3& aDirection, LVector& aNodes,
                               bool aOnlyNonEmpty) const
{
    if (!fpRoot)
        return false;
    aNodes.Clear();
    loosetree::Collect(fpRoot, aNodes, aOnlyNonEmpty, [&aOrigin, &aDirection](const LOctreeLooseNode& aNode) {
        float fraction = 0.0f;
        return aNode.fLooseBox.IntersectRay(aOrigin, aDirection, fraction);
    });
    return true;
}
