/*
 * Plays one interview passage: spoken lines, subtitles and scene cuts, each a track with its own
 * list of start times counted from the call to Play. Create reads the lists, Play rewinds them and
 * registers for frames and keys, and OnFrame then starts whatever is due. A track whose next time
 * is -1 has nothing pending; the sound track gets its next time only when OnSoundDone reports the
 * end of the line before. The passage ends through Finish, either when the last subtitles have
 * been read, on Space, or at once without sound times. Finish then calls the listener or hands
 * over to bargaining.
 */
#include "interview/QZInterviewSequence.h"

#include "Input/LKeyboard.h"
#include "Render/LCharacter.h"
#include "Render/LGesturePlayer.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewSequenceListener.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZCharacter.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "ui/QZSubtitle.h"
#include "util/QZOptions.h"

namespace {

// Gesture roles by position in a line's character code.
const char16_t* const kRoles[3] = {u"primary", u"secondary", u"tertiary"};

// Looked up anew on each call and possibly null. A caller that ends the interview must ask again
// rather than keep the pointer it had.
QZScene* CurrentScene()
{
    QZSceneManager* scenes = QZSceneManager::Get();
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

// Out of range gives -1, the same value that marks a track as idle, so a list without that entry
// simply leaves its track unstarted.
float At(const LVectorFloat& aTimes, int aIndex)
{
    return aIndex >= 0 && aIndex < aTimes.GetCount() ? aTimes[aIndex] : -1.0f;
}

LString At(const LVectorString& aTexts, int aIndex)
{
    return aIndex >= 0 && aIndex < aTexts.GetCount() ? aTexts[aIndex] : LString();
}

// Null for a missing interview, an empty letter or an unknown one, and callers then leave that
// character out. The cast is unchecked: the list must hold LCharacter objects.
LCharacter* Character(QZInterview* apInterview, const LString& aLetter)
{
    LHashKeyList* characters = apInterview != nullptr ? apInterview->GetCharacters() : nullptr;
    return characters != nullptr && aLetter.GetLength() > 0 ? static_cast<LCharacter*>(characters->Find(aLetter))
                                                           : nullptr;
}

} // namespace

// The timer, frame manager and subtitle bar are fetched once here and kept, so one that is null
// now stays null for this sequence. The keyboard is looked up at each use instead.
QZInterviewSequence::QZInterviewSequence()
    : fSubtitleIndex(0), fSoundIndex(0), fViewpointIndex(0), fNoSkip(false), fDone(false), fBargain(false),
      fStartTime(0.0f), fNextSoundTime(-1.0f), fNextSubtitleTime(-1.0f), fNextViewpointTime(-1.0f),
      fpTimer(LITimer::Get()), fpFrameManager(LFrameManager::Get()), fpSoundPlayer(nullptr),
      fpGesturePlayer(nullptr), fpSubtitle(QZSubtitle::Get()), fpLipSyncCharacter(nullptr), fpInterview(nullptr),
      fpListener(nullptr), fSoundFailed(false), fPlaying(false), fEnding(false), fEndTime(0.0f)
{
    if (fpSubtitle != nullptr)
        fpSubtitle->SetPosition(0.0f, 500.0f);
}

QZInterviewSequence::~QZInterviewSequence()
{
    // Frames and keys are heard only while playing.
    if (fPlaying) {
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
        if (LKeyboard* keyboard = LKeyboard::Get())
            keyboard->RemoveListener(this);
    }
    // Needed even when not playing, since the sound and gesture players are owned here. After a
    // normal end they are already null and this does nothing.
    StopLine();
}

LString QZInterviewSequence::ToString() const
{
    return FormatDump("QZInterviewSequence", this);
}

int QZInterviewSequence::Create(const LString& aName, const LPropertyList* apRecord, QZInterview* apInterview)
{
    if (apInterview == nullptr)
        LASSERT_FAILURE(u"NULL arg.");
    fpInterview = apInterview;
    fName = aName;
    fNoSkip = false;
    // A null record reads as an empty list, so everything below takes one path.
    const LPropertyList empty;
    const LPropertyList& record = apRecord != nullptr ? *apRecord : empty;

    bool found = false;
    // The flag is stored as text: only "true", in either case, forbids skipping. Any other text,
    // or no entry, allows it.
    fNoSkip = record.GetString(LString(u"noskip"), &found).EqualsIgnoreCase(u"true") && found;
    fSounds = record.GetVectorString(LString(u"sounds"), &found);
    fSoundTimes = record.GetVectorFloat(LString(u"soundtimes"), &found);
    if (!found)
        LASSERT_FAILURE(u"Property not found: 'soundtimes'.");
    const LPropertyList* subtitles = record.GetList(LString(u"subtitles"));
    if (subtitles == nullptr)
        LASSERT_FAILURE(u"List not found: 'subtitles'.");
    fSubtitleTimes = record.GetVectorFloat(LString(u"subtitletimes"), &found);
    if (!found)
        LASSERT_FAILURE(u"Property not found: 'subtitletimes'.");
    // Nothing is reported when one of these five is missing; each read overwrites the found flag
    // of the one before.
    fViewpoints = record.GetVectorString(LString(u"viewpoints"), &found);
    fViewpointTimes = record.GetVectorFloat(LString(u"viewpointtimes"), &found);
    fTargetScene = record.GetString(LString(u"targetscene"), &found);
    fCharacters = record.GetVectorString(LString(u"characters"), &found);
    fBargain = record.GetBool(LString(u"bargain"), &found);

    fSubtitles.clear();
    // Each entry adds a line, even an incomplete one, so that line i keeps matching subtitle time
    // i. If the second of three entries is broken, the third still uses the third time.
    for (int i = 0; subtitles != nullptr && i < subtitles->GetCount(); ++i) {
        const LPropertyList* entry = subtitles->GetListAt(i);
        Subtitle line{nullptr, LString(), false};
        const LString font = entry != nullptr ? entry->GetString(LString(u"font"), &found) : LString();
        if (entry == nullptr || !found)
            LASSERT_FAILURE(u"'font' not found.");
        else if (fpInterview != nullptr)
            line.font = fpInterview->GetFont(font);
        const LString id = entry != nullptr ? entry->GetString(LString(u"subtitle"), &found) : LString();
        if (entry == nullptr || !found)
            LASSERT_FAILURE(u"'subtitle' not found.");
        else if (fpInterview != nullptr)
            fpInterview->GetSubtitle(id, line.text);
        const LString type = entry != nullptr ? entry->GetString(LString(u"type"), &found) : LString();
        if (entry == nullptr || !found)
            LASSERT_FAILURE(u"'type' not found.");
        // Any type other than "replace" makes the line append to the text already up.
        line.replace = type.EqualsIgnoreCase(u"replace");
        fSubtitles.push_back(line);
    }

    // A first cut named "string..." stands for no cuts at all.
    if (fViewpoints.GetCount() > 0 && fViewpoints[0].Substring(0, 6, 0).EqualsIgnoreCase(u"string")) {
        // With the names gone, Play leaves the cut track idle and SetLastCut changes nothing at
        // the end.
        fViewpoints.Clear();
        fViewpointTimes.Clear();
    }
    return 1;
}

int QZInterviewSequence::Play(QZInterviewSequenceListener* apListener)
{
    if (apListener == nullptr)
        LASSERT_FAILURE(u"NULL arg.");
    fpListener = apListener;
    // Times in the record are offsets from here: started at 40, a line with time 2.5 is due at
    // 42.5. Without a timer the clock stands at 0, and only offsets of 0 ever come due.
    fStartTime = fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
    fSoundIndex = 0;
    fNextSoundTime = fSoundTimes.GetCount() > 0 ? fSoundTimes[0] : -1.0f;
    fDone = false;
    fSoundFailed = false;
    fEnding = false;
    fEndTime = 0.0f;
    fSubtitleIndex = 0;
    // Times without any subtitle leave the track idle; otherwise PlaySubtitle would be called with
    // no line to show.
    fNextSubtitleTime = !fSubtitles.empty() ? At(fSubtitleTimes, 0) : -1.0f;
    fNextViewpointTime = -1.0f;
    fViewpointIndex = 0;
    if (fViewpoints.GetCount() > 0)
        fNextViewpointTime = At(fViewpointTimes, 0);
    if (fpFrameManager != nullptr)
        fpFrameManager->AddListener(this, 0.0f);
    if (LKeyboard* keyboard = LKeyboard::Get())
        keyboard->AddListener(this, 0.0f);
    // From here on Space is heeded and the destructor knows it has listeners to remove.
    fPlaying = true;
    return 1;
}

void QZInterviewSequence::OnFrame()
{
    // Without sound times no line can end the passage: it ends at once.
    if (fSoundTimes.GetCount() == 0) {
        Finish(false);
        return;
    }
    // In this phase no further cuts are started; Finish sets the last one.
    if (fEnding) {
        FinishWhenRead();
        return;
    }
    const float now = fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
    // The next time is set only after the previous line has ended, so lines never overlap. With
    // times 0 and 3 and a first line that lasts until 5, the second starts on the first frame
    // after 5.
    if (fNextSoundTime >= 0.0f && fStartTime + fNextSoundTime <= now)
        PlaySound();
    if (fDone)
        return;
    // A subtitle that is due but must wait is tried again on the next frame, so it may appear late
    // but is not dropped here. Cuts do not wait.
    if (fNextSubtitleTime >= 0.0f && fStartTime + fNextSubtitleTime <= now && SubtitleReady())
        PlaySubtitle();
    if (fNextViewpointTime >= 0.0f && fStartTime + fNextViewpointTime <= now)
        PlayViewpoint();
}

void QZInterviewSequence::SetLineState(bool aPlaying)
{
    LStateManager* states = LStateManager::Get();
    if (states == nullptr)
        return;
    // The name comes from the current sound index, so call this before the index moves on. Sound
    // "a01" gives "sta_interview_a01".
    const LString id = LString(u"sta_interview_") + At(fSounds, fSoundIndex);
    if (!aPlaying) {
        states->SetState(id, LString(u"boolean"), LString(u"false"), true);
        return;
    }
    LIState* state = LNEW LIState();
    if (state == nullptr)
        return;
    const bool on = true;
    state->Set(id, LIState::TYPE_BOOLEAN, &on);
    // An accepted state is left to the manager; only a refused one is deleted here.
    if (!states->AddState(state, true, true))
        delete state;
}

int QZInterviewSequence::PlaySound()
{
    fNextSoundTime = -1.0f;
    // Frees what the previous line left before the pointers are overwritten.
    StopLine();
    const LString id = At(fSounds, fSoundIndex);
    // Set before the stream is opened, so the state is on even for a line that fails to start.
    SetLineState(true);

    LISoundManager* sounds = LISoundManager::Get();
    fpSoundPlayer = sounds != nullptr ? sounds->CreateStream(LString(u"sequenceSound"),
                                                             LString(u"//sounds/") + id + u".ogg")
                                      : nullptr;
    if (fpSoundPlayer == nullptr) {
        LERROR(u"Using temp sound.");
        fpSoundPlayer = sounds != nullptr ? sounds->CreateStream(LString(u"sequenceSound"),
                                                                 LString(u"//sounds/temp.ogg"))
                                          : nullptr;
    }
    if (fpSoundPlayer == nullptr) {
        LERROR(u"Failed to start sound.");
        // No sound is now pending and the index stays put, so the sound track stands still while
        // subtitles and cuts keep running.
        fSoundFailed = true;
        return 0;
    }
    fpSoundPlayer->SetListener(this);
    if (QZOptions* options = QZOptions::Get())
        fpSoundPlayer->SetVolume(options->volume);

    // Gestures: the code's letters name the characters by role, bound from
    // the last role to the first.
    LString primary;
    if (fSoundIndex < fCharacters.GetCount()) {
        const LString code = fCharacters[fSoundIndex];
        fpGesturePlayer = LNEW LGesturePlayer();
        const int length = code.GetLength();
        // Code "AB" binds "B" as secondary, then "A" as primary. An empty code or one longer than
        // three letters binds nobody and leaves the line without a speaker for lip sync.
        if (length >= 1 && length <= 3) {
            primary = code.Substring(0, 1, 0);
            for (int role = length - 1; fpGesturePlayer != nullptr && role >= 0; --role) {
                if (LCharacter* character = Character(fpInterview, code.Substring(role, 1, 0)))
                    fpGesturePlayer->SetCharacter(LString(kRoles[role]), character);
            }
        }
        if (fpGesturePlayer != nullptr && !fpGesturePlayer->Load(LString(u"//gestures/") + id + u".gk")) {
            delete fpGesturePlayer;
            fpGesturePlayer = nullptr;
        }
    }

    fpLipSyncCharacter = nullptr;
    // Only the primary character speaks. The pointer is kept only if loading succeeded, so
    // StopLine never stops a character this line did not start.
    if (LCharacter* speaker = Character(fpInterview, primary)) {
        if (speaker->LoadLipSync(LString(u"//dataroot/lipsync/") + id + u".dat",
                                 LString(u"//dataroot/phonemes/") + speaker->GetHeadType()))
            fpLipSyncCharacter = speaker;
    }

    // The pocket list is keyed by sound id, and an entry counts only if it has both "anim" and
    // "object".
    LString pocketClip;
    LString pocketObject;
    bool pocket = false;
    QZInterviewManager* manager = QZInterviewManager::Get();
    const LPropertyList* objects = manager != nullptr ? manager->GetPocketObjects() : nullptr;
    const LPropertyList* entry = objects != nullptr && id.GetLength() > 0 ? objects->GetList(id) : nullptr;
    if (entry != nullptr) {
        bool hasClip = false;
        bool hasObject = false;
        pocketClip = entry->GetString(LString(u"anim"), &hasClip);
        pocketObject = entry->GetString(LString(u"object"), &hasObject);
        pocket = hasClip && hasObject;
    }

    // All loading is done by now, so that mouth, sound and gestures start together.
    if (fpLipSyncCharacter != nullptr)
        fpLipSyncCharacter->PlayLipSync();
    fpSoundPlayer->Play();
    if (fpGesturePlayer != nullptr)
        fpGesturePlayer->Play();
    if (pocket) {
        QZScene* scene = CurrentScene();
        QZCharacter* player = scene != nullptr ? scene->GetPlayer() : nullptr;
        if (player != nullptr)
            player->SetPocketAnimation(pocketClip, pocketObject == LString(u"badge") ? 0 : 1);
    }
    return 1;
}

void QZInterviewSequence::PlaySubtitle()
{
    // Cleared first, so that a bad index is reported once and not on every frame.
    fNextSubtitleTime = -1.0f;
    if (fSubtitleIndex < 0 || fSubtitleIndex >= static_cast<int>(fSubtitles.size())) {
        LString message(u"PlaySubtitle failure. Index not found:");
        message += fSubtitleIndex;
        LASSERT_FAILURE(message);
        return;
    }
    const Subtitle& line = fSubtitles[fSubtitleIndex];
    if (fpSubtitle != nullptr) {
        if (line.replace)
            fpSubtitle->SetText(line.text, line.font);
        else
            fpSubtitle->AppendText(line.text, line.font);
        // Not "shown" alone: a bar still fading out from the line before is
        // shown again.
        fpSubtitle->KeepShown();
    }
    ++fSubtitleIndex;
    // If there are more times than subtitles, the surplus time comes due and ends in the failure
    // above: three times with two lines fail at index 2, and the track stops.
    if (fSubtitleIndex < fSubtitleTimes.GetCount())
        fNextSubtitleTime = fSubtitleTimes[fSubtitleIndex];
}

// Without a bar or a valid line the answer is true, so that the caller goes on to PlaySubtitle,
// which copes with both. False would keep FinishWhenRead waiting for good.
bool QZInterviewSequence::SubtitleReady() const
{
    if (fpSubtitle == nullptr || fSubtitleIndex < 0 || fSubtitleIndex >= static_cast<int>(fSubtitles.size()))
        return true;
    // An appended line keeps the first; it waits only for an appended line
    // it would replace.
    const float wait = fSubtitles[fSubtitleIndex].replace ? fpSubtitle->GetTimeToRead()
                                                          : fpSubtitle->GetTimeToReadAppended();
    return wait <= 0.0f;
}

// Called when the last line ends and then on each frame until it finishes. With an end time of 12,
// a subtitle due at 10 that was held back is still shown, while one due at 13 is dropped.
void QZInterviewSequence::FinishWhenRead()
{
    // Subtitles due after the last line's end are never shown.
    if (fNextSubtitleTime >= 0.0f && fNextSubtitleTime > fEndTime)
        fNextSubtitleTime = -1.0f;
    if (fNextSubtitleTime >= 0.0f) {
        if (!SubtitleReady())
            return;
        PlaySubtitle();
        // Another subtitle was due before the end: it gets its turn on a later frame, once this
        // one allows it.
        if (fNextSubtitleTime >= 0.0f && fNextSubtitleTime <= fEndTime)
            return;
        fNextSubtitleTime = -1.0f;
    }
    if (fpSubtitle != nullptr && fpSubtitle->GetTimeToRead() > 0.0f)
        return;
    fEnding = false;
    Finish(false);
}

// The index advances even when there is no scene, so a cut that comes due then is lost, not
// postponed.
void QZInterviewSequence::PlayViewpoint()
{
    fNextViewpointTime = -1.0f;
    if (QZScene* scene = CurrentScene())
        scene->SetCut(At(fViewpoints, fViewpointIndex));
    ++fViewpointIndex;
    if (fViewpointIndex < fViewpointTimes.GetCount())
        fNextViewpointTime = fViewpointTimes[fViewpointIndex];
}

// Can be called repeatedly, since each pointer is nulled. The players are owned and deleted; the
// lip-sync character belongs elsewhere and is only stopped.
void QZInterviewSequence::StopLine()
{
    if (fpSoundPlayer != nullptr) {
        fpSoundPlayer->RemoveListener(this);
        delete fpSoundPlayer;
        fpSoundPlayer = nullptr;
    }
    delete fpGesturePlayer;
    fpGesturePlayer = nullptr;
    if (fpLipSyncCharacter != nullptr) {
        fpLipSyncCharacter->StopLipSync();
        fpLipSyncCharacter = nullptr;
    }
}

void QZInterviewSequence::OnSoundDone(const LString&)
{
    StopLine();
    // Must come before the index advances, or the next line's state would be cleared instead.
    SetLineState(false);
    ++fSoundIndex;
    // The count of sound times, not of sounds, decides how many lines the passage has.
    if (fSoundIndex < fSoundTimes.GetCount()) {
        fNextSoundTime = fSoundTimes[fSoundIndex];
        return;
    }
    // The last line has ended: what it said stays up until read.
    fEnding = true;
    // Made relative to the start, so that it compares directly with the subtitle times.
    fEndTime = (fpTimer != nullptr ? fpTimer->GetTime() : 0.0f) - fStartTime;
    FinishWhenRead();
}

void QZInterviewSequence::OnKeyDown(int aScanCode)
{
    if (aScanCode != LKeyboard::kSpace || !fPlaying)
        return;
    // A talk whose scene another screen covers takes no key.
    QZInterviewManager* interviews = QZInterviewManager::GetExisting();
    QZInterview* interview = interviews != nullptr ? interviews->GetCurrentInterview() : nullptr;
    if (interview != nullptr && interview->IsRunning() && interview->IsCovered())
        return;
    // A line that could not be opened never ends by itself: Space is then
    // the only way on, even where skipping is otherwise forbidden.
    if (fNoSkip && !fSoundFailed)
        return;
    StopLine();
    // The skipped passage's subtitle goes with it: the player chose not to
    // read it, and the next passage's first line must not wait for it.
    if (fpSubtitle != nullptr)
        fpSubtitle->HideUnread();
    SetLastCut();
    SetLineState(false);
    Finish(true);
}

void QZInterviewSequence::OnKeyUp(int aScanCode)
{
    LString message(u"aKey:");
    message += aScanCode;
    LNOTE(message);
}

// Leaves the scene on the passage's final view even if earlier cuts were still pending, as after a
// skip.
void QZInterviewSequence::SetLastCut()
{
    QZScene* scene = CurrentScene();
    if (scene != nullptr && fViewpoints.GetCount() > 0)
        scene->SetCut(fViewpoints[fViewpoints.GetCount() - 1]);
}

// Listeners go first, so no frame or key arrives during the closing steps. The event named after
// the passage is sent for skipped passages too.
void QZInterviewSequence::Finish(bool aSkipped)
{
    fPlaying = false;
    fEnding = false;
    fNextSoundTime = -1.0f;
    fNextSubtitleTime = -1.0f;
    fNextViewpointTime = -1.0f;
    if (fpFrameManager != nullptr)
        fpFrameManager->RemoveListener(this);
    if (LKeyboard* keyboard = LKeyboard::Get())
        keyboard->RemoveListener(this);
    if (fName.GetLength() > 0) {
        if (LEventManager* events = LEventManager::Get())
            events->AddEvent(fName, 0, true);
    }
    fDone = true;
    // On this path OnSequenceDone is not called from here; the interview itself is closed instead.
    if (fBargain) {
        HandOverToBargaining(aSkipped);
        return;
    }
    if (!aSkipped)
        SetLastCut();
    // The listener may delete this sequence: nothing is touched after it.
    if (fpListener != nullptr)
        fpListener->OnSequenceDone();
}

// The passage asked for something the player must show: the interview
// closes and the PDA opens on the inventory. The interview pose ends before
// the PDA opens, so the scene's hotspots stay off under the PDA.
void QZInterviewSequence::HandOverToBargaining(bool aSkipped)
{
    if (LStateManager* states = LStateManager::Get()) {
        const LString id = LString(u"bargaining_") + (fpInterview != nullptr ? fpInterview->GetName() : LString()) +
                           u"_active";
        states->SetState(id, LString(u"boolean"), LString(u"true"), false);
    }
    QZScene* scene = CurrentScene();
    // After a skip the interview finishes first and the cut goes to the scene current afterwards;
    // otherwise the cut comes first. Both paths fetch the scene again, so EndInterview reaches the
    // one current after Finish. This sequence and fpInterview must both outlive that call, as they
    // are used below.
    if (aSkipped) {
        if (fpInterview != nullptr)
            fpInterview->Finish();
        scene = CurrentScene();
        if (scene != nullptr)
            scene->SetCut(LString(u"-"));
    } else {
        if (scene != nullptr)
            scene->SetCut(LString(u"-"));
        if (fpInterview != nullptr)
            fpInterview->Finish();
        scene = CurrentScene();
    }
    if (scene != nullptr)
        scene->EndInterview();
    if (QZPDAMinimized* minimized = QZPDAMinimized::Get())
        minimized->Maximize(false);
    if (QZPDA* pda = QZPDA::Get())
        pda->SetPanel(LString(u"inventory"));
    if (fpSubtitle != nullptr)
        fpSubtitle->Hide();
    // As after a bargaining topic, a seated player gets up under the PDA.
    if (fpInterview != nullptr)
        fpInterview->StandUp();
}
