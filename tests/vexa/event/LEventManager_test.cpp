/*
 * Exercises the single event manager: raising and finding events, calling listeners, and saving
 * and loading. AddEvent stores an event under its id and, when its last argument is true, passes
 * it to the listeners by priority. Each Listener appends its name to a trace string shared within
 * the test, so the order of calls, nested ones included, reads as text. Ids stay taken until their
 * events are removed, so a test that raises or loads the same id again has to call RemoveAllEvents
 * first.
 */
#include "event/LEventManager.h"

#include "container/LVectorString.h"
#include "event/LEvent.h"
#include "event/LEventListener.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LGameObjectManager.h"
#include "stdlib/LMemoryStream.h"
#include "time/LGameClock.h"

#include "BlackboardTest.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

const char* const kManager = "vexa/event/LEventManager.cpp";

::testing::Matcher<std::string> Line(const char* apSeverity, const std::string& aMessage)
{
    return MatchesRegex(testlog::LinePattern(apSeverity, kManager, aMessage));
}

struct Listener : LEventListener
{
    Listener(std::string* apTrace, const char* apName) : fpTrace(apTrace), fName(apName) {}
    // The name is written before fAction runs, so whatever a nested pass adds to the trace follows
    // the letter of the listener that started it. fpLast is borrowed and is valid only while the
    // event exists.
    void OnEvent(LEvent* apEvent) override
    {
        *fpTrace += fName;
        fpLast = apEvent;
        if (fAction)
            fAction(apEvent);
    }
    std::string* fpTrace;
    std::string fName;
    LEvent* fpLast = nullptr;
    std::function<void(LEvent*)> fAction;
};

LVectorString Ids(std::initializer_list<const char16_t*> aIds)
{
    LVectorString ids;
    for (const char16_t* id : aIds)
        ids.Add(LString(id));
    return ids;
}

// Wraps the bytes in a stream and passes on OnLoad's answer. Events already held stay in place,
// which the duplicate test relies on.
bool LoadInto(LEventManager* apEvents, const Bytes& aBytes)
{
    LMemoryStream stream(16, -1);
    stream.CreateFromBuffer(aBytes.Size(), aBytes.data.data());
    return apEvents->OnLoad(stream, 0.0f);
}

class LEventManagerTest : public BlackboardTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come before the manager is fetched. If the manager is null, the
        // assertion ends the set-up and the test body doesn't run.
        BlackboardTest::SetUp();
        fpEvents = LEventManager::Get();
        ASSERT_NE(fpEvents, nullptr);
    }

    LEventManager* fpEvents = nullptr;
    std::string fTrace;
};

TEST_F(LEventManagerTest, TheCreatorAnswersTheSingleInstance)
{
    LGameObjectManager* objects = LGameObjectManager::Get();
    // Creating by name answers the existing manager, and a second request doesn't make another.
    EXPECT_EQ(objects->CreateObject(LString(u"eventmanager"), nullptr), fpEvents);
    EXPECT_EQ(objects->CreateObject(LString(u"eventmanager"), nullptr), fpEvents);
    EXPECT_EQ(fpEvents->GetRestoreId(), LString(u"eventmanager"));
}

TEST_F(LEventManagerTest, AnEventIsRaisedOnceUnderItsLowerCaseId)
{
    Listener a(&fTrace, "a");
    fpEvents->AddListener(&a, 0.0f);
    EXPECT_TRUE(fpEvents->AddEvent(LString(u"EVT_Found"), 0, true));
    EXPECT_EQ(fTrace, "a");
    EXPECT_EQ(a.fpLast->GetId(), LString(u"evt_found"));
    EXPECT_TRUE(fpEvents->IsEventSet(LString(u"evt_FOUND")));
    // The id is compared in lower case and is already held, so the event is refused and no
    // listener is called: the trace stays "a".
    EXPECT_FALSE(fpEvents->AddEvent(LString(u"evt_found"), 0, true));
    EXPECT_EQ(fTrace, "a");

    LEvent* object = LNEW LEvent(LString(u"Evt_Found"));
    EXPECT_FALSE(fpEvents->AddEvent(object, 0, true)); // the caller keeps it
    delete object;
    // Both lines show the id in lower case, although the second event was built as "Evt_Found".
    EXPECT_THAT(LogLines(), ElementsAre(Line("ERROR: ", "AddEvent failure. ID duplication: evt_found"),
                                        Line("ERROR: ", "AddEvent failure. ID duplication: evt_found")));
}

TEST_F(LEventManagerTest, SpecialIdsAndListTests)
{
    // Stored on purpose: evt_never must read as not set even when an event of that id is held. In
    // the same way evt_always reads as set without having been added.
    fpEvents->AddEvent(LString(u"evt_never"), 0, false);
    fpEvents->AddEvent(LString(u"evt_a"), 0, false);
    struct Case
    {
        const char16_t* id;
        bool set;
    };
    // Both special ids are recognised with and without the underscore and in either case.
    for (const Case& c : {Case{u"evt_always", true}, Case{u"EVTALWAYS", true}, Case{u"evt_never", false},
                          Case{u"EvtNever", false}, Case{u"evt_a", true}, Case{u"evt_b", false}}) {
        SCOPED_TRACE(std::u16string(c.id).size());
        EXPECT_EQ(fpEvents->IsEventSet(LString(c.id)), c.set);
    }
    // An empty list counts as all set, but not as any set.
    EXPECT_TRUE(fpEvents->AreAllEventsSet(Ids({})));
    EXPECT_TRUE(fpEvents->AreAllEventsSet(Ids({u"EVT_A", u"evt_always"})));
    EXPECT_FALSE(fpEvents->AreAllEventsSet(Ids({u"evt_a", u"evtnever"})));
    EXPECT_FALSE(fpEvents->AreAllEventsSet(Ids({u"evt_a", u"evt_b"})));
    EXPECT_FALSE(fpEvents->IsAnyEventSet(Ids({})));
    EXPECT_TRUE(fpEvents->IsAnyEventSet(Ids({u"evt_never", u"evt_always"})));
    EXPECT_FALSE(fpEvents->IsAnyEventSet(Ids({u"evt_never", u"evt_b"})));
    EXPECT_TRUE(fpEvents->IsAnyEventSet(Ids({u"evt_b", u"Evt_A"})));
}

TEST_F(LEventManagerTest, GetWalkAndRemove)
{
    fpEvents->AddEvent(LString(u"evt_a"), 0, false);
    fpEvents->AddEvent(LString(u"evt_b"), 0, false);
    ASSERT_EQ(fpEvents->GetCount(), 2);
    EXPECT_EQ(fpEvents->GetEventAt(0)->GetId(), LString(u"evt_a"));
    EXPECT_EQ(fpEvents->GetEventAt(1)->GetId(), LString(u"evt_b"));
    EXPECT_EQ(fpEvents->GetEvent(LString(u"EVT_B")), fpEvents->GetEventAt(1));
    // The log line for a failed lookup keeps the caller's spelling, unlike the one for a duplicate
    // id.
    EXPECT_EQ(fpEvents->GetEvent(LString(u"Evt_Missing")), nullptr);

    LEvent* held = fpEvents->GetEventAt(0);
    // The output variable must be null on entry. It holds an event here, so the call is refused
    // and evt_b stays, as it does with no output variable at all.
    LEvent* out = held;
    EXPECT_FALSE(fpEvents->RemoveEvent(LString(u"evt_b"), &out));
    EXPECT_FALSE(fpEvents->RemoveEvent(LString(u"evt_b"), nullptr));
    out = nullptr;
    EXPECT_FALSE(fpEvents->RemoveEvent(LString(u"evt_c"), &out));
    EXPECT_TRUE(fpEvents->RemoveEvent(LString(u"EVT_A"), &out));
    EXPECT_EQ(out, held);
    // A removed event belongs to the caller, who deletes it.
    delete out;
    EXPECT_EQ(fpEvents->GetCount(), 1);
    EXPECT_THAT(LogLines(), ElementsAre(Line("ERROR: ", "GetEvent failure: Evt_Missing"), Line("ERROR: ", "Invalid argument."),
                                        Line("ERROR: ", "Invalid argument."), Line("ERROR: ", "RemoveEvent failure.")));
    fpEvents->RemoveAllEvents();
    EXPECT_EQ(fpEvents->GetCount(), 0);
}

TEST_F(LEventManagerTest, EventsCarryTheCurrentClocksTime)
{
    LGameClock* clock = LGameClock::Get();
    // Events take their time from whichever clock is current, so clock 2 is selected before it is
    // advanced to 12.
    clock->SetCurrentClock(2);
    clock->AdvanceTime(12.0f, false);
    fpEvents->AddEvent(LString(u"evt_now"), 0, false);
    EXPECT_FLOAT_EQ(fpEvents->GetEvent(LString(u"evt_now"))->GetTime(), 12.0f);

    // The time is taken when the event is built, not when it is added. It is created at 12 and
    // added at 15, and keeps 12.
    LEvent* early = LNEW LEvent(LString(u"evt_early"));
    clock->AdvanceTime(3.0f, false);
    ASSERT_TRUE(fpEvents->AddEvent(early, 0, false));
    EXPECT_FLOAT_EQ(early->GetTime(), 12.0f);
    char expected[96];
    std::snprintf(expected, sizeof expected, "[LEvent <%llx> id:evt_early, time:12.000000",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(early)));
    char* text = nullptr;
    early->ToString().ToAnsi(&text);
    EXPECT_STREQ(text, expected);
    delete[] text;
}

TEST_F(LEventManagerTest, ListenersAreCalledHighestPriorityFirst)
{
    Listener one(&fTrace, "1"), three(&fTrace, "3"), two(&fTrace, "2");
    EXPECT_TRUE(fpEvents->AddListener(&one, 1.0f));
    EXPECT_TRUE(fpEvents->AddListener(&three, 3.0f));
    EXPECT_TRUE(fpEvents->AddListener(&two, 2.0f));
    // Adding a listener again answers true but changes nothing. A second entry would show "2"
    // twice, and the new priority 9 would put it ahead of "3".
    EXPECT_TRUE(fpEvents->AddListener(&two, 9.0f));
    fpEvents->AddEvent(LString(u"evt_a"), 0, true);
    // With false as its last argument the event is stored silently, so the trace holds a single
    // pass.
    fpEvents->AddEvent(LString(u"evt_b"), 0, false);
    EXPECT_EQ(fTrace, "321");

    EXPECT_FALSE(fpEvents->AddListener(nullptr, 0.0f));
    EXPECT_TRUE(fpEvents->RemoveListener(&three));
    // The first call already took the listener out, so this one fails and logs.
    EXPECT_FALSE(fpEvents->RemoveListener(&three));
    EXPECT_FALSE(fpEvents->RemoveListener(nullptr));
    EXPECT_THAT(LogLines(), ElementsAre(Line("ERROR: ", "Add listener failure. apListener == NULL."),
                                        Line("ERROR: ", "RemoveListener failure."),
                                        Line("ERROR: ", "RemoveListener failure. NULL arg.")));
}

TEST_F(LEventManagerTest, AnEventRaisedInsideOnEventIsAnnouncedInANestedPass)
{
    Listener control(&fTrace, "c"), pda(&fTrace, "p"), log(&fTrace, "l");
    fpEvents->AddListener(&control, 3.0f);
    fpEvents->AddListener(&pda, 2.0f);
    fpEvents->AddListener(&log, 1.0f);
    // The case control closes the case when the final interview is done.
    control.fAction = [&](LEvent* apEvent) {
        // The id test ends the recursion: the nested pass calls this listener again with
        // evt_case_closed, which raises nothing further. The brackets in the trace enclose the
        // nested pass.
        if (apEvent->GetId() == LString(u"evt_final_interview")) {
            fTrace += "(";
            fpEvents->AddEvent(LString(u"evt_case_closed"), 0, true);
            fTrace += ")";
        }
    };
    std::vector<std::string> seen;
    log.fAction = [&](LEvent* apEvent) {
        char* id = nullptr;
        apEvent->GetId().ToAnsi(&id);
        seen.push_back(id);
        delete[] id;
    };
    fpEvents->AddEvent(LString(u"evt_final_interview"), 0, true);
    // The outer pass calls c, which starts the nested pass "cpl" in brackets, and then goes on
    // with p and l. So the last listener sees evt_case_closed before evt_final_interview, the
    // reverse of the order in which they were raised.
    EXPECT_EQ(fTrace, "c(cpl)pl");
    EXPECT_THAT(seen, ElementsAre("evt_case_closed", "evt_final_interview"));

    // Abort inside the nested pass ends only that pass; a listener removed
    // there is skipped in the outer pass as well.
    fTrace.clear();
    pda.fAction = [&](LEvent* apEvent) {
        if (apEvent->GetId() == LString(u"evt_case_closed")) {
            fpEvents->RemoveListener(&log);
            fpEvents->AbortNotify();
        }
    };
    // Both ids are still held from the first half and would be refused as duplicates.
    fpEvents->RemoveAllEvents();
    fpEvents->AddEvent(LString(u"evt_final_interview"), 0, true);
    // The nested pass stops after p, which aborts it and removes l. The outer pass still reaches
    // p, but l is no longer there to call.
    EXPECT_EQ(fTrace, "c(cp)p");

    // Outside a pass, an abort suppresses the next pass.
    fTrace.clear();
    fpEvents->AbortNotify();
    fpEvents->AddEvent(LString(u"evt_x"), 0, true);
    fpEvents->AddEvent(LString(u"evt_y"), 0, true);
    // The pending abort is used up by evt_x, so only evt_y is announced, to the two listeners that
    // remain.
    EXPECT_EQ(fTrace, "cp");
}

TEST_F(LEventManagerTest, TheBodyIsTheCountAndTheEventRecords)
{
    LMemoryStream empty(16, -1);
    EXPECT_TRUE(fpEvents->OnSave(empty));
    // With no events the body is just a 32-bit count of 0.
    EXPECT_EQ(Written(empty), Bytes().I32(0).data);

    LGameClock* clock = LGameClock::Get();
    // Moving the clock by 1 before each event gives the records different times, 1 and 2.
    clock->AdvanceTime(1.0f, false);
    fpEvents->AddEvent(LString(u"a"), 0, false);
    clock->AdvanceTime(1.0f, false);
    fpEvents->AddEvent(LString(u"b"), 0, false);
    LMemoryStream two(16, -1);
    EXPECT_TRUE(fpEvents->OnSave(two));
    // After the count, each record is the id followed by its time as a float.
    Bytes expected = Bytes().I32(2).Str("a").F32(1.0f).Str("b").F32(2.0f);
    EXPECT_EQ(Written(two), expected.data);

    fpEvents->RemoveAllEvents();
    ASSERT_TRUE(LoadInto(fpEvents, expected));
    // The time comes from the record, not from the clock, which already stands at 2.
    EXPECT_FLOAT_EQ(fpEvents->GetEvent(LString(u"a"))->GetTime(), 1.0f);
    EXPECT_FLOAT_EQ(fpEvents->GetEvent(LString(u"b"))->GetTime(), 2.0f);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LEventManagerTest, LoadingRefusesHeldIdsAndStopsAtACutRecord)
{
    Listener a(&fTrace, "a");
    fpEvents->AddListener(&a, 0.0f);
    fpEvents->AddEvent(LString(u"b"), 0, false);
    // The middle record repeats the held id b. It is skipped and makes the answer false, but
    // reading goes on to c, so the count is 3: the held b plus a and c.
    EXPECT_FALSE(LoadInto(fpEvents, Bytes().I32(3).Str("a").F32(1.0f).Str("b").F32(2.0f).Str("c").F32(3.0f)));
    EXPECT_EQ(fpEvents->GetCount(), 3);
    EXPECT_TRUE(fpEvents->IsEventSet(LString(u"c")));
    EXPECT_EQ(fTrace, ""); // loading tells nobody
    EXPECT_THAT(LogLines(), ElementsAre(Line("ERROR: ", "AddEvent failure. ID duplication: b"),
                                        Line("WARNING: ", "OnLoad warning. Could not add event: b")));

    fpEvents->RemoveAllEvents();
    // The second record breaks off: its id is whole, but one byte stands where the float belongs.
    // The event a, read before the cut, stays, and b is not added.
    EXPECT_FALSE(LoadInto(fpEvents, Bytes().I32(2).Str("a").F32(1.0f).Str("b").U8(0)));
    EXPECT_EQ(fpEvents->GetCount(), 1);
    EXPECT_FALSE(fpEvents->IsEventSet(LString(u"b")));
    // One byte is too short for the count, so loading fails. A whole count of 0 is a valid body.
    EXPECT_FALSE(LoadInto(fpEvents, Bytes().U8(2)));
    EXPECT_TRUE(LoadInto(fpEvents, Bytes().I32(0)));
}

} // namespace VEXA_FILE_NAMESPACE
