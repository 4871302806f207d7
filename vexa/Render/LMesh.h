// LMesh: static geometry carried by a frame: one vertex buffer, one index
// list for the whole mesh and the subsets that draw it, each with its own
// index list and material. The mesh owns its buffers, subsets, materials,
// weld map and adjacency. It reads and writes the mesh records of both
// mesh-file formats and draws its subsets through the rasterizer; the
// caller sets the world transform first.
//
// Reading outside data: a record whose sizes disagree with its format or
// counts, whose indices address vertices the buffer lacks, or whose counts
// exceed what the stream holds is refused with one assertion; a read that
// fails leaves the mesh as it was.
#pragma once

#include "LBox2.h"
#include "LBox3.h"
#include "LMatrix.h"
#include "Render/LMaterial.h"
#include "container/LString.h"
#include "object/LIObject.h"

class LFrame;
class LIndexBuffer;
class LMeshSubset;
class LVertexBuffer;

class LMesh : public LIObject
{
public:
    // Flag bits.
    static constexpr int kIndexed = 0x1;
    static constexpr int kStrip = 0x2;
    static constexpr int kWireframe = 0x4;
    static constexpr int kVisible = 0x10;
    static constexpr int kCustomLighting = 0x20;

    // A new mesh is visible (flags 0x10), static (kind 0) and empty.
    LMesh();
    ~LMesh() override;
    LMesh(const LMesh&) = delete;
    LMesh& operator=(const LMesh&) = delete;

    // Current mesh record: version, name, kind, flags, vertex buffer, index
    // buffer, subsets, weld map, adjacency (only its even entries travel).
    bool Read(LIStream& aStream) override;
    // Writes version 1.0 and the record; the weld map and adjacency keep the
    // lengths they were read with.
    bool Write(LIStream& aStream) override;
    // Older mesh record: materials, vertex buffer, index buffer, subsets (each
    // copying its range of the mesh's index list and taking the material of
    // its position), then the adjacency when aHasAdjacency. Sets flag 1.
    virtual bool ReadOlderFormat(LIStream& aStream, bool aHasAdjacency);
    // Draws the subsets; without flag 0x10 nothing, answering true. False
    // when there is no rasterizer or it refused the fill mode or vertices.
    virtual bool Render();
    // Only skinned meshes bind bones; a static mesh ignores the call.
    virtual void BindBone(unsigned int aFrameId, const LString& aFrameName, const LMatrix* apFrameMatrix);

    // Take ownership of a new buffer and delete the previous one; null is
    // reported and refused.
    bool SetVertexBuffer(LVertexBuffer* apBuffer);
    bool SetIndexBuffer(LIndexBuffer* apBuffer);
    // Takes ownership of the subset and becomes its mesh.
    bool AddSubset(LMeshSubset* apSubset);
    // Appends a copy of the material.
    bool AddMaterial(const LMaterial& aMaterial);

    int GetType() const { return fKind; }
    int GetFlags() const { return fFlags; }
    void SetFlag(int aBits) { fFlags |= aBits; }
    void ClearFlag(int aBit) { fFlags &= ~aBit; }
    const LString& GetName() const { return fName; }
    float GetVersion() const { return fVersion; }
    LFrame* GetFrame() const { return fpFrame; }
    void SetFrame(LFrame* apFrame) { fpFrame = apFrame; }

    LVertexBuffer* GetVertexBuffer() const { return fpVertexBuffer; }
    LVertexBuffer* GetLitVertexBuffer() const { return fpLitVertexBuffer; }
    LIndexBuffer* GetIndexBuffer() const { return fpIndexBuffer; }
    int GetSubsetCount() const { return fSubsetCount; }
    // Null outside 0..count - 1.
    LMeshSubset* GetSubset(int aIndex) const;
    int GetMaterialCount() const { return fMaterialCount; }
    LMaterial* GetMaterial(int aIndex) const;
    // One entry per vertex (null when the mesh has none).
    const int* GetWeldMap() const { return fpWeldMap; }
    int GetWeldMapLength() const { return fWeldMapLength; }
    // 3 entries per face; only the even-indexed ones are stored in files.
    const int* GetAdjacency() const { return fpAdjacency; }
    int GetAdjacencyCount() const { return fAdjacencyCount; }

    // Smallest box around the vertex positions, transformed by the frame's
    // combined matrix when aWorldSpace; the empty box without vertices.
    LBox3 GetBoundingBox(bool aWorldSpace) const;
    // The same over x (box x) and z (box y).
    LBox2 GetBounds2D(bool aWorldSpace) const;
    // Enabling makes the lit copy (format 6, colour a 1, r g b 0) of a
    // format-5 mesh; disabling deletes it.
    bool SetupCustomLighting(bool aEnable);

    LString ToString() const override;

protected:
    // Formats whose normal follows the position (4 to 7) only, as skinning needs.
    bool fNeedsNormals;

private:
    struct Record;
    bool ReadVertexBuffer(LIStream& aStream, Record& aRecord);
    bool CheckSubsetIndices(const Record& aRecord) const;
    void Commit(Record& aRecord);

    int fFlags;
    int fSubsetCount;
    LMeshSubset** fppSubsets;
    int fMaterialCount;
    LMaterial* fpMaterials;
    int fAdjacencyCount;
    int* fpAdjacency;
    LString fName;
    LFrame* fpFrame;
    int fWeldMapLength;
    int* fpWeldMap;
    float fVersion;

protected:
    int fKind;

private:
    LVertexBuffer* fpVertexBuffer;
    LVertexBuffer* fpLitVertexBuffer;
    LIndexBuffer* fpIndexBuffer;
};
