/*
 * Plays the tracks of an LLipSyncData against a stopwatch and writes the result into the target's
 * frame matrices. LoadPhonemes, SetTarget and LoadData or SetData supply the clips, the frames and
 * the tracks; Play then starts the clock. Update finds each track's current pair of keys through a
 * cursor, interpolates a weight and lets ApplyPose turn the frames toward the pose clip. The
 * player owns the clips, the data and the cursors, but not the target.
 */
#include "Render/LLipSyncPlayer.h"

#include "LMatrix.h"
#include "LVector3.h"
#include "LVector4.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationTrack.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LLipSyncData.h"
#include "Render/LLipSyncTrack.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"
#include "time/LStopwatch.h"

namespace {

constexpr float kTolerance = 0.0001f;
const LMatrix kIdentity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

} // namespace

LLipSyncPlayer::LLipSyncPlayer()
    : fpStopwatch(LNEW LStopwatch()), fpData(nullptr), fPlaying(false), fPaused(false), fpCursors(nullptr),
      fCursorCount(0), fpTarget(nullptr), fppPoses(nullptr)
{
}

// Stop writes to the cursors, so it has to run before they are freed. The target is not deleted.
LLipSyncPlayer::~LLipSyncPlayer()
{
    Stop();
    delete fpStopwatch;
    delete fpData;
    delete[] fpCursors;
    fpTarget = nullptr;
    FreePoses();
}

void LLipSyncPlayer::FreePoses()
{
    if (fppPoses == nullptr)
        return;
    for (int i = 0; i < kPhonemePoseCount; ++i)
        delete fppPoses[i];
    delete[] fppPoses;
    fppPoses = nullptr;
}

LAnimation* LLipSyncPlayer::GetPose(int aIndex) const
{
    if (fppPoses == nullptr || aIndex < 0 || aIndex >= kPhonemePoseCount)
        return nullptr;
    return fppPoses[aIndex];
}

bool LLipSyncPlayer::LoadPhonemes(const LString& aFolder, bool aIsVirtualPath)
{
    (void)aIsVirtualPath; // symbolic and native paths both use "/" here
    const LString folder = aFolder + u"/";
    FreePoses();
    fppPoses = LNEW LAnimation*[kPhonemePoseCount];
    if (fppPoses == nullptr)
        return false;
    // Every slot is null before the first load, so FreePoses can delete the whole array after a
    // load that broke off halfway.
    for (int i = 0; i < kPhonemePoseCount; ++i)
        fppPoses[i] = nullptr;
    for (int i = 0; i < kPhonemePoseCount; ++i) {
        LAnimation* pose = LNEW LAnimation();
        if (pose == nullptr || !pose->Load(folder + PhonemePoseNames[i] + u".kva", aIsVirtualPath)) {
            delete pose;
            LASSERT_FAILURE(u"Animation file not found.");
            return false;
        }
        fppPoses[i] = pose;
    }
    return true;
}

// Keeps fCursorCount equal to the array's true length, 0 when there are no tracks or the
// allocation failed, because Stop and Update use it as their bound.
void LLipSyncPlayer::ResetCursors()
{
    const int count = fpData != nullptr ? fpData->GetTrackCount() : 0;
    if (count != fCursorCount) {
        delete[] fpCursors;
        fpCursors = count > 0 ? LNEW int[static_cast<size_t>(count)] : nullptr;
        fCursorCount = fpCursors != nullptr ? count : 0;
    }
    for (int i = 0; i < fCursorCount; ++i)
        fpCursors[i] = 0;
}

bool LLipSyncPlayer::LoadData(bool aBinary, const LString& aPath, bool aIsVirtualPath)
{
    delete fpData;
    fpData = LNEW LLipSyncData();
    const bool loaded = fpData != nullptr && fpData->Load(aBinary, aPath, aIsVirtualPath);
    // One cursor per track of whatever data is held, loaded or not.
    ResetCursors();
    return loaded;
}

bool LLipSyncPlayer::SetTarget(LDrawElement* apTarget)
{
    if (apTarget == nullptr) {
        LASSERT_FAILURE(u"NULL arg.");
        return false;
    }
    fpTarget = apTarget;
    return true;
}

bool LLipSyncPlayer::SetData(LLipSyncData* apData)
{
    if (apData == nullptr) {
        LASSERT_FAILURE(u"NULL arg.");
        return false;
    }
    // Handing in the data already held must not free it.
    if (apData != fpData)
        delete fpData;
    fpData = apData;
    ResetCursors();
    return true;
}

// Only the clock and the flags change here; the key cursors go back to 0 in Stop, LoadData and
// SetData.
bool LLipSyncPlayer::Play()
{
    if (fpData == nullptr) {
        LASSERT_FAILURE(u"No data found.");
        return false;
    }
    if (fpStopwatch != nullptr) {
        if (fPaused) {
            fpStopwatch->Resume();
        } else {
            // Also after a Pause that Stop ended: the line runs again from 0.
            fpStopwatch->Reset();
            fpStopwatch->Resume();
        }
    }
    fPaused = false;
    fPlaying = true;
    return true;
}

bool LLipSyncPlayer::Pause()
{
    if (!fPaused) {
        fPaused = true;
        if (fpStopwatch != nullptr)
            fpStopwatch->Pause();
    }
    return true;
}

// The stopwatch is not touched; clearing fPaused makes the next Play reset it.
bool LLipSyncPlayer::Stop()
{
    for (int i = 0; i < fCursorCount; ++i)
        fpCursors[i] = 0;
    fPaused = false;
    fPlaying = false;
    return true;
}

bool LLipSyncPlayer::Update()
{
    if (!fPlaying || fPaused || fpData == nullptr || fpTarget == nullptr || fpStopwatch == nullptr)
        return true;
    const float t = fpStopwatch->GetElapsed();
    // The data can be refilled through GetData without ResetCursors running, so the smaller count
    // keeps both arrays in bounds.
    const int count = fpData->GetTrackCount() < fCursorCount ? fpData->GetTrackCount() : fCursorCount;
    for (int i = 0; i < count; ++i) {
        const LLipSyncTrack* track = fpData->GetTrack(i);
        const int keys = track->GetKeyCount();
        if (keys < 1 || track->GetPoseIndex() < 0 || track->GetPoseIndex() >= kPhonemePoseCount)
            continue;
        const float* times = track->GetTimes();
        const float* values = track->GetValues();
        if (times == nullptr || values == nullptr)
            continue;
        int c = fpCursors[i];
        // A key counts as reached when t equals its time. With keys at 0, 0.2 and 0.5 s and t =
        // 0.3 the cursor stops at 1, the last key before t.
        while (c + 1 < keys && t >= times[c + 1])
            ++c;
        fpCursors[i] = c;
        // Past the last key (or a single key): the track no longer acts.
        if (c + 1 >= keys)
            continue;
        const float span = times[c + 1] - times[c];
        float f = span > 0.0f ? (t - times[c]) / span : 0.0f;
        // Before the first key the pair does not enclose t: no extrapolation.
        if (f < 0.0f)
            f = 0.0f;
        // With those keys weighing 0, 0.5 and 0.8, f is 0.1 / 0.3 = 0.33 and the weight 0.5 + 0.33
        // * 0.3 = 0.6.
        const float weight = values[c] + f * (values[c + 1] - values[c]);
        const LAnimation* pose = GetPose(track->GetPoseIndex());
        if (pose == nullptr) {
            LASSERT_FAILURE(u"");
            continue;
        }
        ApplyPose(*pose, weight);
    }
    return true;
}

// Starts from the frame's current matrix and writes back into it, so tracks that move the same
// frame build on one another in track order. Two calls with weight 0.5 toward the same rotation
// cover 0.75 of the turn, which is why the frames need a fresh clip pose before each Update.
void LLipSyncPlayer::ApplyPose(const LAnimation& aPose, float aWeight)
{
    for (unsigned int p = 0; p < aPose.GetTrackCount(); ++p) {
        const LAnimationTrack* poseTrack = aPose.GetTrack(p);
        // Only the first keys count; a track without rotation keys poses nothing.
        if (poseTrack->GetRotationKeys() == nullptr || poseTrack->GetArrayLength() < 1)
            continue;
        LFrame* frame = fpTarget->FindFrameByHash(poseTrack->GetNameHash());
        if (frame == nullptr)
            continue;
        LMatrix& local = frame->GetLocalMatrix();
        // The row lengths are the scale. They are put aside and the rows normalized, because the
        // quaternion conversion needs a pure rotation: a row (0, 2, 0) gives scale 2 and the row
        // (0, 1, 0).
        LVector3 rows[3] = {LVector3(local.m11, local.m12, local.m13), LVector3(local.m21, local.m22, local.m23),
                            LVector3(local.m31, local.m32, local.m33)};
        LMatrix scale = kIdentity;
        MatrixScaling(&scale, rows[0].Length(), rows[1].Length(), rows[2].Length());
        for (int r = 0; r < 3; ++r) {
            rows[r].NormalizeSelf(kTolerance);
            local.m[r][0] = rows[r].x;
            local.m[r][1] = rows[r].y;
            local.m[r][2] = rows[r].z;
        }
        LVector4 frameRotation;
        QuaternionFromMatrix(&frameRotation, &local);
        frameRotation.NormalizeSelf(kTolerance);
        LVector4 poseRotation = poseTrack->GetRotationKeys()[0];
        poseRotation.NormalizeSelf(kTolerance);
        LVector4 blended;
        QuaternionSlerp(&blended, &frameRotation, &poseRotation, aWeight);
        blended.NormalizeSelf(kTolerance);
        LMatrix rotation = kIdentity;
        MatrixFromQuaternion(&rotation, &blended);
        const float tx = local.m41, ty = local.m42, tz = local.m43;
        // Scale on the left multiplies the rows of the rotation, which puts back the lengths taken
        // out above. The product has no translation, so that is saved before and set again after.
        MatrixMultiply(&local, &scale, &rotation);
        // A position key replaces the translation outright; aWeight acts on the rotation alone.
        if (const LVector3* positions = poseTrack->GetPositionKeys()) {
            local.m41 = positions[0].x;
            local.m42 = positions[0].y;
            local.m43 = positions[0].z;
        } else {
            local.m41 = tx;
            local.m42 = ty;
            local.m43 = tz;
        }
    }
}
