/*
 * Turns meshes into world-space triangles, files them in the loose octree and answers ray queries
 * on them. AddMesh fills both the id list and the nodes, and a triangle's fMeshIndex ties the two
 * together. Pick scales its direction, lets GetObjectsIntersectingRay gather the hit points and
 * keeps the nearest. Create must have built the nodes first, since without a root Insert refuses
 * the triangles and AddMesh deletes them.
 */
#include "LMeshOctree.h"

#include "LLine3.h"
#include "LLooseTree.h"
#include "LMeshTriangle.h"
#include "LVector4.h"
#include "container/LVector.h"
#include "container/LVectorInt.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LMeshOctree::LMeshOctree() {}

LMeshOctree::~LMeshOctree()
{
    // The triangles must go here, while the nodes that list them still exist: the base destructor,
    // which runs afterwards, deletes only the nodes.
    if (!GetRoot())
        return;
    LVector nodes;
    if (!GetAllNodes(nodes))
        LASSERT_FAILURE(u"");
    loosetree::DeleteListed<LOctreeLooseNode, LMeshTriangle>(nodes);
}

bool LMeshOctree::AddMesh(const LString& aId, LMesh* apMesh, const LMatrix& aMatrix)
{
    LVector triangles;
    bool added = LMeshTriangle::ReadMesh(apMesh, aMatrix, triangles);
    for (int i = 0; i < triangles.GetCount(); ++i)
    {
        LMeshTriangle* triangle = static_cast<LMeshTriangle*>(triangles[i]);
        LBox3 box;
        box.SetEmpty().AddPoint(triangle->fVertex0).AddPoint(triangle->fVertex1).AddPoint(triangle->fVertex2);
        if (!fMeshIds.Add(aId) || !Insert(triangle, box))
        {
            // A triangle no node lists would never be released.
            LASSERT_FAILURE(u"");
            delete triangle;
            added = false;
            continue;
        }
        // Each triangle has just added its own id entry, so the last entry is the right one. The
        // node holds the pointer, which lets the index be set after filing.
        triangle->fMeshIndex = fMeshIds.GetCount() - 1;
    }
    return added;
}

bool LMeshOctree::GetObjectsIntersectingRay(const LVector3& aOrigin, const LVector3& aDirection,
                                            LVectorInt& aMeshIndices, LVector& aHitPoints)
{
    if (!GetRoot())
    {
        LASSERT_FAILURE(u"GetObjectsIntersectingRay failure. Root undefined.");
        return false;
    }
    LVector nodes;
    // The nodes only narrow the choice by loose box; their triangles are still tested against the
    // segment.
    if (!GetNodesRay(aOrigin, aDirection, nodes, true))
    {
        LASSERT_FAILURE(u"GetNodesRay failure.");
        return false;
    }
    const LLine3 segment(aOrigin, aOrigin + aDirection, LLine3::kSegment);
    for (int n = 0; n < nodes.GetCount(); ++n)
    {
        const LOctreeLooseNode* node = static_cast<const LOctreeLooseNode*>(nodes[n]);
        for (int t = 0; t < node->fObjects.GetCount(); ++t)
        {
            const LMeshTriangle* triangle = static_cast<const LMeshTriangle*>(node->fObjects[t]);
            LVector3 hit;
            if (!IntersectTriangle(segment, triangle->fVertex0, triangle->fVertex1, triangle->fVertex2, hit))
                continue;
            LVector3* point = LNEW LVector3(hit);
            if (!point)
                continue;
            if (!aHitPoints.Add(point))
            {
                delete point;
                continue;
            }
            aMeshIndices.Add(triangle->fMeshIndex);
        }
    }
    return true;
}

bool LMeshOctree::Pick(const LVector3& aOrigin, const LVector3& aDirection, LVector3& aPoint, float aLength)
{
    LVectorInt meshIndices;
    LVector hits;
    // aLength counts in multiples of aDirection: direction (0, 0, 2) with length 10 searches 20
    // units.
    const bool gathered = GetObjectsIntersectingRay(aOrigin, aDirection * aLength, meshIndices, hits);
    if (!gathered)
        LASSERT_FAILURE(u"Pick failure.");
    const LVector3* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < hits.GetCount(); ++i)
    {
        const LVector3* hit = static_cast<const LVector3*>(hits[i]);
        const LVector3 d = aOrigin - *hit;
        const float distance = (d.x * d.x + d.y * d.y) + d.z * d.z;
        // Squared distances order the hits as true distances would, without a square root.
        if (!best || distance < bestDistance)
        {
            best = hit;
            bestDistance = distance;
        }
    }
    if (best)
        aPoint = *best;
    // best points into this list, so its value is copied to aPoint before the hits are deleted.
    for (int i = 0; i < hits.GetCount(); ++i)
        delete static_cast<LVector3*>(hits[i]);
    return gathered && best;
}
