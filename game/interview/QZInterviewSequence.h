// QZInterviewSequence: the timed playback of one spoken passage of an
// interview: voice lines (with their gestures, lip sync and pocket
// animations), subtitles on the subtitle bar and camera cuts of the current
// scene, each row at its own times after the start. A voice line's time is
// only taken up once the line before it has finished. A subtitle that would
// take the place of one not yet up long enough to be read waits for it, and
// after the last voice line the passage goes on until every subtitle due by
// then has been up that long. Space ends the passage at once, its subtitle
// with it, unless it is marked "noskip". When it is over it raises its
// event and tells its listener, or, for a bargaining passage, opens the
// PDA's inventory instead.
#pragma once

#include "Input/LKeyboardListener.h"
#include "Sound/LSoundListener.h"
#include "container/LString.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

#include <vector>

class LCharacter;
class LFrameManager;
class LGesturePlayer;
class LIFont;
class LISoundPlayer;
class LITimer;
class LPropertyList;
class QZInterview;
class QZInterviewSequenceListener;
class QZSubtitle;

class QZInterviewSequence : public LBase, public LFrameListener, public LSoundListener, public LKeyboardListener
{
public:
    QZInterviewSequence();
    ~QZInterviewSequence() override;
    QZInterviewSequence(const QZInterviewSequence&) = delete;
    QZInterviewSequence& operator=(const QZInterviewSequence&) = delete;

    // "[QZInterviewSequence <address>]"
    LString ToString() const override;

    // Reads the record; every call replaces all rows (subtitles included) and
    // the name. Missing keys are reported and reading goes on. Always 1.
    int Create(const LString& aName, const LPropertyList* apRecord, QZInterview* apInterview);
    // Starts the passage at the timer's current time. Always 1.
    int Play(QZInterviewSequenceListener* apListener);

    // The next entry of each row; called from OnFrame when due.
    int PlaySound();
    void PlaySubtitle();
    void PlayViewpoint();

    void OnFrame() override;
    void OnSoundDone(const LString& aId) override;
    void OnKeyDown(int aScanCode) override;
    void OnKeyUp(int aScanCode) override;

    const LString& GetName() const { return fName; }
    const LString& GetTargetScene() const { return fTargetScene; }
    bool IsDone() const { return fDone; }
    bool IsNoSkip() const { return fNoSkip; }
    bool IsBargain() const { return fBargain; }

private:
    struct Subtitle
    {
        LIFont* font;
        LString text;
        bool replace;
    };

    void StopLine();
    // Whether the next subtitle can go up: one that takes the bar's place
    // waits until the text there has been read.
    bool SubtitleReady() const;
    // After the last voice line: shows what was due by its end, and ends the
    // passage once that has been read.
    void FinishWhenRead();
    void SetLineState(bool aPlaying);
    void SetLastCut();
    void Finish(bool aSkipped);
    void HandOverToBargaining(bool aSkipped);

    int fSubtitleIndex;
    int fSoundIndex;
    int fViewpointIndex;
    std::vector<Subtitle> fSubtitles;
    LVectorFloat fSubtitleTimes;
    LVectorString fSounds;
    LVectorFloat fSoundTimes;
    LVectorString fViewpoints;
    LVectorFloat fViewpointTimes;
    LVectorString fCharacters;
    LString fTargetScene;
    bool fNoSkip;
    bool fDone;
    LString fName;
    bool fBargain;
    float fStartTime;
    float fNextSoundTime;
    float fNextSubtitleTime;
    float fNextViewpointTime;
    LITimer* fpTimer;
    LFrameManager* fpFrameManager;
    LISoundPlayer* fpSoundPlayer;
    LGesturePlayer* fpGesturePlayer;
    QZSubtitle* fpSubtitle;
    LCharacter* fpLipSyncCharacter;
    QZInterview* fpInterview;
    QZInterviewSequenceListener* fpListener;
    // The current line could not be opened at all: nothing will end it but
    // Space, which then works even in a passage that may not be skipped.
    bool fSoundFailed;
    bool fPlaying;
    // The last voice line has ended, this many seconds after the start; the
    // passage waits for its subtitles to be read.
    bool fEnding;
    float fEndTime;
};
