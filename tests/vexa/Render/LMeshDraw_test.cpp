// Meshes on the device: drawing read back from the back buffer, index lists
// brought to the device's index width, materials with their textures, and
// the sample meshes read and written again.
#include "GraphicsFixture.h"
#include "MeshBytes.h"

#include "LMatrix.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LIRasterizer.h"
#include "Render/LIndexBuffer.h"
#include "Render/LMaterial.h"
#include "Render/LMesh.h"
#include "Render/LMeshSubset.h"
#include "Render/LSkinMesh.h"
#include "Render/LTextureManager.h"
#include "Render/LVertexBuffer.h"
#include "SampleData.h"
#include "stdlib/LMemoryStream.h"
#include "testing.h"

#include <gmock/gmock.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace VEXA_FILE_NAMESPACE {

using namespace meshbytes;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// The clear colour (a 0, r 0, g 0, b 1).
const uint32_t kClear = 0x0000FF;
// badge.tga and coat.tga of the sample textures, as 0xRRGGBB.
const uint32_t kBadge = 0xE0C020;
const uint32_t kCoat = 0x904030;

// The sixteen values go in row by row, and a translation sits in the last row (m41, m42, m43), so
// this matrix moves nothing.
LMatrix IdentityMatrix()
{
    return LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

// Fixture for tests that draw and then read pixels back. It sets up a scene in which a vertex's x
// and y, once moved by its frame, are screen positions, and a texture's colour reaches the back
// buffer unchanged. A fatal failure in SetUp skips the test body, but TearDown still runs.
class MeshDrawTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // The sample roots are mounted before the texture manager is given //textures, which is a
        // path below them.
        ASSERT_TRUE(sampledata::MountRoots());
        ASSERT_TRUE(LTextureManager::Get()->SetRoot(LString(u"//textures")));
        fpRasterizer = LIRasterizer::Get();
        ASSERT_NE(fpRasterizer, nullptr);
        // Clip space straight through: x and y from -1 to 1 across the screen.
        fpRasterizer->SetTransform(LTS_PROJECTION, IdentityMatrix());
        // With view and projection both identity, the frame matrices alone decide where a mesh
        // lands. At relies on this when it turns clip space into pixels.
        fpRasterizer->SetTransform(LTS_VIEW, IdentityMatrix());
        // Lighting would shade the textures, and the tests compare pixels with exact colours.
        fpRasterizer->SetLightingEnable(false);
        // The order is alpha, red, green, blue, so this is opaque-free blue: it reads back as
        // kClear, 0x0000FF.
        fpRasterizer->SetClearColor(LColor(0.0f, 0.0f, 0.0f, 1.0f));
        fpRasterizer->Clear();
        testlog::Clear();
    }
    void TearDown() override
    {
        // IndexListsTakeTheDevicesWidth lowers this setting for the whole process. Without the
        // reset, meshes in later tests would have their index lists narrowed or refused.
        compat::testing::SetMaxVertexIndex(0xFFFFFFFFu);
        GraphicsTest::TearDown();
    }

    // Pixel of clip-space point (x, y).
    static uint32_t At(float aX, float aY) { return Pixel(int((aX + 1) * 400), int((1 - aY) * 300)); }

    // Fetched in SetUp and not deleted by the fixture.
    LIRasterizer* fpRasterizer = nullptr;
};

// A static mesh (format 5) of one square, x and y from -0.25 to 0.25 at
// z 0.5, clockwise on screen, textured with aTexture.
Bytes SquareMesh(int aFlags, const std::u16string& aTexture)
{
    // Eight floats a vertex: position, normal, texture coordinates, which gives the stride of 32
    // bytes. The order is lower left, lower right, upper right, upper left.
    const std::vector<float> vertices = {-0.25f, -0.25f, 0.5f, 0, 0, -1, 0, 1, 0.25f, -0.25f, 0.5f, 0, 0, -1, 1, 1,
                                         0.25f,  0.25f,  0.5f, 0, 0, -1, 1, 0, -0.25f, 0.25f, 0.5f, 0, 0, -1, 0, 0};
    // Triangle 0, 3, 2 goes lower left, upper left, upper right, which is clockwise. Both
    // triangles share the diagonal from vertex 0 to vertex 2, which wireframe drawing shows as a
    // line.
    const std::vector<uint32_t> indices = {0, 3, 2, 0, 2, 1};
    Bytes mesh;
    mesh.F32(1.0f).Str(u"Square").I32(0).I32(aFlags);
    mesh.Append(VertexRecord(5, 32, vertices)).Append(IndexRecord(1, indices));
    // One subset of 2 faces over 4 vertices, with its own copy of the indices and its material.
    mesh.I32(1).U32(2).U32(4).Append(IndexRecord(1, indices)).Append(MaterialRecord(aTexture));
    // No weld map and an adjacency count of zero.
    mesh.Bool(false).I32(0);
    return mesh;
}

// Draws the same file with three flag values and tells them apart by pixels: 0x11 fills the
// square, 0x01 lacks the 0x10 bit and shows nothing, and 0x15 adds the 0x04 bit and shows edges.
TEST_F(MeshDrawTest, StaticMeshDrawsAtItsFrameByItsFlags)
{
    // The square sits on a frame translated by (0.5, 0, 0): x 0.25 to 0.75.
    for (int flags : {0x11, 0x01, 0x15}) {
        Bytes file;
        file.Bool(true).U32(0).Str(u"Badge").Bool(true).I32(0).Append(SquareMesh(flags, u"detective/badge.tga"));
        // Both stored matrices carry the same translation, and the two flags after them say that
        // the frame has no child and no sibling.
        file.Matrix(Translation(0.5f, 0, 0)).Matrix(Translation(0.5f, 0, 0)).Bool(false).Bool(false);
        LDrawElement element;
        std::unique_ptr<LMemoryStream> stream(Stream(file));
        ASSERT_TRUE(element.Read(*stream)) << flags;
        element.Update(IdentityMatrix());
        fpRasterizer->Clear();
        // An invisible mesh still counts as rendered, so the result is true for 0x01 as well. The
        // pixels below make the difference.
        EXPECT_TRUE(element.Render()) << flags;
        EXPECT_TRUE(element.GetMesh(0)->Render()) << flags;

        // Inside, away from the diagonal edge; the left edge; outside.
        const uint32_t inside = At(0.35f, 0.15f), outside = At(0.0f, 0.0f);
        // The left edge at x 0.25 falls on column (0.25 + 1) * 400 = 500. Rasterizing may put the
        // line a pixel to either side, so five columns are searched on row 300, the middle of the
        // square.
        bool edge = false;
        for (int x = 498; x <= 502; ++x)
            edge = edge || Pixel(x, 300) == kBadge;
        EXPECT_EQ(outside, kClear) << flags;
        if (flags == 0x11) {
            // The point (0.35, 0.15) is pixel (540, 255). The diagonal passes x 0.35 at y -0.15,
            // far enough below that a wireframe line cannot colour this pixel.
            EXPECT_EQ(inside, kBadge);
        } else if (flags == 0x01) {
            EXPECT_EQ(inside, kClear); // not visible: nothing drawn
            EXPECT_FALSE(edge);
        } else {
            EXPECT_EQ(inside, kClear); // wireframe: only the edges
            EXPECT_TRUE(edge);
        }
    }
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(MeshDrawTest, MeshWithoutIndexFlagDrawsItsVerticesInOrder)
{
    // Flags 0x10 only: the subset draws two triangles straight from the
    // vertex list, its index list unused (it would draw nothing).
    const std::vector<float> corner[] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    // Six vertices are built from four corners, with 0 and 2 repeated, because without indices
    // each triangle needs its own three. All texture coordinates are zero, so the whole square
    // takes one texel.
    std::vector<float> vertices;
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices.insert(vertices.end(), {corner[i][0], corner[i][1], 0.5f, 0, 0, -1, 0, 0});
    Bytes mesh;
    mesh.F32(1.0f).Str(u"Plain").I32(0).I32(0x10);
    mesh.Append(VertexRecord(5, 32, vertices)).Append(IndexRecord(1, {0, 0, 0}));
    // The subset states 2 faces and 6 vertices, matching the unrolled list and not the three zero
    // indices.
    mesh.I32(1).U32(2).U32(6).Append(IndexRecord(1, {0, 0, 0})).Append(MaterialRecord(u"detective/coat.tga"));
    mesh.Bool(false).I32(0);
    Bytes file;
    file.Bool(true).U32(0).Str(u"Plain").Bool(true).I32(0).Append(mesh);
    file.Matrix(Identity()).Matrix(Identity()).Bool(false).Bool(false);
    LDrawElement element;
    std::unique_ptr<LMemoryStream> stream(Stream(file));
    ASSERT_TRUE(element.Read(*stream));
    element.Update(IdentityMatrix());
    fpRasterizer->Clear();
    EXPECT_TRUE(element.GetMesh(0)->Render());
    // This point lies in the first triangle, above the diagonal, and the next one in the second,
    // below it. Together they show that both triangles were drawn.
    EXPECT_EQ(At(-0.25f, 0.25f), kCoat);
    EXPECT_EQ(At(0.25f, -0.25f), kCoat);
    EXPECT_EQ(At(0.75f, 0.0f), kClear);
}

// Older file: frame 0 "Root" (id 1) with the child "Left" (id 2, a square
// at x -0.5) and the sibling "Stray" (id 3, a square bound at x 0.3 but
// combined at x 0.5).
Bytes TreeFile()
{
    const std::vector<float> vertices = {-0.1f, -0.1f, 0.5f, 0, 0, -1, 0, 1, 0.1f, -0.1f, 0.5f, 0, 0, -1, 1, 1,
                                         0.1f,  0.1f,  0.5f, 0, 0, -1, 1, 0, -0.1f, 0.1f, 0.5f, 0, 0, -1, 0, 0};
    Bytes square;
    // An older mesh lists its materials first, then the shared vertices and indices, then the
    // subsets.
    square.U32(1).Append(MaterialRecord(u"detective/badge.tga")).Append(VertexRecord(5, 32, vertices));
    // The subset's five numbers are material 0, face start 0, 2 faces, vertex start 0 and 4
    // vertices.
    square.Append(IndexRecord(1, {0, 3, 2, 0, 2, 1})).U32(1).U32(0).U32(0).U32(2).U32(0).U32(4);
    Bytes b;
    b.Raw("HEADER..", 8).I32(3).I32(0);
    // A frame record holds its id, two matrices, a number, the sibling's id, the child's id, the
    // mesh kind and the name. Root has sibling 3, child 2 and no mesh; an id of 0 belongs to no
    // frame here and so means no link.
    b.U32(1).Matrix(Identity()).Matrix(Identity()).I32(0).U32(3).U32(2).U32(0).ByteName("Root");
    b.U32(2).Matrix(Translation(-0.5f, 0, 0)).Matrix(Translation(-0.5f, 0, 0)).I32(0).U32(0).U32(0).U32(1);
    b.ByteName("Left").Append(square);
    // The two translations differ on purpose: Stray's combined x stays 0.5 if Update passes it by,
    // and would become 0.3 if Update worked it out again.
    b.U32(3).Matrix(Translation(0.3f, 0, 0)).Matrix(Translation(0.5f, 0, 0)).I32(0).U32(0).U32(0).U32(1);
    b.ByteName("Stray").Append(square);
    return b;
}

// Update passes over the root's siblings with either flag, while Render leaves them out for tree
// flag 1 alone. Stray can still be found by name and linked from the root in both cases.
TEST_F(MeshDrawTest, TreeFlagLeavesTheRootsSiblingsOut)
{
    for (int treeFlag : {1, 0}) {
        LDrawElement element;
        std::unique_ptr<LMemoryStream> stream(Stream(TreeFile()));
        ASSERT_TRUE(element.ReadOlderFormat(*stream, treeFlag));
        LFrame* stray = element.FindFrame(LString(u"Stray"), false);
        ASSERT_EQ(element.GetRoot()->GetSibling(), stray);
        element.Update(IdentityMatrix());
        // Not updated: the combined matrix stays as loaded.
        EXPECT_EQ(stray->GetCombinedMatrix().m41, 0.5f);
        EXPECT_EQ(element.FindFrame(LString(u"Left"), false)->GetCombinedMatrix().m41, -0.5f);
        fpRasterizer->Clear();
        EXPECT_TRUE(element.Render());
        EXPECT_EQ(At(-0.5f, 0.0f), kBadge) << treeFlag;
        // Stray's square reaches from 0.4 to 0.6 at its loaded position. Had Update moved it to
        // 0.3, it would end at 0.4 and this point would be clear even with tree flag 0.
        EXPECT_EQ(At(0.5f, 0.0f), treeFlag == 1 ? kClear : kBadge) << treeFlag;
    }
}

// Format 1 holds 16-bit indices and format 2 holds 32-bit ones. A list is given in 32 bits and
// narrowed when the device's highest index calls for it, provided the indices fit.
TEST_F(MeshDrawTest, IndexListsTakeTheDevicesWidth)
{
    const uint32_t large[] = {1, 70000, 3};
    const uint32_t small[] = {1, 2, 3};
    struct Case
    {
        unsigned int maxIndex;
        const uint32_t* indices;
        int format;
        int second;
        const char* line;
    };
    // In order: a device with full 32-bit range keeps the list; a smaller range narrows 1, 2, 3 to
    // 16 bits; 70000 is above 65535 and would wrap to 4464, so the list stays wide and the upload
    // fails; a limit of 65533 is refused outright.
    const Case cases[] = {
        {0xFFFFFFFFu, large, 2, 70000, nullptr},
        {0x00FFFFFFu, small, 1, 2, nullptr},
        {0x00FFFFFFu, large, 2, 70000, "ERROR: vexa/Render/LIndexBuffer.cpp, [0-9]+: Index too large for 16-bit indices: 70000"},
        {0xFFFDu, small, 2, 2, "ASSERT FAILURE: vexa/Render/LIndexBuffer.cpp, [0-9]+: Vertex index format undefined: 65533"},
    };
    for (const Case& c : cases) {
        compat::testing::SetMaxVertexIndex(c.maxIndex);
        testlog::Clear();
        LIndexBuffer list;
        // Create succeeds even where the upload is refused. The failure shows in Upload's result
        // and in the log, where the same report is expected twice after both calls.
        EXPECT_TRUE(list.Create(2, c.indices, 3));
        EXPECT_EQ(list.Upload(), c.line == nullptr) << std::hex << c.maxIndex;
        EXPECT_EQ(list.GetFormat(), c.format) << std::hex << c.maxIndex;
        EXPECT_EQ(list.GetByteSize(), 3 * (c.format == 1 ? 2 : 4));
        // A refused list keeps its values, so 70000 still reads back whole.
        EXPECT_EQ(list.GetIndex(1), c.second);
        if (c.line != nullptr)
            EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(c.line), MatchesRegex(c.line)));
        else
            EXPECT_TRUE(LogLines().empty());
    }

    // A 16-bit list reads its indices unsigned; reading a record uploads too.
    compat::testing::SetMaxVertexIndex(0x00FFFFFFu);
    // Above 32767, so a signed 16-bit read would give -25536.
    const uint16_t high[] = {40000};
    LIndexBuffer list;
    list.Create(1, high, 1);
    EXPECT_EQ(list.GetIndex(0), 40000);
    std::unique_ptr<LMemoryStream> stream(Stream(IndexRecord(2, {5, 6, 7})));
    ASSERT_TRUE(list.Read(*stream));
    EXPECT_EQ(list.GetFormat(), 1);
    EXPECT_EQ(list.GetIndex(2), 7);
}

// Two materials naming the same file get one handle, which must outlive a change of texture in
// either of them.
TEST_F(MeshDrawTest, MaterialsShareTexturesAndReportMissingOnes)
{
    LMaterial first, second, missing;
    std::unique_ptr<LMemoryStream> a(Stream(MaterialRecord(u"detective/coat.tga")));
    std::unique_ptr<LMemoryStream> b(Stream(MaterialRecord(u"detective/coat.tga")));
    ASSERT_TRUE(first.Read(*a));
    ASSERT_TRUE(second.Read(*b));
    EXPECT_NE(first.fTextureHandle, 0u);
    EXPECT_EQ(first.fTextureHandle, second.fTextureHandle);
    EXPECT_EQ(first.GetTextureName(), LString(u"detective/coat.tga"));

    // Another texture for the first: the shared one stays for the second.
    const unsigned int shared = first.fTextureHandle;
    ASSERT_TRUE(first.SetTexture(LString(u"detective/face.tga")));
    EXPECT_NE(first.fTextureHandle, shared);
    EXPECT_NE(LTextureManager::Get()->GetTexture(shared), nullptr);

    testlog::Clear();
    std::unique_ptr<LMemoryStream> c(Stream(MaterialRecord(u"detective/none.tga")));
    // For a material alone a missing texture is a failed read, whereas a mesh holding such a
    // material still loads, as the next test shows.
    EXPECT_FALSE(missing.Read(*c));
    EXPECT_EQ(missing.fTextureHandle, 0u);
    EXPECT_THAT(LogLines().back(), MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Render/LMaterial.cpp",
        "Texture creation failure:detective/none.tga")));
}

TEST_F(MeshDrawTest, MeshWhoseTextureIsMissingLoadsAndDrawsUntextured)
{
    // The same square in both formats, its material naming a texture that
    // does not exist: the mesh stays, reports the texture and draws.
    Bytes current;
    current.Bool(true).U32(0).Str(u"Square").Bool(true).I32(0).Append(SquareMesh(0x11, u"detective/none.tga"));
    current.Matrix(Identity()).Matrix(Identity()).Bool(false).Bool(false);
    const std::vector<float> vertices = {-0.25f, -0.25f, 0.5f, 0, 0, -1, 0, 1, 0.25f, -0.25f, 0.5f, 0, 0, -1, 1, 1,
                                         0.25f,  0.25f,  0.5f, 0, 0, -1, 1, 0, -0.25f, 0.25f, 0.5f, 0, 0, -1, 0, 0};
    Bytes older;
    older.Raw("HEADER..", 8).I32(1).I32(0);
    older.U32(1).Matrix(Identity()).Matrix(Identity()).I32(0).U32(0).U32(0).U32(1).ByteName("Square");
    older.U32(1).Append(MaterialRecord(u"detective/none.tga")).Append(VertexRecord(5, 32, vertices));
    older.Append(IndexRecord(1, {0, 3, 2, 0, 2, 1})).U32(1).U32(0).U32(0).U32(2).U32(0).U32(4);

    for (bool isOlder : {false, true}) {
        testlog::Clear();
        LDrawElement element;
        std::unique_ptr<LMemoryStream> stream(Stream(isOlder ? older : current));
        // The readers must not pass on the false that the material's own read gives for a missing
        // texture, or the whole element would be refused.
        EXPECT_TRUE(isOlder ? element.ReadOlderFormat(*stream, 0) : element.Read(*stream)) << isOlder;
        ASSERT_EQ(element.GetMeshCount(), 1) << isOlder;
        const LMaterial& material = element.GetMesh(0)->GetSubset(0)->GetMaterial();
        EXPECT_EQ(material.fTextureHandle, 0u);
        EXPECT_EQ(material.GetTextureName(), LString(u"detective/none.tga"));
        EXPECT_THAT(LogLines().back(), MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Render/LMaterial.cpp",
            "Texture creation failure:detective/none.tga")));
        element.Update(IdentityMatrix());
        fpRasterizer->Clear();
        element.Render();
        // The untextured colour is not fixed here, so the test asks just for a pixel that is no
        // longer the clear colour.
        EXPECT_NE(At(0.0f, 0.0f), kClear) << isOlder;
    }
}

std::vector<uint8_t> FileBytes(const std::string& aPath)
{
    // Binary mode keeps line-ending bytes as they are, which a byte-for-byte comparison needs.
    std::ifstream file(aPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(MeshDrawTest, SampleCharacterReadsAndWritesTheSameBytes)
{
    LMemoryStream stream(1024, -1);
    ASSERT_TRUE(stream.LoadFromFile(LString(u"//meshes/detective.kvm1"), true));
    LDrawElement element;
    ASSERT_TRUE(element.Read(stream));
    ASSERT_EQ(element.GetFrameCount(), 6);
    EXPECT_EQ(element.GetRoot()->GetNameHash(), BipedNameHash);
    // With true the search ignores case, so both calls reach the same frame. The exact search for
    // the lower-case name below finds nothing.
    EXPECT_EQ(element.FindFrame(LString(u"bn_head"), true), element.FindFrame(LString(u"BN_Head"), false));
    EXPECT_EQ(element.FindFrame(LString(u"bn_head"), false), nullptr);
    EXPECT_NE(element.FindFrame(LString(u"Biped_R_Hand"), false), nullptr);
    ASSERT_EQ(element.GetMeshCount(), 2);
    LSkinMesh* body = dynamic_cast<LSkinMesh*>(element.GetMesh(0));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetBoneCount(), 2u);
    EXPECT_EQ(body->GetWeldMapLength(), 8);
    EXPECT_EQ(element.GetMesh(1)->GetType(), 0);
    EXPECT_TRUE(LogLines().empty());

    LMemoryStream out(1024, -1);
    // Written before Update and Skin, since skinning rewrites the vertices and the bytes would
    // then no longer have to match the file.
    ASSERT_TRUE(element.Write(out));
    EXPECT_EQ(Written(out), FileBytes(sampledata::Folder() + "/meshes/detective.kvm1"));

    // In the bind pose skinning puts every vertex where the file has it.
    const std::vector<uint8_t> before(static_cast<const uint8_t*>(body->GetVertexBuffer()->GetItem(0)),
        static_cast<const uint8_t*>(body->GetVertexBuffer()->GetItem(8)));
    element.Update(IdentityMatrix());
    ASSERT_TRUE(body->Skin());
    const float* after = static_cast<const float*>(body->GetVertexBuffer()->GetItem(0));
    const float* bind = reinterpret_cast<const float*>(before.data());
    // Eight vertices of eight floats each. The tolerance allows for rounding in the matrix
    // products and weights.
    for (int i = 0; i < 8 * 8; ++i)
        EXPECT_NEAR(after[i], bind[i], 1e-6f) << i;

    // Drawn: the body in the coat's colour.
    fpRasterizer->Clear();
    element.Render();
    EXPECT_EQ(At(0.0f, 0.5f), kCoat);
}

TEST_F(MeshDrawTest, SampleRoomReadsInTheOlderFormat)
{
    LMemoryStream stream(1024, -1);
    ASSERT_TRUE(stream.LoadFromFile(LString(u"//meshes/room.kvm"), true));
    LDrawElement element;
    ASSERT_TRUE(element.ReadOlderFormat(stream, 0));
    ASSERT_EQ(element.GetFrameCount(), 3);
    EXPECT_EQ(element.GetRoot()->GetName(), LString(u"Room"));
    EXPECT_EQ(element.GetClassCount(0), 1);
    EXPECT_EQ(element.GetClassFrame(0, 0)->GetName(), LString(u"WG_Floor"));
    EXPECT_EQ(element.GetRoot()->GetChild()->GetSibling()->GetName(), LString(u"Wall"));
    ASSERT_EQ(element.GetMeshCount(), 2);
    // Three entries for each of two faces.
    EXPECT_EQ(element.GetMesh(0)->GetAdjacencyCount(), 6);
    // The flat bounds put z into their y, so these values span the floor from x -5 to z 5.
    const LBox2 ground = element.GetMesh(0)->GetBounds2D(true);
    EXPECT_EQ(ground.fMin.x, -5.0f);
    EXPECT_EQ(ground.fMax.y, 5.0f);
    EXPECT_TRUE(LogLines().empty());
}

} // namespace VEXA_FILE_NAMESPACE
