// Double of the stand-in inventory panel: its items are doubles::Inventory();
// AddItem and Clear note themselves.
#include "Doubles.h"
#include "TestText.h"
#include "pda/QZInventoryPanel.h"
#include "stdlib/LIStream.h"

bool QZInventoryPanel::Setup(LPropertyList*)
{
    return true;
}

void QZInventoryPanel::Clear()
{
    // Only the note is made here; the items in doubles::Inventory() stay.
    doubles::Calls().push_back("QZInventoryPanel::Clear");
}

// Adds any item but the empty id to the first subpanel.
bool QZInventoryPanel::AddItem(const LString& aItemId)
{
    // Noted before the check, so a refused empty id still leaves "QZInventoryPanel::AddItem()" in
    // the calls.
    doubles::Calls().push_back("QZInventoryPanel::AddItem(" + Narrow(aItemId) + ")");
    if (aItemId.GetLength() == 0)
        return false;
    doubles::Inventory()[0].push_back({0, Narrow(aItemId)});
    return true;
}

bool QZInventoryPanel::Write(LIStream& aStream)
{
    bool written = true;
    for (const auto& subpanel : doubles::Inventory()) {
        // The write stands left of &&, so it runs even after an earlier failure, while the result
        // stays false. A subpanel holding {0, "badge"} goes out as 1, 0, "badge", the order Read
        // expects.
        written = aStream.WriteInt(static_cast<int>(subpanel.size())) && written;
        for (const auto& item : subpanel) {
            written = aStream.WriteInt(item.space) && written;
            written = aStream.WriteString(LString(item.id.c_str())) && written;
        }
    }
    return written;
}

bool QZInventoryPanel::Read(LIStream& aStream)
{
    // The number of subpanels is not in the stream: reading needs as many in doubles::Inventory()
    // as there were when writing.
    for (auto& subpanel : doubles::Inventory()) {
        subpanel.clear();
        int count = 0;
        // A failed read stops at once: this subpanel is already emptied, and later ones keep their
        // old items.
        if (!aStream.ReadInt(count))
            return false;
        for (int i = 0; i < count; ++i) {
            int space = 0;
            LString id;
            if (!aStream.ReadInt(space) || !aStream.ReadString(id))
                return false;
            std::string narrow;
            for (const char16_t* c = id.GetChars(); c != nullptr && *c != 0; ++c)
                narrow += static_cast<char>(*c);
            subpanel.push_back({space, narrow});
        }
    }
    return true;
}
