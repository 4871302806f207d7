// LScrollBarListener: told the new content offset of a scroll bar whenever
// it changes.
#pragma once

class LScrollBarListener
{
public:
    virtual ~LScrollBarListener() = default;
    virtual void OnScroll(int aOffset) = 0;
};
