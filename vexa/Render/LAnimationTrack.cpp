/*
 * Keeps the three key arrays of a track under single ownership: each setter frees the array it
 * replaces, and Take hands the arrays over without copying a key. The array length is stored apart
 * from the arrays, so whoever replaces an array also keeps the length in step.
 */
#include "Render/LAnimationTrack.h"

#include "container/LHashKeyList.h"

LAnimationTrack::LAnimationTrack()
    : fOlderValue(0), fNameHash(0), fKeyCount(0), fArrayLength(0), fpScaleKeys(nullptr), fpRotationKeys(nullptr),
      fpPositionKeys(nullptr)
{
}

LAnimationTrack::~LAnimationTrack()
{
    Free();
}

void LAnimationTrack::Free()
{
    delete[] fpScaleKeys;
    delete[] fpRotationKeys;
    delete[] fpPositionKeys;
    fpScaleKeys = nullptr;
    fpRotationKeys = nullptr;
    fpPositionKeys = nullptr;
}

void LAnimationTrack::Take(LAnimationTrack& aOther)
{
    Free();
    fName = aOther.fName;
    fOlderValue = aOther.fOlderValue;
    fNameHash = aOther.fNameHash;
    fKeyCount = aOther.fKeyCount;
    fArrayLength = aOther.fArrayLength;
    fpScaleKeys = aOther.fpScaleKeys;
    fpRotationKeys = aOther.fpRotationKeys;
    fpPositionKeys = aOther.fpPositionKeys;
    // The source lets go of the arrays, so its destructor does not delete what this track now
    // owns.
    aOther.fpScaleKeys = nullptr;
    aOther.fpRotationKeys = nullptr;
    aOther.fpPositionKeys = nullptr;
    aOther.fArrayLength = 0;
}

void LAnimationTrack::SetName(const LString& aName)
{
    fName = aName;
    fNameHash = HashString(aName, 7, false);
}

void LAnimationTrack::SetScaleKeys(LVector3* apKeys)
{
    delete[] fpScaleKeys;
    fpScaleKeys = apKeys;
}

void LAnimationTrack::SetRotationKeys(LVector4* apKeys)
{
    delete[] fpRotationKeys;
    fpRotationKeys = apKeys;
}

void LAnimationTrack::SetPositionKeys(LVector3* apKeys)
{
    delete[] fpPositionKeys;
    fpPositionKeys = apKeys;
}
