/*
 * Deforms a mesh on the CPU by blending bone matrices. Reading loads the mesh and its bones, then
 * SetupSkinning copies positions and normals as the bind pose. BindBone, or a search by name on
 * the first Skin, links each bone to a frame's matrix. Skin then starts from the untouched bind
 * pose each time and writes the result over the mesh's own vertex data, so errors do not build up
 * from call to call and pointers into that data see the new pose.
 */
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
    // The target's own arrays go first, since their pointers are overwritten next.
    delete[] aTo.fpVertexIndices;
    delete[] aTo.fpWeights;
    aTo.fpVertexIndices = aFrom.fpVertexIndices;
    aTo.fpWeights = aFrom.fpWeights;
    // The arrays now belong to aTo. Without these nulls, deleting aFrom would free them a second
    // time.
    aFrom.fpVertexIndices = nullptr;
    aFrom.fpWeights = nullptr;
    aFrom.fInfluenceCount = 0;
    aTo.fOffsetMatrix = aFrom.fOffsetMatrix;
    aTo.fpFrameMatrix = aFrom.fpFrameMatrix;
}

// Four floats handled at once; loads and stores go through memcpy, so no
// alignment is assumed.
typedef float Lanes __attribute__((vector_size(16)));

inline Lanes LoadLanes(const float* apFloats)
{
    Lanes lanes;
    std::memcpy(&lanes, apFloats, sizeof lanes);
    return lanes;
}

inline void StoreLanes(float* apFloats, Lanes aLanes)
{
    std::memcpy(apFloats, &aLanes, sizeof aLanes);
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
      fpBind(nullptr),
      fpSkinned(nullptr),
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

// Frees the two copies only. fpVertexData points into the mesh's vertex buffer and is not owned
// here.
void LSkinMesh::ClearSkinning()
{
    delete[] fpBind;
    delete[] fpSkinned;
    fpBind = fpSkinned = nullptr;
    fpVertexData = nullptr;
    fSkinVertexCount = 0;
    fStride = 0;
}

// Needs the vertices to be loaded already, because the influences are checked against their count.
// Bones are collected in a temporary list, so a failure part-way leaves the mesh with no bones at
// all.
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
    // Refuses a damaged count before anything is allocated. In the newer format a bone takes at
    // least 6 + 4 + 64 = 74 bytes, so 10 bones need 740 bytes left in the stream.
    if (!CanRead(aStream, boneBytes * count)) {
        LASSERT_FAILURE(LString(u"Bone count invalid: ") + count);
        return false;
    }
    const LVertexBuffer* vertices = GetVertexBuffer();
    // Without a vertex buffer the count is 0, and a bone with any influence is refused below.
    const unsigned int vertexCount = vertices != nullptr ? static_cast<unsigned int>(vertices->GetCount()) : 0;
    std::vector<LSkinBone*> bones;
    bool ok = true;
    for (unsigned int b = 0; ok && b < count; ++b) {
        LSkinBone* bone = LNEW LSkinBone();
        bones.push_back(bone);
        ok = aOlderFormat ? LFrame::ReadByteName(aStream, bone->fName) : aStream.ReadString(bone->fName);
        unsigned int influences = 0;
        ok = ok && aStream.ReadUInt(influences);
        // The upper limit keeps the byte count in int: 4 * 0x0FFFFFFF is 1,073,741,820.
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
        // The id stands between the weights and the offset matrix, so it must be read at this
        // point.
        if (ok && aOlderFormat)
            ok = aStream.ReadUInt(bone->fFrameId);
        ok = ok && bone->fOffsetMatrix.Read(aStream);
        // Skin uses these indices on its vertex arrays without another test.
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
    // Runs on success and on failure. After a success the temporaries are already empty, so only
    // the shells are freed.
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

// Writes the layout that ReadBones expects when aOlderFormat is false, so frame ids are not
// stored.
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

// Called once per frame matrix. Several bones may share an id and all receive the pointer. With
// three bones of different ids, fBonesBound becomes true only after the third is linked. The
// matrix is kept by address and must outlive the binding.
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

// Searches the whole hierarchy from the root by bone name. Storing the address of the combined
// matrix lets later frame movement reach Skin without another search.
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

// Takes whatever the vertex buffer holds now as the bind pose, so it must run before Skin has
// overwritten it. Position and normal are expected as the first six floats of each vertex.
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
    fpBind = LNEW SkinVertex[count];
    fpSkinned = LNEW SkinVertex[count];
    for (int v = 0; v < count; ++v) {
        const char* vertex = fpVertexData + static_cast<size_t>(v) * fStride;
        float values[6];
        std::memcpy(values, vertex, sizeof values);
        const LVector3 normal = LVector3(values[3], values[4], values[5]).Normalize(0.0001f);
        const SkinVertex bind = {{values[0], values[1], values[2], 0.0f}, {normal.x, normal.y, normal.z, 0.0f}};
        fpBind[v] = bind;
    }
}

// Adds up, for each vertex, the positions and normals that its bones give, each times its weight.
// The weights of a vertex should total 1 for the result to keep its size.
bool LSkinMesh::Skin()
{
    if (!fBonesBound && !SetupBonePointers()) {
        LASSERT_FAILURE(u"");
        return false;
    }
    // The bind pose belongs to the buffer it was taken from; a buffer set
    // since then is not written through the old pointer.
    LVertexBuffer* vertices = GetVertexBuffer();
    if (fpBind == nullptr || vertices == nullptr || vertices->GetItem(0) != fpVertexData ||
        vertices->GetCount() != fSkinVertexCount)
        return false;

    const int count = fSkinVertexCount;
    // The loops below only add, so the sums must start at zero. A vertex that no bone names
    // therefore ends at the origin.
    std::memset(static_cast<void*>(fpSkinned), 0, sizeof(SkinVertex) * count);
    for (unsigned int b = 0; b < fBoneCount; ++b) {
        const LSkinBone& bone = fpBones[b];
        LMatrix m;
        MultiplyRows(m, bone.fOffsetMatrix, *bone.fpFrameMatrix);
        // Rows of M as four lanes: a point's lanes come out as x, y, z, w.
        const Lanes r1 = LoadLanes(m.m[0]), r2 = LoadLanes(m.m[1]), r3 = LoadLanes(m.m[2]), r4 = LoadLanes(m.m[3]);
        // The normal matrix: M's first three rows scaled to unit length.
        Lanes n[3];
        // Scaling must not change the length of normals: a row (2,0,0) becomes (1,0,0). The fourth
        // lane is 0.
        for (int r = 0; r < 3; ++r) {
            const float length = std::sqrt(m.m[r][0] * m.m[r][0] + m.m[r][1] * m.m[r][1] + m.m[r][2] * m.m[r][2]);
            const float row[4] = {m.m[r][0] / length, m.m[r][1] / length, m.m[r][2] / length, 0.0f};
            n[r] = LoadLanes(row);
        }
        // With this fourth column, w comes out as 1 for every point, so the division in the inner
        // loop can be skipped.
        const bool affine = m.m14 == 0.0f && m.m24 == 0.0f && m.m34 == 0.0f && m.m44 == 1.0f;
        const unsigned int* indices = bone.fpVertexIndices;
        const float* weights = bone.fpWeights;
        for (unsigned int i = 0; i < bone.fInfluenceCount; ++i) {
            const unsigned int v = indices[i];
            const float w = weights[i];
            const SkinVertex& bind = fpBind[v];
            SkinVertex& skinned = fpSkinned[v];
            // Sums in the order x m11 + y m21 + z m31 + m41, as the scalar form.
            Lanes p = ((bind.position[0] * r1 + bind.position[1] * r2) + bind.position[2] * r3) + r4;
            // Brings the point back to w = 1 before it is weighted: (2,4,6,2) becomes (1,2,3,1).
            if (!affine)
                p = p * (1.0f / p[3]);
            // If two bones put x at 4 and 8 with weights 0.75 and 0.25, the sum is 3 + 2 = 5.
            StoreLanes(skinned.position, LoadLanes(skinned.position) + p * w);
            // Row four of the matrix is left out, since moving a bone must not change a direction.
            const Lanes q = (bind.normal[0] * n[0] + bind.normal[1] * n[1]) + bind.normal[2] * n[2];
            StoreLanes(skinned.normal, LoadLanes(skinned.normal) + q * w);
        }
    }
    for (int v = 0; v < count; ++v) {
        char* vertex = fpVertexData + static_cast<size_t>(v) * fStride;
        // Only the first 24 bytes of each vertex are replaced, and the rest of the stride keeps
        // its data. The fourth lane is padding and is not copied.
        std::memcpy(vertex, fpSkinned[v].position, 3 * sizeof(float));
        std::memcpy(vertex + 12, fpSkinned[v].normal, 3 * sizeof(float));
    }
    return true;
}
