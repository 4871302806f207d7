// LOctreeLoose: a spatial index of objects with a 3-D bounding box. The tree
// is complete: every node of every level exists from Create on. An object is
// filed in one node, chosen by its largest extent (the deepest level whose
// cubes are at least that large) and by the centre of its box; queries hand
// out nodes, whose object lists the caller examines.
//
// The tree stores untyped pointers and never owns or looks inside them. The
// node pointers handed out by the queries stay the tree's.
#pragma once

#include "LOctreeLooseNode.h"
#include "object/LBase.h"

class LBox3;
class LVector;
class LVector3;

class LOctreeLoose : public LBase
{
public:
    LOctreeLoose();
    // Deletes every node; the listed objects are left alone.
    ~LOctreeLoose() override;
    LOctreeLoose(const LOctreeLoose&) = delete;
    LOctreeLoose& operator=(const LOctreeLoose&) = delete;

    // Builds the complete tree of aLevels levels (at least 1) around a root
    // cube of edge aSize, replacing any earlier tree and its filings.
    bool Create(const LVector3& aCenter, float aSize, int aLevels);
    // Files apObject once; filing it again lists it twice. An object whose
    // centre lies outside the root still descends by the centre comparisons.
    bool Insert(void* apObject, const LBox3& aBox);

    // The queries answer false without touching aNodes when the tree has not
    // been created; otherwise they empty aNodes and append the nodes depth
    // first, a node before its children, children in index order.
    bool GetAllNodes(LVector& aNodes) const;
    // Nodes whose loose box contains the point (faces included).
    bool GetNodesPoint(const LVector3& aPoint, LVector& aNodes, bool aOnlyNonEmpty) const;
    // Nodes whose loose box the segment aOrigin .. aOrigin + aDirection meets.
    bool GetNodesRay(const LVector3& aOrigin, const LVector3& aDirection, LVector& aNodes,
                     bool aOnlyNonEmpty) const;

    const LOctreeLooseNode* GetRoot() const { return fpRoot; }
    float GetSize() const { return fSize; }
    int GetLevels() const { return fLevels; }

private:
    LOctreeLooseNode* fpRoot;
    float fSize;
    int fLevels;
};
