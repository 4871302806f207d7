// LHeap: one named account of the memory manager. A heap only counts the
// bytes and blocks charged to it and keeps its live blocks in a doubly
// linked list behind their headers. Blocks come from the C run-time heap:
// large ones one by one, small ones (up to 512 bytes) from chunks shared by
// blocks of their 16-byte size class, to which they return when freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class LHeap;

// Stands in front of every block the manager hands out; the caller's pointer
// is just past it. 32 bytes, 16-byte aligned, so the payload keeps malloc's
// alignment. Its last four bytes (marker, heap, kind) are also the last four
// of the 8-byte tag in front of an object made in an arena (LArena), so a
// release tells the two apart by the kind.
struct alignas(16) LBlockHeader
{
    LBlockHeader* older;       // the heap's newest block before this one
    LBlockHeader* newer;       // the block allocated next in the same heap
    std::uint32_t size;        // bytes the caller asked for
    std::uint32_t elementSize; // 0, or the element size of an AllocateArray block
    std::uint32_t positioned;  // 1 when the caller named its source (the positioned operators), else 0
    std::uint16_t marker;      // kBlockMarker while the block is live
    std::uint8_t heap;         // index of the charged heap in the manager's table
    std::uint8_t kind;         // size class of a small block, or one of the kinds below
};

static_assert(sizeof(LBlockHeader) == 32, "block header grew");

// The last four bytes in front of a payload, as a block header and an arena
// object's tag both end; read without assuming the header's alignment.
struct LBlockTail
{
    std::uint16_t marker;
    std::uint8_t heap;
    std::uint8_t kind;
};

// Written and read in one piece: a release right after the allocation then
// reads what the allocation stored without waiting for it.
inline void WriteBlockTail(void* apPayload, LBlockTail aTail)
{
    std::memcpy(static_cast<char*>(apPayload) - sizeof(aTail), &aTail, sizeof(aTail));
}

inline LBlockTail ReadBlockTail(const void* apPayload)
{
    LBlockTail tail;
    std::memcpy(&tail, static_cast<const char*>(apPayload) - sizeof(tail), sizeof(tail));
    return tail;
}

constexpr std::uint16_t kBlockMarker = 0x4C48u;
constexpr std::uint8_t kArenaObject = 0xFB;   // no header: an object inside an arena chunk (LArena)
constexpr std::uint8_t kArenaChunk = 0xFC;    // the memory of an arena's chunk
constexpr std::uint8_t kUncachedBlock = 0xFE; // a C run-time block starting at its header
constexpr std::uint8_t kAlignedBlock = 0xFF;  // over-aligned: the C run-time block's start sits just before the header
constexpr int kHeapNameMax = 32;

// Whether small blocks and arena objects are carved from chunks. Builds with
// the address sanitizer take every block from the C run-time heap, so it
// still sees each one (GCC says so with __SANITIZE_ADDRESS__, clang before 16
// only through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooledBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooledBlocks = false;
#else
constexpr bool kPooledBlocks = true;
#endif
#else
constexpr bool kPooledBlocks = true;
#endif
// Payload bytes of an arena chunk whose memory is kept for reuse.
constexpr std::uint32_t kArenaChunkBytes = 64 * 1024 - sizeof(LBlockHeader);

class LHeap
{
public:
    LHeap();
    ~LHeap() {}

    // Charges aSize bytes; aAlignment above 16 over-allocates so the payload
    // is aligned. Null (after the "Insufficient memory available." line) when
    // the C run-time heap has no block.
    void* Allocate(std::uint32_t aSize, std::uint32_t aElementSize, const char* apFile, int aLine,
                   std::size_t aAlignment = 16);
    // A block for an arena's chunk, charged like any other; chunks of
    // kArenaChunkBytes keep their memory for the run and are handed out again.
    void* AllocateChunk(std::uint32_t aSize);
    // Credits the block back to the heap named in its header; an object of
    // an arena goes back to its arena.
    bool Free(void* apBlock);
    bool SetName(const char16_t* apName);
    void SetParent(LHeap* apParent);
    // Leaves the parent's list of children and becomes an unnamed, inactive
    // record again (test support; only for a heap without blocks).
    void Retire();

    // Release mode keeps no per-block source positions: logs that the block
    // list is unavailable and answers -1.
    int ReportLeaks(int aFromSerial, int aToSerial);

    // The manager's table of heap records, which headers name by index.
    static void SetTable(LHeap* apHeaps);

    const char16_t* GetName() const { return fName; }
    bool IsActive() const { return fActive; }
    int GetCurrentBytes() const { return fCurrentBytes; }
    int GetPeakBytes() const { return fPeakBytes; }
    int GetLiveBlocks() const { return fLiveBlocks; }
    LHeap* GetParent() const { return fpParent; }
    LHeap* GetNextSibling() const { return fpNextSibling; }
    LHeap* GetFirstChild() const { return fpFirstChild; }
    LBlockHeader* GetNewestBlock() const { return fpNewest; }

private:
    // Charges a block whose header sits at apHeader.
    void* Charge(LBlockHeader* apHeader, std::uint32_t aSize, std::uint32_t aElementSize, std::uint8_t aKind,
                 bool aPositioned);
    // The heap that owns a block; answers false for a block this heap must not release.
    bool Release(LBlockHeader* apHeader);

    char16_t fName[kHeapNameMax + 1];
    int fCurrentBytes;
    int fPeakBytes;
    LBlockHeader* fpNewest;
    int fLiveBlocks;
    LHeap* fpParent;
    LHeap* fpNextSibling;
    LHeap* fpFirstChild;
    bool fActive;
};
