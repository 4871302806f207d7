// Scene characters: the game keys of their descriptions, the shared eye
// table, weighted ambient gestures, the idle player's crossed arms and the
// one-shot actions with their props (on read-back pixels), action points
// and the camera's shutter sound.
#include "CharacterFixture.h"
#include "FrameLengths.h"

#include "LIMatrixUtil.h"
#include "LMatrix.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LIRasterizer.h"
#include "Sound/LISoundPlayer.h"
#include "stdlib/LIFileSystem.h"
#include "testing.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace VEXA_FILE_NAMESPACE {

using ::testing::Contains;
using ::testing::MatchesRegex;
using ::testing::Not;

const char* const kSource = "game/scene/QZCharacter.cpp";

std::string Failure(const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", kSource, aMessage);
}

// The engine keys of the sample player, without any game key.
const std::string kBare = "mesh=tarno.kvm1\n"
                          "type=NPC\n"
                          "animations\n"
                          "\tidle\n"
                          "\t\tidle01\n"
                          "\t\t\tfile=det_idle.kva1\n"
                          "\tmove\n"
                          "\t\twalk\n"
                          "\t\t\tfile=tarno_walk.kva1\n"
                          "\t\t\tmovespeed=1.2\n";

// kBare with an ambient group of the given interval and gestures (each
// "name:weight").
std::string WithGestures(float aMin, float aMax, const std::vector<std::string>& aGestures)
{
    std::string text = kBare + "\tambient\n\t\tmininterval=" + std::to_string(aMin) +
                       "\n\t\tmaxinterval=" + std::to_string(aMax) + "\n\t\tgestures\n";
    int i = 0;
    for (const std::string& gesture : aGestures) {
        const size_t colon = gesture.find(':');
        text += "\t\t\tg" + std::to_string(i++) + "\n\t\t\t\tgesture=" + gesture.substr(0, colon) +
                "\n\t\t\t\tweight=" + gesture.substr(colon + 1) + "\n";
    }
    return text + "name=Extra\n";
}

TEST_F(SceneCharacterTest, CreateReadsTheGameKeysOfTheSampleFiles)
{
    QZCharacter& player = Player();
    EXPECT_EQ(Narrow(player.GetName()), "Tarno");
    EXPECT_EQ(player.ToString(), QZCharacter::FormatDump("QZCharacter", &player));
    EXPECT_FLOAT_EQ(player.GetMinInterval(), 4.0f);
    EXPECT_FLOAT_EQ(player.GetMaxInterval(), 8.0f);
    ASSERT_EQ(player.GetGestureCount(), 2);
    EXPECT_EQ(Narrow(player.GetGesture(0)->fClipName), "tarno_scratch.kva1");
    EXPECT_EQ(player.GetGesture(0)->fWeight, 3);
    EXPECT_EQ(Narrow(player.GetGesture(1)->fClipName), "tarno_shrug.kva1");
    EXPECT_EQ(player.GetGesture(1)->fWeight, 1);
    EXPECT_EQ(player.GetTotalWeight(), 4);
    const float now = Now();
    EXPECT_GE(player.GetNextAmbientTime(), now + 4.0f);
    EXPECT_LE(player.GetNextAmbientTime(), now + 8.0f);
    EXPECT_FLOAT_EQ(player.GetIdleDeadline(), now + 10.0f);
    ASSERT_NE(player.GetSeatedIdle(), nullptr);
    EXPECT_EQ(Name(player.GetSeatedIdle()), "Chair-idle_M");
    ASSERT_NE(player.GetPhoneIdle(), nullptr);
    EXPECT_EQ(Name(player.GetPhoneIdle()), "Cell-Phone_idle_M");
    EXPECT_EQ(player.GetPhoneIdle()->GetKeyCount(), 31u);
    EXPECT_EQ(player.GetInterviewIdle(), nullptr);
    EXPECT_EQ(player.GetLookAtPoint(), nullptr);
    EXPECT_EQ(player.GetDoneLookAtPoint(), nullptr);
    // The engine keys went to the engine character.
    EXPECT_EQ(player.GetMoveClipCount(), 4);
    EXPECT_EQ(player.GetMoveClip(0)->fpClip->GetKeyCount(), 37u);

    QZCharacter& witness = Witness();
    EXPECT_FALSE(witness.GetIsPlayer());
    ASSERT_NE(witness.GetInterviewIdle(), nullptr);
    EXPECT_EQ(Name(witness.GetInterviewIdle()), "venn_interview_idle");
    ASSERT_NE(witness.GetLookAtPoint(), nullptr);
    EXPECT_EQ(witness.GetLookAtPoint()->z, -596.0f);
    ASSERT_NE(witness.GetDoneLookAtPoint(), nullptr);
    EXPECT_EQ(witness.GetDoneLookAtPoint()->x, 1000.0f);
    EXPECT_EQ(witness.GetGestureCount(), 1);
    EXPECT_EQ(witness.GetSeatedIdle(), nullptr);
    EXPECT_NE(witness.GetPhoneIdle(), nullptr);
    EXPECT_THAT(LogLines(), Not(Contains(MatchesRegex(".*QZCharacter.*"))));
}

// Without the game's groups: no gesture ever starts, the phone idle is
// loaded all the same; a missing name is reported.
TEST_F(SceneCharacterTest, ADescriptionWithoutGameKeysNeverGestures)
{
    std::unique_ptr<QZCharacter> bare = Made(kBare);
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(Failure("'name' not found."))));
    EXPECT_EQ(bare->GetName().GetLength(), 0);
    EXPECT_EQ(bare->GetGestureCount(), 0);
    EXPECT_EQ(bare->ChooseGesture(), -1);
    EXPECT_EQ(bare->GetInterviewIdle(), nullptr);
    EXPECT_EQ(bare->GetLookAtPoint(), nullptr);
    EXPECT_EQ(bare->GetSeatedIdle(), nullptr);
    EXPECT_NE(bare->GetPhoneIdle(), nullptr);
    for (int i = 0; i < 300; ++i) {
        Wait(100);
        bare->Update();
        ASSERT_FALSE(bare->IsBusy());
        ASSERT_EQ(bare->GetAmbientClip(), nullptr);
    }
    // Only idles ever played.
    EXPECT_EQ(Primary(*bare), bare->GetIdleAnimation());
}

TEST_F(SceneCharacterTest, CharactersShareTheEyeTableUntilTheLastIsGone)
{
    // The scene's own characters go with it.
    QZSceneManager::Get()->UnloadScene();
    EXPECT_EQ(QZCharacter::GetEyeTable(), nullptr);
    auto* first = new QZCharacter();
    const LPropertyList* table = QZCharacter::GetEyeTable();
    ASSERT_NE(table, nullptr);
    bool found = false;
    EXPECT_EQ(Narrow(table->GetString(LString(u"tarno.right"), &found)), "BN_Head");
    EXPECT_TRUE(found);
    auto* second = new QZCharacter();
    EXPECT_EQ(QZCharacter::GetEyeTable(), table);
    EXPECT_EQ(QZCharacter::GetInstanceCount(), 2);
    delete first;
    EXPECT_EQ(QZCharacter::GetEyeTable(), table);
    delete second;
    EXPECT_EQ(QZCharacter::GetEyeTable(), nullptr);
    EXPECT_EQ(QZCharacter::GetInstanceCount(), 0);
    QZCharacter third;
    ASSERT_NE(QZCharacter::GetEyeTable(), nullptr);
    EXPECT_EQ(Narrow(QZCharacter::GetEyeTable()->GetString(LString(u"venn.left"), &found)), "BN_Head");
    EXPECT_TRUE(found);
}

TEST_F(SceneCharacterTest, GesturesAreDrawnByWeight)
{
    QZCharacter& player = Player();
    compat::testing::HoldRandomSeed(1);
    int counts[2] = {0, 0};
    for (int i = 0; i < 4000; ++i)
        ++counts[player.ChooseGesture()];
    EXPECT_NEAR(counts[0], 3000, 150);
    EXPECT_NEAR(counts[1], 1000, 150);

    // Weights summing to nothing: the first entry, never a division by zero.
    for (const char* weights : {"0", "-2"}) {
        std::unique_ptr<QZCharacter> extra =
            Made(WithGestures(1.0f, 1.0f, {std::string("tarno_shrug.kva1:") + weights, "tarno_scratch.kva1:0"}));
        EXPECT_LE(extra->GetTotalWeight(), 0);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(extra->ChooseGesture(), 0);
        Wait(1500);
        extra->Update();
        EXPECT_TRUE(extra->IsBusy()) << weights;
        EXPECT_EQ(Name(extra->GetAmbientClip()), "tarno_shrug") << weights;
    }
}

// A gesture whose clip cannot be read leaves the character free (a busy
// player could never walk) and waits for the next pause.
TEST_F(SceneCharacterTest, AnUnreadableGestureLeavesTheCharacterFree)
{
    std::unique_ptr<QZCharacter> extra = Made(WithGestures(2.0f, 2.0f, {"no_such_gesture.kva1:1"}));
    Wait(2010);
    extra->Update();
    EXPECT_FALSE(extra->IsBusy());
    EXPECT_EQ(extra->GetAmbientClip(), nullptr);
    EXPECT_FLOAT_EQ(extra->GetNextAmbientTime(), Now() + 2.0f);
}

// Equal bounds give the same pause every time: the next gesture is due
// exactly that long after the last one's slot has gone.
TEST_F(SceneCharacterTest, EqualIntervalBoundsGiveAFixedPause)
{
    std::unique_ptr<QZCharacter> extra = Made(WithGestures(2.0f, 2.0f, {"tarno_shrug.kva1:1"}));
    EXPECT_FLOAT_EQ(extra->GetNextAmbientTime(), Now() + 2.0f);
    int gestures = 0;
    bool wasBusy = false;
    for (int i = 0; i < 1000 && gestures < 3; ++i) {
        Wait(10);
        extra->Update();
        if (wasBusy && !extra->IsBusy()) {
            ++gestures;
            EXPECT_FLOAT_EQ(extra->GetNextAmbientTime(), Now() + 2.0f);
        }
        if (!wasBusy && extra->IsBusy()) {
            EXPECT_EQ(Name(Primary(*extra)), "tarno_shrug");
        }
        wasBusy = extra->IsBusy();
    }
    EXPECT_EQ(gestures, 3);
}

// The player, idle and with no gesture of his own, crosses his arms 10 s
// after his last activity and 10 s after each crossing; no listener hears of
// it. Other characters never do.
TEST_F(SceneCharacterTest, TheIdlePlayerCrossesHisArmsEveryTenSeconds)
{
    fpPlayer = Made(kBare + "name=Tarno\n");
    QZCharacter& player = *fpPlayer;
    player.SetIsPlayer(true);
    std::unique_ptr<QZCharacter> other = Made(kBare + "name=Venn\n");
    const float created = Now();
    std::vector<float> starts;
    std::vector<float> ends;
    int previous = 0;
    for (int i = 0; i < 3500; ++i) {
        Wait(10);
        player.Update();
        other->Update();
        ASSERT_EQ(other->GetActionCode(), 0);
        const int code = player.GetActionCode();
        if (code == 1 && previous == 0)
            starts.push_back(Now());
        if (code == 0 && previous == 1)
            ends.push_back(Now());
        previous = code;
    }
    ASSERT_GE(starts.size(), 2u);
    ASSERT_GE(ends.size(), 1u);
    EXPECT_NEAR(starts[0], created + 10.0f, 0.011f);
    EXPECT_NEAR(starts[1], ends[0] + 10.0f, 0.011f);
    EXPECT_GT(ends[0] - starts[0], 1.9f); // the 60-key clip ran
    EXPECT_TRUE(characterdoubles::HotspotCalls().empty());
}

TEST_F(SceneCharacterTest, CrossingTheArmsTellsNoListener)
{
    QZCharacter& player = Player();
    player.SetAmbientPaused(true);
    player.SetAmbientPaused(false);
    player.PlayAction(1, fpHotspot.get());
    EXPECT_EQ(player.GetRequestedActionCode(), 1);
    EXPECT_EQ(Name(player.GetActionClip()), "Idle_M_SS_CrossArms");
    EXPECT_NE(player.GetGesturePlayer(), nullptr);
    for (int i = 0; i < 400 && player.GetActionCode() != 0; ++i)
        Frame();
    EXPECT_EQ(player.GetActionCode(), 0);
    EXPECT_FALSE(player.IsBusy());
    EXPECT_TRUE(characterdoubles::HotspotCalls().empty());
}

// A table pick-up reaches its action point at half the clip and repeats it
// on every update until the clip's slot has gone; then the hotspot hears
// the end once, with the code asked for, and is forgotten.
TEST_F(SceneCharacterTest, APickUpCallsItsActionPointUntilTheClipHasGone)
{
    QZCharacter& player = Player();
    player.PlayAction(3, fpHotspot.get());
    EXPECT_EQ(player.GetListener(), fpHotspot.get());
    LAnimation* clip = player.GetActionClip();
    ASSERT_EQ(Name(clip), "Pick_table_M");
    int points = 0;
    int updatesWithSlot = 0;
    for (int i = 0; i < 400 && player.GetActionCode() != 0; ++i) {
        LAnimationSlot* before = SlotOf(player, clip);
        const bool halfway = before != nullptr && before->time >= 0.5f * clip->GetDuration();
        Wait(10);
        player.Update();
        const int now = characterdoubles::CountHotspotCalls("point");
        EXPECT_EQ(now - points, halfway ? 1 : 0) << "update " << i;
        points = now;
        if (halfway)
            ++updatesWithSlot;
    }
    EXPECT_EQ(player.GetActionCode(), 0);
    EXPECT_GT(updatesWithSlot, 60); // through the second half and the fade-out
    ASSERT_EQ(characterdoubles::CountHotspotCalls("done"), 1);
    EXPECT_EQ(characterdoubles::HotspotCalls().back().what, "done");
    EXPECT_EQ(characterdoubles::HotspotCalls().back().code, 3);
    EXPECT_EQ(player.GetListener(), nullptr);
    EXPECT_EQ(SlotOf(player, clip), nullptr);
    // Nothing more once forgotten.
    for (int i = 0; i < 50; ++i)
        Frame();
    EXPECT_EQ(characterdoubles::CountHotspotCalls("done"), 1);
}

class CameraActionTest : public SceneCharacterTest
{
protected:
    // An orthographic view (scale 0.2 a unit) centred on the point.
    void LookAt(const LVector3& aCentre)
    {
        LIRasterizer* rasterizer = LIRasterizer::Get();
        const float s = 0.2f;
        const LMatrix identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        const LMatrix projection(s, 0, 0, 0, 0, s, 0, 0, 0, 0, 0.05f, 0, -aCentre.x * s, -aCentre.y * s,
                                 0.5f - aCentre.z * 0.05f, 1);
        rasterizer->SetTransform(LTS_VIEW, identity);
        rasterizer->SetTransform(LTS_PROJECTION, projection);
        rasterizer->SetLightingEnable(false);
        rasterizer->SetClearColor(LColor(0.0f, 0.0f, 0.0f, 0.0f));
    }
    uint32_t Drawn()
    {
        LIRasterizer::Get()->Clear();
        Player().SkinElements();
        Player().Render();
        return Pixel(400, 300);
    }
};

// The camera shows in the hand for keys 26 to 94 of the clip only; past key
// 60 the shutter sounds once and the action point comes once.
TEST_F(CameraActionTest, TheCameraShowsForItsKeysAndTheShutterSoundsOnce)
{
    const uint32_t kCamera = 0x20E020;
    QZCharacter& player = Player();
    fpSteering->SetDirection(LVector2(0.0f, -1.0f));
    Frame();
    player.PlayAction(5, fpHotspot.get());
    ASSERT_NE(player.GetHandProp(), nullptr);
    EXPECT_FALSE(player.IsHandPropVisible());
    LAnimation* clip = player.GetActionClip();
    ASSERT_EQ(Name(clip), "camera_out-middle_M");
    ASSERT_EQ(clip->GetKeyCount(), 120u);

    std::map<int, bool> shown;
    LISoundPlayer* blip = nullptr;
    bool centred = false;
    for (int i = 0; i < 600 && player.GetActionCode() != 0; ++i) {
        LAnimationSlot* slot = SlotOf(player, clip);
        const int key = slot != nullptr ? Key(*slot) : -1;
        const int points = characterdoubles::CountHotspotCalls("point");
        Frame();
        if (player.GetActionCode() == 0)
            break;
        if (!centred && player.GetHandProp()->GetRoot() != nullptr) {
            const LMatrix& at = player.GetHandProp()->GetRoot()->GetCombinedMatrix();
            LookAt(LVector3(at.m41, at.m42, at.m43));
            centred = true;
        }
        const bool visible = Drawn() == kCamera;
        EXPECT_EQ(visible, key >= 26 && key <= 94) << "key " << key;
        EXPECT_EQ(player.IsHandPropVisible(), key >= 26 && key <= 94) << "key " << key;
        shown[key] = visible;
        const int added = characterdoubles::CountHotspotCalls("point") - points;
        if (key > 60 && blip == nullptr) {
            EXPECT_EQ(key, 61);
            EXPECT_EQ(added, 1);
            blip = player.GetBlipSound();
            ASSERT_NE(blip, nullptr);
            EXPECT_EQ(Narrow(blip->GetName()), "camera");
        } else {
            EXPECT_EQ(added, 0) << "key " << key;
            if (blip != nullptr) {
                EXPECT_EQ(player.GetBlipSound(), blip);
            }
        }
    }
    EXPECT_TRUE(shown[26]);
    EXPECT_TRUE(shown[94]);
    EXPECT_FALSE(shown[25]);
    EXPECT_FALSE(shown[95]);
    EXPECT_EQ(characterdoubles::CountHotspotCalls("point"), 1);
    EXPECT_EQ(characterdoubles::CountHotspotCalls("done"), 1);
    EXPECT_EQ(characterdoubles::HotspotCalls().back().code, 5);
    // The prop and the shutter go with the action.
    EXPECT_EQ(player.GetHandProp(), nullptr);
    EXPECT_EQ(player.GetBlipSound(), nullptr);
}

// The shutter is heard: the mixer puts out its tone.
TEST_F(CameraActionTest, TheShutterPlaysThroughTheMixer)
{
    QZCharacter& player = Player();
    player.PlayAction(4, nullptr);
    EXPECT_EQ(Name(player.GetActionClip()), "camera_out-up_M");
    for (int i = 0; i < 400 && player.GetBlipSound() == nullptr; ++i)
        Frame();
    ASSERT_NE(player.GetBlipSound(), nullptr);
    compat::testing::CaptureMixerOutput(true);
    Wait(50);
    const std::vector<float> output = compat::testing::TakeMixerOutput();
    compat::testing::CaptureMixerOutput(false);
    float peak = 0.0f;
    for (float sample : output)
        peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.1f);
}

// Without the shutter's sound file the action point still comes once, not on
// every update after the shutter key, and the failure is reported once.
TEST_F(CameraActionTest, AShutterThatCannotSoundStillBringsOneActionPoint)
{
    QZCharacter& player = Player();
    LIFileSystem* files = LIFileSystem::Get();
    ASSERT_TRUE(files->Unmount(LString(u"//sounds")));
    ASSERT_TRUE(files->Mount(LString(u"//sounds"), LString((sampledata::Folder() + "/characters").c_str())));
    player.PlayAction(6, fpHotspot.get());
    testlog::Clear();
    for (int i = 0; i < 600 && player.GetActionCode() != 0; ++i) {
        Frame();
        ASSERT_EQ(player.GetBlipSound(), nullptr);
    }
    EXPECT_EQ(player.GetActionCode(), 0);
    EXPECT_EQ(characterdoubles::CountHotspotCalls("point"), 1);
    EXPECT_EQ(characterdoubles::CountHotspotCalls("done"), 1);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& aLine) { return aLine.find("blip.wav") != std::string::npos; }),
              1);
}

// Sitting down keeps the seated idle as the character's idle until it
// stands up; each end reaches the hotspot with its own code.
TEST_F(SceneCharacterTest, AfterSittingDownTheIdleIsTheSeatedOneUntilStandingUp)
{
    QZCharacter& player = Player();
    player.PlayAction(7, fpHotspot.get());
    EXPECT_TRUE(player.IsSeated());
    for (int i = 0; i < 400 && player.GetActionCode() != 0; ++i)
        Frame();
    ASSERT_EQ(characterdoubles::CountHotspotCalls("done"), 1);
    EXPECT_EQ(characterdoubles::HotspotCalls().back().code, 7);
    EXPECT_EQ(Primary(player), player.GetSeatedIdle());
    // An emptied primary slot gets the seated idle back.
    player.GetAnimationCtrl()->RemoveAnimation(Primary(player));
    Frame();
    EXPECT_EQ(Primary(player), player.GetSeatedIdle());

    player.PlayAction(8, fpHotspot.get());
    EXPECT_FALSE(player.IsSeated());
    for (int i = 0; i < 400 && player.GetActionCode() != 0; ++i)
        Frame();
    ASSERT_EQ(characterdoubles::CountHotspotCalls("done"), 2);
    EXPECT_EQ(characterdoubles::HotspotCalls().back().code, 8);
    EXPECT_EQ(Primary(player), player.GetIdleAnimation());
    player.GetAnimationCtrl()->RemoveAnimation(Primary(player));
    Frame();
    EXPECT_EQ(Primary(player), player.GetIdleAnimation());
}

// The phone comes out into the hand (shown from a third of the clip on)
// and the phone idle follows; putting it away removes it.
TEST_F(SceneCharacterTest, ThePhoneComesOutAndGoesAway)
{
    QZCharacter& player = Player();
    player.PlayAction(9, fpHotspot.get());
    LAnimation* clip = player.GetActionClip();
    ASSERT_EQ(Name(clip), "Cell-Phone_out_M");
    ASSERT_NE(player.GetHandProp(), nullptr);
    for (int i = 0; i < 400 && player.GetActionCode() != 0; ++i) {
        LAnimationSlot* slot = SlotOf(player, clip);
        const bool third = slot != nullptr && slot->time >= 0.34f * clip->GetDuration();
        Frame();
        if (player.GetActionCode() != 0) {
            EXPECT_EQ(player.IsHandPropVisible(), third);
        }
    }
    EXPECT_TRUE(player.IsHandPropVisible());
    EXPECT_EQ(Primary(player), player.GetPhoneIdle());
    EXPECT_EQ(characterdoubles::HotspotCalls().back().code, 9);

    player.PlayAction(10, fpHotspot.get());
    for (int i = 0; i < 400 && player.GetActionCode() != 0; ++i)
        Frame();
    EXPECT_EQ(player.GetHandProp(), nullptr);
    EXPECT_EQ(Primary(player), player.GetIdleAnimation());
    EXPECT_EQ(characterdoubles::HotspotCalls().back().code, 10);
}

// However long the frames, each action comes to its action point and to
// its end as its clip runs: the pick-up's points and the camera's single
// one, the seat, the phone in the hand and put away; those that end at
// nine tenths of their clip end by the frame after its end, not once its
// slot has faded.
TEST_F(SceneCharacterTest, ActionsComeToTheirPointsAndEndsWhateverTheFrameLengths)
{
    QZCharacter& player = Player();
    for (const framelengths::Pattern& pattern : framelengths::Varied()) {
        for (const int code : {3, 5, 7, 8, 9, 10}) {
            SCOPED_TRACE(pattern.name + ", action " + std::to_string(code));
            characterdoubles::ClearHotspotCalls();
            player.PlayAction(code, fpHotspot.get());
            const float length = player.GetActionClip()->GetDuration();
            float elapsed = 0.0f;
            for (size_t f = 0; player.GetActionCode() != 0 && elapsed < 5.0f; ++f) {
                const int ms = pattern.At(f);
                Frame(ms);
                elapsed += ms / 1000.0f;
            }
            ASSERT_EQ(player.GetActionCode(), 0);
            ASSERT_EQ(characterdoubles::CountHotspotCalls("done"), 1);
            EXPECT_EQ(characterdoubles::HotspotCalls().back().code, code);
            const int points = characterdoubles::CountHotspotCalls("point");
            if (code == 3)
                EXPECT_GE(points, 1);
            else
                EXPECT_EQ(points, code == 5 ? 1 : 0);
            if (code >= 7)
                EXPECT_LE(elapsed, length + 0.16f);
            if (code == 7)
                EXPECT_EQ(Primary(player), player.GetSeatedIdle());
            if (code == 8 || code == 10)
                EXPECT_EQ(Primary(player), player.GetIdleAnimation());
            if (code == 9) {
                EXPECT_EQ(Primary(player), player.GetPhoneIdle());
                EXPECT_TRUE(player.IsHandPropVisible());
            }
            if (code == 10)
                EXPECT_EQ(player.GetHandProp(), nullptr);
        }
    }
}

TEST_F(SceneCharacterTest, AnUnknownActionCodeIsKeptAndPlaysNothing)
{
    QZCharacter& player = Player();
    Frame();
    LAnimation* before = Primary(player);
    for (int code : {0, 11, -3}) {
        player.PlayAction(code, fpHotspot.get());
        EXPECT_EQ(player.GetRequestedActionCode(), code);
        EXPECT_EQ(player.GetActionCode(), 0);
        EXPECT_FALSE(player.IsBusy());
        EXPECT_EQ(player.GetListener(), nullptr);
        EXPECT_EQ(Primary(player), before);
    }
}

// An action started during an ambient gesture keeps the character busy
// after the gesture's slot has gone, and still ends with its listener told.
TEST_F(SceneCharacterTest, AnActionOutlastsTheGestureItInterrupted)
{
    QZCharacter& player = Player();
    for (int i = 0; i < 1000 && !player.IsBusy(); ++i)
        Frame();
    ASSERT_NE(player.GetAmbientClip(), nullptr);
    player.PlayAction(2, fpHotspot.get());
    bool gestureGoneWhileBusy = false;
    for (int i = 0; i < 600 && player.GetActionCode() != 0; ++i) {
        Frame();
        if (player.GetAmbientClip() == nullptr && player.GetActionCode() != 0) {
            gestureGoneWhileBusy = true;
            EXPECT_TRUE(player.IsBusy());
        }
    }
    EXPECT_TRUE(gestureGoneWhileBusy);
    EXPECT_EQ(characterdoubles::CountHotspotCalls("done"), 1);
    EXPECT_EQ(characterdoubles::HotspotCalls().back().code, 2);
    EXPECT_FALSE(player.IsBusy());
}

// A hotspot that goes on with the same character from the end of an action
// or a turn keeps what it started.
class ChainingHotspot : public characterdoubles::RecordingHotspot
{
public:
    explicit ChainingHotspot(QZCharacter& aCharacter) : fCharacter(aCharacter) {}
    void OnActionDone(int aActionCode) override
    {
        RecordingHotspot::OnActionDone(aActionCode);
        if (aActionCode == 7)
            fCharacter.PlayAction(8, this);
    }
    void OnTurnDone() override
    {
        RecordingHotspot::OnTurnDone();
        if (++fTurns == 1)
            fCharacter.TurnTowards(LVector3(10.0f, 0.0f, 0.0f), this);
    }
    QZCharacter& fCharacter;
    int fTurns = 0;
};

TEST_F(SceneCharacterTest, WhatAListenerStartsFromItsNoticeIsKept)
{
    QZCharacter& player = Player();
    ChainingHotspot chaining(player);
    player.PlayAction(7, &chaining);
    for (int i = 0; i < 800 && characterdoubles::CountHotspotCalls("done") < 2; ++i)
        Frame();
    ASSERT_EQ(characterdoubles::CountHotspotCalls("done"), 2);
    EXPECT_EQ(characterdoubles::HotspotCalls()[0].code, 7);
    EXPECT_EQ(characterdoubles::HotspotCalls()[1].code, 8);
    EXPECT_FALSE(player.IsSeated());
    EXPECT_EQ(player.GetListener(), nullptr);

    // Facing +z: a turn to -x, then from its end one to +x.
    ASSERT_TRUE(player.TurnTowards(LVector3(-10.0f, 0.0f, 0.0f), &chaining));
    for (int i = 0; i < 800 && characterdoubles::CountHotspotCalls("turn") < 2; ++i)
        Frame();
    EXPECT_EQ(characterdoubles::CountHotspotCalls("turn"), 2);
    EXPECT_FALSE(player.IsTurning());
    EXPECT_NEAR(fpSteering->GetDirection().x, 1.0f, 1e-5f);
}

// The interview pose: the witness turns toward its look-at point with the
// listener, and back toward its done point without one.
TEST_F(SceneCharacterTest, TheInterviewPoseTurnsTowardItsPoints)
{
    QZCharacter& witness = Witness();
    witness.SetDirection(LVector3(1.0f, 0.0f, 0.0f));
    witness.Update();
    EXPECT_TRUE(witness.SetInterviewPose(true, fpHotspot.get()));
    EXPECT_TRUE(witness.IsAmbientPaused());
    EXPECT_TRUE(witness.IsTurning());
    EXPECT_EQ(witness.GetListener(), fpHotspot.get());
    // The look-at point lies 51 degrees clockwise of +x, seen from the
    // witness's place (half way between the detective and the interview's
    // camera).
    EXPECT_EQ(Name(witness.GetTurnClip()), "Turn-45-CW_M");
    for (int i = 0; i < 300 && witness.IsTurning(); ++i) {
        Wait(10);
        witness.Update();
    }
    EXPECT_EQ(characterdoubles::CountHotspotCalls("turn"), 1);
    EXPECT_EQ(Primary(witness), witness.GetInterviewIdle());

    // Ending the pose faces the done point (1000, 0, 0): the turn back.
    EXPECT_TRUE(witness.SetInterviewPose(false, fpHotspot.get()));
    EXPECT_EQ(witness.GetListener(), nullptr);
    EXPECT_EQ(Name(witness.GetTurnClip()), "Turn-45-CCW_M");
    for (int i = 0; i < 300 && witness.IsTurning(); ++i) {
        Wait(10);
        witness.Update();
    }
    EXPECT_EQ(characterdoubles::CountHotspotCalls("turn"), 1);
    // Another character ends at its last rotation step, near the point.
    EXPECT_GT(witness.GetDirection().x, 0.99f);
}

// Pausing stops the gestures and plays the pose's idle; the scene's enter
// reschedules them and its exit stops the running one.
TEST_F(SceneCharacterTest, PausingResettingAndStoppingTheAmbientGestures)
{
    QZCharacter& player = Player();
    for (int i = 0; i < 1000 && !player.IsBusy(); ++i)
        Frame();
    LAnimation* gesture = player.GetAmbientClip();
    ASSERT_NE(gesture, nullptr);
    player.StopAnimations();
    EXPECT_EQ(SlotOf(player, gesture), nullptr);
    EXPECT_EQ(player.GetAmbientClip(), nullptr);
    EXPECT_FALSE(player.IsBusy());

    player.ResetAmbient();
    EXPECT_GE(player.GetNextAmbientTime(), Now() + 4.0f);
    EXPECT_LE(player.GetNextAmbientTime(), Now() + 8.0f);
    EXPECT_FLOAT_EQ(player.GetIdleDeadline(), Now() + 10.0f);

    player.PlayAction(1, nullptr);
    player.SetAmbientPaused(true);
    EXPECT_EQ(player.GetGesturePlayer(), nullptr);
    EXPECT_FALSE(player.IsBusy());
    for (int i = 0; i < 1500; ++i) {
        Frame();
        ASSERT_EQ(player.GetAmbientClip(), nullptr);
    }
    // Seated, pausing keeps the seated idle.
    player.PlayAction(7, nullptr);
    for (int i = 0; i < 400 && player.GetActionCode() != 0; ++i)
        Frame();
    player.SetAmbientPaused(true);
    EXPECT_EQ(Primary(player), player.GetSeatedIdle());

    // The witness pauses into its interview idle.
    QZCharacter& witness = Witness();
    witness.SetAmbientPaused(true);
    EXPECT_EQ(Primary(witness), witness.GetInterviewIdle());
}

// Without a done point, ending the pose turns toward the look-at point
// again, with the listener.
TEST_F(SceneCharacterTest, EndingThePoseWithoutADonePointTurnsTowardTheLookAtPoint)
{
    fpWitness = Made(kBare + "interview\n\tidleanim=venn_interview_idle.kva1\n\tlookat=10|0|0\nname=Venn\n");
    QZCharacter& witness = *fpWitness;
    ASSERT_NE(witness.GetInterviewIdle(), nullptr);
    EXPECT_EQ(witness.GetDoneLookAtPoint(), nullptr);
    EXPECT_TRUE(witness.SetInterviewPose(false, fpHotspot.get()));
    EXPECT_EQ(witness.GetListener(), fpHotspot.get());
    EXPECT_EQ(Name(witness.GetTurnClip()), "Turn-90-CW_M");
    EXPECT_EQ(Primary(witness), witness.GetIdleAnimation());
}

// The pocket prop shows from key 28 of the named clip and goes with it.
TEST_F(SceneCharacterTest, ThePocketPropFollowsItsClip)
{
    QZCharacter& player = Player();
    player.SetPocketAnimation(LString(u"PICK_TABLE_M"), 0);
    EXPECT_TRUE(player.IsPocketPending());
    Frame();
    EXPECT_EQ(player.GetPocketProp(), nullptr);
    EXPECT_TRUE(player.IsPocketPending());
    player.PlayAction(3, nullptr);
    LAnimation* clip = player.GetActionClip();
    bool seen = false;
    for (int i = 0; i < 400 && player.IsPocketPending(); ++i) {
        LAnimationSlot* slot = SlotOf(player, clip);
        const int key = slot != nullptr ? Key(*slot) : -1;
        Frame();
        if (player.IsPocketPending()) {
            EXPECT_EQ(player.GetPocketProp() != nullptr, key >= 28) << key;
        }
        seen = seen || player.GetPocketProp() != nullptr;
    }
    EXPECT_TRUE(seen);
    EXPECT_FALSE(player.IsPocketPending());
    EXPECT_EQ(player.GetPocketProp(), nullptr);
}

} // namespace VEXA_FILE_NAMESPACE
