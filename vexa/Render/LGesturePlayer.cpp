/*
 * Turns a property-list script into timed keys with sampled curves, then uses those curves frame
 * by frame to set the clip time on registered characters. Loading runs from Load through ReadKeys,
 * which builds keys and curves at matching indices, to LoadAnims, which fetches the clips from a
 * shared store. Play starts the stopwatch and the frame callback; from there UpdateAnimation
 * starts the keys that are due and keeps their indices in fRunning while their curves last. A
 * character registered before loading decides the clip folder at once, and one registered later
 * has its keys' paths corrected by SetCharacter.
 */
#include "Render/LGesturePlayer.h"

#include "Gdi/LSBezier.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LCharacter.h"
#include "Render/LGestureAnimManager.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LLog.h"
#include "time/LStopwatch.h"

namespace {

const char16_t* const kRoot = u"//animations";
// Curve values snap to the clip's ends within this distance.
constexpr float kSnapLow = 0.001f;
constexpr float kSnapHigh = 0.999f;
// Character of a gender-folder path ("/ma_M/...") that holds the letter.
constexpr int kLetterIndex = 4;

// Tells paths that are used as written from those that get a gender folder: "//x/wave" is
// symbolic, "/ma_M/wave" is not. The length test comes first so that both GetAt calls stay in
// range.
bool IsSymbolicPath(const LString& aPath)
{
    return aPath.GetLength() >= 2 && aPath.GetAt(0) == u'/' && aPath.GetAt(1) == u'/';
}

} // namespace

LGesturePlayer::LGesturePlayer()
    : fKeyCount(0), fpKeys(nullptr), fPlaying(false), fNextKey(0), fCharacters(7, false), fLoaded(false),
      fpCurves(nullptr), fCurveCount(0), fRunning(8, 8), fpStopwatch(LNEW LStopwatch()), fPaused(false),
      fpListener(nullptr), fInFrameManager(false)
{
}

LGesturePlayer::~LGesturePlayer()
{
    // Stop has to come first: it takes the player out of the frame manager, so no OnFrame reaches
    // a dying object, and it still writes to the curves freed below. It also reaches into the
    // registered characters, which must therefore still exist.
    Stop();
    FreeKeys();
    FreeCurves();
    delete fpStopwatch;
    fpStopwatch = nullptr;
}

void LGesturePlayer::FreeKeys()
{
    // Each key's destructor frees its own control points; the clips belong to the store and are
    // not touched.
    delete[] fpKeys;
    fpKeys = nullptr;
    fKeyCount = 0;
}

void LGesturePlayer::FreeCurves()
{
    delete[] fpCurves;
    fpCurves = nullptr;
    fCurveCount = 0;
}

const LGestureKey* LGesturePlayer::GetKey(int aIndex) const
{
    return aIndex >= 0 && aIndex < fKeyCount ? &fpKeys[aIndex] : nullptr;
}

const LGestureCurve* LGesturePlayer::GetCurve(int aIndex) const
{
    return aIndex >= 0 && aIndex < fCurveCount ? &fpCurves[aIndex] : nullptr;
}

// Expects the id in lower case, the form in which SetCharacter stores it and ReadKeys writes it
// into the keys. Callers take null to mean that nobody is registered under the id.
LCharacter* LGesturePlayer::FindCharacter(const LString& aLowerId) const
{
    return static_cast<LCharacter*>(fCharacters.Find(aLowerId));
}

bool LGesturePlayer::Load(const LString& aPath)
{
    // Cleared before the file is opened: if reading fails, the old keys and curves remain, but
    // Play refuses them until LoadAnims succeeds.
    fLoaded = false;
    LPropertyList file;
    if (!file.LoadFromFile(aPath, true))
        return false;
    LPropertyList* keys = file.GetList(LString(u"keys"));
    if (keys == nullptr) {
        LASSERT_FAILURE(u"'keys' not found.");
        // No keys from an earlier file stay behind: Play then refuses.
        fRunning.Clear();
        FreeKeys();
        FreeCurves();
        return true;
    }
    // A failure here is logged and not returned, so a caller that wants to know whether Play will
    // work has to ask IsLoaded.
    if (!ReadKeys(*keys))
        LASSERT_FAILURE(LString());
    return true;
}

bool LGesturePlayer::ReadKeys(const LPropertyList& aKeys)
{
    // The running list holds indices into the old keys.
    fRunning.Clear();
    FreeKeys();
    FreeCurves();
    int count = 0;
    // The first pass counts the usable entries so that the key array can be made in one piece. For
    // a list, a plain value and another list the count is 2, and the second pass fills keys 0 and
    // 1.
    for (int i = 0; i < aKeys.GetCount(); ++i) {
        if (aKeys.GetListAt(i) != nullptr)
            ++count;
        else
            LASSERT_FAILURE(LString());
    }
    fpKeys = count > 0 ? LNEW LGestureKey[static_cast<size_t>(count)] : nullptr;
    fKeyCount = count;

    int k = 0;
    for (int i = 0; i < aKeys.GetCount(); ++i) {
        const LPropertyList* entry = aKeys.GetListAt(i);
        if (entry == nullptr)
            continue;
        LGestureKey& key = fpKeys[k++];
        bool found = false;
        // Script times are whole milliseconds, so 1500 becomes 1.5 seconds. A missing field is
        // logged but the key is kept, which keeps the number of keys equal to the count above.
        key.fTime = static_cast<float>(entry->GetInt(LString(u"time"), &found)) / 1000.0f;
        if (!found)
            LASSERT_FAILURE(u"'time' not found.");
        key.fCharacterId = entry->GetString(LString(u"character"), &found).ToLower();
        if (!found)
            LASSERT_FAILURE(u"'character' not found.");
        LString type = entry->GetString(LString(u"type"), &found);
        if (!found)
            LASSERT_FAILURE(u"'type' not found.");
        if (IsSymbolicPath(type)) {
            key.fClipPath = type;
        } else {
            // A path that already names a gender folder ("/ma_M/") loses it.
            if (type.GetLength() > 0 && type.GetAt(0) == u'/')
                type = type.GetLength() > 6 ? type.Substring(6, type.GetLength() - 6, 0) : LString();
            // The first two characters of the bare name choose the folder. For a male character
            // "/ma_F/maWave" is first cut to "maWave", the prefix is "ma", and the result is
            // "/ma_M/maWave".
            const LString prefix = type.GetLength() >= 2 ? type.Substring(0, 2, 0) : type;
            LCharacter* character = FindCharacter(key.fCharacterId);
            // Gender 1 gives F; any other gender, and a character not registered yet, gives M.
            // SetCharacter exchanges the letter later if that turns out wrong.
            const char16_t* letter = character != nullptr && character->GetGender() == 1 ? u"F" : u"M";
            key.fClipPath = LString(u"/") + prefix + u"_" + letter + u"/" + type;
        }
        const LVectorFloat curve = entry->GetVectorFloat(LString(u"curve"), &found);
        if (!found)
            LASSERT_FAILURE(u"'curve' not found.");
        const int values = found ? curve.GetCount() : 0;
        // The curve is a flat list of x, y pairs, so 14 values give 7 points and an odd last value
        // is dropped. With fewer than two points the key gets the default curve.
        if (values >= 4) {
            key.fPointCount = values / 2;
            key.fpPoints = LNEW LVector2[static_cast<size_t>(key.fPointCount)];
            for (int p = 0; p < key.fPointCount; ++p)
                key.fpPoints[p] = LVector2(curve[2 * p], curve[2 * p + 1]);
        } else {
            // Measures the clip by its path, which is why fClipPath is settled before the curve is
            // read.
            SetupNewCurve(key);
        }
    }

    // Curve i belongs to key i. UpdateAnimation relies on this, as one index from fRunning serves
    // both arrays.
    fpCurves = count > 0 ? LNEW LGestureCurve[static_cast<size_t>(count)] : nullptr;
    fCurveCount = count;
    for (int i = 0; i < count; ++i)
        BuildCurve(fpKeys[i], fpCurves[i]);

    // LoadAnims returns at once while this flag is set, so it must be cleared here too for calls
    // that do not come through Load.
    fLoaded = false;
    return LoadAnims();
}

void LGesturePlayer::BuildCurve(const LGestureKey& aKey, LGestureCurve& aCurve)
{
    LSBezier path;
    // A count other than 3 n + 1 is refused by the path (logged there) and
    // leaves the curve without samples: the key stops as soon as it starts.
    path.Create(aKey.fPointCount, aKey.fpPoints, true);
    LVector3* points = nullptr;
    int count = 0;
    if (path.GetSegmentCount() > 0)
        path.GetPathPoints(&points, &count);
    aCurve.fSampleCount = count;
    aCurve.fpSamples = count > 0 ? LNEW LVector2[static_cast<size_t>(count)] : nullptr;
    for (int i = 0; i < count; ++i)
        aCurve.fpSamples[i] = LVector2(points[i].x, points[i].y);
    // The path hands over the array it made, so it is freed here once x and y have been copied.
    delete[] points;
    aCurve.fCursor = 0;
}

// Replaces the key's points with two cubic segments. For a clip of 2 seconds the first runs from
// (0, 0) to (2, 1); its inner points lie on its ends, which makes it a straight line, so the clip
// plays at normal speed. The second eases from (2, 1) back to (3, 0) within one second.
bool LGesturePlayer::SetupNewCurve(LGestureKey& aKey)
{
    const float length = GetAnimLength(aKey.fClipPath);
    aKey.fLength = length;
    delete[] aKey.fpPoints;
    aKey.fpPoints = nullptr;
    aKey.fPointCount = 0;
    // Zero stands for a clip that could not be loaded as well as for one without duration. The key
    // then has no points, and BuildCurve gives it no samples.
    if (length == 0.0f) {
        LASSERT_FAILURE(u"SetupNewCurve failure.");
        return false;
    }
    aKey.fpPoints = LNEW LVector2[7];
    aKey.fPointCount = 7;
    aKey.fpPoints[0] = LVector2(0.0f, 0.0f);
    aKey.fpPoints[1] = LVector2(0.0f, 0.0f);
    aKey.fpPoints[2] = LVector2(length, 1.0f);
    aKey.fpPoints[3] = LVector2(length, 1.0f);
    aKey.fpPoints[4] = LVector2(length + 0.5f, 1.0f);
    aKey.fpPoints[5] = LVector2(length + 0.5f, 0.0f);
    aKey.fpPoints[6] = LVector2(length + 1.0f, 0.0f);
    return true;
}

float LGesturePlayer::GetAnimLength(const LString& aPath)
{
    LGestureAnimManager* store = LGestureAnimManager::Get();
    store->SetRoot(LString(kRoot));
    // A clip the store already holds belongs to someone (another key, player
    // or slot): it is only measured, never removed.
    const bool held = store->GetHandle(aPath) != 0;
    // Must come after the test above: once the clip is created, the store would report it as held
    // in either case.
    const unsigned int handle = store->CreateAnimation(aPath);
    if (handle == 0) {
        LASSERT_FAILURE(u"GetAnimLength failure.");
        return 0.0f;
    }
    LAnimation* clip = store->GetObject(handle);
    if (clip == nullptr) {
        LASSERT_FAILURE(LString(u"GetAnimLength falure. Could not load:") + aPath);
        return 0.0f;
    }
    // Read before the removal below, after which the clip pointer must not be used.
    const float length = clip->GetDuration();
    if (!held)
        store->Remove(handle);
    return length;
}

// Does nothing when the clips are already loaded. A key without a handle is tolerated, while a
// handle without a clip ends the load and leaves fLoaded false, so that Play refuses.
bool LGesturePlayer::LoadAnims()
{
    if (fLoaded)
        return true;
    if (fKeyCount == 0) {
        LASSERT_FAILURE(u"LoadAnims failure. Keys undefined.");
        return false;
    }
    LGestureAnimManager* store = LGestureAnimManager::Get();
    store->SetRoot(LString(kRoot));
    for (int i = 0; i < fKeyCount; ++i) {
        LGestureKey& key = fpKeys[i];
        const unsigned int handle = store->CreateAnimation(key.fClipPath);
        if (handle == 0) {
            // The load still counts as successful; UpdateAnimation logs the missing clip when the
            // key falls due and goes on to the next key.
            key.fpClip = nullptr;
            continue;
        }
        LAnimation* clip = store->GetObject(handle);
        if (clip == nullptr) {
            LASSERT_FAILURE(LString(u"LoadAnims falure. Could not load:") + key.fClipPath);
            return false;
        }
        key.fpClip = clip;
        // Taken from the clip just loaded, since UpdateAnimation multiplies the curve's fraction
        // by this length.
        key.fLength = clip->GetDuration();
    }
    fLoaded = true;
    return true;
}

bool LGesturePlayer::SetCharacter(const LString& aId, LCharacter* apCharacter)
{
    const LString id = aId.ToLower();
    if (fCharacters.IndexOf(id) != -1) {
        LASSERT_FAILURE(LString(u"SetCharacter failure. Duplicate id:") + aId);
        return false;
    }
    const bool registered = fCharacters.Insert(id, apCharacter);
    // Without a character there is no gender to read, and without keys there are no paths to
    // correct; ReadKeys will look the character up itself.
    if (apCharacter == nullptr || fKeyCount == 0)
        return registered;
    const char16_t letter = apCharacter->GetGender() == 1 ? u'F' : u'M';
    bool rewritten = false;
    for (int i = 0; i < fKeyCount; ++i) {
        LGestureKey& key = fpKeys[i];
        // Only gender-folder paths carry the letter; a symbolic path is kept.
        if (key.fCharacterId != id || IsSymbolicPath(key.fClipPath) || key.fClipPath.GetLength() <= kLetterIndex ||
            key.fClipPath.GetAt(kLetterIndex) == letter)
            continue;
        // For "/ma_M/maWave" and the letter F this joins "/ma_", "F" and "/maWave". Only the
        // character at kLetterIndex changes, so the length stays the same.
        const LString& path = key.fClipPath;
        const char16_t letterText[2] = {letter, 0};
        key.fClipPath = path.Substring(0, kLetterIndex, 0) + letterText +
                        path.Substring(kLetterIndex + 1, path.GetLength() - kLetterIndex - 1, 0);
        // Dropped at once so that the key cannot start the old clip if the reload below fails.
        key.fpClip = nullptr;
        rewritten = true;
    }
    if (rewritten) {
        // The clips of the other gender would otherwise stay in the keys.
        fLoaded = false;
        LoadAnims();
    }
    return registered;
}

void LGesturePlayer::Play()
{
    if (!fLoaded) {
        LASSERT_FAILURE(u"Play failure. Anims not loaded.");
        return;
    }
    if (fPaused) {
        fPaused = false;
        fpStopwatch->Resume();
    } else {
        // Only the clock goes back to zero here. The next key and the curve cursors are reset by
        // Stop, so a finished script needs Stop before it can play again.
        fpStopwatch->Reset();
        fpStopwatch->Resume();
    }
    // The flag keeps a second Play from registering the player twice; if adding fails, the next
    // Play tries again.
    if (!fInFrameManager)
        fInFrameManager = LFrameManager::Get()->AddListener(this, 0.0f);
    fPlaying = true;
}

void LGesturePlayer::Pause()
{
    if (fPaused)
        return;
    fPaused = true;
    fpStopwatch->Pause();
    // The frame manager may already be gone at this point, so it is looked up with GetExisting and
    // tested.
    if (fInFrameManager && LFrameManager::GetExisting() != nullptr)
        LFrameManager::GetExisting()->RemoveListener(this);
    fInFrameManager = false;
}

void LGesturePlayer::OnFrame()
{
    if (!fPaused)
        UpdateAnimation();
}

void LGesturePlayer::Stop()
{
    fNextKey = 0;
    if (fInFrameManager && LFrameManager::GetExisting() != nullptr)
        LFrameManager::GetExisting()->RemoveListener(this);
    fInFrameManager = false;
    for (int c = 0; c < fCharacters.GetCount(); ++c) {
        LCharacter* character = static_cast<LCharacter*>(fCharacters.GetAt(c));
        LAnimationCtrl* controller = character != nullptr ? character->GetAnimationCtrl() : nullptr;
        if (controller == nullptr)
            continue;
        // Removing a clip moves the slots above it down: collect them first.
        LAnimation* clips[LAnimationCtrl::kSlotCount] = {};
        // Slot 0 is left out on purpose of both loops, so its clip keeps running through a Stop.
        for (int s = 1; s < LAnimationCtrl::kSlotCount; ++s)
            clips[s] = controller->GetSlot(s)->clip;
        for (int s = 1; s < LAnimationCtrl::kSlotCount; ++s)
            if (clips[s] != nullptr)
                controller->RemoveAnimation(clips[s]);
    }
    for (int i = 0; i < fCurveCount; ++i)
        fpCurves[i].fCursor = 0;
    // With this cleared, the next Play starts the clock from zero instead of resuming it.
    fPaused = false;
    fPlaying = false;
}

bool LGesturePlayer::SetListener(LGesturePlayerListener* apListener)
{
    // The first listener keeps its place until it is removed; setting another one, or the same one
    // again, returns false.
    if (apListener == nullptr || fpListener != nullptr)
        return false;
    fpListener = apListener;
    return true;
}

bool LGesturePlayer::RemoveListener(LGesturePlayerListener* apListener)
{
    if (fpListener == nullptr || fpListener != apListener)
        return false;
    fpListener = nullptr;
    return true;
}

// Works in two stages: it starts the keys that are due, then moves the clips of the running ones.
// The end is tested only in a call that finds nothing running. A false return means the rest of
// this frame's work was skipped.
bool LGesturePlayer::UpdateAnimation()
{
    const float t = fpStopwatch->GetElapsed();
    // Several keys may start in one call: with times 0, 0.5 and 0.5 and t at 0.6, all three do.
    // Keys start strictly in list order, so a key listed after a later one waits for it.
    while (fNextKey < static_cast<unsigned int>(fKeyCount) && t >= fpKeys[fNextKey].fTime) {
        const LGestureKey& key = fpKeys[fNextKey];
        LCharacter* character = FindCharacter(key.fCharacterId);
        // A key whose character is not registered is passed over without a message.
        if (character != nullptr) {
            if (key.fpClip == nullptr) {
                LASSERT_FAILURE(u"UpdateAnimation failure. Animation pointer NULL.");
            } else {
                fRunning.Add(static_cast<int>(fNextKey));
                if (!character->PlayGesture(key.fpClip)) {
                    LASSERT_FAILURE(u"UpdateAnimation failure. Could not start animation.");
                    // Stepping past the key before leaving keeps the next frame from trying the
                    // same start again.
                    ++fNextKey;
                    return false;
                }
            }
        }
        ++fNextKey;
    }

    if (fRunning.GetCount() > 0) {
        // The loop walks a copy because finished keys are taken out of fRunning inside it.
        const LVectorInt running(fRunning);
        for (int r = 0; r < running.GetCount(); ++r) {
            const int index = running[r];
            const LGestureKey& key = fpKeys[index];
            LGestureCurve& curve = fpCurves[index];
            const float dt = t - key.fTime;
            int sample = -1;
            // Takes the first sample at or after dt, without interpolation: with samples at 0, 0.1
            // and 0.2 and dt at 0.15, it is the one at 0.2. Time only grows while a key runs, so
            // the search can begin at the last hit.
            for (int s = curve.fCursor; s < curve.fSampleCount; ++s) {
                if (curve.fpSamples[s].x >= dt) {
                    sample = s;
                    break;
                }
            }
            float y = 0.0f;
            if (sample >= 0) {
                y = curve.fpSamples[sample].y;
                y = y < kSnapLow ? 0.0f : (y > kSnapHigh ? 1.0f : y);
                curve.fCursor = sample;
            }
            LCharacter* character = FindCharacter(key.fCharacterId);
            if (character == nullptr) {
                LASSERT_FAILURE(u"UpdateAnimation failure. Character pointer not found.");
                return false;
            }
            if (sample >= 0) {
                // The curve gives a fraction of the clip: 0.5 on a clip of 2 seconds sets it to 1
                // second.
                character->SetAnimationTime(key.fpClip, y * key.fLength);
            } else {
                // No sample lies at or after dt, so the curve has run out or never had samples.
                // Its cursor returns to 0 so that another run searches from the start.
                fRunning.Remove(index);
                character->StopAnimation(key.fpClip, 0.0f);
                curve.fCursor = 0;
            }
        }
        // Leaves even if the last key has just ended, so the end is reported on a later frame at
        // the earliest.
        return true;
    }

    if (fNextKey >= static_cast<unsigned int>(fKeyCount)) {
        // The player leaves the frame manager before it tells the listener. Nothing is changed
        // after the callback, so a Stop or Play made inside it keeps its effect.
        if (fInFrameManager && LFrameManager::GetExisting() != nullptr)
            LFrameManager::GetExisting()->RemoveListener(this);
        fInFrameManager = false;
        if (fpListener != nullptr)
            fpListener->OnGestureDone();
    }
    return true;
}
