#include "memory/LArena.h"

#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <cstring>

// The start of a chunk's payload; the objects follow it. A chunk is freed
// once the arena is closed and as many of its objects were released as were
// carved from it.
struct LArena::Chunk
{
    LArena* arena;
    Chunk* next;
    std::uint32_t carved;   // final once the chunk is no longer the newest or the arena is sealed
    std::uint32_t released;
};

namespace {

// The smallest first chunk; chunk sizes are rounded up to a multiple of it.
constexpr std::size_t kSmallestChunk = 1024;

} // namespace

LArena* LArena::Create(std::size_t aExpectedBytes)
{
    if (!kPooledBlocks)
        return nullptr;
    LArena* arena = LNEW LArena();
    if (arena == nullptr)
        return nullptr;
    // The first chunk fits the expected objects; later ones double up to the
    // standard size, whose memory is reused from one tree to the next.
    std::size_t first = aExpectedBytes + sizeof(Chunk);
    first = first < kSmallestChunk ? kSmallestChunk : (first + kSmallestChunk - 1) & ~(kSmallestChunk - 1);
    arena->fNextChunkBytes = first < kArenaChunkBytes ? first : kArenaChunkBytes;
    return arena;
}

void* LArena::AllocateOrdinary(std::size_t aBytes)
{
    if (aBytes > 0xFFFFFFFFu)
        return LMemoryManager::AllocateAligned(aBytes, 16); // reports and answers null
    return LMemoryManager::Allocate(static_cast<std::uint32_t>(aBytes), __FILE__, __LINE__);
}

void* LArena::Carve(std::size_t aBytes)
{
    static_assert(sizeof(Tag) == kAlignment, "tag is one alignment step");
    static_assert(offsetof(LBlockHeader, marker) - sizeof(LBlockHeader) == offsetof(Tag, marker) - sizeof(Tag),
                  "the marker sits as far in front of the payload in both");
    static_assert(offsetof(LBlockHeader, kind) - sizeof(LBlockHeader) == offsetof(Tag, kind) - sizeof(Tag),
                  "the kind sits as far in front of the payload in both");
    static_assert(sizeof(Chunk) % kAlignment == 0, "objects follow the chunk aligned");
    // An open arena holds everything made in it, or nothing: when it has no
    // memory left the answer is null, as from the heap.
    if (aBytes >= kLargest) {
        LReportFailureRaw(u"ASSERT FAILURE: ", __FILE__, __LINE__, u"Insufficient memory available.");
        return nullptr;
    }
    const std::size_t need = sizeof(Tag) + (aBytes == 0 ? kAlignment : (aBytes + kAlignment - 1) & ~(kAlignment - 1));
    // An object too large for the next chunk gets one of its own size.
    if (static_cast<std::size_t>(fpEnd - fpNext) < need && !AddChunk(need))
        return nullptr;
    return Take(need);
}

bool LArena::AddChunk(std::size_t aNeed)
{
    std::size_t bytes = fNextChunkBytes;
    if (bytes < sizeof(Chunk) + aNeed)
        bytes = sizeof(Chunk) + aNeed;
    LHeap* heap = LMemoryManager::GetCurrentHeap();
    Chunk* chunk = heap != nullptr ? static_cast<Chunk*>(heap->AllocateChunk(static_cast<std::uint32_t>(bytes))) : nullptr;
    if (chunk == nullptr)
        return false;
    if (fpChunks != nullptr)
        fpChunks->carved = fCarved;
    fCarved = 0;
    chunk->arena = this;
    chunk->carved = 0;
    chunk->released = 0;
    chunk->next = fpChunks;
    fpChunks = chunk;
    ++fChunkCount;
    char* start = reinterpret_cast<char*>(chunk + 1);
    fpNext = start;
    fpEnd = reinterpret_cast<char*>(chunk) + bytes;
    if (fNextChunkBytes < kArenaChunkBytes)
        fNextChunkBytes = 2 * fNextChunkBytes < kArenaChunkBytes ? 2 * fNextChunkBytes : kArenaChunkBytes;
    return true;
}

void LArena::Seal()
{
    if (fOpen && fpChunks != nullptr)
        fpChunks->carved = fCarved;
    fOpen = false;
    fIntact = true;
}

void LArena::Close()
{
    if (fOpen && fpChunks != nullptr)
        fpChunks->carved = fCarved;
    fOpen = false;
    fClosed = true;
    // Intact, every object is the owner's and the owner is done with all of
    // them; otherwise only chunks already emptied go now.
    Chunk* chunk = fpChunks;
    fpChunks = nullptr;
    fpNext = fpEnd = nullptr;
    while (chunk != nullptr) {
        Chunk* next = chunk->next;
        if (fIntact || chunk->released == chunk->carved) {
            --fChunkCount;
            LMemoryManager::Free(chunk);
        }
        chunk = next;
    }
    if (fChunkCount == 0)
        delete this;
}

void LArena::Release(void* apObject)
{
    Tag* tag = static_cast<Tag*>(apObject) - 1;
    Chunk* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<char*>(tag) - tag->offset);
    // A second release of the object then fails the marker test.
    tag->marker = 0;
    ++chunk->released;
    if (chunk->arena->fClosed && chunk->released == chunk->carved)
        FreeChunk(chunk);
}

void LArena::FreeChunk(Chunk* apChunk)
{
    LArena* arena = apChunk->arena;
    LMemoryManager::Free(apChunk);
    if (--arena->fChunkCount == 0)
        delete arena;
}

void LArena::TouchBlockOf(const void* apObject)
{
    const LBlockTail tail = ReadBlockTail(apObject);
    if (tail.marker != kBlockMarker || tail.kind != kArenaObject)
        return;
    const Tag* tag = static_cast<const Tag*>(apObject) - 1;
    const Chunk* chunk = reinterpret_cast<const Chunk*>(reinterpret_cast<const char*>(tag) - tag->offset);
    chunk->arena->Touch();
}
