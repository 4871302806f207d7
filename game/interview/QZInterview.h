// QZInterview: one interview with one witness, made by QZInterviewManager
// from the interview list entry's data and subtitles files. Create reads the
// data (fonts, scene characters by role, topics), adds the interview's
// denial and no-info states, loads the mode tooltips and builds the topic
// area with one five-state button per topic. While it runs the interview
// borrows the manager's shared interface (group, mode buttons, meter,
// scroll bar) and lays itself over the current screen.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "container/LString.h"
#include "container/LVectorString.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LButton;
class LDisplayGroup;
class LHashKeyList;
class LIFont;
class LPropertyList;
class LToolTip;
class QZHotspot;
class QZInterviewListener;
class QZInterviewMeter;
class QZInterviewScrollBar;
class QZInterviewTopic;
class QZInterviewTopicArea;

class QZInterview : public LBase, public LButtonListener, public LFrameListener, public LMouseListener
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
    // Disables the five mode buttons and shows or hides them.
    void ResetModeButtons(bool aShow);
    // Called by the meter once a full side has blinked.
    void End(bool aSuccess);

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
    const LString& GetDenialStateId() const { return fDenialStateId; }
    const LString& GetNoInfoStateId() const { return fNoInfoStateId; }

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnFrame() override;
    void OnDoubleClick(int aButton) override;
    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnWheel(float aDelta) override;

    // The interview hotspot the player sat down on (not owned); when the
    // interview ends the player stands up with it as listener. A hotspot
    // that is deleted clears it when it is itself.
    QZHotspot* fpSeatHotspot = nullptr;

protected:
    // The five mode buttons by index: conf, decp, flat, stra, empa.
    static const char16_t* const kModeIds[5];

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
};
