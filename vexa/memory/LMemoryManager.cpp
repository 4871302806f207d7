/*
 * Routes every allocation and release through a fixed table of 256 heap records, started by the
 * first call that needs it. Allocations go to the heap on top of a stack of table indices, which a
 * cached pointer mirrors, so pushing and popping decide who is charged. Releases enter through the
 * same pointer, but the block's own header decides which heap is credited. The reports walk the
 * tree of parent and child heaps with heap 0 pushed, so that their own allocations are charged
 * there. The state is static and is changed here without any locking.
 */
#include "memory/LMemoryManager.h"

#include "container/LString.h"
#include "memory/LHeap.h"
#include "stdlib/LLog.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr int kHeapCount = 256;

// The heap records and the heap stack, taken in one piece from the C run-time
// heap on start and never released, so reports still work during the
// program's last exit steps.
struct HeapTable
{
    LHeap heaps[kHeapCount];
    int stack[kHeapCount];
    // Index of the top entry in stack, -1 while it is empty; after a successful start it stays at
    // 0 or above.
    int top;
};

// Constant-initialised: the manager works before any constructor has run.
HeapTable* sTable = nullptr;
// Same heap as the stack's top entry; PushHeap and PopHeap must update both together.
LHeap* sCurrent = nullptr;
bool sStarted = false;
// Index handed out last, not the next free one. CreateHeap increments it first, so the first
// created heap gets 1 and index 0 stays with the default heap.
int sNextHeapIndex = 0;
int sAllocationSerial = 1;

// Heap names compare exactly; no string is built, so a lookup allocates nothing.
bool SameName(const char16_t* apFirst, const char16_t* apSecond)
{
    for (; *apFirst != 0 && *apFirst == *apSecond; ++apFirst, ++apSecond) {
    }
    // The loop stops at the first difference or at the end of the first name, so equality here
    // means both ended together: "ab" against "abc" compares 0 with 'c' and fails.
    return *apFirst == *apSecond;
}

void ReportStartFailure(const char* apFile, int aLine)
{
    LReportFailureRaw(u"ASSERT FAILURE: ", apFile, aLine, u"LMemoryManager initialization failure.");
}

} // namespace

// A macro rather than a function, so that the return leaves the calling method with its own
// failure value and __LINE__ names the place of the call.
#define LMM_ENSURE_STARTED(failure)            \
    if (!EnsureStarted()) {                    \
        ReportStartFailure(__FILE__, __LINE__); \
        return failure;                        \
    }

bool LMemoryManager::Start()
{
    if (sTable != nullptr)
        return false;
    // Must be malloc: operator new leads back into this manager, which has no table yet. If it
    // fails, sTable stays null and the next call tries again.
    void* block = std::malloc(sizeof(HeapTable));
    if (block == nullptr)
        return false;
    sTable = static_cast<HeapTable*>(block);
    // malloc gives raw storage, so each record is constructed in place before anything reads it.
    for (int i = 0; i < kHeapCount; ++i)
        new (&sTable->heaps[i]) LHeap();
    LHeap::SetTable(sTable->heaps);
    sTable->top = -1;
    sCurrent = nullptr;
    sTable->heaps[0].SetName(u"default");
    // Has to be set before PushHeap, which calls EnsureStarted itself; with the flag still false,
    // that would enter Start again and fail because the table exists.
    sStarted = true;
    return PushHeap(0);
}

bool LMemoryManager::EnsureStarted()
{
    return sStarted || Start();
}

void* LMemoryManager::Allocate(std::uint32_t aSize, const char* apFile, int aLine)
{
    LMM_ENSURE_STARTED(nullptr);
    return sCurrent->Allocate(aSize, 0, apFile, aLine);
}

void* LMemoryManager::AllocateAligned(std::size_t aSize, std::size_t aAlignment)
{
    LMM_ENSURE_STARTED(nullptr);
    // Block headers hold the size in 32 bits, so a larger request is refused here instead of being
    // cut by the cast below. An alignment of exactly 65536 still passes.
    if (aSize > 0xFFFFFFFFu || aAlignment > 0x10000u) {
        LReportFailureRaw(u"ASSERT FAILURE: ", __FILE__, __LINE__, u"Insufficient memory available.");
        return nullptr;
    }
    return sCurrent->Allocate(static_cast<std::uint32_t>(aSize), 0, nullptr, 0, aAlignment);
}

void* LMemoryManager::AllocateArray(std::uint32_t aElementSize, int aCount, const char* apFile, int aLine)
{
    LMM_ENSURE_STARTED(nullptr);
    if (aCount < 1 || aElementSize == 0)
        return nullptr;
    // Multiplied in 64 bits so that overflow shows: 65536 elements of 65536 bytes give 2^32, which
    // is refused, where a 32-bit product would be 0. The count is at least 1 here, so the unsigned
    // cast keeps its value.
    unsigned long long total = static_cast<unsigned long long>(aElementSize) * static_cast<unsigned>(aCount);
    if (total > 0xFFFFFFFFull) {
        LReportFailureRaw(u"ASSERT FAILURE: ", __FILE__, __LINE__, u"Insufficient memory available.");
        return nullptr;
    }
    return sCurrent->Allocate(static_cast<std::uint32_t>(total), aElementSize, apFile, aLine);
}

void LMemoryManager::Free(void* apBlock)
{
    // Tested first, so deleting null never starts the manager.
    if (apBlock == nullptr)
        return;
    if (!EnsureStarted()) {
        Log(u"ERROR: Memory manager initialization failed!!!");
        LReportFailureRaw(u"ASSERT FAILURE: ", __FILE__, __LINE__, u"");
        return;
    }
    // The current heap is only the entry point; it need not be the one that was charged.
    sCurrent->Free(apBlock);
}

int LMemoryManager::FindHeap(const char16_t* apName)
{
    LMM_ENSURE_STARTED(-1);
    if (apName == nullptr)
        return -1;
    for (int i = 0; i < kHeapCount; ++i) {
        const LHeap& heap = sTable->heaps[i];
        if (heap.IsActive() && SameName(heap.GetName(), apName))
            return i;
    }
    return -1;
}

int LMemoryManager::CreateHeap(const char16_t* apName, int aParentIndex)
{
    LMM_ENSURE_STARTED(-1);
    if (FindHeap(apName) != -1) {
        LERROR(u"Heap with this name already exists.");
        return -1;
    }
    // Taken only after the name check, so a duplicate name uses up no index.
    ++sNextHeapIndex;
    if (sNextHeapIndex >= kHeapCount) {
        // Keep the counter from wrapping back into the table after 2^31 attempts.
        sNextHeapIndex = kHeapCount;
        LWARNING(u"Out of available heaps.");
        LASSERT_FAILURE(u"LMemoryManager initialization failure.");
        return -1;
    }
    int index = sNextHeapIndex;
    LHeap& heap = sTable->heaps[index];
    if (!heap.SetName(apName))
        LASSERT_FAILURE(u"");
    if (aParentIndex >= 0 && aParentIndex < kHeapCount && sTable->heaps[aParentIndex].IsActive()) {
        heap.SetParent(&sTable->heaps[aParentIndex]);
        return index;
    }
    LERROR(u"Parent heap not active.");
    return -1;
}

int LMemoryManager::CreateHeap(const char16_t* apName, const char16_t* apParentName)
{
    LMM_ENSURE_STARTED(-1);
    if (FindHeap(apName) != -1) {
        LERROR(u"Heap with this name already exists.");
        return -1;
    }
    // Resolved before the other overload is called, so an unknown parent name uses up no index
    // either.
    int parent = FindHeap(apParentName);
    if (parent == -1) {
        LERROR(u"Could not find parent heap.");
        return -1;
    }
    return CreateHeap(apName, parent);
}

bool LMemoryManager::PushHeap(int aIndex)
{
    LMM_ENSURE_STARTED(false);
    if (aIndex < 0 || aIndex >= kHeapCount) {
        LERROR(u"Heap index out of bounds.");
        return false;
    }
    if (!sTable->heaps[aIndex].IsActive()) {
        LERROR(u"Attempted to push dead heap.");
        return false;
    }
    if (sTable->top == kHeapCount - 1) {
        LERROR(u"Heap stack full.");
        return false;
    }
    // A heap may be on the stack several times; each successful push needs its own PopHeap.
    sTable->stack[++sTable->top] = aIndex;
    sCurrent = &sTable->heaps[aIndex];
    return true;
}

void LMemoryManager::PopHeap()
{
    if (!EnsureStarted()) {
        ReportStartFailure(__FILE__, __LINE__);
        return;
    }
    // The bottom entry is never removed, so surplus pops leave the default heap current and
    // sCurrent is never left without a heap.
    if (sTable->top > 0) {
        --sTable->top;
        sCurrent = &sTable->heaps[sTable->stack[sTable->top]];
    }
}

int LMemoryManager::GetAllocationSerial()
{
    LMM_ENSURE_STARTED(-1);
    return sAllocationSerial;
}

namespace {

struct Totals
{
    int bytes = 0;
    int peak = 0;
    int blocks = 0;
};

// Adds up the heap and its descendants recursively. The peak is a sum of separate peaks, which may
// have occurred at different times: peaks of 100 and 50 give 150 even if the two heaps never held
// that much together.
Totals SumSubtree(const LHeap* apHeap)
{
    Totals totals;
    totals.bytes = apHeap->GetCurrentBytes();
    totals.peak = apHeap->GetPeakBytes();
    totals.blocks = apHeap->GetLiveBlocks();
    for (const LHeap* child = apHeap->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
        Totals sub = SumSubtree(child);
        totals.bytes += sub.bytes;
        totals.peak += sub.peak;
        totals.blocks += sub.blocks;
    }
    return totals;
}

void ReportHeapLine(const LHeap* apHeap, int aDepth)
{
    char name[kHeapNameMax + 1];
    const char16_t* units = apHeap->GetName();
    int n = 0;
    for (; units[n] != 0 && n < kHeapNameMax; ++n)
        name[n] = static_cast<char>(units[n] & 0xFF);
    name[n] = 0;

    // The line's buffer comes first and the figures are read after it, so a
    // line of heap 0 (current during the report) counts its own buffer.
    char16_t* line = LNEW char16_t[128];
    if (line == nullptr)
        return;
    Totals totals = SumSubtree(apHeap);
    char text[128];
    // The name field shrinks as the indent grows, which keeps the figures in line: at depth 2 the
    // indent is 4 and the name gets 16 columns, 20 in all.
    int indent = aDepth * 2 < 100 ? aDepth * 2 : 100;
    std::snprintf(text, sizeof(text), "%*s%-*s   %6d %6d %6d   %6d %6d %6d", indent, "", 20 - indent, name,
                  apHeap->GetCurrentBytes(), apHeap->GetPeakBytes(), apHeap->GetLiveBlocks(), totals.bytes,
                  totals.peak, totals.blocks);

    int i = 0;
    // Going through unsigned char stops sign extension where char is signed: byte 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    for (; text[i] != 0 && i < 127; ++i)
        line[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    line[i] = 0;
    Log(line);
    // Released before the children are visited, so nested lines do not add their parents' buffers
    // to heap 0's figures.
    delete[] line;

    for (const LHeap* child = apHeap->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        ReportHeapLine(child, aDepth + 1);
}

int ReportSubtreeLeaks(LHeap* apHeap, int aFrom, int aTo)
{
    // Pushed around this one heap's report and popped before the recursion, so the stack does not
    // grow with the depth of the tree.
    LMemoryManager::PushHeap(0);
    int count = apHeap->ReportLeaks(aFrom, aTo);
    LMemoryManager::PopHeap();
    for (LHeap* child = apHeap->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        count += ReportSubtreeLeaks(child, aFrom, aTo);
    return count;
}

} // namespace

bool LMemoryManager::ReportUsage(int aIndex)
{
    LMM_ENSURE_STARTED(false);
    // Comes before the index check because the error text is built here too; both exits below must
    // pop it.
    PushHeap(0);
    if (aIndex < 0 || aIndex >= kHeapCount || !sTable->heaps[aIndex].IsActive()) {
        LERROR(LString(u"Dead heap: ") + aIndex);
        PopHeap();
        return false;
    }
    Log(u"--------------------------------------------------------------------\n"
        u"heap                 |         locl         |         totl         |\n"
        u"heirarchy              memory  peak  allocs   memory  peak  allocs\n"
        u"--------------------   ------ ------ ------   ------ ------ ------");
    ReportHeapLine(&sTable->heaps[aIndex], 0);
    Log(u"--------------------   ------ ------ ------   ------ ------ ------\n"
        u"                     |                      |                      |\n"
        u"--------------------------------------------------------------------");
    PopHeap();
    return true;
}

int LMemoryManager::ReportLeaks(int aIndex, int aFromSerial, int aToSerial)
{
    LMM_ENSURE_STARTED(-2);
    if (aIndex < 0 || aIndex >= kHeapCount)
        return 0;
    PushHeap(0);
    int count = ReportSubtreeLeaks(&sTable->heaps[aIndex], aFromSerial, aToSerial);
    PopHeap();
    return count;
}

// Also answers records that are not active, so callers check IsActive themselves.
LHeap* LMemoryManager::GetHeap(int aIndex)
{
    if (!EnsureStarted() || aIndex < 0 || aIndex >= kHeapCount)
        return nullptr;
    return &sTable->heaps[aIndex];
}

void LMemoryManager::RetireEmptyHeaps()
{
    if (!EnsureStarted())
        return;
    // A child always has a higher index than its parent, so the heaps up to
    // the last one kept include every parent of a kept heap.
    const int last = sNextHeapIndex < kHeapCount ? sNextHeapIndex : kHeapCount - 1;
    int keep = 0;
    for (int i = 1; i <= last; ++i)
        if (sTable->heaps[i].GetLiveBlocks() > 0)
            keep = i;
    // A heap on the stack may hold no blocks yet, but retiring it would leave the stack naming a
    // dead record.
    for (int i = 0; i <= sTable->top; ++i)
        if (sTable->stack[i] > keep)
            keep = sTable->stack[i];
    // Goes downwards so that children leave their parent's list before the parent is retired. With
    // heaps 1 to 5, blocks in 2 and heap 3 on the stack, 5 and 4 are retired, the empty heap 1
    // stays, and the next heap created gets index 4.
    for (int i = last; i > keep; --i)
        sTable->heaps[i].Retire();
    sNextHeapIndex = keep;
}

LHeap* LMemoryManager::GetCurrentHeap()
{
    return EnsureStarted() ? sCurrent : nullptr;
}
