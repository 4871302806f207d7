// QZPhoneDirectoryPanel: the phone's list of the people the detective can
// call in the selected case ("groups.g07-directory_content.case<N>" of the
// phone layout). Every entry takes a row of 20 pixels from y 18, listed or
// not: an entry whose "enabled" script holds shows its name (x 10) and
// number (x 140) in "LucindaSans10" and its call button (x 220). The list
// is the PDA's scroll content, as tall as its rows, while the directory
// shows, with the overlay "groups.g02-directory.overlay" over the PDA.
//
// A call button places a call: the ring "internal_ring2.ogg" plays under
// the call progress group; at its end the player takes out the phone and the
// PDA shrinks toward (50, 50) in steps of at least 0.02 s down to scale
// 0.48, then the entry's interview starts as a phone call at (300, 150).
// When it finishes the PDA grows back in ten steps of the same length to
// exactly where it stood before the call, and the list is built again. A
// call that cannot be made (no interview, or an expert's) grows the PDA
// back at once; a ring that ends after the player left the scene (the main
// menu, a map trip) ends the call unstarted.
#pragma once

#include "Gdi/LButtonListener.h"
#include "LVector2.h"
#include "Sound/LSoundListener.h"
#include "interview/QZInterviewListener.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LDisplayGroup;
class LISoundPlayer;
class LPropertyList;
class LSprite;
class LTextArea;
class QZInterview;
class QZScene;
class QZScreen;

class QZPhoneDirectoryPanel : public LBase,
                              public LButtonListener,
                              public LSoundListener,
                              public LFrameListener,
                              public QZInterviewListener
{
public:
    QZPhoneDirectoryPanel();
    // Leaves the frame manager, takes the overlay out of the PDA and deletes
    // it, the list, the call progress group, a ring and an interview made
    // for a call still running.
    ~QZPhoneDirectoryPanel() override;
    QZPhoneDirectoryPanel(const QZPhoneDirectoryPanel&) = delete;
    QZPhoneDirectoryPanel& operator=(const QZPhoneDirectoryPanel&) = delete;

    // "[QZPhoneDirectoryPanel <address>]"
    LString ToString() const override;
    // Keeps the layout, makes the directory group and the overlay; true.
    bool Create(LPropertyList* apLayout);
    // Builds the list anew and shows it (a call's progress group goes).
    void ShowDirectory();
    // Takes the list and the overlay down.
    void Hide();
    // Rings the entry of the selected case's list. Without
    // "sta_selectedcase" or without that entry: an assertion line, and the
    // list is shown again without a ring.
    void StartCall(const LString& aKey);

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    // The ring has ended: the shrink starts.
    void OnSoundDone(const LString& aId) override;
    // One shrink or grow step once its time has come.
    void OnFrame() override;
    // 1 (finished): the grow starts.
    void OnInterviewEvent(int aCode) override;

    LDisplayGroup* GetGroup() const { return fpGroup; }
    LDisplayGroup* GetContent() const { return fpContent; }
    LDisplayGroup* GetCallProgress() const { return fpCallProgress; }
    LSprite* GetOverlay() const { return fpOverlay; }
    LISoundPlayer* GetRing() const { return fpRing; }
    bool IsShrinking() const { return fShrinking; }
    // From the call button's click to the grow's end.
    bool IsCalling() const
    {
        return fpRing != nullptr || fpCallProgress != nullptr || fShrinking || fGrowing || fpInterview != nullptr;
    }
    bool IsGrowing() const { return fGrowing; }
    float GetScale() const { return fScale; }
    float GetProgress() const { return fProgress; }
    // The interview of the call under way (null before its start and after
    // the grow).
    QZInterview* GetInterview() const { return fpInterview; }

private:
    void DeleteContent();
    void DeleteCallProgress();
    void DeleteRing();
    void ListenToFrames(bool aListen);
    // The PDA's group, placed at target + (start - target) x progress while
    // the move lasts.
    void MoveStep(LDisplayGroup* apPDA);
    void ApplyScale(LDisplayGroup* apPDA);
    // Fetches the interview and starts it, or grows back at once.
    void StartInterview();
    void StartGrow();
    // The grow's end (or a call ended before the shrink): the PDA takes
    // input again, a fetched interview the directory owns is deleted, and
    // the list is built again while the directory shows.
    void EndCall();
    // Forgets the call's interview, deleting it when it was made for the
    // call alone.
    void DropInterview();
    // The PDA moved and shrunk by a call stands again at full size where
    // the call found it, whatever cut the grow short (the call's end, the
    // directory's deletion).
    void GiveBackPDA();
    // Whether the ring ended where it began: the same scene at the same
    // viewpoint, the top screen or under its open close-up (with no scene
    // then, none now).
    bool StillInCallScene();
    static QZScene* CurrentScene();

    LPropertyList* fpLayout;
    LDisplayGroup* fpGroup;
    LDisplayGroup* fpContent;
    LDisplayGroup* fpCallProgress;
    LSprite* fpOverlay;
    LISoundPlayer* fpRing;
    LTextArea* fpNameText;
    LTextArea* fpNumberText;
    bool fShrinking;
    bool fGrowing;
    // From the shrink's start until the PDA has been given back.
    bool fPDAMoved;
    bool fShrinkDone;
    float fScale;
    float fNextStep;
    bool fMoving;
    LVector2 fTargetPosition;
    LVector2 fSavedPosition;
    LVector2 fStartPosition;
    float fProgress;
    LString fInterviewId;
    QZInterview* fpInterview;
    // Whether the interview was made for this call alone (not the manager's
    // cached one): the directory deletes it when the call ends.
    bool fOwnsInterview;
    bool fFrameListening;
    // Where the call was placed: the scene, its id and viewpoint.
    QZScene* fpCallScene;
    LString fCallSceneId;
    LString fCallViewpoint;
};
