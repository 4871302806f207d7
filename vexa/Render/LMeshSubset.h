// LMeshSubset: a range of a mesh's faces drawn with one material and its
// own index list. The triangle trees and the picking code read the range:
// face count triangles whose indices start at position face start + vertex
// start of the mesh's index list. Face start and vertex start are 0 for
// subsets of the current mesh-file format. The subset owns its index list.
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
