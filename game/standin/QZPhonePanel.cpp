// Stand-in, replaced by the phone issue: a bare panel that opens empty.
#include "pda/QZPhonePanel.h"

bool QZPhonePanel::Setup(LPropertyList*)
{
    return true;
}
