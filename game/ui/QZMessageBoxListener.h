// QZMessageBoxListener: told which button closed a message box. Results: 0 OK,
// 1 Cancel, 2 Yes, 3 No. The box is already gone when the call comes.
#pragma once

#include "container/LString.h"

class QZMessageBoxListener
{
public:
    virtual void OnMessageBox(const LString& aBoxId, int aResult) = 0;
};
