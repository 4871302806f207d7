/*
 * Exercises the process-wide memory manager and the heaps it charges allocations to. An allocation
 * is charged to the heap on top of a stack, and a header in front of the block lets a later
 * release find its way back to the heap's figures and block list. Since heaps and stack outlive a
 * single test, most tests create a heap under a name of their own, push it just around the
 * allocations they measure, and pop it before checking anything. Failures are judged by the return
 * value together with the exact log lines.
 */
#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"

#include "TestLog.h"

#include <cstdio>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, while Clang answers through __has_feature;
// both end in this one switch.
#define VEXA_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The query sits in an #if of its own because a compiler without __has_feature could not parse the
// call, even behind a defined() test on the same line.
#define VEXA_TEST_ASAN 1
#endif
#endif
#ifdef VEXA_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace VEXA_FILE_NAMESPACE {

class MemoryTest : public LogTest {};

// A heap of its own for each test, so the figures hold whatever else the
// process has allocated.
int FreshHeap(const char16_t* apName, int aParent = 0)
{
    // Index 0 is the default heap and -1 means failure, so a new heap has an index above 0. The
    // name must not be in use, or creation fails. EXPECT is used because ASSERT cannot return from
    // a function that yields a value.
    int index = LMemoryManager::CreateHeap(apName, aParent);
    EXPECT_GT(index, 0);
    return index;
}

// Builds the table row expected for one heap. The name is indented by two spaces per level and its
// field shrinks by as much, so the figures stay in line: at depth 1, 2 spaces and a field of 18
// still fill 20 columns.
std::string UsageLine(int aDepth, const char* apName, int aBytes, int aPeak, int aBlocks, int aTotalBytes,
                      int aTotalPeak, int aTotalBlocks)
{
    // Names that fit their field and figures of up to six digits give 20 + 3 + 20 + 3 + 20 = 66
    // characters, well within the buffer.
    char text[160];
    std::snprintf(text, sizeof(text), "%s%-*s   %6d %6d %6d   %6d %6d %6d", std::string(aDepth * 2, ' ').c_str(),
                  20 - aDepth * 2, apName, aBytes, aPeak, aBlocks, aTotalBytes, aTotalPeak, aTotalBlocks);
    return text;
}

TEST_F(MemoryTest, DefaultHeapIsCurrentAtTheBottomOfTheStack)
{
    EXPECT_EQ(LMemoryManager::FindHeap(u"default"), 0);
    EXPECT_EQ(LMemoryManager::GetCurrentHeap(), LMemoryManager::GetHeap(0));
    // Nothing was pushed here, so both calls find the stack at its bottom and must leave the
    // default heap current.
    LMemoryManager::PopHeap();
    LMemoryManager::PopHeap();
    EXPECT_EQ(LMemoryManager::GetCurrentHeap(), LMemoryManager::GetHeap(0));
    EXPECT_EQ(LMemoryManager::GetAllocationSerial(), 1);
}

TEST_F(MemoryTest, BlocksReleasedInAnyOrderLeaveTheListConsistent)
{
    int index = FreshHeap(u"order");
    LHeap* heap = LMemoryManager::GetHeap(index);
    ASSERT_TRUE(LMemoryManager::PushHeap(index));
    void* a = LMemoryManager::Allocate(10, __FILE__, __LINE__);
    void* b = LMemoryManager::Allocate(20, __FILE__, __LINE__);
    void* c = LMemoryManager::Allocate(30, __FILE__, __LINE__);
    // A request for no bytes still gets a block with its own address. It counts as live but adds
    // nothing to the bytes, hence 4 blocks and 10 + 20 + 30 = 60 bytes below.
    void* zero = LMemoryManager::Allocate(0, __FILE__, __LINE__);
    LMemoryManager::PopHeap();

    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(zero != a && zero != b && zero != c);
    EXPECT_EQ(heap->GetLiveBlocks(), 4);
    EXPECT_EQ(heap->GetCurrentBytes(), 60);

    // The releases take a block from the middle of the list, then the newest, then the one that
    // has become the newest. That leaves a, the oldest, as the head.
    LMemoryManager::Free(b);
    LMemoryManager::Free(zero);
    LMemoryManager::Free(c);
    // The header lies directly before the address handed out, so stepping back by its size gives
    // the entry the heap keeps in its list.
    EXPECT_EQ(heap->GetNewestBlock(), reinterpret_cast<LBlockHeader*>(static_cast<char*>(a) - sizeof(LBlockHeader)));
    LMemoryManager::Free(a);
    EXPECT_EQ(heap->GetNewestBlock(), nullptr);
    EXPECT_EQ(heap->GetCurrentBytes(), 0);
    EXPECT_EQ(heap->GetLiveBlocks(), 0);
    // The peak stays at its highest value after everything has been released.
    EXPECT_EQ(heap->GetPeakBytes(), 60);
    EXPECT_TRUE(LogLines().empty());
}

#ifdef VEXA_TEST_ASAN
// Under the address sanitizer small blocks come from the C run-time heap too,
// with whichever compiler: the sanitizer guards the bytes past a block and a
// released block, which pooled chunks would hide from it.
TEST_F(MemoryTest, SmallBlocksStayVisibleToTheAddressSanitizer)
{
    for (std::uint32_t size : {1u, 16u, 100u, 512u}) {
        char* block = static_cast<char*>(LMemoryManager::Allocate(size, __FILE__, __LINE__));
        ASSERT_NE(block, nullptr);
        // The last byte must be usable and the one after it guarded, so the block ends exactly
        // where the request did. Asking for the poison state does not touch the memory, so the
        // check itself triggers no report.
        EXPECT_FALSE(__asan_address_is_poisoned(block + size - 1)) << size;
        EXPECT_TRUE(__asan_address_is_poisoned(block + size)) << size;
        LMemoryManager::Free(block);
        EXPECT_TRUE(__asan_address_is_poisoned(block)) << size;
    }
}
#endif

TEST_F(MemoryTest, FreeingAnEmptyBlockLeavesItsNeighboursHeadersIntact)
{
    // Empty blocks allocated together may lie next to each other; freeing
    // one must not write into the header of the block after it.
    int index = FreshHeap(u"empty");
    LHeap* heap = LMemoryManager::GetHeap(index);
    ASSERT_TRUE(LMemoryManager::PushHeap(index));
    void* blocks[6];
    for (void*& block : blocks)
        block = LMemoryManager::Allocate(0, __FILE__, __LINE__);
    LMemoryManager::PopHeap();
    auto header = [](void* apBlock) { return static_cast<LBlockHeader*>(apBlock) - 1; };

    // Releasing blocks 1, 3 and 5 leaves 0, 2 and 4, each the former neighbour of a released one.
    for (int i = 1; i < 6; i += 2)
        LMemoryManager::Free(blocks[i]);
    for (int i = 2; i < 6; i += 2) {
        // With the odd blocks unlinked, the link to the next older block must skip the gap: 4
        // points to 2, and 2 points to 0.
        EXPECT_EQ(header(blocks[i])->older, header(blocks[i - 2])) << i;
        EXPECT_EQ(header(blocks[i])->marker, kBlockMarker) << i;
    }
    EXPECT_EQ(heap->GetNewestBlock(), header(blocks[4]));
    // The remaining releases take the head of the list, then its tail, then the last block left,
    // so each way of unlinking is covered.
    LMemoryManager::Free(blocks[4]);
    LMemoryManager::Free(blocks[0]);
    LMemoryManager::Free(blocks[2]);
    EXPECT_EQ(heap->GetNewestBlock(), nullptr);
    EXPECT_EQ(heap->GetLiveBlocks(), 0);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(MemoryTest, ReleaseIsCreditedToTheChargedHeap)
{
    int first = FreshHeap(u"charged");
    int second = FreshHeap(u"current");
    ASSERT_TRUE(LMemoryManager::PushHeap(first));
    void* block = LMemoryManager::Allocate(16, __FILE__, __LINE__);
    LMemoryManager::PopHeap();
    ASSERT_TRUE(LMemoryManager::PushHeap(second));
    // Another heap is current at this point. Were the release credited to the current heap, the
    // first would keep 1 block and 16 bytes and the second would go below zero.
    LMemoryManager::Free(block);
    LMemoryManager::PopHeap();
    EXPECT_EQ(LMemoryManager::GetHeap(first)->GetLiveBlocks(), 0);
    EXPECT_EQ(LMemoryManager::GetHeap(first)->GetCurrentBytes(), 0);
    EXPECT_EQ(LMemoryManager::GetHeap(second)->GetLiveBlocks(), 0);
    EXPECT_EQ(LMemoryManager::GetHeap(second)->GetCurrentBytes(), 0);
}

TEST_F(MemoryTest, NewAndDeleteGoThroughTheManager)
{
    int index = FreshHeap(u"operators");
    LHeap* heap = LMemoryManager::GetHeap(index);
    ASSERT_TRUE(LMemoryManager::PushHeap(index));
    int* one = new int(5);
    char* many = new (__FILE__, __LINE__) char[100];
    // An alignment of 64 is above what plain new guarantees on common platforms, so this type goes
    // through the aligned form of operator new, which must reach the manager too.
    struct alignas(64) Wide { char bytes[64]; };
    Wide* wide = new Wide;
    LMemoryManager::PopHeap();

    EXPECT_EQ(heap->GetLiveBlocks(), 3);
    // The heap is charged with the sizes asked for; neither the headers nor any padding spent on
    // the alignment of Wide shows up in the figure.
    EXPECT_EQ(heap->GetCurrentBytes(), static_cast<int>(sizeof(int) + 100 + sizeof(Wide)));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    delete one;
    delete[] many;
    delete wide;
    EXPECT_EQ(heap->GetLiveBlocks(), 0);
    EXPECT_EQ(heap->GetCurrentBytes(), 0);
}

TEST_F(MemoryTest, ExhaustionThrowsFromPlainNewAndAnswersNullFromPositionedNew)
{
    // Being volatile, the size is not a constant to the compiler, which would otherwise be free to
    // reject the expression or drop the allocation. 5 * 2^30 is 5368709120, above the 32-bit limit
    // of 4294967295.
    volatile std::size_t huge = std::size_t(5) << 30; // does not fit the 32-bit block size
    // The delete[] is reached just when no exception comes, so that a failing check would not leak
    // as well.
    EXPECT_THROW({ char* p = new char[huge]; delete[] p; }, std::bad_alloc);
    char* positioned = new (__FILE__, __LINE__) char[huge];
    EXPECT_EQ(positioned, nullptr);
    char* nothrow = new (std::nothrow) char[huge];
    EXPECT_EQ(nothrow, nullptr);
    auto lines = LogLines();
    // Each of the three forms logs the shortage once, whether it then throws or returns null.
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines)
        EXPECT_THAT(line, ::testing::MatchesRegex("ASSERT FAILURE: vexa/memory/LMemoryManager\\.cpp, [0-9]+: "
                                                  "Insufficient memory available\\."));
}

TEST_F(MemoryTest, ReleasingAForeignPointerIsRefusedWithoutDamage)
{
    int index = FreshHeap(u"foreign");
    LHeap* heap = LMemoryManager::GetHeap(index);
    ASSERT_TRUE(LMemoryManager::PushHeap(index));
    char* block = static_cast<char*>(LMemoryManager::Allocate(256, __FILE__, __LINE__));
    LMemoryManager::PopHeap();
    // Free looks for a header right before the address it gets. For block + 128 that lands in the
    // block's own contents, which are zeroed so that no leftover bytes can pass for a valid
    // header.
    for (int i = 0; i < 256; ++i)
        block[i] = 0;

    LMemoryManager::Free(block + 128); // not a block the manager handed out
    EXPECT_EQ(heap->GetLiveBlocks(), 1);
    EXPECT_EQ(heap->GetCurrentBytes(), 256);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex("ASSERT FAILURE: vexa/memory/LHeap\\.cpp, [0-9]+: Invalid header\\."));

    // The refused call left the real header alone, so the block can still be released in the
    // normal way.
    LMemoryManager::Free(block);
    EXPECT_EQ(heap->GetLiveBlocks(), 0);
    LMemoryManager::Free(nullptr);
    // Releasing null is allowed and logs nothing; the one line is still that of the foreign
    // pointer.
    EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(MemoryTest, AllocateArrayRecordsElementSize)
{
    // The element size comes first and the count second. If either is zero the result is null,
    // unlike Allocate, which hands out a block for zero bytes.
    EXPECT_EQ(LMemoryManager::AllocateArray(4, 0, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(LMemoryManager::AllocateArray(0, 3, __FILE__, __LINE__), nullptr);
    void* block = LMemoryManager::AllocateArray(4, 3, __FILE__, __LINE__);
    ASSERT_NE(block, nullptr);
    const LBlockHeader* header = reinterpret_cast<const LBlockHeader*>(static_cast<char*>(block) - sizeof(LBlockHeader));
    // The header holds the total, 4 * 3 = 12 bytes, next to the size of one element.
    EXPECT_EQ(header->size, 12u);
    EXPECT_EQ(header->elementSize, 4u);
    LMemoryManager::Free(block);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(MemoryTest, PushRefusesBadIndicesAndDeadHeaps)
{
    LHeap* before = LMemoryManager::GetCurrentHeap();
    // Valid indices run from 0 to 255. 256 and -1 fail the range check, while 255 passes it and is
    // refused because no heap lives there, which gives the different third message.
    EXPECT_FALSE(LMemoryManager::PushHeap(256));
    EXPECT_FALSE(LMemoryManager::PushHeap(-1));
    EXPECT_FALSE(LMemoryManager::PushHeap(255)); // never named
    EXPECT_EQ(LMemoryManager::GetCurrentHeap(), before);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex("ERROR: vexa/memory/LMemoryManager\\.cpp, [0-9]+: Heap index out of bounds\\."));
    EXPECT_THAT(lines[1], ::testing::EndsWith(": Heap index out of bounds."));
    EXPECT_THAT(lines[2], ::testing::EndsWith(": Attempted to push dead heap."));
}

TEST_F(MemoryTest, HeapNamesAndCreationFailures)
{
    const char16_t* name32 = u"abcdefghijklmnopqrstuvwxyz012345";
    // One character more than the longest name allowed.
    const char16_t* name33 = u"abcdefghijklmnopqrstuvwxyz0123456";
    int index = LMemoryManager::CreateHeap(name32, 0);
    EXPECT_GT(index, 0);
    EXPECT_EQ(LMemoryManager::FindHeap(name32), index);
    EXPECT_TRUE(LogLines().empty());

    EXPECT_EQ(LMemoryManager::CreateHeap(name32, 0), -1);
    int refused = LMemoryManager::CreateHeap(name33, 0); // the name is refused, creation goes on
    // The heap exists under a later index but has no usable name, so the lookup that follows
    // cannot find it.
    EXPECT_GT(refused, index);
    EXPECT_EQ(LMemoryManager::FindHeap(name33), -1);
    EXPECT_EQ(LMemoryManager::CreateHeap(u"orphan", 254), -1);
    EXPECT_EQ(LMemoryManager::CreateHeap(u"orphan2", u"no such parent"), -1);
    // The parent can be given by name as well as by index.
    EXPECT_GT(LMemoryManager::CreateHeap(u"child", name32), index);

    auto lines = LogLines();
    // Four calls complain but five lines appear: the duplicate and the long name log one each, and
    // the two missing parents share the other three.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex("ERROR: vexa/memory/LMemoryManager\\.cpp, [0-9]+: Heap with this name already exists\\."));
    EXPECT_THAT(lines[1], ::testing::MatchesRegex("ERROR: vexa/memory/LHeap\\.cpp, [0-9]+: apName length out of bounds "
                                                  "\\(32 chars max\\):abcdefghijklmnopqrstuvwxyz0123456"));
    EXPECT_THAT(lines[2], ::testing::MatchesRegex("ASSERT FAILURE: vexa/memory/LMemoryManager\\.cpp, [0-9]+: "));
    EXPECT_THAT(lines[3], ::testing::EndsWith(": Parent heap not active."));
    EXPECT_THAT(lines[4], ::testing::EndsWith(": Could not find parent heap."));
}

TEST_F(MemoryTest, UsageLineOfTheReportingHeapCountsItsOwnLineBuffer)
{
    // The report's strings are charged to heap 0; a first report settles
    // whatever logging keeps for good.
    ASSERT_TRUE(LMemoryManager::ReportUsage(0));
    testlog::Clear();
    const LHeap* heap = LMemoryManager::GetHeap(0);
    // Both figures are read right before the report. Anything allocated from heap 0 in between,
    // even a string of the test, would upset the comparison.
    const int bytes = heap->GetCurrentBytes();
    const int blocks = heap->GetLiveBlocks();
    ASSERT_TRUE(LMemoryManager::ReportUsage(0));
    std::vector<std::string> lines = LogLines();
    // Four heading lines come first, so the row of the reported heap is at index 4.
    ASSERT_GE(lines.size(), 5u);
    int current = 0;
    int peak = 0;
    int live = 0;
    ASSERT_EQ(std::sscanf(lines[4].c_str(), "default %d %d %d", &current, &peak, &live), 3) << lines[4];
    // The line's buffer of 128 units is live while the figures are read.
    EXPECT_EQ(current, bytes + 256);
    EXPECT_EQ(live, blocks + 1);
}

TEST_F(MemoryTest, UsageTableOfAHeapAndItsChild)
{
    int parent = FreshHeap(u"level0");
    int child = FreshHeap(u"level1", parent);
    ASSERT_TRUE(LMemoryManager::PushHeap(parent));
    void* p1 = LMemoryManager::Allocate(100, __FILE__, __LINE__);
    ASSERT_TRUE(LMemoryManager::PushHeap(child));
    void* c1 = LMemoryManager::Allocate(30, __FILE__, __LINE__);
    void* c2 = LMemoryManager::Allocate(30, __FILE__, __LINE__);
    LMemoryManager::PopHeap();
    LMemoryManager::PopHeap();
    // The child drops to 30 bytes and 1 block but keeps its peak of 60. The parent's totals add
    // its own figures to the child's: 100 + 30 = 130 bytes, a peak of 100 + 60 = 160, and 2
    // blocks.
    LMemoryManager::Free(c2);

    ASSERT_TRUE(LMemoryManager::ReportUsage(parent));
    std::vector<std::string> expected = {
        std::string(68, '-'),
        "heap                 |         locl         |         totl         |",
        "heirarchy              memory  peak  allocs   memory  peak  allocs",
        "--------------------   ------ ------ ------   ------ ------ ------",
        UsageLine(0, "level0", 100, 100, 1, 130, 160, 2),
        UsageLine(1, "level1", 30, 60, 1, 30, 60, 1),
        "--------------------   ------ ------ ------   ------ ------ ------",
        "                     |                      |                      |",
        std::string(68, '-'),
    };
    EXPECT_EQ(LogLines(), expected);
    // These two literal rows pin down UsageLine itself; without them a mistake in its format could
    // go unnoticed as long as the report shared it.
    EXPECT_EQ(expected[4], "level0                    100    100      1      130    160      2");
    EXPECT_EQ(expected[5], "  level1                   30     60      1       30     60      1");

    testlog::Clear();
    EXPECT_FALSE(LMemoryManager::ReportUsage(253));
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex("ERROR: vexa/memory/LMemoryManager\\.cpp, [0-9]+: Dead heap: 253"));

    LMemoryManager::Free(c1);
    LMemoryManager::Free(p1);
}

TEST_F(MemoryTest, LeakReportIsUnavailableInReleaseMode)
{
    int parent = FreshHeap(u"leaks");
    FreshHeap(u"leaks-a", parent);
    FreshHeap(u"leaks-b", parent);
    // The report covers the heap and both its children. Each of the three logs one warning, and
    // the result is -3.
    EXPECT_EQ(LMemoryManager::ReportLeaks(parent, 1, 99), -3);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines)
        EXPECT_THAT(line, ::testing::MatchesRegex("WARNING: vexa/memory/LHeap\\.cpp, [0-9]+: Unavailable in release mode\\."));
}

// Between the tests of one process the heaps made after the last one with
// blocks are retired: their names and indices serve again, and a kept
// parent no longer lists a retired child.
TEST_F(MemoryTest, RetiringLeavesHeapsWithBlocksAndFreesTheEmptyOnesAfterThem)
{
    int parent = FreshHeap(u"retire-parent");
    ASSERT_TRUE(LMemoryManager::PushHeap(parent));
    void* block = LMemoryManager::Allocate(8, __FILE__, __LINE__);
    LMemoryManager::PopHeap();
    int child = FreshHeap(u"retire-child", parent);

    // The parent still has a block and must stay; the child was made after it and is empty, so it
    // goes.
    LMemoryManager::RetireEmptyHeaps();
    EXPECT_EQ(LMemoryManager::FindHeap(u"retire-parent"), parent);
    EXPECT_EQ(LMemoryManager::GetHeap(parent)->GetLiveBlocks(), 1);
    EXPECT_EQ(LMemoryManager::FindHeap(u"retire-child"), -1);
    EXPECT_EQ(LMemoryManager::GetHeap(parent)->GetFirstChild(), nullptr);
    // The freed name is accepted again and the same index is handed out, after which the parent
    // lists the child once more.
    EXPECT_EQ(LMemoryManager::CreateHeap(u"retire-child", parent), child);
    EXPECT_EQ(LMemoryManager::GetHeap(parent)->GetFirstChild(), LMemoryManager::GetHeap(child));

    LMemoryManager::Free(block);
    // With its block gone the parent is empty too, so this time both heaps are retired.
    LMemoryManager::RetireEmptyHeaps();
    EXPECT_EQ(LMemoryManager::FindHeap(u"retire-parent"), -1);
    EXPECT_EQ(LMemoryManager::FindHeap(u"retire-child"), -1);
    EXPECT_EQ(LMemoryManager::CreateHeap(u"retire-parent", 0), parent);
    EXPECT_TRUE(LogLines().empty());
}

// Runs last in its process: it uses up every heap index.
TEST_F(MemoryTest, ZzHeapIndicesRunOut)
{
    int last = 0;
    int created = 0;
    char16_t name[] = u"exhaust-000";
    // 300 attempts are more than the 256 indices there are, so the loop ends by running out and
    // not by its counter. The digits make each name unique, for example exhaust-123 for i = 123,
    // since a repeated name would fail for another reason.
    for (int i = 0; i < 300 && last != -1; ++i) {
        name[8] = u'0' + i / 100;
        name[9] = u'0' + (i / 10) % 10;
        name[10] = u'0' + i % 10;
        // Emptying the log before each attempt leaves just the lines of the failing one.
        testlog::Clear();
        last = LMemoryManager::CreateHeap(name, 0);
        if (last != -1)
            ++created;
    }
    EXPECT_EQ(last, -1);
    // No exact count is expected, because heaps left from earlier tests take up indices as well.
    EXPECT_GT(created, 0);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": Out of available heaps."));
    EXPECT_THAT(lines[1], ::testing::MatchesRegex("ASSERT FAILURE: .*: LMemoryManager initialization failure\\."));
    // Running out is a lasting state: a further attempt fails in the same way instead of reusing
    // an index in use.
    EXPECT_EQ(LMemoryManager::CreateHeap(u"one more", 0), -1);
}

} // namespace VEXA_FILE_NAMESPACE

#undef VEXA_TEST_ASAN
