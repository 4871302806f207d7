// LToolTipManager: makes tooltips by id, puts them into the display
// manager's root at a drawing depth, finds them and takes them out again.
// The table does not own the tooltips: the display tree does, and a tooltip
// removed here becomes the caller's. The manager lives until the process
// ends.
#pragma once

#include "container/LHashKeyList.h"

class LIFont;
class LToolTip;

class LToolTipManager
{
public:
    // Made on first use; null after "LToolTipManager creation failure.".
    static LToolTipManager* Get();
    ~LToolTipManager() = default;
    LToolTipManager(const LToolTipManager&) = delete;
    LToolTipManager& operator=(const LToolTipManager&) = delete;

    // A new tooltip in the root, visible at blend 1; null for an id in use.
    LToolTip* CreateToolTip(LIFont* apFont, const LString& aId, float aRelativeZ);
    // Null, silently, for an unknown id.
    LToolTip* GetToolTip(const LString& aId) const;
    // Out of the table and the root, not deleted; *oppToolTip (when given)
    // receives it. False for an unknown id.
    bool RemoveToolTip(const LString& aId, LToolTip** oppToolTip);

private:
    LToolTipManager();

    LHashKeyList fToolTips;

    static LToolTipManager* sInstance;
};
