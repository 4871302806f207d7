/*
 * Holds the keys of one pose and moves them to and from a stream. LLipSyncData fills a track
 * either by SetPose and SetKeys from text or by Read from binary; Read collects the record in
 * locals and changes the fields last.
 */
#include "Render/LLipSyncTrack.h"

#include "Render/LLipSyncData.h"
#include "container/LHashKeyList.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

LLipSyncTrack::LLipSyncTrack() : fNameHash(0), fPoseIndex(-1), fKeyCount(0), fpTimes(nullptr), fpValues(nullptr) {}

LLipSyncTrack::~LLipSyncTrack()
{
    delete[] fpTimes;
    delete[] fpValues;
}

// An unknown name is still kept with its hash, but the index becomes -1 and the player skips the
// track.
bool LLipSyncTrack::SetPose(const LString& aName)
{
    fPoseName = aName;
    fNameHash = HashString(aName, 7, false);
    fPoseIndex = FindPhonemePose(aName);
    return fPoseIndex >= 0;
}

// The held arrays are freed first, so the arrays passed in must be different ones.
void LLipSyncTrack::SetKeys(int aCount, float* apTimes, float* apValues)
{
    delete[] fpTimes;
    delete[] fpValues;
    fKeyCount = aCount;
    fpTimes = apTimes;
    fpValues = apValues;
}

bool LLipSyncTrack::Read(LIStream& aStream)
{
    LString name;
    unsigned int hash = 0;
    int index = -1;
    int count = 0;
    if (!aStream.ReadString(name) || !aStream.ReadUInt(hash) || !aStream.ReadInt(index) || !aStream.ReadInt(count))
        return false;
    float* times = nullptr;
    float* values = nullptr;
    if (count > 0) {
        // Each key takes 8 bytes, a 4-byte time and a 4-byte value, so 100 keys need 800 left in
        // the stream.
        if (!aStream.CanRead(static_cast<long long>(count) * 8)) {
            LASSERT_FAILURE(LString(u"Invalid key count: ") + count);
            return false;
        }
        times = LNEW float[static_cast<size_t>(count)];
        values = LNEW float[static_cast<size_t>(count)];
        bool ok = times != nullptr && values != nullptr;
        for (int i = 0; ok && i < count; ++i)
            ok = aStream.ReadFloat(times[i]);
        for (int i = 0; ok && i < count; ++i)
            ok = aStream.ReadFloat(values[i]);
        if (!ok) {
            delete[] times;
            delete[] values;
            return false;
        }
    }
    fPoseName = name;
    // The hash and index are taken as stored, not worked out again from the name;
    // LLipSyncPlayer::Update checks the index range.
    fNameHash = hash;
    fPoseIndex = index;
    fKeyCount = count;
    if (count > 0) {
        delete[] fpTimes;
        delete[] fpValues;
        fpTimes = times;
        fpValues = values;
    }
    return true;
}

bool LLipSyncTrack::Write(LIStream& aStream) const
{
    bool ok = aStream.WriteString(fPoseName);
    ok = aStream.WriteUInt(fNameHash) && ok;
    ok = aStream.WriteInt(fPoseIndex) && ok;
    ok = aStream.WriteInt(fKeyCount) && ok;
    for (int i = 0; fpTimes != nullptr && i < fKeyCount; ++i)
        ok = aStream.WriteFloat(fpTimes[i]) && ok;
    for (int i = 0; fpValues != nullptr && i < fKeyCount; ++i)
        ok = aStream.WriteFloat(fpValues[i]) && ok;
    return ok;
}
