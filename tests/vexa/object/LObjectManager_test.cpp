/*
 * Exercises the store that files objects under both a string id and a handle. A handle carries the
 * manager's number in its top byte and an index below it, and the index comes from a counter that
 * managers share. A record and its object have separate lives: the object can be destroyed,
 * detached or swapped while the record stays. A filed object belongs to its manager, while a
 * refused one stays with the caller, which is why the refused objects here live on the stack. Many
 * checks compare logged lines by position, so the order of the calls decides what is expected.
 */
#include "object/LObjectManager.h"

#include "container/LString.h"
#include "object/LRegistry.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LGameObjectManager.h"
#include "stdlib/VEXAObjectManager.h"

#include "ObjectFixtures.h"
#include "TestLog.h"

namespace VEXA_FILE_NAMESPACE {

class LObjectManagerTest : public LogTest
{
protected:
    // Deleting the cleaner shuts the singletons down, and afterwards LRegistry::Get answers null
    // for the rest of the process. A test that uses the registry therefore cannot follow another
    // one in the same process.
    void TearDown() override { delete LCleaner::Get(); }
};

// Runs first in its process (ctest runs every test alone): the handle
// counter starts at 1.
TEST_F(LObjectManagerTest, HandleIndicesComeFromOneSharedCounter)
{
    LObjectManager gestures(LString(u"gestureanimmanager"), 136);
    LObjectManager textures(LString(u"texturemanager"), 120);
    unsigned first = gestures.Add(LString(u"g1"), new CountedObject());
    unsigned second = gestures.Add(LString(u"g2"), new CountedObject());
    unsigned third = textures.Add(LString(u"t1"), new CountedObject());
    // 136 is 0x88 and 120 is 0x78, each placed in the top byte. The index runs on from 2 to 3
    // across the two managers, so even their low parts do not collide.
    EXPECT_EQ(first, 0x88000001u);
    EXPECT_EQ(second, 0x88000002u);
    EXPECT_EQ(third, 0x78000003u);
}

// Runs alone in its process too, so the counter stands at 1 when a saved
// game files the handles of indices 1 and 2.
TEST_F(LObjectManagerTest, AddSkipsHandlesThatRestoreHandleTook)
{
    LObjectManager manager(LString(u"gameobjectmanager"), 187);
    int deaths = 0;
    ASSERT_TRUE(manager.RestoreHandle(0xBB000001u, LString(u"saved1"), new CountedObject(&deaths)));
    // A saved value without the manager's bits is filed with them.
    ASSERT_TRUE(manager.RestoreHandle(0x00000002u, LString(u"saved2"), new CountedObject(&deaths)));
    // Indices 1 and 2 would give 0xBB000001 and 0xBB000002, both filed above, so Add moves on to
    // 3.
    EXPECT_EQ(manager.Add(LString(u"new"), new CountedObject(&deaths)), 0xBB000003u);
    EXPECT_EQ(manager.GetHandle(LString(u"saved1")), 0xBB000001u);
    EXPECT_EQ(manager.GetHandle(LString(u"saved2")), 0xBB000002u);
    EXPECT_TRUE(LogLines().empty());

    // That filed value is in use, however the saved value is written.
    CountedObject again(&deaths);
    // With the manager's bits added, 3 becomes 0xBB000003, the handle Add has just given to "new".
    // The refusal leaves "again" with this function, which destroys it as a local.
    EXPECT_FALSE(manager.RestoreHandle(0x00000003u, LString(u"again"), &again));
    EXPECT_THAT(LogLines(), ::testing::ElementsAre(::testing::MatchesRegex(testlog::LinePattern(
                                "ERROR: ", "vexa/object/LObjectManager.cpp", "Saved handle could not be restored."))));
    // The manager is declared before deaths and so is destroyed after it. Emptying it here lets
    // the three filed objects count their deaths while the counter still exists.
    manager.RemoveAll();
    EXPECT_EQ(deaths, 3);
}

TEST_F(LObjectManagerTest, LockCountIsAUseCount)
{
    LObjectManager manager(LString(u"texturemanager"), 120);
    int deaths = 0;
    unsigned handle = manager.Add(LString(u"wall"), new CountedObject(&deaths));
    ASSERT_NE(handle, 0u);
    EXPECT_TRUE(manager.Lock(handle));
    EXPECT_TRUE(manager.Lock(handle));
    EXPECT_TRUE(manager.IsLocked(handle));
    // Two locks were taken, so this call only brings the count from 2 to 1 and the object lives.
    // The next one reaches 0, which destroys the object and removes its record, id included.
    EXPECT_TRUE(manager.Unlock(handle));
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(manager.Unlock(handle, true));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(manager.GetHandle(LString(u"wall")), 0u);

    unsigned never = manager.Add(LString(u"never locked"), new CountedObject(&deaths));
    // An object whose count is already 0 is destroyed by an unlock too, so Unlock must not be
    // called on an unlocked object that is still needed.
    EXPECT_TRUE(manager.Unlock(never));
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(manager.GetHandle(LString(u"never locked")), 0u);
    // Handle 0 is what Add returns on failure; unlocking it is refused without a log line, unlike
    // Destroy(0) in the next test.
    EXPECT_FALSE(manager.Unlock(0));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LObjectManagerTest, ValidityIsABitTest)
{
    LObjectManager api(LString(u"apiobjectmanager"), 170);
    LObjectManager game(LString(u"gameobjectmanager"), 187);
    unsigned gameHandle = game.Add(LString(u"x"), new CountedObject());
    // A handle passes when its top byte contains all the bits of the manager's number: 0xBB & 0xAA
    // is 0xAA, so api accepts a handle that game issued. Passing says nothing about whether the
    // handle is filed here.
    EXPECT_TRUE(api.IsValidHandle(gameHandle));
    EXPECT_FALSE(api.Destroy(gameHandle)); // passes the test, not found
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex("ERROR: vexa/object/LObjectManager\\.cpp, [0-9]+: Invalid handle\\."));

    testlog::Clear();
    EXPECT_FALSE(game.Destroy(0));
    // The test is not symmetric: 0xAA & 0xBB is 0xAA, not 0xBB, so game turns down a handle with
    // api's number.
    EXPECT_FALSE(game.GetObject(0xAA000001u));
    lines = LogLines();
    // Each of the two refused calls logs an error and then an assertion with no text, which makes
    // four lines. A handle that passes the bit test but is not filed gave just one line, ending in
    // a full stop instead of an exclamation mark.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": Invalid handle!"));
    EXPECT_THAT(lines[1], ::testing::MatchesRegex("ASSERT FAILURE: vexa/object/LObjectManager\\.cpp, [0-9]+: "));
    EXPECT_THAT(lines[2], ::testing::EndsWith(": Invalid handle!"));
}

TEST_F(LObjectManagerTest, DestroyRemoveAndDetach)
{
    // Declared first: the manager's destructor deletes "b", which counts here.
    int deaths = 0;
    LObjectManager manager(LString(u"texturemanager"), 120);
    unsigned handle = manager.Add(LString(u"a"), new CountedObject(&deaths));
    // Destroy by handle deletes the object but keeps the record. The handle then yields null with
    // a logged message until RemoveHandle drops the emptied record and frees the id.
    EXPECT_TRUE(manager.Destroy(handle));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(manager.GetObject(handle), nullptr);
    EXPECT_TRUE(manager.RemoveHandle(handle));
    EXPECT_EQ(manager.GetHandle(LString(u"a")), 0u);

    unsigned held = manager.Add(LString(u"b"), new CountedObject(&deaths));
    // RemoveHandle drops only records without an object; otherwise the object would be left with
    // no owner.
    EXPECT_FALSE(manager.RemoveHandle(held));
    EXPECT_NE(manager.GetObject(held), nullptr);
    manager.Lock(held);
    // The lock blocks both removal and destruction, and the two refusals produce a single message
    // between them.
    EXPECT_FALSE(manager.Remove(held));
    EXPECT_FALSE(manager.Destroy(LString(u"b")));

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(
                              std::string(": No object defined for handle: ") + std::to_string(int(handle))));
    EXPECT_THAT(lines[1], ::testing::EndsWith(": Attempt to remove handle to valid object."));
    EXPECT_THAT(lines[2], ::testing::EndsWith(": Attempt to destroy object with locked handle."));

    testlog::Clear();
    unsigned detached = manager.Add(LString(u"c"), new CountedObject(&deaths));
    LIObject* out = nullptr;
    // Detach passes ownership to the caller, hence the delete below, but leaves an empty record
    // under the same handle. That is why a second Detach and the final Remove still succeed.
    EXPECT_TRUE(manager.Detach(LString(u"c"), &out));
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(manager.Detach(detached, &out)); // nothing left: out untouched
    delete out;
    EXPECT_TRUE(manager.Remove(detached));
    // Counts "a" and "c"; "b" is still locked in the manager and dies with it.
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LObjectManagerTest, IdsAreCheckedAndTheEmptyIdIsRefusedByIdOperations)
{
    LObjectManager manager(LString(u"texturemanager"), 120);
    EXPECT_NE(manager.Add(LString(u"dup"), new CountedObject()), 0u);
    CountedObject spare;
    EXPECT_EQ(manager.Add(LString(u"dup"), &spare), 0u);
    // Add accepts an empty id, so such an object can be reached by its handle only: the lookup by
    // empty id below is refused with an error and an assertion.
    unsigned empty = manager.Add(LString(), new CountedObject());
    EXPECT_NE(empty, 0u);
    EXPECT_EQ(manager.GetObject(LString()), nullptr);
    // Destroy and GetObject both fail on the absent id, yet only one message comes from the pair.
    EXPECT_FALSE(manager.Destroy(LString(u"absent")));
    EXPECT_EQ(manager.GetObject(LString(u"absent")), nullptr);

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": Attempt to add an ID already in use: dup"));
    EXPECT_THAT(lines[1], ::testing::EndsWith(": Attempted use of empty id."));
    EXPECT_THAT(lines[2], ::testing::MatchesRegex("ASSERT FAILURE: .*: "));
    EXPECT_THAT(lines[3], ::testing::EndsWith(": Invalid ID: absent"));
}

TEST_F(LObjectManagerTest, RemoveAllDestroysLockedObjectsToo)
{
    int deaths = 0;
    {
        LObjectManager manager(LString(u"texturemanager"), 120);
        unsigned a = manager.Add(LString(u"a"), new CountedObject(&deaths));
        manager.Add(LString(u"b"), new CountedObject(&deaths));
        // RemoveAll ignores use counts, so a lock gives no protection against it. The manager
        // stays usable afterwards, and its destructor deletes "c" at the end of the inner scope,
        // bringing deaths to 3.
        manager.Lock(a);
        manager.RemoveAll();
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(manager.GetHandle(LString(u"a")), 0u);
        manager.Add(LString(u"c"), new CountedObject(&deaths));
    }
    EXPECT_EQ(deaths, 3);
}

TEST_F(LObjectManagerTest, RestoreReplaceAndSetObject)
{
    LObjectManager manager(LString(u"gameobjectmanager"), 187);
    CountedObject* restored = new CountedObject();
    EXPECT_TRUE(manager.RestoreHandle(0x00000042u, LString(u"saved"), restored));
    EXPECT_EQ(manager.GetHandle(LString(u"saved")), 0xBB000042u);
    EXPECT_EQ(manager.FindHandle(restored), 0xBB000042u);
    CountedObject spare;
    EXPECT_FALSE(manager.RestoreHandle(0xBB000042u, LString(u"other"), &spare));
    // Index 0x43 is free, but the id is taken. Handle and id must both be unused, and each clash
    // has its own message.
    EXPECT_FALSE(manager.RestoreHandle(0x43u, LString(u"saved"), &spare));

    // The record moves to the new handle with its id and object unchanged.
    EXPECT_TRUE(manager.ReplaceHandle(LString(u"saved"), 0xBB000099u));
    EXPECT_EQ(manager.GetHandle(LString(u"saved")), 0xBB000099u);
    EXPECT_EQ(manager.GetObject(0xBB000099u), restored);

    CountedObject* replacement = new CountedObject();
    LIObject* previous = nullptr;
    // The replaced object comes back through the last argument and is the caller's to delete,
    // while the record keeps its handle and id.
    EXPECT_TRUE(manager.SetObject(0xBB000099u, replacement, &previous));
    EXPECT_EQ(previous, restored);
    delete previous;
    EXPECT_EQ(manager.FindHandle(replacement), 0xBB000099u);
    EXPECT_EQ(manager.FindHandle(nullptr), 0u);

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": Saved handle could not be restored."));
    EXPECT_THAT(lines[1], ::testing::EndsWith(": Saved id could not be restored. Duplicate found: saved"));
}

TEST_F(LObjectManagerTest, ReplaceHandleRefusalsLeaveBothRecordsInPlace)
{
    LObjectManager manager(LString(u"gameobjectmanager"), 187);
    CountedObject* a = new CountedObject();
    CountedObject* b = new CountedObject();
    unsigned ha = manager.Add(LString(u"a"), a);
    unsigned hb = manager.Add(LString(u"b"), b);

    // The id form tests the new handle before it looks the id up.
    EXPECT_FALSE(manager.ReplaceHandle(LString(u"absent"), 0x12000001u));
    // A new handle that already names a record is refused before anything moves.
    EXPECT_FALSE(manager.ReplaceHandle(ha, hb));
    EXPECT_FALSE(manager.ReplaceHandle(LString(u"a"), hb));
    EXPECT_EQ(manager.GetHandle(LString(u"a")), ha);
    EXPECT_EQ(manager.GetHandle(LString(u"b")), hb);
    EXPECT_EQ(manager.GetObject(ha), a);
    EXPECT_EQ(manager.GetObject(hb), b);

    const std::string file = "vexa/object/LObjectManager.cpp";
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex(testlog::LinePattern("ERROR: ", file.c_str(), "Invalid handle!")));
    EXPECT_THAT(lines[1], ::testing::MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", file.c_str(), "")));
    EXPECT_THAT(lines[2], ::testing::MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", file.c_str(), "Add failure.")));
    EXPECT_THAT(lines[3], ::testing::MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", file.c_str(), "Add failure.")));
}

TEST_F(LObjectManagerTest, CreateObjectByNameInitialisesAndKeepsNothing)
{
    LRegistry* registry = LRegistry::Get();
    CountedCreator* good = new CountedCreator(u"good");
    // The creators take indices 0, 1 and 2 in this order; the last message below names index 2,
    // the creator "fails".
    registry->AddCreator(good);
    registry->AddCreator(new CountedCreator(u"refuses", false));
    registry->AddCreator(new CountedCreator(u"fails", true, true));
    VEXAObjectManager* api = VEXAObjectManager::Get();
    int argument = 0;
    LIObject* object = api->CreateObject(LString(u"good"), &argument);
    ASSERT_EQ(object, good->fpLast);
    EXPECT_EQ(good->fpLast->fpArgument, &argument);
    // CreateObject does not file what it makes, so there is no handle and the caller must delete
    // the object.
    EXPECT_EQ(api->FindHandle(object), 0u);
    delete object;

    EXPECT_EQ(api->CreateObject(LString(u"unknown"), nullptr), nullptr);
    // The manager's name stands in the registry as well, but a manager cannot serve as a creator.
    EXPECT_EQ(api->CreateObject(LString(u"apiobjectmanager"), nullptr), nullptr);
    // An object that fails its Initialize is nobody's: it is deleted.
    CountedCreator* refuses = static_cast<CountedCreator*>(registry->GetCreator(LString(u"refuses")));
    EXPECT_EQ(api->CreateObject(LString(u"refuses"), nullptr), nullptr);
    EXPECT_EQ(refuses->fDeaths, 1);
    EXPECT_EQ(api->CreateObject(LString(u"fails"), nullptr), nullptr);

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": Could not retrieve creator index from id: unknown"));
    EXPECT_THAT(lines[1], ::testing::EndsWith(": Could not retrieve creator index from id: apiobjectmanager"));
    EXPECT_THAT(lines[2], ::testing::EndsWith(": Object initialization failure."));
    EXPECT_THAT(lines[3], ::testing::EndsWith(": Object creation failed. creatorIndex: 2"));

    // A creator that keeps what it makes keeps it also when it fails.
    refuses->fKept = true;
    EXPECT_EQ(api->CreateObject(LString(u"refuses"), nullptr), nullptr);
    EXPECT_EQ(refuses->fDeaths, 1);
    delete refuses->fpLast;
}

TEST_F(LObjectManagerTest, BudgetAndPurge)
{
    LObjectManager manager(LString(u"texturemanager"), 120);
    // With no objects the sum is 0, which only a negative budget cannot hold.
    EXPECT_TRUE(manager.SetBudget(-1));
    EXPECT_FALSE(manager.Purge());
    EXPECT_TRUE(manager.SetBudget(100));
    EXPECT_TRUE(manager.IncreaseBudget(50));
    EXPECT_EQ(manager.GetBudget(), 150);
    // 150 - 200 would fall below zero, so the call is refused and the budget stays whole, although
    // SetBudget itself accepted -1.
    EXPECT_FALSE(manager.DecreaseBudget(200));
    EXPECT_EQ(manager.GetBudget(), 150);

    CountedObject* a = new CountedObject();
    CountedObject* b = new CountedObject();
    CountedObject* c = new CountedObject();
    a->fSize = 100;
    b->fSize = 100;
    c->fSize = 100;
    unsigned ha = manager.Add(LString(u"a"), a);
    manager.Add(LString(u"b"), b);
    manager.Add(LString(u"c"), c);
    // Without this lock "a" could be one of the two unloaded; with it, both "b" and "c" must go to
    // get from 300 under 150.
    manager.Lock(ha);
    EXPECT_TRUE(manager.Purge());
    EXPECT_FALSE(a->fUnloaded); // locked
    EXPECT_TRUE(b->fUnloaded);  // 300 -> 200 -> 100: two unloads reach 150
    EXPECT_TRUE(c->fUnloaded);
}

} // namespace VEXA_FILE_NAMESPACE
