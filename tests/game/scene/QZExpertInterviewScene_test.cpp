// The sample case's expert interviews over the riverbank, with the real
// screen stack and fader: the hotspots that reach them, the notepad over the
// scene or over the expert computer, and the farewell in the scene.
#include "Gdi/LDisplayGroup.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "ScreenFixture.h"
#include "Doubles.h"
#include "TestText.h"
#include "container/LVector.h"
#include "event/LEventManager.h"
#include "interview/QZExpertComputer.h"
#include "interview/QZExpertInterview.h"
#include "interview/QZInterviewManager.h"
#include "scene/QZHotspotInterview.h"
#include "scene/QZHotspotInterviewData.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "ui/QZScreenFader.h"
#include "state/LState.h"
#include "state/LStateManager.h"

#include "ScenePlaces.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace VEXA_FILE_NAMESPACE {

// The notepad's paper as drawn, and a point of it clear of rows, rules and
// buttons (notepad coordinates).
constexpr int kPaper[3] = {96, 84, 48};
constexpr int kPaperX = 300, kPaperY = 200;
// The exit button's middle (notepad coordinates).
constexpr float kExitX = 352.0f, kExitY = 13.0f;

class ExpertSceneTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), false, true), 1);
        fpScene = QZSceneManager::Get()->GetCurrentScene();
        QZScreenManager::Get()->Clear();
        ASSERT_TRUE(QZScreenManager::Get()->PushFade(fpScene));
        Frames(700, 10);
        ASSERT_TRUE(fpScene->IsEntered());
    }

    // The interview the riverbank's hotspot of that id reaches, at the
    // viewpoint that shows its radio set.
    QZExpertInterview* FromHotspot(const char* apHotspot)
    {
        EXPECT_TRUE(sceneplaces::ShowViewpointOf(apHotspot)) << apHotspot;
        LVector* hotspots = fpScene->GetHotspots();
        LString id;
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
            auto* hotspot = dynamic_cast<QZHotspotInterview*>(static_cast<QZHotspot*>((*hotspots)[i]));
            if (hotspot != nullptr && Narrow(hotspot->GetId()) == apHotspot)
                id = hotspot->GetInterviewData()->fInterviewId;
        }
        EXPECT_GT(id.GetLength(), 0) << apHotspot;
        return dynamic_cast<QZExpertInterview*>(QZInterviewManager::Get()->GetInterview(id));
    }
    static void Raise(const char* apId) { LEventManager::Get()->AddEvent(LString(apId), 0, true); }
    // The crime lab's interview with the knife's result ready.
    QZExpertInterview* CrimeLabWithAResult()
    {
        for (const char* id : {"knife_CL_S", "knife_CL_R"})
            Raise(id);
        return FromHotspot("expert_cl");
    }
    // Whether the expert computer shows (fading in or in).
    static bool ComputerShown()
    {
        QZExpertComputer* computer = QZExpertComputer::GetExisting();
        return computer != nullptr && computer->IsShown();
    }
    static bool Playing(const std::string& aLine)
    {
        LIState* state = LStateManager::Get()->GetState(LString(("sta_interview_" + aLine).c_str()));
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN && *static_cast<bool*>(state->GetValue());
    }
    template <class Condition> static bool FramesUntil(Condition aCondition, int aLimit = 5000)
    {
        for (int t = 0; t < aLimit && !aCondition(); t += 10)
            Frame(10);
        return aCondition();
    }
    // Whether the notepad's paper is drawn with its corner at (x, y).
    static bool PaperAt(float aX, float aY)
    {
        const uint32_t pixel = DrawnPixel(static_cast<int>(aX) + kPaperX, static_cast<int>(aY) + kPaperY);
        return std::abs(Red(pixel) - kPaper[0]) <= 3 && std::abs(Green(pixel) - kPaper[1]) <= 3 &&
               std::abs(Blue(pixel) - kPaper[2]) <= 3;
    }
    static void Click(float aX, float aY)
    {
        LMouse::Get()->MoveTo(LVector2(aX, aY));
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
    }

    QZScene* fpScene = nullptr;
};

// The examiner has no computer: after the greeting the notepad shows over
// the scene where it stands; its exit button plays the farewell at once,
// with the scene's input still off, and gives the scene its input back
// after it.
TEST_F(ExpertSceneTest, TheExaminersNotepadShowsOverTheScene)
{
    Raise("evt_table_collected");
    QZExpertInterview* interview = FromHotspot("expert_me");
    ASSERT_NE(interview, nullptr);
    EXPECT_EQ(interview->GetKind(), QZExpertInterview::kOther);
    ASSERT_EQ(fpScene->StartInterview(), 1);
    EXPECT_TRUE(FramesUntil([] { return Playing("exp_me_intro01") || Playing("exp_me_intro02"); }));
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsBusy(); }));
    EXPECT_TRUE(PaperAt(400, 150));
    EXPECT_FALSE(fpScene->IsInputEnabled());
    EXPECT_EQ(QZExpertComputer::GetExisting(), nullptr);

    Click(400 + kExitX, 150 + kExitY);
    EXPECT_TRUE(FramesUntil([] { return Playing("exp_me_exit01"); }, 100));
    EXPECT_FALSE(PaperAt(400, 150));
    EXPECT_FALSE(fpScene->IsInputEnabled());
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsBusy(); }));
    EXPECT_TRUE(fpScene->IsInputEnabled());
    EXPECT_FALSE(fpScene->IsInterviewPose());
    delete interview;
}

// The crime lab: after the greeting the computer fades in under the notepad
// at (-130, 0); a ready topic shows its result there while its answer
// plays; the exit button fades the computer out, the scene is entered again
// and fades in, and only then the farewell plays in the scene, after which
// the scene has its input back.
TEST_F(ExpertSceneTest, TheCrimeLabsNotepadSitsOnTheComputerAndTheFarewellFollowsItsFades)
{
    for (const char* id : {"knife_CL_S", "knife_CL_R", "matchbook_CL_S"})
        Raise(id);
    QZExpertInterview* interview = FromHotspot("expert_cl");
    ASSERT_NE(interview, nullptr);
    EXPECT_EQ(interview->GetKind(), QZExpertInterview::kCrimeLab);
    ASSERT_EQ(fpScene->StartInterview(), 1);
    EXPECT_TRUE(FramesUntil([] { return Playing("exp_cl_intro01") || Playing("exp_cl_intro02"); }));
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsBusy(); }));
    QZExpertComputer* computer = QZExpertComputer::GetExisting();
    ASSERT_NE(computer, nullptr);
    ASSERT_TRUE(FramesUntil([computer] { return computer->IsShown() && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), computer);
    EXPECT_EQ(computer->GetKind(), QZExpertInterview::kCrimeLab);
    EXPECT_TRUE(PaperAt(-130, 0));
    EXPECT_FALSE(fpScene->IsInputEnabled());

    // The knife's row, as its button reports a click: its result types
    // itself while the expert answers.
    interview->OnButtonEvent(LString(u"knife"), 4);
    EXPECT_TRUE(interview->IsBusy());
    EXPECT_TRUE(computer->IsTyping());
    EXPECT_TRUE(FramesUntil([] { return Playing("exp_cl_knife"); }, 100));
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsBusy(); }));
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_1CLcrimelab_knife_viewed")));

    Click(-130 + kExitX, kExitY);
    EXPECT_FALSE(PaperAt(-130, 0));
    bool farewellEarly = false;
    EXPECT_TRUE(FramesUntil([&] {
        farewellEarly = farewellEarly || (Playing("exp_cl_exit01") && computer->IsShown());
        return !computer->IsShown() && Playing("exp_cl_exit01");
    }));
    EXPECT_FALSE(farewellEarly);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), fpScene);
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsBusy(); }));
    EXPECT_TRUE(fpScene->IsInputEnabled());
    EXPECT_FALSE(interview->IsExitInProgress());
    delete interview;
}

// The crime lab's exit pressed while its computer still fades in is taken
// in its turn: the computer leaves once its fade-in has ended and the
// farewell plays in the scene. The next consultation shows the computer and
// its notepad again.
TEST_F(ExpertSceneTest, TheExitPressedWhileTheComputerFadesInLeavesItAfterwards)
{
    QZExpertInterview* interview = CrimeLabWithAResult();
    ASSERT_NE(interview, nullptr);
    QZScreenManager* screens = QZScreenManager::Get();
    for (int consultation = 0; consultation < 2; ++consultation) {
        SCOPED_TRACE(consultation);
        ASSERT_EQ(QZInterviewManager::Get()->GetInterview(LString(u"1CLcrimelab")), interview);
        ASSERT_EQ(fpScene->StartInterview(), 1);
        ASSERT_TRUE(FramesUntil([] { return ComputerShown(); }));
        QZExpertComputer* computer = QZExpertComputer::GetExisting();
        ASSERT_TRUE(screens->IsBusy()); // fading in, the notepad already over it
        Click(-130 + kExitX, kExitY);
        ASSERT_TRUE(FramesUntil([&] { return !computer->IsShown() && Playing("exp_cl_exit01"); }));
        ASSERT_TRUE(FramesUntil([interview] { return !interview->IsBusy(); }));
        EXPECT_FALSE(screens->IsBusy());
        EXPECT_EQ(screens->GetTopScreen(), fpScene);
        EXPECT_EQ(screens->GetCount(), 1);
        EXPECT_TRUE(fpScene->IsInputEnabled());
    }
    // The notepad shown again takes the interview as its exit's listener
    // anew.
    EXPECT_FALSE(Logged("Listener already defined"));
    delete interview;
}

// The computer's closing fade that another user of the fader takes still
// reaches its black: the computer leaves, the scene is entered and the
// expert's farewell plays there once the picture is clear.
TEST_F(ExpertSceneTest, AClosingFadeTakenByAnotherUserStillLeavesTheComputer)
{
    QZExpertInterview* interview = CrimeLabWithAResult();
    ASSERT_NE(interview, nullptr);
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_EQ(fpScene->StartInterview(), 1);
    ASSERT_TRUE(FramesUntil([] { return ComputerShown(); }));
    ASSERT_TRUE(FramesUntil([screens] { return screens->IsIdle(); }, 1000));
    QZExpertComputer* computer = QZExpertComputer::GetExisting();
    Click(-130 + kExitX, kExitY);
    Frame(100);
    ASSERT_TRUE(screens->IsBusy());
    FaderTaker taker;
    taker.Start(true);
    ASSERT_TRUE(FramesUntil([&] { return !computer->IsShown() && Playing("exp_cl_exit01"); }));
    ASSERT_TRUE(FramesUntil([&] { return !interview->IsBusy() && !taker.busy && screens->IsIdle(); }));
    EXPECT_EQ(screens->GetTopScreen(), fpScene);
    EXPECT_EQ(screens->GetCount(), 1);
    EXPECT_TRUE(fpScene->IsInputEnabled());
    EXPECT_TRUE(QZScreenFader::Get()->IsClear());
    delete interview;
}

// An expert interview deleted while its computer is shown (the cache is
// cleared) is forgotten by the computer, which then closes without calling
// it.
TEST_F(ExpertSceneTest, AnInterviewDeletedUnderItsComputerIsForgotten)
{
    QZExpertInterview* interview = CrimeLabWithAResult();
    ASSERT_NE(interview, nullptr);
    ASSERT_EQ(fpScene->StartInterview(), 1);
    ASSERT_TRUE(FramesUntil([] { return ComputerShown() && !QZScreenManager::Get()->IsBusy(); }));
    QZExpertComputer* computer = QZExpertComputer::GetExisting();
    ASSERT_EQ(computer->GetInterview(), interview);
    QZInterviewManager::Get()->ClearCache();
    EXPECT_EQ(computer->GetInterview(), nullptr);
    computer->Close();
    ASSERT_TRUE(FramesUntil([computer] { return !computer->IsShown() && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), fpScene);
}

// Every expert's notepad has the same id: the examiner's leaves the screen
// with him, so the crime lab's, shown next, is drawn on its computer.
TEST_F(ExpertSceneTest, TheNextExpertsNotepadShowsOnceTheFirstHasGone)
{
    for (const char* id : {"evt_table_collected", "knife_CL_S", "knife_CL_R"})
        Raise(id);
    QZExpertInterview* examiner = FromHotspot("expert_me");
    ASSERT_NE(examiner, nullptr);
    ASSERT_EQ(fpScene->StartInterview(), 1);
    ASSERT_TRUE(FramesUntil([examiner] { return !examiner->IsBusy(); }));
    Click(400 + kExitX, 150 + kExitY);
    ASSERT_TRUE(FramesUntil([] { return Playing("exp_me_exit01"); }, 100));
    ASSERT_TRUE(FramesUntil([examiner] { return !examiner->IsBusy(); }));
    EXPECT_EQ(examiner->GetInterfaceGroup()->GetGroup(), nullptr);

    // Another hotspot of the same viewpoint: the examiner stays cached.
    auto* lab = dynamic_cast<QZExpertInterview*>(QZInterviewManager::Get()->GetInterview(LString(u"1CLcrimelab")));
    ASSERT_NE(lab, nullptr);
    ASSERT_EQ(fpScene->StartInterview(), 1);
    ASSERT_TRUE(FramesUntil([lab] { return !lab->IsBusy(); }));
    QZExpertComputer* computer = QZExpertComputer::GetExisting();
    ASSERT_NE(computer, nullptr);
    ASSERT_TRUE(FramesUntil([computer] { return computer->IsShown() && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_NE(lab->GetInterfaceGroup()->GetGroup(), nullptr);
    EXPECT_TRUE(PaperAt(-130, 0));
    EXPECT_FALSE(Logged("ID duplication"));
    delete lab;
    delete examiner;
}

// Talking to an expert through his radio set adds his card to the
// witnesses' page, as talking to a witness adds the witness's: every talk
// adds an item the inventory knows, so none is refused.
TEST_F(ExpertSceneTest, TalkingToAnExpertAddsHisCard)
{
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    Raise("evt_table_collected");
    QZExpertInterview* interview = FromHotspot("expert_me");
    ASSERT_NE(interview, nullptr);
    QZHotspot* radio = nullptr;
    LVector* hotspots = fpScene->GetHotspots();
    for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i)
        if (Narrow(static_cast<QZHotspot*>((*hotspots)[i])->GetId()) == "expert_me")
            radio = static_cast<QZHotspot*>((*hotspots)[i]);
    ASSERT_NE(radio, nullptr);
    radio->OnAction(QZHotspot::kActionTalk);
    ASSERT_TRUE(FramesUntil([] { return Playing("exp_me_intro01") || Playing("exp_me_intro02"); }));
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsBusy(); }));
    EXPECT_EQ(doubles::Inventory(0), (std::vector<doubles::InventoryItem>{{0, "expertme"}}));
    EXPECT_FALSE(Logged("unable to add item"));
}

} // namespace VEXA_FILE_NAMESPACE
