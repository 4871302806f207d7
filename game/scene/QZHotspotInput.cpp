// A hotspot's input: its state, the mouse and hover cursor, and the walk or turn to it.
#include "scene/QZHotspot.h"

#include "Gdi/LIDisplayObject.h"
#include "Input/LMouse.h"
#include "LPolygon.h"
#include "LVector3.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspotInterview.h"
#include "scene/QZHotspotInterviewData.h"
#include "scene/QZHotspotNavigate.h"
#include "scene/QZHotspotTarget.h"
#include "scene/QZNavigation.h"
#include "scene/QZObjectOfInterest.h"
#include "pda/QZPDAMinimized.h"
#include "script/LScript.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"

#include <cmath>

void QZHotspot::RegisterMouse()
{
    if (fpMouse != nullptr && !fMouseRegistered)
        fpMouse->AddListener(this, 0.0f);
    fMouseRegistered = true;
}

void QZHotspot::UnregisterMouse()
{
    if (fpMouse != nullptr)
        fpMouse->RemoveListener(this);
    fMouseRegistered = false;
}

void QZHotspot::SetInputEnabled(bool aEnabled)
{
    fInputEnabled = aEnabled;
    if (aEnabled) {
        if (fEnabled && !fMouseRegistered)
            RegisterMouse();
    } else {
        UnregisterMouse();
    }
}

void QZHotspot::UpdateState()
{
    bool enabled = Evaluate(fpEnabledScript);
    if (fKind == kGeneral && enabled && fpCursor != nullptr && fpOperatingItem != nullptr) {
        const int kind = fpCursor->GetCurrentKind();
        if ((kind == QZCursor::kHeldItem || kind == QZCursor::kHeldItemHilight) &&
            fpCursor->GetHeldItem() == *fpOperatingItem)
            enabled = false;
    }
    // A thing with nothing left to do (its one look heard, say) no longer
    // lights under the pointer nor opens an empty action cursor.
    if (fKind == kGeneral && enabled && !OffersAnAction())
        enabled = false;
    if (fpDisplayMember != nullptr && fpDisplayVisibleScript != nullptr)
        fpDisplayMember->SetActive(fpDisplayVisibleScript->Evaluate());
    // The mesh tie names a frame of the depth mesh; this engine derives frame
    // classes from the frame names and keeps no per-frame class bits to switch.
    if (enabled != fEnabled) {
        fEnabled = enabled;
        if (enabled) {
            if (fInputEnabled && !fMouseRegistered)
                RegisterMouse();
        } else if (fMouseRegistered) {
            UnregisterMouse();
        }
    }
}

bool QZHotspot::Render(LRenderer* apRenderer)
{
    if (fpDisplayMember != nullptr && fpDisplayVisibleScript != nullptr && fpDisplayVisibleScript->Evaluate())
        return fpDisplayMember->Render(apRenderer);
    return true;
}

// Whether the minimized PDA bar's picture covers the point: a click there
// belongs to the bar, not to a thing drawn under it.
static bool UnderTheBar(const LVector2& aPoint)
{
    QZPDAMinimized* bar = QZPDAMinimized::GetExisting();
    return bar != nullptr && bar->Covers(aPoint);
}

bool QZHotspot::CheckWithin(const LVector2& aPoint)
{
    if (fpBoundary == nullptr) {
        LERROR(u"CheckWithin failure. No boundary defined.");
        return false;
    }
    LVector2 point = aPoint;
    if (fpBoundaryPosition != nullptr)
        point = LVector2(aPoint.x - fpBoundaryPosition->x, aPoint.y - fpBoundaryPosition->y);
    return static_cast<const LPolygon*>(fpBoundary)->ContainsPoint(point, false, 2.0f);
}

void QZHotspot::OnEvent(LEvent*)
{
    UpdateState();
}

void QZHotspot::OnStateUpdated(LIState*)
{
    UpdateState();
}

void QZHotspot::OnMouseMove(const LVector2& aPosition)
{
    if (!fInputEnabled)
        return;
    const bool inside = CheckWithin(aPosition) && !UnderTheBar(aPosition);
    if (inside && fpMouse != nullptr)
        fpMouse->Consume();
    if (inside != fHovered) {
        fHovered = inside;
        UpdateCursor();
    }
}

void QZHotspot::OnButtonUp(int) {}

void QZHotspot::OnWheel(float) {}

void QZHotspot::OnButtonDown(int aButton)
{
    Press(aButton, false);
}

void QZHotspot::OnDoubleClick(int aButton)
{
    Press(aButton, true);
}

void QZHotspot::Press(int aButton, bool aDoubleClick)
{
    if (!fInputEnabled)
        return;
    // The press acts on what lies under the pointer now. The hover learnt
    // from the last move heard is stale when the pointer moved while this
    // hotspot heard no moves: under a close-up or a puzzle, during a fade,
    // or while the action cursor held the mouse.
    if (fpMouse != nullptr && fpBoundary != nullptr) {
        const bool inside = CheckWithin(fpMouse->GetPosition()) && !UnderTheBar(fpMouse->GetPosition());
        if (inside != fHovered) {
            fHovered = inside;
            UpdateCursor();
        }
    }
    if (!aDoubleClick) {
        if (fVoicePlaying)
            return;
        fWaitingForInterviewee = false;
    }
    if (aButton != 1)
        return;
    QZCharacter* player = PlayerOf(fpScene);
    QZNavigation* walks = QZNavigation::GetExisting();
    const bool onStairs = walks != nullptr && walks->IsOnStairs();
    if (!fHovered) {
        ForgetWalk();
        // The turn onto a flight of stairs is part of the climb.
        if (player != nullptr && !onStairs)
            player->StopTurn();
        return;
    }
    if (fKind == kGeneral && fpCursor != nullptr) {
        const int kind = fpCursor->GetCurrentKind();
        if (kind == QZCursor::kHeldItem || kind == QZCursor::kHeldItemHilight)
            return;
    }
    // The last click wins: a walk to a thing clicked before, whoever it was
    // for, no longer acts when it ends (a hotspot listed before that one
    // consumes the press, so that one never hears of it).
    if (walks != nullptr)
        walks->ForgetListener();
    if (fpObjectOfInterest != nullptr && player != nullptr) {
        bool walking = false;
        const LVector3 position = player->GetPosition();
        const float dx = fpObjectOfInterest->fGroundPoint.x - position.x;
        const float dz = fpObjectOfInterest->fGroundPoint.y - position.z;
        // On the stairs he climbs on first, whatever is clicked.
        if (std::sqrt(dx * dx + dz * dz) > fpObjectOfInterest->fRadius || onStairs) {
            if (QZNavigation* navigation = QZNavigation::Get()) {
                navigation->SetListener(this);
                fWalkListener = true;
                navigation->Walk(fpObjectOfInterest->fGroundPoint, true, aDoubleClick ? 2 : 1, true);
            }
            walking = true;
        } else {
            // Near enough already: a walk toward something else stops here.
            if (walks != nullptr)
                walks->Halt();
            walking = player->TurnTowards(fpObjectOfInterest->fPosition, this);
        }
        if (fpMouse != nullptr)
            fpMouse->Consume();
        if (walking)
            return;
    } else if (fpMouse != nullptr) {
        fpMouse->Consume();
    }
    Act(aDoubleClick);
}

void QZHotspot::Act(bool aDoubleClick)
{
    switch (fKind) {
    case kNavigate:
        static_cast<QZHotspotNavigate*>(this)->Navigate(aDoubleClick);
        break;
    case kInterview: {
        const auto* data = static_cast<const QZHotspotInterviewData*>(fpTypeData);
        if (data == nullptr || data->fBargainingItem.GetLength() == 0)
            OpenActionCursor();
        else
            static_cast<QZHotspotInterview*>(this)->Bargain();
        break;
    }
    case kTarget:
        static_cast<QZHotspotTarget*>(this)->CheckTargetSatisfied();
        break;
    case kGeneral:
        OpenActionCursor();
        break;
    default:
        break;
    }
}

void QZHotspot::ForgetWalk()
{
    // Only a hotspot that set itself as walk listener asks the controller,
    // and only one that still exists: while the game shuts down the
    // controller may already be gone, and none is made anew for it.
    if (!fWalkListener)
        return;
    fWalkListener = false;
    if (QZNavigation* navigation = QZNavigation::GetExisting())
        navigation->RemoveListener(this);
}

void QZHotspot::OnWalkDone(const LString&)
{
    fWalkListener = false;
    if (fKind == kNavigate) {
        Act(false);
        return;
    }
    QZCharacter* player = PlayerOf(fpScene);
    if (player != nullptr && fpObjectOfInterest != nullptr && player->TurnTowards(fpObjectOfInterest->fPosition, this))
        return;
    Act(false);
}

void QZHotspot::OnWalkNear(const LString&) {}

void QZHotspot::OnTurnDone()
{
    if (fKind == kNavigate)
        return;
    if (fKind == kInterview && fWaitingForInterviewee) {
        const auto* data = static_cast<const QZHotspotInterviewData*>(fpTypeData);
        QZCharacter* player = PlayerOf(fpScene);
        if (data != nullptr && data->fSeated && player != nullptr)
            player->PlayAction(QZCharacter::kActionSitDown, this);
        else if (!BeginInterview(false))
            LASSERT_FAILURE(u"Start interview failure.");
        return;
    }
    Act(false);
}

void QZHotspot::UpdateCursor()
{
    if (fpCursor == nullptr)
        return;
    if (fHovered)
        fpCursor->SetCursor(2, fId);
    else
        fpCursor->RestoreCursor(fId);
}
