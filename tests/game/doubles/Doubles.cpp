// The shared record of the recording doubles (see Doubles.h).
#include "Doubles.h"
#include "TestText.h"
#include "container/LVectorInt.h"
#include "container/LVectorString.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZInventorySubpanel.h"
#include "pda/QZPDA.h"

#include <set>

namespace doubles {

std::vector<std::string>& Calls()
{
    static std::vector<std::string> sCalls;
    return sCalls;
}

namespace {

std::set<std::string>& Got()
{
    static std::set<std::string> sGot;
    return sGot;
}

} // namespace

void NoteFirstGet(const char* apName)
{
    // The second member is true only for a name new to the set: three calls with "QZPDA" leave one
    // entry.
    if (Got().insert(apName).second)
        Calls().push_back(apName);
}

void Reset()
{
    // Both are cleared together. With the names left in Got, the next test's first Get would go
    // unnoted.
    Calls().clear();
    Got().clear();
}

std::vector<InventoryItem> Inventory(int aSubpanel)
{
    std::vector<InventoryItem> items;
    QZPDA* pda = QZPDA::Get();
    QZInventoryPanel* panel = pda != nullptr ? pda->GetInventoryPanel() : nullptr;
    // Splits 0..15 into a group counted from 1 and a place counted from 0: 7 gives GetSubpanel(2,
    // 3), as 7 / 4 + 1 is 2 and 7 % 4 is 3.
    QZInventorySubpanel* subpanel =
        panel != nullptr ? panel->GetSubpanel(aSubpanel / 4 + 1, aSubpanel % 4) : nullptr;
    if (subpanel == nullptr)
        return items;
    LVectorString ids;
    LVectorInt indices;
    subpanel->GetItems(ids, indices);
    for (int i = 0; i < ids.GetCount(); ++i)
        items.push_back({indices[i], Narrow(ids[i])});
    return items;
}

int Held(const std::string& aId)
{
    int count = 0;
    // Counts duplicates, within one subpanel or across several.
    for (int subpanel = 0; subpanel < 16; ++subpanel)
        for (const InventoryItem& item : Inventory(subpanel))
            count += item.id == aId ? 1 : 0;
    return count;
}

} // namespace doubles
