// The scene over the copied sample scene: viewpoints and their camera, the
// characters shown per viewpoint, cuts, the player's placement, input across
// Enter, Exit and interviews, the scene audio, the move to another viewpoint
// under the fade, and the files that cannot be read.
#include "Doubles.h"
#include "LiveBlocks.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "SceneFixture.h"
#include "TestLog.h"
#include "TestText.h"

#include "Gdi/LSprite.h"
#include "LMeshOctree.h"
#include "LVector2.h"
#include "LVector3.h"
#include "QZScreenManager.h"
#include "Render/LCamera.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "pda/QZPDA.h"
#include "scene/QZCharacter.h"
#include "scene/QZNavigation.h"
#include "scene/QZScene.h"
#include "scene/QZSceneAudio.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "ui/QZCursor.h"
#include "util/QZOptions.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::Contains;
using ::testing::MatchesRegex;
using ::testing::Not;

// The scene's source files whose failure lines are checked here.
const char* const kViewpointSource = "game/scene/QZSceneViewpoint.cpp";
// Hotspot set-up logs from its own source file, so a missing viewpoint leaves failure lines under
// both paths.
const char* const kHotspotsSource = "game/scene/QZSceneHotspots.cpp";

// Builds the pattern for an assert line. The source is a parameter because the pattern includes
// the file that reported the failure. Like the manager tests' Error, the result is for
// MatchesRegex.
std::string SceneAssert(const char* aSource, const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", aSource, aMessage);
}

// Compares each axis on its own within 0.001, which absorbs rounding from matrix work. The checks
// are not fatal, so one call can report all three axes.
void ExpectNear(const LVector3& aActual, float aX, float aY, float aZ)
{
    EXPECT_NEAR(aActual.x, aX, 1e-3f);
    EXPECT_NEAR(aActual.y, aY, 1e-3f);
    EXPECT_NEAR(aActual.z, aZ, 1e-3f);
}

// The player's place is read from the navigation singleton and not from the scene. Its positions
// lie in the ground plane: x and y vary and z stays 0, while scene coordinates have their height
// in y.
LNavigationRKV* Navigation()
{
    return QZNavigation::Get()->GetNavigation();
}

// Returns a copy of the steering direction, in the same ground-plane axes as Navigation()'s
// position.
LVector3 Facing()
{
    return QZNavigation::Get()->GetSteering()->GetDirection();
}

// Patches the root frame ("Room", the first frame record) of the depth mesh
// file: bind and combined matrices become a turn of 90 degrees about y.
void TurnDepthMeshRoot(const std::string& aFolder)
{
    const std::string path = aFolder + "/riverbank.kvm";
    // Mode "r+b" changes bytes in place and keeps the rest of the file; a "w" mode would empty it
    // first. The "b" stops any line-end translation.
    FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    // Four rows of four. With row vectors, x' takes its value from the third row, so x' = z, y' =
    // y and z' = -x.
    const float turn[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    // Header 16 bytes, then the frame id; the two matrices follow it.
    for (long offset : {20L, 84L}) {
        // 20 is the 16 header bytes plus 4 for the frame id. 84 is 20 plus the 64 bytes of the
        // first matrix (16 floats of 4 bytes), so the two writes lie end to end.
        std::fseek(file, offset, SEEK_SET);
        std::fwrite(turn, sizeof turn, 1, file);
    }
    // Closing flushes the buffered writes; the scene must not read the mesh before this.
    std::fclose(file);
}

class SceneViewTest : public SceneTest
{
protected:
    QZScene* Load()
    {
        QZScene* scene = LoadEntered();
        // The check here cannot be an ASSERT, because those need a function returning void. That
        // is why the tests check the returned pointer again before they use it.
        EXPECT_NE(scene, nullptr);
        return scene;
    }
};

TEST_F(SceneViewTest, ASecondViewpointKeepsTheCameraObjectAndAimsItAnew)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    // The pointer is kept across the change of viewpoint. The test wants the same object with new
    // contents, so code holding the camera does not have to fetch it again.
    LCamera* camera = scene->GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Narrow(camera->GetName()), "cam01");
    ExpectNear(camera->GetPosition(), -200, 600, -880);
    EXPECT_FLOAT_EQ(scene->GetShadowBlend(), 0.4f);

    EXPECT_EQ(scene->SetViewpoint(LString(u"vp02")), 1);
    EXPECT_EQ(scene->GetCamera(), camera);
    EXPECT_EQ(Narrow(camera->GetName()), "cam02");
    ExpectNear(camera->GetPosition(), 300, 600, -1200);
    ExpectNear(camera->GetTarget(), 300, 0, 0);
    EXPECT_FLOAT_EQ(scene->GetShadowBlend(), 0.3f);
    // Setting a viewpoint also writes its id to this state, so the state and the scene must agree.
    LIState* state = LStateManager::Get()->GetState(LString(u"sta_currentviewpoint"));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(Narrow(*static_cast<LString*>(state->GetValue())), "vp02");
    EXPECT_EQ(Narrow(scene->GetCameraId(LString(u"vp01"))), "cam01");
    // An unknown viewpoint gives an empty id. The line above shows that the lookup also works for
    // a viewpoint that is not the current one.
    EXPECT_EQ(Narrow(scene->GetCameraId(LString(u"vp09"))), "");
}

TEST_F(SceneViewTest, ViewpointRoundTripsLeaveNoBlocks)
{
    // Each viewpoint makes its background, hotspots and sounds anew; the
    // first trip makes what stays for the scene's life.
    // The captured log lines are blocks too: they are dropped before each
    // count, and the counts compared at the end.
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    std::vector<long long> blocks;
    // Reserved before counting, so that storing a count does not allocate and disturb the next
    // one.
    blocks.reserve(4);
    for (int trip = 0; trip < 4; ++trip) {
        ASSERT_EQ(scene->SetViewpoint(LString(u"vp02")), 1);
        Frames(2);
        // Each trip ends at the viewpoint it started from, so the counts compare like with like.
        // The frames run after each change let the viewpoint do its per-frame work before it is
        // torn down.
        ASSERT_EQ(scene->SetViewpoint(LString(u"vp01")), 1);
        Frames(2);
        testlog::Clear();
        blocks.push_back(LiveBlocks());
    }
    EXPECT_THAT(blocks, ::testing::Each(blocks.front()));
}

TEST_F(SceneViewTest, CamerasAreGivenInTheDepthMeshRootsFrame)
{
    // The file is patched before the load, because the mesh is read while the scene is set up.
    TurnDepthMeshRoot(Folder());
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    scene->SetViewpoint(LString(u"vp02"));
    // (x, y, z) turned 90 degrees about y is (z, y, -x).
    ExpectNear(scene->GetCamera()->GetPosition(), -1200, 600, -300);
    // In the unturned mesh vp02's camera stands at (300, 600, -1200) and looks at (300, 0, 0), as
    // the test of the second viewpoint checks. By the rule above these become (-1200, 600, -300)
    // and (0, 0, -300).
    ExpectNear(scene->GetCamera()->GetTarget(), 0, 0, -300);
}

TEST_F(SceneViewTest, ACharacterListedForOtherViewpointsIsHiddenWhateverItsCondition)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    QZCharacter* venn = scene->FindCharacter(LString(u"venn"));
    ASSERT_NE(venn, nullptr);
    // The player is found by id like the others but is not in the NPC list, so index 0 is venn.
    EXPECT_EQ(scene->GetNPC(0), venn);
    EXPECT_EQ(scene->FindCharacter(LString(u"tarno")), scene->GetPlayer());
    EXPECT_TRUE(scene->GetPlayer()->GetIsPlayer());
    ExpectNear(venn->GetPosition(), 150, 0, 300);
    EXPECT_TRUE(venn->IsCharacterActive());
    // The landing's picture shows the yard where he stands: he is there too.
    scene->SetViewpoint(LString(u"vp02"));
    EXPECT_TRUE(venn->IsCharacterActive());

    // Listed for the yard alone, he is hidden at the landing.
    Replace("scene.txt", "\t\t\tviewpoints=vp01|vp02|vp04\r\n", "\t\t\tviewpoints=vp01\r\n");
    // Loading again reads the changed scene file. The scene and character pointers from the first
    // load must not be used after this, so both are fetched anew.
    scene = Load();
    ASSERT_NE(scene, nullptr);
    venn = scene->FindCharacter(LString(u"venn"));
    ASSERT_NE(venn, nullptr);
    EXPECT_TRUE(venn->IsCharacterActive());
    scene->SetViewpoint(LString(u"vp02"));
    EXPECT_FALSE(venn->IsCharacterActive());
    // Going back shows him again: the viewpoint list hides him for the time being and does not
    // remove him from the scene.
    scene->SetViewpoint(LString(u"vp01"));
    EXPECT_TRUE(venn->IsCharacterActive());
}

TEST_F(SceneViewTest, ExtraCharactersAreHiddenWithOptionFlag2)
{
    // The swap also takes out the viewpoints line, so hiding at vp02 cannot come from the
    // viewpoint list. The active condition stays true, which leaves the option as the only cause.
    Replace("scene.txt", "\t\t\tviewpoints=vp01|vp02|vp04\r\n\t\t\tactive=script[true]\r\n",
            "\t\t\textra=true\r\n\t\t\tactive=script[true]\r\n");
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    QZCharacter* venn = scene->FindCharacter(LString(u"venn"));
    ASSERT_NE(venn, nullptr);
    EXPECT_TRUE(venn->IsCharacterActive());
    // The option is set after the load, so the next viewpoint set-up has to take it into account.
    QZOptions::Get()->SetOption(2, 1);
    scene->SetViewpoint(LString(u"vp02"));
    EXPECT_FALSE(venn->IsCharacterActive());
}

TEST_F(SceneViewTest, WithoutInterviewHotspotsNoCutIsSelected)
{
    // The sample's vp02 holds the experts' interview hotspots; made general
    // hotspots, the viewpoint has none.
    const std::string interview = "\ttype=interview\r\n";
    std::string hotspots = ReadFile("hotspots_vp02.txt");
    // The search goes on from the place just replaced. The new text does not contain the searched
    // one, so each pass removes one match and the loop ends.
    for (size_t at = hotspots.find(interview); at != std::string::npos; at = hotspots.find(interview, at)) {
        hotspots.replace(at, interview.size(), "\ttype=general\r\n");
    }
    WriteFile("hotspots_vp02.txt", hotspots);
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    scene->SetViewpoint(LString(u"vp02"));
    // SetCut returns 1 even though nothing is selected, so the result does not tell whether a cut
    // is active; the getters do.
    EXPECT_EQ(scene->SetCut(LString(u"cut01")), 1);
    EXPECT_EQ(scene->GetCutCamera(), nullptr);
    EXPECT_EQ(scene->GetCutBackground(), nullptr);
    EXPECT_EQ(scene->GetCutDecals(), nullptr);
    EXPECT_EQ(scene->SetCut(LString(u"-")), 1);
    EXPECT_EQ(scene->GetCutCamera(), nullptr);
}

TEST_F(SceneViewTest, TheCutTablesHoldEachCutsCameraAndBackground)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    // The tables are built directly here, so the cuts can be checked without starting an
    // interview.
    EXPECT_TRUE(scene->SetupCuts());
    scene->SetCut(LString(u"cut01"));
    ASSERT_NE(scene->GetCutCamera(), nullptr);
    ExpectNear(scene->GetCutCamera()->GetPosition(), 200, 150, -365);
    ASSERT_NE(scene->GetCutBackground(), nullptr);
    // A handle other than 0 shows that the picture was really loaded; the sprite object alone
    // would not prove it.
    EXPECT_NE(scene->GetCutBackground()->GetTextureHandle(), 0u);
    EXPECT_EQ(scene->GetCutDecals(), nullptr);
    scene->SetCut(LString(u"cut02"));
    // cut02 gives no camera, and the one from cut01 must not linger after the switch.
    EXPECT_EQ(scene->GetCutCamera(), nullptr);
    scene->SetCut(LString(u"cut01"));
    // The id "-" deselects the current cut. The tables stay, so a cut can be chosen again later.
    scene->SetCut(LString(u"-"));
    EXPECT_EQ(scene->GetCutBackground(), nullptr);
}

// A cut without an id is kept under the empty id; its camera and background
// belong to the tables alone, so setting the viewpoint again frees each once.
TEST_F(SceneViewTest, ACutWithoutAnIdIsKeptUnderTheEmptyIdAndFreedOnce)
{
    Replace("scene.txt", "\t\tid=cut01\r\n", "\t\tid=\r\n");
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->SetupCuts());
    // The empty id is looked up like any other, unlike "-", which clears the selection.
    scene->SetCut(LString());
    ASSERT_NE(scene->GetCutCamera(), nullptr);
    ExpectNear(scene->GetCutCamera()->GetPosition(), 200, 150, -365);
    EXPECT_NE(scene->GetCutBackground(), nullptr);
    // Setting the viewpoint again drops the cut tables. The selected camera must become null with
    // them, or it would point at a freed object.
    scene->SetViewpoint(LString(u"vp02"));
    EXPECT_EQ(scene->GetCutCamera(), nullptr);
}

// Placement by the first rule that applies: the saved pose, the player
// entry's position, the viewpoint's start waypoint.
TEST_F(SceneViewTest, TheStartWaypointPlacesThePlayerWithTheStartFacing)
{
    // Nothing is saved and the sample's player entry has no position, so only the third rule is
    // left to apply.
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    ExpectNear(Navigation()->GetPosition(), -400, 400, 0);
    ExpectNear(Facing(), 1, 0, 0);
}

TEST_F(SceneViewTest, ThePlayerEntrysPositionBeatsTheStartWaypoint)
{
    // Adds a position and a direction to the player's entry, so the second and third rules both
    // have a value and their order shows.
    Replace("scene.txt", "\t\ttarno\r\n\t\t\tdata=tarno.txt\r\n",
            "\t\ttarno\r\n\t\t\tdata=tarno.txt\r\n\t\t\tposition=-100|200|0\r\n\t\t\tdirection=0|0|-1\r\n");
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    ExpectNear(Navigation()->GetPosition(), -100, 200, 0);
    // The entry's direction is given in scene axes: its third number becomes the navigation y, so
    // 0|0|-1 faces (0, -1, 0). The position's first two numbers are taken as they stand.
    ExpectNear(Facing(), 0, -1, 0);

    // The saved pose beats both; a position saved alone leaves the facing.
    QZSceneManager::Get()->SetPlayerPosition(LVector2(-300.0f, -400.0f));
    // A saved pose takes effect when a viewpoint is set up, so the same viewpoint is set again.
    // The pose is saved after the load because a load clears it.
    scene->SetViewpoint(LString(u"vp01"));
    ExpectNear(Navigation()->GetPosition(), -300, -400, 0);
    // The expected facing is read from a newly made steering object, so this test does not repeat
    // the default's numbers.
    ExpectNear(Facing(), LSteeringRKV().GetDirection().x, LSteeringRKV().GetDirection().y, 0);
    QZSceneManager::Get()->SetPlayerDirection(LVector2(-1.0f, 0.0f));
    scene->SetViewpoint(LString(u"vp01"));
    ExpectNear(Navigation()->GetPosition(), -300, -400, 0);
    ExpectNear(Facing(), -1, 0, 0);
    // The pose is not used up.
    scene->SetViewpoint(LString(u"vp02"));
    ExpectNear(Navigation()->GetPosition(), -300, -400, 0);
}

TEST_F(SceneViewTest, InputIsRefusedOutsideEnterAndHeldOffInTheInterviewPose)
{
    // Loaded directly and not through Load(), because the scene must not be entered yet.
    ASSERT_EQ(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), false, true), 1);
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    scene->SetInputEnabled(true);
    // The request before Enter is refused, not stored up: it has no effect on a scene that is not
    // entered.
    EXPECT_FALSE(scene->IsInputEnabled());

    scene->Enter();
    EXPECT_TRUE(scene->IsEntered());
    EXPECT_TRUE(scene->IsInputEnabled());
    // Enter makes the scene the PDA's listener, which is how the PDA events used further down
    // reach it.
    EXPECT_EQ(QZPDA::Get()->GetListener(), scene);

    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"int_riverbank_witness"));
    ASSERT_NE(interview, nullptr);
    EXPECT_EQ(Narrow(interview->GetWitness()), "venn");
    QZCharacter* venn = scene->FindCharacter(LString(u"venn"));
    ASSERT_NE(venn, nullptr);
    EXPECT_EQ(scene->StartInterview(), 1);
    EXPECT_TRUE(scene->IsInterviewPose());
    EXPECT_EQ(interview->GetListener(), scene);
    // Both speakers stop their ambient animation for the pose, the witness and the player alike;
    // EndInterview must release both.
    EXPECT_TRUE(venn->IsAmbientPaused());
    EXPECT_TRUE(scene->GetPlayer()->IsAmbientPaused());
    // Interview event 0 turns input off and event 1 turns it on again. The pose itself is separate
    // and lasts until EndInterview.
    scene->OnInterviewEvent(0);
    EXPECT_FALSE(scene->IsInputEnabled());

    scene->Exit();
    scene->Enter();
    // Enter normally turns input on, as seen above. During the interview the hold must outlast
    // leaving and entering the scene, until event 1 comes.
    EXPECT_FALSE(scene->IsInputEnabled());
    scene->OnInterviewEvent(1);
    EXPECT_TRUE(scene->IsInputEnabled());
    scene->EndInterview();
    EXPECT_FALSE(scene->IsInterviewPose());
    EXPECT_FALSE(venn->IsAmbientPaused());
    EXPECT_FALSE(scene->GetPlayer()->IsAmbientPaused());

    // The PDA works the same way with its own numbers: event 4 turns input off and event 1 turns
    // it on.
    scene->OnPDAEvent(4);
    EXPECT_FALSE(scene->IsInputEnabled());
    scene->OnPDAEvent(1);
    EXPECT_TRUE(scene->IsInputEnabled());
    // The lock is set while the scene is entered, so the check after Exit shows that leaving
    // releases it as well.
    scene->SetMouseLock(true);
    EXPECT_TRUE(scene->IsMouseLocked());
    scene->Exit();
    EXPECT_FALSE(scene->IsInputEnabled());
    EXPECT_FALSE(scene->IsMouseLocked());
    scene->SetInputEnabled(true);
    EXPECT_FALSE(scene->IsInputEnabled());
}

TEST_F(SceneViewTest, AnInterviewThatCannotStartLeavesNoPose)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    // Preloading leaves the manager without a current interview to start.
    QZInterviewManager::Get()->ClearCache();
    // Asserting that the preload works makes sure that the failure below comes from having no
    // current interview and not from an unreadable one.
    ASSERT_TRUE(QZInterviewManager::Get()->PreloadInterview(LString(u"int_riverbank_witness")));
    EXPECT_EQ(scene->StartInterview(), 0);
    // A failed start must leave the pose flag unset, or the scene would stay in an interview that
    // no event ends.
    EXPECT_FALSE(scene->IsInterviewPose());
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(
        testlog::LinePattern("ERROR: ", "game/scene/QZSceneInput.cpp", "StartInterview failure."))));
}

TEST_F(SceneViewTest, ExitStopsTheAudioUnlessKeptOrHeldByACloseUp)
{
    struct Case
    {
        bool keep;
        bool closeUp;
        bool audioAfter;
    };
    // The cases are plain exit, audio kept by request, and audio held by an open close-up. Only
    // the first should lose its audio.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        QZScene* scene = Load();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->GetAudio(), nullptr);
        scene->SetKeepAudio(c.keep);
        // The address of this int stands in for a close-up, since only a pointer that is not null
        // is needed. It must not be followed as a QZCloseUp.
        int closeUp = 0;
        if (c.closeUp)
            scene->fpCurrentCloseUp = reinterpret_cast<QZCloseUp*>(&closeUp);
        scene->Exit();
        // A failure prints the two flags as digits, for instance "01" for the close-up case.
        EXPECT_EQ(scene->GetAudio() != nullptr, c.audioAfter) << c.keep << c.closeUp;
        // The request to keep the audio covers one Exit only: the flag is false afterwards in each
        // case.
        EXPECT_FALSE(scene->fKeepAudio);
        scene->fpCurrentCloseUp = nullptr;
        QZSceneManager::Get()->UnloadScene();
    }
}

TEST_F(SceneViewTest, AudioMadeAnewPlaysTheCurrentViewpointsSounds)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetAudio(), nullptr);
    EXPECT_NE(scene->GetAudio()->FindActive(LString(u"wind")), nullptr);

    scene->StopAudio();
    EXPECT_EQ(scene->GetAudio(), nullptr);
    // No viewpoint is set here, so StartAudio itself has to start the current viewpoint's sounds;
    // a new audio object alone would be silent.
    scene->StartAudio();
    ASSERT_NE(scene->GetAudio(), nullptr);
    EXPECT_NE(scene->GetAudio()->FindActive(LString(u"wind")), nullptr);

    scene->Exit();
    EXPECT_EQ(scene->GetAudio(), nullptr);
    // The same holds when Exit has dropped the audio and Enter makes it again.
    scene->Enter();
    ASSERT_NE(scene->GetAudio(), nullptr);
    EXPECT_NE(scene->GetAudio()->FindActive(LString(u"wind")), nullptr);
}

TEST_F(SceneViewTest, GoToViewpointPlacesThePlayerAtThePathsEndWithInputOffUntilTheFadeInEnds)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    scene->GoToViewpoint(LString(u"vp02"));
    EXPECT_FALSE(scene->IsInputEnabled());
    EXPECT_TRUE(scene->IsFadingOut());
    // The goal is saved as the player's position as soon as the move begins, while the old
    // viewpoint is still shown. The set-up at the end of the fade-out then places him by the
    // saved-pose rule.
    const LVector2* saved = QZSceneManager::Get()->GetPlayerPosition();
    ASSERT_NE(saved, nullptr);
    // wp_door - wp_mid - wp_ramp, the one way from the yard's waypoints into
    // cam02's area.
    EXPECT_FLOAT_EQ(saved->x, 300.0f);
    EXPECT_FLOAT_EQ(saved->y, -120.0f);

    int frames = 0;
    // The viewpoint changes only once the picture has faded out. The limit of 100 frames turns a
    // fade that never ends into a failed check instead of a hang.
    while (Narrow(scene->GetViewpoint()) != "vp02" && frames < 100) {
        EXPECT_FALSE(scene->IsInputEnabled());
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(Narrow(scene->GetViewpoint()), "vp02");
    ExpectNear(Navigation()->GetPosition(), 300, -120, 0);
    EXPECT_TRUE(scene->IsFadingIn());
    // The frame count carries on from the first loop, so both fades together have 200 frames.
    while (scene->IsFadingIn() && frames < 200) {
        EXPECT_FALSE(scene->IsInputEnabled());
        Frames(1);
        ++frames;
    }
    // Tells a finished fade from a loop that stopped at the frame limit.
    EXPECT_FALSE(scene->IsFadingIn());
    EXPECT_TRUE(scene->IsInputEnabled());

    // A later set-up outside a move fades nothing: the move's fade was a
    // request of its own, over now.
    scene->SetViewpoint(LString(u"vp01"));
    EXPECT_FALSE(scene->IsFadingIn());
    EXPECT_TRUE(scene->IsInputEnabled());
    EXPECT_TRUE(QZScreenManager::Get()->IsIdle());
}

TEST_F(SceneViewTest, APlayerAlreadyInTheTargetsAreaStaysWhereHeIs)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    QZSceneManager::Get()->SetPlayerPosition(LVector2(300.0f, 100.0f));
    // Setting vp01 again puts the player at the saved place, which lies inside cam02's area though
    // another viewpoint is shown.
    scene->SetViewpoint(LString(u"vp01"));
    Frames(60);
    scene->GoToViewpoint(LString(u"vp02"));
    // These frames let the fade-out finish, so the viewpoint has changed when it is checked.
    Frames(80);
    ASSERT_EQ(Narrow(scene->GetViewpoint()), "vp02");
    // The path's end would be (300, -120), as in the test above, so an unchanged (300, 100) shows
    // that no path was taken.
    ExpectNear(Navigation()->GetPosition(), 300, 100, 0);
}

TEST_F(SceneViewTest, NoPathToTheViewpointIsReportedAndThePlayerStays)
{
    // The second area's waypoints lie beyond every link.
    WriteFile("waypoints.txt", "wp_door\n\tcoords=-400|400\n\tlinks=wp_mid\nwp_mid\n\tcoords=0|0\n\tlinks=wp_door\n"
                               "wp_top\n\tcoords=400|-400\n\tlinks=wp_far\nwp_far\n\tcoords=450|-450\n\tlinks=wp_top\n");
    // The file now holds two separate pairs, wp_door with wp_mid and wp_top with wp_far. The
    // player starts at wp_door, and no link leads from there to the other pair.
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    // Drops the lines logged by the load, so the report must come from the move.
    testlog::Clear();
    scene->GoToViewpoint(LString(u"vp02"));
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(SceneAssert(kViewpointSource, "No path to viewpoint found."))));
    const LVector2* saved = QZSceneManager::Get()->GetPlayerPosition();
    // A position is saved even without a path. It is the place where he already stands, wp_door's
    // (-400, 400), so the set-up that follows does not shift him.
    ASSERT_NE(saved, nullptr);
    EXPECT_FLOAT_EQ(saved->x, -400.0f);
    EXPECT_FLOAT_EQ(saved->y, 400.0f);
}

TEST_F(SceneViewTest, AnUnreadableDepthMeshLeavesCamerasInTheirOwnCoordinatesAndNoPickTree)
{
    // The search text includes cam01's lines, so only that viewpoint's mesh name changes. vp02
    // keeps a readable mesh for the second half.
    Replace("scene.txt", "\t\tdepthmesh=riverbank.kvm\r\n\t\tcamera\r\n\t\t\tid=cam01",
            "\t\tdepthmesh=missing.kvm\r\n\t\tcamera\r\n\t\t\tid=cam01");
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    ExpectNear(scene->GetCamera()->GetPosition(), -200, 600, -880);
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(
        testlog::LinePattern("ASSERT FAILURE: ", "game/scene/QZNavigation.cpp", "No meshes found in scene."))));
    // The pick tree must be null and not one left from an earlier mesh, because it would not match
    // the picture shown.
    EXPECT_EQ(QZNavigation::Get()->GetMeshOctree(), nullptr);

    // A readable mesh builds the tree again.
    scene->SetViewpoint(LString(u"vp02"));
    EXPECT_NE(QZNavigation::Get()->GetMeshOctree(), nullptr);
}

TEST_F(SceneViewTest, ABackgroundThatCannotBeMadeLeavesAnEmptySprite)
{
    // Only vp02's picture is missing. The first viewpoint still gets a real texture, so the handle
    // of 0 later on is the result of the change.
    Replace("scene.txt", "background=bg_vp02.tga", "background=missing.tga");
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetBackground(), nullptr);
    EXPECT_NE(scene->GetBackground()->GetTextureHandle(), 0u);
    testlog::Clear();
    scene->SetViewpoint(LString(u"vp02"));
    // The failed picture gives a sprite with the id "bg" and no texture, not a null pointer and
    // not the first viewpoint's background.
    ASSERT_NE(scene->GetBackground(), nullptr);
    EXPECT_EQ(Narrow(scene->GetBackground()->GetId()), "bg");
    EXPECT_EQ(scene->GetBackground()->GetTextureHandle(), 0u);
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(SceneAssert(kViewpointSource, ""))));
}

TEST_F(SceneViewTest, AMissingViewpointIsReportedAndTheSetUpGoesOn)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    testlog::Clear();
    // SetViewpoint returns 1 even for an unknown id, so its result does not show that the
    // viewpoint exists; the log does.
    EXPECT_EQ(scene->SetViewpoint(LString(u"vp09")), 1);
    const std::vector<std::string> lines = LogLines();
    // Each step of the set-up reports its own missing part. Four lines from two sources show that
    // the first failure did not stop the later steps.
    EXPECT_THAT(lines, Contains(MatchesRegex(SceneAssert(kViewpointSource, "'viewpoints.vp09' not found."))));
    EXPECT_THAT(lines, Contains(MatchesRegex(SceneAssert(kViewpointSource, "'camera' not found."))));
    EXPECT_THAT(lines, Contains(MatchesRegex(SceneAssert(kHotspotsSource, "'hotspots' not found."))));
    EXPECT_THAT(lines, Contains(MatchesRegex(SceneAssert(kViewpointSource, "'shadowcaster' not found."))));
    EXPECT_NE(scene->GetDisplayMembers(), nullptr);
}

TEST_F(SceneViewTest, RefreshCharactersFollowsTheActiveConditionsNow)
{
    // Ties venn to a state that starts as false in this scene, so he is hidden after the load.
    Replace("scene.txt", "active=script[true]", "active=state[sta_riverbank_boat_seen]");
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    QZCharacter* venn = scene->FindCharacter(LString(u"venn"));
    ASSERT_NE(venn, nullptr);
    EXPECT_FALSE(venn->IsCharacterActive());
    LStateManager::Get()->SetState(LString(u"sta_riverbank_boat_seen"), LString(u"true"), false);
    // Changing the state alone does not show him: conditions are not watched, and the character
    // keeps the result of the last check.
    EXPECT_FALSE(venn->IsCharacterActive());
    // Evaluates the conditions again without a new viewpoint set-up, so the rest of the scene is
    // left as it is.
    scene->RefreshCharacters();
    EXPECT_TRUE(venn->IsCharacterActive());
}

// A click of any button on open ground while an item is held drops the item;
// with input off the click changes nothing.
TEST_F(SceneViewTest, AClickWhileHoldingAnItemDropsIt)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    QZCursor* cursor = QZCursor::Get();
    for (int button : {1, 2, 3}) {
        cursor->SetHeldItem(LString(u"badge"));
        ASSERT_EQ(cursor->GetCurrentKind(), QZCursor::kHeldItem);
        // Deactivate turns input off, so the click that follows must leave the held item alone.
        scene->Deactivate();
        scene->OnButtonDown(button);
        EXPECT_EQ(cursor->GetCurrentKind(), QZCursor::kHeldItem) << button;
        // Enter turns input on again. The item is then set anew, so the second half does not
        // depend on what happened to the cursor before.
        scene->Enter();
        cursor->SetHeldItem(LString(u"badge"));
        // Button 3 is sent as a double click, so the loop covers that way in as well as the plain
        // button press.
        if (button == 3)
            scene->OnDoubleClick(button);
        else
            scene->OnButtonDown(button);
        // Both kinds must fall back to 0. If only the current one did, the item could come back as
        // the default cursor.
        EXPECT_EQ(cursor->GetDefaultKind(), 0) << button;
        EXPECT_EQ(cursor->GetCurrentKind(), 0) << button;
    }
}

} // namespace VEXA_FILE_NAMESPACE
