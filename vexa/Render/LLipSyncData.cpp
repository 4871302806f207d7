/*
 * Turns a lip-sync file into an array of tracks and writes it back in binary form. Load picks the
 * path: Read takes the binary record, while ParseText walks the property list, converts units and
 * puts a zero key before the listed ones. Read builds its array aside and hands it to Replace once
 * every track is in; ParseText calls Replace first and fills the tracks in place. The object owns
 * the array, and LLipSyncPlayer reads it through GetTrack.
 */
#include "Render/LLipSyncData.h"

#include "Render/LLipSyncTrack.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"

// The position in this table is the pose index that tracks store, also in binary files, and that
// LLipSyncPlayer uses for its clips, so reordering the names would make stored tracks move the
// wrong pose.
const char16_t* const PhonemePoseNames[kPhonemePoseCount] = {
    u"Phoneme_Bump",   u"Phoneme_Cage",   u"Phoneme_Church",    u"Phoneme_Earth",  u"Phoneme_Eat",
    u"Phoneme_Fave",   u"Phoneme_If",     u"Phoneme_New",       u"Phoneme_Oat",    u"Phoneme_Ox",
    u"Phoneme_Roar",   u"Phoneme_Size",   u"Phoneme_Though",    u"Phoneme_Told",   u"Phoneme_Wet",
    u"Viseme_Blink",   u"Viseme_EB_Down", u"Viseme_EB_Up",      u"Viseme_Anger",   u"Viseme_Disgust",
    u"Viseme_Frown",   u"Viseme_Happy",   u"Viseme_Sad",        u"Viseme_Smile",   u"Viseme_Squint",
    u"Viseme_Surprise", u"Viseme_Tightlipped",
};

int FindPhonemePose(const LString& aName)
{
    for (int i = 0; i < kPhonemePoseCount; ++i)
        if (aName == LString(PhonemePoseNames[i]))
            return i;
    return -1;
}

namespace {

// Smallest stored track: an empty name, hash, pose index and key count.
constexpr long long kMinTrackBytes = 4 + 2 + 4 + 4 + 4;

// The key list aKey of an entry, checked against the key count: a list of
// another length is reported, a shorter one shortens the track (with the two
// plain lines naming the line's data file when the sound is known).
LVectorFloat KeyList(const LPropertyList& aEntry, const char16_t* apKey, const char16_t* apWhat, int aEntryIndex,
                     const LString* apSound, int& aCount)
{
    bool found = false;
    LVectorFloat list = aEntry.GetVectorFloat(LString(apKey), &found);
    if (list.GetCount() != aCount) {
        LASSERT_FAILURE(LString(u"Invalid number of ") + apWhat + u".");
        // Only a shorter list lowers the count, so after both calls it fits the shorter of the
        // two. With numkeys 5, 4 times and 3 values it goes 5, 4, 3, and the fourth time is
        // ignored.
        if (list.GetCount() < aCount) {
            aCount = list.GetCount();
            if (apSound != nullptr) {
                // The last four characters are taken as the extension: "line.ogg" has 8, keeps 4
                // and is reported as "line.dat".
                const int keep = apSound->GetLength() > 4 ? apSound->GetLength() - 4 : 0;
                Report(LString(u"**** Lipsync data error ****"));
                Report(LString(u"Invalid number of ") + apWhat + u" in " + apSound->Substring(0, keep, 0) +
                       u".dat key number " + (aEntryIndex + 1));
            }
        }
    }
    return list;
}

} // namespace

LLipSyncData::LLipSyncData() : fTrackCount(0), fpTracks(nullptr) {}

LLipSyncData::~LLipSyncData()
{
    delete[] fpTracks;
}

const LLipSyncTrack* LLipSyncData::GetTrack(int aIndex) const
{
    if (fpTracks == nullptr || aIndex < 0 || aIndex >= fTrackCount)
        return nullptr;
    return &fpTracks[aIndex];
}

// Frees the held array, so pointers from GetTrack no longer hold, and takes over apTracks.
void LLipSyncData::Replace(int aCount, LLipSyncTrack* apTracks)
{
    delete[] fpTracks;
    fTrackCount = aCount;
    fpTracks = apTracks;
}

bool LLipSyncData::Load(bool aBinary, const LString& aPath, bool aIsVirtualPath)
{
    if (aBinary) {
        LMemoryStream stream(1024, -1);
        if (!stream.LoadFromFile(aPath, aIsVirtualPath))
            return false;
        return Read(stream);
    }
    LPropertyList list;
    if (!list.LoadFromFile(aPath, aIsVirtualPath))
        return false;
    return ParseText(&list);
}

bool LLipSyncData::ParseText(const LPropertyList* apList)
{
    if (apList == nullptr) {
        LASSERT_FAILURE(u"NULL arg.");
        return false;
    }
    const LPropertyList* phonemes = apList->GetList(LString(u"phonemes"));
    int count = 0;
    if (phonemes == nullptr)
        LASSERT_FAILURE(u"'phonemes' not found.");
    else
        count = phonemes->GetCount();
    if (count < 1)
        LASSERT_FAILURE(u"");
    // With no entries the count is 0 and the loop below does not run, so a missing phonemes list
    // is not read.
    Replace(count, count > 0 ? LNEW LLipSyncTrack[static_cast<size_t>(count)] : nullptr);
    if (fpTracks == nullptr)
        fTrackCount = 0;

    bool hasSound = false;
    const LString sound = apList->GetString(LString(u"sound"), &hasSound);
    for (int i = 0; i < fTrackCount; ++i) {
        const LPropertyList* entry = phonemes->GetListAt(i);
        if (entry == nullptr) {
            LASSERT_FAILURE(u"");
            // The entry keeps its default track, with pose index -1 and no keys, which the player
            // skips.
            continue;
        }
        LLipSyncTrack& track = fpTracks[i];
        bool found = false;
        const LString id = entry->GetString(LString(u"id"), &found);
        if (!found)
            LASSERT_FAILURE(u"'id' not found.");
        if (!track.SetPose(id))
            LASSERT_FAILURE(u"Invalid type.");
        int keys = entry->GetInt(LString(u"numkeys"), &found);
        if (!found)
            LASSERT_FAILURE(u"'numkeys' not found.");
        track.SetKeyCount(keys);
        if (keys <= 0)
            continue;
        // Both lists bound the count, so the arrays never exceed the file's values.
        const LString* soundName = hasSound ? &sound : nullptr;
        const LVectorFloat times = KeyList(*entry, u"times", u"times", i, soundName, keys);
        const LVectorFloat values = KeyList(*entry, u"values", u"values", i, soundName, keys);
        // The leading key (0 s, 0) comes first.
        float* keyTimes = LNEW float[static_cast<size_t>(keys) + 1];
        float* keyValues = LNEW float[static_cast<size_t>(keys) + 1];
        if (keyTimes == nullptr || keyValues == nullptr) {
            LASSERT_FAILURE(u"");
            delete[] keyTimes;
            delete[] keyValues;
            track.SetKeyCount(0);
            continue;
        }
        keyTimes[0] = 0.0f;
        keyValues[0] = 0.0f;
        for (int k = 0; k < keys; ++k) {
            // Milliseconds become seconds and percent becomes a fraction. A first key of 200 ms
            // and 50 percent is stored as 0.2 and 0.5 after the leading 0, so the weight at 0.1 s
            // is 0.25.
            keyTimes[k + 1] = times[k] / 1000.0f;
            keyValues[k + 1] = values[k] / 100.0f;
        }
        track.SetKeys(keys + 1, keyTimes, keyValues);
    }
    return true;
}

bool LLipSyncData::Read(LIStream& aStream)
{
    int count = 0;
    if (!aStream.ReadInt(count))
        return false;
    if (count <= 0)
        return true;
    // A track takes at least 18 bytes, so 1000 tracks need 18000. The 64-bit product keeps a huge
    // count from overflowing before the check, which comes ahead of the allocation.
    if (!aStream.CanRead(static_cast<long long>(count) * kMinTrackBytes)) {
        LASSERT_FAILURE(LString(u"Invalid track count: ") + count);
        return false;
    }
    LLipSyncTrack* tracks = LNEW LLipSyncTrack[static_cast<size_t>(count)];
    if (tracks == nullptr)
        return false;
    for (int i = 0; i < count; ++i)
        if (!tracks[i].Read(aStream)) {
            delete[] tracks;
            return false;
        }
    Replace(count, tracks);
    return true;
}

bool LLipSyncData::Write(LIStream& aStream)
{
    const int count = fpTracks != nullptr ? fTrackCount : 0;
    bool ok = aStream.WriteInt(count);
    // Each track is written even after a failed one, since Write stands before ok in the
    // expression.
    for (int i = 0; i < count; ++i)
        ok = fpTracks[i].Write(aStream) && ok;
    return ok;
}
