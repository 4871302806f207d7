// LLipSyncPlayer: makes a character's face speak a voice line. It holds the
// line's lip-sync data, the 27 pose clips of the speaker's head type and a
// stopwatch; each Update (called by the target draw element after its clips
// were applied) weighs every track at the current time and blends the face
// frames its pose clip moves toward that pose. Update allocates nothing, and
// each track's key cursor only moves forward.
#pragma once

class LAnimation;
class LDrawElement;
class LLipSyncData;
class LString;
class LStopwatch;

class LLipSyncPlayer
{
public:
    LLipSyncPlayer();
    ~LLipSyncPlayer();
    LLipSyncPlayer(const LLipSyncPlayer&) = delete;
    LLipSyncPlayer& operator=(const LLipSyncPlayer&) = delete;

    // The 27 older-format clips folder + pose name + ".kva"; the first one
    // missing fails with "Animation file not found.".
    bool LoadPhonemes(const LString& aFolder, bool aIsVirtualPath);
    // Replaces the data; the key cursors restart at 0 either way.
    bool LoadData(bool aBinary, const LString& aPath, bool aIsVirtualPath);
    bool SetTarget(LDrawElement* apTarget);
    // Takes the data; the key cursors restart at 0, one per track.
    bool SetData(LLipSyncData* apData);
    // Starts from 0, or continues after Pause. False without data.
    bool Play();
    bool Pause();
    // Back to the start; Play then restarts from 0.
    bool Stop();
    bool Update();
    void FreePoses();

    bool IsPlaying() const { return fPlaying; }
    bool IsPaused() const { return fPaused; }
    LLipSyncData* GetData() const { return fpData; }
    LStopwatch* GetStopwatch() const { return fpStopwatch; }
    // Null outside 0..26 or when not loaded.
    LAnimation* GetPose(int aIndex) const;

private:
    void ResetCursors();
    // Blends every frame the pose moves toward it by aWeight.
    void ApplyPose(const LAnimation& aPose, float aWeight);

    LStopwatch* fpStopwatch;
    LLipSyncData* fpData;
    bool fPlaying;
    bool fPaused;
    int* fpCursors;
    int fCursorCount;
    LDrawElement* fpTarget;
    LAnimation** fppPoses;
};
