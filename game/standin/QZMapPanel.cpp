// Stand-in, replaced by the map issue: a bare panel that opens empty.
#include "pda/QZMapPanel.h"

bool QZMapPanel::Setup(LPropertyList*)
{
    return true;
}
