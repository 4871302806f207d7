// Shadow volumes: faces and edges over welded vertices, silhouettes seen
// from a light, extrusion, the volume record written by hand, and the
// stencil pass read back from the back buffer.
#include "GraphicsFixture.h"
#include "PositionMesh.h"
#include "SampleData.h"

#include "LMatrix.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LCamera.h"
#include "Render/LIRasterizer.h"
#include "Render/LIndexBuffer.h"
#include "Render/LLightDesc.h"
#include "Render/LMesh.h"
#include "Render/LShadowBuffer.h"
#include "Render/LShadowVolume.h"
#include "Render/LVertexBuffer.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LMemoryStream.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

namespace VEXA_FILE_NAMESPACE {

using namespace meshbytes;
using ::testing::HasSubstr;

const char* kVolume = "vexa/Render/LShadowVolume.cpp";

class ShadowTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        fpRasterizer = LIRasterizer::Get();
        ASSERT_NE(fpRasterizer, nullptr);
        testlog::Clear();
    }

    bool Logged(const char* apSeverity, const std::string& aMessage) const
    {
        const std::string pattern = testlog::LinePattern(apSeverity, kVolume, aMessage);
        for (const std::string& line : LogLines())
            if (::testing::Matches(::testing::MatchesRegex(pattern))(line))
                return true;
        return false;
    }

    LIRasterizer* fpRasterizer = nullptr;
};

// The tetrahedron P0 (0, 0, 0), P1 (1, 0, 0), P2 (0, 1, 0), P3 (0, 0, 1) with
// faces (0, 2, 1), (0, 1, 3), (0, 3, 2), (1, 2, 3), stored as a file stores
// it: every face with corners of its own, welded back onto the first copies,
// the first two faces in one subset and the last two in another.
PositionMesh Tetrahedron()
{
    const float corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    PositionMesh mesh;
    int first[4] = {-1, -1, -1, -1};
    mesh.subsets.resize(2);
    for (int f = 0; f < 4; ++f) {
        for (int k = 0; k < 3; ++k) {
            const int corner = faces[f][k];
            const int vertex = f * 3 + k;
            mesh.positions.insert(mesh.positions.end(), corners[corner], corners[corner] + 3);
            if (first[corner] == -1)
                first[corner] = vertex;
            mesh.weldMap.push_back(first[corner]);
            mesh.subsets[size_t(f / 2)].push_back(uint32_t(vertex));
        }
    }
    return mesh;
}

// Which corner of the tetrahedron a position is (by its coordinates).
int Corner(const float* apPosition)
{
    return apPosition[0] == 1 ? 1 : apPosition[1] == 1 ? 2 : apPosition[2] == 1 ? 3 : 0;
}

std::set<std::pair<int, int>> Silhouettes(const LShadowVolume& aVolume)
{
    std::set<std::pair<int, int>> edges;
    for (int e = 0; e < aVolume.GetEdgeCount(); ++e) {
        const LShadowEdge& edge = aVolume.GetEdges()[e];
        if (!edge.silhouette)
            continue;
        const int a = Corner(edge.positions[0]), b = Corner(edge.positions[1]);
        edges.insert({std::min(a, b), std::max(a, b)});
    }
    return edges;
}

TEST_F(ShadowTest, ClosedMeshSharesEveryEdgeAndSilhouettesSeparateLitFromUnlit)
{
    std::unique_ptr<LMesh> mesh = Tetrahedron().Read();
    ASSERT_NE(mesh, nullptr);
    LShadowVolume volume;
    ASSERT_TRUE(volume.Create(LString(u"Body"), mesh.get()));
    EXPECT_EQ(volume.GetFrameName(), LString(u"Body"));
    EXPECT_EQ(volume.GetMesh(), mesh.get());
    // Each subset's faces once: no face repeated, none missing.
    ASSERT_EQ(volume.GetFaceCount(), 4);
    ASSERT_EQ(volume.GetEdgeCount(), 6);
    std::set<std::pair<int, int>> all;
    for (int e = 0; e < 6; ++e) {
        const LShadowEdge& edge = volume.GetEdges()[e];
        EXPECT_NE(edge.secondFace, -1) << e;
        EXPECT_NE(edge.firstFace, edge.secondFace) << e;
        const int a = Corner(edge.positions[0]), b = Corner(edge.positions[1]);
        all.insert({std::min(a, b), std::max(a, b)});
    }
    EXPECT_EQ(all.size(), 6u);

    struct Case
    {
        LVector3 light;
        std::set<std::pair<int, int>> silhouettes;
    };
    // Seen from (5, 5, 5) only the slanted face is lit; from below only the
    // face on z = 0.
    const Case cases[] = {
        {LVector3(5.0f, 5.0f, 5.0f), {{1, 2}, {2, 3}, {1, 3}}},
        {LVector3(0.2f, 0.2f, -5.0f), {{0, 1}, {0, 2}, {1, 2}}},
    };
    for (const Case& c : cases) {
        LLightDesc light(LLightDesc::kPoint);
        light.fPosition = c.light;
        ASSERT_TRUE(volume.Update(&light, 1));
        EXPECT_EQ(volume.GetSilhouetteCount(), 3);
        EXPECT_EQ(Silhouettes(volume), c.silhouettes);
    }
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ShadowTest, OpenSurfacesGiveBorderEdges)
{
    struct Case
    {
        const char* name;
        std::vector<float> positions;
        std::vector<uint32_t> indices;
        int edges;
    };
    const Case cases[] = {
        {"single triangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}, 3},
        // Both walk the shared edge from 1 to 2: not shared.
        {"same direction", {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {0, 1, 2, 1, 2, 3}, 6},
    };
    for (const Case& c : cases) {
        PositionMesh shape;
        shape.positions = c.positions;
        shape.subsets = {c.indices};
        std::unique_ptr<LMesh> mesh = shape.Read();
        ASSERT_NE(mesh, nullptr) << c.name;
        LShadowVolume volume;
        ASSERT_TRUE(volume.Create(LString(u"Open"), mesh.get())) << c.name;
        EXPECT_EQ(volume.GetEdgeCount(), c.edges) << c.name;
        for (const LVector3& position : {LVector3(0, 0, 5), LVector3(0, 0, -5), LVector3(9, 9, 0)}) {
            LLightDesc light(LLightDesc::kPoint);
            light.fPosition = position;
            ASSERT_TRUE(volume.Update(&light, 1));
            EXPECT_EQ(volume.GetSilhouetteCount(), c.edges) << c.name;
            for (int e = 0; e < volume.GetEdgeCount(); ++e)
                EXPECT_EQ(volume.GetEdges()[e].secondFace, -1) << c.name;
        }
    }
}

TEST_F(ShadowTest, ExtrusionReaches600UnitsBeyondTheVertex)
{
    // Every corner 1 unit from the light at the origin.
    PositionMesh shape;
    shape.positions = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    shape.subsets = {{0, 1, 2}};
    std::unique_ptr<LMesh> mesh = shape.Read();
    ASSERT_NE(mesh, nullptr);
    LShadowVolume volume;
    ASSERT_TRUE(volume.Create(LString(u"Tri"), mesh.get()));
    LLightDesc light(LLightDesc::kPoint);
    LCamera camera;
    ASSERT_TRUE(volume.Update(&light, 1));
    ASSERT_TRUE(volume.Extrude(&camera));

    LVertexBuffer* vertices = volume.GetVolumeVertices();
    ASSERT_EQ(vertices->GetFormat(), 1);
    ASSERT_EQ(vertices->GetCount(), 12);
    for (int k = 0; k < 12; k += 4) {
        for (int side = 0; side < 2; ++side) {
            const float* near = static_cast<const float*>(vertices->GetItem(k + side));
            const float* far = static_cast<const float*>(vertices->GetItem(k + side + 2));
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(far[axis], 601.0f * near[axis], 1e-3f) << k << " " << side;
        }
    }
    LIndexBuffer* indices = volume.GetVolumeIndices();
    ASSERT_EQ(indices->GetCount(), 18);
    const int expected[] = {0, 1, 3, 3, 2, 0, 4, 5, 7, 7, 6, 4, 8, 9, 11, 11, 10, 8};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(indices->GetIndex(i), expected[i]) << i;

    // The camera was applied: its view is the device's.
    LMatrix view;
    ASSERT_TRUE(fpRasterizer->GetTransform(LTS_VIEW, view));
    EXPECT_FLOAT_EQ(view.m43, camera.GetView().m43);
}

TEST_F(ShadowTest, WithoutLightNothingIsExtrudedOrDrawn)
{
    std::unique_ptr<LMesh> mesh = Tetrahedron().Read();
    ASSERT_NE(mesh, nullptr);
    LShadowVolume volume;
    LCamera camera;
    ASSERT_TRUE(volume.Create(LString(u"Body"), mesh.get()));
    // Never lit.
    EXPECT_FALSE(volume.Extrude(&camera));
    EXPECT_FALSE(volume.Render());

    // Lit, then refused a light: the earlier light is not used.
    LLightDesc light(LLightDesc::kPoint);
    light.fPosition = LVector3(5, 5, 5);
    ASSERT_TRUE(volume.Update(&light, 1));
    ASSERT_TRUE(volume.Extrude(&camera));
    testlog::Clear();
    EXPECT_FALSE(volume.Update(nullptr, 1));
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", "Update failure. NULL arg."));
    EXPECT_FALSE(volume.Extrude(&camera));
    EXPECT_FALSE(volume.Render());

    // No silhouette (the light inside the closed mesh): both buffers are
    // refused and reported, and nothing is drawn.
    LLightDesc inside(LLightDesc::kPoint);
    inside.fPosition = LVector3(0.1f, 0.1f, 0.1f);
    ASSERT_TRUE(volume.Update(&inside, 1));
    EXPECT_EQ(volume.GetSilhouetteCount(), 0);
    testlog::Clear();
    EXPECT_FALSE(volume.Extrude(&camera));
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr("Create failure. Invalid arg."));
    EXPECT_THAT(lines[1], HasSubstr("Create failure. Invalid arg."));
    EXPECT_FALSE(volume.Render());
}

TEST_F(ShadowTest, CreateRefusesMeshesItCannotUse)
{
    std::unique_ptr<LMesh> good = Tetrahedron().Read();
    PositionMesh unwelded = Tetrahedron();
    unwelded.hasWeldMap = false;
    std::unique_ptr<LMesh> noWeld = unwelded.Read();
    ASSERT_NE(noWeld, nullptr);
    LMesh empty;
    struct Case
    {
        LMesh* mesh;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "Create failure. NULL arg."},
        {&empty, "LShadowVolume creation failure."},
        {noWeld.get(), "No duplicates found in mesh."},
    };
    LShadowVolume volume;
    ASSERT_TRUE(volume.Create(LString(u"Body"), good.get()));
    for (const Case& c : cases) {
        testlog::Clear();
        EXPECT_FALSE(volume.Create(LString(u"Other"), c.mesh)) << c.message;
        EXPECT_TRUE(Logged("ASSERT FAILURE: ", c.message)) << c.message;
        // Nothing built: the earlier volume stays.
        EXPECT_EQ(volume.GetFaceCount(), 4);
        EXPECT_EQ(volume.GetEdgeCount(), 6);
        EXPECT_EQ(volume.GetFrameName(), LString(u"Body"));
        EXPECT_EQ(volume.GetMesh(), good.get());
    }
}

// Record: frame name, edges (a, b, first face, second face), faces.
Bytes HandRecord()
{
    Bytes b;
    b.Str(u"Body");
    b.I32(3).I32(0).I32(1).I32(0).I32(1).I32(1).I32(2).I32(0).I32(-1).I32(2).I32(3).I32(1).I32(-1);
    b.I32(2).I32(0).I32(1).I32(2).I32(1).I32(0).I32(3);
    return b;
}

TEST_F(ShadowTest, RecordReadsWritesAndAttachesToAMesh)
{
    LShadowVolume volume;
    std::unique_ptr<LMemoryStream> stream(Stream(HandRecord()));
    ASSERT_TRUE(volume.Read(*stream));
    EXPECT_EQ(volume.GetFrameName(), LString(u"Body"));
    ASSERT_EQ(volume.GetEdgeCount(), 3);
    ASSERT_EQ(volume.GetFaceCount(), 2);
    const LShadowEdge& second = volume.GetEdges()[1];
    EXPECT_EQ(second.a, 1);
    EXPECT_EQ(second.b, 2);
    EXPECT_EQ(second.firstFace, 0);
    EXPECT_EQ(second.secondFace, -1);
    EXPECT_EQ(volume.GetFaces()[1].c, 3);
    EXPECT_EQ(second.positions[0], nullptr);

    LMemoryStream written(16, -1);
    ASSERT_TRUE(volume.Write(written));
    EXPECT_EQ(Written(written), HandRecord().data);

    // Attached: positions point at the mesh's vertices.
    PositionMesh quad;
    quad.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    quad.subsets = {{0, 1, 2, 1, 0, 3}};
    std::unique_ptr<LMesh> mesh = quad.Read();
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(volume.SetMesh(mesh.get()));
    LVertexBuffer* vertices = mesh->GetVertexBuffer();
    EXPECT_EQ(volume.GetMesh(), mesh.get());
    EXPECT_EQ(second.positions[0], vertices->GetItem(1));
    EXPECT_EQ(second.positions[1], vertices->GetItem(2));
    EXPECT_EQ(volume.GetFaces()[1].positions[2], vertices->GetItem(3));

    // A volume built from a mesh reads back equal from its own record.
    std::unique_ptr<LMesh> body = Tetrahedron().Read();
    LShadowVolume built, copy;
    ASSERT_TRUE(built.Create(LString(u"Body"), body.get()));
    LMemoryStream cache(16, -1);
    ASSERT_TRUE(built.Write(cache));
    std::unique_ptr<LMemoryStream> again(new LMemoryStream(16, -1));
    const std::vector<uint8_t> bytes = Written(cache);
    again->CreateFromBuffer(int(bytes.size()), bytes.data());
    ASSERT_TRUE(copy.Read(*again));
    ASSERT_TRUE(copy.SetMesh(body.get()));
    ASSERT_EQ(copy.GetEdgeCount(), built.GetEdgeCount());
    ASSERT_EQ(copy.GetFaceCount(), built.GetFaceCount());
    for (int e = 0; e < built.GetEdgeCount(); ++e) {
        const LShadowEdge &a = built.GetEdges()[e], &b = copy.GetEdges()[e];
        EXPECT_EQ(a.a, b.a);
        EXPECT_EQ(a.b, b.b);
        EXPECT_EQ(a.firstFace, b.firstFace);
        EXPECT_EQ(a.secondFace, b.secondFace);
        EXPECT_EQ(a.positions[0], b.positions[0]);
        EXPECT_EQ(a.positions[1], b.positions[1]);
    }
}

TEST_F(ShadowTest, SampleRecordIsWhatABuildWrites)
{
    // The generator's tetrahedron over vertices 0 to 3, built here from the
    // same faces.
    PositionMesh mesh;
    mesh.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    mesh.subsets = {{0, 2, 1, 0, 1, 3}, {0, 3, 2, 1, 2, 3}};
    std::unique_ptr<LMesh> body = mesh.Read();
    ASSERT_NE(body, nullptr);
    LShadowVolume volume;
    ASSERT_TRUE(volume.Create(LString(u"Body"), body.get()));
    LMemoryStream written(16, -1);
    ASSERT_TRUE(volume.Write(written));
    std::ifstream file(sampledata::FixtureFolder() + "/meshes/test/tetrahedron.volume", std::ios::binary);
    const std::vector<uint8_t> sample((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Written(written), sample);
}

TEST_F(ShadowTest, DamagedRecordsAreRefusedWhole)
{
    struct Case
    {
        const char* name;
        Bytes record;
        const char* message;
    };
    Bytes name;
    name.Str(u"Body");
    Bytes oneFace;
    oneFace.I32(1).I32(0).I32(1).I32(2);
    std::vector<Case> cases = {
        {"edges past the end", Bytes(name).I32(1000).I32(0).I32(1).I32(0).I32(-1), "Read failure. Invalid edge count: 1000"},
        {"negative edge count", Bytes(name).I32(-1), "Read failure. Invalid edge count: -1"},
        {"faces past the end", Bytes(name).I32(0).I32(50).I32(0).I32(1).I32(2), "Read failure. Invalid face count: 50"},
        {"edge of a missing face", Bytes(name).I32(1).I32(0).I32(1).I32(1).I32(-1).Append(oneFace), "Read failure. Invalid edge: 0"},
        {"second face below -1", Bytes(name).I32(1).I32(0).I32(1).I32(0).I32(-2).Append(oneFace), "Read failure. Invalid edge: 0"},
        {"negative vertex", Bytes(name).I32(0).I32(1).I32(0).I32(-4).I32(2), "Read failure. Invalid vertex index: -4"},
        {"cut short", Bytes(name).I32(1).I32(0).I32(1), "Read failure. Invalid edge count: 1"},
        {"name cut short", Bytes().U32(1000).U32(0x41), nullptr},
    };
    for (const Case& c : cases) {
        // A volume that held a record before.
        LShadowVolume volume;
        std::unique_ptr<LMemoryStream> good(Stream(HandRecord()));
        ASSERT_TRUE(volume.Read(*good));
        testlog::Clear();
        std::unique_ptr<LMemoryStream> stream(Stream(c.record));
        EXPECT_FALSE(volume.Read(*stream)) << c.name;
        EXPECT_EQ(volume.GetEdgeCount(), 0) << c.name;
        EXPECT_EQ(volume.GetFaceCount(), 0) << c.name;
        if (c.message != nullptr) {
            EXPECT_TRUE(Logged("ASSERT FAILURE: ", c.message)) << c.name;
        }
        std::unique_ptr<LMesh> mesh = Tetrahedron().Read();
        EXPECT_FALSE(volume.SetMesh(mesh.get())) << c.name;
        EXPECT_TRUE(Logged("ASSERT FAILURE: ", "SetMesh failure. No edges or faces found. Read first.")) << c.name;
    }
}

TEST_F(ShadowTest, SetMeshRefusesMeshesTheRecordDoesNotFit)
{
    // The hand record names vertex 3; a triangle has 0 to 2.
    PositionMesh triangle;
    triangle.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    triangle.subsets = {{0, 1, 2}};
    std::unique_ptr<LMesh> small = triangle.Read();
    ASSERT_NE(small, nullptr);
    LMesh empty;
    struct Case
    {
        LMesh* mesh;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "SetMesh failure. NULL arg."},
        {&empty, "SetMesh failure. No vertex buffer found."},
        {small.get(), "SetMesh failure. Vertex index out of range in face: 1"},
    };
    LShadowVolume volume;
    testlog::Clear();
    EXPECT_FALSE(volume.SetMesh(small.get()));
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", "SetMesh failure. No edges or faces found. Read first."));
    std::unique_ptr<LMemoryStream> stream(Stream(HandRecord()));
    ASSERT_TRUE(volume.Read(*stream));
    for (const Case& c : cases) {
        testlog::Clear();
        EXPECT_FALSE(volume.SetMesh(c.mesh)) << c.message;
        EXPECT_TRUE(Logged("ASSERT FAILURE: ", c.message)) << c.message;
        EXPECT_EQ(volume.GetEdges()[0].positions[0], nullptr);
        EXPECT_EQ(volume.GetMesh(), nullptr);
    }
    // Without positions there is nothing to light.
    LLightDesc light(LLightDesc::kPoint);
    EXPECT_FALSE(volume.Update(&light, 1));
}

// The scene of the stencil test: a white floor at y 0 from -10 to 10, a box
// above it from y 2 to 3, a point light at (0, 6, 0), seen from (0, 10, -10).
class ShadowSceneTest : public ShadowTest
{
protected:
    void SetUp() override
    {
        ShadowTest::SetUp();
        PositionMesh floor;
        floor.positions = {-10, 0, -10, -10, 0, 10, 10, 0, 10, 10, 0, -10};
        floor.subsets = {{0, 1, 2, 0, 2, 3}};
        fpFloor = floor.Read();
        fpBox = Box(2.0f, 3.0f).Read();
        ASSERT_NE(fpFloor, nullptr);
        ASSERT_NE(fpBox, nullptr);
        fpCamera.reset(new LCamera());
        fpCamera->SetPosition(0, 10, -10);
        fLight.fPosition = LVector3(0, 6, 0);
        // The 2-D renderer's blend factors, which the shadow buffer relies on.
        fpRasterizer->SetBlendFunc(LBLEND_SRCALPHA, LBLEND_INVSRCALPHA);
    }

    void DrawScene()
    {
        fpRasterizer->Clear();
        ASSERT_TRUE(fpCamera->Apply());
        fpRasterizer->SetLightingEnable(false);
        fpRasterizer->ClearTexture();
        fpRasterizer->SetCullMode(LCULL_NONE);
        fpRasterizer->SetDepthTestEnable(true);
        fpRasterizer->SetDepthWriteEnable(true);
        ASSERT_TRUE(fpFloor->Render());
        ASSERT_TRUE(fpBox->Render());
    }

    // The pixel where the camera shows world point (x, y, z).
    uint32_t Seen(float aX, float aY, float aZ)
    {
        const LVector3 point(aX, aY, aZ);
        LVector3 view, clip;
        Vec3TransformCoord(&view, &fpCamera->GetView(), &point);
        Vec3TransformCoord(&clip, &fpCamera->GetProjection(), &view);
        return Pixel(int((clip.x + 1) * 400), int((1 - clip.y) * 300));
    }

    std::unique_ptr<LMesh> fpFloor;
    std::unique_ptr<LMesh> fpBox;
    std::unique_ptr<LCamera> fpCamera;
    LLightDesc fLight{LLightDesc::kPoint};
};

TEST_F(ShadowSceneTest, ShadeDarkensOnlyTheShadowedFloor)
{
    // Under the box (the light's rays through it reach the floor within 2
    // units of the centre), and beyond the shadow: the last two are seen
    // through the volume, whose faces count them up and down again to 0.
    const LVector3 shadowed[] = {LVector3(0, 0, -1.5f), LVector3(1.5f, 0, -1.5f), LVector3(-1.7f, 0, -1.0f)};
    const LVector3 lit[] = {LVector3(0, 0, -3.5f), LVector3(4, 0, 0), LVector3(-3, 0, -2.5f),
                            LVector3(1.5f, 0, 3.5f), LVector3(-1.5f, 0, 4.0f)};
    DrawScene();
    std::vector<uint32_t> before;
    for (const LVector3& p : shadowed)
        before.push_back(Seen(p.x, p.y, p.z));
    for (const LVector3& p : lit)
        before.push_back(Seen(p.x, p.y, p.z));
    for (uint32_t pixel : before)
        ASSERT_EQ(pixel, 0xFFFFFFu);

    LShadowVolume volume;
    ASSERT_TRUE(volume.Create(LString(u"Box"), fpBox.get()));
    LShadowBuffer buffer;
    DrawScene();
    ASSERT_TRUE(buffer.Begin());
    ASSERT_TRUE(volume.Update(&fLight, 1));
    ASSERT_TRUE(volume.Extrude(fpCamera.get()));
    ASSERT_TRUE(volume.Render());
    ASSERT_TRUE(buffer.Render(0.25f));

    for (size_t i = 0; i < 3; ++i) {
        const uint32_t pixel = Seen(shadowed[i].x, shadowed[i].y, shadowed[i].z);
        for (int channel : {Red(pixel), Green(pixel), Blue(pixel)})
            EXPECT_NEAR(channel, 0.75 * 255, 1.0) << i;
    }
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Seen(lit[i].x, lit[i].y, lit[i].z), before[3 + i]) << i;

    // The buffer leaves the depth and stencil states as drawing expects.
    DrawScene();
    EXPECT_EQ(Seen(0, 0, -1.5f), 0xFFFFFFu);
    EXPECT_TRUE(LogLines().empty());
}

} // namespace VEXA_FILE_NAMESPACE
