#include "puzzles/map_puzzle/QZMapPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "QZScreenManager.h"
#include "container/LPropertyList.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "pda/QZPDAMinimized.h"
#include "util/QZCleaner.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_mappuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/map_puzzle";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/map_puzzle/map_puzzle.txt";
constexpr const char16_t* kRootId = u"map_puzzle_layout";
constexpr const char16_t* kCloseUpLineDone = u"evt_1ce09_tn_sounddone";
constexpr const char16_t* kSandcastle = u"evt_mappuzzle_sandcastle";
constexpr const char16_t* kSolvedEvent = u"evt_mappuzzle_solved";
// How long the map stays after the close-up line.
constexpr float kShowSeconds = 4.0f;
constexpr int kHandCursor = 1;

// The interview lines that show the map, each with the clue it gives.
struct ClueLine {
    const char16_t* state;
    const char16_t* clue;
};
constexpr ClueLine kClueLines[] = {
    {u"sta_interview_113_2A2_CH", u"evt_mappuzzle_gate"},
    {u"sta_interview_114_2A2_IL", u"evt_mappuzzle_tombstone"},
    {u"sta_interview_115_2A2_FG", u"evt_mappuzzle_zammaro"},
};
// All four clues, in the order they are tested.
constexpr const char16_t* kClues[] = {kSandcastle, u"evt_mappuzzle_gate", u"evt_mappuzzle_tombstone",
                                      u"evt_mappuzzle_zammaro"};

QZMapPuzzle* sInstance = nullptr;

bool BooleanValue(const LIState* apState)
{
    const void* value = apState->GetType() == LIState::TYPE_BOOLEAN ? apState->GetValue() : nullptr;
    return value != nullptr && *static_cast<const bool*>(value);
}

float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

void RaiseEvent(const char16_t* apId)
{
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(LString(apId), 0, true);
}

} // namespace

QZMapPuzzle* QZMapPuzzle::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW QZMapPuzzle();
    if (sInstance == nullptr) {
        LASSERT_FAILURE(u"");
        return nullptr;
    }
    if (LStateManager* states = LStateManager::Get())
        sInstance->fOnStates = states->AddListener(sInstance, 0.0f);
    if (LEventManager* events = LEventManager::Get())
        sInstance->fOnEvents = events->AddListener(sInstance, 0.0f);
    if (QZCleaner* cleaner = QZCleaner::Get())
        cleaner->AddInstance(sInstance);
    return sInstance;
}

QZMapPuzzle::QZMapPuzzle()
    : fpRoot(nullptr), fHideTime(0.0f), fOnStates(false), fOnEvents(false), fOnFrames(false)
{
}

QZMapPuzzle::~QZMapPuzzle()
{
    // A later Get (a new start in the same process) makes a new puzzle.
    if (sInstance == this)
        sInstance = nullptr;
    if (fOnStates) {
        if (LStateManager* states = LStateManager::Get())
            states->RemoveListener(this);
    }
    if (fOnEvents) {
        if (LEventManager* events = LEventManager::GetExisting())
            events->RemoveListener(this);
    }
    QZPuzzle::ListenToFrames(this, false, fOnFrames);
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->RemoveScreen(this);
    QZPuzzle::DeleteRoot(fpRoot);
}

void QZMapPuzzle::OnStateUpdated(LIState* apState)
{
    if (apState == nullptr)
        return;
    const LString id = apState->GetId();
    if (id == LString(kActivationState)) {
        // Nothing closes a map opened this way but the screens around it.
        if (BooleanValue(apState))
            QZPuzzle::Open(this);
        return;
    }
    for (const ClueLine& line : kClueLines) {
        if (!id.EqualsIgnoreCase(line.state))
            continue;
        if (BooleanValue(apState)) {
            // Raised first, so that the map that opens shows the clue.
            RaiseEvent(line.clue);
            QZPuzzle::Open(this);
        } else if (!QZPuzzle::CloseIfTop(this)) {
            // The line ended during a fade: the map goes as soon as it can.
            QZScreenManager* screens = QZScreenManager::Get();
            if (screens != nullptr && screens->FindScreen(this) >= 0)
                CloseLater(Now());
        }
        return;
    }
}

void QZMapPuzzle::OnEvent(LEvent* apEvent)
{
    if (apEvent == nullptr || !apEvent->GetId().EqualsIgnoreCase(kCloseUpLineDone))
        return;
    RaiseEvent(kSandcastle);
    // Once per run of the program: the listener goes for good.
    if (fOnEvents) {
        if (LEventManager* events = LEventManager::Get())
            events->RemoveListener(this);
        fOnEvents = false;
    }
    // The close-up's line has ended: the scene's audio is not kept for it.
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens != nullptr && screens->FindScreen(this) < 0 && !screens->IsBusy())
        screens->PushFade(this);
    CloseLater(Now() + kShowSeconds);
}

void QZMapPuzzle::CloseLater(float aTime)
{
    fHideTime = aTime;
    QZPuzzle::ListenToFrames(this, true, fOnFrames);
}

void QZMapPuzzle::OnFrame()
{
    if (!(Now() > fHideTime))
        return;
    // Only a pop that started (or a map no longer on the stack) ends the
    // wait; a refused one would otherwise leave the map up for good.
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr || screens->FindScreen(this) < 0 || QZPuzzle::CloseIfTop(this))
        QZPuzzle::ListenToFrames(this, false, fOnFrames);
}

void QZMapPuzzle::Enter()
{
    Build();
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(kHandCursor, LString());
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Hide();
}

void QZMapPuzzle::Build()
{
    const LString savedRoot = QZPuzzle::SwapTextureRoot(LString(kFolder));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout == nullptr || !layout->LoadFromFile(LString(kLayoutFile), true))
        LASSERT_FAILURE(u"");

    QZPuzzle::DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr) {
        fpRoot->SetId(LString(kRootId));
        LPropertyList* entry = layout != nullptr ? layout->GetList(LString(u"groups.g01-background")) : nullptr;
        LDisplayGroup* background = entry != nullptr ? LLayoutBuilder::BuildGroup(entry, true) : nullptr;
        if (background == nullptr)
            LASSERT_FAILURE(u"");
        else if (!fpRoot->AddMember(background, true))
            delete background;

        LPropertyList* clues = layout != nullptr ? layout->GetList(LString(u"clues")) : nullptr;
        const int count = clues != nullptr ? clues->GetCount() : 0;
        for (int i = 0; i < count; ++i) {
            LPropertyList* clueEntry = clues->GetListAt(i);
            LDisplayGroup* clue = clueEntry != nullptr ? LLayoutBuilder::BuildGroup(clueEntry, true) : nullptr;
            if (clue == nullptr) {
                LASSERT_FAILURE(u"");
                continue;
            }
            bool found = false;
            const LString show = clueEntry->GetString(LString(u"show"), &found);
            LScriptBuilder* builder = found ? LScriptBuilder::Get() : nullptr;
            if (builder != nullptr) {
                LScript script;
                if (builder->Build(show, &script))
                    clue->SetVisible(script.Evaluate());
            }
            if (!fpRoot->AddMember(clue, true))
                delete clue;
        }
    }
    delete layout;

    QZPuzzle::SwapTextureRoot(savedRoot);
    QZPuzzle::ShowRoot(fpRoot);
    CheckClues();
}

void QZMapPuzzle::CheckClues()
{
    LEventManager* events = LEventManager::Get();
    if (events == nullptr)
        return;
    for (const char16_t* clue : kClues)
        if (!events->IsEventSet(LString(clue)))
            return;
    events->AddEvent(LString(kSolvedEvent), 0, true);
}

void QZMapPuzzle::Exit()
{
    QZPuzzle::DeleteRoot(fpRoot);
    QZPuzzle::RestoreCursorShowPDA();
}

void QZMapPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    QZPuzzle::OnBackButton(this, aButtonId, aEvent);
}

LString QZMapPuzzle::ToString() const
{
    return FormatDump("QZMapPuzzle", this);
}
