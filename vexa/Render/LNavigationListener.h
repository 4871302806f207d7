// LNavigationListener: told by a navigation that it was switched off.
#pragma once

class LNavigationListener
{
public:
    virtual ~LNavigationListener() = default;
    virtual void OnNavigationStopped() = 0;
};
