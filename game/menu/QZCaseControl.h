// QZCaseControl: case control: watches the case-closing events and moves the game on to the next case. Created on first use by Get, which
// registers its listeners; the shell reaches it only through Get.
#pragma once

#include "object/LBase.h"

class QZCaseControl : public LBase
{
public:
    static QZCaseControl* Get();
};
