// Shadow volumes: milliseconds per LShadowVolume::Create and microseconds per
// frame of Update, Extrude and Render for a closed 3000-face mesh (a torus of
// 50 x 30 quads) lit by a point light that circles it, against the plain code
// a programmer would otherwise write: a std::map edge map, faces and edges in
// std::vectors, extrusion pushed into std::vectors and copied into new
// buffers every frame, and the same stencil calls. The device is the
// program's own, made headless.
#include "BenchSupport.h"
#include "LMatrix.h"
#include "LVector3.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LCamera.h"
#include "Render/LDeviceCapabilitiesDX9Creator.h"
#include "Render/LIRasterizer.h"
#include "Render/LIndexBuffer.h"
#include "Render/LLightDesc.h"
#include "Render/LMesh.h"
#include "Render/LRasterizerDX9Creator.h"
#include "Render/LShadowBuffer.h"
#include "Render/LShadowVolume.h"
#include "Render/LTextureDX9Creator.h"
#include "Render/LVertexBuffer.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LFileSystemWinCreator.h"
#include "stdlib/LMemoryStream.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformPCDX9Creator.h"
#include "stdlib/LTimerWinCreator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kRing = 50;
constexpr int kTube = 30;
// Two triangles for each quad: 2 * 50 * 30 = 3000.
constexpr int kFaces = 2 * kRing * kTube;

// Collects the mesh record in memory by appending; the order of the calls is the order in the
// record.
struct Bytes
{
    std::vector<uint8_t> data;
    void Raw(const void* apData, size_t aSize)
    {
        const uint8_t* p = static_cast<const uint8_t*>(apData);
        data.insert(data.end(), p, p + aSize);
    }
    void I32(int32_t aValue) { Raw(&aValue, 4); }
    void F32(float aValue) { Raw(&aValue, 4); }
    void Bool(bool aValue) { data.push_back(aValue ? 1 : 0); }
    // The length counts the characters only; a zero unit follows that is not part of it.
    void Str(const char* apText)
    {
        std::vector<char16_t> units(apText, apText + std::strlen(apText));
        I32(int32_t(units.size()));
        for (char16_t unit : units)
            Raw(&unit, 2);
        const char16_t zero = 0;
        Raw(&zero, 2);
    }
    // The mesh and its subset both use this block. For the torus it gives 9000 indices and 36,000
    // bytes; the two numbers have to agree with the data that follows.
    void Indices(const std::vector<uint32_t>& aIndices)
    {
        I32(2);
        I32(4);
        I32(int32_t(aIndices.size()));
        I32(int32_t(aIndices.size() * 4));
        Raw(aIndices.data(), aIndices.size() * 4);
    }
};

// The torus as a static mesh record: positions only, one subset, the
// identity weld map.
Bytes TorusRecord(std::vector<float>& aPositions, std::vector<uint32_t>& aIndices)
{
    for (int i = 0; i < kRing; ++i) {
        const float u = 6.2831853f * float(i) / kRing;
        for (int j = 0; j < kTube; ++j) {
            const float v = 6.2831853f * float(j) / kTube;
            // The distance from the torus's axis runs from 2 to 4, while the height runs from -1
            // to 1.
            const float r = 3.0f + std::cos(v);
            aPositions.insert(aPositions.end(), {r * std::cos(u), std::sin(v), r * std::sin(u)});
        }
    }
    for (int i = 0; i < kRing; ++i) {
        for (int j = 0; j < kTube; ++j) {
            // Vertex j of ring i has the number i * 30 + j. The remainders join the last ring and
            // the last tube step to the first, which closes the mesh: for i = 49, j = 29 the
            // corners are 1499, 29, 0 and 1470.
            const uint32_t a = uint32_t(i * kTube + j);
            const uint32_t b = uint32_t(((i + 1) % kRing) * kTube + j);
            const uint32_t c = uint32_t(((i + 1) % kRing) * kTube + (j + 1) % kTube);
            const uint32_t d = uint32_t(i * kTube + (j + 1) % kTube);
            // Both triangles go round the quad in the same sense, so the diagonal runs from c to a
            // in one and from a to c in the other. Edge matching relies on this.
            aIndices.insert(aIndices.end(), {a, b, c, a, c, d});
        }
    }
    const int vertexCount = int(aPositions.size() / 3);
    Bytes b;
    b.F32(1.0f);
    b.Str("Torus");
    b.I32(0);
    b.I32(0x11);
    b.I32(1);
    // A vertex is three floats, 12 bytes; 1500 of them make the 18,000 bytes written below.
    b.I32(12);
    b.I32(vertexCount);
    b.I32(vertexCount * 12);
    b.Raw(aPositions.data(), aPositions.size() * 4);
    b.Indices(aIndices);
    // The single subset covers the whole mesh, so it repeats the face and vertex counts and the
    // same indices.
    b.I32(1);
    b.I32(kFaces);
    b.I32(vertexCount);
    b.Indices(aIndices);
    for (int i = 0; i < 17; ++i)
        b.F32(0.5f);
    b.Str("");
    b.Bool(true);
    b.I32(vertexCount);
    // Each vertex stands for itself, as the torus has no doubled vertices along its seams.
    for (int i = 0; i < vertexCount; ++i)
        b.I32(i);
    b.I32(0);
    return b;
}

// The plain version.
struct PlainVolume
{
    struct Face
    {
        int v[3];
        LVector3 normal;
        // Set by Update: whether the face's normal points away from the light.
        bool away = false;
        // The distance from the light to the face's plane, with a sign: positive when the normal
        // points away from the light.
        float facing = 0;
    };
    struct Edge
    {
        // The edge runs from a to b in the face first. second is the face on the other side, or -1
        // while none has been found.
        int a, b, first, second;
        bool silhouette = false;
    };
    // Borrowed, three floats for each vertex; the memory has to outlive this object.
    const float* positions = nullptr;
    std::vector<Face> faces;
    std::vector<Edge> edges;
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    std::unique_ptr<LVertexBuffer> vertexBuffer;
    std::unique_ptr<LIndexBuffer> indexBuffer;
    // Kept by Update for Extrude, so both work with the same light.
    LVector3 light;

    LVector3 At(int aVertex) const
    {
        const float* p = positions + 3 * aVertex;
        return LVector3(p[0], p[1], p[2]);
    }

    // Gives each edge one entry, however many faces use it. A closed mesh of 3000 faces ends up
    // with 3000 * 3 / 2 = 4500 edges.
    void Create(const float* apPositions, const std::vector<uint32_t>& aIndices)
    {
        positions = apPositions;
        faces.clear();
        edges.clear();
        // Maps the two ends of an edge, in the direction of its first face, to its place in edges.
        std::map<std::pair<int, int>, int> directed;
        for (size_t i = 0; i + 2 < aIndices.size(); i += 3) {
            Face face;
            for (int k = 0; k < 3; ++k)
                face.v[k] = int(aIndices[i + size_t(k)]);
            const int index = int(faces.size());
            faces.push_back(face);
            for (int k = 0; k < 3; ++k) {
                const int p = face.v[k], q = face.v[(k + 1) % 3];
                // Neighbouring faces of the same winding run along their common edge in opposite
                // directions, so the partner is found under the swapped pair.
                auto found = directed.find({q, p});
                if (found != directed.end()) {
                    Edge& edge = edges[size_t(found->second)];
                    // An edge takes only one partner: a third face leaves it unchanged, and a face
                    // cannot become its own partner.
                    if (edge.first != index && edge.second == -1)
                        edge.second = index;
                    continue;
                }
                directed[{p, q}] = int(edges.size());
                edges.push_back(Edge{p, q, index, -1});
            }
        }
    }

    // Has to run before Extrude, which uses the silhouette marks, the away flags and the light
    // stored here.
    void Update(const LVector3& aLight)
    {
        light = aLight;
        for (Face& face : faces) {
            const LVector3 p0 = At(face.v[0]), p1 = At(face.v[1]), p2 = At(face.v[2]);
            LVector3 n = CrossProduct(p0 - p1, p2 - p1);
            const float length = n.Length();
            // A triangle without area has no direction; its normal stays zero, which avoids a
            // division by zero and makes its facing 0.
            if (length > 0)
                n = n * (1.0f / length);
            face.normal = n;
            face.facing = DotProduct(p0 - aLight, n);
        }
        for (Edge& edge : edges) {
            // An edge with a face on one side only bounds the shadow wherever the light is.
            if (edge.second == -1) {
                edge.silhouette = true;
                continue;
            }
            Face& a = faces[size_t(edge.first)];
            Face& b = faces[size_t(edge.second)];
            a.away = a.facing > 0;
            b.away = b.facing > 0;
            // An edge is on the silhouette when its two faces lie on different sides of the
            // light's view: one turned towards it, the other away.
            edge.silhouette = (a.facing >= 0) != (b.facing >= 0);
        }
    }

    void Extrude(LCamera& aCamera)
    {
        aCamera.Apply();
        vertices.clear();
        indices.clear();
        for (const Edge& edge : edges) {
            if (!edge.silhouette)
                continue;
            // The ends are swapped when the first face looks away, so that the side quads all wind
            // in the same sense around the volume. The two culling passes in Render depend on
            // that.
            const bool away = faces[size_t(edge.first)].away;
            const LVector3 v0 = At(away ? edge.b : edge.a), v1 = At(away ? edge.a : edge.b);
            LVector3 d0 = v0 - light, d1 = v1 - light;
            // The far corners lie 600 units beyond the near ones, on the line from the light. The
            // light must not sit on a vertex, as the length would then be 0.
            const LVector3 f0 = v0 + d0 * (600.0f / d0.Length()), f1 = v1 + d1 * (600.0f / d1.Length());
            // The number of this quad's first vertex: each quad adds four, so the third one starts
            // at 8.
            const uint32_t k = uint32_t(vertices.size() / 3);
            for (const LVector3& v : {v0, v1, f0, f1})
                vertices.insert(vertices.end(), {v.x, v.y, v.z});
            // Two triangles: v0, v1, f1 and f1, f0, v0.
            indices.insert(indices.end(), {k, k + 1, k + 3, k + 3, k + 2, k});
        }
        vertexBuffer.reset(new LVertexBuffer());
        indexBuffer.reset(new LIndexBuffer());
        vertexBuffer->Create(1, vertices.data(), int(vertices.size() / 3));
        indexBuffer->Create(2, indices.data(), int(indices.size()));
    }

    // Draws what the last Extrude left in the buffers, so Extrude has to come first.
    void Render(LIRasterizer& r)
    {
        const LMatrix identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        const int quads = int(indices.size() / 6);
        r.SetFillMode(LFILL_SOLID);
        r.SetTransform(LTS_WORLD, identity);
        // One pass counts up on the sides facing one way and the other counts down on those facing
        // the other way. Where a surface lies between the two, the stencil stays above its
        // starting value and the spot is in shadow.
        const int passes[2][2] = {{LCULL_CW, LSTENCIL_INCR}, {LCULL_CCW, LSTENCIL_DECR}};
        for (const auto& pass : passes) {
            r.SetCullMode(pass[0]);
            r.SetStencilFunc(LCMP_ALWAYS, false, 0, 0xFFFFFF);
            // Only pixels that pass the depth test change the count, so volume sides hidden behind
            // the scene are left out.
            r.SetStencilOpFail(LSTENCIL_KEEP);
            r.SetStencilOpZFail(LSTENCIL_KEEP);
            r.SetStencilOpPass(pass[1]);
            r.SetVertexBuffer(vertexBuffer.get());
            r.SetIndexBuffer(indexBuffer.get());
            // Each quad has two triangles and four vertices.
            r.DrawIndexedPrimitive(LPT_TRIANGLELIST, 2 * quads, 4 * quads, 0, 0);
        }
    }
};

// Best of five runs of aCount calls, in microseconds per call.
template <typename Call>
double Time(int aCount, Call aCall)
{
    double best = 1e30;
    // Five runs even in the smoke pass; there the callers shrink aCount instead, which must stay
    // above 0.
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < aCount; ++i)
            aCall(i);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count() / aCount);
    }
    return best;
}

// The light circling the torus above its ring, frame by frame.
LVector3 LightAt(int aFrame)
{
    // A thousand frames turn the light by about 10 radians, a little over one and a half circles.
    // At radius 6 and height 4 it stays clear of the torus, which reaches only to 4 and 1.
    const float angle = 0.01f * float(aFrame);
    return LVector3(6.0f * std::cos(angle), 4.0f, 6.0f * std::sin(angle));
}

} // namespace

int main()
{
    // The engine's log goes to a scratch folder, not the folder started from.
    bench::ScratchFolder scratch;
    // Set before the platform starts, so that no display is needed. The last argument, 0, keeps a
    // value that is already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LRegistry* registry = LRegistry::Get();
    // The creators have to be registered before LIPlatform::Get and Init, which need them to make
    // the platform and its device.
    registry->AddCreator(LNEW LFileSystemWinCreator());
    registry->AddCreator(LNEW LTimerWinCreator());
    registry->AddCreator(LNEW LMatrixUtilDX9Creator());
    registry->AddCreator(LNEW LRasterizerCreatorDX9());
    registry->AddCreator(LNEW LTextureDX9Creator());
    registry->AddCreator(LNEW LDeviceCapabilitiesDX9Creator());
    registry->AddCreator(LNEW LPlatformPCDX9Creator());
    LPlatformParams params;
    params.name = LString(u"Shadows");
    params.width = 800;
    params.height = 600;
    params.bitsPerPixel = 32;
    params.windowed = 1;
    params.showCommand = 1;
    LIPlatform* platform = LIPlatform::Get();
    if (platform == nullptr || !platform->Init(params)) {
        std::printf("no device\n");
        return 1;
    }
    LIRasterizer* rasterizer = LIRasterizer::Get();

    std::vector<float> positions;
    std::vector<uint32_t> indices;
    // Also fills positions and indices; the indices go to the plain build later.
    const Bytes record = TorusRecord(positions, indices);
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(int(record.data.size()), record.data.data());
    LMesh mesh;
    if (!mesh.Read(stream)) {
        std::printf("could not read the benchmark mesh\n");
        return 1;
    }
    // Points into the mesh's own vertex buffer, so both builds read the same positions; the mesh
    // has to live as long as plain does.
    const float* meshPositions = static_cast<const float*>(mesh.GetVertexBuffer()->GetItem(0));

    LShadowVolume volume;
    PlainVolume plain;
    // Time gives microseconds; dividing by 1000 makes milliseconds.
    const double createMs = Time(bench::Count(20), [&](int) { volume.Create(LString(u"Torus"), &mesh); }) / 1000;
    const double createBase = Time(bench::Count(20), [&](int) { plain.Create(meshPositions, indices); }) / 1000;
    // Differing counts would mean that the two do different work, and the times could not be
    // compared.
    if (volume.GetFaceCount() != int(plain.faces.size()) || volume.GetEdgeCount() != int(plain.edges.size())) {
        std::printf("the two builds differ\n");
        return 1;
    }

    LCamera camera;
    camera.SetPosition(0, 12, -12);
    LLightDesc light(LLightDesc::kPoint);
    LShadowBuffer buffer;
    const int frames = bench::Count(1000, 2);
    const double updateUs = Time(frames, [&](int i) {
        light.fPosition = LightAt(i);
        volume.Update(&light, 1);
    });
    const double updateBase = Time(frames, [&](int i) { plain.Update(LightAt(i)); });
    // Extruding needs a fresh silhouette, so the calls do the update as well, and the update time
    // found above is taken off. The figure is thus a difference of two measurements and can vary
    // more than either.
    const double extrudeUs = Time(frames, [&](int i) {
        light.fPosition = LightAt(i);
        volume.Update(&light, 1);
        volume.Extrude(&camera);
    }) - updateUs;
    const double extrudeBase = Time(frames, [&](int i) {
        plain.Update(LightAt(i));
        plain.Extrude(camera);
    }) - updateBase;
    // Both sides last ran with the same light position, so the counts must match; the plain
    // version has six indices for each silhouette edge.
    if (volume.GetSilhouetteCount() * 6 != int(plain.indices.size())) {
        std::printf("the two silhouettes differ\n");
        return 1;
    }
    // Called before both render timings, so that both draw under the same conditions.
    buffer.Begin();
    // Nothing is updated or extruded here: each call draws the volume left by the last extrusion
    // again.
    const double renderUs = Time(frames, [&](int) { volume.Render(); });
    const double renderBase = Time(frames, [&](int) { plain.Render(*rasterizer); });

    // In these lines the ratio is baseline over ours, so above 1 means that LShadowVolume is
    // faster.
    std::printf("Create, %d faces, %d edges: %.3f ms (baseline %.3f ms, ratio %.2f)\n", volume.GetFaceCount(),
                volume.GetEdgeCount(), createMs, createBase, createBase / createMs);
    std::printf("Update: %.2f us (baseline %.2f us, ratio %.2f)\n", updateUs, updateBase, updateBase / updateUs);
    std::printf("Extrude, %d silhouette edges: %.2f us (baseline %.2f us, ratio %.2f)\n",
                volume.GetSilhouetteCount(), extrudeUs, extrudeBase, extrudeBase / extrudeUs);
    std::printf("Render: %.2f us (baseline %.2f us, ratio %.2f)\n", renderUs, renderBase, renderBase / renderUs);
    delete platform;
    return 0;
}
