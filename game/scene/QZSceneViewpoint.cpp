// The scene's viewpoints, cameras and cuts: setting a viewpoint up and moving to another one.
#include "scene/QZScene.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "LImage.h"
#include "LMatrix.h"
#include "LVector2.h"
#include "LVector3.h"
#include "Render/LCamera.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LNavigationRKV.h"
#include "Render/LPathFindingWeb.h"
#include "Render/LSteeringRKV.h"
#include "Render/LTextureManager.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "container/LVector.h"
#include "interview/QZInterviewManager.h"
#include "memory/LMemoryManager.h"
#include "scene/QZAmbientAnimPlayer.h"
#include "scene/QZCharacter.h"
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
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"
#include "QZScreenManager.h"
#include "util/QZBuildVersion.h"

namespace {

// A point of the depth mesh's root-frame coordinates in world space (row
// vector times the matrix, as the engine's transforms do).
LVector3 TransformPoint(const LMatrix& aM, const LVector3& aP)
{
    // The translation sits in the fourth row, so a point gains m41, m42 and m43: under a matrix
    // that only moves by (100, 0, 50), the point (1, 2, 3) becomes (101, 2, 53).
    const float x = aP.x * aM.m11 + aP.y * aM.m21 + aP.z * aM.m31 + aM.m41;
    const float y = aP.x * aM.m12 + aP.y * aM.m22 + aP.z * aM.m32 + aM.m42;
    const float z = aP.x * aM.m13 + aP.y * aM.m23 + aP.z * aM.m33 + aM.m43;
    const float w = aP.x * aM.m14 + aP.y * aM.m24 + aP.z * aM.m34 + aM.m44;
    // Only a projective matrix gives a w other than 1. The result (2, 4, 6) with w 2 is brought
    // back to (1, 2, 3), while w 0 is left undivided because the division has no finite answer.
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
    // A null mesh and a mesh without a root frame take the same fallback, so callers can transform
    // points without testing the mesh first.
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
    // Starting from null lets the single delete below cover both outcomes. The image stays owned
    // here even after SetImage, and only the sprite passes to the caller.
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

} // namespace

// The order of steps matters. The depth mesh comes before the camera, whose points are given in
// the mesh's root frame; the camera comes before the picker, which is built on it, and before the
// lights, which are chosen by its name; navigation comes before the player is placed. Missing
// entries are reported and the set-up goes on, so the result is 1 in every case.
int QZScene::SetViewpoint(const LString& aViewpointId)
{
    if (LStateManager* states = LStateManager::Get()) {
        // The state belongs to this method until AddState accepts it. If Set or AddState refuses,
        // it is deleted here, and deleting the null of a failed allocation does nothing.
        LIState* state = LNEW LIState();
        if (state == nullptr || !state->Set(LString(u"sta_currentviewpoint"), LIState::TYPE_STRING, &aViewpointId)
            || !states->AddState(state, true, true))
            delete state;
    }
    fViewpointId = aViewpointId;
    if (QZBuildVersion* version = QZBuildVersion::Get())
        version->SetViewDescription(aViewpointId);

    // Cut cameras were placed through the old mesh's root matrix, so they must not outlive it.
    // SetupCuts builds them anew against the mesh of this viewpoint.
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

    // On the first set-up fpCamera is null until SetupCamera has run, so the picker cannot be made
    // earlier.
    delete fpPicker;
    fpPicker = LNEW QZPicker(fpCamera);

    SetupDisplayMembers(viewpoint);

    if (fpAudio != nullptr)
        fpAudio->SetViewpoint(aViewpointId);

    delete fpAmbientPlayer;
    fpAmbientPlayer = QZAmbientAnimPlayer::CreateForViewpoint(fpAmbientList, aViewpointId);

    // This runs before the entry is looked at, so a viewpoint without a "decals" list ends up with
    // none instead of keeping those of the viewpoint before.
    DeleteDecals();
    if (LPropertyList* decals = viewpoint->GetList(LString(u"decals"))) {
        LTextureManager* textures = LTextureManager::Get();
        // The texture root is state shared by everything that loads textures. It points at the
        // scene folder only while the decal sprites are built and is then put back to what it was.
        const LString oldRoot = textures != nullptr ? textures->GetRoot() : LString();
        SetTextureRoot(textures, fFolder);
        if (decals->GetCount() > 0) {
            // The array has room for every entry, but fDecalCount counts only the sprites that
            // could be built, packed from the front. With 5 entries of which one fails, slots 0 to
            // 3 are filled and slot 4 is never set, so loops must stop at fDecalCount and not at
            // the list's length.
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
        // SetScene has to come before GetSteering, because the steering fetched below must be the
        // one that goes with this scene set-up.
        navigation->SetScene(this);
        // After Clear a failed SetScene leaves no steering: nothing to link.
        LSteeringRKV* steering = navigation->GetSteering();
        if (steering != nullptr && fpPlayer != nullptr) {
            // The link goes both ways: the player is told which steering moves him, and the
            // steering which character it moves.
            fpPlayer->SetSteering(steering);
            steering->SetCharacter(fpPlayer);
        }
    }
    SetupPlayer(viewpoint);
    // The detective stands where he was placed from now on, not only from
    // the scene's first frame: a close-up that opens as the scene arrives (a
    // solved puzzle's room) holds the scene still, and a game saved from
    // there must keep the place he stands on, not the origin.
    LISteering* placing = navigation != nullptr ? navigation->GetSteering() : nullptr;
    // Steering keeps the walking plane in x and y and the height in z, while the scene has its
    // height in y. The last two are therefore swapped: a steering position of (10, 20, 3) puts the
    // player at (10, 3, 20).
    LVector3 placed;
    if (fpPlayer != nullptr && placing != nullptr && placing->GetPosition(placed))
        fpPlayer->SetPosition(LVector3(placed.x, placed.z, placed.y));

    ApplyCharacterVisibility();

    if (QZInterviewManager* interviews = QZInterviewManager::Get())
        interviews->ClearCache();

    // A result of 0 is reported but does not stop the set-up, so close-ups, lights and shadows are
    // still prepared.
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

    // Unlike most entries, a missing "shadowblend" is not reported: it is optional and falls back
    // to 0.3.
    const float blend = viewpoint->GetFloat(LString(u"shadowblend"), &found);
    fShadowBlend = found ? blend : 0.3f;

    // The option is read again at each viewpoint set-up. The blob is made the first time it is
    // wanted and then kept, so fSimpleShadowOn, and not the pointer, tells whether simple shadows
    // are in use.
    fSimpleShadowOn = OptionSet(kOptionSimpleShadow);
    if (fSimpleShadowOn && fpSimpleShadow == nullptr)
        fpSimpleShadow = LNEW QZShadowSimple();
    return 1;
}

// Replaces the depth mesh. A missing entry or file is reported, yet a mesh object is still made
// and handed the stream as it stands, so a non-null fpDepthMesh does not prove that the file was
// loaded.
void QZScene::SetupDepthMesh(LPropertyList* apEntry)
{
    delete fpDepthMesh;
    // Cleared at once so that no step in between can reach the deleted mesh.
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

// Places the one camera object, which is made on first use and then reused by later viewpoints.
// Returns 0 only when there is no camera object or no entry. A camera id that cameras.txt lacks is
// reported and still gives 1: the camera then bears the new name but keeps its former place and
// lens.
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
    // Position and target are both points in the mesh's root frame and must pass through the same
    // matrix. Transforming only one of them would turn the view as well as move it.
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
    // The y axis is up unless the entry says otherwise. A given "upvector" is a direction and is
    // used as written: TransformPoint would add the matrix's translation, turning (0, 1, 0) into
    // (100, 1, 0) for a frame moved by 100 along x.
    LVector3 up(0.0f, 1.0f, 0.0f);
    const LVector3 given = ReadVector3(*camera, LString(u"upvector"), &found);
    if (found)
        up = given;
    fpCamera->SetUp(up.x, up.y, up.z);
    return 1;
}

// Replaces the viewpoint's display group. Without a "displaygroup" entry an empty group takes its
// place, so that fpDisplayMembers is null only when the group could not be made.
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
    // The root is set to the common texture folder here, not back to its earlier value as the
    // decals do. Code that loads textures after a layout was built finds "//textures" in force.
    SetTextureRoot(textures, LString(u"//textures"));
}

// Builds a camera, a background and, where listed, decals with their conditions for each cut,
// filed under the cut's id in four parallel tables. Call it after SetupDepthMesh, since the
// cameras go through the mesh's root matrix. False means that the scene lists no cuts, in which
// case earlier tables stay untouched, or that a table could not be made.
bool QZScene::SetupCuts()
{
    LPropertyList* cuts = fpDescription != nullptr ? fpDescription->GetList(LString(u"cuts")) : nullptr;
    if (cuts == nullptr)
        return false;
    // Tables of an earlier set-up go first, with what they hold.
    DeleteCuts();
    LPropertyList cameras;
    cameras.LoadFromFile(fFolder + u"cameras.txt", true);
    // The tables do not delete what they hold, so DeleteCuts has to free the contents first. It
    // also clears up when only some of the four could be made.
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
        // An unknown camera reads like an empty entry: each missing value is reported below and
        // the cut still gets a camera object under its id.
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
            // Cut cameras are fixed to y as up; an "upvector" entry is read only by SetupCamera.
            camera->SetUp(0.0f, 1.0f, 0.0f);
            camera->SetName(cameraId);
            // A camera the table refuses would have no owner left, so it is deleted here. The
            // sprites and lists below follow the same rule.
            if (!fpCutCameraTable->Insert(id, camera))
                delete camera;
        }

        LSprite* sprite = MakeBackground(fFolder + background);
        if (sprite != nullptr && !fpCutBackgroundTable->Insert(id, sprite))
            delete sprite;

        if (LPropertyList* decals = cut->GetList(LString(u"decals"))) {
            // The two lists run in step: the condition at index d decides on the sprite at index
            // d. An entry that yields no sprite is skipped before either list grows, so with three
            // entries of which the second fails, index 1 holds the third entry's sprite and also
            // its condition.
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
                // A decal without a "visible" entry gets a script that is true, so each sprite has
                // a condition of the same kind and needs no special case.
                if (!visibleFound)
                    visible = LString(u"script[true]");
                LScript* script = LNEW LScript();
                if (script != nullptr && LScriptBuilder::Get() != nullptr)
                    LScriptBuilder::Get()->Build(visible, script);
                // Added even when the script could not be made, because leaving it out would shift
                // the later conditions against their sprites.
                conditions->Add(script);
            }
            SetTextureRoot(textures, oldRoot);
            // Deleting a list does not delete its items, so a refused list is emptied item by item
            // first. The conditions below are handled alike.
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

// Frees the tables with all they hold and leaves every cut pointer null, so a second call, or one
// before any set-up, does nothing.
void QZScene::DeleteCuts()
{
    // These four only borrow objects from the tables. They are cleared before those objects are
    // deleted, so that no current cut points at freed memory.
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
            // Two levels are freed here: the sprites inside each list, then the list itself. The
            // table goes last, at the end of the method.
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

// Count and array are reset together, so the method can be called again and a later set-up starts
// filling at slot 0.
void QZScene::DeleteDecals()
{
    for (int i = 0; i < fDecalCount; ++i)
        delete fppDecals[i];
    delete[] fppDecals;
    fppDecals = nullptr;
    fDecalCount = 0;
}

// Makes a cut current, or none for "-". The pointers belong to the tables and stay valid only
// until DeleteCuts, which SetViewpoint and SetupCuts both call. The result is 1 for an unknown id
// too, so it does not tell whether the cut exists.
int QZScene::SetCut(const LString& aCutId)
{
    // All four are cleared first, so nothing of the previous cut can mix with the new one when a
    // table is absent.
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
    // Decals and conditions are filed only for cuts that list decals, so a cut may have a camera
    // and a background without these two.
    if (fpCutDecalTable != nullptr)
        fpCutDecals = static_cast<LVector*>(fpCutDecalTable->Find(aCutId));
    if (fpCutConditionTable != nullptr)
        fpCutConditions = static_cast<LVector*>(fpCutConditionTable->Find(aCutId));
    return 1;
}

// Reads the id straight from the description without setting the viewpoint up: for "hall" the key
// is "viewpoints.hall.camera.id", the value SetupCamera gives the camera as its name. Empty when
// there is no description.
LString QZScene::GetCameraId(const LString& aViewpointId)
{
    bool found = false;
    if (fpDescription == nullptr)
        return LString();
    return fpDescription->GetString(LString(u"viewpoints.") + aViewpointId + u".camera.id", &found);
}

// Starts the move but does not carry it out: it notes the target, saves with the scene manager
// where the player shall stand and face, and asks for a screen change. The pose has to be saved
// first, because the viewpoint set-up places the player by it.
void QZScene::GoToViewpoint(const LString& aViewpointId)
{
    fPendingViewpoint = aViewpointId;
    QZNavigation* controller = QZNavigation::Get();
    QZSceneManager* manager = QZSceneManager::Get();
    LNavigationRKV* navigation = controller != nullptr ? controller->GetNavigation() : nullptr;
    if (controller != nullptr && manager != nullptr) {
        // A player already standing in the target viewpoint's area keeps his place, and only the
        // view changes. Navigation's x and y are the scene's x and z, which is the plane the
        // manager stores.
        if (controller->IsInViewpoint(aViewpointId)) {
            if (navigation != nullptr)
                manager->SetPlayerPosition(LVector2(navigation->GetPosition().x, navigation->GetPosition().y));
        } else {
            LShortestPath path;
            LPathFindingWeb* paths = controller->GetPathFinding();
            // The value -1 stands for no waypoint and survives both a failed search and an empty
            // path. Otherwise the path's last entry is taken: for waypoints 4, 9, 12 the player
            // appears at 12, without walking the way there.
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
        // The height part of the facing is dropped, so (0.6, 0, 0.8) is saved as (0.6, 0.8).
        const LVector3& facing = fpPlayer->GetDirection();
        manager->SetPlayerDirection(LVector2(facing.x, facing.z));
    }
    SetInputEnabled(false);
    // The viewpoint is set up at black (AtBlack).
    if (QZScreenManager* screens = QZScreenManager::Get()) {
        // Set before the request is made, so the scene already counts as fading out by the time
        // the screen manager takes the request up.
        fFadingOut = true;
        screens->Ask(QZScreenRequest::Work(this, 0));
    }
}
