// QZExpertTopicArea: the topic list of an expert interview's notepad. Each
// row is a piece of evidence handed to the expert: it is offered when its
// condition holds or the item has been submitted, shows an hourglass (and
// cannot be clicked outside the fade band) while its result is pending and
// a checkmark once the result has been viewed. Every refresh recounts the
// pending, ready and viewed rows the interview's greeting is chosen by; the
// ready count drops by one for each viewed row and may go below 0.
#pragma once

#include "interview/QZInterviewTopicArea.h"

class QZExpertTopicArea : public QZInterviewTopicArea
{
public:
    explicit QZExpertTopicArea(QZInterview* apInterview);
    // Deletes the submitted and ready scripts and takes the buttons out
    // before the base deletes the rest.
    ~QZExpertTopicArea() override;

    // "[QZExpertTopicArea <address>]"
    LString ToString() const override;

    // Appends one row; the three scripts are taken over, the button becomes
    // a member. False, keeping nothing, when the group refuses the button
    // (as the base's AddTopic).
    bool AddTopic(const LString& aId, LButton* apButton, LScript* apDependencies, const LString& aSkillLevels,
                  LScript* apSubmitted, LScript* apReady, const LString& aDoneEvent, const LString& aViewedEvent,
                  const LString& aLevel);
    void Refresh();
    // False when the skill's piece of the skill levels is "0"; else whether
    // the condition or, failing it, the submitted script holds.
    bool IsTopicAvailable(int aIndex);
    // Shows or hides the "checkmark" (or "hourglass") member of every state
    // object of the button.
    static void SetCheckmark(LButton* apButton, bool aVisible);
    static void SetHourglass(LButton* apButton, bool aVisible);
    // Fades the rows outside the 0..180 band; there a row is clickable only
    // at a blend of 0.8 or more and while not done.
    void UpdateRowFade();
    void OnScroll(int aOffset) override;

    int GetPendingCount() const { return fPendingCount; }
    int GetReadyCount() const { return fReadyCount; }
    int GetViewedCount() const { return fViewedCount; }

private:
    static void SetMemberVisible(LButton* apButton, const char16_t* apId, bool aVisible);
    static bool Holds(void* apScript, bool aWithout);

    LVector fSubmittedScripts;
    LVector fReadyScripts;
    int fPendingCount;
    int fReadyCount;
    int fViewedCount;
};
