/*
 * Exercises the table of named, typed states held by one shared manager, together with its
 * listener passes and its saved form. The fixture fetches the manager, the tests put states into
 * it by raw pointer, and a set made with its last flag true runs a pass over the listeners.
 * Listeners of a test append their names to one trace string, so "bac" shows both who was told and
 * in which order. Refusals are checked by return value and often by log lines, which must agree in
 * number and order. Saved bodies are compared byte for byte with hand-built ones.
 */
#include "state/LStateManager.h"

#include "memory/LMemoryManager.h"
#include "state/LState.h"
#include "state/LStateListener.h"
#include "stdlib/LGameObjectManager.h"
#include "stdlib/LMemoryStream.h"

#include "BlackboardTest.h"

#include <functional>
#include <string>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

const char* const kManager = "vexa/state/LStateManager.cpp";
const char* const kState = "vexa/state/LState.cpp";

::testing::Matcher<std::string> Line(const char* apSeverity, const char* apFile, const std::string& aMessage)
{
    // MatchesRegex has to match the whole log line, so extra text before or after the expected
    // message fails the test.
    return MatchesRegex(testlog::LinePattern(apSeverity, apFile, aMessage));
}

// Records a notification and then optionally reacts to it. The name and the state are stored
// before the action runs: an action can therefore read fpLast to learn which state it was called
// for, and the letters of a nested pass land after the letter of the listener that started it.
struct Listener : LStateListener
{
    Listener(std::string* apTrace, const char* apName) : fpTrace(apTrace), fName(apName) {}
    void OnStateUpdated(LIState* apState) override
    {
        *fpTrace += fName;
        fpLast = apState;
        if (fAction)
            fAction();
    }
    std::string* fpTrace;
    std::string fName;
    LIState* fpLast = nullptr;
    std::function<void()> fAction;
};

class LStateManagerTest : public BlackboardTest
{
protected:
    // A null manager is a fatal failure here, and googletest then skips the test body, so the
    // tests can use fpStates without checking it.
    void SetUp() override
    {
        BlackboardTest::SetUp();
        fpStates = LStateManager::Get();
        ASSERT_NE(fpStates, nullptr);
    }

    // Builds a state and hands it to the table with both flags false. That add is silent, so
    // listeners registered earlier see only the sets that follow. The table keeps the object
    // itself, not a copy, so the returned pointer is borrowed: callers use it to inspect the state
    // but do not delete it, and it ends when the state is replaced.
    LIState* Add(const char16_t* apId, int aType, const void* apValue)
    {
        LIState* state = LNEW LIState();
        state->Set(LString(apId), aType, apValue);
        EXPECT_TRUE(fpStates->AddState(state, false, false));
        return state;
    }
    // Passing the address of a by-value parameter works because Set copies the value before this
    // call returns.
    LIState* AddBoolean(const char16_t* apId, bool aValue) { return Add(apId, LIState::TYPE_BOOLEAN, &aValue); }
    LIState* AddNumber(const char16_t* apId, float aValue) { return Add(apId, LIState::TYPE_NUMBER, &aValue); }

    // These three cast the untyped value pointer without looking at the type. Call them only on a
    // state of the matching type; a state of an unknown type has a null value and cannot be read
    // this way.
    static bool BoolOf(LIState* apState) { return *static_cast<bool*>(apState->GetValue()); }
    static float NumberOf(LIState* apState) { return *static_cast<float*>(apState->GetValue()); }
    static LString TextOf(LIState* apState) { return *static_cast<LString*>(apState->GetValue()); }

    LStateManager* fpStates = nullptr;
    std::string fTrace;
};

TEST_F(LStateManagerTest, TheCreatorAnswersTheSingleInstance)
{
    LGameObjectManager* objects = LGameObjectManager::Get();
    // Creating by name must not build a second manager: both calls give the pointer that SetUp got
    // from Get().
    LIObject* first = objects->CreateObject(LString(u"statemanager"), nullptr);
    LIObject* second = objects->CreateObject(LString(u"statemanager"), nullptr);
    EXPECT_EQ(first, fpStates);
    EXPECT_EQ(second, fpStates);
    EXPECT_EQ(fpStates->GetRestoreId(), LString(u"statemanager"));
}

// Set folds the id to lower case, and GetState and HasState fold the id they are asked for. The
// SetState forms without a type name compare it as given, so "STA_Door" is found by GetState but
// not by SetState.
TEST_F(LStateManagerTest, IdsAreStoredLowerCaseAndOnlyLookupsFoldThem)
{
    LIState* door = AddBoolean(u"STA_Door", false);
    EXPECT_EQ(door->GetId(), LString(u"sta_door"));
    EXPECT_EQ(fpStates->GetState(LString(u"STA_Door")), door);
    EXPECT_TRUE(fpStates->HasState(LString(u"sta_DOOR")));
    EXPECT_FALSE(fpStates->HasState(LString(u"sta_window")));

    bool open = true;
    EXPECT_FALSE(fpStates->SetState(LString(u"STA_Door"), u"true", false));
    EXPECT_FALSE(fpStates->SetState(LString(u"STA_Door"), static_cast<const void*>(&open), false));
    // An empty id, an empty text and a null value are all refused with the same message, before
    // any value is changed.
    EXPECT_FALSE(fpStates->SetState(LString(), u"true", false));
    EXPECT_FALSE(fpStates->SetState(LString(u"sta_door"), u"", false));
    EXPECT_FALSE(fpStates->SetState(LString(u"sta_door"), static_cast<const void*>(nullptr), false));
    EXPECT_FALSE(BoolOf(door));
    EXPECT_THAT(LogLines(), ElementsAre(Line("ERROR: ", kManager, "SetState failure. ID not found:STA_Door, value:true"),
                                        Line("ERROR: ", kManager, "SetState failure. ID not found:STA_Door"),
                                        Line("ERROR: ", kManager, "SetState failure. Invalid arg."),
                                        Line("ERROR: ", kManager, "SetState failure. Invalid arg."),
                                        Line("ERROR: ", kManager, "SetState failure. Invalid arg.")));
}

TEST_F(LStateManagerTest, TextIsParsedByTheStatesTypeAndEverySetIsStamped)
{
    // Starts as true so that the next set is visible: "1" is accepted for a boolean but parses as
    // false, while "TRUE" counts as true in capitals too.
    LIState* flag = AddBoolean(u"sta_flag", true);
    LIState* count = AddNumber(u"sta_count", 0.0f);
    LString x(u"x");
    LIState* name = Add(u"sta_name", LIState::TYPE_STRING, &x);
    EXPECT_TRUE(fpStates->SetState(LString(u"sta_flag"), u"1", false));
    EXPECT_FALSE(BoolOf(flag));
    EXPECT_TRUE(fpStates->SetState(LString(u"sta_flag"), u"TRUE", false));
    EXPECT_TRUE(BoolOf(flag));
    Wait(2.5f);
    EXPECT_TRUE(fpStates->SetState(LString(u"sta_count"), u"2.5", false));
    EXPECT_FLOAT_EQ(NumberOf(count), 2.5f);
    EXPECT_FLOAT_EQ(count->GetTime(), 2.5f);
    Wait(1.0f);
    float same = 2.5f;
    // Setting the value already held still renews the time: 2.5 from the first wait plus 1.0 gives
    // 3.5.
    EXPECT_TRUE(fpStates->SetState(LString(u"sta_count"), static_cast<const void*>(&same), false));
    EXPECT_FLOAT_EQ(count->GetTime(), 3.5f);
    EXPECT_TRUE(fpStates->SetState(LString(u"sta_name"), u"Ann", false));
    EXPECT_EQ(TextOf(name), LString(u"Ann"));
    // The stamp belongs to the single state. The flag was last set before the first wait, so it
    // still says 0.
    EXPECT_FLOAT_EQ(flag->GetTime(), 0.0f);
}

// Priorities 5, 10 and 5 for a, b and c give "bac": the highest goes first, and equal priorities
// keep the order in which they were added. Adding a again with 100 returns true but does not move
// it to the front.
TEST_F(LStateManagerTest, ListenersAreCalledHighestPriorityFirstOnEverySet)
{
    Listener a(&fTrace, "a"), b(&fTrace, "b"), c(&fTrace, "c");
    EXPECT_TRUE(fpStates->AddListener(&a, 5.0f));
    EXPECT_TRUE(fpStates->AddListener(&b, 10.0f));
    EXPECT_TRUE(fpStates->AddListener(&c, 5.0f));
    EXPECT_TRUE(fpStates->AddListener(&a, 100.0f)); // already there: no change
    EXPECT_FALSE(fpStates->AddListener(nullptr, 1.0f));
    LIState* door = AddBoolean(u"sta_door", true);
    fpStates->SetState(LString(u"sta_door"), u"true", true);
    EXPECT_EQ(fTrace, "bac");
    EXPECT_EQ(a.fpLast, door);
    fTrace.clear();
    fpStates->SetState(LString(u"sta_door"), u"true", true); // same value: told again
    // The last argument is false here, so this set adds nothing to the trace; the second "bac"
    // comes from the line before.
    fpStates->SetState(LString(u"sta_door"), u"false", false);
    EXPECT_EQ(fTrace, "bac");

    EXPECT_TRUE(fpStates->RemoveListener(&b));
    // Removing a listener that is no longer there returns false without a log line. Only the null
    // argument is reported.
    EXPECT_FALSE(fpStates->RemoveListener(&b));
    EXPECT_FALSE(fpStates->RemoveListener(nullptr));
    EXPECT_THAT(LogLines(), ElementsAre(Line("ERROR: ", kManager, "AddListener failure. NULL arg."),
                                        Line("ERROR: ", kManager, "RemoveListener failure. NULL arg.")));
}

TEST_F(LStateManagerTest, TheTypedFormCreatesAndAnnouncesTwice)
{
    Listener a(&fTrace, "a"), b(&fTrace, "b");
    fpStates->AddListener(&a, 1.0f);
    fpStates->AddListener(&b, 0.0f);
    Wait(4.0f);
    // A new id gives two passes, hence "abab", whereas the later set of the existing sta_n gives
    // one, "ab". Type names are accepted in any of the letter cases tried here, and "text" means
    // the same type as "string".
    EXPECT_TRUE(fpStates->SetState(LString(u"sta_n"), LString(u"Number"), LString(u"2.5"), true));
    EXPECT_EQ(fTrace, "abab");
    LIState* n = fpStates->GetState(LString(u"sta_n"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetType(), LIState::TYPE_NUMBER);
    EXPECT_FLOAT_EQ(NumberOf(n), 2.5f);
    EXPECT_FLOAT_EQ(n->GetTime(), 4.0f);

    fTrace.clear();
    EXPECT_TRUE(fpStates->SetState(LString(u"sta_t"), LString(u"text"), LString(u"hello"), false));
    EXPECT_EQ(fpStates->GetState(LString(u"sta_t"))->GetType(), LIState::TYPE_STRING);
    EXPECT_TRUE(fpStates->SetState(LString(u"sta_b"), LString(u"BOOLEAN"), LString(u"True"), false));
    EXPECT_TRUE(BoolOf(fpStates->GetState(LString(u"sta_b"))));
    // An existing state keeps its type: the text is parsed as a number.
    EXPECT_TRUE(fpStates->SetState(LString(u"sta_n"), LString(u"string"), LString(u"7"), true));
    EXPECT_EQ(n->GetType(), LIState::TYPE_NUMBER);
    EXPECT_FLOAT_EQ(NumberOf(n), 7.0f);
    EXPECT_EQ(fTrace, "ab");
}

// Unlike the untyped SetState forms, the typed form reaches a state stored under another letter
// case. It changes the stored object in place, so the door pointer stays valid, and the listener
// is told once rather than twice.
TEST_F(LStateManagerTest, TheTypedFormInAnotherLetterCaseSetsTheStoredState)
{
    Listener a(&fTrace, "a");
    fpStates->AddListener(&a, 0.0f);
    LIState* door = AddBoolean(u"sta_door", false);
    EXPECT_TRUE(fpStates->SetState(LString(u"STA_DOOR"), LString(u"boolean"), LString(u"true"), true));
    EXPECT_TRUE(BoolOf(door));
    EXPECT_EQ(fpStates->GetState(LString(u"sta_door")), door);
    EXPECT_EQ(fTrace, "a"); // the refused new state was never announced
    EXPECT_EQ(a.fpLast, door);
}

TEST_F(LStateManagerTest, AddStateReplacesOnlyWhenAskedAndKeepsTheStoredObjectItself)
{
    Listener a(&fTrace, "a");
    fpStates->AddListener(&a, 0.0f);
    LIState* first = AddNumber(u"sta_x", 1.0f);

    LIState* second = LNEW LIState();
    float two = 2.0f;
    // The id folds to sta_x and so collides with the first state.
    second->Set(LString(u"STA_X"), LIState::TYPE_NUMBER, &two);
    // A refused add leaves the object with the caller. It is not destroyed, which is why second
    // can be offered again below.
    EXPECT_FALSE(fpStates->AddState(second, true, false));
    EXPECT_EQ(fpStates->GetState(LString(u"sta_x")), first);
    EXPECT_EQ(fTrace, "");

    EXPECT_TRUE(fpStates->AddState(first, true, true)); // the stored object itself stays
    EXPECT_EQ(fpStates->GetState(LString(u"sta_x")), first);
    EXPECT_FLOAT_EQ(NumberOf(first), 1.0f);

    // The pointer first is dead after this call and must not be read again. The two accepted adds
    // announce once each, giving "aa"; the refused one added no letter.
    EXPECT_TRUE(fpStates->AddState(second, true, true)); // the old one is destroyed
    EXPECT_EQ(fpStates->GetState(LString(u"sta_x")), second);
    EXPECT_EQ(fTrace, "aa");
    EXPECT_FALSE(fpStates->AddState(nullptr, false, false));
    EXPECT_THAT(LogLines(), ElementsAre(Line("ERROR: ", kManager, "AddState failure. NULL arg.")));
}

TEST_F(LStateManagerTest, APassWorksOnItsSnapshot)
{
    Listener a(&fTrace, "a"), b(&fTrace, "b"), c(&fTrace, "c"), late(&fTrace, "L");
    fpStates->AddListener(&a, 3.0f);
    fpStates->AddListener(&b, 2.0f);
    fpStates->AddListener(&c, 1.0f);
    AddBoolean(u"sta_s", true);
    // Changes the listener list while a pass over it is running. The removed b is skipped although
    // its turn had not come yet, and the added L waits for the next pass despite its higher
    // priority: first "ac", then "Lac".
    a.fAction = [&] {
        fpStates->RemoveListener(&b);
        fpStates->AddListener(&late, 10.0f);
        a.fAction = nullptr;
    };
    fpStates->SetState(LString(u"sta_s"), u"true", true);
    EXPECT_EQ(fTrace, "ac");
    fTrace.clear();
    fpStates->SetState(LString(u"sta_s"), u"true", true);
    EXPECT_EQ(fTrace, "Lac");
}

TEST_F(LStateManagerTest, AbortEndsTheInnermostPassOrSuppressesTheNext)
{
    Listener a(&fTrace, "a"), b(&fTrace, "b"), c(&fTrace, "c");
    fpStates->AddListener(&a, 3.0f);
    fpStates->AddListener(&b, 2.0f);
    fpStates->AddListener(&c, 1.0f);
    AddBoolean(u"sta_s", true);
    AddBoolean(u"sta_inner", true);
    // Called inside a pass, the abort stops it after the current listener, so c is not reached.
    b.fAction = [&] { fpStates->AbortNotify(); };
    fpStates->SetState(LString(u"sta_s"), u"true", true);
    EXPECT_EQ(fTrace, "ab");

    fTrace.clear();
    b.fAction = nullptr;
    // Called outside a pass, the abort is kept for the next one and used up by it: the first set
    // below tells nobody, the second tells all three.
    fpStates->AbortNotify();
    fpStates->SetState(LString(u"sta_s"), u"true", true);
    EXPECT_EQ(fTrace, "");
    fpStates->SetState(LString(u"sta_s"), u"true", true);
    EXPECT_EQ(fTrace, "abc");

    // A nested pass started by a, aborted by b inside it: the outer pass goes on.
    fTrace.clear();
    a.fAction = [&] {
        a.fAction = nullptr;
        // The brackets mark in the trace where the nested pass begins and ends.
        fTrace += "(";
        fpStates->SetState(LString(u"sta_inner"), u"true", true);
        fTrace += ")";
    };
    b.fAction = [&] {
        // True only while b is being told of sta_inner, so the abort falls in the nested pass. In
        // the outer pass fpLast is sta_s and b lets c have its turn.
        if (fpStates->GetState(LString(u"sta_inner")) == b.fpLast)
            fpStates->AbortNotify();
    };
    fpStates->SetState(LString(u"sta_s"), u"true", true);
    EXPECT_EQ(fTrace, "a(ab)bc");
}

TEST_F(LStateManagerTest, NestedPassesKeepTheirOwnSnapshots)
{
    Listener a(&fTrace, "a"), b(&fTrace, "b"), c(&fTrace, "c");
    fpStates->AddListener(&a, 3.0f);
    fpStates->AddListener(&b, 2.0f);
    fpStates->AddListener(&c, 1.0f);
    AddBoolean(u"sta_outer", true);
    // b reacts to the outer state by setting another one and, inside that
    // nested pass, c drops itself: it is skipped in both passes.
    b.fAction = [&] {
        // Without this test b would answer its own announcements of sta_inner with another set,
        // and the nesting would not end.
        if (b.fpLast == fpStates->GetState(LString(u"sta_outer")))
            fpStates->SetState(LString(u"sta_inner"), LString(u"boolean"), LString(u"true"), true);
    };
    c.fAction = [&] { fpStates->RemoveListener(&c); };
    fpStates->SetState(LString(u"sta_outer"), u"true", true);
    // Outer: a, b -> nested typed set announces twice: a b c (c leaves), a b; outer c skipped.
    EXPECT_EQ(fTrace, "ababcab");
}

// The three state records sta_b (boolean true, time 1), sta_n (number 2.5,
// time 2) and sta_s (string "Ann", time 3), written out by hand.
Bytes ThreeStates()
{
    // A record is the time, the type number, the id and then the value, whose form follows the
    // type: one byte for 1, a float for 2, a string for 3. The count of records comes first.
    Bytes bytes;
    bytes.I32(3);
    bytes.F32(1.0f).I32(1).Str("sta_b").U8(1);
    bytes.F32(2.0f).I32(2).Str("sta_n").F32(2.5f);
    bytes.F32(3.0f).I32(3).Str("sta_s").Str("Ann");
    return bytes;
}

// Feeds hand-made bytes to OnLoad and returns its answer. The stream is gone when this returns, so
// the loaded states must not depend on it.
bool LoadInto(LStateManager* apStates, const Bytes& aBytes)
{
    LMemoryStream stream(16, -1);
    stream.CreateFromBuffer(aBytes.Size(), aBytes.data.data());
    return apStates->OnLoad(stream, 0.0f);
}

TEST_F(LStateManagerTest, TheBodyIsTheCountAndTheStateRecords)
{
    LMemoryStream empty(16, -1);
    EXPECT_TRUE(fpStates->OnSave(empty));
    EXPECT_EQ(Written(empty), Bytes().I32(0).data);

    LString ann(u"Ann");
    LIState* name = Add(u"sta_name", LIState::TYPE_STRING, &ann);
    // Sets the time by hand so that the expected record has a known first field.
    name->SetTime(3.0f);
    LMemoryStream one(16, -1);
    EXPECT_TRUE(fpStates->OnSave(one));
    EXPECT_EQ(Written(one), Bytes().I32(1).F32(3.0f).I32(3).Str("sta_name").Str("Ann").data);

    // Loading empties the table first and reads every type back.
    ASSERT_TRUE(LoadInto(fpStates, ThreeStates()));
    EXPECT_FALSE(fpStates->HasState(LString(u"sta_name")));
    LIState* b = fpStates->GetState(LString(u"sta_b"));
    LIState* n = fpStates->GetState(LString(u"sta_n"));
    LIState* s = fpStates->GetState(LString(u"sta_s"));
    ASSERT_TRUE(b != nullptr && n != nullptr && s != nullptr);
    EXPECT_TRUE(BoolOf(b));
    EXPECT_FLOAT_EQ(b->GetTime(), 1.0f);
    EXPECT_FLOAT_EQ(NumberOf(n), 2.5f);
    EXPECT_EQ(TextOf(s), LString(u"Ann"));
    // Saving what was just loaded must give the same bytes, which checks times, ids, values and
    // record order in one comparison.
    LMemoryStream again(16, -1);
    EXPECT_TRUE(fpStates->OnSave(again));
    EXPECT_EQ(Written(again), ThreeStates().data);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LStateManagerTest, AStateWithoutTypeIsWrittenSoTheReaderStaysInStep)
{
    LIState fresh;
    LMemoryStream stream(16, -1);
    // Write answers false, yet the time, the type and the id are already in the stream; only the
    // value is left out.
    EXPECT_FALSE(fresh.Write(stream));
    EXPECT_EQ(Written(stream), Bytes().F32(0.0f).I32(0).Str("").data);
    EXPECT_TRUE(LogLines().empty()); // never set: refused without a report

    // A type outside 0 to 3 is written the same way and reported.
    LIState odd;
    float value = 1.0f;
    ASSERT_TRUE(odd.Set(LString(u"sta_odd"), 7, &value));
    LMemoryStream oddStream(16, -1);
    EXPECT_FALSE(odd.Write(oddStream));
    EXPECT_EQ(Written(oddStream), Bytes().F32(0.0f).I32(7).Str("sta_odd").data);
    EXPECT_THAT(LogLines(), ElementsAre(Line("ERROR: ", kState, "Write failure. Invalid type.")));
}

TEST_F(LStateManagerTest, LoadingStopsAtTheFirstBadRecord)
{
    Bytes bytes;
    bytes.I32(3);
    bytes.F32(1.0f).I32(1).Str("sta_a").U8(1);
    // Type 0 has no value to read, so loading ends here. The state read before it stays in the
    // table, and the valid third record is not reached: a failed load is not rolled back.
    bytes.F32(0.0f).I32(0).Str("sta_zero");
    bytes.F32(1.0f).I32(1).Str("sta_c").U8(1);
    EXPECT_FALSE(LoadInto(fpStates, bytes));
    EXPECT_TRUE(fpStates->HasState(LString(u"sta_a")));
    EXPECT_FALSE(fpStates->HasState(LString(u"sta_zero")));
    EXPECT_FALSE(fpStates->HasState(LString(u"sta_c")));
    EXPECT_THAT(LogLines(), ElementsAre(Line("ERROR: ", kState, "Read failure. Invalid type.")));

    // A record cut short adds nothing either.
    testlog::Clear();
    // The string value announces three characters and the data ends there.
    Bytes cut = Bytes().I32(1).F32(1.0f).I32(3).Str("sta_s").U32(3);
    EXPECT_FALSE(LoadInto(fpStates, cut));
    EXPECT_EQ(fpStates->GetState(LString(u"sta_s")), nullptr);
    // One byte is too short even for the four-byte count.
    EXPECT_FALSE(LoadInto(fpStates, Bytes().U8(1)));
}

TEST_F(LStateManagerTest, LoadingTwoRecordsOfOneIdKeepsTheFirst)
{
    Bytes bytes;
    bytes.I32(2);
    bytes.F32(1.0f).I32(2).Str("sta_a").F32(1.0f);
    bytes.F32(2.0f).I32(2).Str("sta_a").F32(2.0f);
    EXPECT_FALSE(LoadInto(fpStates, bytes));
    EXPECT_FLOAT_EQ(NumberOf(fpStates->GetState(LString(u"sta_a"))), 1.0f);
    // The container reports the duplicate key first, then the manager reports that its own add
    // failed.
    EXPECT_THAT(LogLines(), ElementsAre(Line("ERROR: ", "vexa/container/LHashKeyList.cpp", "AddAt failure. Duplicate key:sta_a"),
                                        Line("ASSERT FAILURE: ", kManager, "Add failure.")));
}

// Uses states without the fixture or a manager, so it has to clear the log itself.
TEST(LIStateTest, SetCopiesTheValueAndRefusesBadArguments)
{
    testlog::Clear();
    LIState state;
    float value = 1.5f;
    EXPECT_FALSE(state.Set(LString(), LIState::TYPE_NUMBER, &value));
    EXPECT_FALSE(state.Set(LString(u"sta_x"), LIState::TYPE_NUMBER, nullptr));
    // An unknown type name is refused without a log line, which is why the list at the end has no
    // entry for it.
    EXPECT_FALSE(state.Set(LString(u"sta_x"), LString(u"colour"), &value));
    EXPECT_TRUE(state.Set(LString(u"STA_X"), LString(u"NUMBER"), &value));
    // Changing the source afterwards shows that the state holds its own copy, still 1.5.
    value = 9.0f;
    EXPECT_EQ(state.GetId(), LString(u"sta_x"));
    EXPECT_FLOAT_EQ(*static_cast<float*>(state.GetValue()), 1.5f);

    LIState untyped;
    // A type given as a number is not checked as a name is: 7 is accepted, but the state gets no
    // value, and a later SetValue fails.
    EXPECT_TRUE(untyped.Set(LString(u"sta_u"), 7, &value));
    EXPECT_EQ(untyped.GetValue(), nullptr);
    EXPECT_FALSE(untyped.SetValue(LString(u"1")));
    EXPECT_THAT(testlog::Lines(), ElementsAre(Line("ERROR: ", kState, "Set failure. Invalid id."),
                                              Line("ERROR: ", kState, "Set failure. NULL arg."),
                                              Line("ERROR: ", kState, "SetValue failure. Invalid type.")));
}

TEST_F(LStateManagerTest, DumpListsTheStatesByType)
{
    AddBoolean(u"sta_b", true);
    AddNumber(u"sta_n", 2.5f);
    LString ann(u"Ann");
    Add(u"sta_s", LIState::TYPE_STRING, &ann);
    // Drops earlier lines so that the comparison sees the dump alone. The lines are compared
    // exactly, spaces included, and the number is printed with six decimals.
    testlog::Clear();
    fpStates->Dump();
    std::string rule(40, '-');
    EXPECT_THAT(LogLines(), ElementsAre(rule, "STATES", rule, "<boolean>: sta_b: true", " <number>:sta_n: 2.500000",
                                        " <string>:sta_s: Ann", rule));
}

} // namespace VEXA_FILE_NAMESPACE
