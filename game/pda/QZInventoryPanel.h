// QZInventoryPanel: the PDA's inventory page and the items the player holds.
#pragma once

#include "object/LBase.h"

class QZInventoryPanel : public LBase
{
public:
    // Drops every item.
    void Clear();
};
