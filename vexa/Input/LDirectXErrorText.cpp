/*
 * Looks the code up twice, for name and description, joining both.
 */
#include "Input/LDirectXErrorText.h"

#include "d3d9/errors.h"

LString LDirectXErrorText(std::int32_t aResult)
{
    LString text(DXGetErrorString9(aResult));
    text += u": ";
    text += DXGetErrorDescription9(aResult);
    return text;
}
