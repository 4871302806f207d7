#include "scene/QZScene.h"

#include "Gdi/LCursor.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LImage.h"
#include "LMatrix.h"
#include "LVector2.h"
#include "LVector3.h"
#include "QZScreenManager.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LCamera.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LIRasterizer.h"
#include "Render/LNavigationRKV.h"
#include "Render/LNodeGroup.h"
#include "Render/LNodeManager.h"
#include "Render/LPathFindingWeb.h"
#include "Render/LShadowBuffer.h"
#include "Render/LSteeringRKV.h"
#include "Render/LTextureManager.h"
#include "container/LBoolean.h"
#include "container/LFloat.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "container/LVector.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZAmbientAnimPlayer.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZHotspot.h"
#include "scene/QZLighting.h"
#include "scene/QZNavigation.h"
#include "scene/QZPicker.h"
#include "scene/QZSceneAudio.h"
#include "scene/QZSceneManager.h"
#include "scene/QZShadowSimple.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"
#include "ui/QZCursor.h"
#include "ui/QZScreenFader.h"
#include "util/QZBuildVersion.h"
#include "util/QZOptions.h"

namespace {

// Whether a file is there, asked without a log line: the file system's
// lookup finds files as well as folders.
bool FileIsThere(const LString& aPath)
{
    LIFileSystem* files = LIFileSystem::Get();
    return files != nullptr && files->DirectoryExists(aPath, true);
}

// Loads a scene file that the scene may go without; a missing one is no
// fault and logs nothing.
bool LoadOptional(LPropertyList* apList, const LString& aPath)
{
    return apList != nullptr && FileIsThere(aPath) && apList->LoadFromFile(aPath, true);
}

} // namespace

namespace {

const float kScenePriority = 10.0f;
const char16_t* const kGroupName = u"scenegroup";
// Option flags: 2 leaves out the "extra" characters and the ambient
// animations, 5 draws a blob under the player instead of a shadow volume.
const int kOptionNoExtras = 2;
const int kOptionSimpleShadow = 5;

bool OptionSet(int aIndex)
{
    QZOptions* options = QZOptions::Get();
    return options != nullptr && options->GetOption(aIndex) != 0;
}

// The three numbers at the path; a missing component reads as 0 (the vector
// reports the index itself).
LVector3 ReadVector3(const LPropertyList& aList, const LString& aPath, bool* apFound)
{
    const LVectorFloat numbers = aList.GetVectorFloat(aPath, apFound);
    float values[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; *apFound && i < 3; ++i)
        if (!numbers.GetAt(i, &values[i]))
            values[i] = 0.0f;
    return LVector3(values[0], values[1], values[2]);
}

// A point of the depth mesh's root-frame coordinates in world space (row
// vector times the matrix, as the engine's transforms do).
LVector3 TransformPoint(const LMatrix& aM, const LVector3& aP)
{
    const float x = aP.x * aM.m11 + aP.y * aM.m21 + aP.z * aM.m31 + aM.m41;
    const float y = aP.x * aM.m12 + aP.y * aM.m22 + aP.z * aM.m32 + aM.m42;
    const float z = aP.x * aM.m13 + aP.y * aM.m23 + aP.z * aM.m33 + aM.m43;
    const float w = aP.x * aM.m14 + aP.y * aM.m24 + aP.z * aM.m34 + aM.m44;
    if (w != 0.0f && w != 1.0f)
        return LVector3(x / w, y / w, z / w);
    return LVector3(x, y, z);
}

LMatrix Identity()
{
    return LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

// The matrix viewpoint and cut cameras are given in: the depth mesh's root
// frame, or the identity when the mesh has no frames.
LMatrix RootMatrix(LDrawElement* apDepthMesh)
{
    LFrame* root = apDepthMesh != nullptr ? apDepthMesh->GetRoot() : nullptr;
    return root != nullptr ? root->GetCombinedMatrix() : Identity();
}

// A sprite "bg" showing the image file; an image that cannot be made is
// reported and leaves the sprite empty.
LSprite* MakeBackground(const LString& aPath)
{
    LSprite* sprite = LNEW LSprite();
    if (sprite == nullptr)
        return nullptr;
    sprite->SetId(LString(u"bg"));
    LImage* image = nullptr;
    if (!LImage::CreateImage(aPath, &image) || image == nullptr) {
        LASSERT_FAILURE(u"");
    } else {
        sprite->SetImage(aPath, image, nullptr, nullptr);
    }
    delete image;
    return sprite;
}

// Sets the texture root, reporting a refusal.
void SetTextureRoot(LTextureManager* apTextures, const LString& aRoot)
{
    if (apTextures == nullptr || !apTextures->SetRoot(aRoot))
        LASSERT_FAILURE(u"SetRoot failure.");
}

// Makes one character from "//characters/" + the entry's ".data" file.
bool CreateCharacter(QZCharacter* apCharacter, const LPropertyList& aEntries, const LString& aName,
                     const LString* apShadowPath, bool aUseShadowKey)
{
    bool found = false;
    const LString data = aEntries.GetString(aName + u".data", &found);
    if (!found)
        LASSERT_FAILURE(LString(u"'") + aName + u".data' not found.");
    LPropertyList* description = LNEW LPropertyList();
    if (description == nullptr)
        return false;
    if (!description->LoadFromFile(LString(u"//characters/") + data, true))
        LASSERT_FAILURE(u"Prop list creation failure.");
    description->AddProperty(LString(u"name"), aName);
    bool created;
    bool hasShadow = false;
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

QZScene::QZScene()
    : fpDepthMesh(nullptr), fpDescription(nullptr), fpCamera(nullptr), fpHotspots(nullptr), fpEvidence(nullptr),
      fpCloseUps(nullptr), fpCloseUpFile(nullptr), fpHotspotFile(nullptr), fpCurrentCloseUp(nullptr),
      fpCharacters(nullptr), fpDisplayMembers(nullptr), fKeepAudio(false), fpNodeGroup(nullptr),
      fpBackground(nullptr), fpRasterizer(nullptr), fpPicker(nullptr), fpMultiCursor(nullptr), fpCursor(nullptr),
      fpPlayer(nullptr), fppNPCs(nullptr), fNPCCount(0), fpMouse(nullptr), fpScreenFader(nullptr), fFadingOut(false),
      fFadingIn(false), fInterviewPose(false), fMouseListening(false), fInputEnabled(false), fEntered(false),
      fMouseLocked(false), fpLighting(nullptr), fpShadowBuffer(nullptr), fShadowBlend(0.3f), fpAudio(nullptr),
      fpAmbientPlayer(nullptr), fpAmbientList(nullptr), fppDecals(nullptr), fDecalCount(0),
      fpCutCameraTable(nullptr), fpCutBackgroundTable(nullptr), fpCutDecalTable(nullptr),
      fpCutConditionTable(nullptr), fpCutCamera(nullptr), fpCutBackground(nullptr), fpCutDecals(nullptr),
      fpCutConditions(nullptr), fSimpleShadowOn(false), fpSimpleShadow(nullptr)
{
    fpRasterizer = LIRasterizer::Get();
    fpMultiCursor = QZMultiCursor::Get();
    if (fpMultiCursor != nullptr)
        fpMultiCursor->Close(true);
    fpCursor = QZCursor::Get();
    fpMouse = LMouse::Get();
    if (fpMouse != nullptr) {
        fpMouse->SetDoubleClickEnabled(true);
        fpMouse->AddListener(this, kScenePriority);
        fMouseListening = true;
    }
    fpShadowBuffer = LNEW LShadowBuffer();
    fShadowBlend = 0.3f;
}

QZScene::~QZScene()
{
    if (LMouse* mouse = LMouse::GetExisting()) {
        mouse->RemoveListener(this);
        if (fMouseLocked)
            mouse->Unlock(this);
    }
    fMouseListening = false;
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->RemoveScreen(this);
    // A fade still running must not call back into a deleted scene.
    if (QZScreenFader* fader = QZScreenFader::GetExisting())
        fader->RemoveListener(this);
    fpScreenFader = nullptr;
    if (QZNavigation* navigation = QZNavigation::GetExisting()) {
        navigation->RemoveListener(this);
        // The controller's objects of this scene's viewpoint must not outlive
        // the depth mesh and the player they point to.
        if (navigation->GetScene() == this)
            navigation->Clear();
    }

    delete fpAudio;
    fpAudio = nullptr;
    delete fpAmbientPlayer;
    fpAmbientPlayer = nullptr;
    delete fpAmbientList;
    fpAmbientList = nullptr;
    DeleteDecals();
    delete fpCharacters;
    fpCharacters = nullptr;
    delete fpDescription;
    fpDescription = nullptr;
    if (fpNodeGroup != nullptr) {
        if (LNodeManager* nodes = LNodeManager::Get()) {
            LNodeGroup* removed = nullptr;
            nodes->RemoveGroup(LString(kGroupName), &removed);
        }
        delete fpNodeGroup;
        fpNodeGroup = nullptr;
    }
    delete fpCloseUpFile;
    fpCloseUpFile = nullptr;
    if (fpCloseUps != nullptr) {
        // The list owns its close-ups.
        for (int i = 0; i < fpCloseUps->GetCount(); ++i)
            delete static_cast<QZCloseUp*>((*fpCloseUps)[i]);
        delete fpCloseUps;
        fpCloseUps = nullptr;
    }
    fpCurrentCloseUp = nullptr;
    delete fpBackground;
    fpBackground = nullptr;
    delete fpDepthMesh;
    fpDepthMesh = nullptr;
    delete fpCamera;
    fpCamera = nullptr;
    delete fpPicker;
    fpPicker = nullptr;
    delete fpEvidence;
    fpEvidence = nullptr;
    ClearHotspots();
    delete fpHotspots;
    fpHotspots = nullptr;
    delete fpPlayer;
    fpPlayer = nullptr;
    for (int i = 0; i < fNPCCount; ++i)
        delete fppNPCs[i];
    delete[] fppNPCs;
    fppNPCs = nullptr;
    fNPCCount = 0;
    delete fpDisplayMembers;
    fpDisplayMembers = nullptr;
    delete fpLighting;
    fpLighting = nullptr;
    DeleteCuts();
    delete fpShadowBuffer;
    fpShadowBuffer = nullptr;
    delete fpSimpleShadow;
    fpSimpleShadow = nullptr;
}

LString QZScene::ToString() const
{
    return FormatDump("QZScene", this);
}

// ---------------------------------------------------------------- loading

int QZScene::Load(const LString& aSceneId)
{
    if (aSceneId.GetLength() == 0) {
        LERROR(u"Load failure. Invalid id.");
        return 0;
    }
    fSceneId = aSceneId;
    fFolder = LString(u"//scenes/") + aSceneId + u"/";

    LPropertyList* description = LNEW LPropertyList();
    if (description == nullptr || !FileIsThere(fFolder + u"scene.txt")
        || !description->LoadFromFile(fFolder + u"scene.txt", true)) {
        delete description;
        LERROR(LString(u"Load failure. id:") + aSceneId);
        return 0;
    }
    // A scene that is not there leaves the current scene's state alone.
    if (LStateManager* states = LStateManager::Get()) {
        LIState* state = LNEW LIState();
        if (state == nullptr || !state->Set(LString(u"sta_currentscene"), LIState::TYPE_STRING, &aSceneId)
            || !states->AddState(state, false, true))
            delete state;
    }
    delete fpDescription;
    fpDescription = description;

    bool success = false;
    delete fpNodeGroup;
    fpNodeGroup = LNEW LNodeGroup();
    if (fpNodeGroup != nullptr) {
        success = fpNodeGroup->SetName(LString(kGroupName));
        LNodeManager* nodes = LNodeManager::Get();
        success = nodes != nullptr && nodes->AddGroup(fpNodeGroup) && success;
        // Drawn only while the scene is entered.
        fpNodeGroup->SetActive(false);
    }

    fpEvidence = LNEW LPropertyList();
    if (fpEvidence != nullptr && !LoadOptional(fpEvidence, fFolder + u"evidence.txt")) {
        delete fpEvidence;
        fpEvidence = nullptr;
    }

    MakeAudio();

    fpAmbientList = LNEW LPropertyList();
    if (fpAmbientList != nullptr && !LoadOptional(fpAmbientList, fFolder + u"animations.txt")) {
        delete fpAmbientList;
        fpAmbientList = nullptr;
    }

    // Default states: created when missing, never overwriting a saved value.
    if (LPropertyList* defaults = fpDescription->GetList(LString(u"defaultstates"))) {
        LStateManager* states = LStateManager::Get();
        for (int i = 0; i < defaults->GetCount(); ++i) {
            LPropertyList* entry = defaults->GetListAt(i);
            if (entry == nullptr)
                continue;
            bool found = false;
            const LString id = entry->GetString(LString(u"id"), &found);
            if (!found)
                LASSERT_FAILURE(u"");
            const LString type = entry->GetString(LString(u"type"), &found);
            if (!found)
                LASSERT_FAILURE(u"");
            const LString value = entry->GetString(LString(u"value"), &found);
            if (!found)
                LASSERT_FAILURE(u"");
            LIState* state = LNEW LIState();
            if (state == nullptr)
                continue;
            bool set = false;
            switch (LIState::TypeFromName(type)) {
            case LIState::TYPE_BOOLEAN: {
                const bool flag = LBoolean(value).value;
                set = state->Set(id, LIState::TYPE_BOOLEAN, &flag);
                break;
            }
            case LIState::TYPE_NUMBER: {
                const float number = LFloat(value).value;
                set = state->Set(id, LIState::TYPE_NUMBER, &number);
                break;
            }
            default: set = state->Set(id, LIState::TYPE_STRING, &value); break;
            }
            if (!set || states == nullptr || !states->AddState(state, false, false))
                delete state;
        }
    }

    delete fpLighting;
    fpLighting = LNEW QZLighting();
    success = fpLighting != nullptr && fpLighting->CreateFromFile(fFolder + u"lights_low.txt", true) != 0 && success;

    SetupCharacters();

    LPropertyList* sounds = LNEW LPropertyList();
    if (LoadOptional(sounds, fFolder + u"sounds.txt") && fpPlayer != nullptr)
        fpPlayer->LoadFootsteps(*sounds);
    delete sounds;

    bool found = false;
    const LString viewpoint = fpDescription->GetString(LString(u"defaultviewpoint"), &found);
    if (!found)
        LASSERT_FAILURE(u"'defaultviewpoint' not found.");
    const bool set = SetViewpoint(viewpoint) != 0;
    return success && set ? 1 : 0;
}

int QZScene::SetupCharacters()
{
    delete fpPlayer;
    fpPlayer = nullptr;

    LPropertyList* players = fpDescription != nullptr ? fpDescription->GetList(LString(u"characters.player")) : nullptr;
    if (players == nullptr)
        LASSERT_FAILURE(u"'characters.player' not found.");

    fpPlayer = LNEW QZCharacter();
    LString playerName;
    if (players != nullptr && players->GetCount() > 0) {
        playerName = players->GetKey(0);
        if (fpPlayer != nullptr && !CreateCharacter(fpPlayer, *players, playerName, nullptr, true))
            LASSERT_FAILURE(u"Player character setup failure.");
    }
    if (fpPlayer != nullptr)
        fpPlayer->SetIsPlayer(true);

    delete fpCharacters;
    fpCharacters = LNEW LHashKeyList(7, false);
    if (fpCharacters != nullptr && fpPlayer != nullptr)
        fpCharacters->Add(playerName, fpPlayer, true);

    // Characters of an earlier set-up go with their table entries.
    for (int i = 0; i < fNPCCount; ++i)
        delete fppNPCs[i];
    delete[] fppNPCs;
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
    for (int i = 0; i < count; ++i)
        fppNPCs[i] = nullptr;
    fNPCCount = count;
    for (int i = 0; i < count; ++i) {
        QZCharacter* character = LNEW QZCharacter();
        fppNPCs[i] = character;
        if (character == nullptr)
            continue;
        const LString name = npcs->GetKey(i);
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
        if (LAnimationCtrl* controller = character->GetAnimationCtrl())
            controller->Play(character->GetIdleAnimation(), false, 0.0f, 4.0f, 12, 1.0f);
    }
    return 1;
}

QZCharacter* QZScene::FindCharacter(const LString& aName)
{
    return fpCharacters != nullptr ? static_cast<QZCharacter*>(fpCharacters->Find(aName)) : nullptr;
}

// ---------------------------------------------------------------- viewpoints

int QZScene::SetViewpoint(const LString& aViewpointId)
{
    if (LStateManager* states = LStateManager::Get()) {
        LIState* state = LNEW LIState();
        if (state == nullptr || !state->Set(LString(u"sta_currentviewpoint"), LIState::TYPE_STRING, &aViewpointId)
            || !states->AddState(state, true, true))
            delete state;
    }
    fViewpointId = aViewpointId;
    if (QZBuildVersion* version = QZBuildVersion::Get())
        version->SetViewDescription(aViewpointId);

    DeleteCuts();

    LPropertyList* entry =
        fpDescription != nullptr ? fpDescription->GetList(LString(u"viewpoints.") + aViewpointId) : nullptr;
    if (entry == nullptr)
        LASSERT_FAILURE(LString(u"'viewpoints.") + aViewpointId + u"' not found.");
    // An absent entry reads like an empty one: every step then reports what
    // it misses.
    LPropertyList empty;
    LPropertyList* viewpoint = entry != nullptr ? entry : &empty;

    delete fpBackground;
    bool found = false;
    fpBackground = MakeBackground(fFolder + viewpoint->GetString(LString(u"background"), &found));

    SetupDepthMesh(viewpoint);
    SetupCamera(viewpoint);

    delete fpPicker;
    fpPicker = LNEW QZPicker(fpCamera);

    SetupDisplayMembers(viewpoint);

    if (fpAudio != nullptr)
        fpAudio->SetViewpoint(aViewpointId);

    delete fpAmbientPlayer;
    fpAmbientPlayer = QZAmbientAnimPlayer::CreateForViewpoint(fpAmbientList, aViewpointId);

    DeleteDecals();
    if (LPropertyList* decals = viewpoint->GetList(LString(u"decals"))) {
        LTextureManager* textures = LTextureManager::Get();
        const LString oldRoot = textures != nullptr ? textures->GetRoot() : LString();
        SetTextureRoot(textures, fFolder);
        if (decals->GetCount() > 0) {
            fppDecals = LNEW LSprite*[decals->GetCount()];
            if (fppDecals != nullptr) {
                for (int i = 0; i < decals->GetCount(); ++i) {
                    LPropertyList* decal = decals->GetListAt(i);
                    LSprite* sprite = decal != nullptr ? LLayoutBuilder::BuildSprite(decal) : nullptr;
                    if (sprite != nullptr)
                        fppDecals[fDecalCount++] = sprite;
                }
            }
        }
        SetTextureRoot(textures, oldRoot);
    }

    // Player and navigation.
    if (fpPlayer != nullptr)
        fpPlayer->ClearIdleStarted();
    QZNavigation* navigation = QZNavigation::Get();
    if (navigation != nullptr) {
        navigation->SetScene(this);
        // After Clear a failed SetScene leaves no steering: nothing to link.
        LSteeringRKV* steering = navigation->GetSteering();
        if (steering != nullptr && fpPlayer != nullptr) {
            fpPlayer->SetSteering(steering);
            steering->SetCharacter(fpPlayer);
        }
    }
    SetupPlayer(viewpoint);

    ApplyCharacterVisibility();

    if (QZInterviewManager* interviews = QZInterviewManager::Get())
        interviews->ClearCache();

    if (SetupHotspots(viewpoint) == 0)
        LASSERT_FAILURE(u"SetupHotspots failure.");
    SetupCloseUps(viewpoint);

    if (fpLighting != nullptr)
        fpLighting->SelectLights(fpCamera != nullptr ? fpCamera->GetName() : LString());
    const LString caster = viewpoint->GetString(LString(u"shadowcaster"), &found);
    if (!found)
        LASSERT_FAILURE(u"'shadowcaster' not found.");
    else if (fpLighting != nullptr)
        fpLighting->SetShadowCaster(caster);

    if (fpScreenFader != nullptr) {
        fpScreenFader->SetValue(1.0f);
        fpScreenFader->SetTargetValue(0.0f);
        fpScreenFader->FadeIn();
        fFadingIn = true;
    }

    const float blend = viewpoint->GetFloat(LString(u"shadowblend"), &found);
    fShadowBlend = found ? blend : 0.3f;

    fSimpleShadowOn = OptionSet(kOptionSimpleShadow);
    if (fSimpleShadowOn && fpSimpleShadow == nullptr)
        fpSimpleShadow = LNEW QZShadowSimple();
    return 1;
}

void QZScene::SetupDepthMesh(LPropertyList* apEntry)
{
    delete fpDepthMesh;
    fpDepthMesh = nullptr;
    bool found = false;
    const LString file = apEntry != nullptr ? apEntry->GetString(LString(u"depthmesh"), &found) : LString();
    LMemoryStream stream(4, -1);
    if (!found || !stream.LoadFromFile(fFolder + file, true))
        LASSERT_FAILURE(u"");
    fpDepthMesh = LNEW LDrawElement();
    if (fpDepthMesh != nullptr)
        fpDepthMesh->ReadOlderFormat(stream, 0);
}

int QZScene::SetupCamera(LPropertyList* apEntry)
{
    const LMatrix m = RootMatrix(fpDepthMesh);
    if (fpCamera == nullptr)
        fpCamera = LNEW LCamera();
    if (fpCamera == nullptr || apEntry == nullptr)
        return 0;
    bool found = false;
    const LString id = apEntry->GetString(LString(u"camera.id"), &found);
    if (!found)
        LASSERT_FAILURE(u"'camera' not found.");
    fpCamera->SetName(id);

    LPropertyList cameras;
    cameras.LoadFromFile(fFolder + u"cameras.txt", true);
    LPropertyList* camera = cameras.GetList(id);
    if (camera == nullptr) {
        LASSERT_FAILURE(LString(u"Camera not found:") + id);
        return 1;
    }
    const LVector3 position = TransformPoint(m, ReadVector3(*camera, LString(u"position"), &found));
    if (!found)
        LASSERT_FAILURE(u"'position' not found.");
    fpCamera->SetPosition(position.x, position.y, position.z);
    const LVector3 target = TransformPoint(m, ReadVector3(*camera, LString(u"target"), &found));
    if (!found)
        LASSERT_FAILURE(u"'target' not found.");
    fpCamera->SetTarget(target.x, target.y, target.z);
    const float fov = camera->GetFloat(LString(u"fovx"), &found);
    if (!found)
        LASSERT_FAILURE(u"'fovx' not found.");
    const float zNear = camera->GetFloat(LString(u"znear"), &found);
    if (!found)
        LASSERT_FAILURE(u"'znear' not found.");
    const float zFar = camera->GetFloat(LString(u"zfar"), &found);
    if (!found)
        LASSERT_FAILURE(u"'zfar' not found.");
    fpCamera->SetHorizontalFov(fov, zNear, zFar);
    LVector3 up(0.0f, 1.0f, 0.0f);
    const LVector3 given = ReadVector3(*camera, LString(u"upvector"), &found);
    if (found)
        up = given;
    fpCamera->SetUp(up.x, up.y, up.z);
    return 1;
}

void QZScene::SetupDisplayMembers(LPropertyList* apEntry)
{
    delete fpDisplayMembers;
    fpDisplayMembers = nullptr;
    LPropertyList* layout = apEntry != nullptr ? apEntry->GetList(LString(u"displaygroup")) : nullptr;
    if (layout == nullptr) {
        fpDisplayMembers = LNEW LDisplayGroup();
        if (fpDisplayMembers != nullptr)
            fpDisplayMembers->SetId(LString(u"displaygroup"));
        return;
    }
    LTextureManager* textures = LTextureManager::Get();
    SetTextureRoot(textures, fFolder);
    fpDisplayMembers = LLayoutBuilder::BuildGroup(layout, true);
    SetTextureRoot(textures, LString(u"//textures"));
}

void QZScene::SetupPlayer(LPropertyList* apEntry)
{
    QZNavigation* controller = QZNavigation::Get();
    LNavigationRKV* navigation = controller != nullptr ? controller->GetNavigation() : nullptr;
    LSteeringRKV* steering = controller != nullptr ? controller->GetSteering() : nullptr;

    QZSceneManager* manager = QZSceneManager::Get();
    if (manager != nullptr && manager->GetPlayerPosition() != nullptr) {
        const LVector2& saved = *manager->GetPlayerPosition();
        if (navigation != nullptr)
            navigation->SetPosition(LVector3(saved.x, saved.y, 0.0f));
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
    const LVector3 position =
        player != nullptr ? ReadVector3(*player, LString(u"position"), &found) : LVector3(0.0f, 0.0f, 0.0f);
    if (player != nullptr && found) {
        if (navigation != nullptr)
            navigation->SetPosition(position);
        const LVector3 direction = ReadVector3(*player, LString(u"direction"), &found);
        if (found && steering != nullptr)
            steering->SetDirection(LVector2(direction.x, direction.z));
        return;
    }

    const LString name = apEntry != nullptr ? apEntry->GetString(LString(u"startwaypoint"), &found) : LString();
    if (!found)
        LASSERT_FAILURE(u"'startwaypoint' not found.");
    LPathFindingWeb* paths = controller != nullptr ? controller->GetPathFinding() : nullptr;
    LWayPoint* waypoint = paths != nullptr ? paths->GetWayPoint(name) : nullptr;
    if (waypoint != nullptr && navigation != nullptr)
        navigation->SetPosition(LVector3(waypoint->fPosition.x, waypoint->fPosition.y, 0.0f));
    const LVectorFloat facing =
        apEntry != nullptr ? apEntry->GetVectorFloat(LString(u"startdirection"), &found) : LVectorFloat();
    if (found && facing.GetCount() > 2 && steering != nullptr) {
        float x = 0.0f, z = 0.0f;
        facing.GetAt(0, &x);
        facing.GetAt(2, &z);
        steering->SetDirection(LVector2(x, z));
    }
}

void QZScene::ApplyCharacterVisibility()
{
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
            bool activeFound = false;
            const LString condition = entry->GetString(LString(u"active"), &activeFound);
            LScriptBuilder* builder = activeFound ? LScriptBuilder::Get() : nullptr;
            LScript script;
            if (builder != nullptr && builder->Build(condition, &script))
                visible = script.Evaluate();
        }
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
        if (!found)
            continue;
        LScriptBuilder* builder = LScriptBuilder::Get();
        LScript script;
        if (builder == nullptr || !builder->Build(condition, &script))
            continue;
        if (QZCharacter* character = FindCharacter(npcs->GetKey(i)))
            character->SetActive(script.Evaluate());
    }
}

int QZScene::AddHotspot(QZHotspot* apHotspot)
{
    if (apHotspot == nullptr) {
        LERROR(u"AddHotspot failure. NULL arg.");
        return 0;
    }
    if (fpHotspots == nullptr)
        fpHotspots = LNEW LVector();
    if (fpHotspots == nullptr)
        return 0;
    for (int i = 0; i < fpHotspots->GetCount(); ++i) {
        if ((*fpHotspots)[i] == apHotspot) {
            LERROR(u"AddHotspot failure. Duplicate found.");
            return 0;
        }
    }
    fpHotspots->Add(apHotspot);
    return 1;
}

void QZScene::ClearHotspots()
{
    if (fpHotspots != nullptr) {
        for (int i = 0; i < fpHotspots->GetCount(); ++i)
            delete static_cast<QZHotspot*>((*fpHotspots)[i]);
        fpHotspots->Clear();
    }
    delete fpHotspotFile;
    fpHotspotFile = nullptr;
}

int QZScene::SetupHotspots(LPropertyList* apEntry)
{
    ClearHotspots();
    fpHotspotFile = LNEW LPropertyList();
    bool found = false;
    const LString name = apEntry != nullptr ? apEntry->GetString(LString(u"hotspots"), &found) : LString();
    if (!found)
        LASSERT_FAILURE(u"'hotspots' not found.");
    else if (fpHotspotFile != nullptr)
        fpHotspotFile->LoadFromFile(fFolder + name + u".txt", true);
    // One hotspot per entry; an entry that makes none is refused by
    // AddHotspot. A hotspot takes input only while the scene does: one made
    // while the scene is covered, left or fading comes on with the scene.
    bool interviewHotspot = false;
    for (int i = 0; fpHotspotFile != nullptr && i < fpHotspotFile->GetCount(); ++i) {
        const LPropertyList* entry = fpHotspotFile->GetListAt(i);
        QZHotspot* hotspot = QZHotspot::Create(entry);
        if (AddHotspot(hotspot) == 0) {
            delete hotspot;
            continue;
        }
        if (hotspot->GetKind() == QZHotspot::kInterview) {
            interviewHotspot = true;
            bool hasInterview = false;
            const LString interviewId = entry->GetString(LString(u"typedata.interview.interviewid"), &hasInterview);
            if (hasInterview)
                if (QZInterviewManager* interviews = QZInterviewManager::Get())
                    interviews->PreloadInterview(interviewId);
        }
        hotspot->SetInputEnabled(fInputEnabled);
    }
    if (interviewHotspot)
        SetupCuts();
    return 1;
}

bool QZScene::SetupCloseUps(LPropertyList* apEntry)
{
    fpCurrentCloseUp = nullptr;
    bool found = false;
    const LString file = apEntry != nullptr ? apEntry->GetString(LString(u"closeups"), &found) : LString();
    if (!found)
        return false;
    delete fpCloseUpFile;
    fpCloseUpFile = LNEW LPropertyList();
    bool success = fpCloseUpFile != nullptr && fpCloseUpFile->LoadFromFile(fFolder + file, true);
    if (fpCloseUps != nullptr) {
        for (int i = 0; i < fpCloseUps->GetCount(); ++i)
            delete static_cast<QZCloseUp*>((*fpCloseUps)[i]);
        delete fpCloseUps;
    }
    fpCloseUps = LNEW LVector(4, 4);
    // One close-up per entry of the file, in file order.
    for (int i = 0; fpCloseUpFile != nullptr && fpCloseUps != nullptr && i < fpCloseUpFile->GetCount(); ++i) {
        QZCloseUp* closeUp = LNEW QZCloseUp();
        if (closeUp == nullptr) {
            success = false;
            continue;
        }
        success = closeUp->Read(fpCloseUpFile->GetListAt(i)) && success;
        if (!fpCloseUps->Add(closeUp)) {
            delete closeUp;
            success = false;
        }
    }
    return success;
}

bool QZScene::SetupCuts()
{
    LPropertyList* cuts = fpDescription != nullptr ? fpDescription->GetList(LString(u"cuts")) : nullptr;
    if (cuts == nullptr)
        return false;
    // Tables of an earlier set-up go first, with what they hold.
    DeleteCuts();
    LPropertyList cameras;
    cameras.LoadFromFile(fFolder + u"cameras.txt", true);
    fpCutCameraTable = LNEW LHashKeyList(7, false);
    fpCutBackgroundTable = LNEW LHashKeyList(7, false);
    fpCutDecalTable = LNEW LHashKeyList(7, false);
    fpCutConditionTable = LNEW LHashKeyList(7, false);
    if (fpCutCameraTable == nullptr || fpCutBackgroundTable == nullptr || fpCutDecalTable == nullptr
        || fpCutConditionTable == nullptr)
        return false;
    const LMatrix m = RootMatrix(fpDepthMesh);
    LTextureManager* textures = LTextureManager::Get();

    for (int i = 0; i < cuts->GetCount(); ++i) {
        LPropertyList* cut = cuts->GetListAt(i);
        if (cut == nullptr)
            continue;
        bool found = false;
        const LString id = cut->GetString(LString(u"id"), &found);
        const LString cameraId = cut->GetString(LString(u"camera"), &found);
        const LString background = cut->GetString(LString(u"background"), &found);

        LPropertyList* entry = cameras.GetList(cameraId);
        if (entry == nullptr)
            LASSERT_FAILURE(LString(u"Camera not found:") + cameraId);
        LPropertyList none;
        const LPropertyList& source = entry != nullptr ? *entry : none;
        LCamera* camera = LNEW LCamera();
        if (camera != nullptr) {
            const LVector3 position = TransformPoint(m, ReadVector3(source, LString(u"position"), &found));
            if (!found)
                LASSERT_FAILURE(u"'position' not found.");
            camera->SetPosition(position.x, position.y, position.z);
            const LVector3 target = TransformPoint(m, ReadVector3(source, LString(u"target"), &found));
            if (!found)
                LASSERT_FAILURE(u"'target' not found.");
            camera->SetTarget(target.x, target.y, target.z);
            const float fov = source.GetFloat(LString(u"fovx"), &found);
            if (!found)
                LASSERT_FAILURE(u"'fovx' not found.");
            const float zNear = source.GetFloat(LString(u"znear"), &found);
            if (!found)
                LASSERT_FAILURE(u"'camera.znear' not found.");
            const float zFar = source.GetFloat(LString(u"zfar"), &found);
            if (!found)
                LASSERT_FAILURE(u"'camera.zfar' not found.");
            camera->SetHorizontalFov(fov, zNear, zFar);
            camera->SetUp(0.0f, 1.0f, 0.0f);
            camera->SetName(cameraId);
            if (!fpCutCameraTable->Insert(id, camera))
                delete camera;
        }

        LSprite* sprite = MakeBackground(fFolder + background);
        if (sprite != nullptr && !fpCutBackgroundTable->Insert(id, sprite))
            delete sprite;

        if (LPropertyList* decals = cut->GetList(LString(u"decals"))) {
            LVector* sprites = LNEW LVector();
            LVector* conditions = LNEW LVector();
            const LString oldRoot = textures != nullptr ? textures->GetRoot() : LString();
            SetTextureRoot(textures, fFolder);
            for (int d = 0; sprites != nullptr && conditions != nullptr && d < decals->GetCount(); ++d) {
                LPropertyList* decal = decals->GetListAt(d);
                if (decal == nullptr)
                    continue;
                LSprite* decalSprite = LLayoutBuilder::BuildSprite(decal);
                if (decalSprite == nullptr)
                    continue;
                sprites->Add(decalSprite);
                bool visibleFound = false;
                LString visible = decal->GetString(LString(u"visible"), &visibleFound);
                if (!visibleFound)
                    visible = LString(u"script[true]");
                LScript* script = LNEW LScript();
                if (script != nullptr && LScriptBuilder::Get() != nullptr)
                    LScriptBuilder::Get()->Build(visible, script);
                conditions->Add(script);
            }
            SetTextureRoot(textures, oldRoot);
            if (sprites != nullptr && !fpCutDecalTable->Insert(id, sprites)) {
                for (int d = 0; d < sprites->GetCount(); ++d)
                    delete static_cast<LSprite*>((*sprites)[d]);
                delete sprites;
            }
            if (conditions != nullptr && !fpCutConditionTable->Insert(id, conditions)) {
                for (int d = 0; d < conditions->GetCount(); ++d)
                    delete static_cast<LScript*>((*conditions)[d]);
                delete conditions;
            }
        }
    }
    return true;
}

void QZScene::DeleteCuts()
{
    fpCutCamera = nullptr;
    fpCutBackground = nullptr;
    fpCutDecals = nullptr;
    fpCutConditions = nullptr;
    if (fpCutCameraTable != nullptr)
        for (int i = 0; i < fpCutCameraTable->GetCount(); ++i)
            delete static_cast<LCamera*>(fpCutCameraTable->GetAt(i));
    if (fpCutBackgroundTable != nullptr)
        for (int i = 0; i < fpCutBackgroundTable->GetCount(); ++i)
            delete static_cast<LSprite*>(fpCutBackgroundTable->GetAt(i));
    if (fpCutDecalTable != nullptr) {
        for (int i = 0; i < fpCutDecalTable->GetCount(); ++i) {
            LVector* sprites = static_cast<LVector*>(fpCutDecalTable->GetAt(i));
            for (int d = 0; sprites != nullptr && d < sprites->GetCount(); ++d)
                delete static_cast<LSprite*>((*sprites)[d]);
            delete sprites;
        }
    }
    if (fpCutConditionTable != nullptr) {
        for (int i = 0; i < fpCutConditionTable->GetCount(); ++i) {
            LVector* scripts = static_cast<LVector*>(fpCutConditionTable->GetAt(i));
            for (int d = 0; scripts != nullptr && d < scripts->GetCount(); ++d)
                delete static_cast<LScript*>((*scripts)[d]);
            delete scripts;
        }
    }
    delete fpCutCameraTable;
    delete fpCutBackgroundTable;
    delete fpCutDecalTable;
    delete fpCutConditionTable;
    fpCutCameraTable = nullptr;
    fpCutBackgroundTable = nullptr;
    fpCutDecalTable = nullptr;
    fpCutConditionTable = nullptr;
}

void QZScene::DeleteDecals()
{
    for (int i = 0; i < fDecalCount; ++i)
        delete fppDecals[i];
    delete[] fppDecals;
    fppDecals = nullptr;
    fDecalCount = 0;
}

int QZScene::SetCut(const LString& aCutId)
{
    fpCutCamera = nullptr;
    fpCutBackground = nullptr;
    fpCutDecals = nullptr;
    fpCutConditions = nullptr;
    if (aCutId.EqualsIgnoreCase(u"-"))
        return 1;
    if (fpCutCameraTable != nullptr)
        fpCutCamera = static_cast<LCamera*>(fpCutCameraTable->Find(aCutId));
    if (fpCutBackgroundTable != nullptr)
        fpCutBackground = static_cast<LSprite*>(fpCutBackgroundTable->Find(aCutId));
    if (fpCutDecalTable != nullptr)
        fpCutDecals = static_cast<LVector*>(fpCutDecalTable->Find(aCutId));
    if (fpCutConditionTable != nullptr)
        fpCutConditions = static_cast<LVector*>(fpCutConditionTable->Find(aCutId));
    return 1;
}

LString QZScene::GetCameraId(const LString& aViewpointId)
{
    bool found = false;
    if (fpDescription == nullptr)
        return LString();
    return fpDescription->GetString(LString(u"viewpoints.") + aViewpointId + u".camera.id", &found);
}

void QZScene::GoToViewpoint(const LString& aViewpointId)
{
    fPendingViewpoint = aViewpointId;
    QZNavigation* controller = QZNavigation::Get();
    QZSceneManager* manager = QZSceneManager::Get();
    LNavigationRKV* navigation = controller != nullptr ? controller->GetNavigation() : nullptr;
    if (controller != nullptr && manager != nullptr) {
        if (controller->IsInViewpoint(aViewpointId)) {
            if (navigation != nullptr)
                manager->SetPlayerPosition(LVector2(navigation->GetPosition().x, navigation->GetPosition().y));
        } else {
            LShortestPath path;
            LPathFindingWeb* paths = controller->GetPathFinding();
            int last = -1;
            if (controller->FindPathToViewpoint(aViewpointId, path) && path.fPath.GetCount() > 0)
                path.fPath.GetAt(path.fPath.GetCount() - 1, &last);
            LWayPoint* waypoint = paths != nullptr && last >= 0 ? paths->GetWayPoint(last) : nullptr;
            if (waypoint != nullptr) {
                manager->SetPlayerPosition(waypoint->fPosition);
            } else {
                LASSERT_FAILURE(u"No path to viewpoint found.");
                // The player stays where he stands.
                if (navigation != nullptr)
                    manager->SetPlayerPosition(LVector2(navigation->GetPosition().x, navigation->GetPosition().y));
            }
        }
    }
    if (manager != nullptr && fpPlayer != nullptr) {
        const LVector3& facing = fpPlayer->GetDirection();
        manager->SetPlayerDirection(LVector2(facing.x, facing.z));
    }
    SetInputEnabled(false);
    fpScreenFader = QZScreenFader::Get();
    if (fpScreenFader != nullptr) {
        fpScreenFader->SetListener(this);
        fpScreenFader->SetValue(0.0f);
        fpScreenFader->SetTargetValue(1.0f);
        fFadingOut = true;
        fpScreenFader->FadeOut();
    }
}

// ---------------------------------------------------------------- input

// Input is taken only while the scene is entered, no screen pushed over it
// is on the stack and its own viewpoint fade does not run.
bool QZScene::MayTakeInput()
{
    if (!fEntered)
        return false;
    QZScreenManager* screens = QZScreenManager::GetExisting();
    if (screens != nullptr && screens->FindScreen(this) >= 0 && screens->GetTopScreen() != this)
        return false;
    // The full PDA holds the input until it shrinks back to the bar (the end
    // of a stand-up under it must not wake the scene).
    QZPDA* pda = QZPDA::GetExisting();
    if (pda != nullptr && pda->IsOpen())
        return false;
    // A fade whose listener another owner took never reaches the scene: only
    // its own running fade counts.
    QZScreenFader* fader = QZScreenFader::GetExisting();
    return !(fFadingOut || fFadingIn) || fader == nullptr || fader->GetListener() != this;
}

bool QZScene::IsShownAlone()
{
    QZScreenManager* screens = QZScreenManager::GetExisting();
    if (screens == nullptr)
        return true;
    if (screens->IsBusy())
        return false;
    return screens->FindScreen(this) < 0 || (fEntered && screens->GetTopScreen() == this);
}

void QZScene::SetInputEnabled(bool aEnabled)
{
    if (aEnabled == fInputEnabled)
        return;
    if (aEnabled && !MayTakeInput())
        return;
    fInputEnabled = aEnabled;
    if (fMouseListening != aEnabled) {
        fMouseListening = aEnabled;
        if (LMouse* mouse = LMouse::Get()) {
            if (aEnabled)
                mouse->AddListener(this, kScenePriority);
            else
                mouse->RemoveListener(this);
        }
    }
    SetHotspotsEnabled(aEnabled);
}

void QZScene::SetHotspotsEnabled(bool aEnabled)
{
    // The hotspots follow the scene's input: the end of a line or an action
    // does not wake them under a close-up, another screen or a fade.
    if (fpHotspots == nullptr || (aEnabled && !fInputEnabled))
        return;
    for (int i = 0; i < fpHotspots->GetCount(); ++i)
        static_cast<QZHotspot*>((*fpHotspots)[i])->SetInputEnabled(aEnabled);
}

void QZScene::UpdateHotspots()
{
    if (fpHotspots == nullptr)
        return;
    for (int i = 0; i < fpHotspots->GetCount(); ++i)
        static_cast<QZHotspot*>((*fpHotspots)[i])->UpdateState();
    if (!fInputEnabled)
        return;
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    const LVector2 position = mouse->GetPosition();
    for (int i = 0; i < fpHotspots->GetCount(); ++i) {
        QZHotspot* hotspot = static_cast<QZHotspot*>((*fpHotspots)[i]);
        if (hotspot->IsEnabled())
            hotspot->OnMouseMove(position);
    }
}

void QZScene::SetMouseLock(bool aLocked)
{
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    if (aLocked) {
        if (mouse->Lock(this))
            fMouseLocked = true;
    } else {
        mouse->Unlock(this);
        fMouseLocked = false;
    }
}

void QZScene::OnButtonDown(int aButton)
{
    Click(aButton, false);
}

void QZScene::OnDoubleClick(int aButton)
{
    Click(aButton, true);
}

void QZScene::Click(int aButton, bool aDoubleClick)
{
    LMouse* mouse = LMouse::Get();
    if (fMouseLocked && mouse != nullptr)
        mouse->Consume();
    if (!fInputEnabled)
        return;
    if (fpCursor != nullptr && fpCursor->GetCurrentKind() == QZCursor::kHeldItem) {
        fpCursor->SetDefaultCursor(0);
        fpCursor->RestoreCursor(LString());
        if (mouse != nullptr)
            mouse->Consume();
        UpdateHotspots();
        return;
    }
    // A left click on open ground walks the player there (a double click
    // runs); the event stays unconsumed.
    if (aButton == 1 && fpPicker != nullptr && mouse != nullptr) {
        const LVector2 position = mouse->GetPosition();
        fpPicker->Pick(static_cast<int>(position.x), static_cast<int>(position.y), aDoubleClick);
    }
}

void QZScene::OnButtonUp(int)
{
    if (fMouseLocked)
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
}

void QZScene::OnMouseMove(const LVector2& aPosition)
{
    if (LCursor* cursor = LCursor::Get())
        cursor->OnMouseMove(aPosition);
}

void QZScene::OnWheel(float) {}

void QZScene::OnWalkDone(const LString&) {}

void QZScene::OnWalkNear(const LString&) {}

// ---------------------------------------------------------------- screen slots

void QZScene::Enter()
{
    if (fpCursor != nullptr)
        fpCursor->ShowCursor(true);
    if (QZBuildVersion* version = QZBuildVersion::Get())
        version->SetViewDescription(fViewpointId);
    fEntered = true;
    if (!fInterviewPose)
        SetInputEnabled(true);
    if (LMouse* mouse = LMouse::Get())
        mouse->Unlock(this);
    fMouseLocked = false;
    if (fpDisplayMembers != nullptr) {
        fpDisplayMembers->SetActive(true);
        fpDisplayMembers->SetEnabled(true);
    }
    if (fpNodeGroup != nullptr)
        fpNodeGroup->SetActive(true);
    if (fpCursor != nullptr)
        fpCursor->RestoreCursor(LString());
    // Back on top under an interview that still runs (a screen it brought,
    // such as the map, has gone): the interview keeps the bar hidden, and a
    // phone call's shrunk PDA stays as it is.
    QZInterviewManager* interviews = QZInterviewManager::GetExisting();
    QZInterview* interview = interviews != nullptr ? interviews->GetCurrentInterview() : nullptr;
    const bool underInterview = fInterviewPose || (interview != nullptr && interview->IsRunning());
    if (QZPDA* pda = QZPDA::Get()) {
        pda->SetListener(this);
        if (!underInterview)
            pda->Minimize(false);
    }
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    if (bar != nullptr && !underInterview)
        bar->Show();
    if (fpPlayer != nullptr)
        fpPlayer->ResetAmbient();
    for (int i = 0; i < fNPCCount; ++i)
        if (fppNPCs[i] != nullptr)
            fppNPCs[i]->ResetAmbient();
    ApplyCharacterVisibility();
    fSimpleShadowOn = OptionSet(kOptionSimpleShadow);
    if (fSimpleShadowOn && fpSimpleShadow == nullptr)
        fpSimpleShadow = LNEW QZShadowSimple();
    if (fpAudio == nullptr)
        MakeAudio();
    // The ambient movies start afresh at every Enter.
    delete fpAmbientPlayer;
    fpAmbientPlayer = QZAmbientAnimPlayer::CreateForViewpoint(fpAmbientList, fViewpointId);
}

void QZScene::Deactivate()
{
    SetInputEnabled(false);
    if (fpDisplayMembers != nullptr)
        fpDisplayMembers->SetEnabled(false);
}

void QZScene::Exit()
{
    if (QZBuildVersion* version = QZBuildVersion::Get())
        version->SetViewDescription(LString());
    SetInputEnabled(false);
    if (LMouse* mouse = LMouse::Get())
        mouse->Unlock(this);
    fMouseLocked = false;
    if (fpDisplayMembers != nullptr)
        fpDisplayMembers->SetActive(false);
    if (fpNodeGroup != nullptr)
        fpNodeGroup->SetActive(false);
    fEntered = false;
    if (fpPlayer != nullptr)
        fpPlayer->StopAnimations();
    for (int i = 0; i < fNPCCount; ++i)
        if (fppNPCs[i] != nullptr)
            fppNPCs[i]->StopAnimations();
    if (fpCurrentCloseUp == nullptr && !fKeepAudio && fpAudio != nullptr) {
        fpAudio->Stop();
        delete fpAudio;
        fpAudio = nullptr;
    }
    fKeepAudio = false;
}

void QZScene::OnFade(int aCode)
{
    if (fFadingOut && aCode == 2) {
        fFadingOut = false;
        if (QZNavigation* navigation = QZNavigation::Get())
            navigation->Clear();
        if (SetViewpoint(fPendingViewpoint) == 0)
            LASSERT_FAILURE(u"SetViewpoint failure.");
    } else if (fFadingIn && aCode == 2) {
        fFadingIn = false;
        SetInputEnabled(true);
    }
}

void QZScene::OnPDAEvent(int aCode)
{
    if (aCode == 1)
        SetInputEnabled(true);
    else if (aCode == 4)
        SetInputEnabled(false);
}

void QZScene::OnInterviewEvent(int aCode)
{
    if (aCode == 0)
        SetInputEnabled(false);
    else if (aCode == 1)
        SetInputEnabled(true);
}

QZCharacter* QZScene::FindWitness()
{
    QZInterviewManager* interviews = QZInterviewManager::Get();
    QZInterview* interview = interviews != nullptr ? interviews->GetCurrentInterview() : nullptr;
    return interview != nullptr ? FindCharacter(interview->GetWitness()) : nullptr;
}

int QZScene::StartInterview()
{
    QZInterviewManager* interviews = QZInterviewManager::Get();
    QZInterview* interview = interviews != nullptr ? interviews->GetCurrentInterview() : nullptr;
    QZCharacter* witness = FindWitness();
    if (witness != nullptr)
        witness->SetAmbientPaused(true);
    if (fpPlayer != nullptr)
        fpPlayer->SetAmbientPaused(true);
    if (interview != nullptr) {
        interview->SetListener(this);
        // A witness called earlier is talked to in person now.
        interview->SetPhoneCall(false);
    }
    if (interviews == nullptr || !interviews->StartInterview()) {
        LERROR(u"StartInterview failure.");
        return 0;
    }
    fInterviewPose = true;
    if (witness != nullptr) {
        witness->SetLookAtTarget(fpPlayer);
        witness->SetLookAt(true);
    }
    if (fpPlayer != nullptr) {
        fpPlayer->SetLookAtTarget(witness);
        fpPlayer->SetLookAt(true);
    }
    return 1;
}

void QZScene::EndInterview()
{
    QZCharacter* witness = FindWitness();
    if (witness != nullptr)
        witness->SetAmbientPaused(false);
    if (fpPlayer != nullptr)
        fpPlayer->SetAmbientPaused(false);
    if (witness != nullptr)
        witness->SetLookAt(false);
    if (fpPlayer != nullptr)
        fpPlayer->SetLookAt(false);
    fInterviewPose = false;
    SetHotspotsEnabled(true);
}

// ---------------------------------------------------------------- audio

void QZScene::MakeAudio()
{
    if (fpAudio != nullptr)
        return;
    fpAudio = LNEW QZSceneAudio();
    if (fpAudio == nullptr)
        return;
    if (fpAudio->Load(fFolder) == 0) {
        delete fpAudio;
        fpAudio = nullptr;
        return;
    }
    fpAudio->Start();
    // Audio made after the first viewpoint set-up plays the current
    // viewpoint's sounds, not only the scene-wide ones.
    if (fViewpointId.GetLength() > 0)
        fpAudio->SetViewpoint(fViewpointId);
}

void QZScene::StartAudio()
{
    MakeAudio();
}

void QZScene::StopAudio()
{
    if (fpAudio != nullptr) {
        fpAudio->Stop();
        delete fpAudio;
        fpAudio = nullptr;
    }
    fKeepAudio = false;
}

void QZScene::SetKeepAudio(bool aKeep)
{
    fKeepAudio = aKeep;
}

// ---------------------------------------------------------------- per frame

// Update and Render: QZSceneFrame.cpp.

