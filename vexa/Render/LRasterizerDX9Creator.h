// LRasterizerCreatorDX9: the creator "rasterizer", which makes the
// Direct3D 9 rasterizer (the object manager initializes it).
#pragma once

#include "object/LIObjectCreator.h"

class LRasterizerCreatorDX9 : public LIObjectCreator
{
public:
    LRasterizerCreatorDX9();
    ~LRasterizerCreatorDX9() override;

    // "[LRasterizerCreatorDX9 <address>]"
    LString ToString() const override;
    // A new LRasterizerDX9 owned by the caller, or null when it cannot be made.
    LIObject* Create() override;
};
