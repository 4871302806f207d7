#include "Gdi/LScrollExtent.h"

#include "Gdi/LIDisplayObject.h"

void LScrollExtent::SetControls(LIDisplayObject* apFirst, LIDisplayObject* apSecond, LIDisplayObject* apThird)
{
    fpControls[0] = apFirst;
    fpControls[1] = apSecond;
    fpControls[2] = apThird;
}

int LScrollExtent::Fit(int aContentLength, int aWindowLength)
{
    fContentLength = aContentLength;
    fWindowLength = aWindowLength;
    const bool lit = Scrolls();
    for (LIDisplayObject* control : fpControls)
        if (control != nullptr)
            control->SetEnabled(lit);
    return GetRange();
}
