// QZScene: one case scene. The shell only switches its input: a scene whose
// input is off ignores the mouse and the keyboard until it is switched on.
#pragma once

#include "object/LBase.h"

class QZScene : public LBase
{
public:
    void SetInputEnabled(bool aEnabled);
};
