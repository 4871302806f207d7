/*
 * Drives the case control purely through events and checks what it adds in reply. A final event
 * makes it raise the closed event of that case and set sta_selectedcase to 0, and once cases 1, 2
 * and 3 are all closed it raises evt_cases123_solved. The fixture creates the case control before
 * a test raises anything, and a second listener notes the ids so that repeats can be counted.
 */
#include "ShellFixture.h"
#include "TestText.h"
#include "event/LEvent.h"
#include "event/LEventListener.h"
#include "event/LEventManager.h"
#include "menu/QZCaseControl.h"
#include "util/QZCleaner.h"
#include "state/LState.h"
#include "state/LStateManager.h"

#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// Notes every event id reported, after the case control (priority -1).
class EventNotes : public LEventListener
{
public:
    void OnEvent(LEvent* apEvent) override { fIds.push_back(Narrow(apEvent->GetId())); }
    std::vector<std::string> fIds;
};

class CaseControlTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NE(QZCaseControl::Get(), nullptr);
        LEventManager::Get()->AddListener(&fNotes, -1.0f);
    }
    // The manager holds a pointer to fNotes, a member of the fixture, so it has to be withdrawn
    // before the fixture is destroyed.
    void TearDown() override
    {
        LEventManager::Get()->RemoveListener(&fNotes);
        ShellTest::TearDown();
    }
    // The tests read the results straight after this call without running a frame, so they rely on
    // listeners having reacted by the time it returns.
    static void Raise(const char16_t* apId) { LEventManager::Get()->AddEvent(LString(apId), 0, true); }
    static bool IsSet(const char16_t* apId) { return LEventManager::Get()->IsEventSet(LString(apId)); }
    // Gives -1 when the state is missing, is not a number or has no value, which keeps those apart
    // from the 0 of an ended case.
    static float SelectedCase()
    {
        LIState* state = LStateManager::Get()->GetState(LString(u"sta_selectedcase"));
        if (state == nullptr || state->GetType() != LIState::TYPE_NUMBER || state->GetValue() == nullptr)
            return -1.0f;
        return *static_cast<const float*>(state->GetValue());
    }
    EventNotes fNotes;
};

TEST_F(CaseControlTest, FinalEventsCloseTheirCaseAndEndThePlayedOne)
{
    struct Row
    {
        const char16_t* final;
        const char16_t* closed;
    };
    // Final ids are matched ignoring case.
    const Row rows[] = {{u"evt_interview117_complete", u"evt_case01_closed"},
                        {u"EVT_Interview218_Complete", u"evt_case02_closed"},
                        {u"evt_interview321_complete", u"evt_case03_closed"},
                        {u"bargainingsolved_415_done", u"evt_case04_closed"}};
    for (const Row& row : rows) {
        // Without this the closed events would pile up, and the third row would also raise
        // evt_cases123_solved and break the count of 2 below.
        LEventManager::Get()->RemoveAllEvents();
        // Case 3 is selected in every row, so the reset to 0 does not depend on the finished case
        // being the selected one.
        LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"3"), false);
        Raise(row.final);
        EXPECT_TRUE(IsSet(row.closed)) << Narrow(LString(row.closed));
        EXPECT_EQ(SelectedCase(), 0.0f);
        // The final event itself and the closed event it caused.
        EXPECT_EQ(LEventManager::Get()->GetCount(), 2);
    }
}

TEST_F(CaseControlTest, MissingSelectedCaseIsCreatedAsNumberZero)
{
    EXPECT_FALSE(LStateManager::Get()->HasState(LString(u"sta_selectedcase")));
    Raise(u"evt_interview117_complete");
    EXPECT_EQ(SelectedCase(), 0.0f);
}

TEST_F(CaseControlTest, ThirdClosedCaseRaisesSolvedExactlyOnce)
{
    Raise(u"evt_case01_closed");
    Raise(u"evt_case03_closed");
    EXPECT_FALSE(IsSet(u"evt_cases123_solved"));
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"2"), false);
    // Drops the notes of the set-up events, so the count below covers one raise and what follows
    // from it.
    fNotes.fIds.clear();
    Raise(u"evt_interview218_complete");
    EXPECT_EQ(SelectedCase(), 0.0f);
    EXPECT_TRUE(IsSet(u"evt_case02_closed"));
    EXPECT_TRUE(IsSet(u"evt_cases123_solved"));
    int solved = 0;
    // IsSet cannot tell one raise from two; the notes can.
    for (const std::string& id : fNotes.fIds)
        solved += id == "evt_cases123_solved" ? 1 : 0;
    EXPECT_EQ(solved, 1);

    // Later events add nothing.
    const int count = LEventManager::Get()->GetCount();
    Raise(u"evt_anything");
    Raise(u"evt_case04_closed");
    // Just the two events raised here, with no second evt_cases123_solved.
    EXPECT_EQ(LEventManager::Get()->GetCount(), count + 2);
}

TEST_F(CaseControlTest, FourthCaseNeverSolvesTheFirstThree)
{
    Raise(u"evt_case01_closed");
    Raise(u"evt_case02_closed");
    // Three cases are now closed, but they are 1, 2 and 4: the rule asks for those particular
    // three, not for any three.
    Raise(u"bargainingsolved_415_done");
    EXPECT_TRUE(IsSet(u"evt_case04_closed"));
    EXPECT_FALSE(IsSet(u"evt_cases123_solved"));
}

TEST_F(CaseControlTest, DeletingWithdrawsTheListener)
{
    // The game's shut-down list owns the case control and deletes it.
    ASSERT_NE(QZCaseControl::Get(), nullptr);
    delete QZCleaner::Get();
    Raise(u"evt_interview117_complete");
    EXPECT_FALSE(IsSet(u"evt_case01_closed"));
    // A fresh instance listens again.
    ASSERT_NE(QZCaseControl::Get(), nullptr);
    // The event of case 1 is already set from the raise above, so case 2 gives the new instance an
    // event not yet raised.
    Raise(u"evt_interview218_complete");
    EXPECT_TRUE(IsSet(u"evt_case02_closed"));
}

} // namespace VEXA_FILE_NAMESPACE
