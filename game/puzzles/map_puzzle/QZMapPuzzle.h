// QZMapPuzzle: the map puzzle screen, opened when its state becomes true. Created on first use by Get, which
// registers its listeners; the shell reaches it only through Get.
#pragma once

#include "object/LBase.h"

class QZMapPuzzle : public LBase
{
public:
    static QZMapPuzzle* Get();
};
