// Stand-in, replaced by the inventory issue: an inventory that never holds an item.
#include "pda/QZInventoryPanel.h"

#include "stdlib/LIStream.h"

#include "container/LString.h"

bool QZInventoryPanel::Setup(LPropertyList*)
{
    return true;
}

bool QZInventoryPanel::AddItem(const LString&)
{
    return false;
}

bool QZInventoryPanel::Write(LIStream& aStream)
{
    bool written = true;
    for (int i = 0; i < kSubpanelCount; ++i)
        written = aStream.WriteInt(0) && written;
    return written;
}

// Reads the whole record so the stream ends up after it; the items are dropped.
bool QZInventoryPanel::Read(LIStream& aStream)
{
    for (int i = 0; i < kSubpanelCount; ++i) {
        int count = 0;
        if (!aStream.ReadInt(count))
            return false;
        for (int j = 0; j < count; ++j) {
            int space = 0;
            LString id;
            if (!aStream.ReadInt(space) || !aStream.ReadString(id))
                return false;
        }
    }
    return true;
}

void QZInventoryPanel::Clear() {}
