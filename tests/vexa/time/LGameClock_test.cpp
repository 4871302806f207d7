/*
 * Tests numbered game clocks and the delayed triggers that wait on them. A clock's time is kept as
 * a number state, "currenttime_clock_N", in the state manager, while the triggers sit in one queue
 * shared by the clocks. Scheduling stores an absolute due time; advancing a clock writes its new
 * time and then fires that clock's due triggers through the event and state managers. The tests
 * schedule, advance and compare what small recording listeners saw, or compare saved bytes field
 * by field.
 */
#include "time/LGameClock.h"

#include "event/LEvent.h"
#include "event/LEventListener.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "state/LState.h"
#include "state/LStateListener.h"
#include "state/LStateManager.h"
#include "stdlib/LGameObjectManager.h"
#include "stdlib/LMemoryStream.h"
#include "time/LClockListener.h"
#include "time/LDelayedTrigger.h"

#include "BlackboardTest.h"

#include <functional>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

std::string Narrow(const LString& aText)
{
    char* chars = nullptr;
    // ToAnsi hands over an array that the caller must release with delete[], so the text is copied
    // out first.
    aText.ToAnsi(&chars);
    std::string text(chars);
    delete[] chars;
    return text;
}

// Records the ids (and times) of the events announced, and runs an action.
struct EventLog : LEventListener
{
    void OnEvent(LEvent* apEvent) override
    {
        ids.push_back(Narrow(apEvent->GetId()));
        times.push_back(apEvent->GetTime());
        // The event is recorded before the action runs, so whatever the action sets off is logged
        // behind it.
        if (action)
            action(apEvent);
    }
    std::vector<std::string> ids;
    std::vector<float> times;
    std::function<void(LEvent*)> action;
};

// Keeps one entry for each notification, so an id that is announced twice appears twice.
struct StateLog : LStateListener
{
    void OnStateUpdated(LIState* apState) override { ids.push_back(Narrow(apState->GetId())); }
    std::vector<std::string> ids;
};

struct ClockLog : LClockListener
{
    void OnClockAdvanced(int aClock, float aTime) override { calls.push_back({aClock, aTime}); }
    std::vector<std::pair<int, float>> calls;
};

class LGameClockTest : public BlackboardTest
{
protected:
    void SetUp() override
    {
        BlackboardTest::SetUp();
        fpClock = LGameClock::Get();
        fpEvents = LEventManager::Get();
        fpStates = LStateManager::Get();
        fpEvents->AddListener(&fEvents, 0.0f);
    }
    void TearDown() override
    {
        // fEvents is a member of the fixture and must not stay registered after it is gone. It is
        // taken out before the base tear-down, while fpEvents can still be used.
        fpEvents->RemoveListener(&fEvents);
        BlackboardTest::TearDown();
    }

    // Feeds raw bytes to the clock and returns its verdict. False does not mean that nothing
    // changed: records read before the bad one stay loaded.
    bool Load(const Bytes& aBytes)
    {
        LMemoryStream stream(16, -1);
        stream.CreateFromBuffer(aBytes.Size(), aBytes.data.data());
        return fpClock->OnLoad(stream, 0.0f);
    }

    LGameClock* fpClock = nullptr;
    LEventManager* fpEvents = nullptr;
    LStateManager* fpStates = nullptr;
    EventLog fEvents;
};

TEST_F(LGameClockTest, TheCreatorAnswersTheSingleInstance)
{
    LGameObjectManager* objects = LGameObjectManager::Get();
    EXPECT_EQ(objects->CreateObject(LString(u"gameclock"), nullptr), fpClock);
    // A second call gives the same pointer again, so creating by this id reaches the live clock
    // and not a fresh copy.
    EXPECT_EQ(objects->CreateObject(LString(u"gameclock"), nullptr), fpClock);
    EXPECT_EQ(fpClock->GetRestoreId(), LString(u"gameclock"));
}

TEST_F(LGameClockTest, AClockNeverUsedStartsAtZeroInItsTimeState)
{
    StateLog states;
    fpStates->AddListener(&states, 0.0f);
    fpClock->SetCurrentClock(3);
    EXPECT_FLOAT_EQ(fpClock->GetTime(), 0.0f);
    LIState* three = fpStates->GetState(LString(u"currenttime_clock_3"));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetType(), LIState::TYPE_NUMBER);
    // The current clock's state came into being without a word to the listeners.
    EXPECT_TRUE(states.ids.empty());

    EXPECT_FLOAT_EQ(fpClock->GetTime(7), 0.0f);
    // Reading another clock for the first time is not a pure read: it makes the state and notifies
    // the listeners twice.
    EXPECT_THAT(states.ids, ElementsAre("currenttime_clock_7", "currenttime_clock_7"));
    fpStates->RemoveListener(&states);
}

TEST_F(LGameClockTest, AdvancingFiresTheClocksDueTriggersInTimeOrder)
{
    StateLog states;
    ClockLog clocks;
    fpStates->AddListener(&states, 0.0f);
    fpClock->AddListener(&clocks);
    fpClock->SetCurrentClock(1);
    fpClock->AdvanceTime(5.0f, false);
    // Drops what the advance to 5 announced, so that only later updates are compared.
    states.ids.clear();

    ASSERT_TRUE(fpClock->ScheduleEvent(LString(u"evt_late"), 2.0f, 1));   // due 7
    // A clock of -1 means the current one, here clock 1, so the due time is 5 + 1 = 6.
    ASSERT_TRUE(fpClock->ScheduleEvent(LString(u"evt_early"), 1.0f, -1)); // due 6
    ASSERT_TRUE(fpClock->ScheduleEvent(LString(u"evt_first"), 1.5f, 1));  // due 6.5
    ASSERT_TRUE(fpClock->ScheduleEvent(LString(u"evt_second"), 1.5f, 1)); // due 6.5, scheduled after
    ASSERT_TRUE(fpClock->ScheduleEvent(LString(u"evt_after"), 3.0f, 1));  // due 8
    ASSERT_TRUE(fpClock->ScheduleEvent(LString(u"evt_other"), 0.0f, 2));  // clock 2, due 0
    ASSERT_TRUE(fpClock->ScheduleState(LString(u"sta_flag"), true, 1.0f, 1));
    states.ids.clear(); // GetTime(2) made clock 2's time state with notification

    fpClock->AdvanceTime(2.0f, true);
    EXPECT_FLOAT_EQ(fpClock->GetTime(), 7.0f);
    // Order follows the due time, not the order of the calls: 6, 6.5, 6.5, 7. Equal times keep
    // their scheduling order, and a trigger due exactly at the new time fires.
    EXPECT_THAT(fEvents.ids, ElementsAre("evt_early", "evt_first", "evt_second", "evt_late"));
    // The new time is stored before the triggers fire, so a listener that asks for the time during
    // a firing already reads 7.
    EXPECT_THAT(states.ids, ElementsAre("currenttime_clock_1", "sta_flag"));
    ASSERT_EQ(clocks.calls.size(), 1u);
    EXPECT_EQ(clocks.calls[0].first, 1);
    EXPECT_FLOAT_EQ(clocks.calls[0].second, 7.0f);
    EXPECT_TRUE(*static_cast<bool*>(fpStates->GetState(LString(u"sta_flag"))->GetValue()));
    ASSERT_EQ(fpClock->GetTriggerCount(), 2);
    // The queue is sorted by due time over all clocks, so clock 2's trigger at 0 stands before
    // clock 1's at 8.
    EXPECT_EQ(fpClock->GetTriggerAt(0)->GetClock(), 2); // passed due, other clock: pending
    EXPECT_FLOAT_EQ(fpClock->GetTriggerAt(1)->GetTime(), 8.0f);

    // Without notify only the clock listeners are skipped.
    fpClock->AdvanceTime(1.0f, false);
    EXPECT_EQ(clocks.calls.size(), 1u);
    EXPECT_EQ(fEvents.ids.back(), "evt_after");

    // An advance by nothing is enough to fire what is already due on the named clock, though clock
    // 1 is still the current one.
    fpClock->AdvanceTime(2, 0.0f, true);
    EXPECT_EQ(fEvents.ids.back(), "evt_other");
    EXPECT_EQ(fpClock->GetTriggerCount(), 0);
    fpClock->RemoveListener(&clocks);
    fpStates->RemoveListener(&states);
}

TEST_F(LGameClockTest, ADelayedEventCarriesItsSchedulingTime)
{
    fpClock->SetCurrentClock(1);
    fpClock->AdvanceTime(10.0f, false);
    ASSERT_TRUE(fpClock->ScheduleEvent(LString(u"EVT_Call"), 5.0f, -1));
    ASSERT_TRUE(fpClock->ScheduleEvent(LString(u"evt_now"), 0.0f, -1));
    EXPECT_TRUE(fEvents.ids.empty()); // a delay of 0 waits for the next advance
    fpClock->AdvanceTime(0.0f, false);
    EXPECT_THAT(fEvents.ids, ElementsAre("evt_now"));
    // The clock stands at 14 and the trigger is due at 10 + 5 = 15, so only the next step of 1
    // reaches it.
    fpClock->AdvanceTime(4.0f, false);
    EXPECT_EQ(fEvents.ids.size(), 1u);
    fpClock->AdvanceTime(1.0f, false);
    // The id scheduled as EVT_Call comes back in lower case.
    EXPECT_THAT(fEvents.ids, ElementsAre("evt_now", "evt_call"));
    // The event's time is the 10 at which it was scheduled, not the 15 at which it fired.
    EXPECT_FLOAT_EQ(fEvents.times[1], 10.0f);
    EXPECT_FLOAT_EQ(fpEvents->GetEvent(LString(u"evt_call"))->GetTime(), 10.0f);
}

TEST_F(LGameClockTest, ASecondFiringOfOneIdIsRefusedAndDestroyed)
{
    fpClock->ScheduleEvent(LString(u"evt_twice"), 1.0f, 0);
    fpClock->ScheduleEvent(LString(u"evt_twice"), 2.0f, 0);
    testlog::Clear();
    // Both triggers, due at 1 and 2, are reached in one pass. The event manager still knows the id
    // from the first, so the second is refused, yet it leaves the queue as well.
    fpClock->AdvanceTime(3.0f, false);
    EXPECT_EQ(fEvents.ids.size(), 1u);
    EXPECT_EQ(fpClock->GetTriggerCount(), 0);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern(
                                "ERROR: ", "vexa/event/LEventManager.cpp", "AddEvent failure. ID duplication: evt_twice"))));
}

TEST_F(LGameClockTest, ResetAndClearLeaveWhatTheyDoNotOwn)
{
    fpClock->SetCurrentClock(2);
    fpClock->AdvanceTime(6.0f, false);
    fpClock->ScheduleEvent(LString(u"evt_x"), 1.0f, -1); // due 7
    fpClock->ResetTime(2);
    EXPECT_FLOAT_EQ(fpClock->GetTime(), 0.0f);
    // Due times are absolute and are not moved by ResetTime: the trigger was set at 6 + 1 = 7, so
    // the restarted clock at 6.5 has not reached it.
    fpClock->AdvanceTime(6.5f, false);
    EXPECT_TRUE(fEvents.ids.empty());
    EXPECT_EQ(fpClock->GetTriggerCount(), 1);

    fpClock->Clear();
    EXPECT_EQ(fpClock->GetCurrentClock(), 0);
    EXPECT_EQ(fpClock->GetTriggerCount(), 0);
    // Clear drops the triggers and goes back to clock 0, but the times belong to the state manager
    // and stay.
    EXPECT_FLOAT_EQ(fpClock->GetTime(2), 6.5f);
}

TEST_F(LGameClockTest, ListenersMayScheduleAndClearWhileATriggerFires)
{
    fpClock->SetCurrentClock(1);
    fpClock->ScheduleEvent(LString(u"evt_a"), 1.0f, -1);
    fpClock->ScheduleEvent(LString(u"evt_b"), 2.0f, -1);
    fpClock->ScheduleEvent(LString(u"evt_c"), 9.0f, -1);
    fEvents.action = [&](LEvent* apEvent) {
        if (apEvent->GetId() == LString(u"evt_a")) {
            // The clock already stands at 3: due now, it fires in this pass, after evt_b.
            fpClock->ScheduleEvent(LString(u"evt_chained"), 0.0f, -1);
            fpClock->ScheduleEvent(LString(u"evt_next"), 5.0f, -1);
        }
        if (apEvent->GetId() == LString(u"evt_chained"))
            fpClock->Clear(); // drops evt_c and evt_next, not the trigger that is firing
    };
    // The pass must look at the queue afresh after each firing. evt_a, due at 1, adds an entry due
    // at 3 + 0 = 3; evt_b, due at 2, still goes first; then evt_chained empties the queue while
    // the pass is running. A saved position in the queue would not survive this.
    fpClock->AdvanceTime(1, 3.0f, false);
    EXPECT_THAT(fEvents.ids, ElementsAre("evt_a", "evt_b", "evt_chained"));
    EXPECT_EQ(fpClock->GetTriggerCount(), 0);
}

TEST_F(LGameClockTest, TheBodyIsTheCurrentClockAndTheTriggerRecords)
{
    fpClock->SetCurrentClock(2);
    fpClock->AdvanceTime(3.0f, false);
    ASSERT_TRUE(fpClock->ScheduleEvent(LString(u"evt_x"), 5.0f, -1));
    LMemoryStream stream(16, -1);
    EXPECT_TRUE(fpClock->OnSave(stream));
    // First the current clock and the number of triggers, then for each trigger its kind (0 for an
    // event), due time 3 + 5 = 8 and clock, followed by the event's id and scheduling time. The
    // clock's own time is not part of the body.
    Bytes expected = Bytes().I32(2).I32(1).I32(0).F32(8.0f).I32(2).Str("evt_x").F32(3.0f);
    EXPECT_EQ(Written(stream), expected.data);

    fpClock->Clear();
    ASSERT_TRUE(Load(expected));
    EXPECT_EQ(fpClock->GetCurrentClock(), 2);
    ASSERT_EQ(fpClock->GetTriggerCount(), 1);
    LMemoryStream again(16, -1);
    fpClock->OnSave(again);
    EXPECT_EQ(Written(again), expected.data);
}

TEST_F(LGameClockTest, AStateTriggerRoundTrips)
{
    fpClock->SetCurrentClock(1);
    ASSERT_TRUE(fpClock->ScheduleState(LString(u"sta_name"), u"Ann", 4.0f, 1));
    ASSERT_TRUE(fpClock->ScheduleState(LString(u"sta_n"), 2.5f, 4.0f, 1));
    LIState* scheduled = dynamic_cast<LIState*>(fpClock->GetTriggerAt(0)->GetItem());
    ASSERT_NE(scheduled, nullptr);
    // A time unlike the due time of 4 shows that the two are saved as separate fields.
    scheduled->SetTime(1.5f);

    LMemoryStream stream(16, -1);
    ASSERT_TRUE(fpClock->OnSave(stream));
    // A state record has kind 1, due time and clock like an event's, but then the state's time,
    // value type, id and value. The type, 3 for the string and 2 for the number, decides how the
    // value is written. Both are due at 4, so they keep their scheduling order.
    EXPECT_EQ(Written(stream), Bytes()
                                   .I32(1)
                                   .I32(2)
                                   .I32(1).F32(4.0f).I32(1).F32(1.5f).I32(3).Str("sta_name").Str("Ann")
                                   .I32(1).F32(4.0f).I32(1).F32(0.0f).I32(2).Str("sta_n").F32(2.5f)
                                   .data);
    std::vector<std::uint8_t> bytes = Written(stream);
    Bytes saved;
    saved.Raw(bytes);
    ASSERT_TRUE(Load(saved));
    LIState* loaded = dynamic_cast<LIState*>(fpClock->GetTriggerAt(0)->GetItem());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetId(), LString(u"sta_name"));
    EXPECT_EQ(loaded->GetType(), LIState::TYPE_STRING);
    EXPECT_FLOAT_EQ(loaded->GetTime(), 1.5f);
    EXPECT_EQ(*static_cast<LString*>(loaded->GetValue()), LString(u"Ann"));

    // Clock 1 was never advanced, so 4 seconds bring it exactly to the due time of the loaded
    // triggers.
    fpClock->AdvanceTime(4.0f, false);
    EXPECT_EQ(*static_cast<LString*>(fpStates->GetState(LString(u"sta_name"))->GetValue()), LString(u"Ann"));
}

TEST_F(LGameClockTest, LoadingDiscardsUnknownAndCutTriggers)
{
    // Two records are announced; the first is a whole event, the second has the unknown kind 5.
    // Loading fails there but keeps evt_a.
    Bytes unknown = Bytes().I32(0).I32(2).I32(0).F32(1.0f).I32(0).Str("evt_a").F32(0.0f).I32(5).F32(2.0f).I32(0).Str("evt_b").F32(0.0f);
    EXPECT_FALSE(Load(unknown));
    ASSERT_EQ(fpClock->GetTriggerCount(), 1);
    EXPECT_EQ(dynamic_cast<LEvent*>(fpClock->GetTriggerAt(0)->GetItem())->GetId(), LString(u"evt_a"));

    // The record ends before the event's time, so it is thrown away.
    Bytes cut = Bytes().I32(1).I32(1).I32(0).F32(1.0f).I32(0).Str("evt_a");
    EXPECT_FALSE(Load(cut));
    // evt_a from the load before is gone too: loading replaces the queue even when it fails.
    EXPECT_EQ(fpClock->GetTriggerCount(), 0);
    EXPECT_FALSE(Load(Bytes().I32(1)));
}

TEST_F(LGameClockTest, ListenerAndTriggerArgumentsAreChecked)
{
    ClockLog clocks;
    EXPECT_FALSE(fpClock->AddListener(nullptr));
    EXPECT_TRUE(fpClock->AddListener(&clocks));
    // Adding a listener twice succeeds but registers it once, so the first removal is enough and
    // the second fails.
    EXPECT_TRUE(fpClock->AddListener(&clocks));
    EXPECT_TRUE(fpClock->RemoveListener(&clocks));
    EXPECT_FALSE(fpClock->RemoveListener(&clocks));
    EXPECT_FALSE(fpClock->RemoveListener(nullptr));
    LDelayedTrigger trigger;
    EXPECT_FALSE(trigger.Set(0, 1.0f, 1, nullptr));
    EXPECT_FALSE(trigger.Fire());
    const char* clock = "vexa/time/LGameClock.cpp";
    // Set and Fire both fail without an item, yet together they leave one line. The repeated add
    // leaves none.
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ", clock, "Add listener failure. apListener == NULL.")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", clock, "RemoveListener failure.")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", clock, "RemoveListener failure. NULL arg.")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/time/LDelayedTrigger.cpp", "Missing trigger item"))));
}

} // namespace VEXA_FILE_NAMESPACE
