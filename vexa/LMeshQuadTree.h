// LMeshQuadTree: the ground triangles of a scene, in world space, filed in a
// loose quadtree by their extent in the horizontal x/z plane, for height
// queries. The tree's two coordinates are world x and z. The tree owns its
// triangle records.
#pragma once

#include "LQuadTreeLoose.h"
#include "container/LVectorString.h"

class LMatrix;
class LMesh;
class LVector3;

class LMeshQuadTree : public LQuadTreeLoose
{
public:
    LMeshQuadTree();
    // Deletes every filed triangle, then the id list and the nodes.
    ~LMeshQuadTree() override;

    // Files every face of apMesh transformed by aMatrix; each triangle gets
    // an id entry of its own holding aId. An id already present is refused.
    // False also when the mesh lacks a buffer, a face had to be skipped or a
    // filing failed; triangles filed before stay filed.
    bool AddMesh(const LString& aId, LMesh* apMesh, const LMatrix& aMatrix);
    // The point where the vertical line through (x, z) = aPoint meets the
    // first ground triangle, in node and filing order, whose x/z projection
    // contains aPoint. False when none does.
    bool IntersectsVertLineThruPt(const LVector2& aPoint, LVector3& aOut);
    // aObjects becomes the first triangle of every non-empty node on aPoint's
    // path from the root down to the deepest level; true when any was found.
    bool GetObjectsContainingPt(const LVector2& aPoint, LVector& aObjects);

    const LVectorString& GetMeshIds() const { return fMeshIds; }

private:
    LVectorString fMeshIds;
};
