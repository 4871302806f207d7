/*
 * Logs the refusal when Remove gets a value output already holding a pointer.
 */
#include "container/LKeyListStringElement.h"

#include "container/LString.h"
#include "stdlib/LLog.h"

void LKeyListStringElement::ReportInvalidArgument()
{
    LERROR(u"Invalid argument.");
}
