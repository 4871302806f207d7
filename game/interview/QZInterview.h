// QZInterview: one interview with one witness, made by QZInterviewManager
// from the interview list entry's data and subtitles files. Create reads the
// data (fonts, scene characters by role, topics), adds the interview's
// denial and no-info states, loads the mode tooltips and builds the topic
// area with one five-state button per topic. While it runs the interview
// borrows the manager's shared interface (group, mode buttons, meter,
// scroll bar) and lays itself over the current screen: it opens with its
// bargaining, refusal, no-info or opening lines, lets the player pick a
// topic and one of five modes, moves the meter by the answers and ends when
// a meter side is full or the player leaves, telling its listener 0 at the
// start and 1 at the end.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "container/LString.h"
#include "container/LVectorString.h"
#include "QZScreenWork.h"
#include "interview/QZInterviewSequenceListener.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LButton;
class LDisplayGroup;
class LHashKeyList;
class LIFont;
class LPropertyList;
class LToolTip;
class QZHotspot;
class QZScene;
class QZInterviewListener;
class QZInterviewMeter;
class QZInterviewScrollBar;
class QZInterviewSequence;
class QZInterviewTopic;
class QZInterviewTopicArea;

class QZInterview : public LBase,
                    public LButtonListener,
                    public LFrameListener,
                    public LMouseListener,
                    public QZInterviewSequenceListener,
                    public QZScreenWork
{
public:
    QZInterview();
    // Leaves the mouse and the frame manager, hands the borrowed interface
    // back untouched (the topic area leaves its group) and deletes what the
    // interview owns.
    ~QZInterview() override;
    QZInterview(const QZInterview&) = delete;
    QZInterview& operator=(const QZInterview&) = delete;

    // "[QZInterview <address>]"
    LString ToString() const override;
    // "regular"; the expert interview answers "expert".
    virtual LString GetTypeName() const;

    // Builds the interview from its data (taken over) and subtitles file.
    // False only when the subtitles cannot be loaded, which stops building
    // before the fonts, topics and topic area.
    bool Create(const LString& aDataFile, LPropertyList* apData, const LString& aSubtitlesFile);
    // The topic area and its row buttons, one per "topics" entry.
    bool SetupTopicArea(const LPropertyList* apData);
    // One state object of a topic button: the layout "misc.topicbutton" +
    // letter with "middle" stretched and "right_cap" moved to the right end.
    LDisplayGroup* CreateTopicButton(const LString& aId, const LString& aLetter);
    // A topic button state object holding its title: a text area of the id
    // in the font at (15, aTextY), relative z 5.
    LDisplayGroup* CreateTopicRowState(const LString& aId, const LString& aLetter, const LString& aFont,
                                       const LString& aTitle, float aTextY);

    // Opens the interview over the current screen; the manager's
    // StartInterview and the phone call it.
    bool Start();
    // Takes the manager's shared interface and binds it to this interview:
    // its exit, drag and mode buttons report here, the meter starts from 0
    // and this interview's topic area takes the list's place. A part the
    // manager lacks is reported and left out; the rest is bound. True.
    bool AttachInterface();
    // Puts a topic area into the interface group in place of the one there.
    void PlaceTopicArea(QZInterviewTopicArea* apTopicArea);
    // Hands the borrowed interface back: its buttons no longer report here,
    // the topic area leaves its group and the interview forgets it (the
    // manager calls it before the interface goes).
    void ReleaseInterface();
    // Disables the five mode buttons and shows or hides them.
    void ResetModeButtons(bool aShow);
    // Called by the meter once a full side has blinked: the exit (success)
    // or failed-exit sequence follows.
    void End(bool aSuccess);
    // Shows the interface and gives the mouse to the interview.
    void ShowInterface();
    // Selects a topic: its unplayed modes are enabled.
    void SelectTopic(const LString& aKey);
    // Plays a mode of the selected topic; true.
    bool PlayTopicMode(int aMode);
    // Meter points of one good or bad answer; a side at 99 or more ends the
    // interview once it has blinked.
    void AddGoodPoints();
    void AddBadPoints();
    // The topic's outcome is applied: no topic is selected any more.
    void OnTopicDone(bool aGood);
    // Closes the interview and tells the listener 1.
    void Finish();
    // The scene the interview was made in is going (unloaded, replaced or
    // deleted): nothing of it is touched from here on. The passages that the
    // interview and its topics play stop while the characters they play on
    // still live, a move to a target scene that it asked for is withdrawn,
    // the meter lets it go and it forgets the scene's characters, its seat
    // and the scene as its listener. A talk still running closes where it
    // stands, without posing anyone or bringing back the bar of a scene
    // that is gone, and another listener (the phone) hears 1.
    virtual void LetGoOfScene(QZScene* apScene);
    // A bargaining topic was answered well: the interview closes and the
    // PDA opens on the inventory.
    void HandOverToBargaining();
    // The end's part in the scene: a player seated by this run's hotspot
    // stands up with it as listener (the scene's input off until then).
    // The seat is taken either way.
    void StandUp();
    bool IsBargainingActive();
    // Whether the witness still refuses after a failed interview (a draw).
    bool IsDenialActive();
    // The interview-level sequences.
    void SetupBargaining();
    void PlayIntros();
    void PlayNoInfos();
    void PlayDenied();
    void PlayExit();
    void PlayFailedExit();
    // Tells the listener the code when one is set.
    void NotifyListener(int aCode);
    // The phone directory marks a call before starting; a start in the
    // scene clears the mark.
    void SetPhoneCall(bool aPhoneCall) { fPhoneCall = aPhoneCall; }
    bool IsPhoneCall() const { return fPhoneCall; }
    // From Start to Finish: the interview is open over the screen.
    bool IsRunning() const { return fRunning; }
    // Whether an interview-level sequence is playing.
    bool IsPlayingSequence() const { return fpSequence != nullptr; }
    QZInterviewSequence* GetSequence() const { return fpSequence; }
    float GetGoodStep() const { return fGoodStep; }
    float GetBadStep() const { return fBadStep; }
    bool IsEnding() const { return fEnding; }

    void SetPosition(const LVector2& aPosition) { fPosition = aPosition; }
    const LVector2& GetPosition() const { return fPosition; }
    // Null is reported ("NULL arg.") and clears the listener; true.
    bool SetListener(QZInterviewListener* apListener);
    QZInterviewListener* GetListener() const { return fpListener; }
    void SetWitness(const LString& aWitness) { fWitness = aWitness; }
    LString GetName() const { return fName; }
    LString GetWitness() const { return fWitness; }
    // False only without a subtitle list; an unknown id is reported and
    // gives an empty text.
    bool GetSubtitle(const LString& aId, LString& aText);
    // The font of the "fonts" list under the key, or null.
    LIFont* GetFont(const LString& aKey);
    LString GetSelectedTopic() const { return fSelectedTopic; }
    QZInterviewScrollBar* GetScrollBar() const { return fpScrollBar; }
    QZInterviewMeter* GetMeter() const { return fpMeter; }
    LDisplayGroup* GetModesGroup() const { return fpModesGroup; }
    LButton* GetModeButton(int aIndex) const;
    QZInterviewTopicArea* GetTopicArea() const { return fpTopicArea; }
    QZInterviewTopic* GetTopic(const LString& aKey) const;
    int GetTopicCount() const;
    bool IsBusy() const { return fBusy; }
    // The characters by role (null when the data names none).
    LHashKeyList* GetCharacters() const { return fpCharacters; }
    // The mode tooltip texts, by mode index.
    const LVectorString& GetToolTipTexts() const { return fToolTipTexts; }
    // The interface group while the interview holds it, and the listener
    // the interview hears the mouse with (for screens laid over it).
    LDisplayGroup* GetInterfaceGroup() const { return fpInterfaceGroup; }
    LMouseListener* GetMouseListener() { return this; }
    // Its scene covered by another screen (true) or shown again (false):
    // while covered the interview holds no mouse lock, hears no click and
    // shows no interface (its sequence takes no key either); what it held
    // when covered, or took up meanwhile, it takes again once shown.
    void Cover(bool aCovered);
    bool IsCovered() const { return fCovered; }
    // Cover on the interview that runs, when one does: the screen its talk
    // lies on (the scene, or its close-up under a call) exits or is entered.
    static void CoverRunning(bool aCovered);
    const LString& GetDenialStateId() const { return fDenialStateId; }
    const LString& GetNoInfoStateId() const { return fNoInfoStateId; }
    // The name an interview of that data file goes by (the file's name
    // without its four-character extension), and the state that is true
    // once its talk is over ("noinfo_" + name): the witness has nothing
    // more to say.
    static LString NameOf(const LString& aDataFile);
    static LString NoInfoStateOf(const LString& aDataFile);
    // Whether the witness has nothing left to tell: his talk ended with a
    // full meter (its "noinfo_" state), or every topic has had its good
    // answer without that. A talk started now plays only his "nothing
    // more" lines.
    bool IsTalkOver();

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnFrame() override;
    void OnDoubleClick(int aButton) override;
    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnWheel(float aDelta) override;
    void OnSequenceDone() override;
    // At the black of a sequence's move to its target scene.
    void AtBlack(int aTag) override;

    // The interview hotspot the player sat down on for this run (not
    // owned); the run's end stands the player up with it as listener and
    // clears it. Written at every start from a hotspot; a hotspot that is
    // deleted clears it when it is itself.
    QZHotspot* fpSeatHotspot = nullptr;

protected:
    // Whether the witness has nothing left to tell, given the rows still
    // open.
    bool IsTalkOver(int aOpen) const;
    // The five mode buttons by index: conf, decp, flat, stra, empa.
    static const char16_t* const kModeIds[5];

    // Locks the mouse to the interview and plays an interview-level
    // sequence; a missing record is reported and its follow-up comes at
    // once.
    void PlayLevelSequence(const LPropertyList* apRecord, const LString& aDoneEvent, bool aFinish,
                           const LString& aMissing);
    // What follows the end of an interview-level sequence.
    void FollowUp();
    // While the interface takes clicks, quick presses are single presses:
    // buttons ignore a double click, so a second quick click on a scroll
    // arrow would be lost. Finish gives back the setting found.
    void HoldDoubleClicks();
    void ReleaseDoubleClicks();
    // A new talk opens on the first row of its list.
    void ScrollTopicsToStart();
    // Pressing "btn_drag": the interface follows the pointer from here on.
    void StartDrag();
    // While busy the engine cursor follows the pointer; while dragging the
    // interface does. Either consumes the move (true); else false.
    bool FollowBusyOrDrag(const LVector2& aPosition);
    // The scene in front, or null; the subtitle bar hidden.
    static QZScene* CurrentScene();
    static void HideSubtitle();
    // Adds a state unless one of that id exists; the existing one keeps its
    // value.
    static void AddStateOnce(const LString& aId, int aType, const void* apValue);
    // The "fonts" list into the fonts table; the "characters" list into a
    // new characters table (none without the list).
    void ReadFonts();
    void ReadCharacters();
    // One entry of the list drawn at random (null for an empty list).
    const LPropertyList* DrawEntry(const LPropertyList* apList);
    void StopToolTipTimer();

    LString fName;
    LHashKeyList* fpTopics;
    QZInterviewTopicArea* fpTopicArea;
    LString fSelectedTopic;
    bool fBusy;
    LHashKeyList* fpFonts;
    LPropertyList* fpData;
    LPropertyList* fpSubtitles;
    bool fShowAfterSequence;
    bool fFinishAfterSequence;
    bool fEnding;
    LString fDenialStateId;
    LString fNoInfoStateId;
    bool fPhoneCall;
    LHashKeyList* fpCharacters;
    LString fWitness;
    LDisplayGroup* fpInterfaceGroup;
    LVector2 fPosition;
    bool fDragging;
    LVector2 fDragOffset;
    QZInterviewScrollBar* fpScrollBar;
    LDisplayGroup* fpModesGroup;
    LButton** fppModeButtons;
    QZInterviewMeter* fpMeter;
    float fGoodStep;
    float fBadStep;
    LPropertyList* fpTopicLayout;
    int fHoveredMode;
    int fToolTipMode;
    bool fHovering;
    float fHoverStart;
    LToolTip* fpToolTip;
    LVectorString fToolTipTexts;
    QZInterviewListener* fpListener;
    bool fSettingUp;
    QZInterviewSequence* fpSequence = nullptr;
    bool fRunning = false;
    // Whether double clicks are held off for the interface, and whether
    // they were on before.
    bool fDoubleClicksHeld = false;
    bool fDoubleClicksBefore = false;
    // Whether the scene is covered, and what the interview takes again when
    // it is shown: its mouse lock, its place among the mouse listeners, its
    // interface.
    bool fCovered = false;
    bool fCoverLock = false;
    bool fCoverListening = false;
    bool fCoverInterface = false;
    // The talk is covered: its scene is on the stack, and neither it nor its
    // close-up (a call is placed over one) is the screen shown; at black,
    // with none shown, the scene's Enter uncovers it.
    static bool IsTalkCovered(QZScene* apScene);
    // The mouse lock, taken alone (aOnly) or beside others; held back while
    // covered.
    void HoldMouse(bool aOnly);
    void ReleaseMouse();
    void ListenToMouse();
};
