// LMemoryManager: accounting for every allocation of the program. The global
// allocation operators hand each request to the heap at the top of a stack of
// 256 named heaps; a release is credited to the heap that was charged. The
// manager starts itself on its first use (often from a static initializer)
// and is never shut down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

class LHeap;

class LMemoryManager
{
public:
    static void* Allocate(std::uint32_t aSize, const char* apFile, int aLine);
    // Aligned form used by the over-aligned operators.
    static void* AllocateAligned(std::size_t aSize, std::size_t aAlignment);
    // aCount below 1 or aElementSize 0 answer null without a report.
    static void* AllocateArray(std::uint32_t aElementSize, int aCount, const char* apFile, int aLine);
    static void Free(void* apBlock);

    static int CreateHeap(const char16_t* apName, int aParentIndex);
    static int CreateHeap(const char16_t* apName, const char16_t* apParentName);
    static int FindHeap(const char16_t* apName);
    static bool PushHeap(int aIndex);
    static void PopHeap();
    static int GetAllocationSerial();

    // Logs the usage table of the heap and its subtree.
    static bool ReportUsage(int aIndex);
    // Release mode: one "Unavailable in release mode." warning per heap of the
    // subtree; answers minus the number of heaps.
    static int ReportLeaks(int aIndex, int aFromSerial, int aToSerial);

    // Read access for reports and tests; null outside 0..255.
    static LHeap* GetHeap(int aIndex);
    static LHeap* GetCurrentHeap();

    // Test support only, between the tests of one process: the heaps made
    // after the last one that holds blocks or is on the stack are retired,
    // so their names and indices serve again as in a new process.
    static void RetireEmptyHeaps();

private:
    static bool Start();
    static bool EnsureStarted();
};

// Positioned allocation forms: engine and game code pass the calling source
// file and line. They answer null instead of throwing when memory runs out.
void* operator new(std::size_t aSize, const char* apFile, int aLine) noexcept;
void* operator new[](std::size_t aSize, const char* apFile, int aLine) noexcept;
void operator delete(void* apBlock, const char* apFile, int aLine) noexcept;
void operator delete[](void* apBlock, const char* apFile, int aLine) noexcept;

// The positioned form with the calling file and line: `LNEW LFoo(args)`.
#define LNEW new (__FILE__, __LINE__)
