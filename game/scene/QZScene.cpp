// The scene object: making and deleting it, loading its scene-wide files, and its ambient audio.
#include "scene/QZScene.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LVector3.h"
#include "QZScreenManager.h"
#include "Render/LCamera.h"
#include "Render/LDrawElement.h"
#include "Render/LIRasterizer.h"
#include "Render/LNodeGroup.h"
#include "Render/LNodeManager.h"
#include "Render/LShadowBuffer.h"
#include "container/LBoolean.h"
#include "container/LFloat.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "container/LVector.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "scene/QZAmbientAnimPlayer.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZLighting.h"
#include "scene/QZNavigation.h"
#include "scene/QZPicker.h"
#include "scene/QZSceneAudio.h"
#include "scene/QZShadowSimple.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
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
    // The tests run left to right, so the loader is never asked for a missing file. A null list
    // simply gives false, which lets callers pass a fresh allocation without checking it first.
    return apList != nullptr && FileIsThere(aPath) && apList->LoadFromFile(aPath, true);
}

// Load registers the node group under this name and the destructor removes it by the same name, so
// both must use this constant.
const char16_t* const kGroupName = u"scenegroup";

} // namespace

// Without an options object every option reads as off.
bool QZScene::OptionSet(int aIndex)
{
    QZOptions* options = QZOptions::Get();
    return options != nullptr && options->GetOption(aIndex) != 0;
}

// The three numbers at the path; a missing component reads as 0 (the vector
// reports the index itself).
LVector3 QZScene::ReadVector3(const LPropertyList& aList, const LString& aPath, bool* apFound)
{
    // apFound must not be null: the loop reads it on each pass, and when the path is not found the
    // result is (0, 0, 0). A list holding only 4 and 5 gives (4, 5, 0).
    const LVectorFloat numbers = aList.GetVectorFloat(aPath, apFound);
    float values[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; *apFound && i < 3; ++i)
        if (!numbers.GetAt(i, &values[i]))
            values[i] = 0.0f;
    return LVector3(values[0], values[1], values[2]);
}

QZScene::QZScene()
    : fpDepthMesh(nullptr), fpDescription(nullptr), fpCamera(nullptr), fpHotspots(nullptr), fpEvidence(nullptr),
      fpCloseUps(nullptr), fpCloseUpFile(nullptr), fpHotspotFile(nullptr), fpCurrentCloseUp(nullptr),
      fpCharacters(nullptr), fpDisplayMembers(nullptr), fKeepAudio(false), fpNodeGroup(nullptr),
      fpBackground(nullptr), fpRasterizer(nullptr), fpPicker(nullptr), fpMultiCursor(nullptr), fpCursor(nullptr),
      fpPlayer(nullptr), fppNPCs(nullptr), fNPCCount(0), fpMouse(nullptr), fFadingOut(false),
      fFadingIn(false), fInterviewPose(false), fMouseListening(false), fInputEnabled(false), fEntered(false),
      fMouseLocked(false), fpLighting(nullptr), fpShadowBuffer(nullptr), fShadowBlend(0.3f), fpAudio(nullptr),
      fpAmbientPlayer(nullptr), fpAmbientList(nullptr), fppDecals(nullptr), fDecalCount(0),
      fpCutCameraTable(nullptr), fpCutBackgroundTable(nullptr), fpCutDecalTable(nullptr),
      fpCutConditionTable(nullptr), fpCutCamera(nullptr), fpCutBackground(nullptr), fpCutDecals(nullptr),
      fpCutConditions(nullptr), fSimpleShadowOn(false), fpSimpleShadow(nullptr)
{
    // The rasterizer, multi-cursor, cursor and mouse are shared objects that the scene borrows;
    // the destructor leaves them undeleted. The shadow buffer made below belongs to the scene.
    fpRasterizer = LIRasterizer::Get();
    fpMultiCursor = QZMultiCursor::Get();
    if (fpMultiCursor != nullptr)
        fpMultiCursor->Close(true);
    fpCursor = QZCursor::Get();
    fpMouse = LMouse::Get();
    // The mouse is heard once the scene is shown and takes input (Enter):
    // a scene loaded under another screen hears no click.
    if (fpMouse != nullptr)
        fpMouse->SetDoubleClickEnabled(true);
    fpShadowBuffer = LNEW LShadowBuffer();
    fShadowBlend = 0.3f;
}

// Works from the outside in: the mouse and the walk controller let go of the scene first, and only
// then are the objects they could still reach deleted.
QZScene::~QZScene()
{
    if (LMouse* mouse = LMouse::GetExisting()) {
        mouse->RemoveListener(this);
        // The lock is held in this scene's name, so it has to be given back here while the scene
        // still exists.
        if (fMouseLocked)
            mouse->Unlock(this);
    }
    fMouseListening = false;
    // GetExisting keeps teardown from creating a controller just to detach from it. The listener
    // is removed even when the controller already serves another scene; its objects are cleared
    // only when they belong to this one.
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
    // The manager's entry is taken out before the group is deleted; otherwise the manager would be
    // left pointing to freed memory.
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
    // Only forgotten, not deleted: the close-ups themselves went with the list above.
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
    // Must come before the hotspot list itself is deleted on the next line.
    ClearHotspots();
    delete fpHotspots;
    fpHotspots = nullptr;
    delete fpPlayer;
    fpPlayer = nullptr;
    // The array holds pointers, so each character is deleted before the array is released. With a
    // count of 0 the loop is skipped and deleting a null array does nothing.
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
    // Load answers 1 only if the node group, the lighting and the default viewpoint all succeed.
    // Missing evidence, animation or sound files do not count as failure. After the description
    // has loaded, a failed step does not stop the later ones.
    if (aSceneId.GetLength() == 0) {
        LERROR(u"Load failure. Invalid id.");
        return 0;
    }
    fSceneId = aSceneId;
    // The folder ends in a slash so that file names can be appended directly: the id "lobby" gives
    // "//scenes/lobby/", and its description is "//scenes/lobby/scene.txt".
    fFolder = LString(u"//scenes/") + aSceneId + u"/";

    // Read into a local list first, so that fpDescription is replaced only once the new file has
    // loaded.
    LPropertyList* description = LNEW LPropertyList();
    if (description == nullptr || !FileIsThere(fFolder + u"scene.txt")
        || !description->LoadFromFile(fFolder + u"scene.txt", true)) {
        delete description;
        LERROR(LString(u"Load failure. id:") + aSceneId);
        return 0;
    }
    // A scene that is not there leaves the current scene's state alone.
    if (LStateManager* states = LStateManager::Get()) {
        // The state passes to the manager only when AddState accepts it; if either step fails it
        // is still ours and is deleted. The last argument is true here, unlike for the default
        // states below, because the current scene has to replace the earlier value.
        LIState* state = LNEW LIState();
        if (state == nullptr || !state->Set(LString(u"sta_currentscene"), LIState::TYPE_STRING, &aSceneId)
            || !states->AddState(state, false, true))
            delete state;
    }
    delete fpDescription;
    fpDescription = description;

    // Starts false so that a node group that cannot be allocated makes Load answer 0.
    bool success = false;
    delete fpNodeGroup;
    fpNodeGroup = LNEW LNodeGroup();
    if (fpNodeGroup != nullptr) {
        // The name is set before the group is added, since the destructor looks the group up by
        // name.
        success = fpNodeGroup->SetName(LString(kGroupName));
        LNodeManager* nodes = LNodeManager::Get();
        // The earlier result is tested last on purpose: placed first, a failed SetName would skip
        // AddGroup through short-circuiting.
        success = nodes != nullptr && nodes->AddGroup(fpNodeGroup) && success;
        // Drawn only while the scene is entered.
        fpNodeGroup->SetActive(false);
    }

    fpEvidence = LNEW LPropertyList();
    if (fpEvidence != nullptr && !LoadOptional(fpEvidence, fFolder + u"evidence.txt")) {
        // A null fpEvidence means the scene has no evidence file, so users of the pointer must
        // test it. fpAmbientList below follows the same rule.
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
            // A missing field is reported but does not skip the entry; it goes on with whatever
            // GetString returned.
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
            // Set receives the value by address, so the variable's type must match the type
            // constant beside it: bool, float or LString. A number entry with the value "2.5"
            // passes the address of a float holding 2.5. Any type that is neither boolean nor
            // number is stored as a string.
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
            // A refused state, such as one that already exists, remains ours and is deleted here,
            // as it is when there is no manager.
            if (!set || states == nullptr || !states->AddState(state, false, false))
                delete state;
        }
    }

    delete fpLighting;
    fpLighting = LNEW QZLighting();
    // CreateFromFile stands before the earlier result so that the lights are loaded even if the
    // node group failed.
    success = fpLighting != nullptr && fpLighting->CreateFromFile(fFolder + u"lights_low.txt", true) != 0 && success;

    // Has to precede the sounds, because the footsteps are loaded into fpPlayer and are skipped
    // while it is null.
    SetupCharacters();

    LPropertyList* sounds = LNEW LPropertyList();
    if (LoadOptional(sounds, fFolder + u"sounds.txt") && fpPlayer != nullptr)
        fpPlayer->LoadFootsteps(*sounds);
    // The list lives only for this step, so the player must not keep a reference to it after
    // LoadFootsteps.
    delete sounds;

    bool found = false;
    const LString viewpoint = fpDescription->GetString(LString(u"defaultviewpoint"), &found);
    if (!found)
        LASSERT_FAILURE(u"'defaultviewpoint' not found.");
    // Kept in its own variable so that the viewpoint is set up whatever the earlier steps gave. It
    // comes last, once the lighting and the characters have been set up.
    const bool set = SetViewpoint(viewpoint) != 0;
    return success && set ? 1 : 0;
}

// ---------------------------------------------------------------- audio

void QZScene::MakeAudio()
{
    // Existing audio is left playing, so repeated calls neither restart it nor make a second
    // object.
    if (fpAudio != nullptr)
        return;
    fpAudio = LNEW QZSceneAudio();
    if (fpAudio == nullptr)
        return;
    // When nothing could be loaded, fpAudio goes back to null, so a later StartAudio tries again.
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

// After StopAudio this builds the audio afresh from the scene's folder; while audio exists it
// changes nothing.
void QZScene::StartAudio()
{
    MakeAudio();
}

// Stops regardless of fKeepAudio and then clears that flag, so a request to keep the audio does
// not outlast the audio it was made for.
void QZScene::StopAudio()
{
    if (fpAudio != nullptr) {
        fpAudio->Stop();
        delete fpAudio;
        fpAudio = nullptr;
    }
    fKeepAudio = false;
}

// Only records the wish; playback is not touched here.
void QZScene::SetKeepAudio(bool aKeep)
{
    fKeepAudio = aKeep;
}
