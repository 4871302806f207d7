// LLipSyncTrack: how strongly one facial pose is applied over a voice line:
// key times in seconds (ascending) and weights 0 to 1. Owned by its
// LLipSyncData, which fills it.
#pragma once

#include "container/LString.h"

class LIStream;

class LLipSyncTrack
{
public:
    LLipSyncTrack();
    ~LLipSyncTrack();
    LLipSyncTrack(const LLipSyncTrack&) = delete;
    LLipSyncTrack& operator=(const LLipSyncTrack&) = delete;

    // Binary form: pose name, hash, pose index, key count and, for a count
    // above 0, the times and then the values. A count beyond the bytes left
    // is refused with an assertion; a failed read leaves the track as it was.
    bool Read(LIStream& aStream);
    bool Write(LIStream& aStream) const;

    const LString& GetPoseName() const { return fPoseName; }
    unsigned int GetNameHash() const { return fNameHash; }
    // Index into PhonemePoseNames, or -1.
    int GetPoseIndex() const { return fPoseIndex; }
    int GetKeyCount() const { return fKeyCount; }
    // Null without keys.
    const float* GetTimes() const { return fpTimes; }
    const float* GetValues() const { return fpValues; }

    // Sets the name, its hash and its index in PhonemePoseNames; false when
    // the name is not in the table.
    bool SetPose(const LString& aName);
    void SetKeyCount(int aCount) { fKeyCount = aCount; }
    // Takes the two arrays of aCount entries each (or none for 0).
    void SetKeys(int aCount, float* apTimes, float* apValues);

private:
    LString fPoseName;
    unsigned int fNameHash;
    int fPoseIndex;
    int fKeyCount;
    float* fpTimes;
    float* fpValues;
};
