// LMeshSubset: a range of a mesh's faces drawn with one material. The
// triangle trees and the picking code read the range: face count triangles
// whose indices start at position face start + vertex start of the mesh's
// index list.
#pragma once

class LMesh;

class LMeshSubset
{
public:
    LMeshSubset();
    LMeshSubset(unsigned int aFaceCount, unsigned int aVertexCount, unsigned int aFaceStart,
                unsigned int aVertexStart);

    unsigned int GetFaceCount() const { return fFaceCount; }
    unsigned int GetVertexCount() const { return fVertexCount; }
    unsigned int GetFaceStart() const { return fFaceStart; }
    unsigned int GetVertexStart() const { return fVertexStart; }
    LMesh* GetMesh() const { return fpMesh; }
    void SetMesh(LMesh* apMesh) { fpMesh = apMesh; }

private:
    unsigned int fFaceCount;
    unsigned int fVertexCount;
    unsigned int fFaceStart;
    unsigned int fVertexStart;
    LMesh* fpMesh;
};
