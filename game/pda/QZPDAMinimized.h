// QZPDAMinimized: the minimized PDA bar shown over a scene. Show puts it on
// the screen and arms its buttons; Hide takes it away with its listeners.
#pragma once

#include "object/LBase.h"

class QZPDAMinimized : public LBase
{
public:
    static QZPDAMinimized* Get();

    void Show();
    void Hide();
};
