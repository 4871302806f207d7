// QZCloseUp: a full screen showing a detail of a scene's viewpoint: a display
// group from a layout description with looping movie sprites, its own
// hotspots, a back button at the top right and a queue of voice-over lines.
// It opens when its trigger state becomes true (raising its opened event on
// every opening, not when it comes back on top after a screen laid over it)
// and closes by its back button or when the state becomes false. The scene
// makes a viewpoint's close-ups from its close-up file and owns them; the
// open one is the scene's current close-up. Voice-overs play only on an
// opening before which the opened event was not set.
#pragma once

#include "Gdi/LButtonListener.h"
#include "QZScreen.h"
#include "QZScreenWork.h"
#include "Sound/LSoundListener.h"
#include "container/LString.h"
#include "container/LVector.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "object/LBase.h"
#include "state/LStateListener.h"
#include "stdlib/LFrameListener.h"

class LDisplayGroup;
class LISoundPlayer;
class LPropertyList;
class QZHotspot;
class QZScene;

class QZCloseUp : public LBase,
                  public QZScreen,
                  public LStateListener,
                  public LButtonListener,
                  public LSoundListener,
                  public LFrameListener,
                  public QZScreenWork
{
public:
    QZCloseUp();
    // Leaves the frame manager, the state manager's listeners and the screen
    // stack; deletes the display group and the hotspots.
    ~QZCloseUp() override;

    // Reads one entry of a close-up file (which must outlive the close-up: its
    // display group and hotspot lists are used on every opening), sets the
    // trigger state false without notification and listens to the states.
    bool Read(LPropertyList* apEntry);

    // 0 with an assertion line for null or a hotspot already held; takes it.
    int AddHotspot(QZHotspot* apHotspot);
    // Deletes every hotspot; true.
    bool ClearHotspots();
    // Replaces the hotspots by those of the entries, input off, marked as in
    // a close-up.
    void CreateHotspots(LPropertyList* apList);
    void SetHotspotsEnabled(bool aEnabled);
    // Lets every hotspot re-evaluate its condition.
    void UpdateHotspots();
    // Closes without the screen stack: the display, the line and the
    // hotspots go; trigger state and events are left alone.
    void Close();
    // Plays the first queued voice-over, if any.
    void PlaySound();

    void Deactivate() override;
    void Exit() override;
    void Enter() override;

    void OnStateUpdated(LIState* apState) override;
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnSoundDone(const LString& aId) override;
    void OnFrame() override;
    // The way back to the scene at black: the stack is left holding the scene
    // then current alone.
    void AtBlack(int aTag) override;

    LString ToString() const override;

    const LString& GetId() const { return fId; }
    const LString& GetTriggerState() const { return fTriggerState; }
    const LString& GetOpenedEvent() const { return fOpenedEvent; }
    LDisplayGroup* GetDisplayGroup() const { return fpDisplayGroup; }
    int GetHotspotCount() const { return fHotspots.GetCount(); }
    QZHotspot* GetHotspot(int aIndex) const;
    const LVectorString& GetVoiceOvers() const { return fVoiceOvers; }
    LISoundPlayer* GetVoiceOverPlayer() const { return fpVoiceOverPlayer; }
    const LString& GetTriggerInterview() const { return fTriggerInterview; }

private:
    void ListenToFrames(bool aListen);
    void DeleteHotspots();
    // Takes the close-up's line away as it leaves.
    void HideLine();
    // Leaving turns the player to the trigger interview's witness: there is
    // one, and his talk is not over.
    bool BringsInterview() const;
    void DeleteDisplayGroup();
    void SetTrigger(bool aValue);
    // The scene's current close-up becomes this one.
    void MakeCurrent(QZScene* apScene);

    LString fId;
    LPropertyList* fpDisplayGroupDescription;
    LPropertyList* fpHotspotDescriptions;
    LString fTriggerState;
    LString fOpenedEvent;
    LVector fHotspots;
    LDisplayGroup* fpDisplayGroup;
    bool fFadeOnShow;
    bool fExitToScene;
    LVectorString fVoiceOvers;
    LISoundPlayer* fpVoiceOverPlayer;
    LString fTriggerInterview;
    LVectorFloat fInterviewPosition;
    float fInterviewStartTime;
    // The looping movies (owned) whose textures the display group's movie
    // sprites show.
    LVector fMovies;
    // The scene whose current close-up this became last (not owned).
    QZScene* fpOpenedOver;
    bool fOnFrames;
    bool fOnStates;
    // Pushed by its trigger state and not yet entered: the next Enter is an
    // opening.
    bool fOpening;
};
