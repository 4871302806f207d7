#include "InterviewFixture.h"

#include "Gdi/LTextArea.h"
#include "Input/LKeyboard.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewSequence.h"
#include "interview/QZInterviewSequenceListener.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIFileSystem.h"
#include "testing.h"
#include "ui/QZSubtitle.h"

#include <filesystem>
#include <memory>

namespace VEXA_FILE_NAMESPACE {

constexpr const char* kSequenceFile = "game/interview/QZInterviewSequence.cpp";

// Notes whether the sequence's event had occurred when it was told.
class Listener : public QZInterviewSequenceListener
{
public:
    explicit Listener(const char16_t* apEvent) : fEvent(apEvent) {}
    void OnSequenceDone() override
    {
        ++fCalls;
        fEventFirst = LEventManager::Get()->IsEventSet(fEvent);
    }
    int fCalls = 0;
    bool fEventFirst = false;
    LString fEvent;
};

class SequenceTest : public InterviewTest
{
protected:
    void SetUp() override
    {
        InterviewTest::SetUp();
        compat::testing::RunMixerOnManualClock(true);
        WriteFixtureInterviews(Topic("t1"));
        WriteInterviewFile("w1_sub.txt", "t1_name=First\nhello=Hello there\nagain=And again\n");
        fpInterview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
        ASSERT_NE(fpInterview, nullptr);
    }
    void TearDown() override
    {
        fpSequence.reset();
        delete fpInterview;
        compat::testing::RunMixerOnManualClock(false);
        InterviewTest::TearDown();
    }

    // A sequence of the record text (one entry a line, sub-lists TAB deep).
    QZInterviewSequence* Make(const std::string& aRecord, const char16_t* apName = u"w1_t1_conf")
    {
        LString text;
        text += aRecord.c_str();
        fRecord.Clear();
        EXPECT_TRUE(fRecord.Parse(text));
        fpSequence = std::make_unique<QZInterviewSequence>();
        EXPECT_EQ(fpSequence->Create(LString(apName), &fRecord, fpInterview), 1);
        return fpSequence.get();
    }
    static int Boolean(const char* apState)
    {
        LString id;
        id += apState;
        LIState* state = LStateManager::Get()->GetState(id);
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN ? *static_cast<bool*>(state->GetValue())
                                                                              : -1;
    }
    static std::string Shown(const char16_t* apId)
    {
        LTextArea* text = dynamic_cast<LTextArea*>(QZSubtitle::Get()->GetMember(LString(u"textGroup.") + apId));
        return text != nullptr ? Narrow(text->GetText()) : std::string("<none>");
    }

    QZInterview* fpInterview = nullptr;
    LPropertyList fRecord;
    std::unique_ptr<QZInterviewSequence> fpSequence;
};

const char* const kTwoLines = "sounds=drawer01|cu_letter01\nsoundtimes=0|1\n"
                              "subtitles\n\ts1\n\t\tfont=a\n\t\tsubtitle=hello\n\t\ttype=Replace\n"
                              "\ts2\n\t\tfont=a\n\t\tsubtitle=again\n\t\ttype=append\n"
                              "subtitletimes=0|0.5\n";

// Lines at 0 and 1 s, the first 3 s long: the second starts when the first
// has ended; each line's state is true while it plays; the second subtitle
// is appended 40 below the first; the event comes before the listener.
TEST_F(SequenceTest, LinesFollowEachOtherAndRaiseTheEventBeforeTheListener)
{
    QZInterviewSequence* sequence = Make(kTwoLines);
    Listener listener(u"w1_t1_conf");
    ASSERT_EQ(sequence->Play(&listener), 1);
    Frame(10);
    EXPECT_EQ(Boolean("sta_interview_drawer01"), 1);
    EXPECT_EQ(Shown(u"subtitle"), "Hello there");
    Frames(600, 20);
    LTextArea* appended = dynamic_cast<LTextArea*>(QZSubtitle::Get()->GetMember(LString(u"textGroup.subtitle_appended")));
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(Narrow(appended->GetText()), "And again");
    LTextArea* first = dynamic_cast<LTextArea*>(QZSubtitle::Get()->GetMember(LString(u"textGroup.subtitle")));
    EXPECT_EQ(appended->GetLocalPosition().y - first->GetLocalPosition().y, 40.0f);

    int started = 0;
    for (int t = 620; t < 4000 && started == 0; t += 20) {
        Frame(20);
        if (Boolean("sta_interview_cu_letter01") == 1)
            started = t;
    }
    EXPECT_NEAR(started, 3000, 150);
    EXPECT_EQ(Boolean("sta_interview_drawer01"), 0);
    EXPECT_EQ(listener.fCalls, 0);
    Frames(3000, 20);
    EXPECT_EQ(Boolean("sta_interview_cu_letter01"), 0);
    EXPECT_EQ(listener.fCalls, 1);
    EXPECT_TRUE(listener.fEventFirst);
    EXPECT_TRUE(sequence->IsDone());
}

// Two lines of 0.6 s under subtitles that take longer to read (0.5 s +
// 0.05 s a character, at full brightness): the second subtitle, due at
// 0.2 s, waits until "Hello there" has been read (1.05 s from the end of the
// bar's 0.3 s fade-in); the passage, whose last line ends at 1.2 s,
// ends only once "And again" has been read too; a subtitle due after the
// last line's end never shows.
TEST_F(SequenceTest, EverySubtitleIsUpLongEnoughToBeReadBeforeTheNextOrTheEnd)
{
    QZInterviewSequence* sequence =
        Make("sounds=test/line_a|test/line_b\nsoundtimes=0|0\nsubtitles\n"
             "\ts1\n\t\tfont=a\n\t\tsubtitle=hello\n\t\ttype=replace\n"
             "\ts2\n\t\tfont=a\n\t\tsubtitle=again\n\t\ttype=replace\n"
             "\ts3\n\t\tfont=a\n\t\tsubtitle=t1_name\n\t\ttype=replace\n"
             "subtitletimes=0|0.2|5\n");
    Listener listener(u"w1_t1_conf");
    ASSERT_EQ(sequence->Play(&listener), 1);
    QZSubtitle* bar = QZSubtitle::Get();
    std::string last;
    float helloAt = -1.0f, againAt = -1.0f, doneAt = -1.0f;
    for (int t = 10; t <= 6000 && doneAt < 0.0f; t += 10) {
        Frame(10);
        const std::string now = Shown(u"subtitle");
        if (now != last && now == "Hello there")
            helloAt = t / 1000.0f;
        if (now != last && now == "And again")
            againAt = t / 1000.0f;
        last = now;
        if (listener.fCalls > 0)
            doneAt = t / 1000.0f;
        EXPECT_NE(now, "First") << t;
    }
    ASSERT_GE(helloAt, 0.0f);
    ASSERT_GE(againAt, 0.0f);
    ASSERT_GE(doneAt, 0.0f);
    EXPECT_GE(againAt - helloAt, QZSubtitle::ReadingTime(11) + 0.3f - 0.001f);
    EXPECT_LE(againAt - helloAt, QZSubtitle::ReadingTime(11) + 0.3f + 0.031f);
    EXPECT_GE(doneAt - againAt, QZSubtitle::ReadingTime(9) - 0.001f);
    EXPECT_LE(doneAt - againAt, QZSubtitle::ReadingTime(9) + 0.021f);
    EXPECT_GT(doneAt, 1.3f); // later than the recordings alone
    EXPECT_TRUE(bar->IsShowing());
    EXPECT_TRUE(listener.fEventFirst);
}

// Space ends a passage and takes its subtitle with it: the next passage's
// first line comes up at once, not once the skipped one would have been read.
TEST_F(SequenceTest, ASkippedPassagesSubtitleGoesWithItAndHoldsNoLineBack)
{
    Listener first(u"w1_t1_conf");
    Make(kTwoLines)->Play(&first);
    Frame(10);
    ASSERT_EQ(Shown(u"subtitle"), "Hello there");
    LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
    LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
    ASSERT_EQ(first.fCalls, 1);
    EXPECT_FALSE(QZSubtitle::Get()->IsShowing());
    Frame(10);
    Listener second(u"never");
    Make("sounds=drawer01\nsoundtimes=0\nsubtitles\n\ts1\n\t\tfont=a\n\t\tsubtitle=again\n\t\ttype=replace\n"
         "subtitletimes=0\n",
         u"")
        ->Play(&second);
    Frame(10);
    EXPECT_EQ(Shown(u"subtitle"), "And again");
    EXPECT_TRUE(QZSubtitle::Get()->IsShowing());
}

// A line that starts while the bar still fades out from the line before
// (the player chose the next answer at once) comes up again and stays.
TEST_F(SequenceTest, ALineStartedAsTheBarFadesOutIsShown)
{
    QZSubtitle* bar = QZSubtitle::Get();
    bar->SetText(LString(u"Before"), nullptr);
    bar->Show();
    Frames(1200, 20);
    bar->Hide();
    Frame(20);
    ASSERT_FALSE(bar->IsShowing());
    ASSERT_TRUE(bar->IsShown()); // fading out
    Listener listener(u"w1_t1_conf");
    Make(kTwoLines)->Play(&listener);
    Frames(600, 20);
    EXPECT_EQ(Shown(u"subtitle"), "Hello there");
    EXPECT_TRUE(bar->IsShowing());
    EXPECT_TRUE(bar->IsShown());
    EXPECT_TRUE(bar->IsVisible());
}

// Space (scan 57) ends a sequence at once unless "noskip" is "true" in any
// case; other keys do nothing, and every release is noted.
TEST_F(SequenceTest, SpaceSkipsUnlessNoSkip)
{
    struct Case
    {
        const char* noskip;
        bool ends;
    };
    for (const Case& c : {Case{"", true}, Case{"noskip=TRUE\n", false}, Case{"noskip=no\n", true}}) {
        QZInterviewSequence* sequence = Make(std::string(c.noskip) + kTwoLines, u"");
        Listener listener(u"never");
        sequence->Play(&listener);
        Frames(100, 20);
        LKeyboard::Get()->KeyDown(28);
        LKeyboard::Get()->KeyUp(28);
        EXPECT_EQ(listener.fCalls, 0);
        LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
        LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
        EXPECT_EQ(listener.fCalls, c.ends ? 1 : 0) << c.noskip;
        EXPECT_EQ(Boolean("sta_interview_drawer01"), c.ends ? 0 : 1) << c.noskip;
        EXPECT_TRUE(Logged("NOTE: ", kSequenceFile, "aKey:28"));
        fpSequence.reset();
    }
    // Only the sequence that stayed heard Space's release.
    int released = 0;
    for (const std::string& line : testlog::Lines())
        released += line.find("aKey:57") != std::string::npos ? 1 : 0;
    EXPECT_EQ(released, 1);
}

// A missing line plays the stand-in sound; when that is missing too the
// sequence holds until Space, which then ends it even with "noskip".
TEST_F(SequenceTest, AMissingLinePlaysTheTempSoundAndANoSoundLineWaitsForSpace)
{
    QZInterviewSequence* sequence = Make("sounds=nosuchline\nsoundtimes=0\nsubtitles\nsubtitletimes=\n");
    Listener listener(u"never");
    sequence->Play(&listener);
    Frame(10);
    EXPECT_TRUE(Logged("ERROR: ", kSequenceFile, "Using temp sound."));
    EXPECT_EQ(Boolean("sta_interview_nosuchline"), 1);
    Frames(1500, 20);
    EXPECT_EQ(listener.fCalls, 1);
    EXPECT_EQ(Boolean("sta_interview_nosuchline"), 0);

    std::filesystem::create_directories("nosounds");
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//sounds"),
                                           LString(std::filesystem::absolute("nosounds").string().c_str())));
    sequence = Make("noskip=true\nsounds=nosuchline\nsoundtimes=0\nsubtitles\nsubtitletimes=\n");
    Listener held(u"never");
    sequence->Play(&held);
    Frames(3000, 20);
    EXPECT_TRUE(Logged("ERROR: ", kSequenceFile, "Failed to start sound."));
    EXPECT_EQ(held.fCalls, 0);
    EXPECT_FALSE(sequence->IsDone());
    LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
    EXPECT_EQ(held.fCalls, 1);
}

// Missing keys are reported and reading goes on; a first cut named
// "string..." stands for none; a subtitle time without a record shows
// nothing; a sequence without sound times ends on its first frame.
TEST_F(SequenceTest, RecordProblemsAreReportedAndReadingGoesOn)
{
    QZInterviewSequence* sequence =
        Make("viewpoints=STRINGS|cut01\nviewpointtimes=0|1\nsubtitles\n\ts1\n\t\tsubtitle=hello\n"
             "subtitletimes=0|0\n");
    for (const char* message : {"Property not found: 'soundtimes'.", "'font' not found.", "'type' not found."})
        EXPECT_TRUE(Logged("ASSERT FAILURE: ", kSequenceFile, message)) << message;
    Listener listener(u"w1_t1_conf");
    sequence->Play(&listener);
    Frame(10);
    EXPECT_EQ(listener.fCalls, 1);
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"w1_t1_conf")));

    sequence = Make("sounds=drawer01\nsoundtimes=0\nsubtitles\n\ts1\n\t\tfont=a\n\t\tsubtitle=hello\n"
                    "\t\ttype=replace\nsubtitletimes=0|0.1\n",
                    u"");
    Listener second(u"never");
    sequence->Play(&second);
    Frames(200, 20);
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", kSequenceFile, "PlaySubtitle failure. Index not found:1"));
    EXPECT_EQ(Shown(u"subtitle"), "Hello there");
}

} // namespace VEXA_FILE_NAMESPACE
