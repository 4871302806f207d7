#include "scene/QZHotspot.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIDisplayObject.h"
#include "Input/LMouse.h"
#include "LPolygon.h"
#include "LRectangle.h"
#include "LVector3.h"
#include "Render/LCharacter.h"
#include "Render/LGestureAnimManager.h"
#include "Render/LGesturePlayer.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZPDA.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZHotspotAction.h"
#include "scene/QZHotspotInterview.h"
#include "scene/QZHotspotInterviewData.h"
#include "scene/QZHotspotMediaLists.h"
#include "scene/QZHotspotNavigate.h"
#include "scene/QZHotspotTarget.h"
#include "scene/QZHotspotTypeData.h"
#include "scene/QZNavigation.h"
#include "scene/QZObjectOfInterest.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "scene/QZVoiceLine.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "time/LGameClock.h"
#include "ui/QZCursor.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZSubtitle.h"
#include "util/QZOptions.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

// The action records' sub-lists, by record index.
const char16_t* const kActionKeys[QZHotspot::kRecordCount] = {u"look", u"collect", u"use", u"analyze", u"talk"};
// The media lists' keys, by list index.
const char16_t* const kMediaKeys[QZHotspotMediaLists::kCount] = {u"look", u"use", u"satisfied", u"unsatisfied"};

QZScene* CurrentScene()
{
    QZSceneManager* manager = QZSceneManager::Get();
    return manager != nullptr ? manager->GetCurrentScene() : nullptr;
}

QZCharacter* PlayerOf(QZScene* apScene)
{
    return apScene != nullptr ? apScene->GetPlayer() : nullptr;
}

// A new media-list record of the sub-list's four keys; null without the
// sub-list.
QZHotspotMediaLists* ReadMediaLists(const LPropertyList* apList)
{
    if (apList == nullptr)
        return nullptr;
    QZHotspotMediaLists* lists = LNEW QZHotspotMediaLists();
    if (lists == nullptr)
        return nullptr;
    for (int i = 0; i < QZHotspotMediaLists::kCount; ++i) {
        bool found = false;
        LVectorString entries = apList->GetVectorString(LString(kMediaKeys[i]), &found);
        if (found)
            lists->fpLists[i] = LNEW LVectorString(entries);
    }
    return lists;
}

} // namespace

QZHotspot* QZHotspot::Create(const LPropertyList* apEntry)
{
    bool found = false;
    LString type;
    if (apEntry != nullptr)
        type = apEntry->GetString(LString(u"type"), &found);
    if (!found)
        LASSERT_FAILURE(u"'type' not found.");

    QZHotspot* hotspot = nullptr;
    int kind = 0;
    if (type.EqualsIgnoreCase(u"navigate")) {
        hotspot = LNEW QZHotspotNavigate();
        kind = kNavigate;
    } else if (type.EqualsIgnoreCase(u"interview")) {
        hotspot = LNEW QZHotspotInterview();
        kind = kInterview;
    } else if (type.EqualsIgnoreCase(u"target")) {
        hotspot = LNEW QZHotspotTarget();
        kind = kTarget;
    } else if (type.EqualsIgnoreCase(u"general")) {
        hotspot = LNEW QZHotspot();
        kind = kGeneral;
    } else {
        LERROR(LString(u"Create failure. Invalid type:") + type);
        return nullptr;
    }
    if (hotspot == nullptr)
        return nullptr;
    hotspot->fKind = kind;
    hotspot->Read(*apEntry);
    // Already listening since construction; the managers keep one entry.
    if (hotspot->fpEventManager != nullptr)
        hotspot->fpEventManager->AddListener(hotspot, 0.0f);
    if (hotspot->fpStateManager != nullptr)
        hotspot->fpStateManager->AddListener(hotspot, 0.0f);
    return hotspot;
}

QZHotspot::QZHotspot()
    : fpBoundary(nullptr), fKind(0), fInCloseUp(false), fpEnabledScript(nullptr), fEnabled(false),
      fInputEnabled(false), fMouseRegistered(false), fWaitingForInterviewee(false), fpBoundaryPosition(nullptr),
      fpDisplayMember(nullptr), fpDisplayVisibleScript(nullptr), fpMeshActiveScript(nullptr), fpTypeData(nullptr),
      fpVoicePlayer(nullptr), fVoicePlaying(false), fpGesturePlayer(nullptr), fpLipSyncSpeaker(nullptr),
      fHovered(false), fpEventManager(nullptr), fpStateManager(nullptr), fpScene(nullptr), fpMouse(nullptr),
      fpCursor(nullptr), fpMultiCursor(nullptr), fPendingAction(-1), fpActionCursorPosition(nullptr),
      fpOperatingItem(nullptr), fCollectAnimation(0), fppActions(nullptr), fSide(false),
      fpObjectOfInterest(nullptr), fpVoiceOvers(nullptr), fpCutScenes(nullptr), fTransitionStarted(false),
      fSeatedInInterview(false), fWalkListener(false)
{
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    fpScene = CurrentScene();
    fpMouse = LMouse::Get();
    fpCursor = QZCursor::Get();
    fpMultiCursor = QZMultiCursor::Get();
    fpEventManager = LEventManager::Get();
    fpStateManager = LStateManager::Get();
    if (fpEventManager != nullptr)
        fpEventManager->AddListener(this, 0.0f);
    if (fpStateManager != nullptr)
        fpStateManager->AddListener(this, 0.0f);
}

QZHotspot::~QZHotspot()
{
    Withdraw();
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->RemoveListener(this);
    if (QZMultiCursor* cursor = QZMultiCursor::GetExisting())
        cursor->RemoveListener(this);
    if (fpEventManager != nullptr)
        fpEventManager->RemoveListener(this);
    if (fpStateManager != nullptr)
        fpStateManager->RemoveListener(this);

    delete fpBoundary;
    delete fpBoundaryPosition;
    delete fpTypeData;
    delete fpEnabledScript;
    delete fpDisplayVisibleScript;
    delete fpMeshActiveScript;
    if (fppActions != nullptr) {
        for (int i = 0; i < kRecordCount; ++i)
            delete fppActions[i];
        delete[] fppActions;
    }
    delete fpObjectOfInterest;
    delete fpVoiceOvers;
    delete fpCutScenes;
    if (fpVoicePlayer != nullptr)
        fpVoicePlayer->RemoveListener(this);
    delete fpVoicePlayer;
    delete fpGesturePlayer;
    delete fpActionCursorPosition;
    delete fpOperatingItem;
}

// The walk controller, every character of the scene and the interview that
// seated the player on this hotspot drop their reference to it, so that no
// walk end, turn end, action end or stand-up reaches a deleted hotspot.
void QZHotspot::Withdraw()
{
    ForgetWalk();
    if (fpScene != nullptr && fpScene == CurrentScene()) {
        if (QZCharacter* player = fpScene->GetPlayer())
            player->ForgetListener(this);
        for (int i = 0; i < fpScene->GetNPCCount(); ++i)
            if (QZCharacter* character = fpScene->GetNPC(i))
                character->ForgetListener(this);
    }
    if (fSeatedInInterview) {
        fSeatedInInterview = false;
        QZInterviewManager* interviews = QZInterviewManager::GetExisting();
        QZInterview* interview = interviews != nullptr ? interviews->GetCurrentInterview() : nullptr;
        if (interview != nullptr && interview->fpSeatHotspot == this)
            interview->fpSeatHotspot = nullptr;
    }
}

LScript* QZHotspot::BuildScript(const LString& aText)
{
    LScript* script = LNEW LScript();
    LScriptBuilder* builder = LScriptBuilder::Get();
    if (script == nullptr || builder == nullptr || !builder->Build(aText, script))
        LASSERT_FAILURE(u"Create failure.");
    return script;
}

bool QZHotspot::Evaluate(LScript* apScript)
{
    return apScript != nullptr && apScript->Evaluate();
}

int QZHotspot::CollectAnimationCode(const LString& aText)
{
    if (aText.EqualsIgnoreCase(u"camera") || aText.EqualsIgnoreCase(u"camera_mid"))
        return QZCharacter::kActionCameraMiddle;
    if (aText.EqualsIgnoreCase(u"camera_low"))
        return QZCharacter::kActionCameraDown;
    if (aText.EqualsIgnoreCase(u"camera_high"))
        return QZCharacter::kActionCameraUp;
    if (aText.EqualsIgnoreCase(u"table"))
        return QZCharacter::kActionPickTable;
    return QZCharacter::kActionPickGround;
}

bool QZHotspot::Read(const LPropertyList& aEntry)
{
    bool found = false;
    fId = aEntry.GetString(LString(u"id"), &found);
    if (!found)
        LASSERT_FAILURE(u"'id' not found.");
    LString enabled = aEntry.GetString(LString(u"enabled"), &found);
    if (!found)
        LASSERT_FAILURE(u"'enabled' not found.");
    delete fpEnabledScript;
    fpEnabledScript = BuildScript(enabled);

    const bool closeup = aEntry.GetBool(LString(u"closeup"), &found);

    if (const LPropertyList* display = aEntry.GetList(LString(u"display"))) {
        LString memberId = display->GetString(LString(u"memberid"), &found);
        if (!found) {
            LASSERT_FAILURE(u"'display.memberid' not found.");
        } else {
            // A close-up's hotspot looks in the open close-up's display group.
            LDisplayGroup* group = nullptr;
            if (closeup && fpScene != nullptr && fpScene->fpCurrentCloseUp != nullptr)
                group = fpScene->fpCurrentCloseUp->GetDisplayGroup();
            else if (!closeup && fpScene != nullptr)
                group = fpScene->GetDisplayMembers();
            fpDisplayMember = group != nullptr ? group->GetMember(memberId) : nullptr;
            if (fpDisplayMember == nullptr)
                LASSERT_FAILURE(LString(u"Scene display member not found: ") + memberId);
        }
        LString visible = display->GetString(LString(u"visible"), &found);
        if (!found) {
            LASSERT_FAILURE(u"'display.visible' not found.");
        } else {
            delete fpDisplayVisibleScript;
            fpDisplayVisibleScript = BuildScript(visible);
        }
    }

    fMeshId = LString();
    if (const LPropertyList* mesh = aEntry.GetList(LString(u"mesh"))) {
        LString meshId = mesh->GetString(LString(u"id"), &found);
        if (found) {
            fMeshId = meshId;
            LString active = mesh->GetString(LString(u"active"), &found);
            if (!found)
                active = LString(u"script[true]");
            delete fpMeshActiveScript;
            fpMeshActiveScript = BuildScript(active);
        }
    }

    if (const LPropertyList* boundary = aEntry.GetList(LString(u"boundary"))) {
        LString type = boundary->GetString(LString(u"type"), &found);
        const bool typeFound = found;
        LVectorFloat coords = boundary->GetVectorFloat(LString(u"coords"), &found);
        if (!found)
            LASSERT_FAILURE(u"'boundary.coords' not found.");
        delete fpBoundary;
        fpBoundary = nullptr;
        if (!typeFound) {
            LASSERT_FAILURE(u"'boundary' not found.");
        } else if (type.EqualsIgnoreCase(u"rectangle")) {
            auto at = [&coords](int aIndex) { return aIndex < coords.GetCount() ? coords[aIndex] : 0.0f; };
            fpBoundary = LNEW LPolygon(LRectangle(at(0), at(1), at(2), at(3)));
        } else if (type.EqualsIgnoreCase(u"polygon")) {
            fpBoundary = LNEW LPolygon(coords, true);
        } else {
            LASSERT_FAILURE(LString(u"'boundary.type' undefined:") + type);
        }
        LVectorFloat position = boundary->GetVectorFloat(LString(u"position"), &found);
        if (!found)
            LASSERT_FAILURE(u"'boundary.position' not found.");
        delete fpBoundaryPosition;
        fpBoundaryPosition = LNEW LVector2(position.GetCount() > 0 ? position[0] : 0.0f,
                                           position.GetCount() > 1 ? position[1] : 0.0f);
    } else {
        LASSERT_FAILURE(u"'boundary' not found.");
    }

    const LPropertyList* data = aEntry.GetList(LString(u"data"));
    if (data == nullptr)
        LASSERT_FAILURE(u"'data' not found.");

    if (const LPropertyList* cursor = data != nullptr ? data->GetList(LString(u"multicursor")) : nullptr) {
        LVectorFloat position = cursor->GetVectorFloat(LString(u"position"), &found);
        if (!found)
            LASSERT_FAILURE(u"'data.multicursor.position' not found.");
        delete fpActionCursorPosition;
        fpActionCursorPosition = LNEW LVector2(position.GetCount() > 0 ? position[0] : 0.0f,
                                               position.GetCount() > 1 ? position[1] : 0.0f);
        LString side = cursor->GetString(LString(u"orientation"), &found);
        if (!found)
            side = cursor->GetString(LString(u"side"), &found);
        fSide = found && side.EqualsIgnoreCase(u"left");
        delete fpOperatingItem;
        fpOperatingItem = LNEW LString(cursor->GetString(LString(u"operatingid"), &found));
        LString animation = cursor->GetString(LString(u"collectanim"), &found);
        fCollectAnimation = found ? CollectAnimationCode(animation) : 0;

        if (fppActions == nullptr) {
            fppActions = LNEW QZHotspotAction*[kRecordCount];
            if (fppActions != nullptr)
                for (int i = 0; i < kRecordCount; ++i)
                    fppActions[i] = nullptr;
        }
        for (int i = 0; fppActions != nullptr && i < kRecordCount; ++i) {
            delete fppActions[i];
            QZHotspotAction* action = fppActions[i] = LNEW QZHotspotAction();
            if (action == nullptr)
                continue;
            const LPropertyList* list = cursor->GetList(LString(kActionKeys[i]));
            LString actionEnabled;
            bool enabledFound = false;
            if (list != nullptr)
                actionEnabled = list->GetString(LString(u"enabled"), &enabledFound);
            action->fpEnabled = BuildScript(enabledFound ? actionEnabled : LString(u"script[true]"));
            if (list == nullptr)
                continue;
            LVectorString events = list->GetVectorString(LString(u"doneevents"), &found);
            if (found)
                action->fpDoneEvents = LNEW LVectorString(events);
            LVectorString changes = list->GetVectorString(LString(u"statechanges"), &found);
            if (found)
                action->fpStateChanges = LNEW LVectorString(changes);
        }
    }

    if (data != nullptr) {
        LString objectId = data->GetString(LString(u"objectofinterest.id"), &found);
        const LPropertyList* evidence = fpScene != nullptr ? fpScene->fpEvidence : nullptr;
        if (found && evidence != nullptr) {
            const LPropertyList* item = evidence->GetList(objectId);
            if (item == nullptr) {
                LASSERT_FAILURE(u"");
            } else {
                delete fpObjectOfInterest;
                fpObjectOfInterest = LNEW QZObjectOfInterest();
                LVectorFloat coords = item->GetVectorFloat(LString(u"coords"), &found);
                if (!found || coords.GetCount() < 3) {
                    LASSERT_FAILURE(u"");
                } else {
                    fpObjectOfInterest->fPosition = LVector3(coords[0], coords[1], coords[2]);
                }
                LVectorFloat ground = item->GetVectorFloat(LString(u"vcoords"), &found);
                if (found && ground.GetCount() >= 2)
                    fpObjectOfInterest->fGroundPoint = LVector2(ground[0], ground[1]);
                fpObjectOfInterest->fRadius = data->GetFloat(LString(u"objectofinterest.radius"), &found);
            }
        }
        delete fpVoiceOvers;
        fpVoiceOvers = ReadMediaLists(data->GetList(LString(u"voiceovers")));
        delete fpCutScenes;
        fpCutScenes = ReadMediaLists(data->GetList(LString(u"cutscenes")));
    }

    UpdateState();
    return true;
}

bool QZHotspot::Read(LIStream&)
{
    return false;
}

bool QZHotspot::Write(LIStream&)
{
    return false;
}

const QZHotspotAction* QZHotspot::GetAction(int aIndex) const
{
    if (fppActions == nullptr || aIndex < 0 || aIndex >= kRecordCount)
        return nullptr;
    return fppActions[aIndex];
}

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
    const bool inside = CheckWithin(aPosition);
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
    if (!aDoubleClick) {
        if (fVoicePlaying)
            return;
        fWaitingForInterviewee = false;
    }
    if (aButton != 1)
        return;
    QZCharacter* player = PlayerOf(fpScene);
    if (!fHovered) {
        ForgetWalk();
        if (player != nullptr)
            player->StopTurn();
        return;
    }
    if (fKind == kGeneral && fpCursor != nullptr) {
        const int kind = fpCursor->GetCurrentKind();
        if (kind == QZCursor::kHeldItem || kind == QZCursor::kHeldItemHilight)
            return;
    }
    if (fpObjectOfInterest != nullptr && player != nullptr) {
        bool walking = false;
        const LVector3 position = player->GetPosition();
        const float dx = fpObjectOfInterest->fGroundPoint.x - position.x;
        const float dz = fpObjectOfInterest->fGroundPoint.y - position.z;
        if (std::sqrt(dx * dx + dz * dz) > fpObjectOfInterest->fRadius) {
            if (QZNavigation* navigation = QZNavigation::Get()) {
                navigation->SetListener(this);
                fWalkListener = true;
                navigation->Walk(fpObjectOfInterest->fGroundPoint, true, aDoubleClick ? 2 : 1, true);
            }
            walking = true;
        } else {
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

void QZHotspot::OpenActionCursor()
{
    // Without action-cursor data there is nothing to offer. A cursor that is
    // still fading out would not open, so the hotspots stay on.
    if (fppActions == nullptr || fpActionCursorPosition == nullptr || fpMultiCursor == nullptr ||
        fpMultiCursor->IsLocalVisible())
        return;
    fpMultiCursor->SetOrientation(fSide ? 1 : 0);

    bool look = fppActions[kRecordLook] != nullptr && Evaluate(fppActions[kRecordLook]->fpEnabled);
    const LVectorString* lines = fpVoiceOvers != nullptr ? fpVoiceOvers->Get(QZHotspotMediaLists::kLook) : nullptr;
    if (lines != nullptr && lines->GetCount() > 0 && fpEventManager != nullptr) {
        LString first = (*lines)[0];
        const int dot = first.Find(u".", 0);
        if (dot >= 0)
            first = first.Substring(0, dot, 0);
        if (fpEventManager->IsEventSet(LString(u"evt_") + fId + u"_" + first + u"_played"))
            look = false;
    }
    fpMultiCursor->SetActionEnabled(kActionLook, look);
    fpMultiCursor->SetActionEnabled(kActionCollect, fppActions[kRecordCollect] != nullptr &&
                                                        Evaluate(fppActions[kRecordCollect]->fpEnabled));
    fpMultiCursor->SetActionEnabled(kActionUse,
                                    fppActions[kRecordUse] != nullptr && Evaluate(fppActions[kRecordUse]->fpEnabled));
    fpMultiCursor->SetActionEnabled(kActionAnalyze, fppActions[kRecordAnalyze] != nullptr &&
                                                        Evaluate(fppActions[kRecordAnalyze]->fpEnabled));
    fpMultiCursor->SetActionEnabled(kActionTalk, fKind == kInterview);

    if (fpCursor != nullptr && fpCursor->GetDefaultKind() == QZCursor::kHeldItem)
        fpCursor->SetDefaultCursor(0);
    fpMultiCursor->SetListener(this);
    fpMultiCursor->Open(*fpActionCursorPosition);
    if (fpScene != nullptr)
        fpScene->SetHotspotsEnabled(false);
}

void QZHotspot::AddOperatingItem()
{
    QZPDA* pda = QZPDA::Get();
    QZInventoryPanel* inventory = pda != nullptr ? pda->GetInventoryPanel() : nullptr;
    if (inventory != nullptr)
        inventory->AddItem(fpOperatingItem != nullptr ? *fpOperatingItem : LString());
}

void QZHotspot::OnAction(int aAction)
{
    if (fpMultiCursor != nullptr) {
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
        if (!fInCloseUp && fpScene != nullptr) {
            fpScene->SetInputEnabled(false);
            fpScene->SetMouseLock(true);
        }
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
        if (fpOperatingItem != nullptr && fpOperatingItem->GetLength() > 0 && fpCursor != nullptr)
            fpCursor->SetHeldItem(*fpOperatingItem);
        if (fpScene != nullptr)
            fpScene->UpdateHotspots();
        playLine(QZHotspotMediaLists::kUse, false);
        break;
    case kActionCollect:
        if (fInCloseUp) {
            AddOperatingItem();
            break;
        }
        fPendingAction = kRecordCollect;
        if (fCollectAnimation != 0) {
            playAnimation();
            return;
        }
        AddOperatingItem();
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
    updateHotspots();
    if (fInCloseUp) {
        if (QZScene* scene = CurrentScene()) {
            scene->SetInputEnabled(false);
            if (scene->fpCurrentCloseUp != nullptr)
                scene->fpCurrentCloseUp->UpdateHotspots();
        }
    }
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
    fPendingAction = -1;
    AddOperatingItem();
    if (const QZHotspotAction* action = GetAction(pending))
        ApplyChanges(action->fpDoneEvents, action->fpStateChanges);
    SetInputEnabled(false);
}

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

void QZHotspot::ContinueTalk()
{
    fWaitingForInterviewee = false;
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

void QZHotspot::ApplyChanges(const LVectorString* apDoneEvents, const LVectorString* apStateChanges)
{
    if (apDoneEvents != nullptr && fpEventManager != nullptr)
        for (int i = 0; i < apDoneEvents->GetCount(); ++i)
            fpEventManager->AddEvent((*apDoneEvents)[i], 0, true);
    if (apStateChanges == nullptr || fpStateManager == nullptr)
        return;
    const int count = apStateChanges->GetCount();
    for (int i = 0; i < count; i += 3) {
        const LString name = (*apStateChanges)[i];
        const LString type = i + 1 < count ? (*apStateChanges)[i + 1] : LString();
        const LString value = i + 2 < count ? (*apStateChanges)[i + 2] : LString();
        if (fpStateManager->HasState(name))
            fpStateManager->SetState(name, value, true);
        else
            fpStateManager->SetState(name, type, value, true);
    }
}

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
    const float delay = kDelays[skill >= 0 && skill <= 2 ? skill : 1];
    StartTimerPair(u"_CL_S", u"_CL_R", delay);
    StartTimerPair(u"_RE_S", u"_RE_R", delay);
}

namespace {

// Played on the scene's player when a line's gesture file does not load.
const char16_t* const kFallbackGestures[] = {u"/SS_M/SS_X1_AL.kva1", u"/SS_M/SS_Y1_AR.kva1",
                                             u"/SS_M/SS_A1_AB.kva1"};

bool IsNoEntry(const LString& aText)
{
    return aText.GetLength() == 0 || aText.Equals(u"-", false);
}

} // namespace

// The line of the list (index 0 look, 1 use, 2 satisfied, 3 unsatisfied):
// entry 0 the line id (entry 2 instead at skill 0), entry 1 the speaker
// ("tarno" without one). Its played event is raised before it starts.
bool QZHotspot::PlaySound(int aIndex)
{
    const LVectorString* list = fpVoiceOvers != nullptr ? fpVoiceOvers->Get(aIndex) : nullptr;
    if (list == nullptr || list->GetCount() == 0)
        return false;
    QZOptions* options = QZOptions::Get();
    const LString id = list->GetCount() > 2 && options != nullptr && options->GetSkill() == 0 ? (*list)[2] : (*list)[0];
    const LString speakerName = list->GetCount() > 1 ? (*list)[1] : LString(u"tarno");
    const LString baseId = QZVoiceLine::BaseId(id);
    if (fpEventManager != nullptr)
        fpEventManager->AddEvent(LString(u"evt_") + fId + u"_" + baseId + u"_played", 0, true);

    if (fpVoicePlayer != nullptr)
        fpVoicePlayer->RemoveListener(this);
    delete fpVoicePlayer;
    LISoundManager* sounds = LISoundManager::Get();
    fpVoicePlayer =
        sounds != nullptr ? sounds->CreateStream(LString(u"hotspotSound"), QZVoiceLine::SoundPath(id)) : nullptr;
    if (fpVoicePlayer == nullptr) {
        LERROR(u"PlaySound failure. Could not get sound player.");
        // A line cut off above never reports its end: it ends here, so the
        // hotspot, the scene's input and its hotspots are not left waiting.
        if (fVoicePlaying)
            OnSoundDone(LString(u"hotspotSound"));
        return false;
    }
    fpVoicePlayer->SetListener(this);
    fpVoicePlayer->SetVolume(options != nullptr ? options->volume : 1.0f);

    // The speaker's gesture and lip sync; none inside a close-up.
    delete fpGesturePlayer;
    fpGesturePlayer = nullptr;
    if (fpLipSyncSpeaker != nullptr)
        fpLipSyncSpeaker->StopLipSync();
    fpLipSyncSpeaker = nullptr;
    QZScene* scene = CurrentScene();
    const char16_t* fallback = nullptr;
    if (!fInCloseUp) {
        QZCharacter* speaker = scene != nullptr ? scene->FindCharacter(speakerName) : nullptr;
        if (!StartLineGesture(baseId, speaker))
            fallback = kFallbackGestures[std::rand() % 3];
        if (speaker != nullptr)
            StartLineLipSync(baseId, speaker, LString(u"//dataroot/phonemes/") + speaker->GetHeadType());
    }

    ShowLineSubtitle(baseId);
    if (scene != nullptr) {
        scene->SetInputEnabled(false);
        scene->SetHotspotsEnabled(false);
    }
    fVoicePlaying = true;
    fpVoicePlayer->Play();

    PlayLineMotion();
    if (fpGesturePlayer == nullptr && fallback != nullptr) {
        LGestureAnimManager* clips = LGestureAnimManager::Get();
        QZCharacter* player = scene != nullptr ? scene->GetPlayer() : nullptr;
        if (clips != nullptr && player != nullptr && clips->SetRoot(LString(u"//animations"))) {
            const unsigned int handle = clips->CreateAnimation(LString(fallback));
            LAnimation* clip = handle != 0 ? clips->GetObject(handle) : nullptr;
            if (clip != nullptr)
                player->PlayGesture(clip);
        }
    }
    if (fpCursor != nullptr)
        fpCursor->RestoreCursor(fId);
    return true;
}

// The cut-scene list of the index: movie, scene, viewpoint, a state set
// true and an event raised when it finishes ("" or "-" for none).
bool QZHotspot::PlayCutScene(int aIndex)
{
    const LVectorString* list = fpCutScenes != nullptr ? fpCutScenes->Get(aIndex) : nullptr;
    if (list == nullptr || list->GetCount() == 0 || list->GetCount() > 5)
        return false;
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    if (player == nullptr)
        return false;
    if (fpCursor != nullptr)
        fpCursor->ShowCursor(true);
    const LString scene = list->GetCount() > 1 ? (*list)[1] : LString();
    const LString viewpoint = list->GetCount() > 2 ? (*list)[2] : LString();
    if (!IsNoEntry(scene))
        player->SetTarget(scene, viewpoint);
    else if (!IsNoEntry(viewpoint))
        player->SetTarget(LString(u"-"), viewpoint);
    LVectorString changes;
    const LString state = list->GetCount() > 3 ? (*list)[3] : LString();
    if (!IsNoEntry(state)) {
        changes.Add(state);
        changes.Add(LString(u"boolean"));
        changes.Add(LString(u"true"));
        // The state opens another full screen: the target loads at black.
        player->stayBlack = true;
    }
    player->SetStateChanges(changes);
    const LString event = list->GetCount() > 4 ? (*list)[4] : LString();
    if (!IsNoEntry(event)) {
        LVectorString events;
        events.Add(event);
        player->SetDoneEvents(events);
    }
    player->PlayMovie((*list)[0]);
    return true;
}

void QZHotspot::OnSoundDone(const LString&)
{
    FinishLine();
    if (!fInCloseUp) {
        if (QZScene* scene = CurrentScene()) {
            scene->SetInputEnabled(true);
            scene->SetHotspotsEnabled(true);
        }
    }
}

bool QZHotspot::StartLineGesture(const LString& aLineId, LCharacter* apSpeaker)
{
    delete fpGesturePlayer;
    fpGesturePlayer = LNEW LGesturePlayer();
    if (fpGesturePlayer == nullptr)
        return false;
    if (!fpGesturePlayer->Load(LString(u"//gestures/") + aLineId + u".gk")) {
        delete fpGesturePlayer;
        fpGesturePlayer = nullptr;
        return false;
    }
    if (apSpeaker != nullptr)
        fpGesturePlayer->SetCharacter(LString(u"primary"), apSpeaker);
    return true;
}

void QZHotspot::StartLineLipSync(const LString& aLineId, LCharacter* apSpeaker, const LString& aPhonemeFolder)
{
    fpLipSyncSpeaker = nullptr;
    if (apSpeaker != nullptr &&
        apSpeaker->LoadLipSync(LString(u"//dataroot/lipsync/") + aLineId + u".dat", aPhonemeFolder))
        fpLipSyncSpeaker = apSpeaker;
}

void QZHotspot::ShowLineSubtitle(const LString& aLineId)
{
    QZVoiceLine::ShowSubtitle(aLineId);
}

void QZHotspot::PlayLineMotion()
{
    if (fpLipSyncSpeaker != nullptr)
        fpLipSyncSpeaker->PlayLipSync();
    if (fpGesturePlayer != nullptr)
        fpGesturePlayer->Play();
}

// The end of a line: the subtitle goes, the players are deleted, the
// speaker stops talking, and the scene (outside close-ups) and the cursor
// come back.
void QZHotspot::FinishLine()
{
    fVoicePlaying = false;
    if (QZSubtitle* subtitle = QZSubtitle::Get())
        subtitle->Hide();
    if (fpVoicePlayer != nullptr)
        fpVoicePlayer->RemoveListener(this);
    delete fpVoicePlayer;
    fpVoicePlayer = nullptr;
    delete fpGesturePlayer;
    fpGesturePlayer = nullptr;
    if (fpLipSyncSpeaker != nullptr)
        fpLipSyncSpeaker->StopLipSync();
    fpLipSyncSpeaker = nullptr;
    if (!fInCloseUp && fpScene != nullptr) {
        fpScene->SetInputEnabled(true);
        fpScene->SetMouseLock(false);
    }
    if (fpCursor != nullptr)
        fpCursor->ShowCursor(true);
}
