#include "Render/LMeshSubset.h"

LMeshSubset::LMeshSubset() : LMeshSubset(0, 0, 0, 0) {}

LMeshSubset::LMeshSubset(unsigned int aFaceCount, unsigned int aVertexCount, unsigned int aFaceStart,
                         unsigned int aVertexStart)
    : fFaceCount(aFaceCount),
      fVertexCount(aVertexCount),
      fFaceStart(aFaceStart),
      fVertexStart(aVertexStart),
      fpMesh(nullptr)
{
}
