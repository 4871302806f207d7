#include "memory/LArena.h"
#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"

#include "TestLog.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VEXA_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXA_TEST_ASAN 1
#endif
#endif

namespace VEXA_FILE_NAMESPACE {

// Each test charges the arena to a heap of its own (current only while the
// arena allocates, so the test's own containers go elsewhere): its figures
// are the arena's alone.
class ArenaTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // Named apart, so the tests also run one after the other in one process.
        static int sTests = 0;
        char16_t name[] = u"arena00";
        name[5] = static_cast<char16_t>(u'0' + sTests / 10 % 10);
        name[6] = static_cast<char16_t>(u'0' + sTests % 10);
        ++sTests;
        fIndex = LMemoryManager::CreateHeap(name, 0);
        ASSERT_GT(fIndex, 0);
        fpHeap = LMemoryManager::GetHeap(fIndex);
    }

    // The test's heap is current while one of these lives.
    struct Charged
    {
        explicit Charged(int aIndex) { LMemoryManager::PushHeap(aIndex); }
        ~Charged() { LMemoryManager::PopHeap(); }
    };

    LArena* Create(std::size_t aExpectedBytes)
    {
        Charged charged(fIndex);
        return LArena::Create(aExpectedBytes);
    }

    void* Allocate(LArena* apArena, std::size_t aBytes)
    {
        Charged charged(fIndex);
        return LArena::Allocate(apArena, aBytes);
    }

    // Objects of the given sizes, each filled with its own byte.
    std::vector<char*> Fill(LArena* apArena, const std::vector<std::size_t>& aSizes)
    {
        std::vector<char*> objects;
        objects.reserve(aSizes.size());
        for (std::size_t i = 0; i < aSizes.size(); ++i) {
            char* object = static_cast<char*>(Allocate(apArena, aSizes[i]));
            EXPECT_NE(object, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(object) % LArena::kAlignment, 0u);
            std::memset(object, static_cast<int>(i + 1), aSizes[i]);
            objects.push_back(object);
        }
        return objects;
    }

    // Every object still holds its own byte: none overlaps another.
    static void ExpectFilled(const std::vector<char*>& aObjects, const std::vector<std::size_t>& aSizes)
    {
        for (std::size_t i = 0; i < aObjects.size(); ++i) {
            for (std::size_t b = 0; b < aSizes[i]; ++b) {
                ASSERT_EQ(aObjects[i][b], static_cast<char>(i + 1)) << "object " << i << " byte " << b;
            }
        }
    }

    int fIndex = -1;
    LHeap* fpHeap = nullptr;
};

const std::vector<std::size_t> kSizes = {0, 1, 7, 8, 24, 100, 3000, 70000, 16, 200000, 5};

#ifdef VEXA_TEST_ASAN
// Under the address sanitizer there are no arenas: every object is an
// ordinary block, which the sanitizer sees.
TEST_F(ArenaTest, NoArenaIsMadeAndObjectsAreOrdinaryBlocks)
{
    EXPECT_EQ(Create(100), nullptr);
    void* block = Allocate(nullptr, 40);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 1);
    EXPECT_EQ(fpHeap->GetCurrentBytes(), 40);
    delete static_cast<char*>(block);
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 0);
}
#else

TEST_F(ArenaTest, ObjectsReleasedInAnyOrderAfterCloseTakeTheArenaWithTheLast)
{
    LArena* arena = Create(64);
    ASSERT_NE(arena, nullptr);
    std::vector<char*> objects = Fill(arena, kSizes);
    ExpectFilled(objects, kSizes);
    arena->Close();
    EXPECT_GT(fpHeap->GetLiveBlocks(), 0);
    ExpectFilled(objects, kSizes);

    // Odd positions first, then the even ones from the back.
    for (std::size_t i = 1; i < objects.size(); i += 2)
        delete[] objects[i];
    for (std::size_t i = objects.size(); i-- > 0;) {
        if (i % 2 == 0)
            delete[] objects[i];
    }
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 0);
    EXPECT_EQ(fpHeap->GetCurrentBytes(), 0);
    EXPECT_EQ(fpHeap->GetNewestBlock(), nullptr);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ArenaTest, ObjectsReleasedBeforeCloseLeaveNothingBehindIt)
{
    LArena* arena = Create(100000);
    ASSERT_NE(arena, nullptr);
    for (char* object : Fill(arena, kSizes))
        delete object;
    arena->Seal();
    arena->Touch();
    arena->Close();
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 0);
    EXPECT_EQ(fpHeap->GetCurrentBytes(), 0);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ArenaTest, SealedArenaHandsOutOrdinaryBlocks)
{
    LArena* arena = Create(0);
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->IsOpen());
    arena->Seal();
    EXPECT_FALSE(arena->IsOpen());
    void* block = Allocate(arena, 40);
    void* heapBlock = Allocate(nullptr, 40);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(heapBlock, nullptr);
    arena->Close();
    // Two ordinary blocks, charged with the bytes asked for.
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 2);
    EXPECT_EQ(fpHeap->GetCurrentBytes(), 80);
    EXPECT_EQ(fpHeap->GetNewestBlock(), static_cast<LBlockHeader*>(heapBlock) - 1);
    delete static_cast<char*>(block);
    delete static_cast<char*>(heapBlock);
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 0);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ArenaTest, IntactArenaReleasesEveryChunkAtOnce)
{
    LArena* arena = Create(64);
    ASSERT_NE(arena, nullptr);
    Fill(arena, kSizes);
    EXPECT_TRUE(arena->IsOpen());
    EXPECT_FALSE(arena->IsIntact());
    arena->Seal();
    EXPECT_TRUE(arena->IsIntact());
    arena->Close();
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 0);
    EXPECT_EQ(fpHeap->GetCurrentBytes(), 0);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ArenaTest, TouchedArenaKeepsTheChunksOfLiveObjects)
{
    LArena* arena = Create(64);
    ASSERT_NE(arena, nullptr);
    std::vector<char*> objects = Fill(arena, kSizes);
    arena->Seal();
    arena->Touch();
    EXPECT_FALSE(arena->IsIntact());
    // The large objects have chunks of their own: released first, their
    // chunks go with them once the arena is closed.
    delete[] objects[7];
    delete[] objects[9];
    arena->Close();
    const int blocks = fpHeap->GetLiveBlocks();
    EXPECT_GT(blocks, 0);
    objects[7] = objects[9] = nullptr;
    std::vector<char*> kept;
    std::vector<std::size_t> keptSizes;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i] != nullptr) {
            kept.push_back(objects[i]);
            keptSizes.push_back(kSizes[i]);
        }
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        std::memset(kept[i], static_cast<int>(i + 1), keptSizes[i]);
    ExpectFilled(kept, keptSizes);
    for (char* object : objects)
        delete[] object;
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 0);
    EXPECT_EQ(fpHeap->GetCurrentBytes(), 0);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ArenaTest, ChunksAreChargedAsBlocksOfTheCurrentHeap)
{
    LArena* arena = Create(1000);
    ASSERT_NE(arena, nullptr);
    // The arena's own record is one block; its first chunk another, sized
    // for the expected bytes.
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 1);
    void* object = Allocate(arena, 10);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 2);
    EXPECT_GE(fpHeap->GetCurrentBytes(), 1000);
    EXPECT_LT(fpHeap->GetCurrentBytes(), 4096);
    // Released while another heap is current, it still goes to this one.
    arena->Close();
    delete static_cast<char*>(object);
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 0);
    EXPECT_EQ(fpHeap->GetCurrentBytes(), 0);
}

TEST_F(ArenaTest, ReleasingAnObjectTwiceIsRefused)
{
    LArena* arena = Create(64);
    ASSERT_NE(arena, nullptr);
    char* first = static_cast<char*>(Allocate(arena, 16));
    char* second = static_cast<char*>(Allocate(arena, 16));
    delete[] first;
    delete[] first;
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex("ASSERT FAILURE: vexa/memory/LHeap\\.cpp, [0-9]+: Invalid header\\."));
    arena->Close();
    EXPECT_GT(fpHeap->GetLiveBlocks(), 0);
    delete[] second;
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 0);
}

TEST_F(ArenaTest, TouchingReachesTheArenaOfAnObject)
{
    LArena* arena = Create(64);
    ASSERT_NE(arena, nullptr);
    void* object = Allocate(arena, 32);
    arena->Seal();
    void* heapBlock = Allocate(nullptr, 32);
    LArena::TouchBlockOf(heapBlock);
    EXPECT_TRUE(arena->IsIntact());
    LArena::TouchBlockOf(object);
    EXPECT_FALSE(arena->IsIntact());
    delete static_cast<char*>(heapBlock);
    delete static_cast<char*>(object);
    arena->Close();
    EXPECT_EQ(fpHeap->GetLiveBlocks(), 0);
}
#endif

} // namespace VEXA_FILE_NAMESPACE

#undef VEXA_TEST_ASAN
