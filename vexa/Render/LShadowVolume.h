// LShadowVolume: the stencil shadow of one mesh. It keeps the mesh's
// triangles and the edges between them over welded vertices, whose positions
// point into the mesh's vertex buffer, so a skinned mesh is followed without
// rebuilding. Per frame: Update finds the silhouette edges seen from a light,
// Extrude turns them into quads stretched 600 units away from the light, and
// Render counts the quads into the stencil buffer (see LShadowBuffer).
//
// The volume record (the body of a shadow cache) holds the frame name, the
// edges and the faces; Read refuses a record whose counts exceed the bytes
// left or whose edges name faces it lacks, and SetMesh one whose vertex
// indices the mesh does not have. Neither mesh nor light is owned.
#pragma once

#include "LVector3.h"
#include "container/LString.h"
#include "object/LIObject.h"

#include <vector>

class LCamera;
class LIRasterizer;
class LIndexBuffer;
class LLightDesc;
class LMesh;
class LVertexBuffer;

// A triangle over welded vertices.
struct LShadowFace
{
    int a, b, c;
    // Into the mesh's vertex data; null until Create or SetMesh.
    const float* positions[3];
    LVector3 normal;
    bool awayFromLight;
    // Light side of the last Update: dot (first position - light, normal).
    float facing;
};

// An edge in the direction of its first face's winding; second face -1 on a border.
struct LShadowEdge
{
    const float* positions[2];
    int a, b;
    int firstFace, secondFace;
    bool silhouette;
};

class LShadowVolume : public LIObject
{
public:
    LShadowVolume();
    ~LShadowVolume() override;
    LShadowVolume(const LShadowVolume&) = delete;
    LShadowVolume& operator=(const LShadowVolume&) = delete;

    LString ToString() const override;

    // Builds faces and edges from every subset's own index list, welded by
    // the mesh's weld map. A null mesh, a mesh without vertex buffer, index
    // buffer or weld map, or an index past the vertices is reported and
    // answers false with the volume as it was.
    bool Create(const LString& aFrameName, LMesh* apMesh);
    // The record; Read drops the previous edges and faces first, and a
    // refused record leaves none. Positions stay unset until SetMesh.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;
    // Points every position at the mesh's vertices.
    bool SetMesh(LMesh* apMesh);
    // Normals, facing and silhouettes from the light's position; the flag is
    // not used. A null light is refused and leaves the volume without light.
    bool Update(const LLightDesc* apLight, int aFlag);
    // Applies the camera and builds the quads of the current silhouette.
    // Without a light (or silhouette) nothing is built and the answer is false.
    bool Extrude(LCamera* apCamera);
    // Counts the quads into the stencil buffer: back faces up, front faces
    // down. False, drawing nothing, without a light or quads.
    bool Render();

    const LString& GetFrameName() const { return fFrameName; }
    LMesh* GetMesh() const { return fpMesh; }
    int GetFaceCount() const { return fFaceCount; }
    int GetEdgeCount() const { return fEdgeCount; }
    int GetSilhouetteCount() const { return fSilhouetteCount; }
    const LShadowFace* GetFaces() const { return fpFaces; }
    const LShadowEdge* GetEdges() const { return fpEdges; }
    // The quads of the last Extrude: format 1, 4 vertices per silhouette edge.
    LVertexBuffer* GetVolumeVertices() const { return fpVolumeVertices; }
    LIndexBuffer* GetVolumeIndices() const { return fpVolumeIndices; }

private:
    void Clear();

    int fFaceCount;
    LShadowFace* fpFaces;
    int fEdgeCount;
    LShadowEdge* fpEdges;
    int fSilhouetteCount;
    LMesh* fpMesh;
    LString fFrameName;
    LIRasterizer* fpRasterizer;
    const LLightDesc* fpLight;
    LVertexBuffer* fpVolumeVertices;
    LIndexBuffer* fpVolumeIndices;
    // Quads in the volume buffers (0: nothing to draw).
    int fBuiltQuads;
    // Quads the index list was made for; its pattern depends on the count only.
    int fIndexedQuads;
    std::vector<unsigned int> fIndexPattern;
};
