#include "LMeshTriangle.h"

#include "LIMatrixUtil.h"
#include "LMatrix.h"
#include "Render/LMesh.h"
#include "Render/LMeshSubset.h"
#include "Render/LVertexBuffer.h"
#include "container/LVector.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <cstring>

namespace {

// The world-space position of vertex aIndex; false when the buffer does not
// hold that vertex. GetItem steps by the format's stride, not by the stride
// field a stream record may have set to something else.
bool ReadCorner(LVertexBuffer& aVertices, const LMatrix& aMatrix, unsigned int aIndex, LVector3& aCorner)
{
    const long long stride = LVertexBuffer::StrideOf(aVertices.GetFormat());
    const long long index = aIndex;
    if (index >= aVertices.GetCount() || stride < 12 || (index + 1) * stride > aVertices.GetByteSize())
        return false;
    const char* item = static_cast<const char*>(aVertices.GetItem(static_cast<int>(index)));
    if (!item)
        return false;
    float position[3];
    std::memcpy(position, item, sizeof position);
    const LVector3 local(position[0], position[1], position[2]);
    return MatrixTransformCoord(&aCorner, &aMatrix, &local) != nullptr;
}

} // namespace

bool LMeshTriangle::ReadMesh(LMesh* apMesh, const LMatrix& aMatrix, LVector& aTriangles)
{
    if (!apMesh)
        return false;
    LVertexBuffer* vertices = apMesh->GetVertexBuffer();
    if (!vertices || !apMesh->GetIndexBuffer())
        return false;
    bool complete = true;
    for (int s = 0; s < apMesh->GetSubsetCount(); ++s)
    {
        const LMeshSubset* subset = apMesh->GetSubset(s);
        if (!subset)
            continue;
        // Each subset's faces once, from its own index list; faces the list
        // does not hold whole are missing.
        const unsigned int listed = subset->GetListedFaceCount();
        if (listed < subset->GetFaceCount())
            complete = false;
        for (unsigned int face = 0; face < listed; ++face)
        {
            unsigned int indices[3];
            subset->GetFaceIndices(face, indices);
            LMeshTriangle triangle;
            LVector3* corners[3] = {&triangle.fVertex0, &triangle.fVertex1, &triangle.fVertex2};
            bool held = true;
            for (int c = 0; c < 3 && held; ++c)
                held = ReadCorner(*vertices, aMatrix, indices[c], *corners[c]);
            if (!held)
            {
                complete = false;
                continue;
            }
            LMeshTriangle* copy = LNEW LMeshTriangle(triangle);
            if (!copy || !aTriangles.Add(copy))
            {
                delete copy;
                complete = false;
            }
        }
    }
    if (!complete)
        LASSERT_FAILURE(u"AddMesh failure. Face outside the mesh's buffers skipped.");
    return complete;
}
