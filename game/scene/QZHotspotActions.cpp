// The actions of a hotspot's radial action cursor: look, use, collect, analyze and talk.
#include "scene/QZHotspot.h"

#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZPDA.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZHotspotAction.h"
#include "scene/QZHotspotInterviewData.h"
#include "scene/QZHotspotMediaLists.h"
#include "scene/QZScene.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "time/LGameClock.h"
#include "ui/QZCursor.h"
#include "util/QZOptions.h"

// Each button is enabled afresh from the hotspot's present state, then this hotspot becomes the
// listener so that the choice arrives in OnAction. Talk depends on the kind alone, not on a
// record's condition.
void QZHotspot::OpenActionCursor()
{
    // Without action-cursor data there is nothing to offer. A cursor that is
    // still fading out would not open, so the hotspots stay on.
    if (fppActions == nullptr || fpActionCursorPosition == nullptr || fpMultiCursor == nullptr ||
        fpMultiCursor->IsLocalVisible())
        return;
    fpMultiCursor->SetOrientation(fSide ? 1 : 0);
    fpMultiCursor->SetActionEnabled(kActionLook, LookOffered());
    fpMultiCursor->SetActionEnabled(kActionCollect, RecordOffered(kRecordCollect));
    fpMultiCursor->SetActionEnabled(kActionUse, RecordOffered(kRecordUse));
    fpMultiCursor->SetActionEnabled(kActionAnalyze, RecordOffered(kRecordAnalyze));
    fpMultiCursor->SetActionEnabled(kActionTalk, fKind == kInterview);

    // An item in the hand is put away first, so the choice is made with the plain cursor.
    if (fpCursor != nullptr && fpCursor->GetDefaultKind() == QZCursor::kHeldItem)
        fpCursor->SetDefaultCursor(0);
    fpMultiCursor->SetListener(this);
    fpMultiCursor->Open(*fpActionCursorPosition);
    // The scene's hotspots stay off while the cursor is open. OnAction turns them on again for the
    // actions that end at once, OnActionDone for those with an animation.
    if (fpScene != nullptr)
        fpScene->SetHotspotsEnabled(false);
}

// The null tests come before the condition because both the table and its single slots may be
// missing; a missing record means the action is not offered.
bool QZHotspot::RecordOffered(int aRecord)
{
    return fppActions != nullptr && fppActions[aRecord] != nullptr && Evaluate(fppActions[aRecord]->fpEnabled);
}

bool QZHotspot::LookOffered()
{
    if (!RecordOffered(kRecordLook))
        return false;
    // A look line is offered until it has been heard once.
    const LVectorString* lines = fpVoiceOvers != nullptr ? fpVoiceOvers->Get(QZHotspotMediaLists::kLook) : nullptr;
    // With no line to hear, or no event manager to remember that it was heard, the look stays on
    // offer.
    if (lines == nullptr || lines->GetCount() == 0 || fpEventManager == nullptr)
        return true;
    // The first line alone decides. Its name is cut at the first dot and put into the event name:
    // "ab1.ogg" on hotspot "desk" asks for "evt_desk_ab1_played". A name without a dot is used
    // whole.
    LString first = (*lines)[0];
    const int dot = first.Find(u".", 0);
    if (dot >= 0)
        first = first.Substring(0, dot, 0);
    return !fpEventManager->IsEventSet(LString(u"evt_") + fId + u"_" + first + u"_played");
}

// UpdateState turns a general hotspot off when this is false. A hotspot without action data counts
// as offering something, so it is not switched off for that reason, and an interview can be talked
// to whatever its records say.
bool QZHotspot::OffersAnAction()
{
    if (fppActions == nullptr || fKind == kInterview)
        return true;
    return LookOffered() || RecordOffered(kRecordCollect) || RecordOffered(kRecordUse) ||
           RecordOffered(kRecordAnalyze);
}

// Without an operating item the panel still gets the call, with an empty name.
void QZHotspot::AddOperatingItem()
{
    QZPDA* pda = QZPDA::Get();
    QZInventoryPanel* inventory = pda != nullptr ? pda->GetInventoryPanel() : nullptr;
    if (inventory != nullptr)
        inventory->AddItem(fpOperatingItem != nullptr ? *fpOperatingItem : LString());
}

// Works in two passes: the first switch starts the action, the second applies the record's events
// and state changes where the first has not done so. Collect and analyze with an animation leave
// their changes to OnActionPoint, which finds the record through fPendingAction.
void QZHotspot::OnAction(int aAction)
{
    if (fpMultiCursor != nullptr) {
        // The listener goes before the close, so that closing does not report back to this
        // hotspot.
        fpMultiCursor->RemoveListener(this);
        if (fpCursor != nullptr)
            fpCursor->SetCursor(0, LString());
        fpMultiCursor->Close(false);
    } else if (fpCursor != nullptr) {
        fpCursor->SetCursor(0, LString());
    }
    fWaitingForInterviewee = false;
    bool wait = false;
    QZCharacter* player = PlayerOf(fpScene);
    auto record = [this](int aIndex) { return fppActions != nullptr ? fppActions[aIndex] : nullptr; };
    auto apply = [this, &record](int aIndex) {
        if (const QZHotspotAction* action = record(aIndex))
            ApplyChanges(action->fpDoneEvents, action->fpStateChanges);
    };
    auto updateHotspots = [] {
        if (QZScene* scene = CurrentScene())
            scene->UpdateHotspots();
    };
    // Look and use: the scene waits for the line; nothing to wait for gives
    // the input straight back.
    auto playLine = [this](int aIndex, bool aShowCursor) {
        // Input is locked before playback is tried and given back if nothing starts. In a close-up
        // the scene's input is left alone here.
        if (!fInCloseUp && fpScene != nullptr) {
            fpScene->SetInputEnabled(false);
            fpScene->SetMouseLock(true);
        }
        // The cut scene is tried when no sound could be started, so the two do not run together.
        if (PlaySound(aIndex) || PlayCutScene(aIndex))
            return;
        if (!fInCloseUp && fpScene != nullptr) {
            fpScene->SetInputEnabled(true);
            fpScene->SetMouseLock(false);
        }
        if (aShowCursor && fpCursor != nullptr)
            fpCursor->ShowCursor(true);
    };
    // Collect and analyze with an animation: the action point and the end of
    // the player's action continue.
    auto playAnimation = [this, player] {
        // The hotspot passes itself as listener: OnActionPoint then hands over the item and
        // OnActionDone gives the input back. The caller must set fPendingAction beforehand, or the
        // action point would be ignored.
        if (fpScene != nullptr)
            fpScene->SetHotspotsEnabled(false);
        SetInputEnabled(false);
        if (player != nullptr)
            player->PlayAction(fCollectAnimation, this);
    };

    switch (aAction) {
    case kActionOutside:
        if (fpCursor != nullptr) {
            fpCursor->SetDefaultCursor(0);
            fpCursor->RestoreCursor(LString());
        }
        break;
    case kActionLook:
        playLine(QZHotspotMediaLists::kLook, true);
        break;
    case kActionUse:
        // The item must be in the hand before the refresh, because UpdateState turns off a general
        // hotspot whose own item is being held.
        if (fpOperatingItem != nullptr && fpOperatingItem->GetLength() > 0 && fpCursor != nullptr)
            fpCursor->SetHeldItem(*fpOperatingItem);
        if (fpScene != nullptr)
            fpScene->UpdateHotspots();
        playLine(QZHotspotMediaLists::kUse, false);
        break;
    case kActionCollect:
        // In a close-up no animation is played; the item is added now and the second switch
        // applies the changes.
        if (fInCloseUp) {
            AddOperatingItem();
            break;
        }
        fPendingAction = kRecordCollect;
        if (fCollectAnimation != 0) {
            playAnimation();
            // Returning here skips the end of the method, so the hotspots stay off while the
            // player moves.
            return;
        }
        AddOperatingItem();
        // Back to -1, so that a late action point cannot add the item and apply the changes a
        // second time.
        fPendingAction = -1;
        apply(kRecordCollect);
        updateHotspots();
        break;
    case kActionAnalyze:
        fPendingAction = kRecordAnalyze;
        if (fInCloseUp) {
            AddOperatingItem();
            fPendingAction = -1;
            StartTimer();
        } else if (fCollectAnimation != 0) {
            playAnimation();
            // The hotspots must stay off at the end of this method until the animation is done.
            // The timer does not wait for it and starts now.
            wait = true;
            StartTimer();
        } else {
            AddOperatingItem();
            fPendingAction = -1;
            apply(kRecordAnalyze);
            updateHotspots();
            StartTimer();
        }
        break;
    // Talk applies its changes before the interview is prepared and leaves without the common
    // ending, so the hotspots are not turned on again under the interview.
    case kActionTalk:
        AddOperatingItem();
        apply(kRecordTalk);
        if (QZScene* scene = CurrentScene())
            scene->SetInputEnabled(false);
        ContinueTalk();
        return;
    default:
        return;
    }

    switch (aAction) {
    case kActionLook:
        apply(kRecordLook);
        break;
    case kActionUse:
        apply(kRecordUse);
        break;
    case kActionCollect:
        if (fInCloseUp)
            apply(kRecordCollect);
        break;
    case kActionAnalyze:
        if (fInCloseUp)
            apply(kRecordAnalyze);
        break;
    default:
        break;
    }
    // The refresh follows the changes, so that conditions are judged by the new events and states.
    updateHotspots();
    if (fInCloseUp) {
        if (QZScene* scene = CurrentScene()) {
            scene->SetInputEnabled(false);
            if (scene->fpCurrentCloseUp != nullptr)
                scene->fpCurrentCloseUp->UpdateHotspots();
        }
    }
    // Turning the hotspots on here undoes OpenActionCursor, except in a close-up or while an
    // analyze animation still runs.
    if (aAction <= kActionAnalyze && !fInCloseUp && !wait) {
        if (QZScene* scene = CurrentScene())
            scene->SetHotspotsEnabled(true);
    }
}

void QZHotspot::OnActionPoint()
{
    // The pick-up actions report their action point on many updates in a
    // row: only the first one acts.
    if (fPendingAction < 0)
        return;
    const int pending = fPendingAction;
    // Cleared before the changes are applied, so a further report finds nothing pending.
    fPendingAction = -1;
    AddOperatingItem();
    if (const QZHotspotAction* action = GetAction(pending))
        ApplyChanges(action->fpDoneEvents, action->fpStateChanges);
    SetInputEnabled(false);
}

// Sitting down for an interview leads into the interview itself; the end of another action gives
// the scene its input and hotspots back, after a refresh.
void QZHotspot::OnActionDone(int aActionCode)
{
    if (aActionCode == QZCharacter::kActionSitDown && fKind == kInterview) {
        if (!BeginInterview(true))
            LASSERT_FAILURE(u"Start interview failure.");
        return;
    }
    if (fpScene == nullptr)
        return;
    fpScene->UpdateHotspots();
    fpScene->SetInputEnabled(true);
    fpScene->SetHotspotsEnabled(true);
}

// Goes through up to three stages: the witness takes the interview pose, the player sits down, the
// interview starts. Each stage that takes time returns and is continued by a callback: OnTurnDone
// after the pose, OnActionDone after sitting down.
void QZHotspot::ContinueTalk()
{
    fWaitingForInterviewee = false;
    // The cast holds for an interview hotspot alone, so the data is not read until the kind has
    // been checked.
    const auto* data = static_cast<const QZHotspotInterviewData*>(fpTypeData);
    if (fKind != kInterview || data == nullptr)
        return;
    if (data->fWitness.GetLength() > 0 && fpScene != nullptr) {
        if (QZCharacter* witness = fpScene->FindCharacter(data->fWitness)) {
            if (witness->SetInterviewPose(true, this)) {
                witness->SetAmbientPaused(true);
                fWaitingForInterviewee = true;
            }
        }
    }
    if (fWaitingForInterviewee)
        return;
    QZCharacter* player = PlayerOf(fpScene);
    if (data->fSeated && player != nullptr) {
        player->PlayAction(QZCharacter::kActionSitDown, this);
        return;
    }
    if (!BeginInterview(false))
        LASSERT_FAILURE(u"Start interview failure.");
}

// The lookup's result is dropped and the interview is then fetched as the current one, so the two
// calls must keep this order. True means that the scene did start the interview.
bool QZHotspot::BeginInterview(bool aSeat)
{
    const auto* data = static_cast<const QZHotspotInterviewData*>(fpTypeData);
    QZInterviewManager* interviews = QZInterviewManager::Get();
    if (data == nullptr || interviews == nullptr)
        return false;
    interviews->GetInterview(data->fInterviewId);
    if (QZInterview* interview = interviews->GetCurrentInterview()) {
        interview->SetPosition(data->fPosition);
        // A seat of an earlier run is not this one's.
        interview->fpSeatHotspot = aSeat ? this : nullptr;
        if (aSeat)
            fSeatedInInterview = true;
    }
    return fpScene != nullptr && fpScene->StartInterview() != 0;
}

// Events go first, then states. A missing event manager skips the events but not the states.
void QZHotspot::ApplyChanges(const LVectorString* apDoneEvents, const LVectorString* apStateChanges)
{
    if (apDoneEvents != nullptr && fpEventManager != nullptr)
        for (int i = 0; i < apDoneEvents->GetCount(); ++i)
            fpEventManager->AddEvent((*apDoneEvents)[i], 0, true);
    if (apStateChanges == nullptr || fpStateManager == nullptr)
        return;
    const int count = apStateChanges->GetCount();
    // An incomplete last triple is filled with empty texts: with four entries, the second round
    // has a name but an empty type and value.
    for (int i = 0; i < count; i += 3) {
        const LString name = (*apStateChanges)[i];
        const LString type = i + 1 < count ? (*apStateChanges)[i + 1] : LString();
        const LString value = i + 2 < count ? (*apStateChanges)[i + 2] : LString();
        // A state that exists already keeps its type; the type from the list serves to create a
        // new one.
        if (fpStateManager->HasState(name))
            fpStateManager->SetState(name, value, true);
        else
            fpStateManager->SetState(name, type, value, true);
    }
}

// The first event marks the timer as started and keeps a second call from scheduling it again. For
// item "knife" and the suffixes "_CL_S" and "_CL_R", "knife_CL_S" is set now and "knife_CL_R" is
// scheduled after the delay.
void QZHotspot::StartTimerPair(const char16_t* apSuffixS, const char16_t* apSuffixR, float aDelay)
{
    const LString item = fpOperatingItem != nullptr ? *fpOperatingItem : LString();
    const LString started = item + apSuffixS;
    if (fpEventManager == nullptr || fpEventManager->IsEventSet(started))
        return;
    fpEventManager->AddEvent(started, 0, true);
    if (LGameClock* clock = LGameClock::Get())
        clock->ScheduleEvent(item + apSuffixR, aDelay, clock->GetCurrentClock());
}

void QZHotspot::StartTimer()
{
    static const float kDelays[3] = {8.0f, 16.0f, 32.0f};
    QZOptions* options = QZOptions::Get();
    const int skill = options != nullptr ? options->GetSkill() : 1;
    // Skill 0 gives 8, skill 2 gives 32; a skill outside 0 to 2, or missing options, gives the
    // middle value 16. Both pairs share the delay.
    const float delay = kDelays[skill >= 0 && skill <= 2 ? skill : 1];
    StartTimerPair(u"_CL_S", u"_CL_R", delay);
    StartTimerPair(u"_RE_S", u"_RE_R", delay);
}
