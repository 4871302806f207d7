// A hotspot's records: the factory, making and deleting a hotspot, and reading its entry.
#include "scene/QZHotspot.h"

#include "Gdi/LDisplayGroup.h"
#include "Input/LMouse.h"
#include "LPolygon.h"
#include "LRectangle.h"
#include "LVector3.h"
#include "Render/LGesturePlayer.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZHotspotAction.h"
#include "scene/QZHotspotInterview.h"
#include "scene/QZHotspotMediaLists.h"
#include "scene/QZHotspotNavigate.h"
#include "scene/QZHotspotTarget.h"
#include "scene/QZHotspotTypeData.h"
#include "scene/QZObjectOfInterest.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"

#include <cstdlib>
#include <ctime>

namespace {

// The action records' sub-lists, by record index.
const char16_t* const kActionKeys[QZHotspot::kRecordCount] = {u"look", u"collect", u"use", u"analyze", u"talk"};
// The media lists' keys, by list index.
const char16_t* const kMediaKeys[QZHotspotMediaLists::kCount] = {u"look", u"use", u"satisfied", u"unsatisfied"};

// A new media-list record of the sub-list's four keys; null without the
// sub-list.
QZHotspotMediaLists* ReadMediaLists(const LPropertyList* apList)
{
    if (apList == nullptr)
        return nullptr;
    // Once the sub-list exists a record is returned, even if it names none of the four keys. A key
    // that is not present leaves its slot as the constructor set it, so readers must test the slot
    // as well as the record.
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

QZScene* QZHotspot::CurrentScene()
{
    // Either step may come up empty: no manager, or a manager without a current scene. Callers
    // have to test the result for null.
    QZSceneManager* manager = QZSceneManager::Get();
    return manager != nullptr ? manager->GetCurrentScene() : nullptr;
}

QZCharacter* QZHotspot::PlayerOf(QZScene* apScene)
{
    return apScene != nullptr ? apScene->GetPlayer() : nullptr;
}

QZHotspot* QZHotspot::Create(const LPropertyList* apEntry)
{
    bool found = false;
    LString type;
    // With a null entry the lookup is skipped and found stays false, so it is reported like a
    // missing key and then ends in the invalid-type branch, which returns null.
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
    // The kind is set before reading because Read ends in UpdateState, whose enabled rule for a
    // general hotspot depends on the kind. Read is virtual and is called on the finished object,
    // so the override of the created kind runs. Calling it from the base constructor would not
    // reach it.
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
    // The scene is fetched once, here, and Read looks up display members and evidence through it.
    // The right scene must therefore already be the current one when a hotspot is created.
    fpScene = CurrentScene();
    fpMouse = LMouse::Get();
    fpCursor = QZCursor::Get();
    fpMultiCursor = QZMultiCursor::Get();
    fpEventManager = LEventManager::Get();
    fpStateManager = LStateManager::Get();
    // From here on events and state changes can arrive although no script has been read yet.
    // Evaluate answers false for a null script, so an unread condition counts as not holding.
    if (fpEventManager != nullptr)
        fpEventManager->AddListener(this, 0.0f);
    if (fpStateManager != nullptr)
        fpStateManager->AddListener(this, 0.0f);
}

QZHotspot::~QZHotspot()
{
    // Withdraw comes first, while the scene pointer and the seat flag can still be used to find
    // the objects that refer to this hotspot.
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
    // The array and its records exist only if the entry had action-cursor data. A slot may be null
    // after a failed allocation, which delete accepts.
    if (fppActions != nullptr) {
        for (int i = 0; i < kRecordCount; ++i)
            delete fppActions[i];
        delete[] fppActions;
    }
    delete fpObjectOfInterest;
    delete fpVoiceOvers;
    delete fpCutScenes;
    // The hotspot leaves the player's listeners before deleting it, so the player holds no
    // reference to a hotspot that is going away. The scene, the display member and the lip-sync
    // speaker are only referred to, and are not deleted here.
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
    // The stored scene pointer is only compared until it proves to be the manager's current scene.
    // It is not followed otherwise, since this class does not own the scene and cannot tell
    // whether it still exists.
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
        // Another hotspot may have become the seat hotspot since, so the reference is cleared only
        // if it still points here.
        if (interview != nullptr && interview->fpSeatHotspot == this)
            interview->fpSeatHotspot = nullptr;
    }
}

LScript* QZHotspot::BuildScript(const LString& aText)
{
    LScript* script = LNEW LScript();
    LScriptBuilder* builder = LScriptBuilder::Get();
    // The tests run left to right, so Build is reached only with both a script and a builder. A
    // failed build is reported but the script object is still returned, and the caller owns it and
    // must delete it either way.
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
    // Whole texts are compared, not prefixes, and an unknown text falls through to picking from
    // the ground, code 2. A missing key does not come here: Read stores 0 for it, so 0 and 2 stay
    // distinct.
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
    // This one flag is overwritten by nearly every lookup below, so each test of it must directly
    // follow the lookup it belongs to.
    bool found = false;
    fId = aEntry.GetString(LString(u"id"), &found);
    if (!found)
        LASSERT_FAILURE(u"'id' not found.");
    LString enabled = aEntry.GetString(LString(u"enabled"), &found);
    if (!found)
        LASSERT_FAILURE(u"'enabled' not found.");
    // Deleting the old script first lets the same hotspot be read again without leaking. The other
    // owned fields below follow the same pattern.
    delete fpEnabledScript;
    fpEnabledScript = BuildScript(enabled);

    // This only selects the display group searched below. The fInCloseUp member is not touched
    // here; the close-up sets it through SetInCloseUp.
    const bool closeup = aEntry.GetBool(LString(u"closeup"), &found);

    if (const LPropertyList* display = aEntry.GetList(LString(u"display"))) {
        LString memberId = display->GetString(LString(u"memberid"), &found);
        if (!found) {
            LASSERT_FAILURE(u"'display.memberid' not found.");
        } else {
            // A close-up's hotspot looks in the open close-up's display group.
            LDisplayGroup* group = nullptr;
            // The close-up must already be the scene's current one and have its display group when
            // its hotspots are made, or the member is not found. A close-up entry does not fall
            // back to the scene's own members.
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

    // Cleared first, so that an entry without a mesh, or with a mesh lacking an id, does not keep
    // the id of an earlier reading.
    fMeshId = LString();
    if (const LPropertyList* mesh = aEntry.GetList(LString(u"mesh"))) {
        LString meshId = mesh->GetString(LString(u"id"), &found);
        if (found) {
            fMeshId = meshId;
            LString active = mesh->GetString(LString(u"active"), &found);
            // A mesh without its own condition counts as active at all times.
            if (!found)
                active = LString(u"script[true]");
            delete fpMeshActiveScript;
            fpMeshActiveScript = BuildScript(active);
        }
    }

    if (const LPropertyList* boundary = aEntry.GetList(LString(u"boundary"))) {
        LString type = boundary->GetString(LString(u"type"), &found);
        // Kept apart because the coords lookup on the next line overwrites found.
        const bool typeFound = found;
        LVectorFloat coords = boundary->GetVectorFloat(LString(u"coords"), &found);
        if (!found)
            LASSERT_FAILURE(u"'boundary.coords' not found.");
        delete fpBoundary;
        // The pointer is nulled because a missing or unknown type creates no new boundary.
        // CheckWithin then answers false instead of using a deleted one.
        fpBoundary = nullptr;
        if (!typeFound) {
            LASSERT_FAILURE(u"'boundary' not found.");
        } else if (type.EqualsIgnoreCase(u"rectangle")) {
            // Missing numbers count as 0: coords of 10, 20 give the rectangle values 10, 20, 0, 0
            // rather than reading past the end.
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
        // A position is stored even when the key is missing or short: one number 12 gives (12, 0),
        // and none gives (0, 0).
        fpBoundaryPosition = LNEW LVector2(position.GetCount() > 0 ? position[0] : 0.0f,
                                           position.GetCount() > 1 ? position[1] : 0.0f);
    } else {
        LASSERT_FAILURE(u"'boundary' not found.");
    }

    const LPropertyList* data = aEntry.GetList(LString(u"data"));
    if (data == nullptr)
        LASSERT_FAILURE(u"'data' not found.");

    // Without this sub-list the cursor position, the operating item and the action records stay
    // null, which other methods take as having no action-cursor data.
    if (const LPropertyList* cursor = data != nullptr ? data->GetList(LString(u"multicursor")) : nullptr) {
        LVectorFloat position = cursor->GetVectorFloat(LString(u"position"), &found);
        if (!found)
            LASSERT_FAILURE(u"'data.multicursor.position' not found.");
        delete fpActionCursorPosition;
        fpActionCursorPosition = LNEW LVector2(position.GetCount() > 0 ? position[0] : 0.0f,
                                               position.GetCount() > 1 ? position[1] : 0.0f);
        // "orientation" wins and "side" is asked only in its absence. found then tells whether
        // either was there, and just "left" in any case gives true.
        LString side = cursor->GetString(LString(u"orientation"), &found);
        if (!found)
            side = cursor->GetString(LString(u"side"), &found);
        fSide = found && side.EqualsIgnoreCase(u"left");
        delete fpOperatingItem;
        fpOperatingItem = LNEW LString(cursor->GetString(LString(u"operatingid"), &found));
        LString animation = cursor->GetString(LString(u"collectanim"), &found);
        fCollectAnimation = found ? CollectAnimationCode(animation) : 0;

        // The slots are nulled at once because the loop below deletes each slot's old record
        // before storing the new one.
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
            // Each record gets a condition, even without a sub-list of its own. If only "look" is
            // described, collect, use, analyze and talk still hold script[true] and are offered as
            // far as their conditions go.
            action->fpEnabled = BuildScript(enabledFound ? actionEnabled : LString(u"script[true]"));
            if (list == nullptr)
                continue;
            // Absent events or changes leave the pointers as the record's constructor set them;
            // ApplyChanges accepts null for either.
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
        // The entry names only an id, and the coordinates come from the scene's evidence list.
        // Without an id or an evidence list no object of interest is made, and nothing is
        // reported.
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
                // The ground point is optional, so its absence is not reported, unlike missing
                // coords.
                LVectorFloat ground = item->GetVectorFloat(LString(u"vcoords"), &found);
                if (found && ground.GetCount() >= 2)
                    fpObjectOfInterest->fGroundPoint = LVector2(ground[0], ground[1]);
                // The radius comes from the hotspot's own data, not from the evidence item, so two
                // hotspots can share an item and use different radii.
                fpObjectOfInterest->fRadius = data->GetFloat(LString(u"objectofinterest.radius"), &found);
            }
        }
        // Both media records are replaced whenever there is data, and become null if the new entry
        // lacks their sub-list.
        delete fpVoiceOvers;
        fpVoiceOvers = ReadMediaLists(data->GetList(LString(u"voiceovers")));
        delete fpCutScenes;
        fpCutScenes = ReadMediaLists(data->GetList(LString(u"cutscenes")));
    }

    // This has to come last: it evaluates the scripts read above and gives the hotspot its first
    // real enabled state, which was false since construction.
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
    // Callers may pass any index: -1 or 5 gives null, as does a hotspot without action-cursor
    // data.
    if (fppActions == nullptr || aIndex < 0 || aIndex >= kRecordCount)
        return nullptr;
    return fppActions[aIndex];
}
