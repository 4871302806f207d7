// LOctreeLooseNode: one cube of a loose octree. Its loose box is the cube
// doubled about its centre, so an object no larger than the cube always fits
// inside the loose box wherever its centre falls in the cube.
#pragma once

#include "LBox3.h"
#include "LVector3.h"
#include "container/LVector.h"

struct LOctreeLooseNode
{
    static constexpr int kChildren = 8;

    LOctreeLooseNode(const LVector3& aCenter, int aDepth, float aSize, LOctreeLooseNode* apParent);
    // A node to be placed with Place: the children are made together, in
    // one block, as a tree of many levels has thousands of nodes.
    LOctreeLooseNode();
    void Place(const LVector3& aCenter, int aDepth, float aSize, LOctreeLooseNode* apParent);
    // Deletes the children; the listed objects are not the node's.
    ~LOctreeLooseNode();
    LOctreeLooseNode(const LOctreeLooseNode&) = delete;
    LOctreeLooseNode& operator=(const LOctreeLooseNode&) = delete;

    bool HasChildren() const { return fpChildren[0][0][0] != nullptr; }
    // Index 4x + 2y + z, the order in which the queries visit the children.
    LOctreeLooseNode* GetChild(int aIndex) const
    {
        return fpChildren[aIndex >> 2][(aIndex >> 1) & 1][aIndex & 1];
    }
    // The child whose half holds aPoint on every axis (upper half from the
    // centre on).
    LOctreeLooseNode* ChildFor(const LVector3& aPoint) const
    {
        return fpChildren[aPoint.x >= fCenter.x][aPoint.y >= fCenter.y][aPoint.z >= fCenter.z];
    }
    // Creates the eight children, each a quarter of this cube's size off its
    // centre; a node that already has children is refused.
    bool SetupChildren();

    LVector3 fCenter;
    int fDepth;
    float fSize;
    LBox3 fLooseBox;
    LOctreeLooseNode* fpParent;
    // [x][y][z]: 0 the lower half of that axis, 1 the upper half.
    LOctreeLooseNode* fpChildren[2][2][2];
    // Untyped object pointers, not owned.
    LVector fObjects;
};
