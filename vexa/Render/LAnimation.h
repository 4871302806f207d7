// LAnimation: a skeletal animation clip: named tracks, one per animated
// frame, each with one key per 1/30 s. Read from clip files in the current
// format (".kva1", Read/Write) or the older one (".kva", ReadOlderFormat).
//
// Both readers take outside data: a stored count beyond the bytes left is
// refused with one assertion, and a read that fails leaves the clip exactly
// as it was. A track may hold fewer keys than the clip; sampling then holds
// the track's own last key.
#pragma once

#include "container/LString.h"
#include "object/LIObject.h"

class LAnimationTrack;

class LAnimation : public LIObject
{
public:
    LAnimation();
    ~LAnimation() override;
    LAnimation(const LAnimation&) = delete;
    LAnimation& operator=(const LAnimation&) = delete;

    // Current format: name, track count, key count, then the tracks. With a
    // track count of 0 the former tracks are kept.
    bool Read(LIStream& aStream) override;
    // The same layout; a missing key array is written as a 0 flag.
    bool Write(LIStream& aStream) override;
    // Older format; the clip is named aPath. False on a short or damaged file.
    bool ReadOlderFormat(LIStream& aStream, const LString& aPath);
    // Reads the whole file and picks the format by the extension, ignoring
    // case: "kva1" current, "kva" older. "Animation not found." or
    // "Invalid path." and false otherwise; the clip is then left as it was.
    bool Load(const LString& aPath, bool aIsVirtualPath);
    // The object's own Load (no file) stays callable beside the file's.
    using LIObject::Load;

    // Key count / 30, in seconds.
    float GetDuration() const;
    // Logs every track: its name, the clip's key count and the clip's keys
    // (no more than the track holds). True.
    bool Print() const;

    const LString& GetName() const { return fName; }
    unsigned int GetTrackCount() const { return fTrackCount; }
    unsigned int GetKeyCount() const { return fKeyCount; }
    // Null outside the tracks.
    LAnimationTrack* GetTrack(unsigned int aIndex) const;

private:
    // Replaces name, counts and (for aTrackCount > 0) tracks.
    void Commit(const LString& aName, unsigned int aTrackCount, unsigned int aKeyCount, LAnimationTrack* apTracks);

    LString fName;
    unsigned int fTrackCount;
    unsigned int fKeyCount;
    LAnimationTrack* fpTracks;
};
