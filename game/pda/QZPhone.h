// QZPhone: the PDA phone: its directory and the queue of incoming messages; never deleted. Created on first use by Get, which
// registers its listeners; the shell reaches it only through Get.
#pragma once

#include "object/LBase.h"

class QZPhone : public LBase
{
public:
    static QZPhone* Get();

    // Forgets every message and call of the game.
    void Clear();
};
