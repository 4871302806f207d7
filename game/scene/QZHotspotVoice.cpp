// A hotspot's voice lines and cut scenes, and the end of a line.
#include "scene/QZHotspot.h"

#include "Render/LCharacter.h"
#include "Render/LGestureAnimManager.h"
#include "Render/LGesturePlayer.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspotMediaLists.h"
#include "scene/QZScene.h"
#include "scene/QZVoiceLine.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZSubtitle.h"
#include "util/QZOptions.h"

#include <cstdlib>

namespace {

// Played on the scene's player when a line's gesture file does not load.
const char16_t* const kFallbackGestures[] = {u"/SS_M/SS_X1_AL.kva1", u"/SS_M/SS_Y1_AR.kva1",
                                             u"/SS_M/SS_A1_AB.kva1"};

bool IsNoEntry(const LString& aText)
{
    return aText.GetLength() == 0 || aText.Equals(u"-", false);
}

} // namespace

// The line of the list (index 0 look, 1 use, 2 satisfied, 3 unsatisfied):
// entry 0 the line id (entry 2 instead at skill 0), entry 1 the speaker
// ("tarno" without one). Its played event is raised before it starts.
bool QZHotspot::PlaySound(int aIndex)
{
    const LVectorString* list = fpVoiceOvers != nullptr ? fpVoiceOvers->Get(aIndex) : nullptr;
    if (list == nullptr || list->GetCount() == 0)
        return false;
    QZOptions* options = QZOptions::Get();
    const LString id = list->GetCount() > 2 && options != nullptr && options->GetSkill() == 0 ? (*list)[2] : (*list)[0];
    const LString speakerName = list->GetCount() > 1 ? (*list)[1] : LString(u"tarno");
    const LString baseId = QZVoiceLine::BaseId(id);
    if (fpEventManager != nullptr)
        fpEventManager->AddEvent(LString(u"evt_") + fId + u"_" + baseId + u"_played", 0, true);

    if (fpVoicePlayer != nullptr)
        fpVoicePlayer->RemoveListener(this);
    delete fpVoicePlayer;
    LISoundManager* sounds = LISoundManager::Get();
    fpVoicePlayer =
        sounds != nullptr ? sounds->CreateStream(LString(u"hotspotSound"), QZVoiceLine::SoundPath(id)) : nullptr;
    if (fpVoicePlayer == nullptr) {
        LERROR(u"PlaySound failure. Could not get sound player.");
        // A line cut off above never reports its end: it ends here, so the
        // hotspot, the scene's input and its hotspots are not left waiting.
        if (fVoicePlaying)
            OnSoundDone(LString(u"hotspotSound"));
        return false;
    }
    fpVoicePlayer->SetListener(this);
    fpVoicePlayer->SetVolume(options != nullptr ? options->volume : 1.0f);

    // The speaker's gesture and lip sync; none inside a close-up.
    delete fpGesturePlayer;
    fpGesturePlayer = nullptr;
    if (fpLipSyncSpeaker != nullptr)
        fpLipSyncSpeaker->StopLipSync();
    fpLipSyncSpeaker = nullptr;
    QZScene* scene = CurrentScene();
    const char16_t* fallback = nullptr;
    if (!fInCloseUp) {
        QZCharacter* speaker = scene != nullptr ? scene->FindCharacter(speakerName) : nullptr;
        if (!StartLineGesture(baseId, speaker))
            fallback = kFallbackGestures[std::rand() % 3];
        if (speaker != nullptr)
            StartLineLipSync(baseId, speaker, LString(u"//dataroot/phonemes/") + speaker->GetHeadType());
    }

    ShowLineSubtitle(baseId);
    if (scene != nullptr) {
        scene->SetInputEnabled(false);
        scene->SetHotspotsEnabled(false);
    }
    fVoicePlaying = true;
    fpVoicePlayer->Play();

    PlayLineMotion();
    if (fpGesturePlayer == nullptr && fallback != nullptr) {
        LGestureAnimManager* clips = LGestureAnimManager::Get();
        QZCharacter* player = scene != nullptr ? scene->GetPlayer() : nullptr;
        if (clips != nullptr && player != nullptr && clips->SetRoot(LString(u"//animations"))) {
            const unsigned int handle = clips->CreateAnimation(LString(fallback));
            LAnimation* clip = handle != 0 ? clips->GetObject(handle) : nullptr;
            if (clip != nullptr)
                player->PlayGesture(clip);
        }
    }
    if (fpCursor != nullptr)
        fpCursor->RestoreCursor(fId);
    return true;
}

// The cut-scene list of the index: movie, scene, viewpoint, a state set
// true and an event raised when it finishes ("" or "-" for none).
bool QZHotspot::PlayCutScene(int aIndex, const LVectorString* apMoreEvents, const LVectorString* apMoreChanges)
{
    const LVectorString* list = fpCutScenes != nullptr ? fpCutScenes->Get(aIndex) : nullptr;
    if (list == nullptr || list->GetCount() == 0 || list->GetCount() > 5)
        return false;
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    if (player == nullptr)
        return false;
    if (fpCursor != nullptr)
        fpCursor->ShowCursor(true);
    const LString scene = list->GetCount() > 1 ? (*list)[1] : LString();
    const LString viewpoint = list->GetCount() > 2 ? (*list)[2] : LString();
    if (!IsNoEntry(scene))
        player->SetTarget(scene, viewpoint);
    else if (!IsNoEntry(viewpoint))
        player->SetTarget(LString(u"-"), viewpoint);
    LVectorString changes;
    const LString state = list->GetCount() > 3 ? (*list)[3] : LString();
    if (!IsNoEntry(state)) {
        changes.Add(state);
        changes.Add(LString(u"boolean"));
        changes.Add(LString(u"true"));
        // The state opens another full screen: the target loads at black.
        player->stayBlack = true;
    }
    player->SetStateChanges(changes);
    const LString event = list->GetCount() > 4 ? (*list)[4] : LString();
    if (!IsNoEntry(event)) {
        LVectorString events;
        events.Add(event);
        player->SetDoneEvents(events);
    }
    // The caller's own done events and state settings go with the cut scene.
    if (apMoreEvents != nullptr)
        player->AddDoneEvents(*apMoreEvents);
    if (apMoreChanges != nullptr)
        player->AddStateChanges(*apMoreChanges);
    player->PlayMovie((*list)[0]);
    return true;
}

void QZHotspot::OnSoundDone(const LString&)
{
    FinishLine();
    if (!fInCloseUp) {
        if (QZScene* scene = CurrentScene()) {
            scene->SetInputEnabled(true);
            scene->SetHotspotsEnabled(true);
        }
    }
}

bool QZHotspot::StartLineGesture(const LString& aLineId, LCharacter* apSpeaker)
{
    delete fpGesturePlayer;
    fpGesturePlayer = LNEW LGesturePlayer();
    if (fpGesturePlayer == nullptr)
        return false;
    if (!fpGesturePlayer->Load(LString(u"//gestures/") + aLineId + u".gk")) {
        delete fpGesturePlayer;
        fpGesturePlayer = nullptr;
        return false;
    }
    if (apSpeaker != nullptr)
        fpGesturePlayer->SetCharacter(LString(u"primary"), apSpeaker);
    return true;
}

void QZHotspot::StartLineLipSync(const LString& aLineId, LCharacter* apSpeaker, const LString& aPhonemeFolder)
{
    fpLipSyncSpeaker = nullptr;
    if (apSpeaker != nullptr &&
        apSpeaker->LoadLipSync(LString(u"//dataroot/lipsync/") + aLineId + u".dat", aPhonemeFolder))
        fpLipSyncSpeaker = apSpeaker;
}

void QZHotspot::ShowLineSubtitle(const LString& aLineId)
{
    QZVoiceLine::ShowSubtitle(aLineId);
}

void QZHotspot::PlayLineMotion()
{
    if (fpLipSyncSpeaker != nullptr)
        fpLipSyncSpeaker->PlayLipSync();
    if (fpGesturePlayer != nullptr)
        fpGesturePlayer->Play();
}

// The end of a line: the subtitle goes, the players are deleted, the
// speaker stops talking, and the scene (outside close-ups) and the cursor
// come back.
void QZHotspot::FinishLine()
{
    fVoicePlaying = false;
    if (QZSubtitle* subtitle = QZSubtitle::Get())
        subtitle->Hide();
    if (fpVoicePlayer != nullptr)
        fpVoicePlayer->RemoveListener(this);
    delete fpVoicePlayer;
    fpVoicePlayer = nullptr;
    delete fpGesturePlayer;
    fpGesturePlayer = nullptr;
    if (fpLipSyncSpeaker != nullptr)
        fpLipSyncSpeaker->StopLipSync();
    fpLipSyncSpeaker = nullptr;
    if (!fInCloseUp && fpScene != nullptr) {
        fpScene->SetInputEnabled(true);
        fpScene->SetMouseLock(false);
    }
    if (fpCursor != nullptr)
        fpCursor->ShowCursor(true);
}
