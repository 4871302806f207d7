// LGesturePlayer: plays a gesture script (".gk" under "//gestures/"): timed
// keys, each starting a clip in a secondary slot of one of the speaking
// characters and then driving that clip's time along a sampled Bezier curve.
// Clips are resolved in the folder of the character's gender and held by the
// gesture clip store. Once started the player runs as a per-frame listener
// (priority 0) until every key has played, then tells its listener once.
//
// Contracts: characters and the listener are not owned. Each curve's cursor
// only moves forward while its key runs. A player that finished stays loaded
// and can play again after Stop.
#pragma once

#include "LVector2.h"
#include "container/LHashKeyList.h"
#include "container/LString.h"
#include "container/LVectorInt.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LAnimation;
class LCharacter;
class LPropertyList;
class LStopwatch;

struct LGestureKey
{
    LGestureKey() = default;
    ~LGestureKey() { delete[] fpPoints; }
    LGestureKey(const LGestureKey&) = delete;
    LGestureKey& operator=(const LGestureKey&) = delete;

    // Seconds after Play.
    float fTime = 0.0f;
    LString fClipPath;
    // Owned by the gesture clip store; null until the clips are loaded.
    LAnimation* fpClip = nullptr;
    // The clip's duration in seconds.
    float fLength = 0.0f;
    // Lower case.
    LString fCharacterId;
    int fPointCount = 0;
    LVector2* fpPoints = nullptr;
};

// Samples (x: seconds since the key started, y: fraction of the clip).
struct LGestureCurve
{
    LGestureCurve() = default;
    ~LGestureCurve() { delete[] fpSamples; }
    LGestureCurve(const LGestureCurve&) = delete;
    LGestureCurve& operator=(const LGestureCurve&) = delete;

    LVector2* fpSamples = nullptr;
    int fSampleCount = 0;
    // Index of the last sample used.
    int fCursor = 0;
};

class LGesturePlayerListener
{
public:
    virtual ~LGesturePlayerListener() = default;
    virtual void OnGestureDone() = 0;
};

class LGesturePlayer : public LBase, public LFrameListener
{
public:
    LGesturePlayer();
    // Leaves the frame manager and stops; the characters stay.
    ~LGesturePlayer() override;
    LGesturePlayer(const LGesturePlayer&) = delete;
    LGesturePlayer& operator=(const LGesturePlayer&) = delete;

    // False only when the file cannot be read. A file without "keys" leaves
    // the player without keys (and not loaded).
    bool Load(const LString& aPath);
    // Builds keys and curves from the "keys" list and loads the clips.
    // Entries that are not lists are left out.
    bool ReadKeys(const LPropertyList& aKeys);
    // The default curve: forward over the clip's length L, back to 0 by L + 1.
    bool SetupNewCurve(LGestureKey& aKey);
    // The clip's duration; a clip the store did not hold before is removed
    // again, one it held (for another key, player or slot) stays.
    float GetAnimLength(const LString& aPath);
    bool LoadAnims();
    // Registers the character under the lower-case id and points that id's
    // keys at the clips of the character's gender, reloading them when a
    // path changed.
    bool SetCharacter(const LString& aId, LCharacter* apCharacter);

    void Play();
    void Pause();
    // Back to the first key; every clip in slots 1 to 6 of every registered
    // character is removed.
    void Stop();
    void OnFrame() override;
    bool UpdateAnimation();

    bool SetListener(LGesturePlayerListener* apListener);
    bool RemoveListener(LGesturePlayerListener* apListener);

    int GetKeyCount() const { return fKeyCount; }
    const LGestureKey* GetKey(int aIndex) const;
    const LGestureCurve* GetCurve(int aIndex) const;
    bool IsLoaded() const { return fLoaded; }
    bool IsPlaying() const { return fPlaying; }
    bool IsPaused() const { return fPaused; }
    const LVectorInt& GetRunning() const { return fRunning; }

private:
    void FreeKeys();
    void FreeCurves();
    void BuildCurve(const LGestureKey& aKey, LGestureCurve& aCurve);
    LCharacter* FindCharacter(const LString& aLowerId) const;

    int fKeyCount;
    LGestureKey* fpKeys;
    bool fPlaying;
    unsigned int fNextKey;
    LHashKeyList fCharacters;
    bool fLoaded;
    LGestureCurve* fpCurves;
    int fCurveCount;
    LVectorInt fRunning;
    LStopwatch* fpStopwatch;
    bool fPaused;
    LGesturePlayerListener* fpListener;
    bool fInFrameManager;
};
