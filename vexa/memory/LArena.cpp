#include "memory/LArena.h"

#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <cstring>

// The start of a chunk's payload; the objects follow it.
struct LArena::Chunk
{
    LArena* arena;
    Chunk* next;
    std::uint32_t live; // objects made here and not yet released
    std::uint32_t unused;
};

namespace {

// The 8 bytes in front of an arena object: where its chunk starts, then the
// same marker, heap and kind as the last bytes of a block header.
struct Tag
{
    std::uint32_t offset; // bytes from the chunk's start to the tag
    std::uint16_t marker;
    std::uint8_t heap;
    std::uint8_t kind;
};

static_assert(sizeof(Tag) == LArena::kAlignment, "tag is one alignment step");
static_assert(offsetof(LBlockHeader, marker) - sizeof(LBlockHeader) == offsetof(Tag, marker) - sizeof(Tag),
              "the marker sits as far in front of the payload in both");
static_assert(offsetof(LBlockHeader, kind) - sizeof(LBlockHeader) == offsetof(Tag, kind) - sizeof(Tag),
              "the kind sits as far in front of the payload in both");

// The smallest first chunk, and the bytes of payload a chunk spends on itself.
constexpr std::size_t kSmallestChunk = 1024;

std::size_t RoundUp(std::size_t aBytes)
{
    return (aBytes + LArena::kAlignment - 1) & ~(LArena::kAlignment - 1);
}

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

void* LArena::Allocate(LArena* apArena, std::size_t aBytes)
{
    // An open arena holds everything made in it, or nothing: when it has no
    // memory left the answer is null, as from the heap.
    if (apArena != nullptr && apArena->fOpen)
        return apArena->Carve(aBytes);
    if (aBytes > 0xFFFFFFFFu)
        return LMemoryManager::AllocateAligned(aBytes, 16); // reports and answers null
    return LMemoryManager::Allocate(static_cast<std::uint32_t>(aBytes), __FILE__, __LINE__);
}

void* LArena::Carve(std::size_t aBytes)
{
    static_assert(sizeof(Chunk) % kAlignment == 0, "objects follow the chunk aligned");
    if (aBytes > 0xFFFFFFFFu - sizeof(Chunk) - 2 * sizeof(Tag)) {
        LReportFailureRaw(u"ASSERT FAILURE: ", __FILE__, __LINE__, u"Insufficient memory available.");
        return nullptr;
    }
    // An empty request still takes a step, so its address is its own.
    const std::size_t need = sizeof(Tag) + RoundUp(aBytes > 0 ? aBytes : 1);
    if (static_cast<std::size_t>(fpEnd - fpNext) < need && !AddChunk(need))
        return nullptr;
    // An object too large for the next chunk gets one of its own size.
    Tag* tag = reinterpret_cast<Tag*>(fpNext);
    fpNext += need;
    Chunk* chunk = fpChunks;
    tag->offset = static_cast<std::uint32_t>(reinterpret_cast<char*>(tag) - reinterpret_cast<char*>(chunk));
    tag->marker = kBlockMarker;
    tag->heap = 0;
    tag->kind = kArenaObject;
    ++chunk->live;
    return tag + 1;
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
    chunk->arena = this;
    chunk->live = 0;
    chunk->unused = 0;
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
    fOpen = false;
    fIntact = true;
}

void LArena::Close()
{
    fOpen = false;
    fClosed = true;
    // Intact, every object is the owner's and the owner is done with all of
    // them; otherwise only chunks already emptied go now.
    Chunk* chunk = fpChunks;
    fpChunks = nullptr;
    fpNext = fpEnd = nullptr;
    while (chunk != nullptr) {
        Chunk* next = chunk->next;
        if (fIntact || chunk->live == 0) {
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
    if (--chunk->live == 0 && chunk->arena->fClosed)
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
