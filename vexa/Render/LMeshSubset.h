// LMeshSubset: a range of a mesh's faces drawn with one material and its
// own index list, which holds the subset's faces from its first index (the
// older-format reader copies them out of the mesh's list). The triangle
// trees, the picking code and the shadow volumes read each subset's faces
// from that list. Face start and vertex start are 0 for subsets of the
// current mesh-file format. The subset owns its index list.
#pragma once

#include "Render/LMaterial.h"

class LIStream;
class LIndexBuffer;
class LMesh;

class LMeshSubset
{
public:
    LMeshSubset();
    LMeshSubset(unsigned int aFaceCount, unsigned int aVertexCount, unsigned int aFaceStart,
                unsigned int aVertexStart);
    ~LMeshSubset();
    // Copies face count, vertex count, the index list (a copy of its own)
    // and the material; the copy belongs to no mesh.
    LMeshSubset(const LMeshSubset& aOther);
    LMeshSubset& operator=(const LMeshSubset& aOther);

    unsigned int GetFaceCount() const { return fFaceCount; }
    unsigned int GetVertexCount() const { return fVertexCount; }
    unsigned int GetFaceStart() const { return fFaceStart; }
    unsigned int GetVertexStart() const { return fVertexStart; }
    LMesh* GetMesh() const { return fpMesh; }
    void SetMesh(LMesh* apMesh) { fpMesh = apMesh; }
    // The subset's own index list; null until one is read or set.
    LIndexBuffer* GetIndexBuffer() const { return fpIndexBuffer; }
    // Takes ownership, deleting the previous list.
    void SetIndexBuffer(LIndexBuffer* apBuffer);
    // The faces the own index list holds whole, at most the face count; 0
    // without a list. Faces past this number are missing from the list.
    unsigned int GetListedFaceCount() const;
    // The three indices of face aFace (below GetListedFaceCount) as the own
    // list stores them, unsigned; the vertex start is not added.
    void GetFaceIndices(unsigned int aFace, unsigned int aIndices[3]) const;
    LMaterial& GetMaterial() { return fMaterial; }
    const LMaterial& GetMaterial() const { return fMaterial; }

    // Subset record: face count, vertex count, index-buffer record, material
    // record. The subset changes only when the whole record was read; a
    // texture that cannot be made leaves its material untextured.
    bool Read(LIStream& aStream);
    bool Write(LIStream& aStream);

    // Binds the index list when the mesh draws indexed (mesh flag 1), sets
    // the material and draws the faces as a list, or as a strip with mesh
    // flag 2. True when the rasterizer accepted every call.
    bool Render();

private:
    unsigned int fFaceCount;
    unsigned int fVertexCount;
    LIndexBuffer* fpIndexBuffer;
    unsigned int fFaceStart;
    unsigned int fVertexStart;
    LMaterial fMaterial;
    LMesh* fpMesh;
};
