// LMesh: static geometry, one vertex buffer, one index list for the whole
// mesh and the subsets that draw ranges of it. The mesh owns all three.
#pragma once

#include "object/LIObject.h"

class LIndexBuffer;
class LMeshSubset;
class LVertexBuffer;

class LMesh : public LIObject
{
public:
    LMesh();
    ~LMesh() override;
    LMesh(const LMesh&) = delete;
    LMesh& operator=(const LMesh&) = delete;

    // Take ownership of a new buffer and delete the previous one; null is
    // reported and refused.
    bool SetVertexBuffer(LVertexBuffer* apBuffer);
    bool SetIndexBuffer(LIndexBuffer* apBuffer);
    // Takes ownership of the subset and becomes its mesh.
    bool AddSubset(LMeshSubset* apSubset);

    LVertexBuffer* GetVertexBuffer() const { return fpVertexBuffer; }
    LIndexBuffer* GetIndexBuffer() const { return fpIndexBuffer; }
    int GetSubsetCount() const { return fSubsetCount; }
    // Null outside 0..count - 1.
    LMeshSubset* GetSubset(int aIndex) const;

    LString ToString() const override;

private:
    int fSubsetCount;
    LMeshSubset** fppSubsets;
    LVertexBuffer* fpVertexBuffer;
    LIndexBuffer* fpIndexBuffer;
};
