#include "Render/LMesh.h"

#include "Render/LIndexBuffer.h"
#include "Render/LMeshSubset.h"
#include "Render/LVertexBuffer.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LMesh::LMesh() : fSubsetCount(0), fppSubsets(nullptr), fpVertexBuffer(nullptr), fpIndexBuffer(nullptr) {}

LMesh::~LMesh()
{
    delete fpIndexBuffer;
    delete fpVertexBuffer;
    for (int i = 0; i < fSubsetCount; ++i)
        delete fppSubsets[i];
    delete[] fppSubsets;
}

bool LMesh::SetVertexBuffer(LVertexBuffer* apBuffer)
{
    if (!apBuffer)
    {
        LERROR(u"SetVertexBuffer failure. Null arg.");
        return false;
    }
    delete fpVertexBuffer;
    fpVertexBuffer = apBuffer;
    return true;
}

bool LMesh::SetIndexBuffer(LIndexBuffer* apBuffer)
{
    if (!apBuffer)
    {
        LERROR(u"SetIndexBuffer failure. Null arg.");
        return false;
    }
    delete fpIndexBuffer;
    fpIndexBuffer = apBuffer;
    return true;
}

bool LMesh::AddSubset(LMeshSubset* apSubset)
{
    LMeshSubset** subsets = LNEW LMeshSubset*[fSubsetCount + 1];
    if (!subsets)
        return false;
    for (int i = 0; i < fSubsetCount; ++i)
        subsets[i] = fppSubsets[i];
    subsets[fSubsetCount] = apSubset;
    delete[] fppSubsets;
    fppSubsets = subsets;
    ++fSubsetCount;
    if (apSubset)
        apSubset->SetMesh(this);
    return true;
}

LMeshSubset* LMesh::GetSubset(int aIndex) const
{
    if (aIndex < 0 || aIndex >= fSubsetCount)
        return nullptr;
    return fppSubsets[aIndex];
}

LString LMesh::ToString() const
{
    return FormatDump("LMesh", this);
}
