// LAnimationTrack: the keys of one animated frame in a clip, matched to the
// frame by the hash of its name. The three key arrays hold GetArrayLength
// entries each, or are null; sampling reads only rotations and positions.
// Owned by its clip (LAnimation), which is the only writer.
#pragma once

#include "LVector3.h"
#include "LVector4.h"
#include "container/LString.h"

class LAnimationTrack
{
public:
    // Empty name, all numbers 0, no arrays.
    LAnimationTrack();
    ~LAnimationTrack();
    LAnimationTrack(const LAnimationTrack&) = delete;
    LAnimationTrack& operator=(const LAnimationTrack&) = delete;

    // Moves the contents of aOther into this track; aOther is left empty.
    void Take(LAnimationTrack& aOther);

    const LString& GetName() const { return fName; }
    // Sets the name and its hash (HashString, shift 7, case kept).
    void SetName(const LString& aName);
    unsigned int GetNameHash() const { return fNameHash; }
    void SetNameHash(unsigned int aHash) { fNameHash = aHash; }
    unsigned int GetOlderValue() const { return fOlderValue; }
    void SetOlderValue(unsigned int aValue) { fOlderValue = aValue; }
    // The stored key count of the current format; 0 for older-format tracks.
    int GetKeyCount() const { return fKeyCount; }
    void SetKeyCount(int aCount) { fKeyCount = aCount; }
    // Entries in each present key array.
    int GetArrayLength() const { return fArrayLength; }

    LVector3* GetScaleKeys() const { return fpScaleKeys; }
    LVector4* GetRotationKeys() const { return fpRotationKeys; }
    LVector3* GetPositionKeys() const { return fpPositionKeys; }
    // Replace an array (the old one is freed); the track takes the new one,
    // which must hold GetArrayLength entries (see SetArrayLength).
    void SetScaleKeys(LVector3* apKeys);
    void SetRotationKeys(LVector4* apKeys);
    void SetPositionKeys(LVector3* apKeys);
    void SetArrayLength(int aLength) { fArrayLength = aLength; }

private:
    void Free();

    LString fName;
    unsigned int fOlderValue;
    unsigned int fNameHash;
    int fKeyCount;
    int fArrayLength;
    LVector3* fpScaleKeys;
    LVector4* fpRotationKeys;
    LVector3* fpPositionKeys;
};
