#include "InterviewFixture.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LTextArea.h"
#include "Gdi/LToolTip.h"
#include "Gdi/LToolTipManager.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "crt/crt.h"
#include "event/LEventManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewListener.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewMeter.h"
#include "interview/QZInterviewSequence.h"
#include "interview/QZInterviewTopic.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LITimer.h"
#include "testing.h"
#include "time/LGameClock.h"
#include "util/QZOptions.h"

#include <cmath>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

class Listener : public QZInterviewListener
{
public:
    void OnInterviewEvent(int aCode) override { fCodes.push_back(aCode); }
    std::vector<int> fCodes;
};

std::string Tabs(int aDepth)
{
    return std::string(static_cast<size_t>(aDepth), '\t');
}

// A one-line sequence record aDepth TABs deep with extra "key=value" lines.
std::string Seq(int aDepth, const std::string& aLine, const std::vector<std::string>& aExtra = {})
{
    const std::string t = Tabs(aDepth);
    std::string text = t + "sounds=" + aLine + "\n" + t + "soundtimes=0\n" + t + "subtitles\n" + t + "\ts1\n" + t +
                       "\t\tfont=a\n" + t + "\t\tsubtitle=hello\n" + t + "\t\ttype=replace\n" + t + "subtitletimes=0\n";
    for (const std::string& extra : aExtra)
        text += t + extra + "\n";
    return text;
}

std::string PlayTopic(const std::string& aKey, const std::vector<std::string>& aTopicExtra = {},
                      const std::vector<std::string>& aGoodExtra = {})
{
    std::string text = "\t" + aKey + "\n\t\tname=t1_name\n\t\tlevel=1\n\t\tdependencies=script[true]\n\t\tdoneevent=evt_" +
                       aKey + "_done\n\t\tviewedevent=evt_" + aKey + "_viewed\n";
    for (const std::string& extra : aTopicExtra)
        text += "\t\t" + extra + "\n";
    std::vector<std::string> good = {"type=GOOD"};
    good.insert(good.end(), aGoodExtra.begin(), aGoodExtra.end());
    return text + "\t\tmodes\n\t\t\tconf\n" + Seq(4, "test/line_a", good) + "\t\t\tempa\n" +
           Seq(4, "test/line_b", {"type=bad"}) + "\t\t\tstra\n" + Seq(4, "test/line_c", {"type=neutral"});
}

const std::string kLevelRecords =
    "noinfos\n\tn1\n" + Seq(2, "test/line_a", {"doneevent=evt_n1"}) + "\tn2\n" +
    Seq(2, "test/line_a", {"doneevent=evt_n2"}) + "\tn3\n" + Seq(2, "test/line_a", {"doneevent=evt_n3"}) +
    "exit\n" + Seq(1, "test/line_f", {"doneevent=evt_exit"}) + "failedexit\n" +
    Seq(1, "test/line_g", {"doneevent=evt_failed"}) + "denied\n" + Seq(1, "test/line_h", {"doneevent=evt_denied"}) +
    "bargain\n\tsolvedevent=evt_solved\n\tsolved\n" + Seq(2, "test/line_i") + "\tdenied\n\t\td1\n" +
    Seq(3, "test/line_d", {"doneevent=evt_d1"}) + "\t\td2\n" + Seq(3, "test/line_e", {"doneevent=evt_d2"});

class PlayTest : public InterviewTest
{
protected:
    void SetUp() override
    {
        InterviewTest::SetUp();
        compat::testing::RunMixerOnManualClock(true);
        WriteFixtureInterviews("");
    }
    void TearDown() override
    {
        delete fpInterview;
        compat::testing::RunMixerOnManualClock(false);
        InterviewTest::TearDown();
    }

    // Writes w1.txt with the topics and the interview-level records, and
    // starts the interview with a listener.
    QZInterview* StartWith(const std::string& aTopics, const std::string& aMore = kLevelRecords)
    {
        WriteInterviewFile("w1.txt", "fonts\n\ta=tahoma10\ncharacters\n\tw=venn\ntopics\n" + aTopics + aMore);
        WriteInterviewFile("w1_sub.txt", "t1_name=First\nhello=Hello\n");
        fpInterview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
        EXPECT_NE(fpInterview, nullptr);
        if (fpInterview == nullptr)
            return nullptr;
        fpInterview->SetListener(&fListener);
        EXPECT_TRUE(fpInterview->Start());
        return fpInterview;
    }
    static std::string Four()
    {
        return PlayTopic("t1") + PlayTopic("t2") + PlayTopic("t3") + PlayTopic("t4");
    }
    // Clicks topic and mode as the buttons report them and lets the mode's
    // line end.
    void Answer(const char16_t* apTopic, const char16_t* apMode)
    {
        fpInterview->OnButtonEvent(LString(apTopic), 4);
        fpInterview->OnButtonEvent(LString(apMode), 4);
        Frames(1200, 20);
    }
    static bool Event(const char16_t* apId) { return LEventManager::Get()->IsEventSet(LString(apId)); }
    // Position of the event in the order of addition.
    static int Order(const char16_t* apId)
    {
        LEventManager* events = LEventManager::Get();
        for (int i = 0; i < events->GetCount(); ++i)
            if (events->GetEventAt(i) == events->GetEvent(LString(apId)))
                return i;
        return -1;
    }
    static LIState* State(const char16_t* apId) { return LStateManager::Get()->GetState(LString(apId)); }
    static int Boolean(const char16_t* apId)
    {
        LIState* state = State(apId);
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN ? *static_cast<bool*>(state->GetValue())
                                                                              : -1;
    }
    // Seeds the generator so that its next draw mod 1000 is aDraw.
    static void SeedDrawMod1000(int aDraw)
    {
        for (unsigned int seed = 1;; ++seed) {
            compat::testing::HoldRandomSeed(seed);
            if (std::rand() % 1000 == aDraw) {
                compat::testing::HoldRandomSeed(seed);
                return;
            }
        }
    }

    QZInterview* fpInterview = nullptr;
    Listener fListener;
};

// A mode's type "GOOD" in any case is good; any other type, or none, is bad.
TEST_F(PlayTest, OnlyAGoodTypeIsGood)
{
    StartWith(PlayTopic("t1") + "\tt9\n\t\tname=t1_name\n\t\tlevel=1\n\t\tmodes\n\t\t\tconf\n" + Seq(4, "test/line_a"));
    QZInterviewTopic* topic = fpInterview->GetTopic(LString(u"t1"));
    const std::pair<int, bool> cases[] = {{0, true}, {4, false}, {3, false}};
    for (const auto& c : cases) {
        topic->PlayMode(c.first, fpInterview, 0);
        EXPECT_EQ(topic->IsGood(), c.second) << c.first;
    }
    fpInterview->GetTopic(LString(u"t9"))->PlayMode(0, fpInterview, 0);
    EXPECT_FALSE(fpInterview->GetTopic(LString(u"t9"))->IsGood());
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", "game/interview/QZInterviewTopic.cpp", "Missing property: 'type'."));
}

// Four open topics at medium: a good answer is 25 points, a bad one
// 100 / 6; each mode click advances the game clock by 3.0; a played mode
// stays disabled; the outcome of a good answer is applied in full.
TEST_F(PlayTest, AGoodAnswerAppliesItsOutcome)
{
    LStateManager::Get()->SetState(LString(u"sta_old"), LString(u"string"), LString(u"before"), false);
    StartWith(PlayTopic("t1", {"delayedevent=evt_later"},
                        {"statechanges=sta_new|number|7|sta_old|boolean|after|sta_cut|boolean",
                         "doneevents=evt_first|evt_second", "additem=rope"}) +
              PlayTopic("t2") + PlayTopic("t3") + PlayTopic("t4"));
    EXPECT_FLOAT_EQ(fpInterview->GetGoodStep(), 25.0f);
    EXPECT_NEAR(fpInterview->GetBadStep(), 16.67f, 0.01f);
    EXPECT_EQ(fListener.fCodes, std::vector<int>{0});

    std::vector<std::string> raised;
    const float before = LGameClock::Get()->GetTime();
    Answer(u"t1", u"mode_conf");
    EXPECT_FLOAT_EQ(LGameClock::Get()->GetTime() - before, 3.0f);
    LIState* added = State(u"sta_new");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetType(), LIState::TYPE_NUMBER);
    EXPECT_EQ(*static_cast<float*>(added->GetValue()), 7.0f);
    EXPECT_EQ(State(u"sta_old")->GetType(), LIState::TYPE_STRING);
    EXPECT_EQ(Narrow(*static_cast<LString*>(State(u"sta_old")->GetValue())), "after");
    EXPECT_EQ(State(u"sta_cut"), nullptr);
    for (const char16_t* id : {u"evt_first", u"evt_second", u"evt_t1_viewed", u"evt_t1_done", u"w1_t1_conf"})
        EXPECT_TRUE(Event(id)) << Narrow(LString(id));
    EXPECT_LT(Order(u"evt_first"), Order(u"evt_second"));
    EXPECT_LT(Order(u"evt_second"), Order(u"evt_t1_viewed"));
    EXPECT_EQ(LGameClock::Get()->GetTriggerCount(), 1);
    LGameClock::Get()->AdvanceTime(0.01f, true);
    EXPECT_TRUE(Event(u"evt_later"));
    EXPECT_EQ(doubles::Inventory(1).size(), 1u);
    EXPECT_FALSE(fpInterview->IsBusy());

    // The played mode stays disabled when the topic is chosen again.
    fpInterview->OnButtonEvent(LString(u"t1"), 4);
    EXPECT_FALSE(fpInterview->GetModeButton(0)->IsEnabled());
    EXPECT_TRUE(fpInterview->GetModeButton(4)->IsEnabled());
    EXPECT_FALSE(fpInterview->GetModeButton(1)->IsEnabled());

    // Played again: states and points again; its events, raised already,
    // are not raised twice.
    LStateManager::Get()->SetState(LString(u"sta_new"), LString(u"1"), false);
    fpInterview->PlayTopicMode(0);
    Frames(1200, 20);
    EXPECT_EQ(*static_cast<float*>(State(u"sta_new")->GetValue()), 7.0f);
    EXPECT_FALSE(Logged("ERROR: ", "vexa/event/LEventManager.cpp", "ID duplication"));
    Frames(2000, 20);
    EXPECT_FLOAT_EQ(fpInterview->GetMeter()->GetGoodValue(), 50.0f);
    EXPECT_EQ(doubles::Inventory(1).size(), 1u);
}

// The fourth good answer fills the meter: after its blinks the witness has
// nothing more to say, the interview is complete, the exit line plays and
// the listener hears 1. A full bad side records the failure's time and
// plays the failed exit.
TEST_F(PlayTest, AFullMeterEndsTheInterview)
{
    StartWith(Four());
    for (const char16_t* topic : {u"t1", u"t2", u"t3"})
        Answer(topic, u"mode_conf");
    EXPECT_FALSE(fpInterview->IsEnding());
    Answer(u"t4", u"mode_conf");
    EXPECT_TRUE(fpInterview->IsEnding());
    // Buttons are ignored while ending.
    fpInterview->OnButtonEvent(LString(u"btn_exit"), 4);
    EXPECT_FALSE(fpInterview->IsPlayingSequence());
    Frames(7000, 50);
    EXPECT_EQ(Boolean(u"noinfo_w1"), 1);
    EXPECT_TRUE(Event(u"evt_intervieww1_complete"));
    EXPECT_TRUE(Event(u"evt_exit"));
    EXPECT_EQ(fListener.fCodes, (std::vector<int>{0, 1}));
}

TEST_F(PlayTest, AFullBadSideEndsInTheFailedExit)
{
    StartWith(Four());
    LGameClock::Get()->AdvanceTime(20.0f, false);
    for (const char16_t* topic : {u"t1", u"t2", u"t3", u"t4"})
        Answer(topic, u"mode_empa");
    Answer(u"t1", u"mode_stra");
    Answer(u"t2", u"mode_stra");
    Frames(7000, 50);
    LIState* denial = State(u"denialtime_w1");
    EXPECT_GT(*static_cast<float*>(denial->GetValue()), 20.0f);
    EXPECT_TRUE(Event(u"evt_failed"));
    EXPECT_EQ(fListener.fCodes, (std::vector<int>{0, 1}));
}

// The refusal chance after a failure: r = 50.0 refuses at medium 15 units
// after it and talks at 25; at easy it talks after 30; a failure at time 0
// counts as none.
TEST_F(PlayTest, RefusalsFollowTheTableAndTheDraw)
{
    WriteInterviewFile("w1.txt", "fonts\n\ta=tahoma10\ntopics\n" + Four());
    fpInterview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
    struct Case
    {
        int skill;
        float failedAt;
        float now;
        bool refuses;
    };
    for (const Case& c : {Case{1, 100.0f, 115.0f, true}, Case{1, 100.0f, 125.0f, false},
                          Case{0, 100.0f, 131.0f, false}, Case{2, 0.0f, 5.0f, false}}) {
        QZOptions::Get()->SetSkill(c.skill);
        LGameClock::Get()->ResetTime();
        LGameClock::Get()->AdvanceTime(c.now, false);
        LString value;
        value += c.failedAt;
        LStateManager::Get()->SetState(LString(u"denialtime_w1"), value, false);
        SeedDrawMod1000(500);
        EXPECT_EQ(fpInterview->IsDenialActive(), c.refuses) << c.skill << " " << c.now;
    }
}

// Every call is a new interview, which seeds the generator, and the refusal
// is the first draw after that seed: calls a second or so apart draw anew,
// so a witness who failed at the hard skill (10 in 100 to talk again) mostly
// refuses, yet sometimes talks, however quickly the calls come.
TEST_F(PlayTest, EveryCallAfterAFailureDrawsItsRefusalAnew)
{
    // The game's own seeds decide here: the tests' held seed is let go.
    compat::testing::ReleaseRandomSeed();
    WriteInterviewFile("w1.txt", "fonts\n\ta=tahoma10\ntopics\n" + Four());
    QZOptions::Get()->SetSkill(2);
    LGameClock::Get()->ResetTime();
    LGameClock::Get()->AdvanceTime(105.0f, false);
    const int calls = 40;
    int refusals = 0;
    for (int call = 0; call < calls; ++call) {
        compat::testing::AdvanceManualTime(1000 + 90 * (call % 7));
        QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
        ASSERT_NE(interview, nullptr);
        if (call == 0)
            LStateManager::Get()->SetState(LString(u"denialtime_w1"), LString(u"100"), false);
        refusals += interview->IsDenialActive() ? 1 : 0;
        delete interview;
    }
    EXPECT_GT(refusals, calls / 2);
    EXPECT_LT(refusals, calls);
}

// No-info lines are drawn by the timer's milliseconds: the draw 32767 takes
// the last of three; an empty list plays nothing and the interview ends.
TEST_F(PlayTest, NoInfoDrawsItsLineByTheTime)
{
    // The game's own seed decides here: the tests' held seed is let go.
    compat::testing::ReleaseRandomSeed();
    // The time whose seed gives the draw 32767 first.
    const unsigned int now = static_cast<unsigned int>(LITimer::Get()->GetTime() * 1000.0f);
    unsigned int at = now + 10;
    for (;; ++at) {
        std::srand(at);
        if (std::rand() == 32767)
            break;
    }
    compat::testing::AdvanceManualTime(at - now);
    while (static_cast<unsigned int>(LITimer::Get()->GetTime() * 1000.0f) < at)
        compat::testing::AdvanceManualTime(1);
    LStateManager::Get()->SetState(LString(u"noinfo_w1"), LString(u"boolean"), LString(u"true"), false);
    StartWith(Four());
    Frames(1500, 20);
    EXPECT_TRUE(Event(u"evt_n3"));
    EXPECT_FALSE(Event(u"evt_n1") || Event(u"evt_n2"));
    EXPECT_EQ(fListener.fCodes, (std::vector<int>{0, 1}));
    delete fpInterview;
    fpInterview = nullptr;

    fListener.fCodes.clear();
    StartWith(Four(), "noinfos\n");
    EXPECT_EQ(fListener.fCodes, (std::vector<int>{0, 1}));
    EXPECT_FALSE(fpInterview->IsPlayingSequence());
}

// A good bargaining answer hands over to the PDA's inventory at once,
// without points or item; the next start plays "solved" once the solved
// event has occurred, else a refusal.
TEST_F(PlayTest, BargainingHandsOverAndTheNextStartPlaysItsSequence)
{
    QZPDA::Get();
    QZPDAMinimized::Get()->Minimize(false);
    StartWith(PlayTopic("t1", {"bargain=true"}, {"additem=rope"}) + PlayTopic("t2"));
    Answer(u"t1", u"mode_conf");
    EXPECT_EQ(Boolean(u"bargaining_w1_active"), 1);
    EXPECT_EQ(fListener.fCodes, (std::vector<int>{0, 1}));
    EXPECT_TRUE(QZPDA::Get()->IsOpen());
    ASSERT_NE(QZPDA::Get()->GetCurrentPanel(), nullptr);
    EXPECT_EQ(QZPDA::Get()->GetCurrentPanel(), QZPDA::Get()->GetPanel(LString(u"inventory")));
    EXPECT_EQ(fpInterview->GetMeter()->GetGoodValue(), 0.0f);
    EXPECT_TRUE(doubles::Inventory(1).empty());
    EXPECT_TRUE(Event(u"evt_t1_done"));

    fListener.fCodes.clear();
    fpInterview->Start();
    Frames(1200, 20);
    // A refusal played (its sequence raises no event of its own).
    EXPECT_TRUE(Boolean(u"sta_interview_test/line_d") == 0 || Boolean(u"sta_interview_test/line_e") == 0);
    EXPECT_FALSE(Event(u"evt_d1") || Event(u"evt_d2"));
    EXPECT_EQ(fListener.fCodes, (std::vector<int>{0, 1}));

    fListener.fCodes.clear();
    LEventManager::Get()->AddEvent(LString(u"evt_solved"), 0, false);
    fpInterview->Start();
    EXPECT_TRUE(fpInterview->IsBusy());
    Frames(1500, 20);
    EXPECT_TRUE(Event(u"bargainingsolved_w1_done"));
    EXPECT_EQ(Boolean(u"bargaining_w1_active"), 0);
    // Topics are left: the interface shows again.
    EXPECT_EQ(fListener.fCodes, std::vector<int>{0});
    EXPECT_TRUE(fpInterview->GetInterfaceGroup()->IsLocalActive());
}

// The mode tooltip shows one second after the pointer came onto a mode
// button, 20 above the pointer (30 below near the top), grey when the mode
// is disabled.
TEST_F(PlayTest, TheModeTooltipWaitsASecond)
{
    StartWith(Four());
    fpInterview->OnButtonEvent(LString(u"t1"), 4);
    LButton* flat = fpInterview->GetModeButton(2);
    LButton* conf = fpInterview->GetModeButton(0);
    LToolTip* tip = LToolTipManager::Get()->GetToolTip(LString(u"_mode_tooltip"));
    ASSERT_NE(tip, nullptr);
    struct Case
    {
        LButton* button;
        float dy;
        bool near;
    };
    for (LButton* button : {flat, conf}) {
        fpInterview->GetInterfaceGroup()->SetPosition(button == flat ? 100.0f : 300.0f,
                                                      button == flat ? 150.0f : -220.0f);
        fpInterview->GetInterfaceGroup()->UpdateAll();
        LIDisplayObject* look = button->GetStateObject(button->GetState());
        const LVector2 at = look->GetGlobalPosition() + LVector2(5.0f, 5.0f);
        LMouse::Get()->MoveTo(LVector2(0.0f, 0.0f));
        Frame(10);
        LMouse::Get()->MoveTo(at);
        Frames(900, 20);
        EXPECT_FALSE(tip->IsFadingIn());
        LMouse::Get()->MoveTo(at + LVector2(1.0f, 0.0f));
        Frames(200, 20);
        EXPECT_TRUE(tip->IsFadingIn() || tip->IsVisible());
        const float expectedY = at.y > 50.0f ? at.y - 20.0f : at.y + 30.0f;
        EXPECT_FLOAT_EQ(tip->GetLocalPosition().y, expectedY);
        EXPECT_EQ(Narrow(tip->GetTextArea()->GetText()), button == flat ? "Flatter" : "Confront");
        LMouse::Get()->MoveTo(LVector2(0.0f, 0.0f));
        Frames(400, 20);
    }
}

// While a line plays, exit and topic clicks do nothing and the wheel is
// consumed.
TEST_F(PlayTest, WhileBusyClicksDoNothing)
{
    StartWith(Four());
    fpInterview->OnButtonEvent(LString(u"t1"), 4);
    fpInterview->OnButtonEvent(LString(u"mode_conf"), 4);
    ASSERT_TRUE(fpInterview->IsBusy());
    fpInterview->OnButtonEvent(LString(u"btn_exit"), 4);
    fpInterview->OnButtonEvent(LString(u"t2"), 4);
    EXPECT_FALSE(fpInterview->IsPlayingSequence());
    EXPECT_EQ(Narrow(fpInterview->GetSelectedTopic()), "t1");
    Frames(1200, 20);
    EXPECT_FALSE(fpInterview->IsBusy());
    fpInterview->OnButtonEvent(LString(u"btn_exit"), 4);
    EXPECT_TRUE(fpInterview->IsPlayingSequence());
    Frames(1200, 20);
    EXPECT_TRUE(Event(u"evt_exit"));
    EXPECT_EQ(fListener.fCodes, (std::vector<int>{0, 1}));
}

} // namespace VEXA_FILE_NAMESPACE
