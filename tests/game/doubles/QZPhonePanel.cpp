// Double of the stand-in phone panel: a bare panel that opens empty.
#include "pda/QZPhonePanel.h"

bool QZPhonePanel::Setup(LPropertyList*)
{
    return true;
}
