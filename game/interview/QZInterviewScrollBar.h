// QZInterviewScrollBar: the topic list's scroll bar on the interview
// interface. Builds its group "interviewscrollbar" (arrows and bar from the
// interview layout) into the interface group and owns the engine scroll bar
// that moves the topic area.
#pragma once

#include "object/LBase.h"

class LDisplayGroup;
class LIDisplayObject;
class LPropertyList;
class LScrollBar;

class QZInterviewScrollBar : public LBase
{
public:
    QZInterviewScrollBar();
    // Deletes the scroll bar, then the group.
    ~QZInterviewScrollBar() override;
    QZInterviewScrollBar(const QZInterviewScrollBar&) = delete;
    QZInterviewScrollBar& operator=(const QZInterviewScrollBar&) = delete;

    // "[QZInterviewScrollBar <address>]"
    LString ToString() const override;
    // Builds the group into apParent from "groups.scrollbar.sprites" and
    // "groups.scrollbar.buttons", then the scroll bar over its buttons; the
    // group starts at blend 0.3. Always 1; missing lists are reported.
    int Create(const LPropertyList* apLayout, LDisplayGroup* apParent);
    LScrollBar* GetScrollBar() const { return fpScrollBar; }
    LDisplayGroup* GetGroup() const { return fpGroup; }
    void SetBlend(float aBlend);
    void SetContentGroup(LIDisplayObject* apContent);

private:
    LDisplayGroup* fpGroup;
    LScrollBar* fpScrollBar;
};
