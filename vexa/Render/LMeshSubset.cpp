/*
 * Holds, reads, writes and draws one part of a mesh. Read fills locals first and takes them over
 * only when the whole record succeeded. Render depends on its mesh: the mesh's flags decide
 * between indexed and plain drawing and between list and strip, and the mesh must already have set
 * the vertex buffer, since nothing here does.
 */
#include "Render/LMeshSubset.h"

#include "Render/LIRasterizer.h"
#include "Render/LIndexBuffer.h"
#include "Render/LMesh.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

LMeshSubset::LMeshSubset() : LMeshSubset(0, 0, 0, 0) {}

LMeshSubset::LMeshSubset(unsigned int aFaceCount, unsigned int aVertexCount, unsigned int aFaceStart,
                         unsigned int aVertexStart)
    : fFaceCount(aFaceCount),
      fVertexCount(aVertexCount),
      fpIndexBuffer(nullptr),
      fFaceStart(aFaceStart),
      fVertexStart(aVertexStart),
      fpMesh(nullptr)
{
}

LMeshSubset::~LMeshSubset()
{
    delete fpIndexBuffer;
}

// Goes through the default constructor so that the index list is null before the assignment
// replaces it.
LMeshSubset::LMeshSubset(const LMeshSubset& aOther) : LMeshSubset()
{
    *this = aOther;
}

// Leaves the target's face start, vertex start and mesh as they were; in a new copy they are 0, 0
// and null.
LMeshSubset& LMeshSubset::operator=(const LMeshSubset& aOther)
{
    if (this == &aOther)
        return *this;
    fFaceCount = aOther.fFaceCount;
    fVertexCount = aOther.fVertexCount;
    SetIndexBuffer(aOther.fpIndexBuffer != nullptr ? LNEW LIndexBuffer(*aOther.fpIndexBuffer) : nullptr);
    fMaterial = aOther.fMaterial;
    return *this;
}

void LMeshSubset::SetIndexBuffer(LIndexBuffer* apBuffer)
{
    // Deleting the list already held would leave a dangling pointer.
    if (apBuffer == fpIndexBuffer)
        return;
    delete fpIndexBuffer;
    fpIndexBuffer = apBuffer;
}

unsigned int LMeshSubset::GetListedFaceCount() const
{
    if (fpIndexBuffer == nullptr || fpIndexBuffer->GetCount() < 3)
        return 0;
    // Seven listed indices hold 2 whole faces; a face count of 3 then answers 2.
    const unsigned int listed = static_cast<unsigned int>(fpIndexBuffer->GetCount() / 3);
    return fFaceCount < listed ? fFaceCount : listed;
}

void LMeshSubset::GetFaceIndices(unsigned int aFace, unsigned int aIndices[3]) const
{
    // Face 4 takes indices 12 to 14. The index list must not be null.
    const int first = static_cast<int>(aFace) * 3;
    for (int k = 0; k < 3; ++k)
        aIndices[k] = static_cast<unsigned int>(fpIndexBuffer->GetIndex(first + k));
}

bool LMeshSubset::Read(LIStream& aStream)
{
    unsigned int faceCount = 0, vertexCount = 0;
    bool ok = aStream.ReadUInt(faceCount);
    ok = aStream.ReadUInt(vertexCount) && ok;
    if (!ok)
        return false;
    LIndexBuffer* indices = LNEW LIndexBuffer();
    LMaterial material;
    // The new list belongs to no member yet, so a failure must delete it here.
    if (!indices->Read(aStream) || !material.ReadRecord(aStream)) {
        delete indices;
        return false;
    }
    fFaceCount = faceCount;
    fVertexCount = vertexCount;
    fFaceStart = 0;
    fVertexStart = 0;
    SetIndexBuffer(indices);
    fMaterial = material;
    return true;
}

bool LMeshSubset::Write(LIStream& aStream)
{
    bool ok = aStream.WriteUInt(fFaceCount);
    ok = aStream.WriteUInt(fVertexCount) && ok;
    if (fpIndexBuffer != nullptr) {
        ok = fpIndexBuffer->Write(aStream) && ok;
    } else {
        // Read expects an index-buffer record here, so a missing list is written as an empty one.
        LIndexBuffer empty;
        ok = empty.Write(aStream) && ok;
    }
    ok = fMaterial.Write(aStream) && ok;
    return ok;
}

bool LMeshSubset::Render()
{
    LIRasterizer* rasterizer = LIRasterizer::Get();
    if (rasterizer == nullptr) {
        LASSERT_FAILURE(u"Could not get rasterizer.");
        return false;
    }
    // Without a mesh the flags are 0, which draws an unindexed triangle list.
    const int flags = fpMesh != nullptr ? fpMesh->GetFlags() : 0;
    const bool indexed = (flags & LMesh::kIndexed) != 0;
    // An index list the device refused must not leave a draw on stale indices.
    if (indexed && !rasterizer->SetIndexBuffer(fpIndexBuffer))
        return false;
    bool ok = true;
    ok = rasterizer->SetMaterial(fMaterial) && ok;
    const int type = (flags & LMesh::kStrip) != 0 ? LPT_TRIANGLESTRIP : LPT_TRIANGLELIST;
    if (indexed)
        // The subset's own list holds only its faces, so drawing starts at
        // its first index whatever the face start.
        ok = rasterizer->DrawIndexedPrimitive(type, int(fFaceCount), int(fVertexCount), 0, int(fVertexStart)) && ok;
    else
        ok = rasterizer->DrawPrimitive(type, int(fFaceStart), int(fFaceCount)) && ok;
    return ok;
}
