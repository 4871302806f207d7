// LSkinMesh: a mesh whose vertices follow bones. Each bone names the frame
// that moves it and lists the vertices it influences with their weights.
// Skin recomputes every position and normal from the bind pose and the
// weighted bone matrices and writes them into the mesh's own vertex buffer,
// in world space, so the frame draws it with an identity world transform.
// Skinning never accumulates: every Skin starts from the bind pose.
#pragma once

#include "LMatrix.h"
#include "LVector3.h"
#include "Render/LMesh.h"

class LSkinBone
{
public:
    LSkinBone();
    ~LSkinBone();
    LSkinBone(const LSkinBone&) = delete;
    LSkinBone& operator=(const LSkinBone&) = delete;

    LString fName;
    unsigned int fFrameId;
    unsigned int fInfluenceCount;
    unsigned int* fpVertexIndices;
    float* fpWeights;
    LMatrix fOffsetMatrix;
    // The combined matrix of the bone's frame; not owned.
    const LMatrix* fpFrameMatrix;
};

class LSkinMesh : public LMesh
{
public:
    LSkinMesh();
    ~LSkinMesh() override;

    // The mesh record, the bone count and the bones (name, influence count,
    // vertex indices, weights, offset matrix); then the bind pose is taken.
    // Bones whose vertex indices lie beyond the vertex buffer are refused.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;
    // The older records: mesh, bone count, one word not interpreted, bones
    // (name, influence count, indices, weights, frame id, offset matrix).
    bool ReadOlderFormat(LIStream& aStream, bool aHasAdjacency) override;
    // Every bone of frame id aFrameId takes the matrix. The mesh counts as
    // bound once every bone has a matrix.
    void BindBone(unsigned int aFrameId, const LString& aFrameName, const LMatrix* apFrameMatrix) override;

    // Binds every bone to the frame of its name (case-sensitive) under the
    // root of the mesh's frame.
    bool SetupBonePointers();
    // Takes the bind pose from the vertex buffer.
    void SetupSkinning();
    // Rewrites positions and normals from the bind pose; without a binding
    // it tries SetupBonePointers and, failing that, leaves the vertex buffer
    // as it was.
    bool Skin();

    unsigned int GetBoneCount() const { return fBoneCount; }
    LSkinBone* GetBone(unsigned int aIndex) const { return aIndex < fBoneCount ? &fpBones[aIndex] : nullptr; }
    bool AreBonesBound() const { return fBonesBound; }

private:
    bool ReadBones(LIStream& aStream, bool aOlderFormat);
    void ClearSkinning();

    unsigned int fBoneCount;
    LSkinBone* fpBones;
    int fSkinVertexCount;
    int fStride;
    char* fpVertexData;
    // Position and normal of a vertex side by side: skinning visits the
    // vertices of each bone in turn and touches both.
    // Each holds x, y, z and a fourth lane the arithmetic carries along.
    struct SkinVertex
    {
        float position[4];
        float normal[4];
    };
    // The bind pose (normals of unit length) and the accumulator.
    SkinVertex* fpBind;
    SkinVertex* fpSkinned;
    bool fBonesBound;
};
