// The global allocation operators of the whole program, standard library
// included: every request is charged to the memory manager's current heap.
// The standard throwing forms never answer null (they throw std::bad_alloc
// after the manager's failure line); the positioned and nothrow forms answer
// null.
#include "memory/LMemoryManager.h"

#include <cstdint>
#include <new>

namespace {

// Shared by the forms without an alignment argument. The size is tested before it is narrowed:
// 0x100000010 bytes would otherwise become a request for 16 and succeed with a block far too
// small.
void* AllocateOrNull(std::size_t aSize, const char* apFile, int aLine)
{
    if (aSize > 0xFFFFFFFFu)
        return LMemoryManager::AllocateAligned(aSize, 16); // reports and answers null
    return LMemoryManager::Allocate(static_cast<std::uint32_t>(aSize), apFile, aLine);
}

void* AllocateOrThrow(std::size_t aSize)
{
    void* block = AllocateOrNull(aSize, nullptr, 0);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

// Besides exhausted memory, an alignment above 65536 also ends in std::bad_alloc, since
// AllocateAligned answers null for it.
void* AllocateAlignedOrThrow(std::size_t aSize, std::align_val_t aAlignment)
{
    void* block = LMemoryManager::AllocateAligned(aSize, static_cast<std::size_t>(aAlignment));
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

} // namespace

void* operator new(std::size_t aSize) { return AllocateOrThrow(aSize); }
void* operator new[](std::size_t aSize) { return AllocateOrThrow(aSize); }
void* operator new(std::size_t aSize, const std::nothrow_t&) noexcept { return AllocateOrNull(aSize, nullptr, 0); }
void* operator new[](std::size_t aSize, const std::nothrow_t&) noexcept { return AllocateOrNull(aSize, nullptr, 0); }
// noexcept matters here: it makes a new-expression test the result and skip the constructor on
// null. Without it, the constructor would run on a null pointer.
void* operator new(std::size_t aSize, const char* apFile, int aLine) noexcept { return AllocateOrNull(aSize, apFile, aLine); }
void* operator new[](std::size_t aSize, const char* apFile, int aLine) noexcept { return AllocateOrNull(aSize, apFile, aLine); }

// The compiler picks the align_val_t forms for types whose alignment exceeds the default one of
// operator new.
void* operator new(std::size_t aSize, std::align_val_t aAlignment) { return AllocateAlignedOrThrow(aSize, aAlignment); }
void* operator new[](std::size_t aSize, std::align_val_t aAlignment) { return AllocateAlignedOrThrow(aSize, aAlignment); }
void* operator new(std::size_t aSize, std::align_val_t aAlignment, const std::nothrow_t&) noexcept
{
    return LMemoryManager::AllocateAligned(aSize, static_cast<std::size_t>(aAlignment));
}
void* operator new[](std::size_t aSize, std::align_val_t aAlignment, const std::nothrow_t&) noexcept
{
    return LMemoryManager::AllocateAligned(aSize, static_cast<std::size_t>(aAlignment));
}

// Every form of delete has to be replaced along with new: the caller's pointer lies past a header
// or tag, so it is not an address the C run-time's free could take. Size and alignment arguments
// are ignored, because what stands in front of the payload identifies the block.
void operator delete(void* apBlock) noexcept { LMemoryManager::Free(apBlock); }
void operator delete[](void* apBlock) noexcept { LMemoryManager::Free(apBlock); }
void operator delete(void* apBlock, std::size_t) noexcept { LMemoryManager::Free(apBlock); }
void operator delete[](void* apBlock, std::size_t) noexcept { LMemoryManager::Free(apBlock); }
void operator delete(void* apBlock, const std::nothrow_t&) noexcept { LMemoryManager::Free(apBlock); }
void operator delete[](void* apBlock, const std::nothrow_t&) noexcept { LMemoryManager::Free(apBlock); }
// Called by the compiler only when a constructor throws inside a positioned new-expression;
// objects made with LNEW are otherwise released by a plain delete, which reaches the same Free.
void operator delete(void* apBlock, const char*, int) noexcept { LMemoryManager::Free(apBlock); }
void operator delete[](void* apBlock, const char*, int) noexcept { LMemoryManager::Free(apBlock); }
void operator delete(void* apBlock, std::align_val_t) noexcept { LMemoryManager::Free(apBlock); }
void operator delete[](void* apBlock, std::align_val_t) noexcept { LMemoryManager::Free(apBlock); }
void operator delete(void* apBlock, std::size_t, std::align_val_t) noexcept { LMemoryManager::Free(apBlock); }
void operator delete[](void* apBlock, std::size_t, std::align_val_t) noexcept { LMemoryManager::Free(apBlock); }
void operator delete(void* apBlock, std::align_val_t, const std::nothrow_t&) noexcept { LMemoryManager::Free(apBlock); }
void operator delete[](void* apBlock, std::align_val_t, const std::nothrow_t&) noexcept { LMemoryManager::Free(apBlock); }
