// The witness interview over the sample riverbank: hand-overs to the PDA,
// the move to another scene and the phone-call mark.
#include "HotspotFixture.h"

#include "Gdi/LButton.h"
#include "Input/LKeyboard.h"
#include "Gdi/LDisplayGroup.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "pda/QZPDA.h"
#include "scene/QZHotspot.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"

namespace {

class InterviewSceneTest : public RiverbankTest
{
protected:
    QZInterview* Start()
    {
        QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"int_riverbank_witness"));
        EXPECT_NE(interview, nullptr);
        EXPECT_EQ(fpScene->StartInterview(), 1);
        EXPECT_TRUE(FramesUntil([] { return EventSet(u"evt_witness_intro_done"); }));
        EXPECT_TRUE(FramesUntil([interview] { return interview->GetInterfaceGroup()->IsLocalActive(); }));
        return interview;
    }
    static bool Bool(const char16_t* apId)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apId));
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN && *static_cast<bool*>(state->GetValue());
    }
    bool AnyHotspotListening() const
    {
        LVector* hotspots = fpScene->GetHotspots();
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i)
            if (static_cast<QZHotspot*>((*hotspots)[i])->IsMouseRegistered())
                return true;
        return false;
    }
};

} // namespace

// A good answer whose own sequence bargains opens the PDA's inventory and
// leaves the scene's hotspots off under it, whether the line ends or is
// skipped with Space.
TEST_F(InterviewSceneTest, ASequencesBargainingKeepsTheHotspotsOffUnderThePDA)
{
    for (bool skip : {false, true}) {
        LStateManager::Get()->SetState(LString(u"bargaining_int_riverbank_witness_active"), LString(u"boolean"),
                                       LString(u"false"), false);
        QZInterview* interview = Start();
        interview->OnButtonEvent(LString(u"t2"), 4);
        interview->OnButtonEvent(LString(u"mode_stra"), 4);
        ASSERT_TRUE(FramesUntil([] { return Bool(u"sta_interview_det_t2_stra01"); })) << skip;
        if (skip)
            LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
        ASSERT_TRUE(FramesUntil([] { return Bool(u"bargaining_int_riverbank_witness_active"); })) << skip;
        Frames(500);
        EXPECT_TRUE(QZPDA::Get()->IsOpen()) << skip;
        EXPECT_EQ(QZPDA::Get()->GetCurrentPanel(), QZPDA::Get()->GetPanel(LString(u"inventory"))) << skip;
        EXPECT_FALSE(fpScene->IsInterviewPose()) << skip;
        EXPECT_FALSE(AnyHotspotListening()) << skip;
        EXPECT_FALSE(interview->GetInterfaceGroup()->IsLocalActive()) << skip;
        QZPDA::Get()->Close();
        Frames(1000);
    }
}

// The failed exit moves to its target scene under a fade: the interview is
// finished first and the harbour loads.
TEST_F(InterviewSceneTest, AFailedExitMovesToItsTargetScene)
{
    QZInterview* interview = Start();
    interview->End(false);
    ASSERT_TRUE(FramesUntil([] {
        QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
        return scene != nullptr && Narrow(scene->GetSceneId()) == "case01/harbour";
    }));
    Frames(2000);
    EXPECT_TRUE(QZSceneManager::Get()->GetCurrentScene()->IsInputEnabled());
}

// A witness once called is talked to in person after a Talk.
TEST_F(InterviewSceneTest, StartingInTheSceneClearsThePhoneCallMark)
{
    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"int_riverbank_witness"));
    ASSERT_NE(interview, nullptr);
    interview->SetPhoneCall(true);
    EXPECT_EQ(fpScene->StartInterview(), 1);
    EXPECT_FALSE(interview->IsPhoneCall());
}
