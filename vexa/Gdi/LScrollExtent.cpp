#include "Gdi/LScrollExtent.h"

#include "Gdi/LIDisplayObject.h"

#include <algorithm>

void LScrollExtent::SetControls(LIDisplayObject* apToStart, LIDisplayObject* apToEnd, LIDisplayObject* apBar)
{
    fpToStart = apToStart;
    fpToEnd = apToEnd;
    fpBar = apBar;
}

int LScrollExtent::Fit(int aContentLength, int aWindowLength, int aOffset)
{
    fContentLength = aContentLength;
    fWindowLength = aWindowLength;
    SetOffset(aOffset);
    return GetRange();
}

int LScrollExtent::SetOffset(int aOffset)
{
    fOffset = std::max(0, std::min(aOffset, GetRange()));
    Light();
    return fOffset;
}

void LScrollExtent::Light()
{
    const bool scrolls = Scrolls();
    // Each control is set once, to its final state: a button told twice
    // would forget the pointer over it.
    if (fpToStart != nullptr)
        fpToStart->SetEnabled(scrolls && fOffset > 0);
    if (fpToEnd != nullptr)
        fpToEnd->SetEnabled(scrolls && fOffset < GetRange());
    if (fpBar != nullptr)
        fpBar->SetEnabled(scrolls);
}
