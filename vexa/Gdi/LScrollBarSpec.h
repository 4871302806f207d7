// LScrollBarSpec: the buttons and lengths of one scroll bar as a layout file
// names them, filled by LLayoutBuilder::ReadScrollBarSpec and handed field by
// field, in this order, to LScrollBar::Create. The buttons stay members of
// the layout's group; the record owns nothing.
#pragma once

#include "LVector2.h"

class LButton;

struct LScrollBarSpec
{
    LButton* fpDownArrow = nullptr;
    LButton* fpUpArrow = nullptr;
    LButton* fpBar = nullptr;
    int fBarHeight = 0;
    int fBarAreaHeight = 0;
    int fContentHeight = 0;
    LVector2 fContentStartPos;
    int fScrollAreaHeight = 0;
    int fScrollIncrement = 0;
};
