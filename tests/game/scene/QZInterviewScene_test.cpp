// The witness interview over the sample riverbank: hand-overs to the PDA,
// the move to another scene and the phone-call mark.
#include "HotspotFixture.h"

#include "Gdi/LButton.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "event/LEventManager.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LScrollBar.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewMeter.h"
#include "interview/QZInterviewScrollBar.h"
#include "interview/QZInterviewTopicArea.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "QZScreenManager.h"
#include "scene/QZCloseUp.h"
#include "scene/QZHotspot.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"

#include <cstdlib>
#include <functional>
#include <set>
#include <iterator>

namespace VEXA_FILE_NAMESPACE {

// A screen to lay over the scene.
class BlankScreen : public QZScreen
{
public:
    void Deactivate() override {}
    void Exit() override {}
    void Enter() override {}
};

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

// The witness's opening line, as its subtitle stands over the interview's
// close camera on the riverbank, reads clearly, and a line long enough to
// break stands apart from the next (ExpectReadableSubtitle).
TEST_F(InterviewSceneTest, TheWitnesssSubtitlesReadClearlyOverTheScene)
{
    // The interview takes its fonts when it is made: the scene is loaded
    // again, which makes its interviews anew, once the fonts are there.
    LoadFonts();
    ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), LString()), 0);
    fpScene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(fpScene, nullptr);
    Frames(100);
    ASSERT_NE(QZInterviewManager::Get()->GetInterview(LString(u"int_riverbank_witness")), nullptr);
    ASSERT_EQ(fpScene->StartInterview(), 1);
    ASSERT_TRUE(FramesUntil([] { return QZSubtitle::Get()->IsShown(); }));
    ExpectReadableSubtitle();
    EXPECT_TRUE(FramesUntil([] { return EventSet(u"evt_witness_intro_done"); }));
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

// Answers given quickly, each line skipped at once: a bad answer that
// arrives while the good gauge still climbs leaves it climbing, so the good
// side ends where the good answer takes it and no point is lost.
TEST_F(InterviewSceneTest, QuickAnswersKeepTheirMeterPoints)
{
    QZInterview* interview = Start();
    QZInterviewMeter* meter = interview->GetMeter();
    ASSERT_NE(meter, nullptr);
    const struct {
        const char16_t* topic;
        const char16_t* mode;
    } answers[] = {{u"t1", u"mode_conf"}, {u"t2", u"mode_empa"}};
    for (const auto& answer : answers) {
        interview->OnButtonEvent(LString(answer.topic), 4);
        interview->OnButtonEvent(LString(answer.mode), 4);
        ASSERT_TRUE(interview->IsBusy());
        LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
        ASSERT_FALSE(interview->IsBusy());
    }
    Frames(3000);
    EXPECT_EQ(meter->GetGoodValue(), interview->GetGoodStep());
    EXPECT_EQ(meter->GetBadValue(), interview->GetBadStep());
}

// The minimized PDA stays off the screen from the interview's first line
// (the bar would lie over the opening subtitles) to its end, also when a
// screen laid over the scene meanwhile has gone and the scene is back.
TEST_F(InterviewSceneTest, TheBarStaysHiddenWhileTheInterviewRuns)
{
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    ASSERT_TRUE(bar->IsVisible());
    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"int_riverbank_witness"));
    ASSERT_EQ(fpScene->StartInterview(), 1);
    ASSERT_TRUE(FramesUntil([] { return Bool(u"sta_interview_wit_intro01"); }));
    EXPECT_FALSE(bar->IsVisible());
    ASSERT_TRUE(FramesUntil([interview] { return interview->GetInterfaceGroup()->IsLocalActive(); }));

    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_EQ(screens->GetTopScreen(), fpScene);
    BlankScreen over;
    ASSERT_TRUE(screens->PushFade(&over));
    Frames(700);
    QZScreen* leaving = nullptr;
    ASSERT_TRUE(screens->PopFade(&leaving));
    Frames(700);
    ASSERT_TRUE(fpScene->IsEntered());
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(fpScene->IsInputEnabled());
    EXPECT_TRUE(interview->GetInterfaceGroup()->IsLocalActive());

    // The beach map's close-up shows the bar over its own picture; back in
    // the scene the interview has it hidden again.
    ASSERT_TRUE(LStateManager::Get()->SetState(LString(u"sta_cu_map_note_open"), u"true", true));
    ASSERT_TRUE(FramesUntil([this] { return fpScene->GetCurrentCloseUp() != nullptr; }));
    QZCloseUp* map = fpScene->GetCurrentCloseUp();
    Frames(700);
    ASSERT_EQ(screens->GetTopScreen(), map);
    EXPECT_TRUE(bar->IsVisible());
    for (int press = 0; press < 2 && screens->GetTopScreen() == map; ++press) {
        map->OnButtonEvent(LString(u"back_btn"), 4);
        Frames(100);
    }
    Frames(700);
    ASSERT_TRUE(fpScene->IsEntered());
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_TRUE(interview->GetInterfaceGroup()->IsLocalActive());

    interview->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsRunning(); }));
    EXPECT_TRUE(bar->IsVisible());
}

// Every opening of an interview cuts to the scene's close camera, and the
// cut goes when the interview ends: the witness's first greeting, his later
// one, his reopening after the bargain (its solved line) and with nothing
// left to ask, each over a scene without input; then the harbour master's
// greeting in the harbour, at his hotspot's place.
TEST_F(InterviewSceneTest, EveryOpeningOfAnInterviewCutsToTheCloseCamera)
{
    const auto set = [](const char16_t* apState) {
        LStateManager::Get()->SetState(LString(apState), LString(u"boolean"), LString(u"true"), true);
    };
    const std::function<void()> openings[] = {
        [] {},
        [] {},
        [set] {
            set(u"bargaining_int_riverbank_witness_active");
            LEventManager::Get()->AddEvent(LString(u"evt_witness_bargain_solved"), 0, true);
        },
        [set] { set(u"noinfo_int_riverbank_witness"); },
    };
    for (size_t run = 0; run < std::size(openings); ++run) {
        SCOPED_TRACE(run);
        openings[run]();
        QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"int_riverbank_witness"));
        ASSERT_EQ(fpScene->StartInterview(), 1);
        ASSERT_TRUE(FramesUntil([this] { return fpScene->GetCutCamera() != nullptr; }));
        EXPECT_FALSE(fpScene->IsInputEnabled());
        ASSERT_TRUE(FramesUntil([this, interview] {
            return interview->GetInterfaceGroup()->IsLocalActive() || fpScene->IsInputEnabled();
        }));
        if (interview->GetInterfaceGroup()->IsLocalActive())
            interview->OnButtonEvent(LString(u"btn_exit"), 4);
        ASSERT_TRUE(FramesUntil([this] { return fpScene->IsInputEnabled(); }));
        EXPECT_EQ(fpScene->GetCutCamera(), nullptr);
    }
    EXPECT_FALSE(Bool(u"bargaining_int_riverbank_witness_active"));

    ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/harbour"), LString()), 0);
    fpScene = QZSceneManager::Get()->GetCurrentScene();
    Frames(100);
    QZInterview* master = QZInterviewManager::Get()->GetInterview(LString(u"int_harbour_master"));
    ASSERT_NE(master, nullptr);
    master->SetPosition(LVector2(40.0f, 120.0f));
    ASSERT_EQ(fpScene->StartInterview(), 1);
    ASSERT_TRUE(FramesUntil([this] { return fpScene->GetCutCamera() != nullptr; }));
    ASSERT_TRUE(FramesUntil([master] { return master->GetInterfaceGroup()->IsLocalActive(); }));
    EXPECT_EQ(master->GetInterfaceGroup()->GetLocalPosition(), LVector2(40.0f, 120.0f));
    EXPECT_EQ(master->GetListener(), fpScene);
    EXPECT_FALSE(fpScene->IsInputEnabled());
    EXPECT_TRUE(fpScene->IsInterviewPose());
}

// With every topic offered the list is longer than its window: a quick click
// on the down arrow moves the rows up, one on the up arrow back.
TEST_F(InterviewSceneTest, TheTopicListScrollsWithItsArrows)
{
    for (const char16_t* event : {u"evt_witness_t1_done", u"evt_witness_rope_seen", u"evt_witness_bargain_solved"})
        LEventManager::Get()->AddEvent(LString(event), 0, false);
    QZInterview* interview = Start();
    LDisplayGroup* arrows = interview->GetScrollBar()->GetGroup();
    QZInterviewTopicArea* area = interview->GetTopicArea();
    ASSERT_GT(interview->GetScrollBar()->GetScrollBar()->GetScrollRange(), 0);
    const float top = area->GetPosition().y;
    for (const char16_t* id : {u"btnarrowdn", u"btnarrowup"}) {
        LIDisplayObject* arrow = arrows->GetMember(LString(id));
        ASSERT_NE(arrow, nullptr);
        const LVector2 at = arrow->GetGlobalPosition();
        LMouse::Get()->MoveTo(LVector2(at.x + 4.0f, at.y + 4.0f));
        Frames(40);
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
        Frames(40);
        if (Narrow(LString(id)) == "btnarrowdn")
            EXPECT_LT(area->GetPosition().y, top);
        else
            EXPECT_EQ(area->GetPosition().y, top);
    }
}

// Every topic offered: nine rows, seven whole in the band. Each click on the
// down arrow moves the list by the scroll bar's step, 12 units, the last to
// the end of the range; at no stop do rows fade at both edges, and every row
// is whole at some stop. The up arrow brings it back the same way.
TEST_F(InterviewSceneTest, EachArrowClickMovesTheTopicListOneStepAndEveryRowComesWhole)
{
    for (const char16_t* event : {u"evt_witness_t1_done", u"evt_witness_rope_seen", u"evt_witness_bargain_solved"})
        LEventManager::Get()->AddEvent(LString(event), 0, false);
    QZInterview* interview = Start();
    QZInterviewTopicArea* area = interview->GetTopicArea();
    LScrollBar* bar = interview->GetScrollBar()->GetScrollBar();
    const int range = bar->GetScrollRange();
    // Nine rows 30 apart through a window of seven.
    ASSERT_EQ(range, 9 * 30 - 7 * 30);
    const float top = area->GetPosition().y;
    const auto click = [interview](const char16_t* apArrow) {
        LIDisplayObject* arrow = interview->GetScrollBar()->GetGroup()->GetMember(LString(apArrow));
        const LVector2 at = arrow->GetGlobalPosition();
        LMouse::Get()->MoveTo(LVector2(at.x + 4.0f, at.y + 4.0f));
        Frames(40);
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
        Frames(40);
    };
    std::set<int> whole;
    int offset = 0;
    int clicks = 0;
    for (;;) {
        bool fadingAbove = false, fadingBelow = false;
        for (int i = 0; i < area->GetTopicCount(); ++i) {
            LButton* row = area->GetButton(i);
            ASSERT_TRUE(row->IsLocalVisible());
            const float blend = row->GetBlend();
            if (blend >= 1.0f)
                whole.insert(i);
            else if (blend > 0.0f)
                (row->GetLocalPosition().y < static_cast<float>(offset) ? fadingAbove : fadingBelow) = true;
        }
        EXPECT_FALSE(fadingAbove && fadingBelow) << offset;
        if (offset == range || clicks > 20)
            break;
        click(u"btnarrowdn");
        ++clicks;
        const int moved = static_cast<int>(top - area->GetPosition().y) - offset;
        EXPECT_EQ(moved, std::min(12, range - offset)) << offset;
        offset += moved;
        EXPECT_EQ(bar->GetContentOffset(), offset);
    }
    EXPECT_EQ(clicks, (range + 11) / 12);
    EXPECT_EQ(whole.size(), 9u);
    click(u"btnarrowup");
    EXPECT_EQ(area->GetPosition().y, top - static_cast<float>(range - 12));
}

// Held, the down arrow scrolls the witness's nine topics until the last one
// stands whole at the foot of the band, with no blank row under it, and no
// further: the arrow is drawn greyed there and the hold is over, while the
// up arrow is lit. Held back up, the list stops at its first row and the up
// arrow greys.
TEST_F(InterviewSceneTest, AHeldArrowStopsWithTheListsEndInViewAndGreys)
{
    for (const char16_t* event : {u"evt_witness_t1_done", u"evt_witness_rope_seen", u"evt_witness_bargain_solved"})
        LEventManager::Get()->AddEvent(LString(event), 0, false);
    QZInterview* interview = Start();
    QZInterviewTopicArea* area = interview->GetTopicArea();
    LScrollBar* bar = interview->GetScrollBar()->GetScrollBar();
    LDisplayGroup* arrows = interview->GetScrollBar()->GetGroup();
    ASSERT_EQ(area->GetTopicCount(), 9);
    const auto at = [arrows](const char16_t* apArrow) {
        return arrows->GetMember(LString(apArrow))->GetGlobalPosition();
    };
    // An arrow's face as drawn: lit green, or greyed.
    const auto lit = [&at](const char16_t* apArrow) {
        DrawScreen();
        const LVector2 face = at(apArrow) + LVector2(1.0f, 1.0f);
        const uint32_t pixel = Pixel(static_cast<int>(face.x), static_cast<int>(face.y));
        const bool green = Green(pixel) > Red(pixel) + 40;
        const bool grey = std::abs(Red(pixel) - Green(pixel)) < 12 && std::abs(Green(pixel) - Blue(pixel)) < 12;
        EXPECT_NE(green, grey) << std::hex << pixel;
        return green;
    };
    const auto hold = [&at](const char16_t* apArrow) {
        const LVector2 arrow = at(apArrow);
        LMouse::Get()->MoveTo(LVector2(arrow.x + 4.0f, arrow.y + 4.0f));
        Frames(40);
        LMouse::Get()->ButtonDown(1);
        Frames(1500);
        EXPECT_EQ(LScrollBar::GetActiveElement(), 0) << "the hold ends at the end";
        LMouse::Get()->ButtonUp(1);
        Frames(40);
    };
    EXPECT_FALSE(lit(u"btnarrowup"));
    EXPECT_TRUE(lit(u"btnarrowdn"));

    hold(u"btnarrowdn");
    EXPECT_EQ(bar->GetContentOffset(), 60);
    LButton* last = area->GetButton(8);
    EXPECT_EQ(last->GetLocalPosition().y - static_cast<float>(bar->GetContentOffset()), 180.0f);
    EXPECT_FLOAT_EQ(last->GetBlend(), 1.0f);
    EXPECT_FALSE(lit(u"btnarrowdn"));
    EXPECT_TRUE(lit(u"btnarrowup"));

    hold(u"btnarrowup");
    EXPECT_EQ(bar->GetContentOffset(), 0);
    EXPECT_FALSE(lit(u"btnarrowup"));
    EXPECT_TRUE(lit(u"btnarrowdn"));
}

} // namespace VEXA_FILE_NAMESPACE
