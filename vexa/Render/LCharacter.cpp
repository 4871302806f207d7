/*
 * Builds a character from a property list and moves it each frame. Create reads the mesh into a
 * single draw element, prepares shadow volumes when a cache path is given and loads the idle and
 * move clips. UpdateFromSteering copies position and direction from the steering object, and
 * Update turns them into the world matrix for the element. Clips, volumes and the lip-sync player
 * are freed here while the element or its controller may still point at a clip or the player, so
 * those references are dropped first. An inactive character skips the per-frame work and reports
 * success.
 */
#include "Render/LCharacter.h"

#include "LIMatrixUtil.h"
#include "LMatrix.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LISteering.h"
#include "Render/LLipSyncPlayer.h"
#include "Render/LMesh.h"
#include "Render/LShadowVolume.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFileStream.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"

namespace {

constexpr int kSkinnedKind = 1;

// The last character of a path picks the file format: a path ending in 1 goes to Read, any other
// to ReadOlderFormat.
bool EndsInOne(const LString& aPath)
{
    return aPath.GetLength() > 0 && aPath.GetAt(aPath.GetLength() - 1) == u'1';
}

// Scratch matrices of Update, shared by every character (single-threaded).
LMatrix sRotation;
LMatrix sTranslation;
LMatrix sWorld;

} // namespace

LCharacter::LCharacter()
    : fPlayer(false), fFacing(0.0f, 0.0f, 1.0f), fpIdleClip(nullptr), fpMoveClips(nullptr), fMoveClipCount(0),
      fpSteering(nullptr), fIdleStarted(false), fGender(0), fShadows(false), fShadowCount(0), fppShadows(nullptr),
      fPosition(0.0f, 0.0f, 0.0f), fCharacterActive(true), fpLipSyncPlayer(nullptr)
{
}

LCharacter::~LCharacter()
{
    DropLipSync();
    delete fpIdleClip;
    fpIdleClip = nullptr;
    DeleteMoveClips();
    DeleteShadows();
}

void LCharacter::DropLipSync()
{
    // The element keeps a pointer to the player, so it must forget it before the player is
    // deleted. Without a player this changes nothing here.
    LDrawElement* element = GetArrayElement(0);
    if (element != nullptr)
        element->ClearLipSyncPlayer();
    delete fpLipSyncPlayer;
    fpLipSyncPlayer = nullptr;
}

void LCharacter::DeleteMoveClips()
{
    // A clip may still sit in a slot of the controller (a walk stopped by a
    // reload, a fading move clip): it leaves every slot before it is freed.
    LAnimationCtrl* controller = GetAnimationCtrl();
    for (int i = 0; i < fMoveClipCount; ++i) {
        LAnimation* clip = fpMoveClips[i].fpClip;
        while (controller != nullptr && clip != nullptr && controller->RemoveAnimation(clip)) {
        }
        delete clip;
    }
    delete[] fpMoveClips;
    fpMoveClips = nullptr;
    fMoveClipCount = 0;
}

void LCharacter::DeleteShadows()
{
    // The count, not the array size, says how many entries hold a volume: a cache load that stops
    // early leaves the rest of the array unset.
    for (int i = 0; i < fShadowCount; ++i)
        delete fppShadows[i];
    delete[] fppShadows;
    fppShadows = nullptr;
    fShadowCount = 0;
}

bool LCharacter::Create(const LPropertyList& aDescription, const LString* apShadowCachePath)
{
    bool found = false;
    const LString mesh = aDescription.GetString(LString(u"mesh"), &found);
    if (!found)
        LASSERT_FAILURE(u"'mesh' not found.");
    const LString path = LString(u"//meshes/") + mesh;
    LMemoryStream stream(1024, -1);
    if (!stream.LoadFromFile(path, true))
        LASSERT_FAILURE(LString());
    stream.SetPosition(0);

    // A second Create replaces the element (and with it the controller); the
    // volumes point into the old element's meshes and go with it.
    DropLipSync();
    DeleteShadows();
    fShadows = false;
    for (unsigned int i = 0; i < fElementCount; ++i)
        delete fppElementArray[i];
    delete[] fppElementArray;
    fppElementArray = LNEW LDrawElement*[1];
    fElementCount = 1;
    LDrawElement* element = LNEW LDrawElement();
    fppElementArray[0] = element;
    if (EndsInOne(path))
        element->Read(stream);
    else
        element->ReadOlderFormat(stream, 1);
    element->CreateAnimationCtrl();
    // The old controller went with the old element, so the idle clip has to be started again in
    // the new one; the next UpdateFromSteering does that when it finds the flag cleared.
    fIdleStarted = false;

    fPlayer = false;
    // A null path gives a character without shadows. Otherwise an existing cache is read, and a
    // missing one is built from the meshes and written. fShadows becomes true even when building
    // failed; the shadow methods then work on the volumes there are, possibly none.
    if (apShadowCachePath != nullptr) {
        LIFileSystem* files = LIFileSystem::Get();
        if (files != nullptr && files->FileExists(*apShadowCachePath, true)) {
            if (!LoadShadowCache(*apShadowCachePath)) {
                LASSERT_FAILURE(u"Shadow load failure.");
                // Nothing half-bound stays: the volumes come from the mesh
                // instead, and the cache is left as it is.
                DeleteShadows();
                if (!CreateShadow())
                    LASSERT_FAILURE(u"Shadow creation failure.");
            }
        } else {
            LASSERT_FAILURE(LString(u"Shadow volume file not found. Creating *.kvsv:") + *apShadowCachePath);
            bool saved = CreateShadow();
            if (!saved)
                LASSERT_FAILURE(u"Shadow creation failure.");
            saved = SaveShadowCache(*apShadowCachePath) && saved;
            if (!saved)
                LASSERT_FAILURE(u"Shadow save failure.");
        }
        fShadows = true;
    }

    const LString type = aDescription.GetString(LString(u"type"), &found);
    if (!found)
        LASSERT_FAILURE(u"'type' not found.");
    if (type.EqualsIgnoreCase(u"player"))
        fPlayer = true;

    const LString gender = aDescription.GetString(LString(u"gender"), &found);
    fGender = found && gender.EqualsIgnoreCase(u"f") ? 1 : 0;

    const LString head = aDescription.GetString(LString(u"headtype"), &found);
    fHeadType = found ? head : LString(u"ma");

    LPropertyList* animations = aDescription.GetList(LString(u"animations"));
    if (animations == nullptr)
        LASSERT_FAILURE(u"'animations' not found.");
    return LoadAnimations(animations);
}

// Stops at the first record that cannot be read or bound to a mesh. The volumes made so far, the
// failed one included, then stay in the table until the caller clears them, as Create does.
bool LCharacter::LoadShadowCache(const LString& aPath)
{
    DeleteShadows();
    LMemoryStream stream(1024, -1);
    if (!stream.LoadFromFile(aPath, true))
        return false;
    stream.SetPosition(0);
    int count = 0;
    if (!stream.ReadInt(count) || count < 0)
        return false;
    LDrawElement* element = GetArrayElement(0);
    // Each record is at least a name length, a name end and two counts: a
    // count the bytes left cannot hold is refused before the array is made.
    if (!stream.CanRead(static_cast<long long>(count) * 12))
        return false;
    fppShadows = count > 0 ? LNEW LShadowVolume*[static_cast<size_t>(count)] : nullptr;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        LShadowVolume* volume = LNEW LShadowVolume();
        // Counted as soon as it is stored, so DeleteShadows also frees a volume whose reading
        // fails.
        fppShadows[fShadowCount++] = volume;
        ok = volume->Read(stream);
        LFrame* frame = ok && element != nullptr ? element->FindFrame(volume->GetFrameName(), true) : nullptr;
        // The cache stores no mesh pointer, just the frame name; a volume is usable once that
        // frame is found and has a mesh to bind.
        ok = ok && frame != nullptr && frame->GetMesh() != nullptr && volume->SetMesh(frame->GetMesh());
    }
    return ok;
}

bool LCharacter::SaveShadowCache(const LString& aPath)
{
    // The records are gathered in memory first, so the file is written in one call and the stream
    // position after the last record is its byte count.
    LMemoryStream stream(1024, -1);
    bool ok = stream.WriteInt(fShadowCount);
    for (int i = 0; i < fShadowCount; ++i)
        ok = fppShadows[i]->Write(stream) && ok;
    LIFileSystem* files = LIFileSystem::Get();
    if (files == nullptr || !files->CreateFile(aPath, true)) {
        LASSERT_FAILURE(LString(u"File creation failure:") + aPath);
        return false;
    }
    bool written = false;
    {
        LFileStream file(aPath, true);
        file.SetMode(1);
        written = file.Open() && file.Write(stream.GetPosition(), stream.GetData());
        // Close stands first so that it also runs after a failed write; a failing close makes the
        // cache count as partial too.
        written = file.Close() && written;
    }
    // A partial cache would be read (and refused) on every later creation.
    if (!ok || !written) {
        files->DeleteFile(aPath, true);
        return false;
    }
    return true;
}

bool LCharacter::CreateShadow()
{
    DeleteShadows();
    LDrawElement* element = GetArrayElement(0);
    // Two passes: the first counts the skinned meshes to size the array, the second fills it. Both
    // must use the same test, or the second could write past the end. Five frames with two skinned
    // meshes give an array of two.
    int skinned = 0;
    const int frames = element != nullptr ? element->GetFrameCount() : 0;
    for (int i = 0; i < frames; ++i) {
        LMesh* mesh = element->GetFrame(i)->GetMesh();
        if (mesh != nullptr && mesh->GetType() == kSkinnedKind)
            ++skinned;
    }
    if (skinned == 0) {
        LASSERT_FAILURE(u"CreateShadow failure. No skinned meshes found.");
        return false;
    }
    fppShadows = LNEW LShadowVolume*[static_cast<size_t>(skinned)];
    bool ok = true;
    for (int i = 0; i < frames; ++i) {
        LFrame* frame = element->GetFrame(i);
        LMesh* mesh = frame->GetMesh();
        if (mesh == nullptr || mesh->GetType() != kSkinnedKind)
            continue;
        LShadowVolume* volume = LNEW LShadowVolume();
        fppShadows[fShadowCount++] = volume;
        ok = volume->Create(frame->GetName(), mesh) && ok;
    }
    return ok;
}

LAnimation* LCharacter::ReadClip(const LString& aFile)
{
    const LString path = LString(u"//animations/") + aFile;
    LMemoryStream stream(1024, -1);
    if (!stream.LoadFromFile(path, true))
        LASSERT_FAILURE(LString());
    stream.SetPosition(0);
    LAnimation* clip = LNEW LAnimation();
    if (EndsInOne(path))
        clip->Read(stream);
    else
        clip->ReadOlderFormat(stream, path);
    return clip;
}

// A null list leaves the idle clip as it was but still clears the move clips.
bool LCharacter::LoadAnimations(const LPropertyList* apAnimations)
{
    LPropertyList* idle = apAnimations != nullptr ? apAnimations->GetList(LString(u"idle")) : nullptr;
    LPropertyList* move = apAnimations != nullptr ? apAnimations->GetList(LString(u"move")) : nullptr;
    if (apAnimations != nullptr && idle == nullptr)
        LASSERT_FAILURE(u"'idle' not found.");
    if (apAnimations != nullptr && move == nullptr)
        LASSERT_FAILURE(u"'move' not found.");

    const int idleCount = idle != nullptr ? idle->GetCount() : 0;
    if (idle != nullptr && idleCount != 1)
        LASSERT_FAILURE(u"Support for >1 idle anim NYI.");
    bool found = false;
    // With several entries each clip replaces and frees the one before, so the last one stays.
    for (int i = 0; i < idleCount; ++i) {
        LPropertyList* entry = idle->GetListAt(i);
        const LString file = entry != nullptr ? entry->GetString(LString(u"file"), &found) : LString();
        if (entry == nullptr || !found)
            LASSERT_FAILURE(u"'file' not found.");
        SetIdleAnimation(ReadClip(file));
    }

    DeleteMoveClips();
    const int moveCount = move != nullptr ? move->GetCount() : 0;
    if (moveCount > 0)
        fpMoveClips = LNEW LMoveClip[static_cast<size_t>(moveCount)];
    for (int i = 0; i < moveCount; ++i) {
        LPropertyList* entry = move->GetListAt(i);
        const LString file = entry != nullptr ? entry->GetString(LString(u"file"), &found) : LString();
        if (entry == nullptr || !found) {
            // An entry without a clip file gives no move clip.
            LASSERT_FAILURE(u"'file' not found.");
            continue;
        }
        // The array has room for every entry, but the count covers those with a file: three
        // entries, one without a file, give indices 0 and 1.
        LMoveClip& clip = fpMoveClips[fMoveClipCount++];
        clip.fpClip = ReadClip(file);
        clip.fMoveSpeed = entry->GetFloat(LString(u"movespeed"), &found);
        if (!found)
            LASSERT_FAILURE(u"'movespeed' not found.");
    }
    return true;
}

void LCharacter::SetIdleAnimation(LAnimation* apClip)
{
    // Handing in the present clip must end here, or it would be deleted below and then stored.
    if (apClip == fpIdleClip)
        return;
    LAnimationCtrl* controller = GetAnimationCtrl();
    while (controller != nullptr && fpIdleClip != nullptr && controller->RemoveAnimation(fpIdleClip)) {
    }
    delete fpIdleClip;
    // The character owns the clip from here on. It is not started: UpdateFromSteering plays the
    // idle clip once, and fIdleStarted is not cleared here.
    fpIdleClip = apClip;
}

void LCharacter::SetMoveAnimations(int aCount, LAnimation** appClips, const float* apSpeeds)
{
    // A clip handed in again stays alive (and in its slot): the new table owns it.
    for (int i = 0; i < fMoveClipCount; ++i)
        for (int j = 0; j < aCount; ++j)
            if (fpMoveClips[i].fpClip == appClips[j])
                fpMoveClips[i].fpClip = nullptr;
    // Entries set to null above are skipped. With old clips A and B and new clips B and C, A
    // leaves its slots and is freed while B plays on.
    DeleteMoveClips();
    if (aCount <= 0)
        return;
    fpMoveClips = LNEW LMoveClip[static_cast<size_t>(aCount)];
    fMoveClipCount = aCount;
    for (int i = 0; i < aCount; ++i) {
        fpMoveClips[i].fpClip = appClips[i];
        fpMoveClips[i].fMoveSpeed = apSpeeds[i];
    }
}

const LMoveClip* LCharacter::GetMoveClip(int aIndex) const
{
    return aIndex >= 0 && aIndex < fMoveClipCount ? &fpMoveClips[aIndex] : nullptr;
}

LShadowVolume* LCharacter::GetShadow(int aIndex) const
{
    return aIndex >= 0 && aIndex < fShadowCount ? fppShadows[aIndex] : nullptr;
}

LAnimationCtrl* LCharacter::GetAnimationCtrl() const
{
    LDrawElement* element = GetArrayElement(0);
    return element != nullptr ? element->GetAnimationCtrl() : nullptr;
}

LAnimationSlot* LCharacter::GetAnimationSlot(int aIndex) const
{
    LAnimationCtrl* controller = GetAnimationCtrl();
    if (controller == nullptr || aIndex < 0 || aIndex >= LAnimationCtrl::kSlotCount)
        return nullptr;
    return controller->GetSlot(aIndex);
}

// Plays the clip as the primary one with kFadeIn, from weight 0 at 4 per second; a rise from 0 to
// 1 at that speed takes 0.25 s.
void LCharacter::PlayAnimation(LAnimation* apClip)
{
    LAnimationCtrl* controller = GetAnimationCtrl();
    if (controller != nullptr)
        controller->Play(apClip, false, 0.0f, 4.0f, 1, 1.0f);
}

// Flags 0x31 are kHold, kPaused and kFadeIn (0x20 + 0x10 + 0x1). The result is true even without a
// controller, so it does not tell whether the gesture plays.
bool LCharacter::PlayGesture(LAnimation* apClip)
{
    LAnimationCtrl* controller = GetAnimationCtrl();
    if (controller != nullptr)
        controller->Play(apClip, true, 0.0f, 4.0f, 0x31, 1.0f);
    return true;
}

bool LCharacter::StopAnimation(LAnimation* apClip, float)
{
    LAnimationCtrl* controller = GetAnimationCtrl();
    LAnimationSlot* slot = controller != nullptr && apClip != nullptr ? controller->FindSlot(apClip) : nullptr;
    if (slot == nullptr)
        return false;
    // The clip stays in its slot; endReached is left alone.
    slot->ended = true;
    return true;
}

bool LCharacter::SetAnimationTime(LAnimation* apClip, float aSeconds)
{
    LAnimationCtrl* controller = GetAnimationCtrl();
    LAnimationSlot* slot = controller != nullptr && apClip != nullptr ? controller->FindSlot(apClip) : nullptr;
    if (slot == nullptr)
        return false;
    // The previous time stays as it was. The value is the slot's unscaled time: 1.5 at a time
    // scale of 2 reads as 3.0 from GetScaledTime.
    slot->SetTime(aSeconds, false);
    return true;
}

bool LCharacter::SetSteering(LISteering* apSteering)
{
    if (apSteering == nullptr) {
        LASSERT_FAILURE(u"SetSteering failure. NULL arg.");
        return false;
    }
    // Borrowed: the destructor does not free it, so it must stay alive while UpdateFromSteering is
    // called.
    fpSteering = apSteering;
    return true;
}

bool LCharacter::LoadLipSync(const LString& aPath, const LString& aFolder)
{
    DropLipSync();
    LDrawElement* element = GetArrayElement(0);
    LLipSyncPlayer* player = LNEW LLipSyncPlayer();
    if (!player->LoadData(false, aPath, true)) {
        delete player;
        return false;
    }
    player->LoadPhonemes(aFolder, true);
    // Player and element now point at each other, which is why Create drops the player before it
    // deletes the element.
    player->SetTarget(element);
    if (element != nullptr)
        element->SetLipSyncPlayer(player);
    fpLipSyncPlayer = player;
    return true;
}

bool LCharacter::PlayLipSync()
{
    return fpLipSyncPlayer != nullptr && fpLipSyncPlayer->Play();
}

bool LCharacter::StopLipSync()
{
    if (fpLipSyncPlayer == nullptr)
        return false;
    fpLipSyncPlayer->Stop();
    // The player is freed as well, so playing again needs a new LoadLipSync.
    DropLipSync();
    return true;
}

bool LCharacter::UpdateFromSteering()
{
    if (!fCharacterActive)
        return true;
    if (!fIdleStarted) {
        LAnimationCtrl* controller = GetAnimationCtrl();
        // Flags 12 are kLoop and kKeep (8 + 4).
        if (controller != nullptr && fpIdleClip != nullptr)
            controller->Play(fpIdleClip, false, 0.0f, 4.0f, 12, 1.0f);
        fIdleStarted = true;
    }
    if (fpSteering == nullptr)
        return false;
    LVector3 position;
    // Steering has y and z the other way round: (3, 4, 0) there becomes (3, 0, 4) here. When no
    // position is given, the last one stays.
    if (fpSteering->GetPosition(position))
        fPosition = LVector3(position.x, position.z, position.y);
    const LVector3 facing = fpSteering->GetDirection();
    fFacing = LVector3(facing.x, facing.z, facing.y);
    return true;
}

bool LCharacter::Update()
{
    if (!fCharacterActive)
        return true;
    // A zero direction would put the look-at target on the eye, which defines no rotation.
    if (fFacing.x == 0.0f && fFacing.y == 0.0f && fFacing.z == 0.0f)
        fFacing = LVector3(0.0f, 0.0f, 1.0f);
    const LVector3 eye(0.0f, 0.0f, 0.0f);
    // A look-at matrix holds the inverse of the viewer's rotation, and mirroring z makes up for
    // that. Facing (0.6, 0, 0.8) gives the target (0.6, 0, -0.8) and a third matrix row of (-0.6,
    // 0, -0.8), so the model's -z axis ends up along the facing.
    const LVector3 at(fFacing.x, fFacing.y, -fFacing.z);
    const LVector3 up(0.0f, 1.0f, 0.0f);
    MatrixLookAt(&sRotation, &eye, &at, &up);
    MatrixIdentity(&sTranslation);
    sTranslation.m41 = fPosition.x;
    sTranslation.m42 = fPosition.y;
    sTranslation.m43 = fPosition.z;
    // Rotation comes first, so the model turns about its own origin and is then moved; the other
    // order would swing its position around the world origin.
    MatrixMultiply(&sWorld, &sRotation, &sTranslation);
    LDrawElementNode::UpdateElements(sWorld);
    return true;
}

bool LCharacter::UpdateElements(const LMatrix& aWorld)
{
    if (!fCharacterActive)
        return true;
    return LDrawElementNode::UpdateElements(aWorld);
}

bool LCharacter::SkinElements()
{
    if (!fCharacterActive)
        return true;
    return LDrawElementNode::SkinElements();
}

bool LCharacter::Render()
{
    if (!fCharacterActive)
        return true;
    return LDrawElementNode::Render();
}

bool LCharacter::UpdateShadows(const LLightDesc* apLight, LCamera* apCamera)
{
    if (!fCharacterActive || !fShadows)
        return true;
    // Without a light no volume is touched: each would forget its light.
    if (apLight == nullptr) {
        LASSERT_FAILURE(u"UpdateShadows failure. NULL arg.");
        return false;
    }
    bool ok = true;
    for (int i = 0; i < fShadowCount; ++i) {
        // Both calls stand before && ok, so one failing volume does not keep the rest from being
        // updated and extruded.
        ok = fppShadows[i]->Update(apLight, 1) && ok;
        ok = fppShadows[i]->Extrude(apCamera) && ok;
    }
    return ok;
}

bool LCharacter::RenderShadows(float)
{
    if (!fCharacterActive || !fShadows)
        return true;
    bool ok = true;
    for (int i = 0; i < fShadowCount; ++i)
        ok = fppShadows[i]->Render() && ok;
    return ok;
}

bool LCharacter::SetActive(bool aActive)
{
    fCharacterActive = aActive;
    return true;
}

// Tests the box around the triangle in x and z, edges included, and ignores y. Passing does not
// mean inside: with corners (0, 0), (4, 0) and (0, 4), the point (3, 3) passes.
bool LCharacter::IsInTriangleBounds(const LVector3* apTriangle, const LVector3& aPoint)
{
    float minX = apTriangle[0].x, maxX = apTriangle[0].x, minZ = apTriangle[0].z, maxZ = apTriangle[0].z;
    for (int i = 1; i < 3; ++i) {
        minX = apTriangle[i].x < minX ? apTriangle[i].x : minX;
        maxX = apTriangle[i].x > maxX ? apTriangle[i].x : maxX;
        minZ = apTriangle[i].z < minZ ? apTriangle[i].z : minZ;
        maxZ = apTriangle[i].z > maxZ ? apTriangle[i].z : maxZ;
    }
    return aPoint.x >= minX && aPoint.x <= maxX && aPoint.z >= minZ && aPoint.z <= maxZ;
}

// Crosses each edge with the vector from its start to the point. For a point in the triangle's
// plane, the three results point the same way when it is inside, whatever the winding, so no pair
// has a negative dot product. With corners (0, 0, 0), (4, 0, 0), (0, 0, 4), the point (1, 0, 1)
// gives y parts -4, -8, -4 and dots 32, 32, 16: inside. The point (3, 0, 3) gives -12, 8, -12, and
// the first dot is -96: outside.
bool LCharacter::IsInsideTriangle(const LVector3* apTriangle, const LVector3& aPoint)
{
    LVector3 cross[3];
    for (int i = 0; i < 3; ++i) {
        const LVector3& a = apTriangle[i];
        const LVector3& b = apTriangle[(i + 1) % 3];
        const LVector3 edge(b.x - a.x, b.y - a.y, b.z - a.z);
        const LVector3 toPoint(aPoint.x - a.x, aPoint.y - a.y, aPoint.z - a.z);
        cross[i] = LVector3(edge.y * toPoint.z - edge.z * toPoint.y, edge.z * toPoint.x - edge.x * toPoint.z,
                            edge.x * toPoint.y - edge.y * toPoint.x);
    }
    auto dot = [](const LVector3& u, const LVector3& v) { return u.x * v.x + u.y * v.y + u.z * v.z; };
    const float d01 = dot(cross[0], cross[1]), d12 = dot(cross[1], cross[2]), d20 = dot(cross[2], cross[0]);
    return (d01 >= 0.0f && d12 >= 0.0f && d20 >= 0.0f) || (d01 < 0.0f && d12 < 0.0f && d20 < 0.0f);
}
