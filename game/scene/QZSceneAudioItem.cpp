/*
 * Streams one sound of an "audio.txt" entry at a time and reports its end to the owning
 * QZSceneAudio. Play creates the player and OnSoundDone deletes it, so a non-null fpPlayer is what
 * marks the item as playing. When to play again is the owner's decision, and it may delete the
 * item during that report.
 */
#include "scene/QZSceneAudioItem.h"

#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "scene/QZSceneAudio.h"
#include "stdlib/LLog.h"
#include "util/QZOptions.h"

#include <cstdlib>

QZSceneAudioItem::QZSceneAudioItem()
    : fLooping(false), fMinInterval(-1.0f), fMaxInterval(-1.0f), fVolume(1.0f), fpPlayer(nullptr), fpOwner(nullptr)
{
}

QZSceneAudioItem::~QZSceneAudioItem()
{
    delete fpPlayer;
}

int QZSceneAudioItem::Read(const LPropertyList& aEntry, QZSceneAudio* apOwner)
{
    fpOwner = apOwner;
    bool found = false;
    fId = aEntry.GetString(LString(u"id"), &found);
    if (!found)
        return 0;
    LString sounds = aEntry.GetString(LString(u"sounds"), &found);
    if (found)
        sounds.Split(LString(u"|"), fSounds);
    else
        LASSERT_FAILURE(u"");
    QZOptions* options = QZOptions::Get();
    float master = options != nullptr ? options->volume : 1.0f;
    float factor = aEntry.GetFloat(LString(u"volume"), &found);
    // The entry's volume scales the global one: 0.5 with a global 0.8 gives 0.4, and an entry
    // without a volume gets 0.8. The product is fixed here, so items already read keep it when the
    // option changes.
    fVolume = found ? factor * master : master;
    bool looping = aEntry.GetBool(LString(u"looping"), &found);
    fLooping = found && looping;
    if (fLooping) {
        fMinInterval = -1.0f;
        fMaxInterval = -1.0f;
        return 1;
    }
    fMinInterval = aEntry.GetFloat(LString(u"minInterval"), &found);
    if (!found)
        LASSERT_FAILURE(u"");
    fMaxInterval = aEntry.GetFloat(LString(u"maxInterval"), &found);
    if (!found)
        LASSERT_FAILURE(u"");
    return 1;
}

void QZSceneAudioItem::Play()
{
    if (fpPlayer != nullptr)
        return;
    int count = fSounds.GetCount();
    LString name;
    // The remainder picks the index: with 3 sounds a draw of 7 gives index 1. A single sound needs
    // no draw.
    if (count > 0)
        name = fSounds[count > 1 ? std::rand() % count : 0];
    LISoundManager* manager = LISoundManager::Get();
    if (manager == nullptr)
        return;
    fpPlayer = manager->CreateStream(fId, LString(u"//dataroot/sounds/") + name);
    // A failed stream leaves fpPlayer null, so a later Play can try again.
    if (fpPlayer == nullptr)
        return;
    fpPlayer->SetListener(this);
    fpPlayer->SetLoop(fLooping);
    fpPlayer->Play();
    fpPlayer->SetVolume(fVolume);
}

void QZSceneAudioItem::OnSoundDone(const LString&)
{
    // The player must be gone before the owner is told, as Play refuses to start while fpPlayer is
    // set. The owner may delete this item in OnItemDone, so nothing may touch members after that
    // call.
    delete fpPlayer;
    fpPlayer = nullptr;
    if (fpOwner != nullptr)
        fpOwner->OnItemDone(this);
}

LString QZSceneAudioItem::ToString() const
{
    return FormatDump("QZSceneAudioItem", this);
}
