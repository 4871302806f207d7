// QZInterviewTopicArea: the scrolling list of topic rows of an interview.
// Every refresh decides which rows are offered (skill level and condition),
// stacks them 30 units apart, disables done rows, highlights viewed rows and
// the one being played, tells the scroll bar the content height and fades
// rows out beyond the 180-unit visible band. The row buttons are members of
// the group and so owned by it.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LScrollBarListener.h"
#include "container/LVector.h"
#include "container/LVectorString.h"

class LButton;
class LScript;
class LScrollBar;
class QZInterview;

class QZInterviewTopicArea : public LDisplayGroup, public LScrollBarListener
{
public:
    QZInterviewTopicArea();
    explicit QZInterviewTopicArea(QZInterview* apInterview);
    // Deletes the scripts; the group deletes the buttons.
    ~QZInterviewTopicArea() override;

    // "[QZInterviewTopicArea <address>]"
    LString ToString() const override;

    // Appends one row (the script is taken over) and adds the button as a
    // member. False when the group refuses the button (its id is empty or
    // already a row's): nothing is kept, and button and script stay the
    // caller's.
    bool AddTopic(const LString& aId, LButton* apButton, LScript* apScript, const LString& aSkillLevels,
                  const LString& aDoneEvent, const LString& aViewedEvent, const LString& aLevel);
    // Null is reported ("NULL arg.") and stored all the same.
    void SetScrollBar(LScrollBar* apScrollBar);
    // Stops listening to the scroll bar and forgets it (it is about to go).
    void LeaveScrollBar();
    // Adds (priority 0) or removes every row button's mouse listener.
    void SetMouseEnabled(bool aEnabled);
    void Refresh();
    void OnScroll(int aOffset) override;

    bool IsTopicAvailable(int aIndex);
    bool IsTopicDone(int aIndex);
    bool IsTopicViewed(int aIndex);
    float GetTopicLevel(int aIndex);
    // Rows that are not both offered and done, as of the last refresh.
    int GetOpenCount() const { return fOpenCount; }
    // The same count taken now, leaving the rows as they are.
    int CountOpen();
    int GetTopicCount() const { return fButtons.GetCount(); }
    LButton* GetButton(int aIndex) const;
    LScrollBar* GetScrollBar() const { return fpScrollBar; }
    // The interview whose rows these are.
    QZInterview* GetInterview() const { return fpInterview; }

protected:
    // Whether the row is out of range or its skill-levels piece for the
    // current skill is "0" (a missing piece hides nothing).
    bool IsHiddenAtSkill(int aIndex);
    // Tells the scroll bar the content height for rows ending at aRowsEnd
    // and dims it while everything fits.
    void SetContentEnd(float aRowsEnd);
    // Fades a shown row by its distance from the 0..180 band; outside it the
    // row is clickable at a blend of 0.8 or more while not done.
    void FadeRow(int aIndex, bool aHilighted);

    QZInterview* fpInterview;
    // The per-row vectors and the scroll state, shared with the expert
    // interview's topic area.
    LScrollBar* fpScrollBar;
    LVectorString fIds;
    LVector fScripts;
    LVectorString fSkillLevels;
    LVectorString fDoneEvents;
    LVectorString fViewedEvents;
    LVectorString fLevels;
    LVector fButtons;
    int fOpenCount;
    int fScrollOffset;

private:
    // Whether the row's button should be highlighted now.
    bool IsHilighted(int aIndex, const LString& aPlayed);
    void FadeRows(const LString& aPlayed);
};
