// QZSceneAudioItem: one entry of a scene's "audio.txt", a sound that loops or
// is replayed by its QZSceneAudio after a random pause. Deleting the item
// stops and deletes the sound it plays.
#pragma once

#include "Sound/LSoundListener.h"
#include "container/LString.h"
#include "container/LVectorString.h"
#include "object/LBase.h"

class LISoundPlayer;
class LPropertyList;
class QZSceneAudio;

class QZSceneAudioItem : public LBase, public LSoundListener
{
public:
    QZSceneAudioItem();
    ~QZSceneAudioItem() override;

    // Reads one entry; 0 when it has no "id". A missing "sounds" or interval
    // reports an assertion and the item is kept.
    int Read(const LPropertyList& aEntry, QZSceneAudio* apOwner);
    // Streams one of the sounds from "//dataroot/sounds/"; nothing when a
    // sound already plays or the file cannot be streamed.
    void Play();
    bool IsPlaying() const { return fpPlayer != nullptr; }
    void OnSoundDone(const LString& aId) override;

    LString ToString() const override;

    const LString& GetId() const { return fId; }
    bool IsLooping() const { return fLooping; }
    float GetMinInterval() const { return fMinInterval; }
    float GetMaxInterval() const { return fMaxInterval; }
    float GetVolume() const { return fVolume; }

private:
    LString fId;
    LVectorString fSounds;
    bool fLooping;
    float fMinInterval;
    float fMaxInterval;
    float fVolume;
    LISoundPlayer* fpPlayer;
    QZSceneAudio* fpOwner;
};
