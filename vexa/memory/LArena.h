// LArena: memory for the many small objects of one structure built in one go
// (a parsed property-list tree). Objects are carved one after the other from
// chunks charged to the current heap, each behind an 8-byte tag instead of a
// block header, and are released with delete like any other: the global
// release hands them back here, and a chunk goes once its owner has closed
// the arena and its last object is gone.
//
// Contracts:
// - Allocate serves from the arena only while it is open (null when no chunk
//   can be had); a null or sealed arena hands out an ordinary block of the
//   current heap, so code that keeps an arena pointer can allocate through it
//   at any time.
// - Objects are 8-byte aligned; only types of at most that alignment go in.
// - Seal ends the arena's service and declares the objects made so far to be
//   exactly what the owner holds: the arena is intact until Touch. While it
//   is intact, Close releases every chunk at once, so the owner need not
//   delete the objects one by one (they must need no destructor work beyond
//   releasing their own arena memory).
// - Otherwise Close lets chunks go as their last objects are deleted; the
//   arena object itself goes with its last chunk, so an object that outlives
//   the owner may still Touch its arena.
// - Builds with the address sanitizer make no arenas (Create answers null),
//   so every object is an ordinary block the sanitizer sees.
#pragma once

#include "memory/LHeap.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

class LArena
{
public:
    static constexpr std::size_t kAlignment = 8;

    LArena(const LArena&) = delete;
    LArena& operator=(const LArena&) = delete;

    // A new open arena whose first chunk is sized for about aExpectedBytes
    // of objects; null when memory runs out or the build makes no arenas.
    static LArena* Create(std::size_t aExpectedBytes);

    // aBytes of memory, from the arena while it is open; null (after the
    // memory manager's line) when memory runs out.
    static void* Allocate(LArena* apArena, std::size_t aBytes)
    {
        if (apArena == nullptr || !apArena->fOpen)
            return AllocateOrdinary(aBytes);
        // An empty request still takes a step, so its address is its own.
        const std::size_t need = sizeof(Tag) + (aBytes == 0 ? kAlignment : (aBytes + kAlignment - 1) & ~(kAlignment - 1));
        if (aBytes < kLargest && need <= static_cast<std::size_t>(apArena->fpEnd - apArena->fpNext))
            return apArena->Take(need);
        return apArena->Carve(aBytes);
    }

    void Seal();
    void Touch() { fIntact = false; }
    bool IsOpen() const { return fOpen; }
    bool IsIntact() const { return fIntact; }
    // The owner lets go of the arena (see the contracts); the pointer is
    // not the owner's any more.
    void Close();

    // The global release of an object made in an arena.
    static void Release(void* apObject);
    // Touches the arena of the object at the start of a block, when that
    // block was made in an arena.
    static void TouchBlockOf(const void* apObject);

private:
    struct Chunk;
    // The 8 bytes in front of an object: where its chunk starts, then the
    // same marker, heap and kind as the last bytes of a block header.
    struct Tag
    {
        std::uint32_t offset; // bytes from the chunk's start to the tag
        std::uint16_t marker;
        std::uint8_t heap;
        std::uint8_t kind;
    };
    static constexpr std::size_t kLargest = 0xFFFF0000u;

    LArena() = default;
    ~LArena() = default;

    static void* AllocateOrdinary(std::size_t aBytes);
    // The next aNeed bytes of the current chunk, which has them.
    void* Take(std::size_t aNeed)
    {
        Tag* tag = reinterpret_cast<Tag*>(fpNext);
        fpNext += aNeed;
        ++fCarved;
        *tag = Tag{static_cast<std::uint32_t>(reinterpret_cast<char*>(tag) - reinterpret_cast<char*>(fpChunks)),
                   kBlockMarker, 0, kArenaObject};
        return tag + 1;
    }
    // Take from a new chunk when the current one has too little left.
    void* Carve(std::size_t aBytes);
    bool AddChunk(std::size_t aBytes);
    // Frees a chunk of a closed arena, and the arena after its last chunk.
    static void FreeChunk(Chunk* apChunk);

    // The newest chunk first; objects are carved from it.
    Chunk* fpChunks = nullptr;
    // Objects carved from the newest chunk, written to it when another one
    // takes its place or the arena is sealed.
    std::uint32_t fCarved = 0;
    char* fpNext = nullptr;
    char* fpEnd = nullptr;
    std::size_t fNextChunkBytes = 0;
    int fChunkCount = 0;
    bool fOpen = true;
    bool fIntact = false;
    bool fClosed = false;
};

// A new T in the arena (or on the heap, as Allocate says); null when memory
// runs out. Released with delete.
template <typename T, typename... Args>
T* LArenaNew(LArena* apArena, Args&&... aArgs)
{
    static_assert(alignof(T) <= LArena::kAlignment, "arena objects are 8-byte aligned");
    void* block = LArena::Allocate(apArena, sizeof(T));
    return block != nullptr ? new (block) T(std::forward<Args>(aArgs)...) : nullptr;
}
