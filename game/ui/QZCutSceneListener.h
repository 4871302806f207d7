// QZCutSceneListener: told once when a cut scene has ended and its wrap-up
// (events raised, states set) is done.
#pragma once

class QZCutSceneListener
{
public:
    virtual void OnCutSceneDone() = 0;

protected:
    ~QZCutSceneListener() = default;
};
