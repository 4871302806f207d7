#include "Render/LSkinMesh.h"

#include "Render/LFrame.h"
#include "Render/LVertexBuffer.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Moves the fields of aFrom into aTo, leaving aFrom empty.
void MoveBone(LSkinBone& aTo, LSkinBone& aFrom)
{
    aTo.fName = aFrom.fName;
    aTo.fFrameId = aFrom.fFrameId;
    aTo.fInfluenceCount = aFrom.fInfluenceCount;
    delete[] aTo.fpVertexIndices;
    delete[] aTo.fpWeights;
    aTo.fpVertexIndices = aFrom.fpVertexIndices;
    aTo.fpWeights = aFrom.fpWeights;
    aFrom.fpVertexIndices = nullptr;
    aFrom.fpWeights = nullptr;
    aFrom.fInfluenceCount = 0;
    aTo.fOffsetMatrix = aFrom.fOffsetMatrix;
    aTo.fpFrameMatrix = aFrom.fpFrameMatrix;
}

// a × b for row-vector matrices.
void Multiply(LMatrix& aOut, const LMatrix& aA, const LMatrix& aB)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            aOut.m[r][c] = aA.m[r][0] * aB.m[0][c] + aA.m[r][1] * aB.m[1][c] + aA.m[r][2] * aB.m[2][c] +
                           aA.m[r][3] * aB.m[3][c];
}

} // namespace

LSkinBone::LSkinBone()
    : fFrameId(0),
      fInfluenceCount(0),
      fpVertexIndices(nullptr),
      fpWeights(nullptr),
      fOffsetMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
      fpFrameMatrix(nullptr)
{
}

LSkinBone::~LSkinBone()
{
    delete[] fpVertexIndices;
    delete[] fpWeights;
}

LSkinMesh::LSkinMesh()
    : fBoneCount(0),
      fpBones(nullptr),
      fSkinVertexCount(0),
      fStride(0),
      fpVertexData(nullptr),
      fpBindPositions(nullptr),
      fpSkinnedPositions(nullptr),
      fpBindNormals(nullptr),
      fpSkinnedNormals(nullptr),
      fBonesBound(false)
{
    fKind = 1;
    fNeedsNormals = true;
}

LSkinMesh::~LSkinMesh()
{
    ClearSkinning();
    delete[] fpBones;
}

void LSkinMesh::ClearSkinning()
{
    delete[] fpBindPositions;
    delete[] fpSkinnedPositions;
    delete[] fpBindNormals;
    delete[] fpSkinnedNormals;
    fpBindPositions = fpSkinnedPositions = fpBindNormals = fpSkinnedNormals = nullptr;
    fpVertexData = nullptr;
    fSkinVertexCount = 0;
    fStride = 0;
}

bool LSkinMesh::ReadBones(LIStream& aStream, bool aOlderFormat)
{
    // Whatever bones the mesh had belong to the vertices it had.
    ClearSkinning();
    delete[] fpBones;
    fpBones = nullptr;
    fBoneCount = 0;
    fBonesBound = false;

    unsigned int count = 0;
    if (!aStream.ReadUInt(count))
        return false;
    if (aOlderFormat) {
        unsigned int ignored = 0;
        if (!aStream.ReadUInt(ignored))
            return false;
    }
    // A bone takes at least its name, influence count and offset matrix
    // (and the frame id in the older format).
    const long long boneBytes = aOlderFormat ? 4 + 4 + 4 + 64 : 6 + 4 + 64;
    if (!CanRead(aStream, boneBytes * count)) {
        LASSERT_FAILURE(LString(u"Bone count invalid: ") + count);
        return false;
    }
    const LVertexBuffer* vertices = GetVertexBuffer();
    const unsigned int vertexCount = vertices != nullptr ? static_cast<unsigned int>(vertices->GetCount()) : 0;
    std::vector<LSkinBone*> bones;
    bool ok = true;
    for (unsigned int b = 0; ok && b < count; ++b) {
        LSkinBone* bone = LNEW LSkinBone();
        bones.push_back(bone);
        ok = aOlderFormat ? LFrame::ReadByteName(aStream, bone->fName) : aStream.ReadString(bone->fName);
        unsigned int influences = 0;
        ok = ok && aStream.ReadUInt(influences);
        if (ok && (influences > 0x0FFFFFFFu || !CanRead(aStream, 8LL * influences))) {
            LASSERT_FAILURE(LString(u"Influence count invalid: ") + influences);
            ok = false;
        }
        if (!ok)
            break;
        bone->fInfluenceCount = influences;
        bone->fpVertexIndices = LNEW unsigned int[influences > 0 ? influences : 1];
        bone->fpWeights = LNEW float[influences > 0 ? influences : 1];
        const int bytes = static_cast<int>(4 * influences);
        ok = (bytes == 0 || aStream.Read(bytes, bone->fpVertexIndices)) &&
             (bytes == 0 || aStream.Read(bytes, bone->fpWeights));
        if (ok && aOlderFormat)
            ok = aStream.ReadUInt(bone->fFrameId);
        ok = ok && bone->fOffsetMatrix.Read(aStream);
        for (unsigned int i = 0; ok && i < influences; ++i) {
            if (bone->fpVertexIndices[i] >= vertexCount) {
                LASSERT_FAILURE(LString(u"Bone vertex beyond the vertices: ") + bone->fpVertexIndices[i]);
                ok = false;
            }
        }
    }
    if (ok) {
        fBoneCount = count;
        fpBones = count > 0 ? LNEW LSkinBone[count] : nullptr;
        for (unsigned int b = 0; b < count; ++b)
            MoveBone(fpBones[b], *bones[b]);
    }
    for (LSkinBone* bone : bones)
        delete bone;
    return ok;
}

bool LSkinMesh::Read(LIStream& aStream)
{
    if (!LMesh::Read(aStream) || !ReadBones(aStream, false))
        return false;
    SetupSkinning();
    return true;
}

bool LSkinMesh::Write(LIStream& aStream)
{
    bool ok = LMesh::Write(aStream);
    ok = aStream.WriteUInt(fBoneCount) && ok;
    for (unsigned int b = 0; b < fBoneCount; ++b) {
        const LSkinBone& bone = fpBones[b];
        ok = aStream.WriteString(bone.fName) && ok;
        ok = aStream.WriteUInt(bone.fInfluenceCount) && ok;
        const int bytes = static_cast<int>(4 * bone.fInfluenceCount);
        if (bytes > 0) {
            ok = aStream.Write(bytes, bone.fpVertexIndices) && ok;
            ok = aStream.Write(bytes, bone.fpWeights) && ok;
        }
        ok = bone.fOffsetMatrix.Write(aStream) && ok;
    }
    return ok;
}

bool LSkinMesh::ReadOlderFormat(LIStream& aStream, bool aHasAdjacency)
{
    if (!LMesh::ReadOlderFormat(aStream, aHasAdjacency) || !ReadBones(aStream, true))
        return false;
    SetupSkinning();
    return true;
}

void LSkinMesh::BindBone(unsigned int aFrameId, const LString&, const LMatrix* apFrameMatrix)
{
    bool all = true;
    for (unsigned int b = 0; b < fBoneCount; ++b) {
        if (fpBones[b].fFrameId == aFrameId)
            fpBones[b].fpFrameMatrix = apFrameMatrix;
        all = all && fpBones[b].fpFrameMatrix != nullptr;
    }
    fBonesBound = all;
}

bool LSkinMesh::SetupBonePointers()
{
    if (GetFrame() == nullptr) {
        LASSERT_FAILURE(u"SetupBonePointers failure: Parent frame undefined.");
        return false;
    }
    LFrame* root = GetFrame()->GetRoot();
    for (unsigned int b = 0; b < fBoneCount; ++b) {
        LFrame* frame = root->FindFrame(fpBones[b].fName);
        if (frame == nullptr) {
            LASSERT_FAILURE(u"Bone frame not found.");
            return false;
        }
        fpBones[b].fpFrameMatrix = &frame->GetCombinedMatrix();
    }
    fBonesBound = true;
    return true;
}

void LSkinMesh::SetupSkinning()
{
    ClearSkinning();
    LVertexBuffer* vertices = GetVertexBuffer();
    if (vertices == nullptr || vertices->GetCount() <= 0)
        return;
    const int count = vertices->GetCount();
    fSkinVertexCount = count;
    fStride = vertices->GetStride();
    fpVertexData = static_cast<char*>(vertices->GetItem(0));
    fpBindPositions = LNEW LVector3[count];
    fpSkinnedPositions = LNEW LVector3[count];
    fpBindNormals = LNEW LVector3[count];
    fpSkinnedNormals = LNEW LVector3[count];
    for (int v = 0; v < count; ++v) {
        const char* vertex = fpVertexData + static_cast<size_t>(v) * fStride;
        float values[6];
        std::memcpy(values, vertex, sizeof values);
        fpBindPositions[v] = LVector3(values[0], values[1], values[2]);
        fpBindNormals[v] = LVector3(values[3], values[4], values[5]).Normalize(0.0001f);
    }
}

bool LSkinMesh::Skin()
{
    if (!fBonesBound && !SetupBonePointers()) {
        LASSERT_FAILURE(u"");
        return false;
    }
    // The bind pose belongs to the buffer it was taken from; a buffer set
    // since then is not written through the old pointer.
    LVertexBuffer* vertices = GetVertexBuffer();
    if (fpBindPositions == nullptr || vertices == nullptr || vertices->GetItem(0) != fpVertexData ||
        vertices->GetCount() != fSkinVertexCount)
        return false;

    const int count = fSkinVertexCount;
    std::memset(static_cast<void*>(fpSkinnedPositions), 0, sizeof(LVector3) * count);
    std::memset(static_cast<void*>(fpSkinnedNormals), 0, sizeof(LVector3) * count);
    for (unsigned int b = 0; b < fBoneCount; ++b) {
        const LSkinBone& bone = fpBones[b];
        LMatrix m;
        Multiply(m, bone.fOffsetMatrix, *bone.fpFrameMatrix);
        // The normal matrix: M's first three rows scaled to unit length.
        float n[3][3];
        for (int r = 0; r < 3; ++r) {
            const float length = std::sqrt(m.m[r][0] * m.m[r][0] + m.m[r][1] * m.m[r][1] + m.m[r][2] * m.m[r][2]);
            for (int c = 0; c < 3; ++c)
                n[r][c] = m.m[r][c] / length;
        }
        const bool affine = m.m14 == 0.0f && m.m24 == 0.0f && m.m34 == 0.0f && m.m44 == 1.0f;
        const unsigned int* indices = bone.fpVertexIndices;
        const float* weights = bone.fpWeights;
        for (unsigned int i = 0; i < bone.fInfluenceCount; ++i) {
            const unsigned int v = indices[i];
            const float w = weights[i];
            const LVector3& p = fpBindPositions[v];
            float x = p.x * m.m11 + p.y * m.m21 + p.z * m.m31 + m.m41;
            float y = p.x * m.m12 + p.y * m.m22 + p.z * m.m32 + m.m42;
            float z = p.x * m.m13 + p.y * m.m23 + p.z * m.m33 + m.m43;
            if (!affine) {
                const float inverse = 1.0f / (p.x * m.m14 + p.y * m.m24 + p.z * m.m34 + m.m44);
                x *= inverse;
                y *= inverse;
                z *= inverse;
            }
            LVector3& sp = fpSkinnedPositions[v];
            sp.x += x * w;
            sp.y += y * w;
            sp.z += z * w;
            const LVector3& q = fpBindNormals[v];
            LVector3& sn = fpSkinnedNormals[v];
            sn.x += (q.x * n[0][0] + q.y * n[1][0] + q.z * n[2][0]) * w;
            sn.y += (q.x * n[0][1] + q.y * n[1][1] + q.z * n[2][1]) * w;
            sn.z += (q.x * n[0][2] + q.y * n[1][2] + q.z * n[2][2]) * w;
        }
    }
    for (int v = 0; v < count; ++v) {
        char* vertex = fpVertexData + static_cast<size_t>(v) * fStride;
        const float values[6] = {fpSkinnedPositions[v].x, fpSkinnedPositions[v].y, fpSkinnedPositions[v].z,
                                 fpSkinnedNormals[v].x,   fpSkinnedNormals[v].y,   fpSkinnedNormals[v].z};
        std::memcpy(vertex, values, sizeof values);
    }
    return true;
}
