/*
 * Checks how the interview manager caches interviews, hands them out and builds the interface they
 * share. The fixture writes the interview files first; a test then preloads or gets an interview
 * by id and watches three things: the returned pointer, the current interview and the cache count.
 * Ownership follows the path taken: the tests delete an interview that was not preloaded, while a
 * preloaded one stays with the manager until ClearCache. Failure tests also match log lines by
 * severity, source file and message.
 */
#include "InterviewFixture.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Render/LTextureManager.h"
#include "event/LEventManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewMeter.h"
#include "interview/QZInterviewScrollBar.h"
#include "interview/QZInterviewTopicArea.h"
#include "memory/LMemoryManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"

namespace VEXA_FILE_NAMESPACE {

constexpr const char* kManagerFile = "game/interview/QZInterviewManager.cpp";

class InterviewManagerTest : public InterviewTest
{
protected:
    void SetUp() override
    {
        InterviewTest::SetUp();
        WriteFixtureInterviews(Topic("t1"));
    }

    // Must return void, because ASSERT_TRUE leaves the function with a plain return. A failure
    // here ends only this helper, and the calling test runs on.
    static void SelectCase(float aCase)
    {
        LIState* state = LNEW LIState();
        state->Set(LString(u"sta_selectedcase"), LIState::TYPE_NUMBER, &aCase);
        ASSERT_TRUE(LStateManager::Get()->AddState(state, false, true));
    }
};

// Only ids whose second and third characters are a case mark (with case) are
// bound to the selected case; a preload leaves no current interview.
TEST_F(InterviewManagerTest, PreloadCachesInterviewsOfTheSelectedCaseOnly)
{
    struct Case
    {
        const char* id;
        float selected;  // below 0: no "sta_selectedcase"
        bool cached;
    };
    // In "1CLx" the characters after the 1 are the mark "CL", so the id belongs to case 1: skipped
    // under case 2, cached under case 1, and cached when no case is selected. Lower-case "cl" is
    // no mark, so "1clx" is cached even under case 2.
    const Case cases[] = {
        {"1CLx", 2.0f, false}, {"1CLx", 1.0f, true}, {"1CLx", -1.0f, true}, {"1clx", 2.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " in case " + std::to_string(c.selected));
        QZInterviewManager* manager = QZInterviewManager::Get();
        // Rows share one manager and one state manager. Without both resets, the "1CLx" cached by
        // the second row would still be found in the third, and the selected case would carry over
        // as well.
        manager->ClearCache();
        LStateManager::Get()->RemoveAllStates();
        if (c.selected >= 0.0f)
            SelectCase(c.selected);
        // True even for the row that caches nothing: a preload skipped because of its case is not
        // a failure, so only FindCached tells the two apart.
        EXPECT_TRUE(manager->PreloadInterview(LString(c.id)));
        EXPECT_EQ(manager->FindCached(LString(c.id)) != nullptr, c.cached);
        EXPECT_EQ(manager->GetCurrentInterview(), nullptr);
        EXPECT_FALSE(manager->StartInterview());
    }
    EXPECT_TRUE(doubles::Calls().empty());
}

TEST_F(InterviewManagerTest, OnlyAPreloadedInterviewIsHandedOutTwice)
{
    QZInterviewManager* manager = QZInterviewManager::Get();
    QZInterview* first = manager->GetInterview(LString(u"w1"));
    QZInterview* second = manager->GetInterview(LString(u"w1"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->GetCurrentInterview(), second);
    EXPECT_EQ(manager->GetCacheCount(), 0);
    // Deletes the older interview first: the manager may drop its current pointer only when the
    // deleted object is the current one.
    delete first;
    EXPECT_EQ(manager->GetCurrentInterview(), second);
    // Whoever deletes an interview it handed out, the manager forgets it.
    delete second;
    EXPECT_EQ(manager->GetCurrentInterview(), nullptr);

    // The repeated preload succeeds but adds no second entry, so the count stays at 1.
    ASSERT_TRUE(manager->PreloadInterview(LString(u"w1")));
    ASSERT_TRUE(manager->PreloadInterview(LString(u"w1")));
    EXPECT_EQ(manager->GetCacheCount(), 1);
    QZInterview* cached = manager->GetInterview(LString(u"w1"));
    EXPECT_EQ(manager->GetInterview(LString(u"w1")), cached);
    EXPECT_EQ(Narrow(cached->GetWitness()), "venn");
    EXPECT_EQ(Narrow(cached->GetTypeName()), "regular");

    // Starting raises the started event of the interview's name (its data
    // file's stem) and starts it: without opening lines its interface shows.
    EXPECT_TRUE(manager->StartInterview());
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_intervieww1_started")));
    ASSERT_NE(cached->GetInterfaceGroup(), nullptr);
    EXPECT_TRUE(cached->GetInterfaceGroup()->IsLocalActive());
    cached->Finish();

    manager->ClearCache();
    EXPECT_EQ(manager->GetCurrentInterview(), nullptr);
    EXPECT_EQ(manager->GetCacheCount(), 0);
    manager->ClearCache();
}

TEST_F(InterviewManagerTest, AnUnknownIdGivesNoInterview)
{
    QZInterviewManager* manager = QZInterviewManager::Get();
    // Makes "w1" current first, so the null check below proves that a failed lookup clears the
    // current interview and not merely that none was set.
    manager->PreloadInterview(LString(u"w1"));
    manager->GetInterview(LString(u"w1"));
    EXPECT_EQ(manager->GetInterview(LString(u"nobody")), nullptr);
    EXPECT_EQ(manager->GetCurrentInterview(), nullptr);
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", kManagerFile, "Could not find interview data."));
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", kManagerFile, "Could not find subtitles data."));
    EXPECT_TRUE(Logged("ERROR: ", kManagerFile, "Data list creation failure:"));
    EXPECT_FALSE(manager->PreloadInterview(LString(u"nobody")));
    // The one entry is still "w1": a failed preload neither adds an entry nor evicts another.
    EXPECT_EQ(manager->GetCacheCount(), 1);
}

// An interview whose subtitles cannot be read stops building before its
// topic area exists: it is never handed out, so it can never be started.
TEST_F(InterviewManagerTest, AnInterviewThatStoppedBuildingIsNotHandedOut)
{
    QZInterviewManager* manager = QZInterviewManager::Get();
    EXPECT_EQ(manager->GetInterview(LString(u"nosubs")), nullptr);
    EXPECT_EQ(manager->GetCurrentInterview(), nullptr);
    EXPECT_TRUE(Logged("ERROR: ", "game/interview/QZInterview.cpp", "Subtitle list creation failure:missing.txt"));
    // The message names the data file, not the id: "nosubs" reads w1.txt, and its subtitles are
    // the missing.txt of the line above.
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", kManagerFile, "Interview creation failure:w1.txt"));
    EXPECT_FALSE(manager->PreloadInterview(LString(u"nosubs")));
    EXPECT_FALSE(manager->StartInterview());
}

// The shared interface is built once from the sample layout.
TEST_F(InterviewManagerTest, TheSharedInterfaceIsBuiltOnceAndInactive)
{
    // Read before this test first calls Get, so a texture root changed while building the
    // interface and not put back would show.
    const LString root = LTextureManager::Get()->GetRoot();
    QZInterviewManager* manager = QZInterviewManager::Get();
    EXPECT_EQ(QZInterviewManager::Get(), manager);
    EXPECT_EQ(LTextureManager::Get()->GetRoot(), root);
    LDisplayGroup* group = nullptr;
    LDisplayGroup* modes = nullptr;
    QZInterviewMeter* meter = nullptr;
    QZInterviewScrollBar* scrollBar = nullptr;
    ASSERT_TRUE(manager->GetInterface(&group, &modes, &meter, &scrollBar));
    EXPECT_EQ(Narrow(group->GetId()), "interviewgroup");
    EXPECT_FALSE(group->IsLocalActive());
    EXPECT_EQ(group->GetLocalPosition().x, 400.0f);
    EXPECT_EQ(group->GetLocalPosition().y, 150.0f);
    EXPECT_EQ(group->GetMember(LString(u"interviewmeter")), meter);
    // Local to the group: 400 + 117 and 150 + 150 put the meter at (517, 300) on screen while the
    // group is unscaled.
    EXPECT_EQ(meter->GetLocalPosition().x, 117.0f);
    EXPECT_EQ(meter->GetLocalPosition().y, 150.0f);
    EXPECT_EQ(modes->GetGroup(), group);
    for (const char16_t* id : {u"mode_conf", u"mode_decp", u"mode_flat", u"mode_stra", u"mode_empa"})
        EXPECT_NE(dynamic_cast<LButton*>(modes->GetMember(LString(id))), nullptr) << Narrow(LString(id));
    for (const char16_t* id : {u"btn_exit", u"btn_drag"})
        EXPECT_NE(dynamic_cast<LButton*>(group->GetMember(LString(id))), nullptr) << Narrow(LString(id));
    EXPECT_EQ(scrollBar->GetGroup()->GetGroup(), group);
    // The blend belongs to the subgroup that holds the scroll bar, not to the interview group. 0.3
    // has no exact float form, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(scrollBar->GetGroup()->GetLocalBlend(), 0.3f);
    EXPECT_NE(scrollBar->GetScrollBar(), nullptr);
    EXPECT_NE(manager->GetPocketObjects(), nullptr);
    EXPECT_FALSE(testlog::AnyLineContains("ASSERT FAILURE"));
    EXPECT_FALSE(testlog::AnyLineContains("ERROR")) << testing::PrintToString(testlog::Lines());
}

// Without the modes group the other parts are still handed out, and an
// interview binds them.
TEST_F(InterviewManagerTest, AnInterfaceWithoutModesIsAttachedWithoutThem)
{
    // Has to precede Get, since the missing part is already logged by the time Get returns.
    UseLayoutWithout("groups.modes");
    QZInterviewManager* manager = QZInterviewManager::Get();
    EXPECT_TRUE(Logged("ASSERT FAILURE: ", kManagerFile, "'groups.modes' not found."));
    LDisplayGroup* group = nullptr;
    LDisplayGroup* modes = nullptr;
    QZInterviewMeter* meter = nullptr;
    QZInterviewScrollBar* scrollBar = nullptr;
    // False means that at least one requested part is missing, not that nothing was filled in, so
    // a caller has to test each pointer.
    EXPECT_FALSE(manager->GetInterface(&group, &modes, &meter, &scrollBar));
    EXPECT_NE(group, nullptr);
    EXPECT_EQ(modes, nullptr);
    EXPECT_NE(meter, nullptr);
    EXPECT_NE(scrollBar, nullptr);

    QZInterview* interview = manager->GetInterview(LString(u"w1"));
    ASSERT_NE(interview, nullptr);
    EXPECT_TRUE(interview->AttachInterface());
    EXPECT_EQ(interview->GetMeter(), meter);
    EXPECT_EQ(interview->GetScrollBar(), scrollBar);
    // Without the modes group there are no mode buttons to bind; code that uses one must expect
    // null.
    EXPECT_EQ(interview->GetModeButton(0), nullptr);
    EXPECT_EQ(group->GetMember(LString(u"interviewTopicArea")),
              static_cast<LIDisplayObject*>(interview->GetTopicArea()));
    // The shared group outlives the interview, so the interview has to take its topic area out
    // when it dies; otherwise the group would keep a pointer to a destroyed member.
    delete interview;
    EXPECT_EQ(group->GetMember(LString(u"interviewTopicArea")), nullptr);
}

} // namespace VEXA_FILE_NAMESPACE
