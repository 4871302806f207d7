// LLipSyncData: the lip-sync tracks of one voice line, one per facial pose
// used. Loaded from the text form (a property list of "phonemes" entries,
// times in milliseconds, weights in percent), or from the binary form, which
// stores the tracks exactly as held (seconds, 0..1, with the leading zero
// key the text form gains).
//
// The binary reader takes outside data: a count beyond the bytes left is
// refused with one assertion and a failed read keeps the former tracks.
#pragma once

#include "stdlib/LISerializable.h"

class LLipSyncTrack;
class LPropertyList;
class LString;

// The 27 facial poses, in index order.
constexpr int kPhonemePoseCount = 27;
extern const char16_t* const PhonemePoseNames[kPhonemePoseCount];
// The index of the name in PhonemePoseNames (exact match), or -1.
int FindPhonemePose(const LString& aName);

class LLipSyncData : public LISerializable
{
public:
    LLipSyncData();
    ~LLipSyncData() override;
    LLipSyncData(const LLipSyncData&) = delete;
    LLipSyncData& operator=(const LLipSyncData&) = delete;

    // Binary: the whole file through Read; text: the property list through
    // ParseText. False when the file cannot be loaded.
    bool Load(bool aBinary, const LString& aPath, bool aIsVirtualPath);
    // Every problem is logged and parsing goes on; false only without a list.
    bool ParseText(const LPropertyList* apList);

    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    int GetTrackCount() const { return fTrackCount; }
    // Null outside the tracks.
    const LLipSyncTrack* GetTrack(int aIndex) const;

private:
    void Replace(int aCount, LLipSyncTrack* apTracks);

    int fTrackCount;
    LLipSyncTrack* fpTracks;
};
