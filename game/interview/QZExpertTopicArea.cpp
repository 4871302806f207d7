/*
 * Decides which evidence rows of an expert's notepad are on offer, lays those out from the top and
 * counts them as pending, ready or viewed. Two script lists run parallel to the base's buttons and
 * dependency scripts, so one row index reaches all of them. AddTopic fills the lists; Refresh
 * evaluates the scripts afresh for positions, button states and counts, and ends in UpdateRowFade.
 * OnScroll goes through the same Refresh, and the selected row is read from the manager's current
 * interview.
 */
#include "interview/QZExpertTopicArea.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "script/LScript.h"

namespace {

constexpr float kRowStep = 30.0f;
constexpr float kIndent = 15.0f;
// Button states 0 to 5 may each hold a state object.
constexpr int kStateCount = 6;

LString SelectedTopic()
{
    QZInterviewManager* manager = QZInterviewManager::GetExisting();
    QZInterview* current = manager != nullptr ? manager->GetCurrentInterview() : nullptr;
    return current != nullptr ? current->GetSelectedTopic() : LString();
}

bool IsSelected(LButton* apButton, const LString& aSelected)
{
    // The length test keeps an empty selection from matching a button whose id is empty too.
    return aSelected.GetLength() > 0 && apButton->GetId().EqualsIgnoreCase(aSelected);
}

} // namespace

QZExpertTopicArea::QZExpertTopicArea(QZInterview* apInterview)
    : QZInterviewTopicArea(apInterview), fSubmittedScripts(10, 10), fReadyScripts(10, 10), fPendingCount(0),
      fReadyCount(0), fViewedCount(0)
{
}

QZExpertTopicArea::~QZExpertTopicArea()
{
    // The dependency scripts are the base's to delete.
    for (int i = 0; i < fSubmittedScripts.GetCount(); ++i)
        delete static_cast<LScript*>(fSubmittedScripts[i]);
    for (int i = 0; i < fReadyScripts.GetCount(); ++i)
        delete static_cast<LScript*>(fReadyScripts[i]);
    SetMouseEnabled(false);
}

LString QZExpertTopicArea::ToString() const
{
    return FormatDump("QZExpertTopicArea", this);
}

bool QZExpertTopicArea::AddTopic(const LString& aId, LButton* apButton, LScript* apDependencies,
                                 const LString& aSkillLevels, LScript* apSubmitted, LScript* apReady,
                                 const LString& aDoneEvent, const LString& aViewedEvent, const LString& aLevel)
{
    // The base goes first: if it refuses the row, neither list grows and both keep the same
    // indices as the buttons. The submitted and ready scripts then still belong to the caller, as
    // they are stored only afterwards.
    if (!QZInterviewTopicArea::AddTopic(aId, apButton, apDependencies, aSkillLevels, aDoneEvent, aViewedEvent,
                                        aLevel))
        return false;
    fSubmittedScripts.Add(apSubmitted);
    fReadyScripts.Add(apReady);
    return true;
}

bool QZExpertTopicArea::Holds(void* apScript, bool aWithout)
{
    LScript* script = static_cast<LScript*>(apScript);
    return script != nullptr ? script->Evaluate() : aWithout;
}

bool QZExpertTopicArea::IsTopicAvailable(int aIndex)
{
    if (IsHiddenAtSkill(aIndex))
        return false;
    // A missing dependency script counts as not met, a missing submitted script as met, so a row
    // with neither is offered.
    if (Holds(fScripts[aIndex], false))
        return true;
    return aIndex < fSubmittedScripts.GetCount() ? Holds(fSubmittedScripts[aIndex], true) : true;
}

void QZExpertTopicArea::SetMemberVisible(LButton* apButton, const char16_t* apId, bool aVisible)
{
    if (apButton == nullptr)
        return;
    for (int state = 0; state < kStateCount; ++state) {
        // A state that has no object, or one that is no group, is passed over, so a button need
        // not fill all six states.
        LDisplayGroup* group = dynamic_cast<LDisplayGroup*>(apButton->GetStateObject(state));
        if (group == nullptr)
            continue;
        if (LIDisplayObject* member = group->GetMember(LString(apId)))
            member->SetVisible(aVisible);
    }
}

void QZExpertTopicArea::SetCheckmark(LButton* apButton, bool aVisible)
{
    SetMemberVisible(apButton, u"checkmark", aVisible);
}

void QZExpertTopicArea::SetHourglass(LButton* apButton, bool aVisible)
{
    SetMemberVisible(apButton, u"hourglass", aVisible);
}

void QZExpertTopicArea::Refresh()
{
    fPendingCount = 0;
    fReadyCount = 0;
    fViewedCount = 0;
    float y = 0.0f;
    const LString selected = SelectedTopic();
    for (int i = 0; i < fButtons.GetCount(); ++i) {
        LButton* button = GetButton(i);
        if (button == nullptr)
            continue;
        if (!IsTopicAvailable(i)) {
            button->SetVisible(false);
            button->SetEnabled(false);
            button->SetHilighted(false);
            continue;
        }
        button->SetVisible(true);
        // Only offered rows advance y, so hidden ones leave no gap. Three offered rows of levels
        // 1, 2 and 1 land at (0, 0), (15, 30) and (0, 60).
        button->SetPosition((GetTopicLevel(i) - 1.0f) * kIndent, y);
        y += kRowStep;
        const bool ready = i < fReadyScripts.GetCount() ? Holds(fReadyScripts[i], true) : true;
        button->SetEnabled(ready);
        SetHourglass(button, !ready);
        if (ready)
            ++fReadyCount;
        else
            ++fPendingCount;
        // A viewed row counts as viewed even while its result is pending;
        // the ready count still drops, so it may go below 0.
        if (IsTopicViewed(i)) {
            SetCheckmark(button, true);
            SetHourglass(button, false);
            --fReadyCount;
            ++fViewedCount;
        }
        button->SetHilighted(IsSelected(button, selected));
    }
    // The content ends one full step below the last offered row: at 90 for three rows, at 0 for
    // none.
    SetContentEnd(y);
    UpdateRowFade();
}

void QZExpertTopicArea::UpdateRowFade()
{
    const LString selected = SelectedTopic();
    for (int i = 0; i < fButtons.GetCount(); ++i) {
        LButton* button = GetButton(i);
        if (button != nullptr)
            FadeRow(i, IsSelected(button, selected));
    }
}

void QZExpertTopicArea::OnScroll(int aOffset)
{
    fScrollOffset = aOffset;
    Refresh();
}
