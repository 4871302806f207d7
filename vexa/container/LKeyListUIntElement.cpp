/*
 * Logs the error when Remove refuses an occupied value output.
 */
#include "container/LKeyListUIntElement.h"

#include "container/LString.h"
#include "stdlib/LLog.h"

void LKeyListUIntElement::ReportInvalidArgument()
{
    LERROR(u"Invalid argument.");
}
