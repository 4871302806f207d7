// The lip-sync player on the sample detective, the "ma" pose clips and the
// sample line (one "Phoneme_Oat" track, keys (0 s, 0), (0 s, 0), (0.5 s, 1)),
// its stopwatch on the manual clock.
#include "GraphicsFixture.h"
#include "SampleData.h"

#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LAnimationTrack.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LGestureAnimManager.h"
#include "Render/LLipSyncData.h"
#include "Render/LLipSyncPlayer.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LMemoryStream.h"

#include "testing.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Pose "Phoneme_Oat" (index 8) turns the head by 0.18 rad about x and sets
// its translation to (0, 0.52, 0); its bind translation is (0, 0.5, 0).
constexpr float kOatTurn = 0.18f;

float TurnX(const LMatrix& aMatrix)
{
    return std::atan2(aMatrix.m23, aMatrix.m22);
}

class LipSyncPlayerTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        compat::testing::SetManualTime(20000);
        // Made once the timer service exists: its stopwatch reads the manual clock.
        fPlayer.reset(new LLipSyncPlayer());
        ASSERT_TRUE(sampledata::MountRoots());
        ASSERT_TRUE(LTextureManager::Get()->SetRoot(LString(u"//textures")));
        LMemoryStream file(1024, -1);
        ASSERT_TRUE(file.LoadFromFile(LString(u"//meshes/detective.kvm1"), true));
        ASSERT_TRUE(fElement.Read(file)) << ::testing::PrintToString(LogLines());
        fHead = fElement.FindFrame(LString(u"BN_Head"), false);
        ASSERT_NE(fHead, nullptr);
        ASSERT_TRUE(fPlayer->LoadData(false, LString(u"//dataroot/lipsync/line01.dat"), true));
        ASSERT_TRUE(fPlayer->LoadPhonemes(LString(u"//dataroot/phonemes/ma"), true));
        ASSERT_TRUE(fPlayer->SetTarget(&fElement));
        fElement.SetLipSyncPlayer(fPlayer.get());
        testlog::Clear();
    }
    void TearDown() override
    {
        fElement.ClearLipSyncPlayer();
        GraphicsTest::TearDown();
        compat::testing::UseSystemTime();
    }
    static void Wait(int aMilliseconds) { compat::testing::AdvanceManualTime(static_cast<DWORD>(aMilliseconds)); }
    // One frame without clips: the head restarts from its bind matrix.
    void Frame()
    {
        fHead->GetLocalMatrix() = fHead->GetBindMatrix();
        fElement.Update(kWorld);
    }

    const LMatrix kWorld = LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    LDrawElement fElement;
    std::unique_ptr<LLipSyncPlayer> fPlayer;
    LFrame* fHead = nullptr;
};

TEST_F(LipSyncPlayerTest, TrackWeighsThePoseOverTimeUntilItsLastKey)
{
    Frame(); // before Play the face is left alone
    EXPECT_EQ(fHead->GetLocalMatrix().m42, 0.5f);
    ASSERT_TRUE(fPlayer->Play());
    Frame(); // weight 0: the rotation stays, the translation is the pose's
    EXPECT_NEAR(TurnX(fHead->GetLocalMatrix()), 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(fHead->GetLocalMatrix().m42, 0.52f);
    Wait(250);
    Frame();
    EXPECT_NEAR(TurnX(fHead->GetLocalMatrix()), kOatTurn / 2, 1e-5);
    EXPECT_FLOAT_EQ(fHead->GetLocalMatrix().m42, 0.52f);
    EXPECT_NEAR(fHead->GetCombinedMatrix().m42, 1.52f, 1e-6);
    Wait(250);
    Frame(); // from 0.5 s on the track is over
    EXPECT_EQ(fHead->GetLocalMatrix().m42, 0.5f);
    EXPECT_EQ(TurnX(fHead->GetLocalMatrix()), 0.0f);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LipSyncPlayerTest, PauseKeepsTheTimeAndStopRestartsFromZero)
{
    ASSERT_TRUE(fPlayer->Play());
    Wait(100);
    fPlayer->Pause();
    Wait(1000);
    Frame(); // paused: the face is left alone
    EXPECT_EQ(fHead->GetLocalMatrix().m42, 0.5f);
    fPlayer->Play(); // continues at 0.1 s
    Wait(150);
    Frame();
    EXPECT_NEAR(TurnX(fHead->GetLocalMatrix()), kOatTurn / 2, 1e-5);

    Wait(1000);
    Frame();
    EXPECT_EQ(fHead->GetLocalMatrix().m42, 0.5f); // over
    fPlayer->Pause();
    fPlayer->Stop(); // a stop after a pause still lets the next Play run
    fPlayer->Play();
    Wait(250);
    Frame();
    EXPECT_NEAR(TurnX(fHead->GetLocalMatrix()), kOatTurn / 2, 1e-5);
}

TEST_F(LipSyncPlayerTest, PosesActAfterTheClipsOfTheSameUpdate)
{
    LGestureAnimManager* clips = LGestureAnimManager::Get();
    ASSERT_TRUE(clips->SetRoot(LString(u"//animations")));
    LAnimation* idle = clips->GetObject(clips->CreateAnimation(LString(u"det_walk.kva1")));
    ASSERT_NE(idle, nullptr);
    LAnimationCtrl* ctrl = fElement.CreateAnimationCtrl();
    ctrl->Play(idle, false, 1.0f, 0.0f, LAnimationSlot::kLoop, 1.0f);
    fPlayer->Play();
    Wait(250);
    fElement.Update(kWorld);
    // The clip's key 7 of the head, then the pose blended over it by 0.5.
    const LAnimationTrack* track = nullptr;
    for (unsigned int i = 0; i < idle->GetTrackCount(); ++i)
        if (idle->GetTrack(i)->GetName() == LString(u"BN_Head"))
            track = idle->GetTrack(i);
    ASSERT_NE(track, nullptr);
    LVector4 clipTurn = track->GetRotationKeys()[7];
    LVector4 pose = fPlayer->GetPose(8)->GetTrack(0)->GetRotationKeys()[0];
    LVector4 blended;
    QuaternionSlerp(&blended, &clipTurn, &pose, 0.5f);
    LMatrix expected;
    MatrixRotationQuaternion(&expected, &blended);
    const LMatrix& local = fHead->GetLocalMatrix();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(local.m[r][c], expected.m[r][c], 1e-5) << r << c;
    EXPECT_FLOAT_EQ(local.m42, 0.52f);

    Wait(250);
    fElement.Update(kWorld); // the track is over: the clip alone
    EXPECT_EQ(fHead->GetLocalMatrix().m42, 0.5f);
}

// A pose id outside the table is skipped; SetData gives every track of the
// new data its own cursor.
TEST_F(LipSyncPlayerTest, NewDataGetsACursorPerTrackAndUnknownPosesAreSkipped)
{
    LPropertyList list;
    ASSERT_TRUE(list.Parse(LString("phonemes\n"
                                   "\ta\n\t\tid=Phoneme_Xyz\n\t\tnumkeys=1\n\t\ttimes=500\n\t\tvalues=100\n"
                                   "\tb\n\t\tid=Viseme_Blink\n\t\tnumkeys=1\n\t\ttimes=500\n\t\tvalues=100\n"
                                   "\tc\n\t\tid=Phoneme_Oat\n\t\tnumkeys=1\n\t\ttimes=500\n\t\tvalues=100\n")));
    LLipSyncData* data = new LLipSyncData();
    data->ParseText(&list);
    testlog::Clear();
    ASSERT_TRUE(fPlayer->SetData(data));
    fPlayer->Play();
    Wait(250);
    Frame();
    // Blink (0.32 rad) and then Oat (0.18 rad), each by half from the result before.
    LVector4 none(0, 0, 0, 1);
    LVector4 blink(std::sin(0.16f), 0, 0, std::cos(0.16f));
    LVector4 oat(std::sin(0.09f), 0, 0, std::cos(0.09f));
    LVector4 first, second;
    QuaternionSlerp(&first, &none, &blink, 0.5f);
    QuaternionSlerp(&second, &first, &oat, 0.5f);
    EXPECT_NEAR(TurnX(fHead->GetLocalMatrix()), 2 * std::atan2(second.x, second.w), 1e-5);
    EXPECT_TRUE(LogLines().empty());

    EXPECT_FALSE(fPlayer->SetData(nullptr));
    EXPECT_FALSE(fPlayer->SetTarget(nullptr));
    LLipSyncPlayer empty;
    EXPECT_FALSE(empty.Play());
    const char* source = "vexa/Render/LLipSyncPlayer.cpp";
    const std::string refused = testlog::LinePattern("ASSERT FAILURE: ", source, "NULL arg.");
    const std::string noData = testlog::LinePattern("ASSERT FAILURE: ", source, "No data found.");
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(refused), MatchesRegex(refused), MatchesRegex(noData)));
}

TEST_F(LipSyncPlayerTest, PoseFolderMissingAFileFails)
{
    std::filesystem::create_directory("ma");
    std::filesystem::copy_file(sampledata::Folder() + "/phonemes/ma/Phoneme_Bump.kva", "ma/Phoneme_Bump.kva");
    LLipSyncPlayer player;
    EXPECT_FALSE(player.LoadPhonemes(LString(u"ma"), false));
    const std::string missing =
        testlog::LinePattern("ASSERT FAILURE: ", "vexa/Render/LLipSyncPlayer.cpp", "Animation file not found.");
    EXPECT_THAT(LogLines().back(), MatchesRegex(missing));
    EXPECT_NE(player.GetPose(0), nullptr);
    EXPECT_EQ(player.GetPose(1), nullptr);
}

// A pose clip whose track has no keys (an older clip of key count 0) poses
// nothing instead of reading its empty arrays.
TEST_F(LipSyncPlayerTest, PoseWithoutKeysLeavesTheFaceAlone)
{
    std::filesystem::copy(sampledata::Folder() + "/phonemes/ma", "ma");
    {
        std::ofstream empty("ma/Phoneme_Oat.kva", std::ios::binary | std::ios::trunc);
        const char header[8] = {'K', 'V', 'A', ' ', 1, 0, 0, 0};
        const uint32_t words[] = {0, 1, 0, 8}; // skipped, one track, no keys, name length
        empty.write(header, 8);
        empty.write(reinterpret_cast<const char*>(words), sizeof words);
        empty.write("BN_Head\0", 8);
        const uint32_t older = 0;
        empty.write(reinterpret_cast<const char*>(&older), 4);
    }
    ASSERT_TRUE(fPlayer->LoadPhonemes(LString(u"ma"), false));
    ASSERT_EQ(fPlayer->GetPose(8)->GetKeyCount(), 0u);
    fPlayer->Play();
    Wait(250);
    Frame();
    EXPECT_EQ(fHead->GetLocalMatrix().m42, 0.5f);
    EXPECT_EQ(TurnX(fHead->GetLocalMatrix()), 0.0f);
}

} // namespace VEXA_FILE_NAMESPACE
