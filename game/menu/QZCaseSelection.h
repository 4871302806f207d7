// QZCaseSelection: the case selection screen, opened by "sta_caseselection_active". Created on first use by Get, which
// registers its listeners; the shell reaches it only through Get.
#pragma once

#include "object/LBase.h"

class QZCaseSelection : public LBase
{
public:
    static QZCaseSelection* Get();
};
