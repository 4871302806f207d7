// QZFrameRelay: a frame listener that calls one member function of its
// owner at every frame, for an owner whose own OnFrame serves another
// purpose or that has none (a wait for the screens to settle, for example).
#pragma once

#include "stdlib/LFrameListener.h"

template <class Owner, void (Owner::*Call)()>
class QZFrameRelay : public LFrameListener
{
public:
    explicit QZFrameRelay(Owner& aOwner) : fOwner(aOwner) {}
    void OnFrame() override { (fOwner.*Call)(); }

private:
    Owner& fOwner;
};
