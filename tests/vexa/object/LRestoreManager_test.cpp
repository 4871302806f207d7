#include "object/LRestoreManager.h"

#include "Render/LRasterizerDX9Creator.h"
#include "Render/LTextureDX9Creator.h"
#include "Sound/LISoundManager.h"
#include "Sound/LSoundManagerFMODCreator.h"

#include "container/LString.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "object/LIObjectCreator.h"
#include "object/LIRestorable.h"
#include "object/LRegistry.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LGameObjectManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LMemoryStream.h"
#include "time/LDelayedTrigger.h"
#include "time/LGameClock.h"

#include "BlackboardTest.h"
#include "LiveBlocks.h"
#include "SampleData.h"
#include "testing.h"

#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

const char* const kFile = "vexa/object/LRestoreManager.cpp";

// A restorable of the tests: its body is one int; it can be told to fail
// writing or reading, or to rewind the stream to where its body began.
struct TestRestorable : LIRestorable
{
    explicit TestRestorable(const char16_t* apId) { SetRestoreId(LString(apId)); }
    bool Initialize(void*) override { return true; }
    bool OnSave(LIStream& aStream) override { return aStream.WriteInt(fValue) && fSaves; }
    bool OnLoad(LIStream& aStream, float) override
    {
        if (fRewinds) {
            aStream.SetPosition(fRewindTo);
            return true;
        }
        return aStream.ReadInt(fValue) && fLoads;
    }
    int fValue = 0;
    bool fSaves = true;
    bool fLoads = true;
    bool fRewinds = false;
    int fRewindTo = 0;
};

// Answers one object it does not own under its id.
struct FixedCreator : LIObjectCreator
{
    FixedCreator(const char16_t* apId, LIObject* apObject) : LIObjectCreator(LString(apId)), fpObject(apObject) {}
    LIObject* Create() override { return fpObject; }
    bool MakesRestorable() const override { return true; }
    LIObject* fpObject;
};

// The restore block of a fresh game, built from the record layout: three
// headers with version 0, handle 0 and an empty handle id, then the bodies.
const std::vector<std::uint8_t> kFreshGame = {
    // "eventmanager": header of 44 bytes, body: no events
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x0C, 0x00, 0x00, 0x00, 'e', 0, 'v', 0, 'e', 0, 'n', 0, 't', 0, 'm', 0, 'a', 0, 'n', 0, 'a', 0, 'g', 0, 'e', 0, 'r', 0,
    0x00, 0x00,
    0x00, 0x00, 0x00, 0x00,
    // "statemanager": header of 44 bytes, body: no states
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x0C, 0x00, 0x00, 0x00, 's', 0, 't', 0, 'a', 0, 't', 0, 'e', 0, 'm', 0, 'a', 0, 'n', 0, 'a', 0, 'g', 0, 'e', 0, 'r', 0,
    0x00, 0x00,
    0x00, 0x00, 0x00, 0x00,
    // "gameclock": header of 38 bytes, body: current clock 0, no triggers
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x09, 0x00, 0x00, 0x00, 0x67, 0x00, 0x61, 0x00, 0x6D, 0x00, 0x65, 0x00, 0x63, 0x00, 0x6C, 0x00, 0x6F, 0x00, 0x63, 0x00, 0x6B,
    0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

Bytes Header(const std::string& aRestoreId)
{
    return Bytes().F32(0.0f).U32(0).Str("").Str(aRestoreId);
}

class LRestoreManagerTest : public BlackboardTest
{
protected:
    void SetUp() override
    {
        BlackboardTest::SetUp();
        fpRestore = LRestoreManager::Get();
        fpEvents = LEventManager::Get();
        fpStates = LStateManager::Get();
        fpClock = LGameClock::Get();
    }

    // The game's registration order.
    void RegisterGame()
    {
        ASSERT_TRUE(fpRestore->AddRestorable(fpEvents));
        ASSERT_TRUE(fpRestore->AddRestorable(fpStates));
        ASSERT_TRUE(fpRestore->AddRestorable(fpClock));
    }

    // Empties the three restorables as the load screen does.
    void Empty()
    {
        fpEvents->RemoveAllEvents();
        fpStates->RemoveAllStates();
        fpClock->Clear();
    }

    bool LoadBytes(const std::vector<std::uint8_t>& aBytes, int aLength)
    {
        LMemoryStream stream(16, -1);
        stream.CreateFromBuffer(aLength, aBytes.data());
        return fpRestore->Load(stream, 0, aLength);
    }

    // Events evt_a (time 0) and evt_b (time 4), the string state sta_name,
    // clock 1 current at time 4 and one event trigger due at 6 on clock 1.
    void PlaySome()
    {
        fpClock->SetCurrentClock(1);
        fpEvents->AddEvent(LString(u"evt_a"), 0, true);
        fpClock->AdvanceTime(4.0f, true);
        fpEvents->AddEvent(LString(u"EVT_B"), 0, true);
        LIState* name = LNEW LIState();
        LString ann(u"Ann");
        name->Set(LString(u"sta_name"), LIState::TYPE_STRING, &ann);
        fpStates->AddState(name, false, false);
        ASSERT_TRUE(fpClock->ScheduleEvent(LString(u"evt_later"), 2.0f, -1));
    }

    LRestoreManager* fpRestore = nullptr;
    LEventManager* fpEvents = nullptr;
    LStateManager* fpStates = nullptr;
    LGameClock* fpClock = nullptr;
};

TEST_F(LRestoreManagerTest, FreshGameSavesTheHandBuiltBlock)
{
    RegisterGame();
    LMemoryStream stream(16, -1);
    EXPECT_TRUE(fpRestore->Save(stream, 0));
    ASSERT_EQ(kFreshGame.size(), 142u);
    EXPECT_EQ(Written(stream), kFreshGame);

    EXPECT_TRUE(LoadBytes(kFreshGame, 142));
    EXPECT_EQ(fpEvents->GetCount(), 0);
    EXPECT_EQ(fpClock->GetTriggerCount(), 0);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LRestoreManagerTest, SaveWithNothingRegisteredWritesNothing)
{
    LMemoryStream stream(16, -1);
    EXPECT_TRUE(fpRestore->Save(stream, 0));
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_TRUE(fpRestore->Load(stream, 0, 0)); // end at the position: nothing read
}

TEST_F(LRestoreManagerTest, AGameRoundTrips)
{
    RegisterGame();
    PlaySome();
    LMemoryStream saved(16, -1);
    ASSERT_TRUE(fpRestore->Save(saved, 0));
    std::vector<std::uint8_t> bytes = Written(saved);

    Empty();
    fpClock->SetCurrentClock(3);
    LMemoryStream stream(16, -1);
    stream.CreateFromBuffer(static_cast<int>(bytes.size()), bytes.data());
    ASSERT_TRUE(fpRestore->Load(stream, 0, static_cast<int>(bytes.size())));
    EXPECT_EQ(stream.GetPosition(), static_cast<int>(bytes.size()));

    ASSERT_EQ(fpEvents->GetCount(), 2);
    EXPECT_EQ(fpEvents->GetEventAt(0)->GetId(), LString(u"evt_a"));
    EXPECT_FLOAT_EQ(fpEvents->GetEventAt(0)->GetTime(), 0.0f);
    EXPECT_EQ(fpEvents->GetEventAt(1)->GetId(), LString(u"evt_b"));
    EXPECT_FLOAT_EQ(fpEvents->GetEventAt(1)->GetTime(), 4.0f);

    LIState* name = fpStates->GetState(LString(u"sta_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*static_cast<LString*>(name->GetValue()), LString(u"Ann"));
    EXPECT_EQ(fpClock->GetCurrentClock(), 1);
    EXPECT_FLOAT_EQ(fpClock->GetTime(), 4.0f);

    ASSERT_EQ(fpClock->GetTriggerCount(), 1);
    LDelayedTrigger* trigger = fpClock->GetTriggerAt(0);
    EXPECT_EQ(trigger->GetType(), LDelayedTrigger::TYPE_EVENT);
    EXPECT_FLOAT_EQ(trigger->GetTime(), 6.0f);
    EXPECT_EQ(trigger->GetClock(), 1);
    LEvent* later = dynamic_cast<LEvent*>(trigger->GetItem());
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->GetId(), LString(u"evt_later"));
    EXPECT_FLOAT_EQ(later->GetTime(), 4.0f);

    // Nothing was lost or added: saving again gives the same block.
    LMemoryStream again(16, -1);
    ASSERT_TRUE(fpRestore->Save(again, 0));
    EXPECT_EQ(Written(again), bytes);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LRestoreManagerTest, EveryTruncationLoadsSafelyAndFailsOffRecordBoundaries)
{
    RegisterGame();
    PlaySome();
    LMemoryStream saved(16, -1);
    ASSERT_TRUE(fpRestore->Save(saved, 0));
    std::vector<std::uint8_t> bytes = Written(saved);

    // Record sizes from the layouts: events evt_a and evt_b (string + float
    // each); the states sta_name ("Ann") and currenttime_clock_1 (a number);
    // current clock, count and one event trigger.
    const int events = 44 + 4 + 2 * (4 + 2 * 6 + 4);
    const int states = 44 + 4 + (4 + 4 + 4 + 2 * 9 + 4 + 2 * 4) + (4 + 4 + 4 + 2 * 20 + 4);
    const int clock = 38 + 4 + 4 + (4 + 4 + 4 + 4 + 2 * 10 + 4);
    ASSERT_EQ(static_cast<int>(bytes.size()), events + states + clock);
    const std::set<int> boundaries = {0, events, events + states, events + states + clock};

    for (int length = 0; length <= static_cast<int>(bytes.size()); ++length) {
        Empty();
        SCOPED_TRACE(length);
        EXPECT_EQ(LoadBytes(bytes, length), boundaries.count(length) == 1);
    }
}

TEST_F(LRestoreManagerTest, RecordsInAnotherOrderRestoreAllTheSame)
{
    // The clock's record first: current clock 2, one event trigger (evt_x,
    // event time 3, due 8 on clock 2); then the events a and b at 1 and 2.
    Bytes block;
    block.Then(Header("gameclock")).I32(2).I32(1).I32(0).F32(8.0f).I32(2).Str("evt_x").F32(3.0f);
    block.Then(Header("eventmanager")).I32(2).Str("a").F32(1.0f).Str("b").F32(2.0f);

    ASSERT_TRUE(LoadBytes(block.data, block.Size()));
    EXPECT_EQ(fpClock->GetCurrentClock(), 2);
    ASSERT_EQ(fpClock->GetTriggerCount(), 1);
    EXPECT_FLOAT_EQ(fpClock->GetTriggerAt(0)->GetTime(), 8.0f);
    ASSERT_EQ(fpEvents->GetCount(), 2);
    EXPECT_FLOAT_EQ(fpEvents->GetEvent(LString(u"b"))->GetTime(), 2.0f);
}

TEST_F(LRestoreManagerTest, ForeignOrStuckRecordsEndTheLoad)
{
    // A restore id that no creator makes: the body cannot be skipped.
    Bytes foreign;
    foreign.Then(Header("nosuchthing")).I32(7).Then(Header("eventmanager")).I32(0);
    EXPECT_FALSE(LoadBytes(foreign.data, foreign.Size()));
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], MatchesRegex("ERROR: vexa/object/LObjectManager\\.cpp, [0-9]+: "
                                       "Could not retrieve creator index from id: nosuchthing"));
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kFile,
                                                            "Load failure. No restorable object for id: nosuchthing")));

    // A body that leaves the stream where its record began would be read forever.
    testlog::Clear();
    TestRestorable rewinder(u"rewinder");
    rewinder.fRewinds = true;
    LRegistry::Get()->AddCreator(LNEW FixedCreator(u"rewinder", &rewinder));
    Bytes stuck = Header("rewinder").I32(1);
    EXPECT_FALSE(LoadBytes(stuck.data, stuck.Size()));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern(
                                "ASSERT FAILURE: ", kFile, "Load failure. The stream did not advance."))));

    // A header cut short.
    testlog::Clear();
    Bytes cut = Header("eventmanager");
    EXPECT_FALSE(LoadBytes(cut.data, cut.Size() - 1));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kFile, ""))));
}

TEST_F(LRestoreManagerTest, FailedRecordsAreLoggedAndPassedOverButMakeTheAnswerFalse)
{
    TestRestorable first(u"first"), second(u"second");
    LRegistry::Get()->AddCreator(LNEW FixedCreator(u"first", &first));
    LRegistry::Get()->AddCreator(LNEW FixedCreator(u"second", &second));
    ASSERT_TRUE(fpRestore->AddRestorable(&first));
    ASSERT_TRUE(fpRestore->AddRestorable(&second));
    first.fValue = 11;
    second.fValue = 22;
    first.fSaves = false;

    LMemoryStream stream(16, -1);
    EXPECT_FALSE(fpRestore->Save(stream, 0));
    Bytes expected;
    expected.Then(Header("first")).I32(11).Then(Header("second")).I32(22);
    EXPECT_EQ(Written(stream), expected.data);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kFile, "Save failure."))));

    testlog::Clear();
    first.fValue = second.fValue = 0;
    first.fLoads = false;
    EXPECT_FALSE(LoadBytes(expected.data, expected.Size()));
    EXPECT_EQ(first.fValue, 11);
    EXPECT_EQ(second.fValue, 22); // loading went on with the next record
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kFile, "Unsuccessful load."))));
}

TEST_F(LRestoreManagerTest, AHandleOfTheGameObjectManagerIsSavedAndFiledAgain)
{
    LGameObjectManager* objects = LGameObjectManager::Get();
    TestRestorable* kept = new TestRestorable(u"kept");
    kept->fValue = 5;
    unsigned int handle = objects->Add(LString(u"keeper"), kept);
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(fpRestore->AddRestorable(kept));
    LRegistry::Get()->AddCreator(LNEW FixedCreator(u"kept", kept));

    LMemoryStream stream(16, -1);
    ASSERT_TRUE(fpRestore->Save(stream, 0));
    Bytes expected = Bytes().F32(0.0f).U32(handle).Str("keeper").Str("kept").I32(5);
    EXPECT_EQ(Written(stream), expected.data);

    // Loading into a run where nothing holds that handle files the object under it again.
    LIObject* detached = nullptr;
    ASSERT_TRUE(objects->Detach(handle, &detached));
    ASSERT_TRUE(objects->RemoveHandle(handle));
    kept->fValue = 0;
    ASSERT_TRUE(LoadBytes(expected.data, expected.Size()));
    EXPECT_EQ(kept->fValue, 5);
    EXPECT_EQ(objects->GetObject(handle), kept);
    LString id;
    EXPECT_TRUE(objects->GetId(handle, id));
    EXPECT_EQ(id, LString(u"keeper"));
    EXPECT_TRUE(LogLines().empty());
    objects->Remove(handle);
}

TEST_F(LRestoreManagerTest, ASavedHandleNeverGivesAnObjectASecondOwner)
{
    // Reported as any saved handle that cannot be restored: an empty message.
    const std::string line = "";
    LGameObjectManager* objects = LGameObjectManager::Get();

    // The event manager belongs to the cleaner: filed under the saved handle
    // as well, shut-down would destroy it twice.
    Bytes singleton = Bytes().F32(0.0f).U32(0xBB000001u).Str("events").Str("eventmanager").I32(1).Str("evt_a").F32(2.0f);
    EXPECT_FALSE(LoadBytes(singleton.data, singleton.Size()));
    EXPECT_EQ(fpEvents->GetCount(), 1); // the body was read all the same
    EXPECT_EQ(objects->FindHandle(fpEvents), 0u);
    EXPECT_EQ(objects->GetHandle(LString(u"events")), 0u);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kFile, line))));

    // An object the manager keeps under one handle is not filed under another.
    testlog::Clear();
    TestRestorable* kept = new TestRestorable(u"kept");
    unsigned int handle = objects->Add(LString(u"keeper"), kept);
    LRegistry::Get()->AddCreator(LNEW FixedCreator(u"kept", kept));
    Bytes other = Bytes().F32(0.0f).U32(handle + 1).Str("other").Str("kept").I32(9);
    EXPECT_FALSE(LoadBytes(other.data, other.Size()));
    EXPECT_EQ(kept->fValue, 9);
    EXPECT_EQ(objects->FindHandle(kept), handle);
    EXPECT_EQ(objects->GetHandle(LString(u"other")), 0u);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kFile, line))));
    // TearDown shuts down: each object is destroyed once (the sanitizer
    // would stop at a second release).
}

std::vector<std::uint8_t> FixtureFile(const std::string& aRelative)
{
    std::FILE* file = std::fopen((sampledata::FixtureFolder() + "/" + aRelative).c_str(), "rb");
    std::vector<std::uint8_t> bytes;
    if (file == nullptr)
        return bytes;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(file);
    return bytes;
}

TEST_F(LRestoreManagerTest, TheSampleBlocksLoadAsTheirNamesSay)
{
    struct Case
    {
        const char* file;
        bool loads;
        int events;
        bool states; // sta_flag, sta_count and sta_name
    } cases[] = {
        {"fresh_game.bin", true, 0, false},
        {"played.bin", true, 2, true},
        {"handle_on_singleton.bin", false, 0, false},
        {"not_restorable.bin", false, 0, false},
    };
    for (const Case& c : cases) {
        Empty();
        std::vector<std::uint8_t> bytes = FixtureFile(std::string("test/restore/") + c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        EXPECT_EQ(LoadBytes(bytes, static_cast<int>(bytes.size())), c.loads) << c.file;
        EXPECT_EQ(fpEvents->GetCount(), c.events) << c.file;
        for (const char16_t* id : {u"sta_flag", u"sta_count", u"sta_name"})
            EXPECT_EQ(fpStates->GetState(LString(id)) != nullptr, c.states) << c.file;
    }
    EXPECT_EQ(LGameObjectManager::Get()->GetHandle(LString(u"events")), 0u);
}

// Keeps the object it answers, which is no restorable although the creator
// says it makes restorables.
struct KeepingCreator : LIObjectCreator
{
    KeepingCreator(const char16_t* apId, LIObject* apObject) : LIObjectCreator(LString(apId)), fpObject(apObject) {}
    LIObject* Create() override { return fpObject; }
    bool IsObjectKept() const override { return true; }
    bool MakesRestorable() const override { return true; }
    LIObject* fpObject;
};

struct PlainObject : LIObject
{
    explicit PlainObject(int* apDeaths) : fpDeaths(apDeaths) {}
    ~PlainObject() override { ++*fpDeaths; }
    int* fpDeaths;
};

TEST_F(LRestoreManagerTest, ARestoreIdOfAnyOtherCreatorEndsTheLoadAndMakesNothing)
{
    // Engine services are never made by a load: making the sound manager
    // and deleting it again would close the shared mixer for good.
    LRegistry* registry = LRegistry::Get();
    registry->AddCreator(LNEW LSoundManagerFMODCreator());
    registry->AddCreator(LNEW LTextureDX9Creator());
    registry->AddCreator(LNEW LRasterizerCreatorDX9());
    ASSERT_NE(LISoundManager::Get(), nullptr);
    ASSERT_NE(compat::testing::MixerRate(), 0);
    for (const char* id : {"timer", "soundmanager", "texture", "rasterizer"}) {
        testlog::Clear();
        Bytes record = Header(id).I32(0);
        long long before = LiveBlocks();
        EXPECT_FALSE(LoadBytes(record.data, record.Size())) << id;
        EXPECT_EQ(LiveBlocks(), before) << id;
        EXPECT_NE(compat::testing::MixerRate(), 0) << id;
        EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern(
                                    "ASSERT FAILURE: ", kFile, std::string("Load failure. No restorable object for id: ") + id))));
    }

    // An object its creator keeps stays with the creator.
    int deaths = 0;
    PlainObject plain(&deaths);
    LRegistry::Get()->AddCreator(LNEW KeepingCreator(u"plain", &plain));
    Bytes record = Header("plain").I32(0);
    EXPECT_FALSE(LoadBytes(record.data, record.Size()));
    EXPECT_EQ(deaths, 0);
}

TEST_F(LRestoreManagerTest, AddAndRemoveRefuseWhatTheListCannotTake)
{
    TestRestorable named(u"named"), unnamed(u"");
    EXPECT_TRUE(fpRestore->AddRestorable(&named));
    EXPECT_FALSE(fpRestore->AddRestorable(&named));
    EXPECT_FALSE(fpRestore->AddRestorable(&unnamed));
    EXPECT_TRUE(fpRestore->RemoveRestorable(&named));
    EXPECT_FALSE(fpRestore->RemoveRestorable(&named));
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ", kFile, "AddRestorable failure. Already added.")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", kFile, "AddRestorable failure. ID undefined.")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", kFile, "RemoveRestorable failure. Not found."))));
    testlog::Clear();
    // Destroying a registered restorable takes it out silently; one never
    // registered is reported.
    {
        TestRestorable registered(u"registered");
        fpRestore->AddRestorable(&registered);
    }
    EXPECT_TRUE(LogLines().empty());
    { TestRestorable stray(u"stray"); }
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ", kFile, "RemoveRestorable failure. Not found."))));
}

TEST_F(LRestoreManagerTest, AfterShutDownTheAccessorAnswersNullAndRestorablesSkipRemoval)
{
    TestRestorable* late = new TestRestorable(u"late");
    fpRestore->AddRestorable(late);
    delete LCleaner::Get();
    EXPECT_EQ(LRestoreManager::Get(), nullptr);
    testlog::Clear();
    delete late;
    EXPECT_TRUE(LogLines().empty());
}

class RestorableShutDownTest : public LogTest
{
};

// A run that made restorables but never the restore manager (nothing was
// saved): shut-down makes no restore manager, which the cleaner, busy
// deleting, would never delete, and which would keep the game object
// manager the cleaner deletes next. The next run saves with its own.
TEST_F(RestorableShutDownTest, ShutDownWithoutARestoreManagerMakesNone)
{
    ASSERT_NE(LGameObjectManager::Get(), nullptr);
    ASSERT_TRUE(LCleaner::Get()->AddInstance(new TestRestorable(u"unsaved")));
    delete LCleaner::Get();
    EXPECT_EQ(LRestoreManager::GetExisting(), nullptr);
    EXPECT_TRUE(LogLines().empty());

    // As the test support does between two tests of one process.
    LRegistry::ClearDestroyedFlag();
    LRestoreManager* restore = LRestoreManager::Get();
    ASSERT_NE(restore, nullptr);
    TestRestorable saved(u"saved");
    ASSERT_TRUE(restore->AddRestorable(&saved));
    LMemoryStream stream(16, -1);
    EXPECT_TRUE(restore->Save(stream, 0));
    EXPECT_GT(stream.GetPosition(), 0);
    delete LCleaner::Get();
    EXPECT_TRUE(LogLines().empty());
}

TEST(LRestoreManagerDump, ClosesWithABracketAlone)
{
    LRestoreManager* manager = LRestoreManager::Get();
    char expected[64];
    std::snprintf(expected, sizeof expected, "[LRestoreManager <%llx]",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(manager)));
    char* text = nullptr;
    manager->ToString().ToAnsi(&text);
    EXPECT_STREQ(text, expected);
    delete[] text;
    delete LCleaner::Get();
}

} // namespace VEXA_FILE_NAMESPACE
