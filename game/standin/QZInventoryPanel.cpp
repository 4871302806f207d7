// Stand-in, replaced by the PDA issue: holds no items.
#include "pda/QZInventoryPanel.h"

void QZInventoryPanel::Clear() {}
