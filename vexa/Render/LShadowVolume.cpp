/*
 * Turns a mesh into a stencil shadow in two stages. Create, or Read followed by SetMesh, gives
 * faces and edges whose positions point straight into the mesh's vertex data. Then, for each pose
 * or light position, Update marks the silhouette edges, Extrude writes one quad per marked edge,
 * and Render draws those quads twice into the stencil. The stages are tied by fpLight,
 * fSilhouetteCount and fBuiltQuads: each is reset when its stage fails or the edges are dropped,
 * so a later stage answers false instead of using stale data.
 */
#include "Render/LShadowVolume.h"

#include "LMatrix.h"
#include "Render/LCamera.h"
#include "Render/LIRasterizer.h"
#include "Render/LIndexBuffer.h"
#include "Render/LLightDesc.h"
#include "Render/LMesh.h"
#include "Render/LMeshSubset.h"
#include "Render/LVertexBuffer.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// How far a silhouette vertex is pushed beyond itself, not its final distance from the light.
constexpr float kExtrusion = 600.0f;
// Ints per edge in the record, in the order a, b, first face, second face. Read and Write must
// agree on it.
constexpr int kEdgeInts = 4;
constexpr int kFaceInts = 3;

// Built on the first call and kept, so the reference stays valid for the rest of the program.
const LMatrix& Identity()
{
    static const LMatrix identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return identity;
}

// Per welded vertex, the vertices it was reached from with the edge made
// then, as chains in one flat array (appended at the tail, so a search
// finds the earliest edge first).
struct ReachedFrom
{
    // Start of the edge. Its end is the vertex whose chain holds this entry.
    int from;
    int edge;
    // Index of the next entry in the flat array, or -1 at the end of the chain.
    int next;
};

} // namespace

LShadowVolume::LShadowVolume()
    : fFaceCount(0),
      fpFaces(nullptr),
      fEdgeCount(0),
      fpEdges(nullptr),
      fSilhouetteCount(0),
      fpMesh(nullptr),
      fpRasterizer(LIRasterizer::Get()),
      fpLight(nullptr),
      fpVolumeVertices(nullptr),
      fpVolumeIndices(nullptr),
      fBuiltQuads(0),
      fIndexedQuads(0)
{
}

LShadowVolume::~LShadowVolume()
{
    Clear();
    // The volume buffers are freed only here. Clear leaves them, so the next Extrude can reuse
    // them.
    delete fpVolumeVertices;
    delete fpVolumeIndices;
}

LString LShadowVolume::ToString() const
{
    return FormatDump("LShadowVolume", this);
}

// Drops faces and edges together with the counts derived from them. With fSilhouetteCount at 0,
// Extrude builds nothing until Update has run on the new edges, and with fBuiltQuads at 0, Render
// does not draw quads of the old shape.
void LShadowVolume::Clear()
{
    delete[] fpFaces;
    fpFaces = nullptr;
    fFaceCount = 0;
    delete[] fpEdges;
    fpEdges = nullptr;
    fEdgeCount = 0;
    fSilhouetteCount = 0;
    fBuiltQuads = 0;
}

// Works in local vectors and touches the members only after the last check, which is how a failure
// keeps the previous volume. The mesh's vertex data must stay where it is afterwards, because
// faces and edges hold raw pointers into it.
bool LShadowVolume::Create(const LString& aFrameName, LMesh* apMesh)
{
    if (apMesh == nullptr) {
        LASSERT_FAILURE(u"Create failure. NULL arg.");
        return false;
    }
    LVertexBuffer* vertices = apMesh->GetVertexBuffer();
    if (vertices == nullptr || apMesh->GetIndexBuffer() == nullptr) {
        LASSERT_FAILURE(u"LShadowVolume creation failure.");
        return false;
    }
    const int* weldMap = apMesh->GetWeldMap();
    if (weldMap == nullptr) {
        LASSERT_FAILURE(u"No duplicates found in mesh.");
        return false;
    }
    // The smaller of the two lengths, so one bound covers both the lookup in the weld map and the
    // lookup in the vertices.
    const long long vertexCount = apMesh->GetWeldMapLength() < vertices->GetCount() ? apMesh->GetWeldMapLength()
                                                                                    : vertices->GetCount();

    // Each subset's triangles once, from its own index list.
    long long faceTotal = 0;
    for (int s = 0; s < apMesh->GetSubsetCount(); ++s) {
        const LMeshSubset* subset = apMesh->GetSubset(s);
        if (subset == nullptr || subset->GetIndexBuffer() == nullptr)
            continue;
        const long long listed = subset->GetIndexBuffer()->GetCount() / 3;
        faceTotal += subset->GetFaceCount() < listed ? subset->GetFaceCount() : listed;
    }
    // A face adds at most three edges, so this limit keeps face and edge indices within int.
    if (faceTotal > INT32_MAX / 3) {
        LASSERT_FAILURE(u"LShadowVolume creation failure.");
        return false;
    }
    std::vector<LShadowFace> faces;
    faces.reserve(size_t(faceTotal));
    std::vector<LShadowEdge> edges;
    // In a closed mesh two faces share each edge, which gives 3/2 edges per face: 12 triangles
    // have 18 edges, and 21 are reserved. An open mesh may need more, and the vector then grows.
    edges.reserve(size_t(faceTotal * 3 / 2 + 3));
    std::vector<int> head(size_t(vertexCount), -1);
    std::vector<int> tail(size_t(vertexCount), -1);
    std::vector<ReachedFrom> reached;
    reached.reserve(size_t(faceTotal * 3 / 2 + 3));

    for (int s = 0; s < apMesh->GetSubsetCount(); ++s) {
        const LMeshSubset* subset = apMesh->GetSubset(s);
        if (subset == nullptr || subset->GetIndexBuffer() == nullptr) {
            LASSERT_FAILURE(u"LShadowVolume: Invalid subset.");
            continue;
        }
        const LIndexBuffer* list = subset->GetIndexBuffer();
        long long faceCount = subset->GetFaceCount();
        if (faceCount > list->GetCount() / 3)
            faceCount = list->GetCount() / 3;
        const long long base = subset->GetVertexStart();
        for (long long f = 0; f < faceCount; ++f) {
            int corner[3];
            for (int k = 0; k < 3; ++k) {
                // The subset's list counts from its own first vertex. With a vertex start of 100,
                // a listed 5 means vertex 105 of the mesh.
                const long long index = base + list->GetIndex(int(f * 3 + k));
                if (index >= vertexCount) {
                    LASSERT_FAILURE(u"LShadowVolume creation failure.");
                    return false;
                }
                // Vertices that the weld map joins get one index here. Without this, two triangles
                // meeting at a seam would have different indices along it and would never be found
                // as neighbours.
                corner[k] = weldMap[index];
                if (corner[k] < 0 || corner[k] >= vertexCount) {
                    LASSERT_FAILURE(u"LShadowVolume creation failure.");
                    return false;
                }
            }
            // Taken before the push, so it is the index this face is about to get.
            const int faceIndex = int(faces.size());
            LShadowFace face{};
            face.a = corner[0];
            face.b = corner[1];
            face.c = corner[2];
            for (int k = 0; k < 3; ++k)
                face.positions[k] = static_cast<const float*>(vertices->GetItem(corner[k]));
            faces.push_back(face);

            for (int k = 0; k < 3; ++k) {
                const int p = corner[k], q = corner[(k + 1) % 3];
                // p reached from q: the edge q -> p exists.
                int found = -1;
                // Neighbours with matching winding run along their common edge in opposite
                // directions. If an earlier face made 4 -> 7, this face comes with p = 7 and q =
                // 4, and the chain of vertex 7 holds an entry with from = 4.
                for (int r = head[size_t(p)]; r != -1; r = reached[size_t(r)].next) {
                    if (reached[size_t(r)].from == q) {
                        found = reached[size_t(r)].edge;
                        break;
                    }
                }
                if (found != -1) {
                    LShadowEdge& shared = edges[size_t(found)];
                    // A triangle with two equal corners meets its own edge again: for a, a, b the
                    // side b -> a finds the a -> b just made. The first test keeps such a face
                    // from becoming its own neighbour. The second keeps the first neighbour when a
                    // third face uses the edge, and that face adds no edge of its own.
                    if (shared.firstFace != faceIndex && shared.secondFace == -1)
                        shared.secondFace = faceIndex;
                    continue;
                }
                // No opposite edge so far, so this one starts as a border. A later face may still
                // fill in secondFace.
                LShadowEdge edge{};
                edge.a = p;
                edge.b = q;
                edge.firstFace = faceIndex;
                edge.secondFace = -1;
                edge.positions[0] = face.positions[k];
                edge.positions[1] = face.positions[(k + 1) % 3];
                edges.push_back(edge);
                const int entry = int(reached.size());
                reached.push_back(ReachedFrom{p, int(edges.size()) - 1, -1});
                // The entry goes to the chain of the end vertex q, because a neighbour will arrive
                // with q as its start.
                if (tail[size_t(q)] == -1)
                    head[size_t(q)] = entry;
                else
                    reached[size_t(tail[size_t(q)])].next = entry;
                tail[size_t(q)] = entry;
            }
        }
    }

    Clear();
    fFaceCount = int(faces.size());
    fEdgeCount = int(edges.size());
    if (fFaceCount > 0) {
        fpFaces = LNEW LShadowFace[size_t(fFaceCount)];
        std::memcpy(static_cast<void*>(fpFaces), faces.data(), faces.size() * sizeof(LShadowFace));
    }
    if (fEdgeCount > 0) {
        fpEdges = LNEW LShadowEdge[size_t(fEdgeCount)];
        std::memcpy(static_cast<void*>(fpEdges), edges.data(), edges.size() * sizeof(LShadowEdge));
    }
    fpMesh = apMesh;
    fFrameName = aFrameName;
    return true;
}

// The record is name, edge count, edges, face count, faces. Everything is read and checked in
// local vectors before the members are filled, so a failure at any point leaves the volume empty.
bool LShadowVolume::Read(LIStream& aStream)
{
    Clear();
    LString name;
    if (!aStream.ReadString(name))
        return false;

    int edgeCount = 0;
    if (!aStream.ReadInt(edgeCount))
        return false;
    // Checked before the vector is sized, so a damaged count cannot ask for a huge block. The
    // product is formed in 64 bits: 1,000,000 edges need 16,000,000 bytes left.
    if (edgeCount < 0 || !aStream.CanRead(4LL * kEdgeInts * edgeCount)) {
        LASSERT_FAILURE(LString(u"Read failure. Invalid edge count: ") + edgeCount);
        return false;
    }
    std::vector<int32_t> edgeInts(size_t(edgeCount) * kEdgeInts);
    if (edgeCount > 0 && !aStream.Read(int(edgeInts.size() * 4), edgeInts.data()))
        return false;

    int faceCount = 0;
    if (!aStream.ReadInt(faceCount))
        return false;
    if (faceCount < 0 || !aStream.CanRead(4LL * kFaceInts * faceCount)) {
        LASSERT_FAILURE(LString(u"Read failure. Invalid face count: ") + faceCount);
        return false;
    }
    std::vector<int32_t> faceInts(size_t(faceCount) * kFaceInts);
    if (faceCount > 0 && !aStream.Read(int(faceInts.size() * 4), faceInts.data()))
        return false;

    // Indices are checked against the mesh by SetMesh; faces here.
    for (int32_t index : faceInts) {
        if (index < 0) {
            LASSERT_FAILURE(LString(u"Read failure. Invalid vertex index: ") + int(index));
            return false;
        }
    }
    // The edges can be checked only now, since the face count follows them in the stream. Update
    // and Extrude index fpFaces with these fields without another test. Only the second face may
    // be -1, for a border.
    for (int e = 0; e < edgeCount; ++e) {
        const int32_t* fields = &edgeInts[size_t(e) * kEdgeInts];
        const bool badFace = fields[2] < 0 || fields[2] >= faceCount || fields[3] < -1 || fields[3] >= faceCount;
        if (fields[0] < 0 || fields[1] < 0 || badFace) {
            LASSERT_FAILURE(LString(u"Read failure. Invalid edge: ") + e);
            return false;
        }
    }

    if (faceCount > 0) {
        fpFaces = LNEW LShadowFace[size_t(faceCount)];
        for (int f = 0; f < faceCount; ++f) {
            LShadowFace& face = fpFaces[f];
            // Sets the positions to null, which is what Update looks at to tell that SetMesh has
            // not run yet.
            face = LShadowFace{};
            face.a = faceInts[size_t(f) * 3];
            face.b = faceInts[size_t(f) * 3 + 1];
            face.c = faceInts[size_t(f) * 3 + 2];
        }
    }
    if (edgeCount > 0) {
        fpEdges = LNEW LShadowEdge[size_t(edgeCount)];
        for (int e = 0; e < edgeCount; ++e) {
            LShadowEdge& edge = fpEdges[e];
            edge = LShadowEdge{};
            const int32_t* fields = &edgeInts[size_t(e) * kEdgeInts];
            edge.a = fields[0];
            edge.b = fields[1];
            edge.firstFace = fields[2];
            edge.secondFace = fields[3];
        }
    }
    fFaceCount = faceCount;
    fEdgeCount = edgeCount;
    fFrameName = name;
    return true;
}

// Stores indices only. Positions come back through SetMesh, and normals and silhouettes through
// Update. After a failed write the remaining ones are still tried, and the answer is false.
bool LShadowVolume::Write(LIStream& aStream)
{
    bool ok = aStream.WriteString(fFrameName);
    ok = aStream.WriteInt(fEdgeCount) && ok;
    std::vector<int32_t> ints;
    ints.reserve(size_t(fEdgeCount) * kEdgeInts);
    for (int e = 0; e < fEdgeCount; ++e) {
        const LShadowEdge& edge = fpEdges[e];
        ints.insert(ints.end(), {edge.a, edge.b, edge.firstFace, edge.secondFace});
    }
    if (!ints.empty())
        ok = aStream.Write(int(ints.size() * 4), ints.data()) && ok;
    ok = aStream.WriteInt(fFaceCount) && ok;
    ints.clear();
    for (int f = 0; f < fFaceCount; ++f)
        ints.insert(ints.end(), {fpFaces[f].a, fpFaces[f].b, fpFaces[f].c});
    if (!ints.empty())
        ok = aStream.Write(int(ints.size() * 4), ints.data()) && ok;
    return ok;
}

// Completes a volume filled by Read. All indices are checked before the first pointer is set, so a
// refused mesh leaves the positions as they were. A volume without faces or edges is refused too.
bool LShadowVolume::SetMesh(LMesh* apMesh)
{
    if (fpEdges == nullptr || fpFaces == nullptr) {
        LASSERT_FAILURE(u"SetMesh failure. No edges or faces found. Read first.");
        return false;
    }
    if (apMesh == nullptr) {
        LASSERT_FAILURE(u"SetMesh failure. NULL arg.");
        return false;
    }
    LVertexBuffer* vertices = apMesh->GetVertexBuffer();
    if (vertices == nullptr) {
        LASSERT_FAILURE(u"SetMesh failure. No vertex buffer found.");
        return false;
    }
    // A cache written for another mesh names vertices this one lacks.
    const int vertexCount = vertices->GetCount();
    // Read has already refused negative indices, so only the upper end is tested. With 100
    // vertices the last valid index is 99.
    for (int f = 0; f < fFaceCount; ++f) {
        const LShadowFace& face = fpFaces[f];
        if (face.a >= vertexCount || face.b >= vertexCount || face.c >= vertexCount) {
            LASSERT_FAILURE(LString(u"SetMesh failure. Vertex index out of range in face: ") + f);
            return false;
        }
    }
    for (int e = 0; e < fEdgeCount; ++e) {
        if (fpEdges[e].a >= vertexCount || fpEdges[e].b >= vertexCount) {
            LASSERT_FAILURE(LString(u"SetMesh failure. Vertex index out of range in edge: ") + e);
            return false;
        }
    }
    if (vertices->GetItem(0) == nullptr) {
        LASSERT_FAILURE(u"SetMesh failure. No vertex buffer found.");
        return false;
    }
    for (int f = 0; f < fFaceCount; ++f) {
        LShadowFace& face = fpFaces[f];
        face.positions[0] = static_cast<const float*>(vertices->GetItem(face.a));
        face.positions[1] = static_cast<const float*>(vertices->GetItem(face.b));
        face.positions[2] = static_cast<const float*>(vertices->GetItem(face.c));
    }
    for (int e = 0; e < fEdgeCount; ++e) {
        LShadowEdge& edge = fpEdges[e];
        edge.positions[0] = static_cast<const float*>(vertices->GetItem(edge.a));
        edge.positions[1] = static_cast<const float*>(vertices->GetItem(edge.b));
    }
    fpMesh = apMesh;
    return true;
}

// Must run again after the vertices or the light have moved. The light is kept by pointer and
// Extrude reads its position again, so it has to outlive that call and stay in place until then.
bool LShadowVolume::Update(const LLightDesc* apLight, int)
{
    if (apLight == nullptr) {
        LASSERT_FAILURE(u"Update failure. NULL arg.");
        fpLight = nullptr;
        return false;
    }
    // A volume read from a cache has no positions before SetMesh.
    if (fFaceCount > 0 && fpFaces[0].positions[0] == nullptr) {
        LASSERT_FAILURE(u"Update failure. No mesh set.");
        fpLight = nullptr;
        return false;
    }
    fpLight = apLight;
    const float lx = apLight->fPosition.x, ly = apLight->fPosition.y, lz = apLight->fPosition.z;

    for (int f = 0; f < fFaceCount; ++f) {
        LShadowFace& face = fpFaces[f];
        const float* p0 = face.positions[0];
        const float* p1 = face.positions[1];
        const float* p2 = face.positions[2];
        // Two sides leaving the middle corner p1. Their cross product is the normal, whose
        // direction follows from the winding.
        const float ax = p0[0] - p1[0], ay = p0[1] - p1[1], az = p0[2] - p1[2];
        const float bx = p2[0] - p1[0], by = p2[1] - p1[1], bz = p2[2] - p1[2];
        float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        const float lengthSquared = nx * nx + ny * ny + nz * nz;
        // A triangle without area has no direction. Its normal stays zero and its facing becomes
        // 0, where a division would give invalid numbers.
        if (lengthSquared > 0.0f) {
            const float scale = 1.0f / std::sqrt(lengthSquared);
            nx *= scale;
            ny *= scale;
            nz *= scale;
        }
        face.normal = LVector3(nx, ny, nz);
        // Signed distance along the normal from the light to the face's plane. For p0 = (0,0,0),
        // normal (0,0,-1) and a light at (0,0,5) it is (0 - 5) * -1 = 5. Positive means that the
        // normal points away from the light.
        face.facing = (p0[0] - lx) * nx + (p0[1] - ly) * ny + (p0[2] - lz) * nz;
    }

    // A face's away flag is set by the shared edges it belongs to.
    int silhouettes = 0;
    for (int e = 0; e < fEdgeCount; ++e) {
        LShadowEdge& edge = fpEdges[e];
        // A border has no second face to compare with, so it counts as silhouette wherever the
        // light is.
        if (edge.secondFace == -1) {
            edge.silhouette = true;
        } else {
            LShadowFace& first = fpFaces[edge.firstFace];
            LShadowFace& second = fpFaces[edge.secondFace];
            first.awayFromLight = first.facing > 0.0f;
            second.awayFromLight = second.facing > 0.0f;
            // The edge is a silhouette when its two faces lie on different sides: 2 and -1 give
            // one, 2 and 3 do not. A facing of exactly 0 goes with the positive side here.
            edge.silhouette = (first.facing >= 0.0f) != (second.facing >= 0.0f);
        }
        if (edge.silhouette)
            ++silhouettes;
    }
    fSilhouetteCount = silhouettes;
    return true;
}

// Uses the silhouette flags and the light of the last Update, so Update has to come first.
bool LShadowVolume::Extrude(LCamera* apCamera)
{
    if (fpLight == nullptr) {
        fBuiltQuads = 0;
        return false;
    }
    // A missing or failing camera does not stop the build. The quads are made and can be drawn,
    // but the answer is false.
    bool ok = apCamera != nullptr && apCamera->Apply();
    if (fpVolumeVertices == nullptr)
        fpVolumeVertices = LNEW LVertexBuffer();
    if (fpVolumeIndices == nullptr)
        fpVolumeIndices = LNEW LIndexBuffer();
    const int n = fSilhouetteCount;
    if (n <= 0 || fpVolumeVertices == nullptr || fpVolumeIndices == nullptr) {
        // Nothing to extrude: the two creations are refused and reported.
        if (fpVolumeVertices != nullptr)
            fpVolumeVertices->Create(1, nullptr, 0);
        if (fpVolumeIndices != nullptr)
            fpVolumeIndices->Create(2, nullptr, 0);
        fBuiltQuads = 0;
        return false;
    }

    // The block is kept while the silhouette keeps its size.
    if (fpVolumeVertices->GetFormat() != 1 || fpVolumeVertices->GetCount() != 4 * n ||
        fpVolumeVertices->GetByteSize() != 48 * n)
        fpVolumeVertices->Allocate(1, 4 * n);
    float* out = static_cast<float*>(fpVolumeVertices->GetBuffer());
    if (out == nullptr) {
        fBuiltQuads = 0;
        return false;
    }
    const float lx = fpLight->fPosition.x, ly = fpLight->fPosition.y, lz = fpLight->fPosition.z;
    // Fills exactly n quads, because Update counted the same flags that are tested here. Changing
    // a flag without the count would run past the block or leave part of it unwritten.
    for (int e = 0; e < fEdgeCount; ++e) {
        const LShadowEdge& edge = fpEdges[e];
        if (!edge.silhouette)
            continue;
        // The edge runs in the winding of its first face. Swapping its ends when that face points
        // away from the light gives the quads a consistent winding, which Render needs to tell the
        // two sides of the volume apart by culling.
        const bool away = fpFaces[edge.firstFace].awayFromLight;
        const float* v0 = edge.positions[away ? 1 : 0];
        const float* v1 = edge.positions[away ? 0 : 1];
        out[0] = v0[0];
        out[1] = v0[1];
        out[2] = v0[2];
        out[3] = v1[0];
        out[4] = v1[1];
        out[5] = v1[2];
        for (int k = 0; k < 2; ++k) {
            const float* v = k == 0 ? v0 : v1;
            float dx = v[0] - lx, dy = v[1] - ly, dz = v[2] - lz;
            const float lengthSquared = dx * dx + dy * dy + dz * dz;
            // With the light at the origin, the vertex (3,0,4) is 5 away, so scale is 600 / 5 =
            // 120 and the far point is (363,0,484). A vertex exactly at the light has no direction
            // and stays where it is.
            if (lengthSquared > 0.0f) {
                const float scale = kExtrusion / std::sqrt(lengthSquared);
                dx *= scale;
                dy *= scale;
                dz *= scale;
            }
            out[6 + 3 * k] = v[0] + dx;
            out[7 + 3 * k] = v[1] + dy;
            out[8 + 3 * k] = v[2] + dz;
        }
        // Twelve floats per quad: near v0, near v1, far v0, far v1. The index pattern below relies
        // on this order.
        out += 12;
    }

    // The index list depends on the quad count only.
    if (fIndexedQuads != n || fpVolumeIndices->GetCount() != 6 * n) {
        const size_t needed = size_t(n) * 6;
        // The pattern only grows, and a smaller silhouette uses its beginning. Quad 1 starts at
        // vertex 4 and adds 4, 5, 7 and 7, 6, 4, two triangles that share the diagonal from 4 to
        // 7.
        for (size_t quad = fIndexPattern.size() / 6; quad < size_t(n); ++quad) {
            const unsigned int k = static_cast<unsigned int>(quad * 4);
            fIndexPattern.insert(fIndexPattern.end(), {k, k + 1, k + 3, k + 3, k + 2, k});
        }
        if (!fpVolumeIndices->Create(2, fIndexPattern.data(), int(needed))) {
            fBuiltQuads = 0;
            // Forces a new attempt on the next call.
            fIndexedQuads = 0;
            return false;
        }
        fIndexedQuads = n;
    }
    fBuiltQuads = n;
    return ok;
}

// Expects the stencil to be cleared beforehand. Each call is made even after an earlier one has
// failed, and any failure turns the answer false.
bool LShadowVolume::Render()
{
    if (fpLight == nullptr || fBuiltQuads <= 0 || fpVolumeVertices == nullptr || fpVolumeIndices == nullptr ||
        fpRasterizer == nullptr)
        return false;
    LIRasterizer& r = *fpRasterizer;
    const int primitives = 2 * fBuiltQuads;
    const int vertexCount = 4 * fBuiltQuads;
    // In wireframe only the outlines of the quads would be counted.
    bool ok = r.SetFillMode(LFILL_SOLID);
    // The quads were built from the vertex data and the light's position as they stand, so no
    // further transform may be applied.
    ok = r.SetTransform(LTS_WORLD, Identity()) && ok;

    // First pass, counting up. Parts of the quads hidden behind the scene fail the depth test and
    // keep the count. A pixel lying behind one wall of each side goes from 0 to 1 here and back to
    // 0 in the second pass.
    ok = r.SetCullMode(LCULL_CW) && ok;
    ok = r.SetStencilFunc(LCMP_ALWAYS, false, 0, 0xFFFFFF) && ok;
    ok = r.SetStencilOpFail(LSTENCIL_KEEP) && ok;
    ok = r.SetStencilOpZFail(LSTENCIL_KEEP) && ok;
    ok = r.SetStencilOpPass(LSTENCIL_INCR) && ok;
    ok = r.SetVertexBuffer(fpVolumeVertices) && ok;
    ok = r.SetIndexBuffer(fpVolumeIndices) && ok;
    ok = r.DrawIndexedPrimitive(LPT_TRIANGLELIST, primitives, vertexCount, 0, 0) && ok;

    // Second pass over the same quads with the other side culled, counting down. Both passes must
    // use the same geometry and depth test, or pixels outside the shadow would not return to 0.
    ok = r.SetCullMode(LCULL_CCW) && ok;
    ok = r.SetStencilFunc(LCMP_ALWAYS, false, 0, 0xFFFFFF) && ok;
    ok = r.SetStencilOpFail(LSTENCIL_KEEP) && ok;
    ok = r.SetStencilOpZFail(LSTENCIL_KEEP) && ok;
    ok = r.SetStencilOpPass(LSTENCIL_DECR) && ok;
    ok = r.SetVertexBuffer(fpVolumeVertices) && ok;
    ok = r.SetIndexBuffer(fpVolumeIndices) && ok;
    ok = r.DrawIndexedPrimitive(LPT_TRIANGLELIST, primitives, vertexCount, 0, 0) && ok;
    return ok;
}
