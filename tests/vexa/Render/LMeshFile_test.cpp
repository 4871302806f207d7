// The mesh-file readers and writers on small files whose bytes the tests
// write from the record tables: fields read, byte-identical writing, the
// older format's frame-0 rule, links, classes and subset copies, skinning,
// and damaged files refused whole. No graphics device: index lists ask
// fixed device capabilities for their width.
#include "FixedDeviceCaps.h"
#include "MeshBytes.h"
#include "TestLog.h"

#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LIndexBuffer.h"
#include "Render/LMaterial.h"
#include "Render/LMesh.h"
#include "Render/LMeshSubset.h"
#include "Render/LSkinMesh.h"
#include "Render/LVertexBuffer.h"
#include "stdlib/LMemoryStream.h"

#include <gmock/gmock.h>

#include <cstring>
#include <memory>

namespace VEXA_FILE_NAMESPACE {

using namespace meshbytes;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// An assertion line of any mesh source whose message matches aMessage (a
// regular expression).
std::string Assertion(const std::string& aMessage)
{
    // The message goes in unescaped, so dots and brackets in it act as pattern characters.
    // MatchesRegex must match the whole line, which is why messages that continue end in a
    // wildcard; the source's own line number may be any digits.
    return "ASSERT FAILURE: vexa/Render/[A-Za-z]+\\.cpp, [0-9]+: " + aMessage;
}

// Fixture for reading, writing and skinning without drawing. Its helpers share one fElement, so a
// second read in the same test meets whatever the first left behind, and several tests depend on
// that.
class MeshFileTest : public LogTest
{
protected:
    void SetUp() override
    {
        // The capabilities have to be registered before a test reads or creates an index list,
        // because that is when the width is chosen.
        FixedDeviceCaps::Register();
        LogTest::SetUp();
    }

    // Reads a current-format file into fElement.
    bool Read(const Bytes& aBytes)
    {
        // The stream is gone when this returns, while tests go on using fElement, so the element
        // must not lean on the stream after reading.
        std::unique_ptr<LMemoryStream> stream(Stream(aBytes));
        return fElement.Read(*stream);
    }
    // With tree flag 0 the reader also sorts frames into classes by name; with 1 it leaves the
    // classes empty.
    bool ReadOlder(const Bytes& aBytes, int aTreeFlag = 0)
    {
        std::unique_ptr<LMemoryStream> stream(Stream(aBytes));
        return fElement.ReadOlderFormat(*stream, aTreeFlag);
    }
    std::vector<uint8_t> WriteElement()
    {
        LMemoryStream out(64, -1);
        EXPECT_TRUE(fElement.Write(out));
        return Written(out);
    }
    // Picks out assertion lines so that a test can count refusals without depending on other kinds
    // of log line.
    std::vector<std::string> Assertions() const
    {
        std::vector<std::string> found;
        for (const std::string& line : LogLines())
            if (line.rfind("ASSERT FAILURE: ", 0) == 0)
                found.push_back(line);
        return found;
    }

    LDrawElement fElement;
};

// What a test may damage in the quad file below.
struct Knobs
{
    float version = 1.0f;
    int vertexFormat = 2;
    int stride = 28;
    // The values of -1 here and below leave a size or count to the record writer, which derives it
    // from the data. Another value is written as given and so can contradict the bytes that
    // follow.
    int vertexCount = -1;
    int vertexBytes = -1;
    int indexSize = -1;
    int indexCount = -1;
    int indexBytes = -1;
    // The highest index that three vertices allow. It goes into the mesh's list and the subset's
    // list alike.
    uint32_t lastIndex = 2;
    uint32_t faces = 1;
    // Must equal the vertex count, which is 3.
    int weldLength = 3;
    int weldEntry = 0;
    int adjacencyCount = 3;
    int subsetCount = 1;
};

// One static mesh "Quad" (vertex format 2: position, colour a r g b; three
// vertices; one subset) on frame "A" (stored hash 0xDEADBEEF, translation
// 1, 2, 3), whose child "B" has the sibling "C".
Bytes QuadMesh(const Knobs& aKnobs)
{
    // Seven floats a vertex, three for position and four for colour, which makes the stride of 28
    // bytes and 84 bytes in all.
    const std::vector<float> vertices = {0, 0, 0.5f, 1, 1, 0, 0, 1, 0, 0.5f, 1, 0, 1, 0, 1, 1, 0.5f, 1, 0, 0, 1};
    Bytes mesh;
    mesh.F32(aKnobs.version).Str(u"Quad").I32(0).I32(0x11);
    mesh.Append(VertexRecord(aKnobs.vertexFormat, aKnobs.stride, vertices, aKnobs.vertexCount, aKnobs.vertexBytes));
    mesh.Append(IndexRecord(1, {0, 1, aKnobs.lastIndex}, aKnobs.indexSize, aKnobs.indexCount, aKnobs.indexBytes));
    mesh.I32(aKnobs.subsetCount); // one subset follows
    mesh.U32(aKnobs.faces).U32(3).Append(IndexRecord(1, {0, 1, aKnobs.lastIndex})).Append(MaterialRecord());
    mesh.Bool(true).I32(aKnobs.weldLength);
    // Three entries are written whatever weldLength says, so a length of 4 claims more than is
    // there. By default vertex 2 is welded to vertex 0.
    for (int i = 0; i < 3; ++i)
        mesh.I32(i == 2 ? aKnobs.weldEntry : i);
    // Adjacency 7, (not stored), 9: only the even entries travel.
    mesh.I32(aKnobs.adjacencyCount).U32(7).U32(9);
    return mesh;
}

// Frames are stored depth first: after a frame's matrices comes a child flag with the child's
// whole subtree, then a sibling flag. A's sibling flag therefore stands at the very end, after B
// and C.
Bytes QuadFile(const Knobs& aKnobs = Knobs())
{
    Bytes b;
    b.Bool(true);
    // The stored hash is an arbitrary value, which lets tests see whether the reader keeps it or
    // works it out from the name.
    b.U32(0xDEADBEEF).Str(u"A").Bool(true).I32(0).Append(QuadMesh(aKnobs));
    b.Matrix(Translation(1, 2, 3)).Matrix(Translation(1, 2, 3));
    b.Bool(true); // A has a child
    // The first matrix is relative to the parent and the second is combined. B adds nothing of its
    // own, so its combined matrix is A's translation.
    b.U32(NameHash(u"B")).Str(u"B").Bool(false).Matrix(Identity()).Matrix(Translation(1, 2, 3));
    b.Bool(false).Bool(true); // B: no child, a sibling
    b.U32(NameHash(u"C")).Str(u"C").Bool(false).Matrix(Identity()).Matrix(Translation(1, 2, 3));
    b.Bool(false).Bool(false); // C: no child, no sibling
    b.Bool(false);             // A: no sibling
    return b;
}

// Reads the quad file, checks each part against the values written above, and then demands the
// same bytes back. The arbitrary hash of A therefore has to survive both ways.
TEST_F(MeshFileTest, CurrentFormatReadsEveryFieldAndWritesTheSameBytes)
{
    const Bytes file = QuadFile();
    ASSERT_TRUE(Read(file));
    ASSERT_EQ(fElement.GetFrameCount(), 3);
    LFrame* a = fElement.GetFrame(0);
    // Frames are numbered in file order, so child B comes before its sibling C.
    LFrame* b = fElement.GetFrame(1);
    LFrame* c = fElement.GetFrame(2);
    EXPECT_EQ(fElement.GetRoot(), a);
    EXPECT_EQ(a->GetName(), LString(u"A"));
    EXPECT_EQ(a->GetNameHash(), 0xDEADBEEFu); // kept as stored
    EXPECT_EQ(b->GetNameHash(), NameHash(u"B"));
    EXPECT_EQ(c->GetName(), LString(u"C"));
    EXPECT_EQ(a->GetChild(), b);
    EXPECT_EQ(b->GetSibling(), c);
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_EQ(c->GetParent(), a);
    // The y part of the translation (1, 2, 3).
    EXPECT_EQ(a->GetLocalMatrix().m42, 2.0f);

    ASSERT_EQ(fElement.GetMeshCount(), 1);
    LMesh* mesh = fElement.GetMesh(0);
    EXPECT_EQ(mesh->GetFrame(), a);
    EXPECT_EQ(mesh->GetName(), LString(u"Quad"));
    EXPECT_EQ(mesh->GetFlags(), 0x11);
    EXPECT_EQ(mesh->GetVersion(), 1.0f);
    EXPECT_EQ(mesh->GetVertexBuffer()->GetCount(), 3);
    EXPECT_EQ(mesh->GetIndexBuffer()->GetCount(), 3);
    ASSERT_EQ(mesh->GetWeldMapLength(), 3);
    EXPECT_EQ(mesh->GetWeldMap()[2], 0);
    ASSERT_EQ(mesh->GetAdjacencyCount(), 3);
    // The odd entry is not in the file and reads back as 0, although the count of 3 includes it.
    EXPECT_THAT(std::vector<int>(mesh->GetAdjacency(), mesh->GetAdjacency() + 3), ElementsAre(7, 0, 9));

    ASSERT_EQ(mesh->GetSubsetCount(), 1);
    LMeshSubset* subset = mesh->GetSubset(0);
    EXPECT_EQ(subset->GetMesh(), mesh);
    EXPECT_EQ(subset->GetFaceCount(), 1u);
    EXPECT_EQ(subset->GetIndexBuffer()->GetIndex(2), 2);
    // The record's colour order is ambient, diffuse, emissive, power, specular.
    const LMaterial& material = subset->GetMaterial();
    EXPECT_EQ(material.fAmbient.r, 0.1f);
    EXPECT_EQ(material.fAmbient.a, 0.4f);
    EXPECT_EQ(material.fDiffuse.g, 0.6f);
    EXPECT_EQ(material.fEmissive.b, 0.25f);
    EXPECT_EQ(material.fPower, 4.0f);
    EXPECT_EQ(material.fSpecular.a, 0.125f);
    EXPECT_EQ(material.fTextureHandle, 0u);

    // A current file leaves the classes empty.
    for (int list = 0; list < LDrawElement::kClassCount; ++list)
        EXPECT_EQ(fElement.GetClassCount(list), 0);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(WriteElement(), file.data);
}

// The version is read and kept in memory, but writing puts 1.0 in its place. With the other fields
// equal, the output matches the default quad file.
TEST_F(MeshFileTest, WritingStoresVersionOne)
{
    Knobs knobs;
    knobs.version = 2.5f;
    ASSERT_TRUE(Read(QuadFile(knobs)));
    EXPECT_EQ(fElement.GetMesh(0)->GetVersion(), 2.5f);
    EXPECT_EQ(WriteElement(), QuadFile().data);
}

// A file that says it has no root is still read successfully. The empty element is reported by two
// assertions, the second without a message.
TEST_F(MeshFileTest, FileWithoutRootHasNoFrames)
{
    Bytes file;
    file.Bool(false);
    EXPECT_TRUE(Read(file));
    EXPECT_EQ(fElement.GetFrameCount(), 0);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ",
        "vexa/Render/LDrawElement.cpp", "Frames undefined.")), MatchesRegex(testlog::LinePattern(
        "ASSERT FAILURE: ", "vexa/Render/LDrawElement.cpp", ""))));
}

// Each case spoils one value and expects exactly one assertion, so reading must stop at the first
// bad value. Frames built before that point have to be dropped, leaving no root and a count of
// zero.
TEST_F(MeshFileTest, DamagedCurrentFilesAreRefusedWhole)
{
    struct Case
    {
        const char* what;
        // The lambdas capture nothing and so convert to plain function pointers. Each receives a
        // fresh Knobs, and no damage carries over to the next case.
        void (*damage)(Knobs&);
        const char* message;
    };
    // Some values are wrong by themselves, such as 80 bytes where 3 * 28 = 84. Others agree with
    // each other but exceed the file: 1000000 vertices at 28 bytes are exactly the 28000000
    // stated, so the reader must also compare with the bytes that remain.
    const Case cases[] = {
        {"stride not the format's", [](Knobs& k) { k.stride = 24; }, "Vertex buffer size mismatch: format 2, stride 24.*"},
        {"byte size not stride x count", [](Knobs& k) { k.vertexBytes = 80; }, "Vertex buffer size mismatch: .*bytes 80"},
        {"vertex bytes beyond the file", [](Knobs& k) { k.vertexCount = 1000000; k.vertexBytes = 28000000; },
         "Vertex buffer size mismatch: .*count 1000000.*"},
        {"index size not the format's", [](Knobs& k) { k.indexSize = 4; }, "Index list size mismatch: format 1, size 4.*"},
        {"index bytes beyond the file", [](Knobs& k) { k.indexCount = 100000000; k.indexBytes = 200000000; },
         "Index list size mismatch: .*count 100000000.*"},
        {"index beyond the vertices", [](Knobs& k) { k.lastIndex = 3; }, "Index beyond the vertices: 3"},
        {"faces beyond the subset's indices", [](Knobs& k) { k.faces = 2; }, "Subset faces beyond its indices: 2"},
        {"weld map not one per vertex", [](Knobs& k) { k.weldLength = 4; }, "Weld map length invalid: 4"},
        {"weld entry beyond the vertices", [](Knobs& k) { k.weldEntry = 3; }, "Weld map entry invalid: 3"},
        {"adjacency beyond the file", [](Knobs& k) { k.adjacencyCount = 1000001; }, "Adjacency count invalid: 1000001"},
        {"subsets beyond the file", [](Knobs& k) { k.subsetCount = 100000; }, "Subset count invalid: 100000"},
    };
    for (const Case& c : cases) {
        testlog::Clear();
        Knobs knobs;
        c.damage(knobs);
        EXPECT_FALSE(Read(QuadFile(knobs))) << c.what;
        EXPECT_EQ(fElement.GetFrameCount(), 0) << c.what;
        EXPECT_EQ(fElement.GetRoot(), nullptr) << c.what;
        EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assertion(c.message)))) << c.what;
    }

    // A file cut short fails its reads: refused without a report.
    Bytes cut = QuadFile();
    // The last three bytes are flags, so cutting ten reaches seven bytes into C's combined matrix.
    // A's mesh has been read in full by then and is still discarded.
    cut.data.resize(cut.Size() - 10);
    testlog::Clear();
    EXPECT_FALSE(Read(cut));
    EXPECT_EQ(fElement.GetFrameCount(), 0);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(MeshFileTest, LongSiblingChainReadsWithoutRecursion)
{
    // 100000 siblings under one root: a reader that recursed per sibling
    // would run out of stack.
    const int count = 100000;
    // The root's closing true announces a child, and the chain below hangs from that first child.
    Bytes file;
    file.Bool(true).U32(0).Str(u"R").Bool(false).Matrix(Identity()).Matrix(Identity()).Bool(true);
    Bytes sibling;
    // The record ends with its child flag. The sibling flag is added in the loop because it
    // differs for the last record.
    sibling.U32(0).Str(u"s").Bool(false).Matrix(Identity()).Matrix(Identity()).Bool(false);
    file.data.reserve(file.Size() + count * (sibling.Size() + 1) + 1);
    for (int i = 0; i < count; ++i) {
        file.data.insert(file.data.end(), sibling.data.begin(), sibling.data.end());
        // One byte is a flag: 1 while another sibling follows, 0 after the last.
        file.data.push_back(i + 1 < count ? 1 : 0);
    }
    file.Bool(false);
    ASSERT_TRUE(Read(file));
    EXPECT_EQ(fElement.GetFrameCount(), count + 1);
    EXPECT_EQ(fElement.GetFrame(count)->GetParent(), fElement.GetRoot());
    // Writing and Update have to handle the long chain as well as reading does, so both are run on
    // it.
    EXPECT_EQ(WriteElement(), file.data);
    LMatrix world = LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 0, 0, 1);
    fElement.Update(world);
    // All local matrices are identity, so the world translation of 4 must reach the last frame
    // unchanged.
    EXPECT_EQ(fElement.GetFrame(count)->GetCombinedMatrix().m41, 4.0f);
}

// Covers the name search with and without regard to case, the index form, and two hash searches:
// one takes a name and hashes it, the other takes the hash itself.
TEST_F(MeshFileTest, FramesAreFoundByNameAndHash)
{
    ASSERT_TRUE(Read(QuadFile()));
    EXPECT_EQ(fElement.FindFrame(LString(u"c"), true), fElement.GetFrame(2));
    EXPECT_EQ(fElement.FindFrame(LString(u"c"), false), nullptr);
    EXPECT_EQ(fElement.FindFrameIndex(LString(u"B"), false), 1);
    EXPECT_EQ(fElement.FindFrameByNameHash(LString(u"B")), fElement.GetFrame(1));
    // A answers to its stored hash, not to one worked out from its name.
    EXPECT_EQ(fElement.FindFrameByHash(0xDEADBEEF), fElement.GetFrame(0));
    // Starting from a frame, the search also reaches its descendants, here the second child.
    EXPECT_EQ(fElement.GetRoot()->FindFrame(LString(u"C")), fElement.GetFrame(2));
}

// Letters between a leading W and the underscore each set bits, in either case: G gives 0x1, N
// 0x2, S 0x8, and C with R 0x14. An unknown letter adds nothing, so WGX_a stays 0x1, and without
// the underscore, as in WGS, there is no class.
TEST_F(MeshFileTest, FrameClassesFollowTheNameLetters)
{
    const struct
    {
        const char16_t* name;
        int bits;
    } cases[] = {{u"WGS_Floor", 0x9}, {u"wn_x", 0x2}, {u"W_Floor", 0}, {u"WGS", 0}, {u"WGX_a", 0x1},
                 {u"WCR_", 0x14}, {u"Floor_W", 0}};
    for (const auto& c : cases) {
        LFrame frame;
        frame.SetName(LString(c.name));
        EXPECT_EQ(LDrawElement::GetFrameClasses(&frame), c.bits) << LString(c.name).GetLength();
    }
}

// --- Older format ---

struct OlderKnobs
{
    // Subset 1 names material 1, so two materials are needed.
    uint32_t materials = 2;
    // With 10 faces the subset takes 30 indices from this start, so 10 ends at 40 and the largest
    // start that fits the 60 indices is 30.
    uint32_t secondFaceStart = 10;
    uint32_t frame1Id = 20;
    // No frame bears this id, so there is no child.
    uint32_t frame1Child = 0xFFFF;
    uint32_t frame1Sibling = 77; // no frame has it
    int32_t frameCount = 2;
    // Written in place of the true number when not zero, to claim more materials than follow.
    uint32_t materialCount = 0;    // 0: as many as written
    uint32_t secondFaceCount = 10;
};

// Frame 0 "Root" (id 10, scale 2 and translation 5, 0, 0) has the child
// "WG_Floor" (id 20, combined translation 7, 0, 0), a static mesh with
// adjacency: 60 vertices, indices 0..59, subsets of faces 0..9 and 10..19.
Bytes OlderFile(const OlderKnobs& aKnobs = OlderKnobs())
{
    Bytes b;
    b.Raw("HEADER..", 8).I32(aKnobs.frameCount).I32(0);
    // The scale of 2 is there to show that loading drops it from frame 0.
    const std::vector<float> root = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 0, 0, 1};
    b.U32(10).Matrix(root).Matrix(root).I32(0).U32(0xFFFF).U32(20).U32(0);
    // Nine bytes with a null after Root. The name must end at the null, leaving the rest of the
    // field unread as text.
    b.ByteName(std::string("Root\0junk", 9));
    b.U32(aKnobs.frame1Id).Matrix(Translation(7, 0, 0)).Matrix(Translation(7, 0, 0)).I32(0);
    // The low part marks a static mesh, and the 0x8000 bit says that adjacency follows the
    // subsets.
    b.U32(aKnobs.frame1Sibling).U32(aKnobs.frame1Child).U32(0x8001).ByteName("WG_Floor");
    b.U32(aKnobs.materialCount != 0 ? aKnobs.materialCount : aKnobs.materials);
    // Material m has power 1 + m, which lets a test tell which material a subset received.
    for (uint32_t m = 0; m < aKnobs.materials; ++m)
        b.Append(MaterialRecord(u"", 1.0f + m));
    std::vector<float> positions;
    std::vector<uint32_t> indices;
    for (int i = 0; i < 60; ++i) {
        positions.insert(positions.end(), {float(i), 0, 0});
        indices.push_back(static_cast<uint32_t>(i));
    }
    b.Append(VertexRecord(1, 12, positions)).Append(IndexRecord(1, indices));
    b.U32(2);
    // Each subset is given as material, face start, face count, vertex start and vertex count.
    b.U32(0).U32(0).U32(10).U32(0).U32(60);
    b.U32(1).U32(aKnobs.secondFaceStart).U32(aKnobs.secondFaceCount).U32(0).U32(60);
    // Three entries a face: 20 faces give 60, numbered 1000 to 1059. This format stores all of
    // them, unlike the current one.
    for (uint32_t i = 0; i < 3 * (10 + aKnobs.secondFaceCount); ++i)
        b.U32(static_cast<uint32_t>(1000 + i)); // adjacency, all entries
    return b;
}

// Follows one older file through loading: frame 0 is reset, the other frame shifted, links and
// classes resolved, and index ranges copied into the subsets. The result then goes through the
// current format and back.
TEST_F(MeshFileTest, OlderFormatMovesFrameZeroToTheOriginAndCopiesSubsetRanges)
{
    ASSERT_TRUE(ReadOlder(OlderFile()));
    ASSERT_EQ(fElement.GetFrameCount(), 2);
    LFrame* root = fElement.GetFrame(0);
    LFrame* floor = fElement.GetFrame(1);
    EXPECT_EQ(fElement.GetRoot(), root);
    EXPECT_EQ(root->GetName(), LString(u"Root"));
    EXPECT_EQ(floor->GetNameHash(), NameHash(u"WG_Floor"));
    // Frame 0 unscaled at the origin; frame 1 shifted by frame 0's translation.
    for (LMatrix* m : {&root->GetBindMatrix(), &root->GetLocalMatrix(), &root->GetCombinedMatrix()}) {
        EXPECT_EQ(m->m11, 1.0f);
        EXPECT_EQ(m->m33, 1.0f);
        EXPECT_EQ(m->m41, 0.0f);
    }
    // 7 - 5 = 2. Frame 0's scale plays no part in the shift.
    EXPECT_EQ(floor->GetCombinedMatrix().m41, 2.0f);
    // Links by id; a sibling id no frame bears leaves no sibling.
    EXPECT_EQ(root->GetChild(), floor);
    EXPECT_EQ(floor->GetParent(), root);
    EXPECT_EQ(floor->GetSibling(), nullptr);
    // Classes of the names (tree flag 0).
    EXPECT_EQ(fElement.GetClassCount(0), 1);
    EXPECT_EQ(fElement.GetClassFrame(0, 0), floor);

    LMesh* mesh = floor->GetMesh();
    ASSERT_NE(mesh, nullptr);
    // The mesh record built above has no flags field, so the reader itself must mark the mesh as
    // indexed.
    EXPECT_EQ(mesh->GetFlags() & LMesh::kIndexed, LMesh::kIndexed);
    EXPECT_EQ(mesh->GetMaterialCount(), 2);
    EXPECT_EQ(mesh->GetAdjacencyCount(), 60);
    EXPECT_EQ(mesh->GetAdjacency()[59], 1059);
    ASSERT_EQ(mesh->GetSubsetCount(), 2);
    LMeshSubset* second = mesh->GetSubset(1);
    EXPECT_EQ(second->GetFaceStart(), 10u);
    EXPECT_EQ(second->GetMaterial().fPower, 2.0f);
    LIndexBuffer* own = second->GetIndexBuffer();
    // Ten faces make 30 indices. They are copied from position 10 of the shared list, since the
    // face start is used as a position there, and so run from 10 to 39.
    ASSERT_EQ(own->GetCount(), 30);
    EXPECT_EQ(own->GetFormat(), 1);
    EXPECT_EQ(own->GetIndex(0), 10);
    EXPECT_EQ(own->GetIndex(29), 39);
    EXPECT_TRUE(LogLines().empty());

    // Written in the current format, it reads back to the same tree.
    const std::vector<uint8_t> current = WriteElement();
    Bytes again;
    again.data = current;
    // A second element keeps the copy apart from the one that was written.
    LDrawElement copy;
    std::unique_ptr<LMemoryStream> stream(Stream(again));
    ASSERT_TRUE(copy.Read(*stream));
    EXPECT_EQ(copy.GetFrame(1)->GetMesh()->GetSubset(1)->GetIndexBuffer()->GetIndex(0), 10);
    // The count stays 60 although the current format stores just half of the entries.
    EXPECT_EQ(copy.GetFrame(1)->GetMesh()->GetAdjacencyCount(), 60);
}

TEST_F(MeshFileTest, SubsetWithoutFacesIsWrittenAndReadBack)
{
    // An older subset of no faces has no index list of its own; the current
    // format writes it as an empty list, which reads back.
    OlderKnobs knobs;
    knobs.secondFaceCount = 0;
    ASSERT_TRUE(ReadOlder(OlderFile(knobs)));
    // Writing turns the older tree into the current format, which the rest of the test reads,
    // checks and writes again.
    const std::vector<uint8_t> current = WriteElement();
    Bytes again;
    again.data = current;
    testlog::Clear();
    // The element is still filled from the older file. Reading the current format over it replaces
    // the frames without a report, as the empty log below confirms.
    ASSERT_TRUE(Read(again));
    LMeshSubset* empty = fElement.GetFrame(1)->GetMesh()->GetSubset(1);
    EXPECT_EQ(empty->GetFaceCount(), 0u);
    // After reading back, the empty subset does have a list, of length zero, so code that uses it
    // need not expect null here.
    ASSERT_NE(empty->GetIndexBuffer(), nullptr);
    EXPECT_EQ(empty->GetIndexBuffer()->GetCount(), 0);
    EXPECT_EQ(fElement.GetFrame(1)->GetMesh()->GetSubset(0)->GetIndexBuffer()->GetCount(), 30);
    EXPECT_TRUE(LogLines().empty());
    // Once in the current format, another round of reading and writing changes nothing.
    EXPECT_EQ(WriteElement(), current);
}

// The older reader also replaces existing frames, but reports it with one assertion that has no
// message. The log is cleared after the first read so that this line stands alone.
TEST_F(MeshFileTest, OlderFileReadIntoAFilledElementReplacesItsFrames)
{
    ASSERT_TRUE(Read(QuadFile()));
    ASSERT_EQ(fElement.GetFrameCount(), 3);
    testlog::Clear();
    ASSERT_TRUE(ReadOlder(OlderFile()));
    EXPECT_EQ(fElement.GetFrameCount(), 2);
    EXPECT_EQ(fElement.GetRoot()->GetName(), LString(u"Root"));
    EXPECT_EQ(fElement.FindFrame(LString(u"A"), false), nullptr);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ",
        "vexa/Render/LDrawElement.cpp", ""))));
}

TEST_F(MeshFileTest, DamagedOlderFilesAreRefusedWhole)
{
    struct Case
    {
        const char* what;
        void (*damage)(OlderKnobs&);
        const char* message;
    };
    // Subset 1 asks for material 1 when just material 0 exists. A start of 31 plus 30 indices
    // gives 61, one more than the list holds. Frame 1 with id 10 repeats the root's id, and with
    // child 10 it points back to its own parent.
    const Case cases[] = {
        {"subset without its material", [](OlderKnobs& k) { k.materials = 1; }, "Subset without material: 1"},
        {"subset beyond the index list", [](OlderKnobs& k) { k.secondFaceStart = 31; },
         "Subset beyond the index list: 1"},
        {"two frames of one id", [](OlderKnobs& k) { k.frame1Id = 10; }, "Duplicate frame id: 10"},
        {"links in a loop", [](OlderKnobs& k) { k.frame1Child = 10; }, "Frame links form a loop."},
        {"frames beyond the file", [](OlderKnobs& k) { k.frameCount = 100000; }, "Frame count invalid: 100000"},
        {"materials beyond the file", [](OlderKnobs& k) { k.materialCount = 100000; },
         "Material count invalid: 100000"},
    };
    for (const Case& c : cases) {
        testlog::Clear();
        OlderKnobs knobs;
        c.damage(knobs);
        EXPECT_FALSE(ReadOlder(OlderFile(knobs))) << c.what;
        EXPECT_EQ(fElement.GetFrameCount(), 0) << c.what;
        EXPECT_THAT(Assertions(), ElementsAre(MatchesRegex(Assertion(c.message)))) << c.what;
    }
    Bytes cut = OlderFile();
    // Cuts off the last adjacency entry. Even that small loss at the very end refuses the file.
    cut.data.resize(cut.Size() - 4);
    EXPECT_FALSE(ReadOlder(cut));
    EXPECT_EQ(fElement.GetFrameCount(), 0);
}

// A stream whose read number aFailAt fails, the others reading through.
class FailingStream : public LMemoryStream
{
public:
    FailingStream(const Bytes& aBytes, int aFailAt) : LMemoryStream(16, 16), fFailAt(aFailAt)
    {
        CreateFromBuffer(static_cast<int>(aBytes.Size()), aBytes.data.data());
    }
    bool Read(int aSize, void* apBuffer) override
    {
        // Reads are counted from zero, and the failed one counts too, so exactly one read fails.
        if (fReads++ == fFailAt) {
            // The position moves on as if the read had worked, so the reads after it still get
            // their own bytes.
            Skip(aSize);
            return false;
        }
        return LMemoryStream::Read(aSize, apBuffer);
    }

private:
    int fFailAt;
    int fReads = 0;
};

// A material goes on through its record after a failed read, keeping the stream in step, and takes
// over the values only if the reads succeeded.
TEST_F(MeshFileTest, MaterialAnswersEveryReadEvenWithoutTexture)
{
    // The first colour's first channel fails; the empty name reads fine.
    FailingStream stream(MaterialRecord(u""), 0);
    LMaterial material;
    // A marker that a partly stored record would overwrite.
    material.fPower = 9.0f;
    EXPECT_FALSE(material.Read(stream));
    EXPECT_EQ(material.fPower, 9.0f); // nothing half-read is kept

    // A failed name read is reported with an empty message.
    Bytes record = MaterialRecord(u"");
    // Four colours of four floats and the power are reads 0 to 16, so number 17 is the first read
    // of the name.
    FailingStream nameFails(record, 17); // 16 colour floats + power, then the name's count
    testlog::Clear();
    EXPECT_FALSE(material.Read(nameFails));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ",
        "vexa/Render/LMaterial.cpp", ""))));
}

// --- Skinning ---

struct SkinKnobs
{
    // Has to equal the frame's name exactly, including case, for the bone to find it.
    const char16_t* firstBone = u"Bone1";
    // Valid from 0 to 2, as there are three vertices.
    uint32_t lastInfluence = 2;
    int vertexFormat = 7;
    uint32_t boneCount = 2;
};

// "Root" with the children "Bone1" (translation -1, 0, 0), "Bone2" (1, 0, 0)
// and "Skin", a skinned mesh of three vertices (format 7) at (1, 0, 0),
// (5, 5, 5) and (1, 0, 0): vertex 0 half on each bone, vertex 1 on none,
// vertex 2 wholly on Bone1.
Bytes SkinFile(const SkinKnobs& aKnobs = SkinKnobs())
{
    // Six floats a vertex, position and normal, for a stride of 24. The normal of vertex 0 has
    // length 2 so that normalizing shows in the result.
    const std::vector<float> vertices = {1, 0, 0, 0, 0, 2, 5, 5, 5, 0, 1, 0, 1, 0, 0, 1, 0, 0};
    Bytes mesh;
    mesh.F32(1.0f).Str(u"S").I32(1).I32(0x11);
    mesh.Append(VertexRecord(aKnobs.vertexFormat, 24, vertices)).Append(IndexRecord(1, {0, 1, 2}));
    mesh.I32(1).U32(1).U32(3).Append(IndexRecord(1, {0, 1, 2})).Append(MaterialRecord());
    mesh.Bool(false).I32(0);
    mesh.U32(aKnobs.boneCount);
    // A bone holds its name, the number of vertices it moves, their indices, a weight for each,
    // and a matrix. Bone1 takes half of vertex 0 and all of vertex 2; vertex 1 appears in neither
    // bone.
    mesh.Str(aKnobs.firstBone).U32(2).U32(0).U32(aKnobs.lastInfluence).F32(0.5f).F32(1.0f).Matrix(Identity());
    mesh.Str(u"Bone2").U32(1).U32(0).F32(0.5f).Matrix(Identity());

    Bytes b;
    b.Bool(true).U32(0).Str(u"Root").Bool(false).Matrix(Identity()).Matrix(Identity()).Bool(true);
    b.U32(0).Str(u"Bone1").Bool(false).Matrix(Translation(-1, 0, 0)).Matrix(Identity()).Bool(false).Bool(true);
    b.U32(0).Str(u"Bone2").Bool(false).Matrix(Translation(1, 0, 0)).Matrix(Identity()).Bool(false).Bool(true);
    // The mesh kind stands before the mesh and again inside it; 1 means skinned in both places.
    b.U32(0).Str(u"Skin").Bool(true).I32(1).Append(mesh).Matrix(Identity()).Matrix(Identity());
    b.Bool(false).Bool(false); // Skin: no child, no sibling
    b.Bool(false);             // Root: no sibling
    return b;
}

std::vector<float> Floats(LVertexBuffer* apBuffer)
{
    // Makes a copy, so a result taken before a call to Skin can be compared with the buffer
    // afterwards. The stride is in bytes, and dividing by 4 turns it into floats.
    const float* data = static_cast<const float*>(apBuffer->GetItem(0));
    return std::vector<float>(data, data + apBuffer->GetCount() * apBuffer->GetStride() / 4);
}

// Update has to come before Skin, because the bones are placed by the combined matrices of their
// frames.
TEST_F(MeshFileTest, SkinBlendsTheBonesFromTheBindPose)
{
    const Bytes file = SkinFile();
    ASSERT_TRUE(Read(file));
    LSkinMesh* skin = dynamic_cast<LSkinMesh*>(fElement.FindFrame(LString(u"Skin"), false)->GetMesh());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetType(), 1);
    // Checked before skinning, which changes the vertices that would be written.
    EXPECT_EQ(WriteElement(), file.data);

    ASSERT_TRUE(fElement.Update(LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)));
    ASSERT_TRUE(skin->Skin());
    const std::vector<float> once = Floats(skin->GetVertexBuffer());
    // Vertex 0: (0, 0, 0) and (2, 0, 0) half each; its normal (0, 0, 2)
    // became unit length. Vertex 1: no bone, so zero. Vertex 2: moved by -1.
    EXPECT_THAT(once, ElementsAre(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0));
    // Skinning again must start from the stored bind pose. If it started from the skinned
    // vertices, vertex 2 would go from 0 on to -1.
    ASSERT_TRUE(skin->Skin());
    EXPECT_EQ(Floats(skin->GetVertexBuffer()), once);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(MeshFileTest, ScaledBonesMoveNormalsWithoutStretchingThem)
{
    // Bone1 scales by 3; Bone2 scales by 2 and turns a quarter about z. A
    // normal follows the bones' turn but stays of unit length.
    ASSERT_TRUE(Read(SkinFile()));
    LSkinMesh* skin = dynamic_cast<LSkinMesh*>(fElement.FindFrame(LString(u"Skin"), false)->GetMesh());
    ASSERT_NE(skin, nullptr);
    // Changed before Update, which carries the local matrices into the combined ones that skinning
    // uses.
    fElement.FindFrame(LString(u"Bone1"), false)->GetLocalMatrix() = LMatrix(3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, -1, 0, 0, 1);
    // The rows send x to (0, 2, 0) and y to (-2, 0, 0), a quarter turn with scale 2, and then move
    // by 1 in x. Vertex 0 at (1, 0, 0) becomes (0, 2, 0) + (1, 0, 0) = (1, 2, 0).
    fElement.FindFrame(LString(u"Bone2"), false)->GetLocalMatrix() = LMatrix(0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1);
    ASSERT_TRUE(fElement.Update(LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)));
    ASSERT_TRUE(skin->Skin());
    // Vertex 0: (2, 0, 0) on Bone1 and (1, 2, 0) on Bone2, half each, its
    // normal (0, 0, 1) on both. Vertex 2: (2, 0, 0), normal (1, 0, 0).
    const std::vector<float> expected = {1.5f, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0, 0};
    const std::vector<float> skinned = Floats(skin->GetVertexBuffer());
    // Sizes are compared first because the loop below indexes both lists by the expected length.
    ASSERT_EQ(skinned.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(skinned[i], expected[i], 1e-5f) << i;
}

// The file loads even though no frame is named bone1. The mismatch shows up as unbound bones and a
// failed Skin, which must leave the vertices as they were.
TEST_F(MeshFileTest, BoneNamedInAnotherCaseSkinsNothing)
{
    SkinKnobs knobs;
    knobs.firstBone = u"bone1";
    ASSERT_TRUE(Read(SkinFile(knobs)));
    LSkinMesh* skin = static_cast<LSkinMesh*>(fElement.FindFrame(LString(u"Skin"), false)->GetMesh());
    const std::vector<float> before = Floats(skin->GetVertexBuffer());
    fElement.Update(LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    EXPECT_FALSE(skin->Skin());
    EXPECT_FALSE(skin->AreBonesBound());
    EXPECT_EQ(Floats(skin->GetVertexBuffer()), before);
    EXPECT_THAT(LogLines(), ElementsAre(
        MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", "vexa/Render/LSkinMesh.cpp", "Bone frame not found.")),
        MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", "vexa/Render/LSkinMesh.cpp", ""))));
}

// Three refusals at loading: a bone that names a vertex past the end, a bone count too large for
// the file, and a vertex format that does not suit skinning.
TEST_F(MeshFileTest, SkinnedMeshesRefuseBadBonesAndFormats)
{
    SkinKnobs beyond;
    beyond.lastInfluence = 3;
    EXPECT_FALSE(Read(SkinFile(beyond)));
    EXPECT_THAT(Assertions(), ElementsAre(MatchesRegex(Assertion("Bone vertex beyond the vertices: 3"))));
    EXPECT_EQ(fElement.GetFrameCount(), 0);

    SkinKnobs bones;
    bones.boneCount = 100000;
    testlog::Clear();
    EXPECT_FALSE(Read(SkinFile(bones)));
    EXPECT_THAT(Assertions(), ElementsAre(MatchesRegex(Assertion("Bone count invalid: 100000"))));

    // Skinning reads a normal after the position: format 1 has none.
    SkinKnobs noNormal;
    // Format 1 takes 12 bytes a vertex while the record still says 24, so it is the size check
    // that turns the file down.
    noNormal.vertexFormat = 1;
    testlog::Clear();
    EXPECT_FALSE(Read(SkinFile(noNormal)));
    EXPECT_THAT(Assertions(), ElementsAre(MatchesRegex(Assertion("Vertex buffer size mismatch: format 1, stride 24.*"))));
}

// Older file: frame 0 "Root" (id 1) with the child "Body" (id 2), a skinned
// mesh whose bones name the frame ids 1 and aSecondBoneFrame.
Bytes OlderSkinFile(uint32_t aSecondBoneFrame)
{
    const std::vector<float> vertices = {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    Bytes b;
    b.Raw("HEADER..", 8).I32(2).I32(0);
    b.U32(1).Matrix(Identity()).Matrix(Identity()).I32(0).U32(0xFFFF).U32(2).U32(0).ByteName("Root");
    // The mesh kind 2 marks a skinned mesh; a static one has 1.
    b.U32(2).Matrix(Identity()).Matrix(Identity()).I32(0).U32(0xFFFF).U32(0xFFFF).U32(2).ByteName("Body");
    b.U32(1).Append(MaterialRecord()).Append(VertexRecord(7, 24, vertices)).Append(IndexRecord(1, {0, 1, 2}));
    b.U32(1).U32(0).U32(0).U32(1).U32(0).U32(3);
    b.U32(2).U32(0);
    // An older bone gives its name, its vertex indices and weights, the id of its frame, and a
    // matrix.
    b.ByteName("Root").I32(1).U32(0).F32(1.0f).U32(1).Matrix(Identity());
    // No frame is called Ghost, so this bone can be bound by id alone.
    b.ByteName("Ghost").I32(1).U32(1).F32(1.0f).U32(aSecondBoneFrame).Matrix(Identity());
    return b;
}

// Id 2 is the Body frame and id 99 belongs to none. Both files load, since a bone without its
// frame leaves the mesh unbound and does not refuse the file.
TEST_F(MeshFileTest, OlderSkinnedMeshIsBoundOnlyWhenEveryBoneFoundItsFrame)
{
    for (uint32_t frameId : {2u, 99u}) {
        ASSERT_TRUE(ReadOlder(OlderSkinFile(frameId), 1)) << frameId;
        LSkinMesh* skin = static_cast<LSkinMesh*>(fElement.GetFrame(1)->GetMesh());
        ASSERT_EQ(skin->GetBoneCount(), 2u);
        EXPECT_EQ(skin->AreBonesBound(), frameId == 2u) << frameId;
        // The bone keeps its own name even when its id leads to a frame with another one.
        EXPECT_EQ(skin->GetBone(1)->fName, LString(u"Ghost"));
        // Tree flag 1: no classification.
        EXPECT_EQ(fElement.GetClassCount(0), 0);
    }
}

TEST_F(MeshFileTest, BoundsAndCustomLighting)
{
    // Format 5: position, normal, texture coordinates.
    const float vertices[] = {1, 5, 2, 0, 1, 0, 0.25f, 0.5f, -3, 0, 7, 0, 1, 0, 0.75f, 1};
    // Passed on to the mesh, and the mesh to the frame; the test deletes neither.
    LVertexBuffer* buffer = new LVertexBuffer();
    ASSERT_TRUE(buffer->Create(5, vertices, 2));
    LFrame frame;
    // Set by hand, as there is no element here to run Update.
    frame.GetCombinedMatrix() = LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1);
    LMesh* mesh = new LMesh();
    frame.SetMesh(mesh);
    mesh->SetVertexBuffer(buffer);

    const LBox2 flat = mesh->GetBounds2D(false);
    EXPECT_EQ(flat.fMin.x, -3.0f);
    EXPECT_EQ(flat.fMax.x, 1.0f);
    // The flat bounds drop the height: their y holds the vertices' z, here 2 and 7.
    EXPECT_EQ(flat.fMin.y, 2.0f);
    EXPECT_EQ(flat.fMax.y, 7.0f);
    const LBox3 world = mesh->GetBoundingBox(true);
    // The combined matrix adds 10 to x, so -3 and 1 become 7 and 11, while y keeps its 5.
    EXPECT_EQ(world.fMin.x, 7.0f);
    EXPECT_EQ(world.fMax.x, 11.0f);
    EXPECT_EQ(world.fMax.y, 5.0f);
    LMesh empty;
    // Without vertices the minimum keeps its huge starting value, so callers can get an inside-out
    // box and not a box at the origin.
    EXPECT_EQ(empty.GetBoundingBox(false).fMin.x, 1e37f);

    // Builds a second buffer in format 6 with a colour of four floats between normal and texture
    // coordinates, so a vertex grows from 8 to 12 floats.
    ASSERT_TRUE(mesh->SetupCustomLighting(true));
    EXPECT_EQ(mesh->GetFlags() & LMesh::kCustomLighting, LMesh::kCustomLighting);
    LVertexBuffer* lit = mesh->GetLitVertexBuffer();
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->GetFormat(), 6);
    const float* second = static_cast<const float*>(lit->GetItem(1));
    // Position, normal, colour a 1 r g b 0, texture coordinates.
    EXPECT_THAT(std::vector<float>(second, second + 12), ElementsAre(-3, 0, 7, 0, 1, 0, 1, 0, 0, 0, 0.75f, 1));
    // Switching custom lighting off drops the lit buffer again.
    ASSERT_TRUE(mesh->SetupCustomLighting(false));
    EXPECT_EQ(mesh->GetLitVertexBuffer(), nullptr);

    LMesh other;
    LVertexBuffer* positions = new LVertexBuffer();
    // Format 1 is position alone, so one vertex takes the first three floats of the array.
    positions->Create(1, vertices, 1);
    // Refused because there is no vertex buffer yet; the second attempt below has one, but without
    // a normal. Each attempt logs its own message, in that order.
    EXPECT_FALSE(other.SetupCustomLighting(true));
    other.SetVertexBuffer(positions);
    EXPECT_FALSE(other.SetupCustomLighting(true));
    EXPECT_THAT(LogLines(), ElementsAre(
        MatchesRegex(Assertion("Vertex buffer not yet defined\\.")),
        MatchesRegex(Assertion("Vertex format not supported for custom lighting\\."))));
}

} // namespace VEXA_FILE_NAMESPACE
