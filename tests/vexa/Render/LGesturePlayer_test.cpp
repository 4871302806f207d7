// The gesture player on the sample detective and the sample script, on the
// manual clock: key start times, gender folders, curve sampling, the end of
// a script, and what the clip store keeps.
#include "GraphicsFixture.h"
#include "SampleData.h"

#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LCharacter.h"
#include "Render/LGestureAnimManager.h"
#include "Render/LGesturePlayer.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"

#include "testing.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace VEXA_FILE_NAMESPACE {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

const char* const kSource = "vexa/Render/LGesturePlayer.cpp";
// The wave clips: 16 keys.
const float kWaveLength = 16.0f / 30.0f;

std::string Failure(const char* apSource, const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", apSource, aMessage);
}

// Stands in for the voice-line and interview code: counts the ends.
class DoneCounter : public LGesturePlayerListener
{
public:
    void OnGestureDone() override { ++fDone; }
    int fDone = 0;
};

class GesturePlayerTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        compat::testing::SetManualTime(10000);
        ASSERT_TRUE(sampledata::MountRoots());
        ASSERT_TRUE(LTextureManager::Get()->SetRoot(LString(u"//textures")));
        std::filesystem::create_directories("gk");
        ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//gk"),
                                               LString(std::filesystem::absolute("gk").string().c_str())));
        fMale = Character("");
        fFemale = Character("gender=f\n");
        fPlayer.reset(new LGesturePlayer());
        testlog::Clear();
    }
    void TearDown() override
    {
        fPlayer.reset();
        fMale.reset();
        fFemale.reset();
        GraphicsTest::TearDown();
        compat::testing::UseSystemTime();
    }
    static std::unique_ptr<LCharacter> Character(const char* apExtra)
    {
        LPropertyList description;
        description.Parse(LString((std::string("mesh=detective.kvm1\ntype=npc\n") + apExtra).c_str()));
        std::unique_ptr<LCharacter> character(new LCharacter());
        character->Create(description, nullptr);
        return character;
    }
    // A script of keys, each "time|character|type|curve" written as its lines.
    static LString Script(const std::string& aName, const std::string& aKeys)
    {
        std::ofstream(std::string("gk/") + aName + ".gk", std::ios::binary) << "keys\n" << aKeys;
        return LString((std::string("//gk/") + aName + ".gk").c_str());
    }
    static std::string Key(const char* apName, int aTime, const char* apCharacter, const char* apType,
                           const char* apCurve)
    {
        return std::string("\t") + apName + "\n\t\ttime=" + std::to_string(aTime) + "\n\t\tcharacter=" + apCharacter +
               "\n\t\ttype=" + apType + "\n\t\tcurve=" + apCurve + "\n";
    }
    // One frame: the frame listeners, then the characters' own update.
    void Frame()
    {
        LFrameManager::Get()->NotifyListeners();
        fMale->Update();
        fFemale->Update();
    }
    static void Wait(int aMilliseconds) { compat::testing::AdvanceManualTime(static_cast<DWORD>(aMilliseconds)); }

    std::unique_ptr<LCharacter> fMale;
    std::unique_ptr<LCharacter> fFemale;
    std::unique_ptr<LGesturePlayer> fPlayer;
};

// The sample script: one key at 1500 ms with a 2-value curve, which gets the
// default curve: forward over the clip's length L, back to 0 by L + 1, then
// the clip fades out and the listener is told once.
TEST_F(GesturePlayerTest, SampleScriptPlaysTheDefaultCurveAndEndsOnce)
{
    ASSERT_TRUE(fPlayer->Load(LString(u"//gestures/line01.gk")));
    ASSERT_TRUE(fPlayer->SetCharacter(LString(u"DETECTIVE"), fMale.get()));
    EXPECT_TRUE(LogLines().empty());
    ASSERT_EQ(fPlayer->GetKeyCount(), 1);
    EXPECT_EQ(fPlayer->GetKey(0)->fClipPath, LString(u"/ma_M/ma_wave.kva1"));
    EXPECT_FLOAT_EQ(fPlayer->GetKey(0)->fTime, 1.5f);
    EXPECT_EQ(fPlayer->GetKey(0)->fPointCount, 7);
    const LGestureCurve* curve = fPlayer->GetCurve(0);
    ASSERT_EQ(curve->fSampleCount, 202); // two segments of 101 points
    // Each segment at t = i / 100; the shared end point (L, 1) comes twice.
    struct Sample
    {
        int index;
        float x, y;
    } samples[] = {{0, 0.0f, 0.0f},
                   {50, kWaveLength / 2, 0.5f},
                   {100, kWaveLength, 1.0f},
                   {101, kWaveLength, 1.0f},
                   {151, kWaveLength + 0.5f, 0.5f},
                   {201, kWaveLength + 1.0f, 0.0f}};
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve->fpSamples[s.index].x, s.x, 1e-5f) << s.index;
        EXPECT_NEAR(curve->fpSamples[s.index].y, s.y, 1e-5f) << s.index;
    }
    DoneCounter done;
    ASSERT_TRUE(fPlayer->SetListener(&done));
    EXPECT_FALSE(fPlayer->SetListener(&done));

    LAnimationCtrl* controller = fMale->GetAnimationCtrl();
    LAnimationSlot* slot = controller->GetSlot(1);
    fPlayer->Play();
    Wait(1499);
    Frame();
    EXPECT_EQ(slot->clip, nullptr);
    Wait(1);
    Frame(); // 1.5 s: the key starts
    ASSERT_NE(slot->clip, nullptr);
    EXPECT_EQ(slot->clip->GetName(), LString(u"ma_M_wave"));
    EXPECT_EQ(slot->flags, 0x31u);
    EXPECT_EQ(slot->GetTime(), 0.0f);

    // Forward at the clip's own speed, then back to its start within a second.
    struct Step
    {
        int wait;
        float time;
    } steps[] = {{200, 0.2f}, {200, 0.4f}, {133, kWaveLength}, {500, kWaveLength / 2}, {500, 0.0f}};
    for (const Step& s : steps) {
        Wait(s.wait);
        Frame();
        ASSERT_EQ(slot->clip, fPlayer->GetKey(0)->fpClip);
        EXPECT_NEAR(slot->GetTime(), s.time, 0.012f) << s.wait;
        EXPECT_FALSE(slot->ended);
        // 0.2 s in: the first sample at or past it is L (3 t^2 - 2 t^3) at t = 0.42.
        if (&s == steps) {
            EXPECT_EQ(curve->fCursor, 42);
        }
    }
    Wait(40);
    Frame(); // past L + 1: the curve is exhausted and the clip is let go
    EXPECT_TRUE(fPlayer->GetRunning().GetCount() == 0);
    EXPECT_EQ(done.fDone, 0);
    Frame(); // nothing runs and every key has started
    EXPECT_EQ(done.fDone, 1);
    for (int i = 0; i < 10; ++i) {
        Wait(100);
        Frame();
    }
    EXPECT_EQ(done.fDone, 1);
    EXPECT_EQ(slot->clip, nullptr); // faded out
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(GesturePlayerTest, GenderFolderBeforeAndAfterLoading)
{
    const LString script = Script("pair", Key("a", 0, "Primary", "ma_wave.kva1", "0|0") +
                                              Key("b", 0, "other", "/ma_M/ma_wave.kva1", "0|0") +
                                              Key("c", 0, "primary", "//animations/ma_M/ma_wave.kva1", "0|0"));
    // Registered before loading (interviews): the key resolves to "F" at once.
    ASSERT_TRUE(fPlayer->SetCharacter(LString(u"primary"), fFemale.get()));
    ASSERT_TRUE(fPlayer->Load(script));
    EXPECT_EQ(fPlayer->GetKey(0)->fClipPath, LString(u"/ma_F/ma_wave.kva1"));
    ASSERT_NE(fPlayer->GetKey(0)->fpClip, nullptr);
    EXPECT_EQ(fPlayer->GetKey(0)->fpClip->GetName(), LString(u"ma_F_wave"));
    LGestureAnimManager* store = LGestureAnimManager::Get();
    EXPECT_EQ(store->GetRoot(), LString(u"//animations/"));
    EXPECT_EQ(store->GetObject(LString(u"/ma_F/ma_wave.kva1")), fPlayer->GetKey(0)->fpClip);
    // A gender-folder type loses its folder; a symbolic path is kept.
    EXPECT_EQ(fPlayer->GetKey(1)->fClipPath, LString(u"/ma_M/ma_wave.kva1"));
    EXPECT_EQ(fPlayer->GetKey(2)->fClipPath, LString(u"//animations/ma_M/ma_wave.kva1"));

    // Registered after loading (voice lines): the paths are rewritten and reloaded.
    ASSERT_TRUE(fPlayer->SetCharacter(LString(u"OTHER"), fFemale.get()));
    EXPECT_EQ(fPlayer->GetKey(1)->fClipPath, LString(u"/ma_F/ma_wave.kva1"));
    EXPECT_EQ(fPlayer->GetKey(1)->fpClip->GetName(), LString(u"ma_F_wave"));
    EXPECT_EQ(fPlayer->GetKey(2)->fClipPath, LString(u"//animations/ma_M/ma_wave.kva1"));
    EXPECT_TRUE(fPlayer->IsLoaded());

    EXPECT_FALSE(fPlayer->SetCharacter(LString(u"Other"), fMale.get()));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Failure(kSource, "SetCharacter failure. Duplicate id:Other"))));
}

TEST_F(GesturePlayerTest, CurveSamplesSnapAndABadCurveStopsItsKeyAtOnce)
{
    const LString script = Script("curves", Key("snap", 0, "male", "ma_wave.kva1", "0|-0.2|0|-0.2|1|0.9995|1|0.9995") +
                                                Key("bad", 0, "female", "ma_wave.kva1", "0|0|0|0|1|1|1|1|2|0") +
                                                Key("nobody", 100, "stranger", "ma_wave.kva1", "0|0"));
    ASSERT_TRUE(fPlayer->Load(script));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Failure("vexa/Gdi/LSBezier.cpp", "Create failure. Bad point count."))));
    EXPECT_EQ(fPlayer->GetCurve(1)->fSampleCount, 0);
    ASSERT_TRUE(fPlayer->SetCharacter(LString(u"male"), fMale.get()));
    ASSERT_TRUE(fPlayer->SetCharacter(LString(u"female"), fFemale.get()));
    DoneCounter done;
    fPlayer->SetListener(&done);
    testlog::Clear();

    fPlayer->Play();
    LFrameManager::Get()->NotifyListeners();
    LAnimationSlot* male = fMale->GetAnimationCtrl()->GetSlot(1);
    LAnimationSlot* female = fFemale->GetAnimationCtrl()->GetSlot(1);
    ASSERT_NE(male->clip, nullptr);
    EXPECT_EQ(male->GetTime(), 0.0f); // y = -0.2 snaps to 0
    ASSERT_NE(female->clip, nullptr);
    EXPECT_TRUE(female->ended); // no samples: stopped as soon as it started
    fMale->Update();
    fFemale->Update();
    EXPECT_EQ(female->clip, nullptr); // let go before it faded in
    Wait(1000);
    Frame();
    EXPECT_EQ(male->GetTime(), kWaveLength); // y = 0.9995 snaps to 1
    for (int i = 0; i < 5; ++i) {
        Wait(100);
        Frame();
    }
    // The key of a character never registered is skipped and the script still ends.
    EXPECT_EQ(done.fDone, 1);
    EXPECT_TRUE(LogLines().empty());
}

// A clip the store held before is measured and left there: another player's
// keys (and the slots playing them) keep it.
TEST_F(GesturePlayerTest, MeasuringAClipLeavesOneHeldByOthers)
{
    LGestureAnimManager* store = LGestureAnimManager::Get();
    LGesturePlayer first;
    ASSERT_TRUE(first.Load(LString(u"//gestures/line01.gk")));
    ASSERT_TRUE(first.SetCharacter(LString(u"detective"), fMale.get()));
    LAnimation* clip = first.GetKey(0)->fpClip;
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(fPlayer->Load(LString(u"//gestures/line01.gk")));
    EXPECT_EQ(store->GetObject(LString(u"/ma_M/ma_wave.kva1")), clip);
    EXPECT_EQ(fPlayer->GetKey(0)->fpClip, clip);
    EXPECT_FLOAT_EQ(fPlayer->GetAnimLength(LString(u"/ma_M/ma_wave.kva1")), kWaveLength);
    EXPECT_EQ(store->GetObject(LString(u"/ma_M/ma_wave.kva1")), clip);
    // A clip nobody held is loaded for the measure only.
    EXPECT_FLOAT_EQ(fPlayer->GetAnimLength(LString(u"/ma_F/ma_wave.kva1")), kWaveLength);
    EXPECT_EQ(store->GetHandle(LString(u"/ma_F/ma_wave.kva1")), 0u);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(GesturePlayerTest, ScriptsWithoutKeysAndStops)
{
    fPlayer->Play();
    EXPECT_FALSE(fPlayer->IsPlaying());
    EXPECT_FALSE(fPlayer->Load(LString(u"//gk/none.gk"))); // no file: false, no line of its own
    ASSERT_TRUE(fPlayer->Load(LString(u"//gestures/line01.gk")));
    std::ofstream("gk/empty.gk", std::ios::binary) << "other=1\n";
    ASSERT_TRUE(fPlayer->Load(LString(u"//gk/empty.gk")));
    EXPECT_EQ(fPlayer->GetKeyCount(), 0);
    fPlayer->Play();
    EXPECT_FALSE(fPlayer->IsPlaying());
    const LString mixed = Script("mixed", "\tstray=1\n" + Key("a", 0, "detective", "ma_wave.kva1", "0|0"));
    ASSERT_TRUE(fPlayer->Load(mixed));
    EXPECT_EQ(fPlayer->GetKeyCount(), 1);
    const std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_THAT(lines[0], MatchesRegex(Failure(kSource, "Play failure. Anims not loaded.")));
    EXPECT_THAT(lines, Contains(MatchesRegex(Failure(kSource, "'keys' not found."))));
    EXPECT_THAT(lines.back(), MatchesRegex(Failure(kSource, "")));

    // Stop removes every secondary clip of the registered characters.
    ASSERT_TRUE(fPlayer->SetCharacter(LString(u"detective"), fMale.get()));
    LGestureAnimManager* store = LGestureAnimManager::Get();
    fMale->PlayGesture(store->GetObject(store->CreateAnimation(LString(u"det_walk.kva1"))));
    fPlayer->Play();
    Frame();
    LAnimationCtrl* controller = fMale->GetAnimationCtrl();
    EXPECT_NE(controller->GetSlot(2)->clip, nullptr);
    fPlayer->Stop();
    EXPECT_FALSE(fPlayer->IsPlaying());
    for (int s = 1; s < LAnimationCtrl::kSlotCount; ++s)
        EXPECT_EQ(controller->GetSlot(s)->clip, nullptr) << s;
}

// Pause stops the clock and leaves the frame pass; Play then goes on from
// where the clock stopped. Two curves running out in the same frame both
// let their clips go.
TEST_F(GesturePlayerTest, PauseKeepsTheClockAndCurvesEndingTogetherBothStop)
{
    const LString script = Script("together", Key("m", 1500, "male", "ma_wave.kva1", "0|0|0|0|0.1|1|0.1|1") +
                                                  Key("f", 1500, "female", "ma_wave.kva1", "0|0|0|0|0.1|1|0.1|1"));
    ASSERT_TRUE(fPlayer->Load(script));
    ASSERT_TRUE(fPlayer->SetCharacter(LString(u"male"), fMale.get()));
    ASSERT_TRUE(fPlayer->SetCharacter(LString(u"female"), fFemale.get()));
    LAnimationSlot* male = fMale->GetAnimationCtrl()->GetSlot(1);
    LAnimationSlot* female = fFemale->GetAnimationCtrl()->GetSlot(1);

    fPlayer->Play();
    Wait(1000);
    Frame();
    fPlayer->Pause();
    EXPECT_TRUE(fPlayer->IsPaused());
    Wait(5000);
    Frame(); // left the frame pass: nothing starts
    EXPECT_EQ(male->clip, nullptr);
    fPlayer->Play();
    EXPECT_FALSE(fPlayer->IsPaused());
    Wait(499);
    Frame(); // 1.499 s on the player's clock
    EXPECT_EQ(male->clip, nullptr);
    Wait(1);
    Frame();
    ASSERT_NE(male->clip, nullptr);
    ASSERT_NE(female->clip, nullptr);
    EXPECT_EQ(fPlayer->GetRunning().GetCount(), 2);

    Wait(200); // past both curves' last sample (0.1 s)
    LFrameManager::Get()->NotifyListeners();
    EXPECT_EQ(fPlayer->GetRunning().GetCount(), 0);
    EXPECT_TRUE(male->ended);
    EXPECT_TRUE(female->ended);
    EXPECT_EQ(fPlayer->GetCurve(0)->fCursor, 0);
    EXPECT_EQ(fPlayer->GetCurve(1)->fCursor, 0);
    EXPECT_TRUE(LogLines().empty());
}

} // namespace VEXA_FILE_NAMESPACE
