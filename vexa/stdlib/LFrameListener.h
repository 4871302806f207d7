// LFrameListener: work done once per frame. Register with LFrameManager while
// the activity runs; remove the listener when it stops or is destroyed.
#pragma once

class LFrameListener
{
public:
    virtual ~LFrameListener() = default;
    virtual void OnFrame() = 0;
};
