// The memory manager's count of live blocks over every heap. Leak checks
// compare it before and after a step: LeakSanitizer cannot see blocks that
// the manager still lists.
#pragma once

#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"

inline long long LiveBlocks()
{
    long long blocks = 0;
    for (int i = 0; i < 256; ++i) {
        const LHeap* heap = LMemoryManager::GetHeap(i);
        if (heap != nullptr && heap->IsActive())
            blocks += heap->GetLiveBlocks();
    }
    return blocks;
}
