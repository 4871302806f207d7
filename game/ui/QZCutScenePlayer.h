// QZCutScenePlayer: the cut-scene player screen: plays one or more movies in
// a row with timed subtitles and a skip key (space, from 0.5 s into a movie),
// a line that would replace one not yet read waiting for it, each shot of a
// movie (as its subtitle entry lists them) and the movie's end waiting, on
// their last picture, until their lines have been read, a shot's lines
// leaving with it,
// then raises its done events, sets its states, tells its listener and
// either leaves the stack with a fade or loads its target scene at black. It
// also plays the entries of the cut-scene table whose trigger (a state, an
// event, an interview or a map location) and condition hold. Made once by Get.
#pragma once

#include "Input/LKeyboardListener.h"
#include "Input/LMouseListener.h"
#include "QZScreen.h"
#include "QZScreenWork.h"
#include "Video/LMovieListener.h"
#include "container/LString.h"
#include "container/LVectorString.h"
#include "event/LEventListener.h"
#include "object/LBase.h"
#include "state/LStateListener.h"
#include "stdlib/LFrameListener.h"

#include <deque>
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
                         public QZScreenWork
{
public:
    // Made on first call: loads the tables, listens to every state and event
    // and is handed to QZCleaner.
    static QZCutScenePlayer* Get();

    ~QZCutScenePlayer() override;

    // Loads the trigger table ("//dataroot/movies/cutscenes.txt" unless
    // another is named) and "//dataroot/movies/cutscenes_subtitles.txt".
    void LoadTables(const LString& aTable = LString(u"//dataroot/movies/cutscenes.txt"));
    // Takes the entry's done events and target, then plays its movie; true
    // for an entry.
    bool PlayEntry(LPropertyList* apEntry);
    // Plays the first interview (map) entry that matches and holds.
    bool TriggerInterview(const LString& aInterviewId);
    bool TriggerLocation(const LString& aLocationId);
    // Selects the subtitle lines of the movie file.
    void LoadSubtitles(const LString& aMovie);

    // A cut scene of the movies, with the set-up made for it (target, done
    // events, state settings, listener, stayBlack): the player is pushed
    // with a fade and plays it. One asked for while another is shown, or on
    // its way, waits for it to end and plays next.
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
    // While another screen covers the player, the next movie waits for it to
    // be shown again; the end of the cut scene comes at once.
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
    // At black between two movies (kNextMovie), or before the target scene
    // (kTargetScene): stack cleared, scene loaded, wrap-up.
    void AtBlack(int aTag) override;
    LString ToString() const override;

    // The cut scene the player holds (plays, or is about to), for callers
    // that need to look.
    const LVectorString& GetQueue() const { return fQueue; }
    LIMoviePlayer* GetMovie() const { return fpMovie; }
    const LString& GetTargetScene() const { return fTargetScene; }
    const LString& GetTargetViewpoint() const { return fTargetViewpoint; }
    const LVectorString& GetDoneEvents() const { return fDoneEvents; }
    const LVectorString& GetStateChanges() const { return fStateChanges; }
    // The file name of the movie started last.
    const LString& GetPlaying() const { return fPlaying; }

    // Set before playing when the state settings open another full screen:
    // the target scene is then loaded without being entered (the screen
    // opened over it is entered at the same black).
    bool stayBlack;
    // The stayBlack of the cut scene held.
    bool GetStayBlack() const { return fStayBlack; }
    // The cut scenes asked for that wait for the one shown.
    int GetWaitingCount() const { return static_cast<int>(fWaiting.size()); }

private:
    enum Work { kNextMovie = 1, kTargetScene = 2 };
    // One cut scene as its caller set it up.
    struct CutScene
    {
        LVectorString movies;
        LString targetScene;
        LString targetViewpoint;
        LVectorString doneEvents;
        LVectorString stateChanges;
        QZCutSceneListener* listener = nullptr;
        bool stayBlack = false;
    };

    QZCutScenePlayer();

    // Pushes the player when it has a cut scene to play and is neither
    // shown nor on its way.
    void ShowAgain();
    // Makes the cut scene the one played.
    void Install(const CutScene& aCutScene);
    // The same movies to the same place.
    static bool SameCutScene(const CutScene& aOne, const CutScene& aOther);
    void StartNextMovie();
    void DropMovie();
    void ForgetCurrent();
    void WrapUp();
    // A cut scene taken off the stack before its end (the stack cleared by a
    // load, a new game or a move to another scene, while another screen
    // covered the player or before the player was ever shown) is dropped,
    // with the cut scenes that waited for it.
    void DropIfTakenAway();
    void ListenToKeys(bool aListen);
    void ListenToFrames(bool aListen);
    bool Holds(LPropertyList* apEntry, const LString& aKey, bool aRequired);
    // Whether the next line can go up: one that replaces the bar's text
    // waits until that has been read.
    bool LineReady() const;
    // After the movie's own end: a line due by then still to show, or this
    // movie's text on the bar not yet read.
    bool StillReading() const;
    // At the change to the movie's next shot: while a line of the shot
    // shown is still to show or to be read, the movie waits on the shot's
    // last picture (the lines' times move on by the wait); then the shot's
    // lines leave the bar and the next shot begins.
    void HoldShot(float aNow);
    // The seconds after the movie's start at which the line is due.
    static float LineTime(LPropertyList* apLine);
    // The current line belongs to the shot shown (not to a later one).
    bool LineInShot() const;
    static bool IsNone(const LString& aText);

    // The cut scene played: its listener, set-up and (fQueue) movies.
    QZCutSceneListener* fpListener;
    bool fStayBlack;
    // A cut scene is held, as asked for (fCurrent), from its start to its
    // wrap-up or the player's Exit.
    bool fHolding;
    // The last movie of the cut scene held has ended: the player leaves, or
    // its target scene is loaded.
    bool fOver;
    // Exited in the middle of the cut scene held while still on the stack,
    // under a screen that came over it: the cut scene waits, and plays on
    // (the movie cut short from its start) when the player is shown again.
    bool fCovered;
    CutScene fCurrent;
    // The set-up callers make for the next cut scene, and the cut scenes
    // asked for while another was shown.
    CutScene fSetUp;
    std::deque<CutScene> fWaiting;
    LPropertyList* fpTable;
    std::vector<LPropertyList*> fStateEntries;
    std::vector<LPropertyList*> fEventEntries;
    std::vector<LPropertyList*> fInterviewEntries;
    std::vector<LPropertyList*> fMapEntries;
    bool fFinishRequested;
    bool fEnding;
    // Finish already ran for the playing movie.
    bool fFinished;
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
    // The seconds after the movie's start at which its later shots begin
    // (the subtitle entry's "shots"), the next of them to come, whether the
    // movie waits for the lines of the shot shown and since when, and
    // whether that shot put a line on the bar.
    std::vector<float> fShotStarts;
    size_t fShot;
    bool fHeld;
    float fHeldSince;
    bool fShotShowedLine;

    static QZCutScenePlayer* sInstance;
};
