// QZHotspot: a clickable area of a viewpoint or a close-up, made from one
// entry of a hotspot file by Create. It is an event and state listener from
// construction on and re-evaluates its enabled condition on every event and
// state change; it listens to the mouse (priority 0) exactly while its input
// is enabled and it is enabled. A press walks the player to its point of
// interest or turns him toward it, then the hotspot acts by its kind: the
// general kind (this class) and the interview kind open the radial action
// cursor, the navigate kind moves the player on, the target kind checks the
// held item. The creator owns the hotspot; deleting it withdraws it from
// every object that could still call it back.
#pragma once

#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "Sound/LSoundListener.h"
#include "container/LString.h"
#include "event/LEventListener.h"
#include "multicursor/QZMultiCursorListener.h"
#include "scene/QZWalkListener.h"
#include "state/LStateListener.h"
#include "stdlib/LISerializable.h"

class LCharacter;
class LEventManager;
class LGesturePlayer;
class LIBoundary;
class LIDisplayObject;
class LISoundPlayer;
class LMouse;
class LPropertyList;
class LRenderer;
class LScript;
class LStateManager;
class LVectorString;
class QZCharacter;
class QZCursor;
class QZHotspotAction;
class QZHotspotMediaLists;
class QZHotspotTypeData;
class QZMultiCursor;
class QZObjectOfInterest;
class QZScene;

class QZHotspot : public LMouseListener,
                  public LISerializable,
                  public LEventListener,
                  public LStateListener,
                  public QZMultiCursorListener,
                  public LSoundListener,
                  public QZWalkListener
{
public:
    // Kind codes.
    enum
    {
        kNavigate = 1,
        kInterview = 2,
        kTarget = 3,
        kGeneral = 4
    };
    // Indices of the action records.
    enum
    {
        kRecordLook = 0,
        kRecordCollect = 1,
        kRecordUse = 2,
        kRecordAnalyze = 3,
        kRecordTalk = 4,
        kRecordCount = 5
    };
    // Action codes of the radial action cursor (QZMultiCursorListener).
    enum
    {
        kActionOutside = 0,
        kActionUse = 1,
        kActionCollect = 2,
        kActionAnalyze = 3,
        kActionTalk = 4,
        kActionLook = 5
    };

    // A new hotspot of the kind named by the entry's "type" ("navigate",
    // "interview", "target", "general", any case), read from the entry; the
    // caller owns it. Null (after "Create failure. Invalid type:" + type) for
    // any other type or a null entry. Missing keys are reported and reading
    // goes on.
    static QZHotspot* Create(const LPropertyList* apEntry);

    // Fetches the current scene and the managers and registers as event and
    // state listener; kind 0, input off, not a mouse listener.
    QZHotspot();
    ~QZHotspot() override;
    QZHotspot(const QZHotspot&) = delete;
    QZHotspot& operator=(const QZHotspot&) = delete;

    // Mouse (button 1 left). Presses act only while input is enabled.
    void OnDoubleClick(int aButton) override;
    void OnButtonDown(int aButton) override;
    // Follows the pointer while input is enabled: a move inside the hit
    // area is consumed, and entering or leaving it updates the cursor.
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnWheel(float aDelta) override;

    // Called by the character that plays an action or a turn for this
    // hotspot. OnActionPoint acts only once per action, however often it
    // comes.
    virtual void OnActionPoint();
    virtual void OnActionDone(int aActionCode);
    virtual void OnTurnDone();
    // The hover cursor: kind 2 "rollover" with this hotspot's id as owner
    // while hovered, else the cursor is restored for that owner.
    virtual void UpdateCursor();
    // Reads the entry's keys (see Create); true. The kinds read their
    // "typedata" after this.
    virtual bool Read(const LPropertyList& aEntry);
    // Analyze: raises operating item + "_CL_S" and "_RE_S" once each and
    // schedules the matching "_R" events on the game clock by skill level.
    virtual void StartTimer();

    // Hotspots are not saved: both answer false.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    // Both re-evaluate the hotspot (UpdateState).
    void OnEvent(LEvent* apEvent) override;
    void OnStateUpdated(LIState* apState) override;
    // The action chosen on the radial action cursor (codes above).
    void OnAction(int aAction) override;
    // The hotspot's voice line ended.
    void OnSoundDone(const LString& aId) override;
    // The player's walk to the point of interest ended.
    void OnWalkDone(const LString& aId) override;
    void OnWalkNear(const LString& aId) override;

    // On: registers with LMouse when enabled and not yet registered. Off:
    // leaves LMouse.
    void SetInputEnabled(bool aEnabled);
    // Evaluates the enabled condition (a general hotspot is dead while its own
    // operating item is held), the display member's and the mesh frame's
    // conditions, and joins or leaves LMouse when enabled changed.
    void UpdateState();
    // Draws the display member while its visible condition holds; true when
    // nothing is drawn.
    bool Render(LRenderer* apRenderer);
    // Whether the screen point lies inside the hit area moved by the boundary
    // position (edges count as outside). False with "CheckWithin failure. No
    // boundary defined." without a hit area.
    bool CheckWithin(const LVector2& aPoint);

    // Opens the radial action cursor at the hotspot's cursor position with
    // the actions its records enable (talk for the interview kind only) and
    // switches the scene's hotspots off. A hotspot without action-cursor data
    // does nothing, and so does one whose cursor is still fading out.
    void OpenActionCursor();
    // Whether the action cursor would offer anything: look (until its line
    // has been heard), collect, use or analyze by their records, talk for
    // the interview kind. True without action-cursor data.
    bool OffersAnAction();
    // Raises every event of aDoneEvents and sets every state of the triples
    // (name, type, value) of aStateChanges, creating missing states; either
    // may be null.
    void ApplyChanges(const LVectorString* apDoneEvents, const LVectorString* apStateChanges);
    // Voice line / cut scene of list index 0 look, 1 use, 2 satisfied,
    // 3 unsatisfied; true when one started. The cut scene also raises and
    // sets the caller's more events and state settings when it ends.
    bool PlaySound(int aIndex);
    bool PlayCutScene(int aIndex, const LVectorString* apMoreEvents = nullptr,
                      const LVectorString* apMoreChanges = nullptr);

    const LString& GetId() const { return fId; }
    int GetKind() const { return fKind; }
    bool IsInCloseUp() const { return fInCloseUp; }
    // Set by the close-up that made the hotspot.
    void SetInCloseUp(bool aInCloseUp) { fInCloseUp = aInCloseUp; }
    // Set by a close-up that ends in this interview: the end of the player's
    // turn toward the interview point continues the talk.
    void SetWaitingForInterviewee(bool aWaiting) { fWaitingForInterviewee = aWaiting; }
    bool IsEnabled() const { return fEnabled; }
    bool IsInputEnabled() const { return fInputEnabled; }
    bool IsMouseRegistered() const { return fMouseRegistered; }
    bool IsHovered() const { return fHovered; }
    bool IsVoicePlaying() const { return fVoicePlaying; }
    // The player of the line being spoken, null when none.
    LISoundPlayer* GetVoicePlayer() const { return fpVoicePlayer; }
    const LIBoundary* GetBoundary() const { return fpBoundary; }
    const LVector2* GetBoundaryPosition() const { return fpBoundaryPosition; }
    LIDisplayObject* GetDisplayMember() const { return fpDisplayMember; }
    const LString& GetMeshId() const { return fMeshId; }
    QZHotspotTypeData* GetTypeData() const { return fpTypeData; }
    const QZObjectOfInterest* GetObjectOfInterest() const { return fpObjectOfInterest; }
    // Null without action-cursor data.
    const LVector2* GetActionCursorPosition() const { return fpActionCursorPosition; }
    const LString* GetOperatingItem() const { return fpOperatingItem; }
    int GetCollectAnimation() const { return fCollectAnimation; }
    bool GetSide() const { return fSide; }
    // Record 0 look, 1 collect, 2 use, 3 analyze, 4 talk; null without
    // action-cursor data or outside 0..4.
    const QZHotspotAction* GetAction(int aIndex) const;
    int GetPendingAction() const { return fPendingAction; }
    const QZHotspotMediaLists* GetVoiceOvers() const { return fpVoiceOvers; }
    const QZHotspotMediaLists* GetCutScenes() const { return fpCutScenes; }
    QZScene* GetScene() const { return fpScene; }

    // The action code of a "collectanim" text: "camera" 5, "camera_low" 6,
    // "camera_mid" 5, "camera_high" 4, "table" 3, any other 2 (any case).
    static int CollectAnimationCode(const LString& aText);

protected:
    // What a press does once the walk and the turn are over: by kind.
    void Act(bool aDoubleClick);
    // The press and double click share this road.
    void Press(int aButton, bool aDoubleClick);
    // The interview kind's talk, after its common part: turns the witness,
    // seats the player, starts the interview.
    void ContinueTalk();
    // Asks for the interview and starts it over the scene; false when the
    // scene refused it.
    bool BeginInterview(bool aSeat);
    // Adds the operating item to the inventory (empty text when none).
    void AddOperatingItem();
    // Raises aSuffixS once and schedules aSuffixR aDelay game seconds later.
    void StartTimerPair(const char16_t* apSuffixS, const char16_t* apSuffixR, float aDelay);
    // Pieces of a voice line: a gesture player loaded from "//gestures/" +
    // line id + ".gk" (acting on the speaker when there is one; deleted when
    // the file does not load, answering false), the speaker's lip sync from
    // "//dataroot/lipsync/" + line id + ".dat" with the phoneme folder
    // (the speaker is kept only when it loads), the subtitle of the line from
    // "//scenes/vo_subtitles.txt", and the start of gesture and lip sync.
    bool StartLineGesture(const LString& aLineId, LCharacter* apSpeaker);
    void StartLineLipSync(const LString& aLineId, LCharacter* apSpeaker, const LString& aPhonemeFolder);
    void ShowLineSubtitle(const LString& aLineId);
    void PlayLineMotion();
    // The end of any line of this hotspot: subtitle hidden, players deleted,
    // lip sync stopped; the scene's input (outside close-ups) and the cursor
    // come back.
    void FinishLine();
    void RegisterMouse();
    void UnregisterMouse();
    // The walk listener and the character listeners (player, characters)
    // forget this hotspot.
    void Withdraw();
    // Leaves the walk controller when this hotspot is its listener.
    void ForgetWalk();
    // Builds a new script from the text; "Create failure." when it fails.
    static LScript* BuildScript(const LString& aText);
    static bool Evaluate(LScript* apScript);
    // Whether the action record's script holds (false without the record).
    bool RecordOffered(int aRecord);
    bool LookOffered();

    LIBoundary* fpBoundary;
    LString fId;
    int fKind;
    bool fInCloseUp;
    LScript* fpEnabledScript;
    bool fEnabled;
    bool fInputEnabled;
    bool fMouseRegistered;
    bool fWaitingForInterviewee;
    LVector2* fpBoundaryPosition;
    LIDisplayObject* fpDisplayMember;
    LScript* fpDisplayVisibleScript;
    LString fMeshId;
    LScript* fpMeshActiveScript;
    QZHotspotTypeData* fpTypeData;
    LISoundPlayer* fpVoicePlayer;
    bool fVoicePlaying;
    LGesturePlayer* fpGesturePlayer;
    LCharacter* fpLipSyncSpeaker;
    bool fHovered;
    LEventManager* fpEventManager;
    LStateManager* fpStateManager;
    QZScene* fpScene;
    LMouse* fpMouse;
    QZCursor* fpCursor;
    QZMultiCursor* fpMultiCursor;
    // Record index of the action waiting for its action point (1 collect,
    // 3 analyze), -1 when none.
    int fPendingAction;
    LVector2* fpActionCursorPosition;
    LString* fpOperatingItem;
    int fCollectAnimation;
    QZHotspotAction** fppActions;
    bool fSide;
    QZObjectOfInterest* fpObjectOfInterest;
    QZHotspotMediaLists* fpVoiceOvers;
    QZHotspotMediaLists* fpCutScenes;
    bool fTransitionStarted;
    // Set once this hotspot made itself the seat hotspot of the current
    // interview; the destructor then clears that reference.
    bool fSeatedInInterview;
    // Set while this hotspot waits as the walk controller's listener.
    bool fWalkListener;

private:
    // Shared by the hotspot's source files.
    static QZScene* CurrentScene();
    static QZCharacter* PlayerOf(QZScene* apScene);
};
