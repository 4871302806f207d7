// LMeshOctree: the triangles of a scene's meshes, in world space, filed in a
// loose octree, for picking: which triangles a ray meets and where a pick
// ray first meets one. The tree owns its triangle records.
#pragma once

#include "LOctreeLoose.h"
#include "container/LVectorString.h"

class LMatrix;
class LMesh;
class LVectorInt;

class LMeshOctree : public LOctreeLoose
{
public:
    LMeshOctree();
    // Deletes every filed triangle, then the id list and the nodes.
    ~LMeshOctree() override;

    // Files every face of apMesh transformed by aMatrix; each triangle gets
    // an id entry of its own holding aId. Adding the same mesh again files
    // it again. False when the mesh lacks a buffer, a face had to be skipped
    // or a filing failed; triangles filed before stay filed.
    bool AddMesh(const LString& aId, LMesh* apMesh, const LMatrix& aMatrix);
    // Appends, for every triangle met by the segment aOrigin .. aOrigin +
    // aDirection, the hit point (a new LVector3 the caller owns) and the
    // triangle's id index. True also when nothing was hit.
    bool GetObjectsIntersectingRay(const LVector3& aOrigin, const LVector3& aDirection, LVectorInt& aMeshIndices,
                                   LVector& aHitPoints);
    // The hit of the segment aOrigin .. aOrigin + aDirection * aLength
    // nearest to aOrigin; the first found wins a tie. False, aPoint left
    // alone, when nothing was hit.
    bool Pick(const LVector3& aOrigin, const LVector3& aDirection, LVector3& aPoint, float aLength);

    const LVectorString& GetMeshIds() const { return fMeshIds; }

private:
    LVectorString fMeshIds;
};
