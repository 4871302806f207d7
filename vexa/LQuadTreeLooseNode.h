// LQuadTreeLooseNode: one square of a loose quadtree. Its loose box is the
// square doubled about its centre, so an object no larger than the square
// always fits inside the loose box wherever its centre falls in the square.
#pragma once

#include "LBox2.h"
#include "LVector2.h"
#include "container/LVector.h"

struct LQuadTreeLooseNode
{
    static constexpr int kChildren = 4;

    LQuadTreeLooseNode(const LVector2& aCenter, int aDepth, float aSize, LQuadTreeLooseNode* apParent);
    // A node to be placed with Place: the children are made together, in
    // one block, as a tree of many levels has thousands of nodes.
    LQuadTreeLooseNode();
    void Place(const LVector2& aCenter, int aDepth, float aSize, LQuadTreeLooseNode* apParent);
    // Deletes the children; the listed objects are not the node's.
    ~LQuadTreeLooseNode();
    LQuadTreeLooseNode(const LQuadTreeLooseNode&) = delete;
    LQuadTreeLooseNode& operator=(const LQuadTreeLooseNode&) = delete;

    bool HasChildren() const { return fpChildren[0][0] != nullptr; }
    // Index 2x + y, the order in which the queries visit the children.
    LQuadTreeLooseNode* GetChild(int aIndex) const { return fpChildren[aIndex >> 1][aIndex & 1]; }
    // The child whose half holds aPoint on both axes (upper half from the
    // centre on).
    LQuadTreeLooseNode* ChildFor(const LVector2& aPoint) const
    {
        return fpChildren[aPoint.x >= fCenter.x][aPoint.y >= fCenter.y];
    }
    // Creates the four children, each a quarter of this square's size off
    // its centre; a node that already has children is refused.
    bool SetupChildren();

    LVector2 fCenter;
    int fDepth;
    float fSize;
    LBox2 fLooseBox;
    LQuadTreeLooseNode* fpParent;
    // [x][y]: 0 the lower half of that axis, 1 the upper half.
    LQuadTreeLooseNode* fpChildren[2][2];
    // Untyped object pointers, not owned.
    LVector fObjects;
};
