/*
 * Exercises the singleton registry, where creators and object managers share one set of names.
 * Creators get indices in the order they are added, and lookups keep the two kinds apart even
 * though a name can be used only once. A manager singleton registers itself when it is first asked
 * for, and can then be found by name or through a handle. Shutting down through the cleaner is
 * final, so these tests rely on having a process each.
 */
#include "object/LRegistry.h"

#include "container/LString.h"
#include "object/LObjectManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LGameObjectManager.h"
#include "stdlib/VEXAObjectManager.h"

#include "ObjectFixtures.h"
#include "TestLog.h"

namespace VEXA_FILE_NAMESPACE {

// Order matters: "filesystem" must land at index 0, "timer" at 1 and "gameclock", the twelfth, at
// 11.
const char16_t* const kCreatorNames[] = {u"filesystem",   u"timer",        u"rasterizer", u"texture",
                                         u"devicecaps",   u"matrixutil",   u"soundmanager", u"moviemanager",
                                         u"platform",     u"eventmanager", u"statemanager", u"gameclock"};

class LRegistryTest : public LogTest
{
protected:
    void TearDown() override { delete LCleaner::Get(); }
};

TEST_F(LRegistryTest, StartUpCreatorsTakeIndicesInOrder)
{
    LRegistry* registry = LRegistry::Get();
    ASSERT_NE(registry, nullptr);
    CountedCreator* last = nullptr;
    for (const char16_t* name : kCreatorNames)
        EXPECT_TRUE(registry->AddCreator(last = new CountedCreator(name)));
    EXPECT_EQ(registry->GetIndex(LString(u"filesystem")), 0);
    EXPECT_EQ(registry->GetIndex(LString(u"gameclock")), 11);
    EXPECT_EQ(registry->GetCreator(LString(u"gameclock")), last);
    EXPECT_TRUE(LogLines().empty());

    // Kept on the stack because a refused creator stays with the caller; the registry must hold no
    // pointer to it.
    CountedCreator second(u"timer");
    EXPECT_FALSE(registry->AddCreator(&second));
    EXPECT_EQ(registry->GetIndex(LString(u"timer")), 1);
    // Names are compared with case, so "Timer" does not find "timer".
    EXPECT_EQ(registry->GetCreator(LString(u"Timer")), nullptr);
    EXPECT_EQ(registry->GetCreator(LString(u"unknown")), nullptr);
    // Twelve creators fill indices 0 to 11, so 12 is the first one out of range. It logs twice,
    // once from the vector and once from the registry, which makes six lines for five failing
    // calls.
    EXPECT_EQ(registry->GetCreatorAt(12), nullptr);
    EXPECT_FALSE(registry->AddCreator(nullptr));

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex(
                              "ERROR: vexa/object/LRegistry\\.cpp, [0-9]+: Attempt to add duplicate id: timer"));
    EXPECT_THAT(lines[1], ::testing::MatchesRegex("WARNING: vexa/object/LRegistry\\.cpp, [0-9]+: Creator not found: Timer"));
    EXPECT_THAT(lines[2], ::testing::EndsWith(": Creator not found: unknown"));
    EXPECT_THAT(lines[3], ::testing::MatchesRegex("(ERROR|WARNING): vexa/container/LVector\\.cpp, .*12"));
    EXPECT_THAT(lines[4], ::testing::EndsWith(": Could not retrieve creator at index: 12"));
    EXPECT_THAT(lines[5], ::testing::EndsWith(": NULL arg."));
}

TEST_F(LRegistryTest, ManagersShareTheNameTableAndAreFoundByHandle)
{
    LRegistry* registry = LRegistry::Get();
    registry->AddCreator(new CountedCreator(u"gameobjectmanager"));
    // The creator took the name: the manager is refused but still answered.
    LGameObjectManager* game = LGameObjectManager::Get();
    ASSERT_NE(game, nullptr);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": Attempt to add duplicate id: gameobjectmanager"));
    delete game; // nobody owns a refused manager

    testlog::Clear();
    VEXAObjectManager* api = VEXAObjectManager::Get();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(VEXAObjectManager::Get(), api);
    EXPECT_EQ(api->GetManagerId(), 170);
    EXPECT_EQ(api->GetVersion(), 0.0f);
    // 0xAA in the top byte is 170, the number of api; 0x12 belongs to no manager registered here.
    EXPECT_EQ(registry->GetObjectManagerForHandle(0xAA000001u), api);
    EXPECT_EQ(registry->GetObjectManagerForHandle(0x12000001u), nullptr);
    EXPECT_EQ(registry->GetObjectManager(LString(u"apiobjectmanager")), api);
    // A manager's name is no creator's, whatever index it stands at.
    EXPECT_EQ(registry->GetCreator(LString(u"apiobjectmanager")), nullptr);
    // The name is in the table, but as a creator's, so the manager lookup fails and logs.
    EXPECT_EQ(registry->GetObjectManager(LString(u"gameobjectmanager")), nullptr);
    lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": Creator not found: apiobjectmanager"));
    EXPECT_THAT(lines[1], ::testing::EndsWith(": Object manager not found: gameobjectmanager"));
}

TEST_F(LRegistryTest, AfterShutDownNothingIsRecreated)
{
    ASSERT_NE(LRegistry::Get(), nullptr);
    ASSERT_NE(VEXAObjectManager::Get(), nullptr);
    // Shuts down early, so that the calls below run after the singletons are gone.
    delete LCleaner::Get();
    EXPECT_EQ(LRegistry::Get(), nullptr);
    EXPECT_EQ(VEXAObjectManager::Get(), nullptr);
    auto lines = LogLines();
    // The registry answers null silently; the one line comes from the manager's Get, which cannot
    // create its object any more.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": VEXAObjectManager creation failure."));
}

TEST_F(LRegistryTest, EmptyCreatorIdIsReported)
{
    CountedCreator creator(u"");
    // A constructor has no return value, so the failure is kept as status -1 besides being logged.
    EXPECT_EQ(creator.GetStatus(), -1);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex("ASSERT FAILURE: vexa/object/LIObjectCreator\\.cpp, [0-9]+: Invalid id\\."));
}

} // namespace VEXA_FILE_NAMESPACE
