/*
 * Runs a close-up view laid over a scene, with its sprites, looping movies, hotspots, spoken lines
 * and back button. A named boolean state drives it: turning true puts the close-up on the screen
 * stack, turning false takes it off, and Enter and Exit write the state back so that both agree.
 * Read stores descriptions, from which each Enter builds the display group and hotspots that Exit
 * deletes again. The scene's fpCurrentCloseUp tells which close-up is open over it. When an
 * interview is still to come, Exit asks for frame callbacks, and OnFrame then turns the player
 * toward the evidence, the end of that turn leading on to the talk.
 */
#include "scene/QZCloseUp.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "LVector3.h"
#include "QZScreenManager.h"
#include "Render/LTextureManager.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "Video/LIMovieManager.h"
#include "Video/LIMoviePlayer.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspot.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "scene/QZVoiceLine.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "ui/QZSubtitle.h"
#include "util/QZBuildVersion.h"
#include "util/QZListenerSwitch.h"
#include "util/QZOptions.h"

namespace {

// Added to Now() in Exit: left at time 12.0, the close-up lets OnFrame go on at the first frame
// later than 12.5.
constexpr float kInterviewDelay = 0.5f;

// Looked up anew at each use rather than kept, since the current scene may be replaced while a
// close-up is up. Null without a scene manager or a current scene, so callers test the result.
QZScene* CurrentScene()
{
    QZSceneManager* scenes = QZSceneManager::Get();
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

// Without a timer the time stays 0, and the wait in OnFrame then does not end, as 0 is not later
// than the start time Exit sets.
float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

} // namespace

// Builds nothing yet: Read fills in the descriptions and Enter makes the objects. fHotspots and
// fMovies hold untyped pointers, which is why their elements are cast and deleted one by one in
// this class.
QZCloseUp::QZCloseUp()
    : fpDisplayGroupDescription(nullptr), fpHotspotDescriptions(nullptr), fHotspots(8, 8),
      fpDisplayGroup(nullptr), fFadeOnShow(true), fExitToScene(false), fpVoiceOverPlayer(nullptr),
      fInterviewStartTime(0.0f), fMovies(4, 4), fpOpenedOver(nullptr), fOnFrames(false), fOnStates(false),
      fOpening(false)
{
}

// May run with the close-up still open or its interview wait still on, so it undoes all of that
// itself. The listeners go first, so that neither a frame nor a state change reaches an object
// being taken apart.
QZCloseUp::~QZCloseUp()
{
    ListenToFrames(false);
    if (fOnStates) {
        if (LStateManager* states = LStateManager::Get())
            states->RemoveListener(this);
        fOnStates = false;
    }
    // The scene this close-up was opened over (which owns it, so still
    // lives) must not keep pointing to it.
    if (fpOpenedOver != nullptr && fpOpenedOver->fpCurrentCloseUp == this)
        fpOpenedOver->fpCurrentCloseUp = nullptr;
    delete fpVoiceOverPlayer;
    fpVoiceOverPlayer = nullptr;
    DeleteDisplayGroup();
    DeleteHotspots();
}

// The scene must not be null; callers test it first. fpOpenedOver stays set after the close-up has
// left, which is why the destructor compares fpCurrentCloseUp with itself before clearing it:
// another close-up may have taken the place by then.
void QZCloseUp::MakeCurrent(QZScene* apScene)
{
    apScene->fpCurrentCloseUp = this;
    fpOpenedOver = apScene;
}

// Frames are wanted only between Exit and the start of the interview. fOnFrames goes along with
// the request, and the destructor passes false whether or not a wait is on.
void QZCloseUp::ListenToFrames(bool aListen)
{
    QZSwitchListener(&LFrameManager::Get, this, fOnFrames, aListen);
}

// Any index outside the list gives null: with three hotspots, 0 to 2 are valid. The close-up keeps
// ownership of what it returns.
QZHotspot* QZCloseUp::GetHotspot(int aIndex) const
{
    return aIndex >= 0 && aIndex < fHotspots.GetCount() ? static_cast<QZHotspot*>(fHotspots[aIndex]) : nullptr;
}

// The list is emptied after its elements are deleted, so that a second call, as when Exit follows
// Close, finds no stale pointers.
void QZCloseUp::DeleteHotspots()
{
    for (int i = 0; i < fHotspots.GetCount(); ++i)
        delete static_cast<QZHotspot*>(fHotspots[i]);
    fHotspots.Clear();
}

// Does nothing for parts not built, so it can run before each build as well as on leaving. The
// group must go before the movies, because its sprites show the textures the movie players hold.
void QZCloseUp::DeleteDisplayGroup()
{
    if (fpDisplayGroup != nullptr) {
        // Taken off the display manager before it is deleted, or the manager would be left with a
        // pointer to a dead group.
        if (LDisplayManager* display = LDisplayManager::Get())
            display->RemoveMember(fpDisplayGroup);
        delete fpDisplayGroup; // with the movie sprites and the back button
        fpDisplayGroup = nullptr;
    }
    // The sprites are gone: the movies may give their textures up.
    for (int i = 0; i < fMovies.GetCount(); ++i)
        delete static_cast<LIMoviePlayer*>(fMovies[i]);
    fMovies.Clear();
}

// Does nothing for a close-up without a trigger state. Should the write come back to
// OnStateUpdated, the tests there on the screen stack keep it from pushing or leaving a second
// time.
void QZCloseUp::SetTrigger(bool aValue)
{
    LStateManager* states = LStateManager::Get();
    if (states != nullptr && fTriggerState.GetLength() > 0)
        states->SetState(fTriggerState, aValue ? u"true" : u"false", false);
}

// Fails only on a null entry; a missing required value is asserted and reading goes on. The
// display group and hotspot lists are kept as pointers that the close-up does not delete, and
// Enter reads them at each opening, so they must stay alive as long as the close-up can open.
bool QZCloseUp::Read(LPropertyList* apEntry)
{
    if (apEntry == nullptr) {
        LASSERT_FAILURE(u"Read failure. NULL arg.");
        return false;
    }
    bool found = false;
    fId = apEntry->GetString(LString(u"id"), &found);
    fpDisplayGroupDescription = apEntry->GetList(LString(u"displaygroup"));
    // Only the first string of the list counts. An empty list leaves the name empty, which
    // switches the trigger off in SetTrigger and OnStateUpdated.
    const LVectorString trigger = apEntry->GetVectorString(LString(u"triggerstate"), &found);
    if (!found)
        LASSERT_FAILURE(u"'triggerstate' not found.");
    fTriggerState = trigger.GetCount() > 0 ? trigger[0] : LString();

    LStateManager* states = LStateManager::Get();
    // The state starts out false, and is created as a boolean if it does not exist yet. On a first
    // Read this comes before the close-up listens to states, so it does not hear its own reset.
    if (states != nullptr && fTriggerState.GetLength() > 0) {
        if (states->HasState(fTriggerState))
            states->SetState(fTriggerState, u"false", false);
        else
            states->SetState(fTriggerState, LString(u"boolean"), LString(u"false"), false);
    }

    fOpenedEvent = apEntry->GetString(LString(u"openedevent"), &found);
    if (!found)
        LASSERT_FAILURE(u"'openedevent' not found.");
    const bool fade = apEntry->GetBool(LString(u"fadeonshow"), &found);
    // A missing entry means a fade, while a missing 'exittoscene' below means no.
    fFadeOnShow = found ? fade : true;
    const bool exitToScene = apEntry->GetBool(LString(u"exittoscene"), &found);
    fExitToScene = found && exitToScene;
    // Holds an interview id and, after a bar, the name of an evidence entry: "a|b" stands for
    // interview a and evidence b. OnFrame needs both parts to turn the player.
    fTriggerInterview = apEntry->GetString(LString(u"triggerinterview"), &found);
    fInterviewPosition = apEntry->GetVectorFloat(LString(u"interviewpos"), &found);

    QZOptions* options = QZOptions::Get();
    const int skill = options != nullptr ? options->GetSkill() : 1;
    // Skill 0 takes the hint lines and any other skill the default ones; without options the skill
    // counts as 1. If the chosen key is missing, the plain 'voiceover' key serves for every skill.
    fVoiceOvers = apEntry->GetVectorString(LString(skill == 0 ? u"voiceovers.hint" : u"voiceovers.default"), &found);
    if (!found)
        fVoiceOvers = apEntry->GetVectorString(LString(u"voiceover"), &found);

    fpHotspotDescriptions = apEntry->GetList(LString(u"hotspots"));

    // The flag keeps a second Read from registering the close-up twice, and tells the destructor
    // whether there is a registration to remove.
    if (states != nullptr && !fOnStates)
        fOnStates = states->AddListener(this, 0.0f);
    return true;
}

// Returns 1 when the close-up has taken the hotspot over and will delete it; on 0 it has not.
int QZCloseUp::AddHotspot(QZHotspot* apHotspot)
{
    if (apHotspot == nullptr) {
        LASSERT_FAILURE(u"AddHotspot failure. NULL arg.");
        return 0;
    }
    if (fHotspots.Contains(apHotspot)) {
        LASSERT_FAILURE(u"AddHotspot failure. Duplicate found.");
        return 0;
    }
    return fHotspots.Add(apHotspot) ? 1 : 0;
}

bool QZCloseUp::ClearHotspots()
{
    DeleteHotspots();
    return true;
}

// Replaces whatever hotspots are there, even when the new list is null. They start with input off,
// and Enter switches them on as one of its last steps, so none reacts while the close-up is half
// built.
void QZCloseUp::CreateHotspots(LPropertyList* apList)
{
    ClearHotspots();
    if (apList == nullptr)
        return;
    for (int i = 0; i < apList->GetCount(); ++i) {
        LPropertyList* entry = apList->GetListAt(i);
        QZHotspot* hotspot = entry != nullptr ? QZHotspot::Create(entry) : nullptr;
        if (hotspot != nullptr) {
            hotspot->SetInputEnabled(false);
            hotspot->SetInCloseUp(true);
        }
        // An entry that gave no hotspot comes through here too: AddHotspot asserts on the null and
        // returns 0, and deleting null does nothing.
        if (!AddHotspot(hotspot))
            delete hotspot;
    }
}

void QZCloseUp::SetHotspotsEnabled(bool aEnabled)
{
    for (int i = 0; i < fHotspots.GetCount(); ++i)
        static_cast<QZHotspot*>(fHotspots[i])->SetInputEnabled(aEnabled);
}

void QZCloseUp::UpdateHotspots()
{
    for (int i = 0; i < fHotspots.GetCount(); ++i)
        static_cast<QZHotspot*>(fHotspots[i])->UpdateState();
}

// Tells whether leaving leads on to an interview: one is named and not known to be over. Without
// an interview manager to ask, it counts as still to come.
bool QZCloseUp::BringsInterview() const
{
    if (fTriggerInterview.GetLength() == 0)
        return false;
    LVectorString parts;
    fTriggerInterview.Split(LString(u"|"), parts);
    QZInterviewManager* interviews = QZInterviewManager::Get();
    return parts.GetCount() == 0 || interviews == nullptr || !interviews->IsInterviewOver(parts[0]);
}

// Must run before the voice player and the hotspots are deleted, as Close and Exit do, because it
// looks at both to tell whether a line is playing. With an interview to follow, the subtitle is
// left alone.
void QZCloseUp::HideLine()
{
    if (BringsInterview())
        return;
    // Leaving cuts short only a line still playing, the close-up's own or
    // one of its hotspots' (a LOOK line); one that has ended (its end may be
    // what covers the close-up, as with the map) is read to its end.
    bool playing = fpVoiceOverPlayer != nullptr;
    for (int i = 0; i < fHotspots.GetCount() && !playing; ++i)
        playing = static_cast<QZHotspot*>(fHotspots[i])->IsVoicePlaying();
    QZVoiceLine::HideSubtitle(playing);
}

// Frees the contents of a close-up that another one replaces without a fade. It neither touches
// the screen stack nor writes the trigger state, nor does it start the wait for an interview; the
// caller asks for the removal from the stack. An Exit that follows finds the pointers null and the
// lists empty.
void QZCloseUp::Close()
{
    if (QZScene* scene = CurrentScene()) {
        if (scene->fpCurrentCloseUp == this)
            scene->fpCurrentCloseUp = nullptr;
    }
    HideLine();
    delete fpVoiceOverPlayer;
    fpVoiceOverPlayer = nullptr;
    DeleteHotspots();
    DeleteDisplayGroup();
}

// Called for states in general, so others are filtered out by name, ignoring case. True opens the
// close-up, false makes it leave.
void QZCloseUp::OnStateUpdated(LIState* apState)
{
    if (apState == nullptr || fTriggerState.GetLength() == 0 || !apState->GetId().EqualsIgnoreCase(fTriggerState))
        return;
    // A state that is not a boolean leaves value null and so counts as false.
    const bool* value = apState->GetType() == LIState::TYPE_BOOLEAN ? static_cast<const bool*>(apState->GetValue())
                                                                     : nullptr;
    const bool isTrue = value != nullptr && *value;
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr)
        return;
    if (!isTrue) {
        // Only the open close-up on top leaves; a false state for a closed
        // one must not take whatever screen is there.
        if (screens->GetComingTop() == this)
            screens->LeaveFade(this);
        return;
    }
    // Already open (entered, or on its way): nothing more to push.
    if (screens->IsComing(this))
        return;
    LStateManager* states = LStateManager::Get();
    if (states != nullptr)
        states->AbortNotify();
    QZScene* scene = CurrentScene();
    // Set before the push, because Enter reads it to tell an opening from a return to the top.
    fOpening = true;
    if (fFadeOnShow) {
        screens->PushFade(this);
        if (scene != nullptr)
            MakeCurrent(scene);
        return;
    }
    // An open close-up is closed and leaves the stack: this one takes its
    // place, and the scene comes back when this one leaves.
    QZScreenRequest open;
    open.push = this;
    if (scene != nullptr && scene->fpCurrentCloseUp != nullptr) {
        // Noted before Close, which sets the scene's fpCurrentCloseUp to null.
        open.remove = scene->fpCurrentCloseUp;
        scene->fpCurrentCloseUp->Close();
    }
    // Current before the scene exits under it, which keeps the scene's audio.
    if (scene != nullptr)
        MakeCurrent(scene);
    screens->Ask(open);
    screens->ShowTop();
    if (states != nullptr)
        states->AbortNotify();
}

// Runs at an opening and also when the close-up comes back on top, and builds everything afresh
// both times; fOpening sets the two apart where it matters. Hotspot input comes on near the end,
// once the display group, the hotspots and the trigger state are in place.
void QZCloseUp::Enter()
{
    // The action cursor that opened the close-up is not drawn over it.
    if (QZMultiCursor* cursor = QZMultiCursor::GetExisting())
        cursor->Dismiss();
    // A call placed over the close-up takes its keys and clicks again.
    QZInterview::CoverRunning(false);
    QZScene* scene = CurrentScene();
    if (QZBuildVersion* version = QZBuildVersion::Get())
        version->SetViewDescription(fId);
    if (scene != nullptr)
        scene->StartAudio();

    LTextureManager* textures = LTextureManager::Get();
    const LString folder = scene != nullptr ? scene->GetFolder() : LString();
    if (textures != nullptr) {
        // The texture root is shared by the whole game, so it points at the scene's folder only
        // while the layout is built and is then put back.
        const LString saved = textures->GetRoot();
        if (folder.GetLength() > 0)
            textures->SetRoot(folder);
        // Deactivate leaves the old group standing, so a return to the top can still find one
        // here.
        DeleteDisplayGroup();
        fpDisplayGroup = fpDisplayGroupDescription != nullptr
                             ? LLayoutBuilder::BuildGroup(fpDisplayGroupDescription, true)
                             : nullptr;
        textures->SetRoot(saved);
    } else {
        DeleteDisplayGroup();
    }
    if (fpDisplayGroup != nullptr) {
        fpDisplayGroup->SetRelativeZ(-10.0f);
        if (LDisplayManager* display = LDisplayManager::Get())
            display->AddMember(fpDisplayGroup);
    }

    // Looping movie sprites: from the scene folder, else from the movies.
    LPropertyList* anims =
        fpDisplayGroupDescription != nullptr ? fpDisplayGroupDescription->GetList(LString(u"anims")) : nullptr;
    LIMovieManager* movies = LIMovieManager::Get();
    // Without a display group no movie is made, since there would be nothing to hold its sprite.
    for (int i = 0; anims != nullptr && movies != nullptr && fpDisplayGroup != nullptr && i < anims->GetCount();
         ++i) {
        LPropertyList* anim = anims->GetListAt(i);
        if (anim == nullptr)
            continue;
        bool found = false;
        const LString id = anim->GetString(LString(u"id"), &found);
        const LString movie = anim->GetString(LString(u"movie"), &found);
        LIMoviePlayer* player = movies->CreateTextureMovie(id, folder + movie);
        if (player == nullptr)
            player = movies->CreateTextureMovie(id, LString(u"//dataroot/movies/") + movie);
        if (player == nullptr)
            continue;
        player->SetLoop(true);
        // From here on the list owns the player, whether or not a sprite gets to show it;
        // DeleteDisplayGroup deletes it.
        fMovies.Add(player);
        // A texture movie draws nothing itself: a sprite of the close-up
        // shows its texture.
        LSprite* sprite = LNEW LSprite();
        if (sprite != nullptr) {
            // Missing coordinates count as 0: a list holding just 120 places the sprite at 120, 0.
            const LVectorFloat position = anim->GetVectorFloat(LString(u"position"), &found);
            sprite->SetId(id);
            sprite->SetPosition(position.GetCount() > 0 ? position[0] : 0.0f,
                                position.GetCount() > 1 ? position[1] : 0.0f);
            sprite->SetTexture(player->GetTextureHandle(), nullptr, nullptr);
            // A group that accepts the sprite deletes it later along with itself; a refused one
            // has no other owner and goes here.
            if (!fpDisplayGroup->AddMember(sprite, true))
                delete sprite;
        }
        player->Play();
    }

    // The back button; the texture root stays at the game's textures.
    if (textures != nullptr)
        textures->SetRoot(LString(u"//textures"));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr) {
        if (!layout->LoadFromFile(LString(u"//textures/back_btn_layout.txt"), true))
            LASSERT_FAILURE(u"Button layout file not found.");
        // The close-up is passed as the button's listener, so presses arrive in OnButtonEvent.
        LButton* back = LLayoutBuilder::BuildButton(layout, this);
        if (back == nullptr) {
            LASSERT_FAILURE(u"Button build failure.");
        } else {
            back->SetPosition(750.0f, 50.0f);
            // Owned by the group once added; with no group to hold it, the button is deleted at
            // once.
            if (fpDisplayGroup == nullptr || !fpDisplayGroup->AddMember(back, true))
                delete back;
        }
        delete layout;
    }

    if (scene != nullptr) {
        // Set again although OnStateUpdated may have done so: Exit clears the pointer, and the
        // current scene may have changed between the push and this call.
        MakeCurrent(scene);
        scene->SetInputEnabled(false);
        scene->SetHotspotsEnabled(false);
    }
    if (fpHotspotDescriptions != nullptr)
        CreateHotspots(fpHotspotDescriptions);
    else
        ClearHotspots();

    if (fpDisplayGroup != nullptr) {
        fpDisplayGroup->SetActive(true);
        fpDisplayGroup->SetEnabled(true);
        fpDisplayGroup->UpdateAll();
    }

    // An opening raises the opened event; coming back on top after a screen
    // laid over the close-up has gone is no opening.
    LEventManager* events = LEventManager::Get();
    if (fOpening) {
        // The event is tested before it is raised just below, so that this opening does not count
        // as an earlier one and silence its own line.
        if (fVoiceOvers.GetCount() > 0 && events != nullptr && !events->IsEventSet(fOpenedEvent))
            PlaySound();
        if (events != nullptr)
            events->AddEvent(fOpenedEvent, 0, true);
    }
    // The next Enter counts as a return unless OnStateUpdated opens the close-up anew.
    fOpening = false;
    SetTrigger(true);

    SetHotspotsEnabled(true);
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Show();
    if (QZCursor* cursor = QZCursor::Get())
        cursor->ShowCursor(true);
}

// Stops input but keeps the group and the hotspots. Nothing needs to switch them on again, since
// Enter builds new ones.
void QZCloseUp::Deactivate()
{
    if (fpDisplayGroup != nullptr)
        fpDisplayGroup->SetEnabled(false);
    SetHotspotsEnabled(false);
}

// The order matters: HideLine needs the voice player and the hotspots still alive, so both are
// deleted after it.
void QZCloseUp::Exit()
{
    QZInterview::CoverRunning(true);
    if (QZBuildVersion* version = QZBuildVersion::Get())
        version->SetViewDescription(LString());
    QZScene* scene = CurrentScene();
    if (scene != nullptr && scene->fpCurrentCloseUp == this)
        scene->fpCurrentCloseUp = nullptr;
    HideLine();
    delete fpVoiceOverPlayer;
    fpVoiceOverPlayer = nullptr;
    DeleteDisplayGroup();
    DeleteHotspots();
    // Without this the state would go on reading true for a close-up that has left.
    SetTrigger(false);
    // Once the witness's talk is over, leaving leaves him be.
    if (BringsInterview()) {
        fInterviewStartTime = Now() + kInterviewDelay;
        if (scene != nullptr) {
            // The scene is kept from taking clicks during the delay. OnFrame gives input back if
            // it finds nothing to start the interview.
            scene->SetInputEnabled(false);
            scene->SetHotspotsEnabled(false);
        }
        ListenToFrames(true);
    }
}

// Waits out the delay set by Exit, then does its work once. Listening ends before anything else,
// so that no later frame repeats the work, whichever of the returns below is taken.
void QZCloseUp::OnFrame()
{
    if (!(Now() > fInterviewStartTime))
        return;
    ListenToFrames(false);
    LVectorString parts;
    fTriggerInterview.Split(LString(u"|"), parts);
    if (parts.GetCount() == 0)
        return;
    const LString interviewId = parts[0];
    QZInterviewManager* interviews = QZInterviewManager::Get();
    if (interviews != nullptr) {
        // The return value is not used: the interview placed below is whichever one the manager
        // holds as current after this call.
        interviews->GetInterview(interviewId);
        QZInterview* interview = interviews->GetCurrentInterview();
        if (interview != nullptr && fInterviewPosition.GetCount() >= 2)
            interview->SetPosition(LVector2(fInterviewPosition[0], fInterviewPosition[1]));
    }
    QZScene* scene = CurrentScene();
    if (scene == nullptr)
        return;
    scene->SetInputEnabled(false);

    // The interview hotspot of that interview and the evidence point the
    // player turns to; its turn's end starts the talk.
    QZHotspot* hotspot = nullptr;
    LVectorFloat coords;
    // With an interview id alone, coords stays empty and the scene simply takes input again at the
    // end.
    if (parts.GetCount() >= 2) {
        LString hotspotId;
        bool haveId = false;
        // The hotspot is found in two steps: the hotspot file links the interview id to a hotspot
        // id, and the scene's live hotspots are then searched for that id. The first match wins in
        // both.
        LPropertyList* file = scene->fpHotspotFile;
        for (int i = 0; file != nullptr && !haveId && i < file->GetCount(); ++i) {
            LPropertyList* entry = file->GetListAt(i);
            bool found = false;
            const LString id = entry != nullptr
                                   ? entry->GetString(LString(u"typedata.interview.interviewid"), &found)
                                   : LString();
            if (found && id.EqualsIgnoreCase(interviewId)) {
                hotspotId = entry->GetString(LString(u"id"), &found);
                haveId = true;
            }
        }
        LVector* hotspots = scene->fpHotspots;
        for (int i = 0; haveId && hotspots != nullptr && hotspot == nullptr && i < hotspots->GetCount(); ++i) {
            QZHotspot* candidate = static_cast<QZHotspot*>((*hotspots)[i]);
            // The kind is checked as well, so a hotspot of another kind with the same id is passed
            // over.
            if (candidate != nullptr && candidate->GetId().EqualsIgnoreCase(hotspotId) &&
                candidate->GetKind() == QZHotspot::kInterview)
                hotspot = candidate;
        }
        LPropertyList* evidence = scene->fpEvidence != nullptr ? scene->fpEvidence->GetList(parts[1]) : nullptr;
        bool found = false;
        if (evidence != nullptr)
            coords = evidence->GetVectorFloat(LString(u"coords"), &found);
    }
    QZCharacter* player = scene->GetPlayer();
    // A point needs all three coordinates; with fewer, the player does not turn and no talk
    // begins.
    if (coords.GetCount() >= 3 && player != nullptr) {
        const LVector3 point(coords[0], coords[1], coords[2]);
        if (hotspot != nullptr) {
            // Set before the turn is asked for, because the turn can be over at once. TurnTowards
            // returns false below 20 degrees: 0.3 radians is about 17 degrees and goes straight to
            // OnTurnDone, while 0.5 radians, about 29 degrees, plays a turn and calls it at the
            // end.
            hotspot->SetWaitingForInterviewee(true);
            // Facing the point already, no turn starts and no turn ends: the
            // talk goes on at once.
            if (!player->TurnTowards(point, hotspot))
                hotspot->OnTurnDone();
            return;
        }
        // No interview hotspot hears the end of the turn; the player still
        // turns toward the point.
        player->TurnTowards(point, nullptr);
    }
    // Nothing will start the interview: the scene takes input again.
    scene->SetInputEnabled(true);
    scene->SetHotspotsEnabled(true);
}

// Reacts to the back button only while this close-up is the top screen. A line still playing is
// cut short first, then the close-up leaves, either back to what lies under it or, with
// fExitToScene, down to the scene alone.
void QZCloseUp::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (aEvent != 4 || !aButtonId.Equals(u"back_btn", false) || screens == nullptr ||
        screens->GetTopScreen() != this)
        return;
    LMouse* mouse = LMouse::Get();
    if (fpVoiceOverPlayer != nullptr) {
        // Copied before the player is deleted, as the event name is made from it.
        const LString name = fpVoiceOverPlayer->GetName();
        delete fpVoiceOverPlayer;
        fpVoiceOverPlayer = nullptr;
        // Raises the event OnSoundDone would have raised, so whatever waits for the line goes on:
        // a line named x gives evt_x_sounddone. Unlike there, no next line starts.
        if (LEventManager* events = LEventManager::Get())
            events->AddEvent(LString(u"evt_") + name + u"_sounddone", 0, true);
        // For this one line the press only ends the speech. A later press, with no line playing,
        // goes on to leave.
        if (name.EqualsIgnoreCase(u"1ce09_tn")) {
            // The close-up stays; the line cut short takes its subtitle.
            if (QZSubtitle* bar = QZSubtitle::GetExisting())
                bar->EndLinesOf(this);
            if (mouse != nullptr)
                mouse->Consume();
            return;
        }
    }
    if (mouse != nullptr)
        mouse->Consume();
    QZScene* scene = CurrentScene();
    if (scene != nullptr)
        scene->RefreshCharacters();
    // Leaving, the close-up takes its line (its own or a hotspot's) along.
    if (!fExitToScene) {
        screens->Ask(QZScreenRequest::Back(this));
        return;
    }
    // The close-up leaves; at black, whatever the stack holds then, the scene
    // current then is left alone on it (a change asked before this one may
    // have replaced the scene under the close-up).
    QZScreenRequest back = QZScreenRequest::Work(this, 0);
    back.remove = this;
    back.back = this;
    screens->Ask(back);
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Show();
}

// Runs for the request OnButtonEvent makes when fExitToScene is set. The scene is looked up here
// and not at the press; without one the stack stays empty.
void QZCloseUp::AtBlack(int)
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr)
        return;
    screens->Clear();
    if (QZScene* scene = CurrentScene())
        screens->PushScreen(scene);
}

// Plays the first waiting line and takes it off the list, and OnSoundDone calls it again for the
// next. With lines a and b, Enter starts a, its end starts b, and the end of b finds the list
// empty. Only Read fills the list again.
void QZCloseUp::PlaySound()
{
    delete fpVoiceOverPlayer;
    fpVoiceOverPlayer = nullptr;
    if (fVoiceOvers.GetCount() == 0)
        return;
    const LString id = fVoiceOvers[0];
    fVoiceOvers.RemoveAt(0);
    LString file = id + u".ogg";
    LString name = id;
    // An id may come with or without its extension: "line7" and "line7.ogg" both give the file
    // line7.ogg and the name line7, which the subtitle and the done event use.
    if (id.GetLength() >= 4 && id.Substring(id.GetLength() - 4, 4, 0).EqualsIgnoreCase(u".ogg")) {
        file = id;
        name = id.Substring(0, id.GetLength() - 4, 0);
    }
    LISoundManager* sounds = LISoundManager::Get();
    fpVoiceOverPlayer = sounds != nullptr ? sounds->CreateStream(name, LString(u"//sounds/") + file) : nullptr;
    // The chain stops here: with no player there is no OnSoundDone to start the next line, and
    // this id is already off the list.
    if (fpVoiceOverPlayer == nullptr) {
        LERROR(u"PlaySound failure. Could not get sound player.");
        return;
    }
    // Set before Play, so that the end of even a very short line is heard.
    fpVoiceOverPlayer->SetListener(this);
    if (QZOptions* options = QZOptions::Get())
        fpVoiceOverPlayer->SetVolume(options->volume);
    QZVoiceLine::ShowSubtitle(name);
    fpVoiceOverPlayer->Play();
}

// Ends one line and starts the next. The player is deleted inside its own callback, so nothing of
// it may be used after that.
void QZCloseUp::OnSoundDone(const LString& aId)
{
    const LString name = aId; // the player that tells may hold the text
    QZVoiceLine::HideSubtitle();
    delete fpVoiceOverPlayer;
    fpVoiceOverPlayer = nullptr;
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(LString(u"evt_") + name + u"_sounddone", 0, true);
    // Comes last, so the finished line's subtitle and event are dealt with before the next line
    // shows its own.
    PlaySound();
}

LString QZCloseUp::ToString() const
{
    return FormatDump("QZCloseUp", this);
}
