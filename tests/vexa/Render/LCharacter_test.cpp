// The engine character on the sample detective: its description, the shadow
// cache written under a temporary mount, the world matrix, steering, the
// activity flag (on real pixels) and lip sync, on the manual clock.
#include "GraphicsFixture.h"
#include "SampleData.h"
#include "WalkDoubles.h"

#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LCharacter.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LIRasterizer.h"
#include "Render/LLightDesc.h"
#include "Render/LLipSyncPlayer.h"
#include "Render/LShadowVolume.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LIFileSystem.h"

#include "testing.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <tuple>

namespace VEXA_FILE_NAMESPACE {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Expected log lines must name this file as their source, so a matching message logged from
// elsewhere does not satisfy the checks built on Failure().
const char* const kSource = "vexa/Render/LCharacter.cpp";
// Colours as Pixel() returns them: kCoat is what the detective's body shows with lighting off,
// kClear what Straight() clears the screen to.
const uint32_t kCoat = 0x904030;
const uint32_t kClear = 0x000000;

// Gives a pattern for MatchesRegex, which has to match the complete log line and not just a part
// of it.
std::string Failure(const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", kSource, aMessage);
}

// A file that cannot be opened gives an empty vector, not an error, so two missing files would
// compare equal. Hence the existence and size checks made before contents are compared.
std::vector<char> FileBytes(const std::filesystem::path& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates first, so a shorter content leaves no tail of the earlier file. The stream closes on
// return, and a Create that follows reads the complete bytes.
void WriteBytes(const std::filesystem::path& aPath, const std::vector<char>& aBytes)
{
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    out.write(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
}

// Gives every test a mounted copy of the detective's mesh folder, the parsed sample description
// and a clock that moves only when told to. Tests make their own characters, either straight from
// fDescription or through Made() with a small description of their own.
class CharacterTest : public GraphicsTest
{
protected:
    // The base fixture comes first because the registry and the services used here depend on it.
    // The roots must be mounted before the texture root and the description are read through them.
    // A failed ASSERT ends SetUp, and the test body is then not run.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        compat::testing::SetManualTime(10000);
        ASSERT_TRUE(sampledata::MountRoots());
        ASSERT_TRUE(LTextureManager::Get()->SetRoot(LString(u"//textures")));
        ASSERT_TRUE(fDescription.LoadFromFile(LString(u"//characters/detective.txt"), true));
        // The cache goes into a copy of the mesh folder, never into data/.
        fMeshes = std::filesystem::absolute("meshes");
        std::filesystem::create_directories(fMeshes);
        // Without overwrite_existing this throws if the target is already there, so each test has
        // to start in a working folder that holds no detective.kvm1 from an earlier one.
        std::filesystem::copy_file(sampledata::Folder() + "/meshes/detective.kvm1", fMeshes / "detective.kvm1");
        // From here on "//meshes/..." leads to the copy, for reading meshes as well as for writing
        // caches.
        ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//meshes"), LString(fMeshes.string().c_str())));
        fpRasterizer = LIRasterizer::Get();
        // Drops whatever the set-up logged, so that tests can demand an empty log or an exact list
        // of lines.
        testlog::Clear();
    }
    // The clock goes back to system time last, so the base fixture still tears down on manual
    // time.
    void TearDown() override
    {
        fCharacter.reset();
        GraphicsTest::TearDown();
        compat::testing::UseSystemTime();
    }
    // Moves the manual clock without sleeping, so the time between two Updates is exact: Wait(250)
    // is 250 ms on any machine.
    static void Wait(int aMilliseconds) { compat::testing::AdvanceManualTime(static_cast<DWORD>(aMilliseconds)); }
    // A character of the description with text aText in place of the sample.
    std::unique_ptr<LCharacter> Made(const char* apText, const LString* apCache = nullptr)
    {
        LPropertyList list;
        list.Parse(LString(apText));
        std::unique_ptr<LCharacter> character(new LCharacter());
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The character is handed back even when Create failed.
        EXPECT_TRUE(character->Create(list, apCache));
        return character;
    }
    // Clip space straight through, so a world point (x, y) lands at pixel
    // ((x + 1) 400, (1 - y) 300).
    void Straight()
    {
        // With both matrices the identity, a vertex's world position is its clip position with w =
        // 1. The z must therefore stay within 0..1 to be drawn, which is why the drawing test
        // places the character at z = 0.5.
        const LMatrix identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        fpRasterizer->SetTransform(LTS_PROJECTION, identity);
        fpRasterizer->SetTransform(LTS_VIEW, identity);
        // Unlit, so that a drawn pixel can be compared with an exact colour.
        fpRasterizer->SetLightingEnable(false);
        fpRasterizer->SetClearColor(LColor(0.0f, 0.0f, 0.0f, 0.0f));
        // The clear colour has to be set before this call, which fills the screen with it.
        fpRasterizer->Clear();
    }
    // The same mapping for an 800 x 600 screen, truncated to whole pixels: At(0.5, 0) reads pixel
    // (600, 300) and At(-0.5, 0) reads pixel (200, 300).
    static uint32_t At(float aX, float aY) { return Pixel(int((aX + 1) * 400), int((1 - aY) * 300)); }

    LPropertyList fDescription;
    std::filesystem::path fMeshes;
    std::unique_ptr<LCharacter> fCharacter;
    LIRasterizer* fpRasterizer = nullptr;
    // Create takes this by address. With it the character reads its shadow volumes from the file
    // or builds and saves them; with nullptr it has no volumes at all.
    const LString fCache = LString(u"//meshes/detective.kvsv");
};

TEST_F(CharacterTest, ShadowCacheIsWrittenOnceAndReadLater)
{
    LCharacter first;
    ASSERT_TRUE(first.Create(fDescription, &fCache));
    // The path follows the colon of the message directly, hence "*.kvsv:" running into "//meshes".
    const std::string created = "Shadow volume file not found. Creating *.kvsv://meshes/detective.kvsv";
    // The file service also reports the missing file; the character says so once.
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& aLine) { return aLine.find("Shadow volume") != std::string::npos; }),
              1);
    EXPECT_THAT(lines, Contains(::testing::MatchesRegex(Failure(created))));
    ASSERT_TRUE(std::filesystem::exists(fMeshes / "detective.kvsv"));
    // Byte for byte the cache the data generator writes on its own: the count,
    // then the body's volume record.
    EXPECT_EQ(FileBytes(fMeshes / "detective.kvsv"), FileBytes(sampledata::FixtureFolder() + "/meshes/test/detective.kvsv"));
    // Shows that the write went through the mount to the copy and did not reach the data folder.
    EXPECT_FALSE(std::filesystem::exists(sampledata::Folder() + "/meshes/detective.kvsv"));
    ASSERT_EQ(first.GetShadowCount(), 1);

    // The second Create must log nothing. An empty log is the proof that the volumes came from the
    // file, since building them would report the missing cache again.
    testlog::Clear();
    LCharacter second;
    ASSERT_TRUE(second.Create(fDescription, &fCache));
    EXPECT_TRUE(LogLines().empty());
    ASSERT_EQ(second.GetShadowCount(), 1);
    // Both pointers belong to their characters, so first and second have to outlive the
    // comparison.
    const LShadowVolume* made = first.GetShadow(0);
    const LShadowVolume* read = second.GetShadow(0);
    EXPECT_EQ(read->GetFrameName(), LString(u"Detective_Body"));
    EXPECT_EQ(read->GetFrameName(), made->GetFrameName());
    ASSERT_EQ(read->GetFaceCount(), made->GetFaceCount());
    ASSERT_EQ(read->GetEdgeCount(), made->GetEdgeCount());
    for (int f = 0; f < read->GetFaceCount(); ++f) {
        EXPECT_EQ(read->GetFaces()[f].a, made->GetFaces()[f].a);
        EXPECT_EQ(read->GetFaces()[f].c, made->GetFaces()[f].c);
        // The positions are pointers, which a file cannot carry over; after loading they have to
        // be bound again to vertices in memory.
        EXPECT_NE(read->GetFaces()[f].positions[0], nullptr);
    }
    for (int e = 0; e < read->GetEdgeCount(); ++e)
        EXPECT_EQ(read->GetEdges()[e].secondFace, made->GetEdges()[e].secondFace);
    // The loaded volume must follow the mesh of its own character. Bound to the first one's mesh
    // it would show the wrong pose and dangle once that character is gone.
    EXPECT_EQ(read->GetMesh(), second.GetArrayElement(0)->GetMesh(0));
}

// The sample player's cache ships with the data: the one the program would
// write on a first run is byte for byte the shipped file, and creating the
// player with the shipped file writes nothing and gives the same volumes.
TEST_F(CharacterTest, ShippedPlayerCacheIsTheOneTheProgramWrites)
{
    LPropertyList player;
    ASSERT_TRUE(player.LoadFromFile(LString(u"//characters/tarno.txt"), true));
    bool found = false;
    const LString name = player.GetString(LString(u"shadowvolume"), &found);
    ASSERT_TRUE(found);
    // The path is taken from the description's "shadowvolume" key, while the checks below name
    // tarno.kvsv outright. Renaming the cache in the data means changing both.
    const LString cache = LString(u"//meshes/") + name;
    const std::filesystem::path shipped = sampledata::Folder() + "/meshes/tarno.kvsv";
    ASSERT_TRUE(std::filesystem::exists(shipped));

    // No cache in the mapped copy: the character writes one.
    std::filesystem::copy_file(sampledata::Folder() + "/meshes/tarno.kvm1", fMeshes / "tarno.kvm1",
                               std::filesystem::copy_options::overwrite_existing);
    testlog::Clear();
    // Stays alive to the end of the test, because its volumes are the reference for those read
    // from the shipped file.
    LCharacter written;
    ASSERT_TRUE(written.Create(player, &cache));
    EXPECT_THAT(LogLines(), Contains(HasSubstr("Shadow volume file not found.")));
    ASSERT_TRUE(std::filesystem::exists(fMeshes / "tarno.kvsv"));
    EXPECT_EQ(FileBytes(fMeshes / "tarno.kvsv"), FileBytes(shipped));
    ASSERT_GT(written.GetShadowCount(), 0);

    // The shipped cache, in a copy so that nothing could be written into data/.
    const std::filesystem::path withCache = std::filesystem::absolute("meshes-shipped");
    std::filesystem::create_directories(withCache);
    for (const char* file : {"tarno.kvm1", "tarno.kvsv"})
        std::filesystem::copy_file(sampledata::Folder() + "/meshes/" + file, withCache / file,
                                   std::filesystem::copy_options::overwrite_existing);
    // Mounting "//meshes" again sends the next Create to the folder that holds the cache, with the
    // same path in the same description.
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//meshes"), LString(withCache.string().c_str())));
    testlog::Clear();
    LCharacter read;
    ASSERT_TRUE(read.Create(player, &cache));
    // Neither missing nor rejected: only both checks together show that the volumes were really
    // read and not built after a failure.
    EXPECT_THAT(LogLines(), Not(Contains(HasSubstr("Shadow volume file not found."))));
    EXPECT_THAT(LogLines(), Not(Contains(HasSubstr("Shadow load failure."))));
    EXPECT_EQ(FileBytes(withCache / "tarno.kvsv"), FileBytes(shipped));
    ASSERT_EQ(read.GetShadowCount(), written.GetShadowCount());
    for (int v = 0; v < read.GetShadowCount(); ++v) {
        const LShadowVolume* made = written.GetShadow(v);
        const LShadowVolume* loaded = read.GetShadow(v);
        EXPECT_EQ(loaded->GetFrameName(), made->GetFrameName());
        ASSERT_EQ(loaded->GetFaceCount(), made->GetFaceCount());
        ASSERT_EQ(loaded->GetEdgeCount(), made->GetEdgeCount());
        for (int f = 0; f < loaded->GetFaceCount(); ++f) {
            const LShadowFace& a = loaded->GetFaces()[f];
            const LShadowFace& b = made->GetFaces()[f];
            // Tuples compare the three vertex indices in one check. Order matters too, so the same
            // triangle starting at another corner counts as a difference.
            EXPECT_EQ(std::make_tuple(a.a, a.b, a.c), std::make_tuple(b.a, b.b, b.c)) << "face " << f;
            for (int k = 0; k < 3; ++k)
                EXPECT_NE(a.positions[k], nullptr);
        }
        for (int e = 0; e < loaded->GetEdgeCount(); ++e) {
            const LShadowEdge& a = loaded->GetEdges()[e];
            const LShadowEdge& b = made->GetEdges()[e];
            EXPECT_EQ(std::make_tuple(a.a, a.b, a.firstFace, a.secondFace),
                      std::make_tuple(b.a, b.b, b.firstFace, b.secondFace))
                << "edge " << e;
        }
        // The mesh is found through the frame name in the reading character's own tree, which
        // holds for any number of volumes. The detective has a single one and can simply use mesh
        // 0.
        const LFrame* frame = read.GetArrayElement(0)->FindFrame(loaded->GetFrameName(), true);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(loaded->GetMesh(), frame->GetMesh());
    }
}

// A cache that cannot be bound whole is reported, and the volumes are built
// from the mesh instead; the file is left as it is.
TEST_F(CharacterTest, BadCacheIsReportedAndVolumesAreBuiltAnew)
{
    {
        // Writes a valid cache to be damaged below, and is destroyed before the file is first
        // overwritten.
        LCharacter writer;
        ASSERT_TRUE(writer.Create(fDescription, &fCache));
    }
    const std::vector<char> good = FileBytes(fMeshes / "detective.kvsv");
    // Covers the offsets used below: the cut at 30 and the name unit at byte 34 both lie inside
    // the file.
    ASSERT_GT(good.size(), 40u);
    // The frame name's 14 two-byte units take bytes 8 to 35, so a cut after 30 bytes leaves only
    // 11 of them and the reader runs out in the middle of the name.
    std::vector<char> truncated(good.begin(), good.begin() + 30);
    // Units are stored low byte first, so changing the one byte at 8 + 2 * 13 = 34 is enough. The
    // record stays well formed, and only the search for the frame can fail.
    std::vector<char> unknownFrame = good;
    // The frame name's last unit: "Detective_Body" becomes "Detective_Bodx".
    unknownFrame[8 + 2 * 13] = 'x';
    // The file ends with this four-byte index, low byte first, so its low byte is the fourth from
    // the end. The length stays right and only the range check against the mesh can catch it.
    std::vector<char> farIndex = good;
    farIndex[farIndex.size() - 4] = 99; // the last face's third vertex
    // Byte 3 is the highest byte of the leading volume count, so 1 becomes 0x10000001, about 268
    // million. The reader must refuse it and not try to make room for that many volumes.
    std::vector<char> hugeCount = good;
    hugeCount[3] = 0x10;
    struct Case
    {
        const char* name;
        std::vector<char> bytes;
    } cases[] = {{"truncated", truncated}, {"unknown frame", unknownFrame}, {"index beyond the mesh", farIndex},
                 {"count beyond the file", hugeCount}};
    for (const Case& c : cases) {
        WriteBytes(fMeshes / "detective.kvsv", c.bytes);
        testlog::Clear();
        LCharacter character;
        // A bad cache is no reason for Create to fail; the character is complete, with volumes
        // made from its mesh.
        ASSERT_TRUE(character.Create(fDescription, &fCache));
        EXPECT_THAT(LogLines(), Contains(::testing::MatchesRegex(Failure("Shadow load failure.")))) << c.name;
        ASSERT_EQ(character.GetShadowCount(), 1) << c.name;
        const LShadowVolume* volume = character.GetShadow(0);
        EXPECT_EQ(volume->GetMesh(), character.GetArrayElement(0)->GetMesh(0)) << c.name;
        EXPECT_GT(volume->GetFaceCount(), 0) << c.name;
        EXPECT_NE(volume->GetFaces()[0].positions[0], nullptr) << c.name;
        EXPECT_EQ(FileBytes(fMeshes / "detective.kvsv"), c.bytes) << c.name;
    }
}

// A second Create replaces the element: the volumes of the first one's
// meshes are not kept (they would follow freed vertices).
TEST_F(CharacterTest, SecondCreateDropsTheFirstElementsVolumes)
{
    LCharacter character;
    ASSERT_TRUE(character.Create(fDescription, &fCache));
    ASSERT_EQ(character.GetShadowCount(), 1);
    // Passing nullptr asks for no volumes, so any volume counted after this could only be a
    // leftover of the first Create.
    ASSERT_TRUE(character.Create(fDescription, nullptr));
    EXPECT_EQ(character.GetShadowCount(), 0);
    LLightDesc light(LLightDesc::kPoint);
    light.fPosition = LVector3(0.5f, 3.0f, -2.0f);
    // With no volumes there is nothing to update or draw, and both calls count that as success. A
    // leftover volume would be walked here and reach into freed vertices.
    EXPECT_TRUE(character.UpdateShadows(&light, nullptr));
    EXPECT_TRUE(character.RenderShadows(0.0f));

    // The cache written by the first Create is still there, so this time the volumes are read and
    // bound to the newest element.
    ASSERT_TRUE(character.Create(fDescription, &fCache));
    ASSERT_EQ(character.GetShadowCount(), 1);
    EXPECT_EQ(character.GetShadow(0)->GetMesh(), character.GetArrayElement(0)->GetMesh(0));
}

// The folder "missing" does not exist in the copy, so the cache can be neither opened nor created.
// Both the failed creation and the failed save are reported, and Create still succeeds.
TEST_F(CharacterTest, CacheThatCannotBeWrittenLeavesNoFile)
{
    const LString cache(u"//meshes/missing/detective.kvsv");
    LCharacter character;
    ASSERT_TRUE(character.Create(fDescription, &cache));
    EXPECT_THAT(LogLines(), Contains(::testing::MatchesRegex(Failure("Shadow save failure."))));
    EXPECT_THAT(LogLines(),
                Contains(::testing::MatchesRegex(Failure("File creation failure://meshes/missing/detective.kvsv"))));
    EXPECT_FALSE(std::filesystem::exists(fMeshes / "missing" / "detective.kvsv"));
    EXPECT_EQ(character.GetShadowCount(), 1); // built, only not saved
}

// Reads the full sample first, then descriptions with a surplus or a lack of keys. ElementsAre
// fixes the complete log, so an additional complaint fails the test as much as a lacking one.
TEST_F(CharacterTest, DescriptionKeys)
{
    LCharacter detective;
    ASSERT_TRUE(detective.Create(fDescription, nullptr));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_TRUE(detective.IsPlayer()); // "type=Player"
    EXPECT_EQ(detective.GetGender(), 0);
    EXPECT_EQ(detective.GetHeadType(), LString(u"ma"));
    ASSERT_NE(detective.GetIdleAnimation(), nullptr);
    EXPECT_EQ(detective.GetIdleAnimation()->GetName(), LString(u"det_idle"));
    ASSERT_EQ(detective.GetMoveClipCount(), 4);
    EXPECT_EQ(detective.GetMoveClip(1)->fpClip->GetName(), LString(u"det_run"));
    EXPECT_FLOAT_EQ(detective.GetMoveClip(1)->fMoveSpeed, 3.0f);
    EXPECT_FLOAT_EQ(detective.GetMoveClip(3)->fMoveSpeed, 0.9f);
    EXPECT_EQ(detective.GetShadowCount(), 0);

    auto twoIdles = Made("mesh=detective.kvm1\ntype=npc\ngender=F\nheadtype=fa\nanimations\n\tidle\n"
                         "\t\ta\n\t\t\tfile=det_walk.kva1\n\t\tb\n\t\t\tfile=det_run.kva1\n\tmove\n");
    EXPECT_FALSE(twoIdles->IsPlayer());
    EXPECT_EQ(twoIdles->GetGender(), 1);
    EXPECT_EQ(twoIdles->GetHeadType(), LString(u"fa"));
    // Of two idle entries the later one wins: "b" with det_run replaces "a" with det_walk, and the
    // surplus is reported once.
    EXPECT_EQ(twoIdles->GetIdleAnimation()->GetName(), LString(u"det_run"));
    EXPECT_EQ(twoIdles->GetMoveClipCount(), 0);
    EXPECT_THAT(LogLines(), ElementsAre(::testing::MatchesRegex(Failure("Support for >1 idle anim NYI."))));

    testlog::Clear();
    // Missing lists count as empty; a move entry without "file" is skipped.
    auto bare = Made("mesh=detective.kvm1\n");
    EXPECT_EQ(bare->GetIdleAnimation(), nullptr);
    // The two move entries lack different keys. "walk" has no file and is dropped, while "run" has
    // no movespeed and is kept, with the gap only reported.
    auto noFile = Made("mesh=detective.kvm1\ntype=x\nanimations\n\tidle\n\t\ta\n\t\t\tfile=det_idle.kva1\n"
                       "\tmove\n\t\twalk\n\t\t\tmovespeed=1\n\t\trun\n\t\t\tfile=det_run.kva1\n");
    // Skipped entries leave no hole in the table, so det_run sits at index 0 although it is the
    // second entry.
    ASSERT_EQ(noFile->GetMoveClipCount(), 1);
    EXPECT_EQ(noFile->GetMoveClip(0)->fpClip->GetName(), LString(u"det_run"));
    // In order of appearance: the first two lines come from bare, the third from "walk" and the
    // fourth from "run" in noFile.
    EXPECT_THAT(LogLines(), ElementsAre(::testing::MatchesRegex(Failure("'type' not found.")),
                                        ::testing::MatchesRegex(Failure("'animations' not found.")),
                                        ::testing::MatchesRegex(Failure("'file' not found.")),
                                        ::testing::MatchesRegex(Failure("'movespeed' not found."))));
}

TEST_F(CharacterTest, SteeringDrivesPositionAndFacingAndStartsTheIdleOnce)
{
    LCharacter character;
    ASSERT_TRUE(character.Create(fDescription, nullptr));
    LAnimationCtrl* controller = character.GetAnimationCtrl();
    ASSERT_NE(controller, nullptr);
    // Without a steering: the idle clip starts all the same, and the answer is false.
    EXPECT_FALSE(character.UpdateFromSteering());
    EXPECT_EQ(controller->GetSlot(0)->clip, character.GetIdleAnimation());
    EXPECT_EQ(controller->GetSlot(0)->flags, 12u);
    // Empties slot 0, so that a second start of the idle by the next UpdateFromSteering would show
    // there.
    controller->RemoveAnimation(character.GetIdleAnimation());

    walkdoubles::Steering steering;
    walkdoubles::Navigation* navigation = new walkdoubles::Navigation();
    steering.SetNavigation(navigation);
    // Navigation works in a plane: its y becomes the world's z and the world's y is 0, so (3, 7,
    // 0) puts the character at (3, 0, 7). The direction (0, -1) likewise becomes (0, 0, -1).
    navigation->SetPosition(LVector3(3.0f, 7.0f, 0.0f));
    steering.SetDirection(LVector2(0.0f, -1.0f));
    // A null steering is refused and logged. The log check at the end expects this line alone, so
    // the update without a steering must have been silent.
    EXPECT_FALSE(character.SetSteering(nullptr));
    EXPECT_TRUE(character.SetSteering(&steering));
    EXPECT_TRUE(character.UpdateFromSteering());
    EXPECT_EQ(controller->GetSlot(0)->clip, nullptr); // started once only
    EXPECT_EQ(character.GetPosition().x, 3.0f);
    EXPECT_EQ(character.GetPosition().y, 0.0f);
    EXPECT_EQ(character.GetPosition().z, 7.0f);
    EXPECT_EQ(character.GetDirection().y, 0.0f);
    EXPECT_EQ(character.GetDirection().z, -1.0f);
    // The test owns this double and frees it after the last call that goes through the steering.
    delete navigation;
    EXPECT_THAT(LogLines(), ElementsAre(::testing::MatchesRegex(Failure("SetSteering failure. NULL arg."))));
}

// The world matrix is the left-handed look-at toward (fx, fy, -fz) times the
// translation; the root frame (no clip playing) takes it as it is.
TEST_F(CharacterTest, WorldMatrixLooksTowardTheMirroredFacing)
{
    LCharacter character;
    ASSERT_TRUE(character.Create(fDescription, nullptr));
    const LFrame* root = character.GetArrayElement(0)->GetRoot();
    // The axes of the look-at stand in the columns of the rotation, and row 3 is the position. For
    // facing (1, 0, 0) the z axis is (1, 0, 0) and the x axis is up x z = (0, 0, -1), which makes
    // row 0 (0, 0, 1) and row 2 (-1, 0, 0).
    struct Case
    {
        LVector3 facing;
        float rows[4][3];
    } cases[] = {
        {LVector3(0, 0, 0), {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {2, 3, 4}}}, // becomes (0, 0, 1)
        {LVector3(0, 0, -1), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 3, 4}}},
        {LVector3(1, 0, 0), {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {2, 3, 4}}},
    };
    for (const Case& c : cases) {
        character.SetDirection(c.facing);
        character.SetPosition(LVector3(2.0f, 3.0f, 4.0f));
        // The root's combined matrix is brought up to date only here; the two setters alone do not
        // show in it.
        ASSERT_TRUE(character.Update());
        const LMatrix& world = root->GetCombinedMatrix();
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(world.m[r][k], c.rows[r][k], 1e-6f) << c.facing.x << c.facing.z << " " << r << k;
    }
    // A zero facing has no direction to look along. Update replaces it and stores the replacement,
    // so the getter returns (0, 0, 1) afterwards.
    character.SetDirection(LVector3(0, 0, 0));
    character.Update();
    EXPECT_EQ(character.GetDirection().z, 1.0f);
}

TEST_F(CharacterTest, DrawnWhereProjectedAndInactiveChangesNothing)
{
    LCharacter character;
    ASSERT_TRUE(character.Create(fDescription, &fCache));
    Straight();
    // Facing -z keeps the model as it is: the body (x -0.3..0.3, y 0..1.2)
    // moved to (0.5, -0.5).
    character.SetDirection(LVector3(0.0f, 0.0f, -1.0f));
    character.SetPosition(LVector3(0.5f, -0.5f, 0.5f));
    // The order matters: Update places the frames, SkinElements moves the vertices with them, and
    // Render draws the result.
    ASSERT_TRUE(character.Update());
    ASSERT_TRUE(character.SkinElements());
    ASSERT_TRUE(character.Render());
    // The moved body covers x 0.2..0.8 and y -0.5..0.7. The first two points lie inside it, the
    // second just above its lower edge; the third is beside the body and the fourth just below it.
    EXPECT_EQ(At(0.5f, 0.0f), kCoat);
    EXPECT_EQ(At(0.5f, -0.45f), kCoat);
    EXPECT_EQ(At(-0.5f, 0.0f), kClear);
    EXPECT_EQ(At(0.5f, -0.6f), kClear);

    // Inactive: every per-frame operation answers true and does nothing.
    character.UpdateFromSteering();
    LAnimationSlot* idle = character.GetAnimationSlot(0);
    ASSERT_NE(idle->clip, nullptr);
    character.Update();
    Wait(300);
    character.Update();
    const float time = idle->GetTime();
    EXPECT_GT(time, 0.0f);
    character.SetActive(false);
    EXPECT_TRUE(character.IsActiveLocal()); // the node flags stay
    // Time passes and the screen is cleared while the character is inactive, so an advanced clip
    // or a drawn pixel would be noticed below.
    Wait(300);
    fpRasterizer->Clear();
    LLightDesc light(1);
    EXPECT_TRUE(character.UpdateFromSteering());
    EXPECT_TRUE(character.Update());
    EXPECT_TRUE(character.UpdateElements(LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)));
    EXPECT_TRUE(character.SkinElements());
    EXPECT_TRUE(character.Render());
    // The null light is accepted here only because the character is inactive; an active one with
    // volumes answers false, as the next test shows.
    EXPECT_TRUE(character.UpdateShadows(nullptr, nullptr));
    EXPECT_TRUE(character.RenderShadows(0.0f));
    EXPECT_EQ(idle->GetTime(), time);
    // Looks at every 20th pixel both ways, 1200 in all. The body would cover about 240 x 360
    // pixels, so it cannot slip between the points.
    for (int y = 0; y < 600; y += 20)
        for (int x = 0; x < 800; x += 20)
            ASSERT_EQ(Pixel(x, y), kClear) << x << "," << y;
}

TEST_F(CharacterTest, UpdateShadowsWithoutLightTouchesNoVolume)
{
    LCharacter character;
    ASSERT_TRUE(character.Create(fDescription, &fCache));
    // Create has just reported the missing cache; without this the count of one line below would
    // not hold.
    testlog::Clear();
    EXPECT_FALSE(character.UpdateShadows(nullptr, nullptr));
    // One line that does not come from LShadowVolume means the character refused the call itself,
    // before handing the null light to its volumes.
    EXPECT_EQ(LogLines().size(), 1u);
    EXPECT_THAT(LogLines()[0], Not(HasSubstr("LShadowVolume")));
    EXPECT_FALSE(character.RenderShadows(0.0f)); // no volume has a light: nothing drawn
    // Without shadows there is nothing to update.
    LCharacter plain;
    ASSERT_TRUE(plain.Create(fDescription, nullptr));
    EXPECT_TRUE(plain.UpdateShadows(nullptr, nullptr));
    EXPECT_TRUE(plain.RenderShadows(0.0f));
}

TEST_F(CharacterTest, LipSyncMovesTheHeadAndAMissingLineLeavesNoPlayer)
{
    LCharacter character;
    ASSERT_TRUE(character.Create(fDescription, nullptr));
    EXPECT_FALSE(character.PlayLipSync());
    EXPECT_FALSE(character.StopLipSync());
    // Phonemes are kept in one folder per head type; "ma" for the detective gives
    // //dataroot/phonemes/ma.
    const LString folder = LString(u"//dataroot/phonemes/") + character.GetHeadType();
    ASSERT_TRUE(character.LoadLipSync(LString(u"//dataroot/lipsync/line01.dat"), folder));
    LDrawElement* element = character.GetArrayElement(0);
    // Character and element refer to the same player, so stopping or failing has to clear both
    // references. The checks further down look at each of them.
    EXPECT_EQ(element->GetLipSyncPlayer(), character.GetLipSyncPlayer());
    LFrame* head = element->FindFrame(LString(u"BN_Head"), false);
    ASSERT_NE(head, nullptr);
    character.SetDirection(LVector3(0.0f, 0.0f, -1.0f));
    // Settles the head at its rest height first, 0.5 in m42, so that the change after 250 ms of
    // speech can be measured against it.
    character.Update();
    EXPECT_FLOAT_EQ(head->GetLocalMatrix().m42, 0.5f);
    ASSERT_TRUE(character.PlayLipSync());
    Wait(250);
    character.Update();
    EXPECT_FLOAT_EQ(head->GetLocalMatrix().m42, 0.52f);
    // m42 only shows the head being raised, by 0.02. A nonzero m23 shows that it is turned as
    // well.
    EXPECT_GT(std::abs(head->GetLocalMatrix().m23), 0.01f);
    EXPECT_TRUE(character.StopLipSync());
    EXPECT_EQ(element->GetLipSyncPlayer(), nullptr);
    EXPECT_EQ(character.GetLipSyncPlayer(), nullptr);

    // A working player is loaded first, so that the failed load after it is seen to remove the old
    // player and not merely to add none.
    ASSERT_TRUE(character.LoadLipSync(LString(u"//dataroot/lipsync/line01.dat"), folder));
    EXPECT_FALSE(character.LoadLipSync(LString(u"//dataroot/lipsync/none.dat"), folder));
    EXPECT_EQ(character.GetLipSyncPlayer(), nullptr);
    EXPECT_EQ(element->GetLipSyncPlayer(), nullptr);
    EXPECT_FALSE(character.PlayLipSync());
    EXPECT_FALSE(character.StopLipSync());
}

TEST_F(CharacterTest, OlderFormatMeshIsDrawnAsATreeFromItsRoot)
{
    // "//meshes" leads to the copied folder, which holds only the detective so far, so the room
    // has to be brought in.
    std::filesystem::copy_file(sampledata::Folder() + "/meshes/room.kvm", fMeshes / "room.kvm");
    auto older = Made("mesh=room.kvm\ntype=npc\nanimations\n\tidle\n\tmove\n");
    ASSERT_NE(older->GetArrayElement(0), nullptr);
    EXPECT_GT(older->GetArrayElement(0)->GetFrameCount(), 0);
    EXPECT_EQ(older->GetArrayElement(0)->GetTreeFlag(), 1);
}

TEST_F(CharacterTest, ReplacedClipsLeaveTheControllerBeforeTheyAreFreed)
{
    LCharacter character;
    ASSERT_TRUE(character.Create(fDescription, nullptr));
    LAnimationCtrl* controller = character.GetAnimationCtrl();
    // The walk fading in as primary, the run held as a gesture: both are
    // freed by the new table and must not be advanced by the next Update.
    character.PlayAnimation(character.GetMoveClip(0)->fpClip);
    // Takes slot 1, after the walk in slot 0; the gesture for kept then takes slot 2. The slot
    // checks below rely on this order of calls.
    EXPECT_TRUE(character.PlayGesture(character.GetMoveClip(1)->fpClip));
    LAnimation* kept = character.GetMoveClip(2)->fpClip;
    character.PlayGesture(kept);
    // The new clip is handed over to the character, so the test does not delete it. The kept clip
    // is in the old table and in the new one and must survive the exchange.
    LAnimation* clips[2] = {LNEW LAnimation(), kept};
    const float speeds[2] = {1.0f, 2.0f};
    character.SetMoveAnimations(2, clips, speeds);
    // Walk and run are not in the new table, so their slots are emptied before the clips are
    // freed. The kept clip goes on playing in its slot.
    EXPECT_EQ(controller->GetSlot(0)->clip, nullptr);
    EXPECT_EQ(controller->GetSlot(1)->clip, nullptr);
    EXPECT_EQ(controller->GetSlot(2)->clip, kept);
    // Time has to pass, or Update would have nothing to advance and a slot still pointing to a
    // freed clip could go unnoticed.
    Wait(100);
    EXPECT_TRUE(character.Update());
    EXPECT_EQ(character.GetMoveClip(1)->fpClip, kept);

    // Reloading the animations frees the idle and every move clip, playing or not.
    character.PlayAnimation(character.GetIdleAnimation());
    character.PlayGesture(kept);
    // Unlike SetMoveAnimations, this spares no clip, so kept is a dangling pointer from here on
    // and must not be used again.
    EXPECT_TRUE(character.LoadAnimations(fDescription.GetList(LString(u"animations"))));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(controller->GetSlot(slot)->clip, nullptr) << slot;
    Wait(100);
    EXPECT_TRUE(character.Update());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(CharacterTest, AnimationSlotsByClip)
{
    LCharacter character;
    ASSERT_TRUE(character.Create(fDescription, nullptr));
    LAnimation* walk = character.GetMoveClip(0)->fpClip;
    LAnimation* run = character.GetMoveClip(1)->fpClip;
    // Stopping or setting the time looks the clip up among the slots, and a clip that is not
    // playing gives false.
    EXPECT_FALSE(character.StopAnimation(walk, 0.0f));
    EXPECT_FALSE(character.SetAnimationTime(walk, 0.5f));
    character.PlayAnimation(walk);
    EXPECT_EQ(character.GetAnimationSlot(0)->clip, walk);
    // The flags depend on how a clip was started: 1 from PlayAnimation, 0x31 from PlayGesture, and
    // 12 for the idle started by UpdateFromSteering.
    EXPECT_EQ(character.GetAnimationSlot(0)->flags, 1u);
    EXPECT_TRUE(character.PlayGesture(run));
    LAnimationSlot* gesture = character.GetAnimationSlot(1);
    EXPECT_EQ(gesture->clip, run);
    EXPECT_EQ(gesture->flags, 0x31u);
    EXPECT_TRUE(character.SetAnimationTime(run, 0.5f));
    EXPECT_EQ(gesture->GetTime(), 0.5f);
    EXPECT_TRUE(character.StopAnimation(run, 0.0f));
    // With a fade time of 0 the slot is marked as ended at once, without waiting for an Update.
    EXPECT_TRUE(gesture->ended);
    // An index without a slot gives nullptr, so callers that go through the slots must check the
    // result.
    EXPECT_EQ(character.GetAnimationSlot(7), nullptr);
}

} // namespace VEXA_FILE_NAMESPACE
