// QZPCDesktopPuzzle: the PC desktop puzzle screen, opened when its state becomes true. Created on first use by Get, which
// registers its listeners; the shell reaches it only through Get.
#pragma once

#include "object/LBase.h"

class QZPCDesktopPuzzle : public LBase
{
public:
    static QZPCDesktopPuzzle* Get();
};
