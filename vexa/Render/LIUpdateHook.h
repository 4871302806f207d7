// LIUpdateHook: work a draw element's owner attaches to run once per frame
// between advancing the animation controller and applying its clips. The
// element owns the hook and deletes it with itself.
#pragma once

class LIUpdateHook
{
public:
    virtual ~LIUpdateHook() = default;
    virtual bool Update() = 0;
};
