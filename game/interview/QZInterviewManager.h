// QZInterviewManager: the manager of witness and expert interviews: loads their lists and hands out the interview of an id. Created on first use by Get, which
// registers its listeners; the shell reaches it only through Get.
#pragma once

#include "object/LBase.h"

class QZInterviewManager : public LBase
{
public:
    static QZInterviewManager* Get();
};
