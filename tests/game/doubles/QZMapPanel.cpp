// Double of the stand-in map panel: a bare panel that opens empty.
#include "pda/QZMapPanel.h"

bool QZMapPanel::Setup(LPropertyList*)
{
    return true;
}
