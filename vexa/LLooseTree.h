// The steps that the loose octree and the loose quadtree share, written once
// over their node types. A node type provides kChildren, GetChild (index in
// the trees' index order: the last axis varies fastest), HasChildren,
// SetupChildren, fObjects and, for filing, ChildFor (the child on the side of
// a point).
#pragma once

#include "container/LVector.h"
#include "memory/LMemoryManager.h"

namespace loosetree {

// How many levels below the root an object of largest extent aExtent is
// filed: the deepest level whose node size is at least aExtent, the root
// when aExtent exceeds half the tree size.
inline int FilingDepth(float aExtent, float aTreeSize, int aLevels)
{
    float half = aTreeSize * 0.5f;
    int depth = 0;
    while (depth < aLevels - 1 && aExtent <= half)
    {
        ++depth;
        half *= 0.5f;
    }
    return depth;
}

// Creates aLevelsBelow levels of children under apNode; false when a node
// could not be made.
template <class Node>
bool Build(Node* apNode, int aLevelsBelow)
{
    if (aLevelsBelow < 1)
        return true;
    if (!apNode->SetupChildren())
        return false;
    if (aLevelsBelow < 2)
        return true;
    for (int i = 0; i < Node::kChildren; ++i)
        if (!Build(apNode->GetChild(i), aLevelsBelow - 1))
            return false;
    return true;
}

// Replaces the tree under aRoot by a complete tree of aLevels levels (at
// least 1) around a root of aSize at aCenter; a tree that could not be made
// in full is discarded (aRoot null) and the answer is false.
template <class Node, class Point>
bool Rebuild(Node*& apRoot, const Point& aCenter, float aSize, int aLevels)
{
    delete apRoot;
    apRoot = LNEW Node(aCenter, 0, aSize, nullptr);
    if (apRoot && Build(apRoot, aLevels - 1))
        return true;
    // A partial tree would file objects into missing nodes.
    delete apRoot;
    apRoot = nullptr;
    return false;
}

// Files apObject aDepth levels below the root, descending toward aCenter.
template <class Node, class Point>
bool File(Node* apRoot, int aDepth, const Point& aCenter, void* apObject)
{
    Node* node = apRoot;
    for (int d = 0; d < aDepth; ++d)
        node = node->ChildFor(aCenter);
    return node->fObjects.Add(apObject) != 0;
}

// Appends the subtree depth first, a node before its children. A node that
// aEnter refuses hides its subtree; with aOnlyNonEmpty a node without
// objects is passed over but its children are still entered. False when an
// append failed.
template <class Node, class Enter>
bool Collect(const Node* apNode, LVector& aNodes, bool aOnlyNonEmpty, const Enter& aEnter)
{
    if (!aEnter(*apNode))
        return true;
    bool appended = true;
    if (!aOnlyNonEmpty || apNode->fObjects.GetCount() > 0)
        appended = aNodes.Add(const_cast<Node*>(apNode)) != 0;
    if (!apNode->HasChildren())
        return appended;
    for (int i = 0; i < Node::kChildren; ++i)
        if (!Collect(apNode->GetChild(i), aNodes, aOnlyNonEmpty, aEnter))
            appended = false;
    return appended;
}

// Deletes, as Object, every object that the nodes of aNodes list (for trees
// that own what they file).
template <class Node, class Object>
void DeleteListed(const LVector& aNodes)
{
    for (int n = 0; n < aNodes.GetCount(); ++n)
    {
        const Node* node = static_cast<const Node*>(aNodes[n]);
        for (int i = 0; i < node->fObjects.GetCount(); ++i)
            delete static_cast<Object*>(node->fObjects[i]);
    }
}

} // namespace loosetree
