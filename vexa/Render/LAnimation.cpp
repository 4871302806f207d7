/*
 * Loads and saves animation clips whose tracks hold scale, rotation and position keys. Load picks
 * one of two readers by the ending of the file name. Both readers check the stored counts against
 * the bytes left, build a complete new track array in locals and hand it to Commit only at the
 * end, so a failure on the way cannot touch the clip. Commit takes over the array and frees the
 * former one; the destructor frees the last. Write produces the layout that Read takes, so the
 * field order of the two must change together.
 */
#include "Render/LAnimation.h"

#include "Render/LAnimationTrack.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"

#include <new>

namespace {

// Smallest stored current track: an empty name (count and zero unit), hash,
// key count and three flags.
constexpr long long kMinCurrentTrackBytes = 4 + 2 + 4 + 4 + 3;
// Smallest older track: a name length of 0 and the older value.
constexpr long long kMinOlderTrackBytes = 4 + 4;
// One older key: scale, rotation, position.
constexpr long long kOlderKeyBytes = 10 * 4;

// Stops at the first failing component, which leaves aOut partly filled; the callers then throw
// the whole array away.
bool ReadVector3(LIStream& aStream, LVector3& aOut)
{
    return aStream.ReadFloat(aOut.x) && aStream.ReadFloat(aOut.y) && aStream.ReadFloat(aOut.z);
}

bool ReadVector4(LIStream& aStream, LVector4& aOut)
{
    return aStream.ReadFloat(aOut.x) && aStream.ReadFloat(aOut.y) && aStream.ReadFloat(aOut.z) &&
           aStream.ReadFloat(aOut.w);
}

bool WriteVector3(LIStream& aStream, const LVector3& aValue)
{
    bool ok = aStream.WriteFloat(aValue.x);
    // The call stands before && ok, so the later components are still written after one has
    // failed, and the answer covers all of them.
    ok = aStream.WriteFloat(aValue.y) && ok;
    return aStream.WriteFloat(aValue.z) && ok;
}

bool WriteVector4(LIStream& aStream, const LVector4& aValue)
{
    bool ok = aStream.WriteFloat(aValue.x);
    ok = aStream.WriteFloat(aValue.y) && ok;
    ok = aStream.WriteFloat(aValue.z) && ok;
    return aStream.WriteFloat(aValue.w) && ok;
}

// A present-flag and, when set, aCount keys of aFloats floats each. The new
// array (null when absent) is handed out only when all of it was read.
template <typename Key>
bool ReadKeyArray(LIStream& aStream, int aCount, int aFloats, bool& aPresent, Key*& aOut)
{
    char flag = 0;
    if (!aStream.ReadByte(flag))
        return false;
    aPresent = flag != 0;
    aOut = nullptr;
    if (!aPresent)
        return true;
    // A present array of no keys stays present, so it is written back as read.
    if (aCount <= 0) {
        // One unused element stands for the empty array, because a null pointer would mean an
        // absent one to Write.
        aOut = LNEW Key[1];
        return aOut != nullptr;
    }
    // Checked before allocating, and widened first so that the product cannot overflow: 10
    // rotation keys need 10 * 4 * 4 = 160 bytes.
    if (!aStream.CanRead(static_cast<long long>(aCount) * aFloats * 4)) {
        LASSERT_FAILURE(LString(u"Invalid key count: ") + aCount);
        return false;
    }
    Key* keys = LNEW Key[static_cast<size_t>(aCount)];
    if (keys == nullptr)
        return false;
    for (int i = 0; i < aCount; ++i) {
        bool ok;
        // The size tells the key types apart at compile time: 16 bytes for a rotation, 12 for
        // scale and position. aFloats must agree with it, or the byte check above covers the wrong
        // amount.
        if constexpr (sizeof(Key) == sizeof(LVector4))
            ok = ReadVector4(aStream, keys[i]);
        else
            ok = ReadVector3(aStream, keys[i]);
        if (!ok) {
            delete[] keys;
            return false;
        }
    }
    aOut = keys;
    return true;
}

// aLength must be the number of characters in apSuffix. A shorter text is refused first, since the
// start passed to Substring would be negative.
bool EndsWithIgnoreCase(const LString& aText, const char16_t* apSuffix, int aLength)
{
    if (aText.GetLength() < aLength)
        return false;
    return aText.Substring(aText.GetLength() - aLength, aLength, 0).EqualsIgnoreCase(apSuffix);
}

} // namespace

LAnimation::LAnimation() : fTrackCount(0), fKeyCount(0), fpTracks(nullptr) {}

LAnimation::~LAnimation()
{
    delete[] fpTracks;
}

LAnimationTrack* LAnimation::GetTrack(unsigned int aIndex) const
{
    if (fpTracks == nullptr || aIndex >= fTrackCount)
        return nullptr;
    return &fpTracks[aIndex];
}

// Takes ownership of apTracks when aTrackCount is above 0. With 0, apTracks is ignored and the old
// array stays allocated, but GetTrack then answers null for every index.
void LAnimation::Commit(const LString& aName, unsigned int aTrackCount, unsigned int aKeyCount,
                        LAnimationTrack* apTracks)
{
    fName = aName;
    fTrackCount = aTrackCount;
    fKeyCount = aKeyCount;
    if (aTrackCount > 0) {
        delete[] fpTracks;
        fpTracks = apTracks;
    }
}

bool LAnimation::Read(LIStream& aStream)
{
    LString name;
    unsigned int trackCount = 0;
    unsigned int keyCount = 0;
    if (!aStream.ReadString(name) || !aStream.ReadUInt(trackCount) || !aStream.ReadUInt(keyCount))
        return false;
    if (trackCount == 0) {
        Commit(name, 0, keyCount, nullptr);
        return true;
    }
    // Each track takes at least 17 bytes, so 100 tracks need 1700 bytes left; a damaged count is
    // refused before it turns into a huge allocation.
    if (!aStream.CanRead(static_cast<long long>(trackCount) * kMinCurrentTrackBytes)) {
        LASSERT_FAILURE(LString(u"Invalid track count: ") + trackCount);
        return false;
    }
    LAnimationTrack* tracks = LNEW LAnimationTrack[trackCount];
    if (tracks == nullptr)
        return false;
    for (unsigned int t = 0; t < trackCount; ++t) {
        LAnimationTrack& track = tracks[t];
        LString trackName;
        unsigned int hash = 0;
        int count = 0;
        bool ok = aStream.ReadString(trackName) && aStream.ReadUInt(hash) && aStream.ReadInt(count);
        // Refused here because ReadKeyArray takes a count below 0 for an empty array and would let
        // it pass.
        if (ok && count < 0) {
            LASSERT_FAILURE(LString(u"Invalid key count: ") + count);
            ok = false;
        }
        bool present = false;
        LVector3* scale = nullptr;
        LVector4* rotation = nullptr;
        LVector3* position = nullptr;
        // Each array goes to its track at once, and after a failure a null goes there instead. No
        // array is then held by a local alone when the tracks are deleted below.
        ok = ok && ReadKeyArray(aStream, count, 3, present, scale);
        track.SetScaleKeys(scale);
        ok = ok && ReadKeyArray(aStream, count, 4, present, rotation);
        track.SetRotationKeys(rotation);
        ok = ok && ReadKeyArray(aStream, count, 3, present, position);
        track.SetPositionKeys(position);
        if (!ok) {
            delete[] tracks;
            return false;
        }
        // The stored hash is kept as it is, not recomputed from the name.
        track.SetName(trackName);
        track.SetNameHash(hash);
        track.SetKeyCount(count);
        track.SetArrayLength(count);
    }
    Commit(name, trackCount, keyCount, tracks);
    return true;
}

bool LAnimation::Write(LIStream& aStream)
{
    // Without an array the count is written as 0, so that a reader does not expect tracks that
    // never follow.
    const unsigned int trackCount = fpTracks != nullptr ? fTrackCount : 0;
    bool ok = aStream.WriteString(fName);
    ok = aStream.WriteUInt(trackCount) && ok;
    ok = aStream.WriteUInt(fKeyCount) && ok;
    for (unsigned int t = 0; t < trackCount; ++t) {
        const LAnimationTrack& track = fpTracks[t];
        // Never more entries than the arrays hold.
        const int count = track.GetKeyCount() < track.GetArrayLength() ? track.GetKeyCount() : track.GetArrayLength();
        ok = aStream.WriteString(track.GetName()) && ok;
        ok = aStream.WriteUInt(track.GetNameHash()) && ok;
        ok = aStream.WriteInt(track.GetKeyCount()) && ok;
        // A present array without keys is written as flag 1 with nothing after it, which
        // ReadKeyArray reads back as present and empty.
        ok = aStream.WriteByte(track.GetScaleKeys() != nullptr ? 1 : 0) && ok;
        for (int i = 0; track.GetScaleKeys() != nullptr && i < count; ++i)
            ok = WriteVector3(aStream, track.GetScaleKeys()[i]) && ok;
        ok = aStream.WriteByte(track.GetRotationKeys() != nullptr ? 1 : 0) && ok;
        for (int i = 0; track.GetRotationKeys() != nullptr && i < count; ++i)
            ok = WriteVector4(aStream, track.GetRotationKeys()[i]) && ok;
        ok = aStream.WriteByte(track.GetPositionKeys() != nullptr ? 1 : 0) && ok;
        for (int i = 0; track.GetPositionKeys() != nullptr && i < count; ++i)
            ok = WriteVector3(aStream, track.GetPositionKeys()[i]) && ok;
    }
    return ok;
}

bool LAnimation::ReadOlderFormat(LIStream& aStream, const LString& aPath)
{
    char header[8];
    unsigned int skipped = 0;
    unsigned int trackCount = 0;
    unsigned int keyCount = 0;
    // The 8 header bytes and the first number are read only to get past them; their values are not
    // checked.
    if (!aStream.Read(8, header) || !aStream.ReadUInt(skipped) || !aStream.ReadUInt(trackCount) ||
        !aStream.ReadUInt(keyCount))
        return false;
    // With 30 keys a track takes at least 8 + 30 * 40 = 1208 bytes; the characters of its name
    // come on top.
    const long long trackBytes = kMinOlderTrackBytes + static_cast<long long>(keyCount) * kOlderKeyBytes;
    // One track must fit before the product is formed, which keeps it in range.
    if (keyCount > 0x7FFFFFFFu ||
        (trackCount > 0 && (!aStream.CanRead(trackBytes) ||
                            !aStream.CanRead(static_cast<long long>(trackCount) * trackBytes)))) {
        LASSERT_FAILURE(LString(u"Invalid track or key count: ") + trackCount + u", " + keyCount);
        return false;
    }
    LAnimationTrack* tracks = trackCount > 0 ? LNEW LAnimationTrack[trackCount] : nullptr;
    if (trackCount > 0 && tracks == nullptr)
        return false;
    for (unsigned int t = 0; t < trackCount; ++t) {
        LAnimationTrack& track = tracks[t];
        unsigned int length = 0;
        unsigned int olderValue = 0;
        bool ok = aStream.ReadUInt(length);
        // Tested before the length is narrowed to int and before ReadChars gets to use it.
        if (ok && !aStream.CanRead(static_cast<long long>(length))) {
            LASSERT_FAILURE(LString(u"Invalid name length: ") + length);
            ok = false;
        }
        char* bytes = nullptr;
        ok = ok && aStream.ReadChars(static_cast<int>(length), &bytes);
        if (ok)
            track.SetName(LString(bytes)); // the text up to the first zero byte
        delete[] bytes;
        ok = ok && aStream.ReadUInt(olderValue);
        track.SetOlderValue(olderValue);
        LVector3* scale = keyCount > 0 ? LNEW LVector3[keyCount] : nullptr;
        LVector4* rotation = keyCount > 0 ? LNEW LVector4[keyCount] : nullptr;
        LVector3* position = keyCount > 0 ? LNEW LVector3[keyCount] : nullptr;
        // Handed over before the null check, so that on failure the track already holds whichever
        // arrays were allocated.
        track.SetScaleKeys(scale);
        track.SetRotationKeys(rotation);
        track.SetPositionKeys(position);
        track.SetArrayLength(static_cast<int>(keyCount));
        if (keyCount > 0 && (scale == nullptr || rotation == nullptr || position == nullptr))
            ok = false;
        // Keys are interleaved here: scale, rotation and position of key 0, then those of key 1.
        // The current format stores one whole array after another instead.
        for (unsigned int k = 0; ok && k < keyCount; ++k)
            ok = ReadVector3(aStream, scale[k]) && ReadVector4(aStream, rotation[k]) &&
                 ReadVector3(aStream, position[k]);
        if (!ok) {
            delete[] tracks;
            return false;
        }
    }
    // The older format keeps no per-track key count; with no tracks, the
    // former ones are kept as in the current format.
    Commit(aPath, trackCount, keyCount, tracks);
    return true;
}

bool LAnimation::Load(const LString& aPath, bool aIsVirtualPath)
{
    LMemoryStream stream(1024, -1);
    if (!stream.LoadFromFile(aPath, aIsVirtualPath)) {
        LASSERT_FAILURE(u"Animation not found.");
        return false;
    }
    // Only the ending is compared, without the dot. A name ending in kva1 cannot also end in kva,
    // so the order of the two tests does not matter.
    if (EndsWithIgnoreCase(aPath, u"kva1", 4))
        return Read(stream);
    if (EndsWithIgnoreCase(aPath, u"kva", 3))
        return ReadOlderFormat(stream, aPath);
    LASSERT_FAILURE(u"Invalid path.");
    return false;
}

float LAnimation::GetDuration() const
{
    // A clip of 45 keys lasts 45 / 30 = 1.5 seconds.
    return static_cast<float>(fKeyCount) / 30.0f;
}

bool LAnimation::Print() const
{
    for (unsigned int t = 0; fpTracks != nullptr && t < fTrackCount; ++t) {
        const LAnimationTrack& track = fpTracks[t];
        Report(LString(u"--------------------"));
        Report(LString(u"name:") + track.GetName());
        Report(LString(u"numkeys:") + fKeyCount);
        // The loop runs to the track's own array length, while the line above logs the clip's
        // count, so the two numbers can differ.
        const int count = track.GetArrayLength();
        for (int k = 0; k < count; ++k) {
            Report(LString(u"-----"));
            if (track.GetScaleKeys() != nullptr)
                Report(track.GetScaleKeys()[k].ToValueString());
            if (track.GetRotationKeys() != nullptr)
                Report(track.GetRotationKeys()[k].ToValueString());
            if (track.GetPositionKeys() != nullptr)
                Report(track.GetPositionKeys()[k].ToValueString());
        }
    }
    return true;
}
