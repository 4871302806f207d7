// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/receipt/QZReceiptPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZReceiptPuzzle* QZReceiptPuzzle::Get()
{
    static QZReceiptPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZReceiptPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
