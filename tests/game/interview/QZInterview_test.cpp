/*
 * Checks what building an interview leaves behind: its name and state ids, the states it adds,
 * fonts, topics, tooltips, subtitles, characters and topic buttons. The fixture writes two topics,
 * one plain and one with optional properties, before a test body runs. Tests usually let the
 * interview manager build "w1" from that data and inspect the object it returns; a few use a
 * QZInterview directly to reach input the fixture data does not give. Effects outside the object
 * are read back from the state manager and the test log, so the order of building, clearing and
 * counting matters.
 */
#include "InterviewFixture.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LTextArea.h"
#include "Gdi/LToolTip.h"
#include "Gdi/LToolTipManager.h"
#include "LPolygon.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewTopic.h"
#include "interview/QZInterviewTopicArea.h"
#include "memory/LMemoryManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIFileSystem.h"

#include <filesystem>
#include <fstream>

namespace VEXA_FILE_NAMESPACE {

// Handed to Logged with the expected message, so a check names the source file of the report as
// well as its text.
constexpr const char* kInterviewFile = "game/interview/QZInterview.cpp";

class InterviewBuildTest : public InterviewTest
{
protected:
    // The base fixture goes first, then the data is written, because the tests build from it.
    // Topic t1 keeps the defaults, while t2 carries the optional lines; its delayedevent value
    // holds both an event id and a delay, split at the bar into evt_t2_later and 4.5.
    void SetUp() override
    {
        InterviewTest::SetUp();
        WriteFixtureInterviews(Topic("t1") + Topic("t2", "script[true]", "1|1|1",
                                                   "\t\tdoneevent=evt_t2_done\n\t\tviewedevent=evt_t2_viewed\n"
                                                   "\t\tdelayedevent=evt_t2_later|4.5\n\t\tbargain=true\n"));
    }

    // Gives -1 for a state that is absent or not a number, so a missing state cannot pass for the
    // 0 that a fresh denial time holds. The type is checked before the cast because GetValue's
    // result has to be read as the stored type.
    static float Number(const char16_t* apState)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apState));
        return state != nullptr && state->GetType() == LIState::TYPE_NUMBER ? *static_cast<float*>(state->GetValue())
                                                                             : -1.0f;
    }
    // Returns an int rather than a bool to leave room for a third answer: 0 for false, 1 for true
    // and -1 for a state that is absent or of another type.
    static int Boolean(const char16_t* apState)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apState));
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN ? *static_cast<bool*>(state->GetValue())
                                                                              : -1;
    }
    static LVector2 Position(LIDisplayObject* apObject) { return apObject->GetLocalPosition(); }
};

// The name is the data file name less its last four characters, whatever
// they are.
TEST_F(InterviewBuildTest, TheNameIsTheDataFileLessItsLastFourCharacters)
{
    // Four characters go whatever they are: the six of w1.txt leave "w1", and the nine of
    // talk.list leave "talk." with its dot. A name of exactly four characters or fewer leaves an
    // empty string.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"w1.txt", "w1"}, {u"talk.list", "talk."}, {u"a.tx", ""}, {u"abc", ""}};
    for (const auto& [file, name] : cases) {
        QZInterview interview;
        // Creation succeeds even when the name comes out empty; the state ids are then just their
        // prefixes, such as "denialtime_".
        EXPECT_TRUE(interview.Create(LString(file), LNEW LPropertyList(), LString(u"w1_sub.txt")));
        EXPECT_EQ(Narrow(interview.GetName()), name);
        EXPECT_EQ(Narrow(interview.GetDenialStateId()), std::string("denialtime_") + name);
        EXPECT_EQ(Narrow(interview.GetNoInfoStateId()), std::string("noinfo_") + name);
    }
}

// The first creation adds the denial and no-info states; a later one keeps
// their values and notes "Found value".
TEST_F(InterviewBuildTest, CreationAddsItsStatesOnceAndKeepsThem)
{
    QZInterviewManager* manager = QZInterviewManager::Get();
    ASSERT_TRUE(manager->PreloadInterview(LString(u"w1")));
    EXPECT_EQ(Narrow(manager->FindCached(LString(u"w1"))->GetName()), "w1");
    EXPECT_EQ(Number(u"denialtime_w1"), 0.0f);
    EXPECT_EQ(Boolean(u"noinfo_w1"), 0);
    // No line yet, as the states were new; this is the baseline for the count after the second
    // creation.
    EXPECT_EQ(CountLines("Found value"), 0);

    // Both values differ from the starting 0 and false, so a second creation that reset them would
    // show up below.
    LStateManager::Get()->SetState(LString(u"denialtime_w1"), LString(u"12"), false);
    LStateManager::Get()->SetState(LString(u"noinfo_w1"), LString(u"true"), false);
    // With the cache emptied, the next preload has to create the interview again instead of
    // finding it, while the states live on in the state manager.
    manager->ClearCache();
    ASSERT_TRUE(manager->PreloadInterview(LString(u"w1")));
    // One line is expected for the second creation, although two states were there to be found.
    EXPECT_EQ(CountLines("Found value"), 1);
    EXPECT_EQ(Number(u"denialtime_w1"), 12.0f);
    EXPECT_EQ(Boolean(u"noinfo_w1"), 1);
}

TEST_F(InterviewBuildTest, CreationReadsFontsTopicsAndTooltips)
{
    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
    ASSERT_NE(interview, nullptr);
    // Fonts are compared by pointer: the interview must hand out the same object as the font
    // manager, and null for a key it does not know.
    EXPECT_EQ(interview->GetFont(LString(u"a")), LFontManager::Get()->GetFont(LString(u"tahoma10")));
    EXPECT_EQ(interview->GetFont(LString(u"b")), LFontManager::Get()->GetFont(LString(u"Friz_Quad_TT_8")));
    EXPECT_EQ(interview->GetFont(LString(u"c")), nullptr);

    ASSERT_EQ(interview->GetTopicCount(), 2);
    QZInterviewTopic* plain = interview->GetTopic(LString(u"t1"));
    QZInterviewTopic* full = interview->GetTopic(LString(u"t2"));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(full, nullptr);
    // A topic is looked up by its short id, but its own id carries the interview's name in front:
    // w1 and t1 give w1_t1.
    EXPECT_EQ(Narrow(plain->GetId()), "w1_t1");
    // Without the optional lines t1 has an empty event and is no bargain, yet it still has a modes
    // object.
    EXPECT_EQ(Narrow(plain->GetDoneEvent()), "");
    EXPECT_FALSE(plain->IsBargain());
    EXPECT_NE(plain->GetModes(), nullptr);
    EXPECT_EQ(Narrow(full->GetViewedEvent()), "evt_t2_viewed");
    EXPECT_EQ(Narrow(full->GetDelayedEvent()), "evt_t2_later");
    EXPECT_FLOAT_EQ(full->GetDelay(), 4.5f);
    EXPECT_TRUE(full->IsBargain());

    const LVectorString& tips = interview->GetToolTipTexts();
    ASSERT_EQ(tips.GetCount(), 5);
    EXPECT_EQ(Narrow(tips[0]), "Confront");
    EXPECT_EQ(Narrow(tips[2]), "Flatter");
    // The shared mode tooltip is made hidden: an empty one would show at the
    // top left of every screen until a mode button used it.
    LToolTip* modeTip = LToolTipManager::Get()->GetToolTip(LString(u"_mode_tooltip"));
    ASSERT_NE(modeTip, nullptr);
    EXPECT_FALSE(modeTip->IsLocalVisible());
    EXPECT_FALSE(testlog::AnyLineContains("ASSERT FAILURE"));
    EXPECT_FALSE(testlog::AnyLineContains("ERROR"));
    // The interview that GetInterview returned is deleted by the test itself.
    delete interview;
}

TEST_F(InterviewBuildTest, AMissingTooltipReadsTooltipMissing)
{
    std::filesystem::create_directories("root/assets");
    // Four of the five tips get a text here, so exactly one is left to fall back. The unnamed
    // stream is destroyed at the end of the statement, which writes out and closes the file before
    // the folder is mounted.
    std::ofstream("root/assets/tooltips.txt") << "mode_conf=C\nmode_decp=D\nmode_stra=S\nmode_empa=E\n";
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//dataroot"),
                                           LString(std::filesystem::absolute("root").string().c_str())));
    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
    ASSERT_NE(interview, nullptr);
    const LVectorString& tips = interview->GetToolTipTexts();
    ASSERT_EQ(tips.GetCount(), 5);
    EXPECT_EQ(Narrow(tips[1]), "D");
    EXPECT_EQ(Narrow(tips[2]), "Tooltip missing");
    EXPECT_EQ(Narrow(tips[4]), "E");
    delete interview;
}

TEST_F(InterviewBuildTest, AnUnknownSubtitleIsEmptyAndReportedOnce)
{
    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
    ASSERT_NE(interview, nullptr);
    // Building may have logged lines of its own; they are dropped so that the count of one below
    // belongs to the lookups.
    testlog::Clear();
    // Starts with a text of its own, so an untouched output would be noticed.
    LString text(u"old");
    EXPECT_TRUE(interview->GetSubtitle(LString(u"t2_name"), text));
    EXPECT_EQ(Narrow(text), "Second");
    // An unknown id still returns true and empties the text; the failure shows only in the log.
    EXPECT_TRUE(interview->GetSubtitle(LString(u"nothing"), text));
    EXPECT_EQ(Narrow(text), "");
    EXPECT_EQ(testlog::Lines().size(), 1u);
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", kInterviewFile, "GetSubtitle failure. 'nothing' not found."));
    // An interview that was never created has no subtitles to search and returns false, unlike the
    // unknown id above.
    QZInterview empty;
    EXPECT_FALSE(empty.GetSubtitle(LString(u"t1_name"), text));
    delete interview;
}

// Without a current scene the roles are kept, each without a character.
TEST_F(InterviewBuildTest, CreationWithoutASceneStoresNoCharacters)
{
    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
    ASSERT_NE(interview, nullptr);
    LHashKeyList* characters = interview->GetCharacters();
    ASSERT_NE(characters, nullptr);
    // The count has to be checked too, since a null from Find alone would not tell a role without
    // a character from a role that was never stored.
    ASSERT_EQ(characters->GetCount(), 1);
    EXPECT_EQ(characters->Find(LString(u"w")), nullptr);
    EXPECT_EQ(Narrow(interview->GetWitness()), "venn");
    delete interview;
}

// Every topic button has five state objects built from the layout: the
// middle stretched, the right cap moved 135 to the right, the boundary to
// the right cap's edge and the title at (15, 6), grey when disabled.
TEST_F(InterviewBuildTest, TopicButtonsHaveFiveLaidOutStates)
{
    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
    ASSERT_NE(interview, nullptr);
    QZInterviewTopicArea* area = interview->GetTopicArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(Narrow(area->GetId()), "interviewTopicArea");
    ASSERT_EQ(area->GetTopicCount(), 2);
    // Buttons follow the order of the topics in the data, so index 1 is t2.
    LButton* button = area->GetButton(1);
    EXPECT_EQ(Narrow(button->GetId()), "t2");
    struct State
    {
        int state;
        const char* id;
        const char* font;
    };
    // A group's id is the topic id, an underscore, the state's letter and "topicbutton". Only the
    // disabled state has the grey font.
    const State states[] = {{XBTNSTATE_NORMAL, "t2_ntopicbutton", "Friz_Quad_TT_8"},
                            {XBTNSTATE_OVER, "t2_otopicbutton", "Friz_Quad_TT_8"},
                            {XBTNSTATE_DOWN, "t2_dtopicbutton", "Friz_Quad_TT_8"},
                            {XBTNSTATE_DISABLED, "t2_xtopicbutton", "Friz_Quad_TT_8_grey"},
                            {XBTNSTATE_HILIGHTED, "t2_htopicbutton", "Friz_Quad_TT_8"}};
    for (const State& s : states) {
        SCOPED_TRACE(s.id);
        auto* group = dynamic_cast<LDisplayGroup*>(button->GetStateObject(s.state));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(Narrow(group->GetId()), s.id);
        LIDisplayObject* middle = group->GetMember(LString(u"middle"));
        LIDisplayObject* cap = group->GetMember(LString(u"right_cap"));
        ASSERT_NE(middle, nullptr);
        ASSERT_NE(cap, nullptr);
        LVector2 scale;
        middle->GetLocalScale(scale);
        // The middle is stretched sideways only; its height stays as it was.
        EXPECT_EQ(scale.x, 12.0f);
        EXPECT_EQ(scale.y, 1.0f);
        // The sample's right cap stands at 12: moved 135 further.
        EXPECT_EQ(Position(cap).x, 12.0f + 135.0f);
        // The sample row: caps 3 and 5 wide, 22 high; the boundary ends at
        // the right cap's right edge.
        ASSERT_NE(group->GetBoundary(), nullptr);
        float right = 0.0f;
        float bottom = 0.0f;
        for (int i = 0; i < group->GetBoundary()->GetNumPoints(); ++i) {
            right = std::max(right, group->GetBoundary()->GetPoint(i).x);
            // The absolute value measures the height whichever sign the boundary's y values have.
            bottom = std::max(bottom, std::abs(group->GetBoundary()->GetPoint(i).y));
        }
        // The cap's new place plus its width: 12 + 135 + 5 = 152.
        EXPECT_EQ(right, 152.0f);
        EXPECT_EQ(bottom, 22.0f);
        std::string textId = s.id;
        // The title's id is the first four characters of the group's, so t2_ntopicbutton gives
        // t2_n. This holds for topic ids of two characters.
        textId = textId.substr(0, 4);
        auto* text = dynamic_cast<LTextArea*>(group->GetMember(LString(textId.c_str())));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Narrow(text->GetText()), "Second");
        EXPECT_EQ(Position(text).x, 15.0f);
        EXPECT_EQ(Position(text).y, 6.0f);
        EXPECT_EQ(text->GetRelativeZ(), 5.0f);
        EXPECT_EQ(text->GetFont(), LFontManager::Get()->GetFont(LString(s.font)));
    }
    delete interview;
}

TEST_F(InterviewBuildTest, AMissingButtonLayoutIsReportedAndBuildingGoesOn)
{
    // Must come before GetInterview, because the buttons are laid out while the interview is
    // built.
    UseLayoutWithout("misc.topicbuttonx");
    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
    ASSERT_NE(interview, nullptr);
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", kInterviewFile, "'misc.topicbutton' not found."));
    LButton* button = interview->GetTopicArea()->GetButton(0);
    auto* disabled = dynamic_cast<LDisplayGroup*>(button->GetStateObject(XBTNSTATE_DISABLED));
    ASSERT_NE(disabled, nullptr);
    // The disabled state loses its pictures but keeps its group and its title. The other states of
    // this button and the button of the next topic are still built.
    EXPECT_EQ(disabled->GetMember(LString(u"middle")), nullptr);
    EXPECT_NE(disabled->GetMember(LString(u"t1_x")), nullptr);
    auto* normal = dynamic_cast<LDisplayGroup*>(button->GetStateObject(XBTNSTATE_NORMAL));
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(normal->GetMember(LString(u"right_cap")), nullptr);
    EXPECT_NE(interview->GetTopicArea()->GetButton(1), nullptr);
    delete interview;
}

TEST_F(InterviewBuildTest, ANullListenerIsReportedAndClearsTheListener)
{
    QZInterview interview;
    // The call returns true although it reports the null argument, and the interview then has no
    // listener.
    EXPECT_TRUE(interview.SetListener(nullptr));
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", kInterviewFile, "NULL arg."));
    EXPECT_EQ(interview.GetListener(), nullptr);
    // The interview acts as its own mouse listener; the cast gives the address of that base, which
    // is what the getter returns.
    EXPECT_EQ(interview.GetMouseListener(), static_cast<LMouseListener*>(&interview));
}

} // namespace VEXA_FILE_NAMESPACE
