// The scene's characters: making them, placing the player at a viewpoint, and who shows there.
#include "scene/QZScene.h"

#include "LVector2.h"
#include "LVector3.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LNavigationRKV.h"
#include "Render/LPathFindingWeb.h"
#include "Render/LSteeringRKV.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "memory/LMemoryManager.h"
#include "scene/QZCharacter.h"
#include "scene/QZNavigation.h"
#include "scene/QZSceneManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "stdlib/LLog.h"

namespace {

// Makes one character from "//characters/" + the entry's ".data" file.
bool CreateCharacter(QZCharacter* apCharacter, const LPropertyList& aEntries, const LString& aName,
                     const LString* apShadowPath, bool aUseShadowKey)
{
    // The entries are keyed by character name, so "<name>.data" reaches the file name inside that
    // character's own entry.
    bool found = false;
    const LString data = aEntries.GetString(aName + u".data", &found);
    if (!found)
        LASSERT_FAILURE(LString(u"'") + aName + u".data' not found.");
    LPropertyList* description = LNEW LPropertyList();
    if (description == nullptr)
        return false;
    // A failed load is reported, but creation still goes ahead with whatever the list holds.
    if (!description->LoadFromFile(LString(u"//characters/") + data, true))
        LASSERT_FAILURE(u"Prop list creation failure.");
    // The name comes from the entry's key in the scene description and is added so that Create
    // receives it with the other properties.
    description->AddProperty(LString(u"name"), aName);
    bool created;
    bool hasShadow = false;
    // The "shadowvolume" key counts only when the caller asks for it, as SetupCharacters does for
    // the player; otherwise the caller's path, which may be null, is passed on.
    const LString shadow = aUseShadowKey ? description->GetString(LString(u"shadowvolume"), &hasShadow) : LString();
    if (hasShadow) {
        const LString path = LString(u"//meshes/") + shadow;
        created = apCharacter->Create(*description, &path);
    } else {
        created = apCharacter->Create(*description, apShadowPath);
    }
    delete description;
    return created;
}

} // namespace

// Deletes the characters of an earlier run and makes the player and the "characters.npcs" entries
// anew. Missing or failing parts are reported as assertions and the result is still 1, so callers
// cannot tell from it whether everyone was created.
int QZScene::SetupCharacters()
{
    delete fpPlayer;
    fpPlayer = nullptr;

    LPropertyList* players = fpDescription != nullptr ? fpDescription->GetList(LString(u"characters.player")) : nullptr;
    if (players == nullptr)
        LASSERT_FAILURE(u"'characters.player' not found.");

    // The player object is made even when no entry describes it, so a missing section does not
    // leave GetPlayer null.
    fpPlayer = LNEW QZCharacter();
    LString playerName;
    if (players != nullptr && players->GetCount() > 0) {
        // Only the first entry under "characters.player" counts; SetupPlayer reads its position
        // from the same one.
        playerName = players->GetKey(0);
        if (fpPlayer != nullptr && !CreateCharacter(fpPlayer, *players, playerName, nullptr, true))
            LASSERT_FAILURE(u"Player character setup failure.");
    }
    if (fpPlayer != nullptr)
        fpPlayer->SetIsPlayer(true);

    // The table only points at characters and does not own them. It is replaced before the old
    // NPCs are deleted, so no name from an earlier set-up can lead to one of them.
    delete fpCharacters;
    fpCharacters = LNEW LHashKeyList(7, false);
    if (fpCharacters != nullptr && fpPlayer != nullptr)
        fpCharacters->Add(playerName, fpPlayer, true);

    // Characters of an earlier set-up go with their table entries.
    for (int i = 0; i < fNPCCount; ++i)
        delete fppNPCs[i];
    delete[] fppNPCs;
    // Array and count are reset together, because the early returns below must leave GetNPC with
    // an empty range.
    fppNPCs = nullptr;
    fNPCCount = 0;

    LPropertyList* npcs = fpDescription != nullptr ? fpDescription->GetList(LString(u"characters.npcs")) : nullptr;
    if (npcs == nullptr) {
        LASSERT_FAILURE(u"'characters.npcs' not found.");
        return 1;
    }
    const int count = npcs->GetCount();
    if (count <= 0)
        return 1;
    fppNPCs = LNEW QZCharacter*[count];
    if (fppNPCs == nullptr)
        return 1;
    // The slots are nulled before the count is set. One whose character could not be allocated
    // stays null, so code walking the array has to test each pointer.
    for (int i = 0; i < count; ++i)
        fppNPCs[i] = nullptr;
    fNPCCount = count;
    for (int i = 0; i < count; ++i) {
        QZCharacter* character = LNEW QZCharacter();
        fppNPCs[i] = character;
        if (character == nullptr)
            continue;
        const LString name = npcs->GetKey(i);
        // A character whose creation failed is kept, listed and placed like the others; only the
        // assertion tells of it.
        if (!CreateCharacter(character, *npcs, name, nullptr, false))
            LASSERT_FAILURE(u"NPC character setup failure.");
        if (fpCharacters != nullptr)
            fpCharacters->Add(name, character, true);
        bool found = false;
        const LVector3 position = ReadVector3(*npcs, name + u".position", &found);
        if (!found)
            LASSERT_FAILURE(u"'position' not found.");
        character->SetPosition(position);
        const LVector3 direction = ReadVector3(*npcs, name + u".direction", &found);
        if (!found)
            LASSERT_FAILURE(u"'direction' not found.");
        character->SetDirection(direction);
        // A character without an animation controller is still placed, but starts no idle
        // animation.
        if (LAnimationCtrl* controller = character->GetAnimationCtrl())
            controller->Play(character->GetIdleAnimation(), false, 0.0f, 4.0f, 12, 1.0f);
    }
    return 1;
}

QZCharacter* QZScene::FindCharacter(const LString& aName)
{
    // The pointer stays owned by the scene and is invalid after the next SetupCharacters, so it
    // should not be kept across a reload.
    return fpCharacters != nullptr ? static_cast<QZCharacter*>(fpCharacters->Find(aName)) : nullptr;
}

// Places the player from the first source that has a position: the one saved in the scene manager,
// then the player's entry in the scene description, then the viewpoint's start waypoint. Position
// and direction go to the navigation and steering objects, not to the character itself.
void QZScene::SetupPlayer(LPropertyList* apEntry)
{
    QZNavigation* controller = QZNavigation::Get();
    LNavigationRKV* navigation = controller != nullptr ? controller->GetNavigation() : nullptr;
    LSteeringRKV* steering = controller != nullptr ? controller->GetSteering() : nullptr;

    QZSceneManager* manager = QZSceneManager::Get();
    if (manager != nullptr && manager->GetPlayerPosition() != nullptr) {
        const LVector2& saved = *manager->GetPlayerPosition();
        // The saved point has two coordinates, which become the first two of the navigation
        // position: (3, 7) turns into (3, 7, 0).
        if (navigation != nullptr)
            navigation->SetPosition(LVector3(saved.x, saved.y, 0.0f));
        // Without a saved direction the steering keeps the one it has; the description is not
        // consulted, as the saved position alone ends the search.
        if (manager->GetPlayerDirection() != nullptr && steering != nullptr)
            steering->SetDirection(*manager->GetPlayerDirection());
        return;
    }

    bool found = false;
    LPropertyList* players = fpDescription != nullptr ? fpDescription->GetList(LString(u"characters.player")) : nullptr;
    LPropertyList* player = nullptr;
    if (players != nullptr && players->GetCount() > 0)
        player = players->GetListAt(0);
    if (player == nullptr)
        LASSERT_FAILURE(u"");
    // When there is no player entry, found keeps its false from above and the search moves on to
    // the waypoint.
    const LVector3 position =
        player != nullptr ? ReadVector3(*player, LString(u"position"), &found) : LVector3(0.0f, 0.0f, 0.0f);
    if (player != nullptr && found) {
        if (navigation != nullptr)
            navigation->SetPosition(position);
        const LVector3 direction = ReadVector3(*player, LString(u"direction"), &found);
        // The steering direction is flat, made of x and z with y dropped: (0, 5, 1) becomes (0,
        // 1).
        if (found && steering != nullptr)
            steering->SetDirection(LVector2(direction.x, direction.z));
        return;
    }

    // This point is reached only with found false, so a null viewpoint entry also reports the
    // missing waypoint.
    const LString name = apEntry != nullptr ? apEntry->GetString(LString(u"startwaypoint"), &found) : LString();
    if (!found)
        LASSERT_FAILURE(u"'startwaypoint' not found.");
    LPathFindingWeb* paths = controller != nullptr ? controller->GetPathFinding() : nullptr;
    LWayPoint* waypoint = paths != nullptr ? paths->GetWayPoint(name) : nullptr;
    // An unknown waypoint leaves the position as it was, while the start direction below is still
    // applied.
    if (waypoint != nullptr && navigation != nullptr)
        navigation->SetPosition(LVector3(waypoint->fPosition.x, waypoint->fPosition.y, 0.0f));
    const LVectorFloat facing =
        apEntry != nullptr ? apEntry->GetVectorFloat(LString(u"startdirection"), &found) : LVectorFloat();
    // Three numbers are needed because the third is read as z: "startdirection" 1, 0, 0 gives (1,
    // 0). A shorter list leaves the direction unchanged.
    if (found && facing.GetCount() > 2 && steering != nullptr) {
        float x = 0.0f, z = 0.0f;
        facing.GetAt(0, &x);
        facing.GetAt(2, &z);
        steering->SetDirection(LVector2(x, z));
    }
}

// Decides for the current viewpoint who is shown. An entry must pass its viewpoint list, then the
// option on extras, then its "active" condition. fViewpointId and the character table must be set
// up before this runs.
void QZScene::ApplyCharacterVisibility()
{
    // Everyone starts out active, so nobody stays hidden from the previous viewpoint merely
    // because the description has no usable entry to judge by.
    for (int i = 0; i < fNPCCount; ++i)
        if (fppNPCs[i] != nullptr)
            fppNPCs[i]->SetActive(true);
    LPropertyList* npcs = fpDescription != nullptr ? fpDescription->GetList(LString(u"characters.npcs")) : nullptr;
    if (npcs == nullptr)
        return;
    const bool noExtras = OptionSet(kOptionNoExtras);
    for (int i = 0; i < npcs->GetCount(); ++i) {
        LPropertyList* entry = npcs->GetListAt(i);
        if (entry == nullptr)
            continue;
        bool visible = true;
        bool found = false;
        const LVectorString viewpoints = entry->GetVectorString(LString(u"viewpoints"), &found);
        bool extraFound = false;
        const bool extra = entry->GetBool(LString(u"extra"), &extraFound);
        // Without a "viewpoints" key the character may show anywhere; with one, only where it is
        // listed. A list of "a" and "b" hides it at "c", and an empty list hides it everywhere.
        if (found) {
            bool listed = false;
            for (int v = 0; v < viewpoints.GetCount() && !listed; ++v) {
                LString id;
                listed = viewpoints.GetAt(v, id) && id == fViewpointId;
            }
            visible = listed;
        }
        if (visible && extraFound && extra && noExtras) {
            visible = false;
        } else if (visible) {
            // The condition is evaluated only for a character that passed the earlier tests. One
            // that cannot be built leaves the character visible.
            bool activeFound = false;
            const LString condition = entry->GetString(LString(u"active"), &activeFound);
            LScriptBuilder* builder = activeFound ? LScriptBuilder::Get() : nullptr;
            LScript script;
            if (builder != nullptr && builder->Build(condition, &script))
                visible = script.Evaluate();
        }
        // Entries are matched to characters by name, not by index, and a name without a character
        // is skipped.
        if (QZCharacter* character = FindCharacter(npcs->GetKey(i)))
            character->SetActive(visible);
    }
}

void QZScene::RefreshCharacters()
{
    LPropertyList* npcs = fpDescription != nullptr ? fpDescription->GetList(LString(u"characters.npcs")) : nullptr;
    if (npcs == nullptr)
        return;
    for (int i = 0; i < npcs->GetCount(); ++i) {
        LPropertyList* entry = npcs->GetListAt(i);
        bool found = false;
        const LString condition = entry != nullptr ? entry->GetString(LString(u"active"), &found) : LString();
        // Only characters with an "active" condition are touched here; the others keep the state
        // ApplyCharacterVisibility gave them.
        if (!found)
            continue;
        LScriptBuilder* builder = LScriptBuilder::Get();
        LScript script;
        // A condition that cannot be built leaves the character as it is, whereas
        // ApplyCharacterVisibility would show it.
        if (builder == nullptr || !builder->Build(condition, &script))
            continue;
        if (QZCharacter* character = FindCharacter(npcs->GetKey(i)))
            character->SetActive(script.Evaluate());
    }
}
