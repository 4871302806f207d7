// LRestoreHeader: the header of one restore record, which says how to make
// the object again: the saving version, the handle and handle id under which
// the game object manager kept it (0 and empty for none), and the restore id
// naming its creator.
#pragma once

#include "container/LString.h"

struct LRestoreHeader
{
    float version = 0.0f;
    unsigned int handle = 0;
    LString handleId;
    LString restoreId;
};
