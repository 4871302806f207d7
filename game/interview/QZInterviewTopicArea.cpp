#include "interview/QZInterviewTopicArea.h"

#include "Gdi/LButton.h"
#include "Gdi/LScrollBar.h"
#include "Input/LMouse.h"
#include "container/LFloat.h"
#include "event/LEventManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewScrollBar.h"
#include "script/LScript.h"
#include "stdlib/LLog.h"
#include "util/QZOptions.h"

namespace {

constexpr float kRowStep = 30.0f;
constexpr float kIndent = 15.0f;
constexpr float kBand = 180.0f;
constexpr float kFadePerUnit = 0.07f;
constexpr float kClickableBlend = 0.8f;
constexpr float kDimmedBlend = 0.3f;

bool EventSet(const LString& aId)
{
    LEventManager* events = LEventManager::Get();
    return events != nullptr && events->IsEventSet(aId);
}

// The topic the current interview is playing, empty when none.
LString PlayedTopic()
{
    QZInterviewManager* manager = QZInterviewManager::Get();
    QZInterview* current = manager != nullptr ? manager->GetCurrentInterview() : nullptr;
    return current != nullptr ? current->GetSelectedTopic() : LString();
}

} // namespace

QZInterviewTopicArea::QZInterviewTopicArea() : QZInterviewTopicArea(nullptr) {}

QZInterviewTopicArea::QZInterviewTopicArea(QZInterview* apInterview)
    : fpInterview(apInterview), fpScrollBar(nullptr), fScripts(10, 10), fButtons(10, 10), fOpenCount(0),
      fScrollOffset(0)
{
}

QZInterviewTopicArea::~QZInterviewTopicArea()
{
    if (fpScrollBar != nullptr)
        fpScrollBar->RemoveListener(this);
    for (int i = 0; i < fScripts.GetCount(); ++i)
        delete static_cast<LScript*>(fScripts[i]);
}

LString QZInterviewTopicArea::ToString() const
{
    return FormatDump("QZInterviewTopicArea", this);
}

bool QZInterviewTopicArea::AddTopic(const LString& aId, LButton* apButton, LScript* apScript,
                                    const LString& aSkillLevels, const LString& aDoneEvent,
                                    const LString& aViewedEvent, const LString& aLevel)
{
    // A button the group refuses (an empty or repeated topic key) would be
    // owned by nobody: the row is not kept and the caller deletes its parts.
    if (apButton != nullptr && !AddMember(apButton, true))
        return false;
    fIds.Add(aId);
    fScripts.Add(apScript);
    fSkillLevels.Add(aSkillLevels);
    fDoneEvents.Add(aDoneEvent);
    fViewedEvents.Add(aViewedEvent);
    fLevels.Add(aLevel);
    fButtons.Add(apButton);
    return true;
}

LButton* QZInterviewTopicArea::GetButton(int aIndex) const
{
    return aIndex >= 0 && aIndex < fButtons.GetCount() ? static_cast<LButton*>(fButtons[aIndex]) : nullptr;
}

void QZInterviewTopicArea::SetScrollBar(LScrollBar* apScrollBar)
{
    if (apScrollBar == nullptr)
        LASSERT_FAILURE(u"NULL arg.");
    if (fpScrollBar != nullptr && fpScrollBar != apScrollBar)
        fpScrollBar->RemoveListener(this);
    fpScrollBar = apScrollBar;
    if (fpScrollBar != nullptr) {
        fpScrollBar->SetListener(this);
        // The scroll bar is shared: it reports only changes of its offset,
        // so the rows fade by the offset it holds now, the one it moves
        // this area by, not by the one last heard.
        fScrollOffset = fpScrollBar->GetContentOffset();
    }
}

void QZInterviewTopicArea::LeaveScrollBar()
{
    if (fpScrollBar != nullptr)
        fpScrollBar->RemoveListener(this);
    fpScrollBar = nullptr;
}

void QZInterviewTopicArea::SetMouseEnabled(bool aEnabled)
{
    LMouse* mouse = aEnabled ? LMouse::Get() : LMouse::GetExisting();
    if (mouse == nullptr)
        return;
    for (int i = 0; i < fButtons.GetCount(); ++i) {
        LButton* button = GetButton(i);
        if (button == nullptr)
            continue;
        if (aEnabled)
            mouse->AddListener(button, 0.0f);
        else
            mouse->RemoveListener(button);
    }
}

bool QZInterviewTopicArea::IsHiddenAtSkill(int aIndex)
{
    if (aIndex < 0 || aIndex >= fButtons.GetCount())
        return true;
    LVectorString pieces;
    fSkillLevels[aIndex].Split(LString(u"|"), pieces);
    const QZOptions* options = QZOptions::Get();
    const int skill = options != nullptr ? options->GetSkill() : 1;
    return skill >= 0 && skill < pieces.GetCount() && pieces[skill].Equals(u"0", false);
}

bool QZInterviewTopicArea::IsTopicAvailable(int aIndex)
{
    if (IsHiddenAtSkill(aIndex))
        return false;
    LScript* script = static_cast<LScript*>(fScripts[aIndex]);
    return script != nullptr && script->Evaluate();
}

bool QZInterviewTopicArea::IsTopicDone(int aIndex)
{
    return aIndex >= 0 && aIndex < fDoneEvents.GetCount() && EventSet(fDoneEvents[aIndex]);
}

bool QZInterviewTopicArea::IsTopicViewed(int aIndex)
{
    return aIndex >= 0 && aIndex < fViewedEvents.GetCount() && EventSet(fViewedEvents[aIndex]);
}

float QZInterviewTopicArea::GetTopicLevel(int aIndex)
{
    return aIndex >= 0 && aIndex < fLevels.GetCount() ? LFloat(fLevels[aIndex]).value : 0.0f;
}

bool QZInterviewTopicArea::IsHilighted(int aIndex, const LString& aPlayed)
{
    if (IsTopicViewed(aIndex))
        return true;
    LButton* button = GetButton(aIndex);
    return button != nullptr && aPlayed.GetLength() > 0 && button->GetId().EqualsIgnoreCase(aPlayed);
}

int QZInterviewTopicArea::CountOpen()
{
    int open = 0;
    for (int i = 0; i < fButtons.GetCount(); ++i)
        if (GetButton(i) == nullptr || !IsTopicAvailable(i) || !IsTopicDone(i))
            ++open;
    return open;
}

void QZInterviewTopicArea::Refresh()
{
    fOpenCount = CountOpen();
    float y = 0.0f;
    // With no current interview nothing is being played: only viewed rows
    // are highlighted.
    const LString played = PlayedTopic();
    for (int i = 0; i < fButtons.GetCount(); ++i) {
        LButton* button = GetButton(i);
        if (button == nullptr)
            continue;
        if (IsTopicAvailable(i)) {
            button->SetVisible(true);
            button->SetPosition((GetTopicLevel(i) - 1.0f) * kIndent, y);
            y += kRowStep;
            button->SetEnabled(!IsTopicDone(i));
            button->SetHilighted(IsHilighted(i, played));
        } else {
            button->SetVisible(false);
            button->SetEnabled(false);
            button->SetHilighted(false);
        }
    }
    SetContentEnd(y);
    FadeRows(played);
}

void QZInterviewTopicArea::SetContentEnd(float aRowsEnd)
{
    if (fpScrollBar == nullptr)
        return;
    // The content is as long as its rows, 30 each; the window holds the
    // seven rows of the band (QZInterviewScrollBar), so the list stops with
    // its last row at the band's foot.
    const int content = static_cast<int>(aRowsEnd);
    // The bar takes a new height only when it changes: setting it again
    // derives the offset anew from the bar's place, rounded down, and every
    // arrow click would then move the list a unit short of its step.
    if (fpScrollBar->GetContentHeight() != content)
        fpScrollBar->SetContentHeight(content);
    // Dimmed while every row is in view, as its greyed arrows are.
    QZInterviewScrollBar* holder = fpInterview != nullptr ? fpInterview->GetScrollBar() : nullptr;
    if (holder != nullptr)
        holder->SetBlend(fpScrollBar->GetScrollRange() > 0 ? 1.0f : kDimmedBlend);
}

void QZInterviewTopicArea::FadeRows(const LString& aPlayed)
{
    for (int i = 0; i < fButtons.GetCount(); ++i)
        FadeRow(i, IsHilighted(i, aPlayed));
}

void QZInterviewTopicArea::FadeRow(int aIndex, bool aHilighted)
{
    LButton* button = GetButton(aIndex);
    if (button == nullptr || !button->IsLocalVisible())
        return;
    const float y = button->GetLocalPosition().y - static_cast<float>(fScrollOffset);
    float blend = 1.0f;
    bool outside = false;
    if (y < 0.0f) {
        blend = 1.0f - kFadePerUnit * -y;
        outside = true;
    } else if (y > kBand) {
        blend -= kFadePerUnit * (y - kBand);
        outside = true;
    }
    if (outside)
        button->SetEnabled(blend >= kClickableBlend && !IsTopicDone(aIndex));
    button->SetHilighted(aHilighted);
    button->SetBlend(blend < 0.0f ? 0.0f : blend);
}

void QZInterviewTopicArea::OnScroll(int aOffset)
{
    fScrollOffset = aOffset;
    Refresh();
}
