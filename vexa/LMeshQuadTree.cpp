/*
 * Files world-space triangles in a loose quadtree by their x/z extent and finds the ground height
 * at a point. AddMesh drops y when it makes the box but the triangle records keep it, so
 * IntersectsVertLineThruPt can choose candidates in the plane and then compute the height from the
 * full corners. Both queries answer false until the tree has a root.
 */
#include "LMeshQuadTree.h"

#include "LLine3.h"
#include "LLooseTree.h"
#include "LMeshTriangle.h"
#include "LPolygon.h"
#include "LVector4.h"
#include "container/LVector.h"
#include "stdlib/LLog.h"

LMeshQuadTree::LMeshQuadTree() {}

LMeshQuadTree::~LMeshQuadTree()
{
    if (!GetRoot())
        return;
    LVector nodes;
    if (!GetAllNodes(nodes))
        LASSERT_FAILURE(u"");
    loosetree::DeleteListed<LQuadTreeLooseNode, LMeshTriangle>(nodes);
}

bool LMeshQuadTree::AddMesh(const LString& aId, LMesh* apMesh, const LMatrix& aMatrix)
{
    // Tested before the loop, because the loop adds aId once per triangle and would otherwise meet
    // its own entries.
    if (fMeshIds.Contains(aId))
    {
        LASSERT_FAILURE(LString(u"AddMesh failure. Duplicate id:") + aId);
        return false;
    }
    LVector triangles;
    bool added = LMeshTriangle::ReadMesh(apMesh, aMatrix, triangles);
    for (int i = 0; i < triangles.GetCount(); ++i)
    {
        LMeshTriangle* triangle = static_cast<LMeshTriangle*>(triangles[i]);
        LBox2 box;
        box.SetEmpty()
            .AddPoint(LVector2(triangle->fVertex0.x, triangle->fVertex0.z))
            .AddPoint(LVector2(triangle->fVertex1.x, triangle->fVertex1.z))
            .AddPoint(LVector2(triangle->fVertex2.x, triangle->fVertex2.z));
        if (!fMeshIds.Add(aId) || !Insert(triangle, box))
        {
            // A triangle no node lists would never be released.
            delete triangle;
            added = false;
            continue;
        }
        triangle->fMeshIndex = fMeshIds.GetCount() - 1;
    }
    return added;
}

bool LMeshQuadTree::IntersectsVertLineThruPt(const LVector2& aPoint, LVector3& aOut)
{
    if (!GetRoot())
    {
        LASSERT_FAILURE(u"IntersectsVertLineThruPt failure. NULL root.");
        return false;
    }
    LVector nodes;
    GetNodesPoint(aPoint, nodes, true);
    LLine3 vertical;
    // An unbounded line through y = 0 reaches ground below zero as well as above.
    vertical.SetFromDirection(LVector3(aPoint.x, 0.0f, aPoint.y), LVector3(0.0f, 1.0f, 0.0f), LLine3::kLine);
    for (int n = 0; n < nodes.GetCount(); ++n)
    {
        const LQuadTreeLooseNode* node = static_cast<const LQuadTreeLooseNode*>(nodes[n]);
        for (int t = 0; t < node->fObjects.GetCount(); ++t)
        {
            const LMeshTriangle* triangle = static_cast<const LMeshTriangle*>(node->fObjects[t]);
            const LVector2 corners[3] = {LVector2(triangle->fVertex0.x, triangle->fVertex0.z),
                                         LVector2(triangle->fVertex1.x, triangle->fVertex1.z),
                                         LVector2(triangle->fVertex2.x, triangle->fVertex2.z)};
            // The open flag does not matter here, as the containment test joins the last corner to
            // the first anyway.
            const LPolygon projection(corners, 3, false);
            const LIBoundary& boundary = projection;
            if (!boundary.ContainsPoint(aPoint))
                continue;
            LVector4 plane;
            plane.SetPlane(triangle->fVertex0, triangle->fVertex1, triangle->fVertex2);
            LVector3 hit;
            // When the plane yields no point, the search moves on to the next triangle.
            if (plane.IntersectLine(vertical, hit))
            {
                // The first hit ends the search, so where ground is stacked the node and filing
                // order decide, not the height.
                aOut = hit;
                return true;
            }
        }
    }
    return false;
}

bool LMeshQuadTree::GetObjectsContainingPt(const LVector2& aPoint, LVector& aObjects)
{
    if (!GetRoot())
    {
        LASSERT_FAILURE(u"GetObjectsContainingPt failure. NULL root.");
        return false;
    }
    aObjects.Clear();
    // Descends along one path and takes the first triangle of a node without testing it against
    // aPoint. A node without children ends the walk.
    for (const LQuadTreeLooseNode* node = GetRoot(); node; node = node->HasChildren() ? node->ChildFor(aPoint) : nullptr)
        if (node->fObjects.GetCount() > 0)
            aObjects.Add(node->fObjects[0]);
    return aObjects.GetCount() > 0;
}
