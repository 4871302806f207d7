// LQuadTreeLoose: a spatial index of objects with a 2-D bounding box, in the
// tree's own two coordinates (the ground tree files world x and z). The tree
// is complete: every node of every level exists from Create on. An object is
// filed in one node, chosen by its largest extent (the deepest level whose
// squares are at least that large) and by the centre of its box; queries hand
// out nodes, whose object lists the caller examines.
//
// The tree stores untyped pointers and never owns or looks inside them. The
// node pointers handed out by the queries stay the tree's.
#pragma once

#include "LQuadTreeLooseNode.h"
#include "object/LBase.h"

class LBox2;
class LVector;
class LVector2;

class LQuadTreeLoose : public LBase
{
public:
    LQuadTreeLoose();
    // Deletes every node; the listed objects are left alone.
    ~LQuadTreeLoose() override;
    LQuadTreeLoose(const LQuadTreeLoose&) = delete;
    LQuadTreeLoose& operator=(const LQuadTreeLoose&) = delete;

    // Builds the complete tree of aLevels levels (at least 1) around a root
    // square of edge aSize, replacing any earlier tree and its filings.
    bool Create(const LVector2& aCenter, float aSize, int aLevels);
    // Files apObject once; filing it again lists it twice. An object whose
    // centre lies outside the root still descends by the centre comparisons.
    bool Insert(void* apObject, const LBox2& aBox);

    // The queries answer false without touching aNodes when the tree has not
    // been created; otherwise they empty aNodes and append the nodes depth
    // first, a node before its children, children in index order.
    bool GetAllNodes(LVector& aNodes) const;
    // Nodes whose loose box contains the point (edges included).
    bool GetNodesPoint(const LVector2& aPoint, LVector& aNodes, bool aOnlyNonEmpty) const;
    // Where aValue lies against aBox on axis 0 (x) or 1 (y): -1 at or below
    // the minimum, 1 at or above the maximum, 0 between. Any other axis is
    // reported and answers 2.
    int Classify(int aAxis, float aValue, const LBox2& aBox) const;

    const LQuadTreeLooseNode* GetRoot() const { return fpRoot; }
    float GetSize() const { return fSize; }
    int GetLevels() const { return fLevels; }

private:
    LQuadTreeLooseNode* fpRoot;
    float fSize;
    int fLevels;
};
