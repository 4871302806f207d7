// Expert interviews built from small data files of the test's own: the
// manager's choice of class and kind, the topic rows, the greetings, the
// topics and the farewell of an expert without a computer (kind 3).
#include "InterviewFixture.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Input/LMouse.h"
#include "event/LEventManager.h"
#include "interview/QZExpertComputer.h"
#include "interview/QZExpertInterview.h"
#include "interview/QZExpertTopicArea.h"
#include "interview/QZInterviewListener.h"
#include "interview/QZInterviewManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "testing.h"

#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

class Listener : public QZInterviewListener
{
public:
    void OnInterviewEvent(int aCode) override { fCodes.push_back(aCode); }
    std::vector<int> fCodes;
};

// A one-line sequence record aDepth TABs deep.
std::string Seq(int aDepth, const std::string& aLine, const std::string& aExtra = "")
{
    const std::string t(static_cast<size_t>(aDepth), '\t');
    return t + "sounds=" + aLine + "\n" + t + "soundtimes=0\n" + t + "subtitles\n" + t + "\ts1\n" + t +
           "\t\tfont=a\n" + t + "\t\tsubtitle=hello\n" + t + "\t\ttype=replace\n" + t + "subtitletimes=0\n" +
           (aExtra.empty() ? "" : t + aExtra + "\n");
}

// A topic whose mode 3 ("stra") speaks one line; aKeys are its further
// "key=value" lines.
std::string ExpertTopic(const std::string& aKey, const std::vector<std::string>& aKeys, int aLevel = 1)
{
    std::string text = "\t" + aKey + "\n\t\tname=title\n\t\tlevel=" + std::to_string(aLevel) + "\n";
    for (const std::string& key : aKeys)
        text += "\t\t" + key + "\n";
    return text + "\t\tmodes\n\t\t\tstra\n" + Seq(4, "test/line_j", "type=good");
}

const std::string kReady = "dependencies=script[true]";
// Greetings and farewell, each with a line of its own.
const std::string kGreetings = "intros\n\tg1\n" + Seq(2, "test/line_a") + "pending\n\tg1\n" +
                               Seq(2, "test/line_b") + "noinfos\n\tg1\n" + Seq(2, "test/line_c") + "exit\n" +
                               Seq(1, "test/line_f");

class ExpertTest : public InterviewTest
{
protected:
    void SetUp() override
    {
        InterviewTest::SetUp();
        compat::testing::RunMixerOnManualClock(true);
        WriteInterviewFile("interviews.txt", "1XSu\n\tdata=1XSu.txt\n\tsubtitles=ex_sub.txt\n"
                                             "1suX\n\tdata=1suX.txt\n\tsubtitles=ex_sub.txt\n"
                                             "1REy\n\tdata=1REy.txt\n\tsubtitles=ex_sub.txt\n"
                                             "w9\n\tdata=w9.txt\n\tsubtitles=ex_sub.txt\n");
        WriteInterviewFile("ex_sub.txt", "title=Evidence\nhello=Hello\n");
        WriteInterviewFile("pocketobjects.txt", "line1\n\tanim=take.kva1\n\tobject=badge\n");
    }
    void TearDown() override
    {
        delete fpInterview;
        compat::testing::RunMixerOnManualClock(false);
        InterviewTest::TearDown();
    }

    static void WriteData(const std::string& aFile, const std::string& aType, const std::string& aTopics,
                          const std::string& aMore = kGreetings)
    {
        WriteInterviewFile(aFile, "type=" + aType + "\nfonts\n\ta=tahoma10\ntopics\n" + aTopics + aMore);
    }
    // The kind-3 expert "1XSu" with these topics, started through the manager.
    QZExpertInterview* StartWith(const std::string& aTopics, const std::string& aMore = kGreetings)
    {
        WriteData("1XSu.txt", "expert", aTopics, aMore);
        QZInterviewManager* manager = QZInterviewManager::Get();
        fpInterview = dynamic_cast<QZExpertInterview*>(manager->GetInterview(LString(u"1XSu")));
        EXPECT_NE(fpInterview, nullptr);
        if (fpInterview == nullptr)
            return nullptr;
        fpInterview->SetListener(&fListener);
        EXPECT_TRUE(manager->StartInterview());
        return fpInterview;
    }
    // Whether the line has begun (its state is set by the first frame).
    static bool Playing(const std::string& aLine)
    {
        Frames(40, 20);
        LIState* state = LStateManager::Get()->GetState(LString(("sta_interview_" + aLine).c_str()));
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN && *static_cast<bool*>(state->GetValue());
    }
    static void Raise(const char* apId) { LEventManager::Get()->AddEvent(LString(apId), 0, true); }
    LButton* Row(const char16_t* apKey) const
    {
        return dynamic_cast<LButton*>(fpInterview->GetExpertTopicArea()->GetMember(LString(apKey)));
    }
    static bool MarkShown(LButton* apRow, const char16_t* apMark)
    {
        auto* state = dynamic_cast<LDisplayGroup*>(apRow->GetStateObject(XBTNSTATE_NORMAL));
        LIDisplayObject* mark = state != nullptr ? state->GetMember(LString(apMark)) : nullptr;
        return mark != nullptr && mark->IsLocalVisible();
    }
    bool NotepadShown() const
    {
        LDisplayGroup* notepad = fpInterview->GetNotepad();
        return notepad != nullptr && notepad->IsLocalActive() &&
               LDisplayManager::Get()->GetRoot()->GetMember(LString(u"expInterview_layout")) == notepad;
    }

    QZExpertInterview* fpInterview = nullptr;
    Listener fListener;
};

// "type" "expert" in any case makes an expert interview; the kind comes from
// the data file name's characters 2 and 3 only.
TEST_F(ExpertTest, TheDataTypeMakesAnExpertAndTheFileNameItsKind)
{
    struct Case
    {
        const char16_t* id;
        const char* file;
        const char* type;
        int kind; // -1: a witness interview
    };
    const Case cases[] = {
        {u"1suX", "1suX.txt", "Expert", QZExpertInterview::kSurveillance},
        {u"1XSu", "1XSu.txt", "EXPERT", QZExpertInterview::kOther},
        {u"1REy", "1REy.txt", "expert", QZExpertInterview::kResearch},
        {u"w9", "w9.txt", "regular", -1},
    };
    for (const Case& c : cases) {
        WriteData(c.file, c.type, ExpertTopic("t1", {kReady}));
        QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(c.id));
        ASSERT_NE(interview, nullptr) << c.file;
        auto* expert = dynamic_cast<QZExpertInterview*>(interview);
        EXPECT_EQ(expert != nullptr ? expert->GetKind() : -1, c.kind) << c.file;
        EXPECT_EQ(Narrow(interview->GetTypeName()), c.kind < 0 ? "regular" : "expert") << c.file;
        delete interview;
    }
    EXPECT_EQ(QZExpertInterview::KindOf(LString(u"su1X.txt")), QZExpertInterview::kOther);
}

// A cached expert is told by its type name: StartInterview runs the expert's
// own start (its greeting plays; the witnesses' shared interface stays away).
TEST_F(ExpertTest, ACachedExpertStartsAsAnExpert)
{
    WriteData("1suX.txt", "Expert", ExpertTopic("t1", {kReady}));
    QZInterviewManager* manager = QZInterviewManager::Get();
    ASSERT_TRUE(manager->PreloadInterview(LString(u"1suX")));
    QZInterview* cached = manager->GetInterview(LString(u"1suX"));
    ASSERT_EQ(cached, manager->FindCached(LString(u"1suX")));
    cached->SetListener(&fListener);
    ASSERT_TRUE(manager->StartInterview());
    EXPECT_TRUE(Playing("test/line_a"));
    EXPECT_EQ(LDisplayManager::Get()->GetRoot()->GetMember(LString(u"interviewgroup")), nullptr);
    EXPECT_EQ(fListener.fCodes, std::vector<int>{0});
    manager->ClearCache();
}

// Which rows are offered, where they stand, their marks and the counts the
// greeting is chosen by.
TEST_F(ExpertTest, RowsShowTheirStateAndAreCounted)
{
    Raise("evt_d_viewed");
    StartWith(ExpertTopic("a", {kReady}) + ExpertTopic("b", {"submittedevent=script[true]", "readyevent=script[false]"}, 2) +
              ExpertTopic("c", {}) + ExpertTopic("d", {kReady, "readyevent=script[false]", "viewedevent=evt_d_viewed"}) +
              ExpertTopic("e", {kReady, "skilllevels=1|0|1"}) + ExpertTopic("f", {kReady, "skilllevels=1"}));
    struct Expected
    {
        const char16_t* key;
        bool shown;
        float x, y;
        bool enabled, hourglass, checkmark;
    };
    const Expected rows[] = {
        {u"a", true, 0, 0, true, false, false},     {u"b", true, 15, 30, false, true, false},
        {u"c", false, 0, 0, false, false, false},   {u"d", true, 0, 60, false, false, true},
        {u"e", false, 0, 0, false, false, false},   {u"f", true, 0, 90, true, false, false},
    };
    for (const Expected& r : rows) {
        LButton* row = Row(r.key);
        ASSERT_NE(row, nullptr);
        const std::string key = Narrow(LString(r.key));
        EXPECT_EQ(row->IsLocalVisible(), r.shown) << key;
        if (!r.shown)
            continue;
        EXPECT_FLOAT_EQ(row->GetLocalPosition().x, r.x) << key;
        EXPECT_FLOAT_EQ(row->GetLocalPosition().y, r.y) << key;
        EXPECT_EQ(row->IsEnabled(), r.enabled) << key;
        EXPECT_EQ(MarkShown(row, u"hourglass"), r.hourglass) << key;
        EXPECT_EQ(MarkShown(row, u"checkmark"), r.checkmark) << key;
    }
    QZExpertTopicArea* area = fpInterview->GetExpertTopicArea();
    EXPECT_EQ(area->GetReadyCount(), 1);
    EXPECT_EQ(area->GetPendingCount(), 2);
    EXPECT_EQ(area->GetViewedCount(), 1);
}

// A viewed row lowers the ready count even while its result is pending: it
// goes below 0.
TEST_F(ExpertTest, AViewedPendingRowTakesTheReadyCountBelowZero)
{
    Raise("evt_d_viewed");
    StartWith(ExpertTopic("d", {kReady, "readyevent=script[false]", "viewedevent=evt_d_viewed"}));
    EXPECT_EQ(fpInterview->GetExpertTopicArea()->GetReadyCount(), -1);
    EXPECT_EQ(fpInterview->GetExpertTopicArea()->GetPendingCount(), 1);
}

// A pending row can be clicked only inside the fade band below the list,
// at a blend of 0.8 or more and while it is not done.
TEST_F(ExpertTest, APendingRowIsClickableOnlyInTheFadeBand)
{
    std::string topics;
    for (int i = 0; i < 7; ++i)
        topics += ExpertTopic("r" + std::to_string(i), {kReady});
    StartWith(topics + ExpertTopic("p", {kReady, "readyevent=script[false]", "doneevent=evt_p_done"}));
    QZExpertTopicArea* area = fpInterview->GetExpertTopicArea();
    LButton* pending = Row(u"p");
    ASSERT_FLOAT_EQ(pending->GetLocalPosition().y, 210.0f);
    struct Case
    {
        int offset;
        bool done;
        bool enabled;
    };
    // Offset 28: 182 below the top, blend 0.86; 27: blend 0.79; 30: in the
    // band, where the pending state holds.
    const Case cases[] = {{0, false, false}, {27, false, false}, {28, false, true}, {30, false, false},
                          {28, true, false}};
    for (const Case& c : cases) {
        if (c.done)
            Raise("evt_p_done");
        area->OnScroll(c.offset);
        EXPECT_EQ(pending->IsEnabled(), c.enabled) << c.offset << " " << c.done;
        EXPECT_TRUE(MarkShown(pending, u"hourglass")) << c.offset;
    }
}

// The greeting follows the counts: a ready result plays "intros" and the
// notepad; only pending results "pending", no notepad and the end; nothing
// "noinfos" and the end, or the notepad when a result was viewed before.
TEST_F(ExpertTest, TheGreetingFollowsTheCounts)
{
    struct Case
    {
        const char* name;
        std::string topics;
        const char* line;
        bool notepad;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"ready", ExpertTopic("t", {kReady}), "test/line_a", true, {0}},
        {"pending", ExpertTopic("t", {kReady, "readyevent=script[false]"}), "test/line_b", false, {0, 1}},
        {"nothing", ExpertTopic("t", {}), "test/line_c", false, {0, 1}},
        {"viewed", ExpertTopic("t", {kReady, "viewedevent=evt_seen"}), "test/line_c", true, {0}},
    };
    for (const Case& c : cases) {
        if (std::string(c.name) == "viewed")
            Raise("evt_seen");
        fListener.fCodes.clear();
        StartWith(c.topics);
        EXPECT_TRUE(Playing(c.line)) << c.name;
        EXPECT_TRUE(fpInterview->IsBusy()) << c.name;
        Frames(1500, 20);
        EXPECT_FALSE(fpInterview->IsBusy()) << c.name;
        EXPECT_EQ(NotepadShown(), c.notepad) << c.name;
        EXPECT_EQ(fListener.fCodes, c.codes) << c.name;
        delete fpInterview;
        fpInterview = nullptr;
    }
}

// An empty greeting list plays nothing and shows the notepad at once; a
// missing "noinfos" entry plays nothing and the interview ends.
TEST_F(ExpertTest, AnEmptyGreetingListPlaysNothing)
{
    StartWith(ExpertTopic("t", {kReady}), "intros\n");
    EXPECT_FALSE(fpInterview->IsBusy());
    EXPECT_EQ(fpInterview->GetSequence(), nullptr);
    EXPECT_TRUE(NotepadShown());
    delete fpInterview;
    fpInterview = nullptr;

    fListener.fCodes.clear();
    StartWith(ExpertTopic("t", {}), "noinfos\n");
    EXPECT_EQ(fpInterview->GetSequence(), nullptr);
    EXPECT_FALSE(NotepadShown());
    EXPECT_EQ(fListener.fCodes, (std::vector<int>{0, 1}));
}

// A topic plays its mode-3 answer with the mouse held; meanwhile exit and
// topic clicks do nothing and the wheel still scrolls. Its viewed event then
// marks the row.
TEST_F(ExpertTest, ATopicPlaysInModeThreeAndClicksWaitMeanwhile)
{
    std::string topics;
    for (int i = 0; i < 8; ++i)
        topics += ExpertTopic("r" + std::to_string(i), {kReady, "viewedevent=evt_r" + std::to_string(i) + "_viewed"});
    StartWith(topics);
    Frames(1500, 20);
    ASSERT_TRUE(NotepadShown());

    fpInterview->OnButtonEvent(LString(u"r0"), 4);
    EXPECT_TRUE(Playing("test/line_j"));
    EXPECT_TRUE(fpInterview->IsBusy());
    fpInterview->OnButtonEvent(LString(u"r1"), 4);
    EXPECT_EQ(Narrow(fpInterview->GetSelectedTopic()), "r0");
    fpInterview->OnButtonEvent(LString(u"btn_exit"), 4);
    EXPECT_FALSE(fpInterview->IsExitInProgress());
    LMouse::Get()->Wheel(-1.0f);
    EXPECT_LT(Row(u"r0")->GetBlend(), 1.0f);
    LMouse::Get()->Wheel(1.0f);

    Frames(1500, 20);
    EXPECT_FALSE(fpInterview->IsBusy());
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_r0_viewed")));
    EXPECT_TRUE(MarkShown(Row(u"r0"), u"checkmark"));
    EXPECT_EQ(QZExpertComputer::GetExisting(), nullptr);
    EXPECT_EQ(fListener.fCodes, std::vector<int>{0});
}

// Kind 3: the exit button plays the farewell at once; a second request
// meanwhile does nothing, and the listener hears the end once, after it.
TEST_F(ExpertTest, TheFarewellPlaysAtOnceAndTheEndComesOnceAfterIt)
{
    StartWith(ExpertTopic("t", {kReady}));
    Frames(1500, 20);
    ASSERT_TRUE(NotepadShown());
    fpInterview->OnButtonEvent(LString(u"btn_exit"), 4);
    EXPECT_TRUE(Playing("test/line_f"));
    QZInterviewSequence* farewell = fpInterview->GetSequence();
    fpInterview->PlayExit();
    EXPECT_EQ(fpInterview->GetSequence(), farewell);
    EXPECT_EQ(fListener.fCodes, std::vector<int>{0});
    Frames(1500, 20);
    EXPECT_EQ(fListener.fCodes, (std::vector<int>{0, 1}));
    EXPECT_FALSE(fpInterview->IsExitInProgress());
    EXPECT_FALSE(fpInterview->GetNotepad()->IsLocalActive());

    // Without a farewell the interview ends at once, once.
    delete fpInterview;
    fpInterview = nullptr;
    fListener.fCodes.clear();
    StartWith(ExpertTopic("t", {kReady}), "intros\n\tg1\n" + Seq(2, "test/line_a"));
    Frames(1500, 20);
    fpInterview->OnButtonEvent(LString(u"btn_exit"), 4);
    EXPECT_EQ(fListener.fCodes, (std::vector<int>{0, 1}));
}

} // namespace VEXA_FILE_NAMESPACE
