// QZMapTag: one travel tag of the PDA map: a button in a group of its own
// (id = the tag's "id") that is shown while its "show" script holds. The
// first time it holds, the state "maptag_<id>_visible" is made true. A tag
// whose selection event ("selectedevent", by default "evt_maptag_<id>") has
// not occurred is new and pulses: 0.5 s at full blend, 0.5 s down to 0.2,
// 0.5 s back up, over and over. A click inside the PDA's scroll area stops
// the pulse and runs the logic of the first target whose "condition"
// holds: a cut scene of the place when the cut-scene table has one, else
// "gotoscene|scene" or "gotoviewpoint|scene|viewpoint", each a trip that
// advances the game clock by 7 seconds. A trip is a request to the screen
// stack: asked for while the screens change, it waits its turn, and then
// runs only if the PDA still shows the map; else it is dropped.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Gdi/LFaderListener.h"
#include "container/LString.h"
#include "container/LVectorString.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"
#include "QZScreenWork.h"

#include <vector>

class LButton;
class LDisplayGroup;
class LFader;
class LPropertyList;
class LScript;

class QZMapTag : public LBase, public LButtonListener, public LFrameListener, public LFaderListener, public QZScreenWork
{
public:
    // The pulse: pausing at full blend, fading down, fading up.
    enum { PULSE_UP = 0, PULSE_DOWN = 1, PULSE_PAUSE = 2 };

    QZMapTag();
    // Leaves the frame manager and deletes the script, the targets and the
    // fader; the tag group belongs to the map group.
    ~QZMapTag() override;
    QZMapTag(const QZMapTag&) = delete;
    QZMapTag& operator=(const QZMapTag&) = delete;

    // "[QZMapTag <address>]"
    LString ToString() const override;

    // Builds the tag from its layout entry; true when every step succeeded.
    bool Create(LPropertyList* apEntry);
    // Evaluates "show"; makes the visibility state and the new mark.
    bool UpdateVisibility();
    void SetShown(bool aShow);
    // Runs one target's words: cut scene, "gotoscene" or "gotoviewpoint";
    // while the screens change, in its turn. Another trip asked for while
    // one waits, by this tag or another, is dropped.
    void ExecuteLogic(const LVectorString& aLogic);
    bool IsTripWaiting() const { return fTripWaiting; }

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnFrame() override;
    void OnFaderEvent(const LString& aFaderId, int aEvent) override;
    // The trip's turn has come.
    void AtBlack(int aTag) override;

    const LString& GetId() const { return fId; }
    LDisplayGroup* GetGroup() const { return fpGroup; }
    LButton* GetButton() const { return fpButton; }
    bool IsShown() const { return fShown; }
    bool IsNew() const { return fNew; }
    int GetPulseState() const { return fPulseState; }
    const LString& GetSelectionEvent() const { return fSelectionEvent; }

private:
    struct Target
    {
        LScript* condition;
        LVectorString logic;
    };

    void Listen(bool aListen);
    // The PDA is open on the map.
    bool IsMapWhereLeft() const;
    void Travel(const LVectorString& aLogic);

    LString fId;
    LScript* fpShow;
    bool fVisible;
    bool fNew;
    LFader* fpFader;
    LDisplayGroup* fpGroup;
    LButton* fpButton;
    int fPulseState;
    float fPulseStart;
    float fPulsePause;
    bool fShown;
    std::vector<Target> fTargets;
    LString fSelectionEvent;
    bool fListening;
    bool fTripWaiting;
    LVectorString fTripLogic;
    // The trip was asked for while the screens changed.
    bool fTripQueued;

    // The one tag whose trip waits, if any.
    static QZMapTag* sWaitingTag;
};
