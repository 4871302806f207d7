// The shared record of the recording doubles (see Doubles.h).
#include "Doubles.h"
#include "pda/QZInventoryPanel.h"

namespace doubles {

std::vector<std::string>& Calls()
{
    static std::vector<std::string> sCalls;
    return sCalls;
}

std::vector<std::vector<InventoryItem>>& Inventory()
{
    static std::vector<std::vector<InventoryItem>> sItems(QZInventoryPanel::kSubpanelCount);
    return sItems;
}

bool& InterviewStarts()
{
    static bool sStarts = true;
    return sStarts;
}

} // namespace doubles
