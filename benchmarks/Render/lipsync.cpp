// Lip-sync playback: microseconds per LLipSyncPlayer::Update over a 20 s
// line of 27 tracks with a key every 1/30 s, played at 60 frames a second,
// against the plain loop that finds each track's key pair by scanning from
// the first key every frame (and blends the same poses with the same math).
// The player's cursors only move forward, so its search costs only the keys
// passed since the previous frame.
#include "BenchSupport.h"
#include "LMatrix.h"
#include "LVector3.h"
#include "LVector4.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationTrack.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LLipSyncData.h"
#include "Render/LLipSyncPlayer.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LMemoryStream.h"
#include "stdlib/LFileSystemWinCreator.h"
#include "stdlib/LTimerWinCreator.h"
#include "time/LStopwatch.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Track t of the line belongs to pose t: main pairs them by this shared index when it fills the
// baseline table.
constexpr int kTracks = kPhonemePoseCount;
// The last key lies at 599 / 30 = 19.97 s, so the last two of the 1200 frames (1198 and 1199) have
// no key pair left and the baseline skips their blend.
constexpr int kKeys = 600;
constexpr int kFaceFrames = 9;
constexpr int kFrames = 1200; // 20 s at 60 frames a second

// Builds the binary records in memory by appending. Numbers go in with the machine's own byte
// order and no padding, so the order of the calls is the file layout.
struct Bytes
{
    std::vector<uint8_t> data;
    void Raw(const void* apData, size_t aSize)
    {
        const uint8_t* p = static_cast<const uint8_t*>(apData);
        data.insert(data.end(), p, p + aSize);
    }
    void U32(uint32_t aValue) { Raw(&aValue, 4); }
    void F32(float aValue) { Raw(&aValue, 4); }
    void Bool(bool aValue) { data.push_back(aValue ? 1 : 0); }
    // The stored length leaves out the closing zero unit: "Head" becomes 4, four 16-bit units and
    // a zero, 14 bytes together. Characters are widened one by one, so names have to stay plain
    // ASCII.
    void Str(const std::string& aText)
    {
        U32(static_cast<uint32_t>(aText.size()));
        for (char c : aText) {
            const char16_t unit = static_cast<char16_t>(c);
            Raw(&unit, 2);
        }
        const char16_t zero = 0;
        Raw(&zero, 2);
    }
};

// Rotates the hash left by 7 bits and adds the next character, wrapping at 32 bits: "AB" gives 65,
// then 65 * 128 + 66 = 8386. The head file stores the result beside each frame name, and main
// looks frames up by the hash that a pose's track reports, so the two must agree.
uint32_t NameHash(const std::string& aText)
{
    uint32_t hash = 0;
    for (char c : aText)
        hash = ((hash << 7) | (hash >> 25)) + static_cast<unsigned char>(c);
    return hash;
}

// Used by both the head and the pose files, because a pose finds its frame only through the same
// name.
std::string FaceName(int aIndex)
{
    return "Face" + std::to_string(aIndex);
}

// "Head" with the face frames as its children.
Bytes HeadFile()
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Bytes b;
    b.Bool(true);
    // Writes the part that the head and the faces have in common: hash, name, no mesh and two
    // identity matrices. The child and sibling flags are left to the caller, since they differ
    // from frame to frame.
    auto frame = [&b, &identity](const std::string& aName) {
        b.U32(NameHash(aName));
        b.Str(aName);
        b.Bool(false);
        for (int m = 0; m < 2; ++m)
            for (float v : identity)
                b.F32(v);
    };
    frame("Head");
    // The head has a child, so the record that follows is the first face frame.
    b.Bool(true);
    for (int i = 0; i < kFaceFrames; ++i) {
        frame(FaceName(i));
        b.Bool(false);              // no child
        b.Bool(i + 1 < kFaceFrames); // the next face frame is the sibling
    }
    // The head's own sibling flag comes only after its whole chain of children, because a frame's
    // child is written out before its sibling.
    b.Bool(false);
    return b;
}

// Pose i moves face frame i % 9 (older clip format, one key).
Bytes PoseFile(int aPose)
{
    Bytes b;
    // Eight bytes, without the literal's closing zero.
    b.Raw("KVA head", 8);
    b.U32(0);
    b.U32(1);
    b.U32(1);
    // With 27 poses and 9 frames, poses 0, 9 and 18 all turn Face0. Their tracks blend onto the
    // same matrix one after another, so the order of the tracks affects the result.
    const std::string name = FaceName(aPose % kFaceFrames);
    // Unlike Bytes::Str, this length counts the closing zero and the characters stay 8 bits wide:
    // "Face3" is stored as 6.
    b.U32(static_cast<uint32_t>(name.size() + 1));
    b.Raw(name.c_str(), name.size() + 1);
    b.U32(0);
    // Each pose gets its own angle, from 0.01 for pose 0 to 0.27 radians for pose 26.
    const float angle = 0.01f * float(aPose + 1);
    // After three ones come a unit quaternion for a turn about x (hence the half angles) and the
    // position 0, 0.1, 0.
    const float key[10] = {1, 1, 1, std::sin(angle / 2), 0, 0, std::cos(angle / 2), 0, 0.1f, 0};
    for (float v : key)
        b.F32(v);
    return b;
}

// Shared by the line file and the baseline table, so both search the same key times.
float KeyTime(int aKey)
{
    return float(aKey) / 30.0f;
}

// Stays within 0 to 1, as it serves as the blend weight. Adding the track number shifts the wave
// so that neighbouring tracks differ.
float KeyValue(int aTrack, int aKey)
{
    return 0.5f + 0.5f * std::sin(0.1f * float(aKey + aTrack));
}

Bytes LineFile()
{
    Bytes b;
    b.U32(kTracks);
    for (int t = 0; t < kTracks; ++t) {
        const std::string name = "Pose" + std::to_string(t);
        b.Str(name);
        b.U32(NameHash(name));
        b.U32(static_cast<uint32_t>(t));
        b.U32(kKeys);
        // The times of a track are stored together, followed by its values in the same order; they
        // are not interleaved.
        for (int k = 0; k < kKeys; ++k)
            b.F32(KeyTime(k));
        for (int k = 0; k < kKeys; ++k)
            b.F32(KeyValue(t, k));
    }
    return b;
}

// --- The baseline: the same blend, with each key pair found from the start ---

struct BaselineTrack
{
    // Two lists of equal length: values[k] belongs to times[k], and times must rise.
    std::vector<float> times, values;
    // Borrowed from the draw element, which has to outlive the table. It must not be null, since
    // BaselinePose uses it unchecked.
    LFrame* frame;
    LVector4 pose;
    LVector3 position;
};

// Splits the frame's matrix into scale and rotation, turns the rotation towards the pose by the
// weight and puts the scale back. The position is not weighted: it is set to the pose's at once,
// even for weight 0.
void BaselinePose(const BaselineTrack& aTrack, float aWeight)
{
    LMatrix& local = aTrack.frame->GetLocalMatrix();
    LVector3 rows[3] = {LVector3(local.m11, local.m12, local.m13), LVector3(local.m21, local.m22, local.m23),
                        LVector3(local.m31, local.m32, local.m33)};
    // The row lengths are the scale and have to be taken before the rows are normalized below.
    LMatrix scale;
    MatrixScaling(&scale, rows[0].Length(), rows[1].Length(), rows[2].Length());
    // The unit rows go back into the matrix because the quaternion conversion needs a pure
    // rotation.
    for (int r = 0; r < 3; ++r) {
        rows[r].NormalizeSelf(0.0001f);
        local.m[r][0] = rows[r].x, local.m[r][1] = rows[r].y, local.m[r][2] = rows[r].z;
    }
    LVector4 current;
    QuaternionFromMatrix(&current, &local);
    current.NormalizeSelf(0.0001f);
    LVector4 pose = aTrack.pose;
    pose.NormalizeSelf(0.0001f);
    LVector4 blended;
    // Weight 0 keeps the current rotation and weight 1 gives the pose's.
    QuaternionSlerp(&blended, &current, &pose, aWeight);
    blended.NormalizeSelf(0.0001f);
    LMatrix rotation;
    MatrixFromQuaternion(&rotation, &blended);
    MatrixMultiply(&local, &scale, &rotation);
    // Written last, because the product above replaces the whole matrix, including its translation
    // row.
    local.m41 = aTrack.position.x, local.m42 = aTrack.position.y, local.m43 = aTrack.position.z;
}

void BaselineUpdate(const std::vector<BaselineTrack>& aTracks, float aTime)
{
    for (const BaselineTrack& track : aTracks) {
        const size_t count = track.times.size();
        size_t c = 0;
        // Stops at the last key that is not later than aTime. At 0.05 s that is key 1 (0.033 s),
        // and f below becomes 0.5, halfway to key 2. At 7.3 s it takes 219 steps.
        while (c + 1 < count && aTime >= track.times[c + 1])
            ++c;
        // At or after the last key, and for a track with fewer than two keys, there is no pair to
        // blend and the frame stays as it was.
        if (c + 1 >= count)
            continue;
        const float f = (aTime - track.times[c]) / (track.times[c + 1] - track.times[c]);
        BaselinePose(track, track.values[c] + f * (track.values[c + 1] - track.values[c]));
    }
}

// A blend starts from the frame's present rotation, so without this reset the poses would pile up
// from one frame to the next. Both timed loops call it, so its cost is in both figures.
void ResetFaces(LDrawElement& aElement)
{
    for (int i = 0; i < aElement.GetFrameCount(); ++i)
        aElement.GetFrame(i)->GetLocalMatrix() = aElement.GetFrame(i)->GetBindMatrix();
}

// Keeps the fastest run, which is the one least disturbed by other work. The time is divided by
// kFrames, so aCall must play that many frames.
template <typename Call>
double BestOfFive(Call aCall)
{
    double best = 1e30;
    for (int run = 0; run < bench::Count(5); ++run) {
        const auto start = std::chrono::steady_clock::now();
        aCall();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count() / kFrames);
    }
    return best;
}

void WriteFile(const std::string& aPath, const Bytes& aBytes)
{
    std::ofstream out(aPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(aBytes.data.data()), static_cast<std::streamsize>(aBytes.data.size()));
}

} // namespace

int main()
{
    // The pose and line files are written to, and read from, a scratch folder.
    bench::ScratchFolder scratch;
    if (scratch.Path().empty()) {
        std::printf("no scratch folder\n");
        return 1;
    }
    // The creators are registered before the files are loaded and the matrix functions are used.
    LRegistry::Get()->AddCreator(LNEW LFileSystemWinCreator());
    LRegistry::Get()->AddCreator(LNEW LTimerWinCreator());
    LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
    const std::string folder = "bench_lipsync_poses";
    mkdir(folder.c_str(), 0755);
    for (int p = 0; p < kPhonemePoseCount; ++p) {
        char* name = nullptr;
        // ToAnsi hands back a new array that the caller releases with delete[].
        LString(PhonemePoseNames[p]).ToAnsi(&name);
        WriteFile(folder + "/" + name + ".kva", PoseFile(p));
        delete[] name;
    }
    WriteFile("bench_lipsync_line.bin", LineFile());

    const Bytes head = HeadFile();
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(head.data.size()), head.data.data());
    LDrawElement element;
    LLipSyncPlayer player;
    // The checks run from left to right and stop at the first failure; the target is set only once
    // the poses and the line are loaded.
    if (!element.Read(stream) || !player.LoadPhonemes(LString(folder.c_str()), false) ||
        !player.LoadData(true, LString("bench_lipsync_line.bin"), false) || !player.SetTarget(&element)) {
        std::printf("could not set up the lip-sync benchmark\n");
        return 1;
    }

    std::vector<BaselineTrack> baseline(kTracks);
    for (int t = 0; t < kTracks; ++t) {
        BaselineTrack& track = baseline[static_cast<size_t>(t)];
        for (int k = 0; k < kKeys; ++k) {
            track.times.push_back(KeyTime(k));
            track.values.push_back(KeyValue(t, k));
        }
        // The pose files hold a single track, so track 0 is the whole pose.
        const LAnimationTrack* pose = player.GetPose(t)->GetTrack(0);
        track.frame = element.FindFrameByHash(pose->GetNameHash());
        track.pose = pose->GetRotationKeys()[0];
        track.position = pose->GetPositionKeys()[0];
    }

    // Both pose the faces alike.
    player.Play();
    // The clock is set by hand, so the result does not depend on real time.
    player.GetStopwatch()->SetElapsed(7.3f);
    ResetFaces(element);
    player.Update();
    // Copies are needed here, as the baseline is about to pose the same frames again.
    std::vector<LMatrix> ours;
    for (int i = 0; i < element.GetFrameCount(); ++i)
        ours.push_back(element.GetFrame(i)->GetLocalMatrix());
    ResetFaces(element);
    BaselineUpdate(baseline, 7.3f);
    // The difference is only printed at the end; a large one does not make the run fail.
    double largest = 0;
    for (int i = 0; i < element.GetFrameCount(); ++i)
        for (int c = 0; c < 16; ++c)
            largest = std::max(largest, double(std::fabs((&ours[static_cast<size_t>(i)].m11)[c] -
                                                         (&element.GetFrame(i)->GetLocalMatrix().m11)[c])));

    const double oursUs = BestOfFive([&] {
        // The cursors only move forward, so every run has to restart the line to begin at the
        // first key again.
        player.Stop();
        player.Play();
        for (int f = 0; f < kFrames; ++f) {
            player.GetStopwatch()->SetElapsed(float(f) / 60.0f);
            ResetFaces(element);
            player.Update();
        }
    });
    const double baseUs = BestOfFive([&] {
        for (int f = 0; f < kFrames; ++f) {
            ResetFaces(element);
            BaselineUpdate(baseline, float(f) / 60.0f);
        }
    });
    // The ratio is baseline over player, so a value above 1 means that the player is faster.
    std::printf("LLipSyncPlayer::Update, %d tracks of %d keys, %d frames: %.2f us a frame "
                "(baseline %.2f us, ratio %.2f)\n",
                kTracks, kKeys, kFrames, oursUs, baseUs, baseUs / oursUs);
    std::printf("largest difference between the two poses: %g\n", largest);
    return 0;
}
