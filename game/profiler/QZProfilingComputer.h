// QZProfilingComputer: the profiling computer screen, opened by its state. Created on first use by Get, which
// registers its listeners; the shell reaches it only through Get.
#pragma once

#include "object/LBase.h"

class QZProfilingComputer : public LBase
{
public:
    static QZProfilingComputer* Get();
};
