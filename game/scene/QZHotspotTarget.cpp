/*
 * Handles the use of a held item on a hotspot. Read loads the accepted items, done events and
 * state changes; CheckTargetSatisfied looks the held item up among them, locks the scene and plays
 * a line or a cut scene for the result. The lock is released here only when neither plays,
 * otherwise it is still on when the method returns.
 */
#include "scene/QZHotspotTarget.h"

#include "container/LPropertyList.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "scene/QZHotspotMediaLists.h"
#include "scene/QZHotspotTargetData.h"
#include "scene/QZScene.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"

QZHotspotTarget::QZHotspotTarget() {}

QZHotspotTarget::~QZHotspotTarget() {}

QZHotspotTargetData* QZHotspotTarget::GetTargetData() const
{
    return static_cast<QZHotspotTargetData*>(fpTypeData);
}

bool QZHotspotTarget::Read(const LPropertyList& aEntry)
{
    if (!QZHotspot::Read(aEntry))
        return false;
    QZHotspotTargetData* data = LNEW QZHotspotTargetData();
    if (data == nullptr)
        return true;
    // The data is replaced before the list is read, so an entry without "typedata.target" leaves a
    // target that accepts no item.
    delete fpTypeData;
    fpTypeData = data;

    const LPropertyList* list = aEntry.GetList(LString(u"typedata.target"));
    if (list == nullptr) {
        LASSERT_FAILURE(u"'typedata.target' not found.");
        return true;
    }
    bool found = false;
    LString enabled = list->GetString(LString(u"enabled"), &found);
    if (!found)
        LASSERT_FAILURE(u"'type.target.enabled' not found.");
    data->fpEnabled = BuildScript(enabled);
    data->fSatisfied = list->GetVectorString(LString(u"satisfied"), &found);
    if (!found)
        LASSERT_FAILURE(u"'type.target.satisfied' not found.");
    data->fDoneEvents = list->GetVectorString(LString(u"doneevents"), &found);
    data->fStateChanges = list->GetVectorString(LString(u"statechanges"), &found);
    return true;
}

bool QZHotspotTarget::Read(LIStream&)
{
    LERROR(u"Read NYI.");
    return false;
}

bool QZHotspotTarget::Write(LIStream&)
{
    LERROR(u"Write NYI.");
    return false;
}

void QZHotspotTarget::UpdateCursor()
{
    if (fpCursor == nullptr)
        return;
    if (!fHovered)
        fpCursor->RestoreCursor(fId);
    else if (fpCursor->GetCurrentKind() == QZCursor::kHeldItemHilight)
        return;
    else
        fpCursor->SetCursor(fpCursor->HoldsItem() ? QZCursor::kHeldItemHilight : 4, fId);
}

void QZHotspotTarget::CheckTargetSatisfied()
{
    if (fKind != kTarget)
        LASSERT_FAILURE(u"CheckTargetSatisfied failure. Invalid type.");
    // In a close-up the scene's input and mouse lock are left alone, here and in both helpers
    // below; the cursor is hidden and shown either way.
    if (!fInCloseUp && fpScene != nullptr)
        fpScene->SetInputEnabled(false);

    // The scene waits for the line, with the mouse locked and no cursor;
    // nothing to wait for gives both back at once.
    auto lockScene = [this] {
        if (!fInCloseUp && fpScene != nullptr)
            fpScene->SetMouseLock(true);
        if (fpCursor != nullptr)
            fpCursor->ShowCursor(false);
    };
    auto giveBack = [this] {
        if (!fInCloseUp && fpScene != nullptr) {
            fpScene->SetInputEnabled(true);
            fpScene->SetMouseLock(false);
        }
        if (fpCursor != nullptr)
            fpCursor->ShowCursor(true);
    };

    // The item that the hand holds counts, not the cursor the pointer shows
    // when a walk or a turn ends: it may rest over another hotspot by then.
    if (fpCursor == nullptr || !fpCursor->HoldsItem()) {
        lockScene();
        if (!PlaySound(QZHotspotMediaLists::kLook))
            giveBack();
        return;
    }

    const LString item = fpCursor->GetHeldItem();
    if (fpEventManager != nullptr)
        fpEventManager->AddEvent(LString(u"evt_used_") + item + u"_" + fId, 0, true);
    const QZHotspotTargetData* data = GetTargetData();
    const bool accepted = data != nullptr && data->fSatisfied.Contains(item);

    lockScene();
    bool cutScene = false;
    const int list = accepted ? QZHotspotMediaLists::kSatisfied : QZHotspotMediaLists::kUnsatisfied;
    // An accepted item's done events and state settings come at the end of
    // its cut scene, when it has one.
    const bool applies = accepted && data != nullptr;
    if (!PlaySound(list)) {
        // A cut scene is tried only when no line plays. For a refused item it gets null lists, so
        // it has no events or states to apply.
        cutScene = PlayCutScene(list, applies ? &data->fDoneEvents : nullptr,
                                applies ? &data->fStateChanges : nullptr);
        if (!cutScene)
            giveBack();
    }
    fpCursor->SetDefaultCursor(0);
    fpCursor->RestoreCursor(LString());
    // A cut scene has already been given the changes, and applying them here as well would do so
    // twice. With a line, or with nothing to play, they are applied at once.
    if (applies && !cutScene)
        ApplyChanges(&data->fDoneEvents, &data->fStateChanges);
}
