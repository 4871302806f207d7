#include "ui/QZCutScenePlayer.h"

#include "Gdi/LCursor.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "Video/LIMovieManager.h"
#include "Video/LIMoviePlayer.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "ui/QZCutSceneListener.h"
#include "ui/QZSubtitle.h"
#include "util/QZCleaner.h"
#include "util/QZListenerSwitch.h"
#include "util/QZOptions.h"
#include "util/QZWholeNumber.h"

namespace {

const char16_t* const kMovieFolder = u"//dataroot/movies/";
// Where a property list lookup reports presence that nobody asks about.
bool sUnused = false;

float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

QZScene* CurrentScene()
{
    QZSceneManager* scenes = QZSceneManager::Get();
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

bool SubtitlesOff()
{
    QZOptions* options = QZOptions::Get();
    return options != nullptr && options->GetOption(0) != 0;
}

// Builds a condition; a text that does not build is reported.
bool Build(const LString& aText, LScript* apScript)
{
    LScriptBuilder* builder = LScriptBuilder::Get();
    if (builder == nullptr || !builder->Build(aText, apScript)) {
        LASSERT_FAILURE(u"");
        return false;
    }
    return true;
}

// Builds and evaluates a condition; one that does not build counts as false.
bool Evaluate(const LString& aText)
{
    LScript script;
    return Build(aText, &script) && script.Evaluate();
}

// Whether a state or event entry plays for an id. Without a condition the
// trigger alone decides (an empty one never matches); a condition is built
// whatever the id, so a faulty one is reported on every update.
bool EntryPlays(LPropertyList* apEntry, const LString& aTriggerKey, const LString& aId, bool aIgnoreCase)
{
    const LString trigger = apEntry->GetString(aTriggerKey, &sUnused);
    bool hasCondition = false;
    const LString condition = apEntry->GetString(LString(u"dependencies"), &hasCondition);
    const bool matches = trigger.GetLength() != 0 && aId.Equals(trigger, aIgnoreCase);
    if (!hasCondition)
        return matches;
    LScript script;
    if (!Build(condition, &script))
        return false;
    return (trigger.GetLength() == 0 || matches) && script.Evaluate();
}

void PositionSubtitleBar()
{
    if (QZSubtitle* bar = QZSubtitle::Get())
        bar->SetPosition(0.0f, 500.0f);
}

} // namespace

QZCutScenePlayer* QZCutScenePlayer::sInstance = nullptr;

QZCutScenePlayer* QZCutScenePlayer::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZCutScenePlayer();
        if (sInstance == nullptr) {
            LASSERT_FAILURE(u"");
            return nullptr;
        }
        if (LStateManager* states = LStateManager::Get())
            states->AddListener(sInstance, 0.0f);
        if (LEventManager* events = LEventManager::Get())
            events->AddListener(sInstance, 0.0f);
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

QZCutScenePlayer::QZCutScenePlayer()
    : stayBlack(false), fpListener(nullptr), fStayBlack(false), fHolding(false), fOver(false), fCovered(false),
      fpTable(nullptr),
      fFinishRequested(false), fEnding(false), fFinished(false), fpMovie(nullptr), fpSubtitleTable(nullptr),
      fpLines(nullptr), fpLine(nullptr),
      fLineIndex(0), fBaseTime(0.0f), fNextTime(-1.0f), fKeyTime(-1.0f), fOnKeys(false),
      fOnFrames(false), fSkipped(false), fEndTime(-1.0f), fShowedLine(false), fShot(0), fHeld(false),
      fHeldSince(0.0f), fShotShowedLine(false)
{
    LoadTables();
}

QZCutScenePlayer::~QZCutScenePlayer()
{
    ListenToFrames(false);
    ListenToKeys(false);
    if (LStateManager* states = LStateManager::Get())
        states->RemoveListener(this);
    if (LEventManager* events = LEventManager::Get())
        events->RemoveListener(this);
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->Unlock(this);
    delete fpMovie;
    fpMovie = nullptr;
    fQueue.Clear();
    delete fpTable;
    delete fpSubtitleTable;
    if (sInstance == this)
        sInstance = nullptr;
}

bool QZCutScenePlayer::IsNone(const LString& aText)
{
    return aText.GetLength() == 0 || aText.Equals(u"-", false);
}

void QZCutScenePlayer::ListenToFrames(bool aListen)
{
    QZSwitchListener(&LFrameManager::Get, this, fOnFrames, aListen);
}

void QZCutScenePlayer::ListenToKeys(bool aListen)
{
    QZSwitchListener(&LKeyboard::Get, this, fOnKeys, aListen);
}

void QZCutScenePlayer::LoadTables(const LString& aTable)
{
    fStateEntries.clear();
    fEventEntries.clear();
    fInterviewEntries.clear();
    fMapEntries.clear();
    delete fpTable;
    fpTable = LNEW LPropertyList();
    if (fpTable == nullptr || !fpTable->LoadFromFile(aTable, true)) {
        LASSERT_FAILURE(u"");
    } else {
        for (int i = 0; i < fpTable->GetCount(); ++i) {
            LPropertyList* entry = fpTable->GetListAt(i);
            if (entry == nullptr)
                continue;
            const LString kind = entry->GetString(LString(u"triggertype"), &sUnused);
            if (kind.EqualsIgnoreCase(u"state"))
                fStateEntries.push_back(entry);
            else if (kind.EqualsIgnoreCase(u"event"))
                fEventEntries.push_back(entry);
            else if (kind.EqualsIgnoreCase(u"interview"))
                fInterviewEntries.push_back(entry);
            else if (kind.EqualsIgnoreCase(u"maptag"))
                fMapEntries.push_back(entry);
        }
    }
    delete fpSubtitleTable;
    fpSubtitleTable = LNEW LPropertyList();
    if (fpSubtitleTable != nullptr)
        fpSubtitleTable->LoadFromFile(LString(u"//dataroot/movies/cutscenes_subtitles.txt"), true);
}

bool QZCutScenePlayer::PlayEntry(LPropertyList* apEntry)
{
    if (apEntry == nullptr)
        return false;
    bool found = false;
    const LString movie = apEntry->GetString(LString(u"movie"), &found);
    if (!found)
        LASSERT_FAILURE(u"");
    bool hasEvents = false;
    LVectorString events = apEntry->GetVectorString(LString(u"doneevents"), &hasEvents);
    if (hasEvents)
        fSetUp.doneEvents = events;
    bool hasTarget = false;
    const LString target = apEntry->GetString(LString(u"targetscene"), &hasTarget);
    if (hasTarget) {
        fSetUp.targetScene = target;
        fSetUp.targetViewpoint = apEntry->GetString(LString(u"targetvp"), &sUnused);
    }
    PlayMovie(movie);
    return true;
}

// The condition of an interview or map entry. A missing one is a fault of
// the table: reported, and the entry is passed over.
bool QZCutScenePlayer::Holds(LPropertyList* apEntry, const LString& aKey, bool aRequired)
{
    bool found = false;
    const LString text = apEntry->GetString(aKey, &found);
    if (!found) {
        if (aRequired)
            LASSERT_FAILURE(u"");
        return false;
    }
    return Evaluate(text);
}

bool QZCutScenePlayer::TriggerInterview(const LString& aInterviewId)
{
    for (LPropertyList* entry : fInterviewEntries) {
        bool has = false;
        const LString trigger = entry->GetString(LString(u"triggerinterview"), &has);
        if (has && !trigger.EqualsIgnoreCase(aInterviewId))
            continue;
        if (!Holds(entry, LString(u"dependencies"), true))
            continue;
        return PlayEntry(entry);
    }
    return false;
}

bool QZCutScenePlayer::TriggerLocation(const LString& aLocationId)
{
    for (LPropertyList* entry : fMapEntries) {
        bool has = false;
        const LString trigger = entry->GetString(LString(u"triggerlocation"), &has);
        if (has && !trigger.EqualsIgnoreCase(aLocationId))
            continue;
        if (!Holds(entry, LString(u"dependencies"), true))
            continue;
        if (QZScene* scene = CurrentScene())
            scene->StopAudio();
        fSetUp.targetScene = aLocationId;
        fSetUp.targetViewpoint = LString();
        PlayEntry(entry);
        return true;
    }
    return false;
}

void QZCutScenePlayer::OnStateUpdated(LIState* apState)
{
    if (apState == nullptr)
        return;
    const LString id = apState->GetId();
    for (LPropertyList* entry : fStateEntries) {
        const bool plays = EntryPlays(entry, LString(u"triggerstate"), id, false);
        if (plays) {
            PlayEntry(entry);
            return;
        }
    }
}

void QZCutScenePlayer::OnEvent(LEvent* apEvent)
{
    if (apEvent == nullptr)
        return;
    const LString id = apEvent->GetId();
    for (LPropertyList* entry : fEventEntries) {
        const bool plays = EntryPlays(entry, LString(u"triggerevent"), id, true);
        if (plays) {
            PlayEntry(entry);
            return;
        }
    }
}

void QZCutScenePlayer::LoadSubtitles(const LString& aMovie)
{
    fpLines = nullptr;
    fpLine = nullptr;
    fLineIndex = 0;
    fNextTime = -1.0f;
    if (fpSubtitleTable == nullptr)
        return;
    for (int i = 0; i < fpSubtitleTable->GetCount(); ++i) {
        LPropertyList* entry = fpSubtitleTable->GetListAt(i);
        if (entry == nullptr || !entry->GetString(LString(u"movie"), &sUnused).EqualsIgnoreCase(aMovie))
            continue;
        fFonts.clear();
        LPropertyList* fonts = entry->GetList(LString(u"fonts"));
        if (fonts == nullptr) {
            LASSERT_FAILURE(u"'fonts' not found.");
        } else {
            LFontManager* fontManager = LFontManager::Get();
            for (int f = 0; f < fonts->GetCount(); ++f) {
                const LString key = fonts->GetKey(f);
                const LString id = fonts->GetString(key, &sUnused);
                LIFont* font = fontManager != nullptr ? fontManager->GetFont(id) : nullptr;
                if (font == nullptr)
                    LASSERT_FAILURE(u"Font not found.");
                else
                    fFonts.emplace_back(key, font);
            }
        }
        bool hasShots = false;
        const LVectorFloat shots = entry->GetVectorFloat(LString(u"shots"), &hasShots);
        for (int s = 0; hasShots && s < shots.GetCount(); ++s)
            fShotStarts.push_back(shots[s]);
        fpLines = entry->GetList(LString(u"subtitles"));
        if (fpLines == nullptr) {
            LASSERT_FAILURE(u"");
            return;
        }
        fBaseTime = Now();
        if (fpLines->GetCount() > 0) {
            fpLine = fpLines->GetListAt(0);
            bool found = false;
            const float time = fpLine != nullptr ? fpLine->GetFloat(LString(u"time"), &found) : 0.0f;
            if (!found)
                LASSERT_FAILURE(u"");
            fNextTime = fBaseTime + time;
        }
        return;
    }
}

// The set-up of the cut scene held: gone at its wrap-up.
void QZCutScenePlayer::ForgetCurrent()
{
    fHolding = false;
    fDoneEvents.Clear();
    fStateChanges.Clear();
    fpListener = nullptr;
    fStayBlack = false;
    fTargetScene = LString();
    fTargetViewpoint = LString();
}

void QZCutScenePlayer::PlayMovie(const LString& aMovie)
{
    LVectorString movies;
    movies.Add(aMovie);
    PlayMovies(movies);
}

void QZCutScenePlayer::PlayMovies(const LVectorString& aMovies)
{
    PositionSubtitleBar();
    // The set-up made for this cut scene goes with it.
    CutScene cutScene = fSetUp;
    cutScene.movies = aMovies;
    cutScene.stayBlack = stayBlack;
    fSetUp = CutScene();
    stayBlack = false;
    DropIfTakenAway();
    // A trigger announced twice asks for the same cut scene twice: it plays once.
    if (fHolding && SameCutScene(cutScene, fCurrent))
        return;
    for (const CutScene& waiting : fWaiting)
        if (SameCutScene(cutScene, waiting))
            return;
    QZScreenManager* screens = QZScreenManager::Get();
    const bool shown = screens != nullptr && (screens->IsComing(this) || screens->GetShownScreen() == this);
    if (!shown && !fHolding && fWaiting.empty())
        Install(cutScene);
    else
        fWaiting.push_back(cutScene);
    ShowAgain();
}

bool QZCutScenePlayer::SameCutScene(const CutScene& aOne, const CutScene& aOther)
{
    if (aOne.movies.GetCount() != aOther.movies.GetCount() || !(aOne.targetScene == aOther.targetScene)
        || !(aOne.targetViewpoint == aOther.targetViewpoint))
        return false;
    for (int i = 0; i < aOne.movies.GetCount(); ++i)
        if (!(aOne.movies[i] == aOther.movies[i]))
            return false;
    return true;
}

// Pushed once: while the player is shown, or on its way, a cut scene waits
// for the one before it to end.
void QZCutScenePlayer::ShowAgain()
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens != nullptr && !screens->IsComing(this) && (fQueue.GetCount() > 0 || !fWaiting.empty()))
        screens->PushFade(this);
}

// A cut scene held while the player is neither on the stack, nor coming,
// nor shown was taken off before its end: covered, then the stack cleared
// (a load, a new game), or cleared before the player was ever shown (a move
// to another scene carried out at the black of the player's push). It never
// plays again, nor do those that waited for it.
void QZCutScenePlayer::DropIfTakenAway()
{
    QZScreenManager* screens = QZScreenManager::Get();
    if ((!fCovered && !fHolding) || screens == nullptr || screens->IsComing(this)
        || screens->GetShownScreen() == this)
        return;
    fCovered = false;
    ForgetCurrent();
    fQueue.Clear();
    fWaiting.clear();
}

void QZCutScenePlayer::Install(const CutScene& aCutScene)
{
    fCurrent = aCutScene;
    fHolding = true;
    fOver = false;
    fCovered = false;
    fQueue = aCutScene.movies;
    fTargetScene = aCutScene.targetScene;
    fTargetViewpoint = aCutScene.targetViewpoint;
    fDoneEvents = aCutScene.doneEvents;
    fStateChanges = aCutScene.stateChanges;
    fpListener = aCutScene.listener;
    fStayBlack = aCutScene.stayBlack;
}

void QZCutScenePlayer::SetDoneEvents(const LVectorString& aEvents)
{
    fSetUp.doneEvents = aEvents;
}

void QZCutScenePlayer::AddDoneEvents(const LVectorString& aEvents)
{
    for (int i = 0; i < aEvents.GetCount(); ++i)
        fSetUp.doneEvents.Add(aEvents[i]);
}

void QZCutScenePlayer::SetStateChanges(const LVectorString& aTriples)
{
    fSetUp.stateChanges = aTriples;
}

void QZCutScenePlayer::AddStateChanges(const LVectorString& aTriples)
{
    for (int i = 0; i < aTriples.GetCount(); ++i)
        fSetUp.stateChanges.Add(aTriples[i]);
}

void QZCutScenePlayer::SetTarget(const LString& aScene, const LString& aViewpoint)
{
    fSetUp.targetScene = aScene;
    fSetUp.targetViewpoint = aViewpoint;
}

void QZCutScenePlayer::SetListener(QZCutSceneListener* apListener)
{
    if (apListener != nullptr)
        fSetUp.listener = apListener;
}

void QZCutScenePlayer::DropMovie()
{
    if (fpMovie == nullptr)
        return;
    if (LDisplayManager* display = LDisplayManager::Get())
        display->RemoveMember(fpMovie);
    fpMovie->Close();
    delete fpMovie;
    fpMovie = nullptr;
}

// Takes the first queued file and plays it. A file the movie manager cannot
// open counts as a movie that ended at once.
void QZCutScenePlayer::StartNextMovie()
{
    LString name;
    if (fQueue.GetCount() > 0) {
        name = fQueue[0];
        fQueue.RemoveAt(0);
    }
    fPlaying = name;
    fFinishRequested = false;
    fEnding = false;
    fFinished = false;
    fSkipped = false;
    fEndTime = -1.0f;
    fShowedLine = false;
    fShotStarts.clear();
    fShot = 0;
    fHeld = false;
    fShotShowedLine = false;
    fpLines = nullptr;
    fpLine = nullptr;
    fNextTime = -1.0f;
    LIMovieManager* movies = LIMovieManager::Get();
    fpMovie = movies != nullptr ? movies->CreateFullScreenMovie(LString(u"cutScene"), LString(kMovieFolder) + name)
                                : nullptr;
    if (fpMovie == nullptr) {
        fFinishRequested = true;
        return;
    }
    fpMovie->SetListener(this);
    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpMovie);
    if (QZOptions* options = QZOptions::Get())
        fpMovie->SetVolume(options->volume);
    fpMovie->SetPosition(static_cast<float>((800 - fpMovie->GetWidth()) / 2),
                         static_cast<float>((600 - fpMovie->GetHeight()) / 2));
    if (!SubtitlesOff())
        LoadSubtitles(name);
    fpMovie->Play();
}

void QZCutScenePlayer::Enter()
{
    const bool resumed = fCovered && fHolding;
    fCovered = false;
    if (resumed && fQueue.GetCount() == 0) {
        // Its last movie was skipped while another screen covered it: the
        // cut scene ends now.
        Finish();
        return;
    }
    if (fQueue.GetCount() == 0 && !fWaiting.empty()) {
        Install(fWaiting.front());
        fWaiting.pop_front();
    }
    if (fQueue.GetCount() == 0) {
        // Nothing left to play (what it came for was dropped meanwhile): the
        // player gives the screen below back rather than stand over it.
        if (QZScreenManager* screens = QZScreenManager::Get())
            screens->LeaveFade(this);
        return;
    }
    if (QZScene* scene = CurrentScene()) {
        scene->SetInputEnabled(false);
        if (QZPDA* pda = QZPDA::Get())
            pda->Hide();
        if (QZPDAMinimized* bar = QZPDAMinimized::Get())
            bar->Hide();
        if (QZCursor* cursor = QZCursor::Get())
            cursor->SetCursor(1, LString());
    }
    DropMovie();
    StartNextMovie();
    fKeyTime = Now() + 0.5f;
    ListenToFrames(true);
    if (LMouse* mouse = LMouse::Get())
        mouse->Lock(this);
    if (QZCursor* cursor = QZCursor::Get())
        cursor->ShowCursor(false);
}

void QZCutScenePlayer::OnMouseMove(const LVector2& aPosition)
{
    // The lock keeps every other listener from the mouse, so the pointer is
    // moved from here.
    if (LCursor* cursor = LCursor::Get())
        cursor->OnMouseMove(aPosition);
    if (LMouse* mouse = LMouse::Get())
        mouse->Consume();
}

void QZCutScenePlayer::OnKeyUp(int aScanCode)
{
    if (aScanCode != LKeyboard::kSpace)
        return;
    ListenToKeys(false);
    if (fpMovie != nullptr)
        fpMovie->Pause();
    fQueue.Clear();
    fSkipped = true;
    fFinishRequested = true;
}

void QZCutScenePlayer::OnMovieDone(LString)
{
    if (fEndTime < 0.0f)
        fEndTime = Now();
    fFinishRequested = true;
}

bool QZCutScenePlayer::LineReady() const
{
    QZSubtitle* bar = QZSubtitle::Get();
    if (bar == nullptr || fpLine == nullptr)
        return true;
    bool hasAction = false;
    const bool added = fpLine->GetString(LString(u"action"), &hasAction).EqualsIgnoreCase(u"add") && hasAction;
    return (added ? bar->GetTimeToReadAppended() : bar->GetTimeToRead()) <= 0.0f;
}

bool QZCutScenePlayer::StillReading() const
{
    if (fSkipped || !fShowedLine)
        return false;
    if (fpLine != nullptr && fNextTime >= 0.0f && fEndTime >= 0.0f && fNextTime < fEndTime)
        return true;
    QZSubtitle* bar = QZSubtitle::Get();
    return bar != nullptr && bar->GetTimeToRead() > 0.0f;
}

float QZCutScenePlayer::LineTime(LPropertyList* apLine)
{
    bool found = false;
    return apLine != nullptr ? apLine->GetFloat(LString(u"time"), &found) : 0.0f;
}

bool QZCutScenePlayer::LineInShot() const
{
    return fShot >= fShotStarts.size() || LineTime(fpLine) < fShotStarts[fShot];
}

void QZCutScenePlayer::HoldShot(float aNow)
{
    if (fShot >= fShotStarts.size() || fpMovie == nullptr || fFinishRequested || fEnding || fFinished || fSkipped)
        return;
    // The next shot's first frame is the one the movie shows next.
    const float start = fShotStarts[fShot];
    const float first = start * static_cast<float>(fpMovie->GetFrameRate()) + 1.0f;
    if (static_cast<float>(fpMovie->GetCurrentFrame()) + 0.5f < first)
        return;
    QZSubtitle* bar = QZSubtitle::Get();
    const bool toShow = fpLine != nullptr && LineTime(fpLine) < start;
    const bool toRead = fShotShowedLine && bar != nullptr && bar->GetTimeToRead() > 0.0f;
    if (toShow || toRead) {
        if (!fHeld) {
            fHeld = true;
            fHeldSince = aNow;
            fpMovie->Pause();
        }
        return;
    }
    if (fHeld) {
        fHeld = false;
        const float held = aNow - fHeldSince;
        fBaseTime += held;
        if (fNextTime >= 0.0f)
            fNextTime += held;
        fpMovie->Resume();
    }
    // The lines leave as the next shot's first frame is drawn: once the
    // movie's time (the timer's since the start, less the waits) reaches it.
    if (aNow - fBaseTime < start)
        return;
    if (fShotShowedLine && bar != nullptr)
        bar->HideNow();
    fShotShowedLine = false;
    ++fShot;
}

void QZCutScenePlayer::OnFrame()
{
    const float now = Now();
    if (fKeyTime > 0.0f && now > fKeyTime) {
        fKeyTime = -1.0f;
        ListenToKeys(true);
    }

    HoldShot(now);
    // Lines due after the movie stopped by itself are never shown, nor
    // those of a shot still to come.
    const bool lineDue = (fEndTime < 0.0f || fNextTime < fEndTime) && LineInShot();
    if (fpLines != nullptr && fpLine != nullptr && fNextTime >= 0.0f && now > fNextTime && lineDue && LineReady()) {
        bool found = false;
        const LString text = fpLine->GetString(LString(u"subtitle"), &found);
        if (!found)
            LASSERT_FAILURE(u"");
        const LString fontKey = fpLine->GetString(LString(u"font"), &found);
        if (!found)
            LASSERT_FAILURE(u"");
        LIFont* font = nullptr;
        for (const auto& entry : fFonts) {
            if (entry.first.Equals(fontKey, false)) {
                font = entry.second;
                break;
            }
        }
        bool hasAction = false;
        const LString action = fpLine->GetString(LString(u"action"), &hasAction);
        if (QZSubtitle* bar = QZSubtitle::Get()) {
            if (hasAction && action.EqualsIgnoreCase(u"add"))
                bar->AppendText(text, font);
            else
                bar->SetText(text, font);
            // A bar still fading out from an earlier line comes up again.
            bar->KeepShown();
            fShowedLine = true;
            fShotShowedLine = true;
        }
        ++fLineIndex;
        fpLine = fLineIndex < fpLines->GetCount() ? fpLines->GetListAt(fLineIndex) : nullptr;
        if (fpLine != nullptr) {
            const float time = fpLine->GetFloat(LString(u"time"), &found);
            if (!found)
                LASSERT_FAILURE(u"");
            fNextTime = fBaseTime + time;
        } else {
            fNextTime = -1.0f;
        }
    }

    // Finish runs once per movie; the movie's last picture stays while
    // its last line is read.
    if (fFinishRequested) {
        if (fFinished) {
            fFinishRequested = false;
        } else if (!StillReading()) {
            fFinishRequested = false;
            Finish();
        }
        return;
    }
    if (fpMovie != nullptr && !fEnding && !fFinished
        && static_cast<long long>(fpMovie->GetCurrentFrame())
               > static_cast<long long>(fpMovie->GetFrameCount()) - 10) {
        fEnding = true;
        fEndTime = now;
        fpMovie->Pause();
        if (StillReading())
            fFinishRequested = true;
        else
            Finish();
    }
}

void QZCutScenePlayer::Finish()
{
    // Ended from outside while covered: the movie cut short, kept to play
    // again, is over.
    if (fCovered && !fFinished && fQueue.GetCount() > 0)
        fQueue.RemoveAt(0);
    fFinished = true;
    fEnding = true;
    QZScreenManager* screens = QZScreenManager::Get();
    if (fQueue.GetCount() > 0) {
        if (QZSubtitle* bar = QZSubtitle::Get())
            bar->HideNow();
        if (screens != nullptr)
            screens->Ask(QZScreenRequest::Work(this, kNextMovie));
        return;
    }

    fOver = true;
    ListenToFrames(false);
    if (LMouse* mouse = LMouse::Get())
        mouse->Unlock(this);
    // The pointer stays hidden over the last picture as it fades out: Exit
    // shows it at black, under whatever screen comes next.
    ListenToKeys(false);
    fKeyTime = -1.0f;
    if (QZSubtitle* bar = QZSubtitle::Get())
        bar->HideNow();

    if (IsNone(fTargetScene)) {
        if (!IsNone(fTargetViewpoint)) {
            if (QZScene* scene = CurrentScene()) {
                scene->GoToViewpoint(fTargetViewpoint);
                scene->SetViewpoint(fTargetViewpoint);
            }
        }
        if (screens != nullptr)
            screens->LeaveFade(this);
        WrapUp();
        return;
    }
    if (screens != nullptr)
        screens->Ask(QZScreenRequest::Work(this, kTargetScene));
}

void QZCutScenePlayer::AtBlack(int aTag)
{
    if (aTag == kNextMovie) {
        // Dropped meanwhile, or covered by another screen: the next movie
        // starts when the player is shown again.
        if (!fHolding || fCovered)
            return;
        if (fQueue.GetCount() == 0) {
            // Space emptied the queue during the fade to the next movie: the
            // cut scene ends from black on the next frame, as after any skip.
            fFinished = false;
            fFinishRequested = true;
            return;
        }
        DropMovie();
        StartNextMovie();
        if (fpMovie != nullptr)
            fpMovie->SetRelativeZ(1000.0f);
        return;
    }

    DropMovie();
    QZScreenManager* screens = QZScreenManager::Get();
    QZSceneManager* scenes = QZSceneManager::Get();
    QZScene* old = scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
    // With the old scene on the stack, the player and what lies under it
    // leave: the new scene takes the old one's place, and the screens asked
    // for over the player or after it (a puzzle opened by its state, the
    // main menu) stay over the new one.
    // Without it, nothing of the old game is left to keep.
    const bool keepScreens = old != nullptr && screens != nullptr && screens->IsComing(old);
    if (screens != nullptr) {
        if (keepScreens) {
            // The screens between the old scene and the player (a solved
            // puzzle that played the cut scene) end with it.
            const int place = screens->FindScreen(old);
            for (int i = screens->FindScreen(this); i > place; --i)
                if (QZScreen* screen = screens->GetScreenAt(i))
                    screens->Discard(screen);
            screens->Discard(this);
        } else {
            screens->Clear();
        }
    }
    // A scene under a screen that the wrap-up opens is not entered now.
    bool enter = !fStayBlack;
    int selectedCase = 0;
    if (LStateManager* states = LStateManager::Get()) {
        LIState* state = states->GetState(LString(u"sta_selectedcase"));
        if (state != nullptr && state->GetType() == LIState::TYPE_NUMBER && state->GetValue() != nullptr)
            if (!QZWholeNumber(*static_cast<const float*>(state->GetValue()), selectedCase))
                selectedCase = 0;
    }
    if (selectedCase == 0)
        enter = false;
    const LString viewpoint = fTargetViewpoint;
    if (scenes != nullptr && scenes->LoadScene(fTargetScene, enter && !keepScreens, false) == 0) {
        // The player comes back to the scene he left, or to the main menu;
        // the wrap-up still runs.
        scenes->ShowAfterFailedLoad();
    } else if (!IsNone(viewpoint)) {
        if (QZScene* scene = CurrentScene())
            scene->SetViewpoint(viewpoint);
    }
    fTargetScene = LString();
    fTargetViewpoint = LString();
    if (selectedCase == 0) {
        if (LStateManager* states = LStateManager::Get()) {
            LIState* state = LNEW LIState();
            const bool value = true;
            if (state != nullptr && state->Set(LString(u"sta_caseselection_active"), LIState::TYPE_BOOLEAN, &value))
                states->AddState(state, true, true);
            else
                delete state;
        }
    }
    WrapUp();
}

// Takes the done events, state settings and listener and resets the player
// before applying them, so that a cut scene they start keeps its own.
void QZCutScenePlayer::WrapUp()
{
    const LVectorString events = fDoneEvents;
    const LVectorString changes = fStateChanges;
    QZCutSceneListener* listener = fpListener;
    ForgetCurrent();

    if (LEventManager* eventManager = LEventManager::Get()) {
        for (int i = 0; i < events.GetCount(); ++i)
            eventManager->AddEvent(events[i], 0, true);
    }
    if (LStateManager* states = LStateManager::Get()) {
        for (int i = 0; i + 2 < changes.GetCount(); i += 3) {
            const LString id = changes[i];
            if (states->HasState(id))
                states->SetState(id, changes[i + 2], true);
            else
                states->SetState(id, changes[i + 1], changes[i + 2], true);
        }
    }
    if (listener != nullptr)
        listener->OnCutSceneDone();
    // A cut scene that waited for this one plays next.
    ShowAgain();
}

void QZCutScenePlayer::Exit()
{
    // No longer shown, the player takes no key, no click and no frame.
    ListenToFrames(false);
    ListenToKeys(false);
    fKeyTime = -1.0f;
    fFinishRequested = false;
    if (LMouse* mouse = LMouse::Get())
        mouse->Unlock(this);
    if (QZCursor* cursor = QZCursor::Get())
        cursor->ShowCursor(true);
    // Covered in the middle of a cut scene by a screen that came over it (a
    // puzzle opened by a state), the player keeps its cut scene: the movie
    // cut short plays again from its start when the player is shown again.
    QZScreenManager* screens = QZScreenManager::Get();
    if (fHolding && !fOver && screens != nullptr && screens->IsComing(this)) {
        if (!fFinished && fPlaying.GetLength() > 0) {
            LVectorString again;
            again.Add(fPlaying);
            for (int i = 0; i < fQueue.GetCount(); ++i)
                again.Add(fQueue[i]);
            fQueue = again;
        }
        fCovered = true;
        DropMovie();
        if (QZSubtitle* bar = QZSubtitle::Get())
            bar->HideNow();
        return;
    }
    // Taken away in the middle of a cut scene (the stack cleared by a load
    // or a new game), the player drops the cut scenes that waited for it as
    // well; after its own last movie they play next.
    const bool ended = fOver;
    if (!ended)
        fWaiting.clear();
    DropMovie();
    fQueue.Clear();
    fHolding = false;
}

LString QZCutScenePlayer::ToString() const
{
    return FormatDump("QZCutScenePlayer", this);
}
