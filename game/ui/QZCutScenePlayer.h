// QZCutScenePlayer: the cut-scene player screen: plays one or more movies in
// a row with timed subtitles and a skip key (space, from 0.5 s into a movie),
// a line that would replace one not yet read waiting for it, and a movie's
// end waiting, on its last picture, until its last line has been read,
// then raises its done events, sets its states, tells its listener and
// either pops itself with a fade or loads its target scene at black. It also
// plays the entries of the cut-scene table whose trigger (a state, an event,
// an interview or a map location) and condition hold. Made once by Get.
#pragma once

#include "Input/LKeyboardListener.h"
#include "Input/LMouseListener.h"
#include "QZScreen.h"
#include "QZScreenFaderListener.h"
#include "Video/LMovieListener.h"
#include "container/LString.h"
#include "container/LVectorString.h"
#include "event/LEventListener.h"
#include "object/LBase.h"
#include "state/LStateListener.h"
#include "stdlib/LFrameListener.h"

#include <utility>
#include <vector>

class LIFont;
class LIMoviePlayer;
class LPropertyList;
class QZCutSceneListener;

class QZCutScenePlayer : public LBase,
                         public QZScreen,
                         public LMovieListener,
                         public LStateListener,
                         public LEventListener,
                         public LKeyboardListener,
                         public LFrameListener,
                         public LMouseListener,
                         public QZScreenFaderListener
{
public:
    // Made on first call: loads the tables, listens to every state and event
    // and is handed to QZCleaner.
    static QZCutScenePlayer* Get();

    ~QZCutScenePlayer() override;

    // Loads the trigger table ("//dataroot/movies/cutscenes.txt" unless
    // another is named) and "//dataroot/movies/cutscenes_subtitles.txt".
    void LoadTables(const LString& aTable = LString(u"//dataroot/movies/cutscenes.txt"));
    // Takes the entry's done events and target, then plays its movie; false
    // when the busy screen stack drops the request.
    bool PlayEntry(LPropertyList* apEntry);
    // Plays the first interview (map) entry that matches and holds.
    bool TriggerInterview(const LString& aInterviewId);
    bool TriggerLocation(const LString& aLocationId);
    // Selects the subtitle lines of the movie file.
    void LoadSubtitles(const LString& aMovie);

    // Puts the movie at the front of the queue, or replaces the queue, and
    // pushes the player with a fade. While the screen stack is busy the
    // request is dropped with the set-up its caller made.
    void PlayMovie(const LString& aMovie);
    void PlayMovies(const LVectorString& aMovies);
    void SetDoneEvents(const LVectorString& aEvents);
    void AddDoneEvents(const LVectorString& aEvents);
    // Triples of state id, type name and value text.
    void SetStateChanges(const LVectorString& aTriples);
    void AddStateChanges(const LVectorString& aTriples);
    // "" or "-" for none.
    void SetTarget(const LString& aScene, const LString& aViewpoint);
    // Null keeps the listener there is.
    void SetListener(QZCutSceneListener* apListener);
    // Ends the current movie: the next one after a fade, or the cut scene.
    void Finish();

    void Deactivate() override {}
    void Exit() override;
    void Enter() override;
    void OnMovieDone(LString aText) override;
    void OnStateUpdated(LIState* apState) override;
    void OnEvent(LEvent* apEvent) override;
    void OnKeyDown(int) override {}
    void OnKeyUp(int aScanCode) override;
    void OnFrame() override;
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int) override {}
    void OnFade(int aCode) override;
    LString ToString() const override;

    // What the player holds, for callers that need to look.
    const LVectorString& GetQueue() const { return fQueue; }
    LIMoviePlayer* GetMovie() const { return fpMovie; }
    const LString& GetTargetScene() const { return fTargetScene; }
    const LString& GetTargetViewpoint() const { return fTargetViewpoint; }
    const LVectorString& GetDoneEvents() const { return fDoneEvents; }
    const LVectorString& GetStateChanges() const { return fStateChanges; }
    // The file name of the movie started last.
    const LString& GetPlaying() const { return fPlaying; }

    // Set before playing when the state settings open another full screen:
    // the player then does not fade in after loading the target scene.
    bool stayBlack;

private:
    QZCutScenePlayer();

    void StartNextMovie();
    void DropMovie();
    static bool CanPush();
    void DropRequest();
    void ForgetSetUp();
    void WrapUp();
    void ListenToKeys(bool aListen);
    void ListenToFrames(bool aListen);
    bool Holds(LPropertyList* apEntry, const LString& aKey, bool aRequired);
    // Whether the next line can go up: one that replaces the bar's text
    // waits until that has been read.
    bool LineReady() const;
    // After the movie's own end: a line due by then still to show, or this
    // movie's text on the bar not yet read.
    bool StillReading() const;
    static bool IsNone(const LString& aText);

    QZCutSceneListener* fpListener;
    LPropertyList* fpTable;
    std::vector<LPropertyList*> fStateEntries;
    std::vector<LPropertyList*> fEventEntries;
    std::vector<LPropertyList*> fInterviewEntries;
    std::vector<LPropertyList*> fMapEntries;
    bool fFinishRequested;
    bool fEnding;
    // Finish already ran for the playing movie.
    bool fFinished;
    // The fade to black before the next movie runs.
    bool fBetweenMovies;
    LVectorString fQueue;
    LIMoviePlayer* fpMovie;
    LString fPlaying;
    LString fTargetScene;
    LString fTargetViewpoint;
    LVectorString fDoneEvents;
    LVectorString fStateChanges;
    LPropertyList* fpSubtitleTable;
    LPropertyList* fpLines;
    LPropertyList* fpLine;
    // Font key of the subtitle table -> font, filled when a movie starts.
    std::vector<std::pair<LString, LIFont*>> fFonts;
    int fLineIndex;
    float fBaseTime;
    float fNextTime;
    float fKeyTime;
    bool fOnKeys;
    bool fOnFrames;
    // Space ended the movie: nothing waits for its lines.
    bool fSkipped;
    // When the movie stopped by itself (negative while it plays), and
    // whether it put a line on the bar.
    float fEndTime;
    bool fShowedLine;

    static QZCutScenePlayer* sInstance;
};
