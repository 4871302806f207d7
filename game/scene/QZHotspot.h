// QZHotspot: an interactive spot of a scene. A character that plays an
// action or a turn for a hotspot tells it the action point, the end of the
// action (with the code that was asked for) and the end of the turn; the
// character forgets the hotspot after OnActionDone and OnTurnDone.
#pragma once

#include "object/LBase.h"

class QZHotspot : public LBase
{
public:
    // The action animation reached its action point; may come on several
    // updates in a row (the pick-up actions).
    virtual void OnActionPoint();
    // The action animation asked for with aActionCode has ended.
    virtual void OnActionDone(int aActionCode);
    // A turn started with this hotspot as listener has ended.
    virtual void OnTurnDone();
};
