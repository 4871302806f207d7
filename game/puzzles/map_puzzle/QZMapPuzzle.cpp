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
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "pda/QZPDAMinimized.h"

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

bool BooleanValue(const LIState* apState)
{
    const void* value = apState->GetType() == LIState::TYPE_BOOLEAN ? apState->GetValue() : nullptr;
    return value != nullptr && *static_cast<const bool*>(value);
}

} // namespace

QZMapPuzzle* QZMapPuzzle::Get()
{
    return Single<QZMapPuzzle>(__FILE__, __LINE__);
}

QZMapPuzzle::QZMapPuzzle()
    : QZPuzzle("QZMapPuzzle", kActivationState), fHideTime(0.0f), fOnEvents(false), fOnFrames(false)
{
    if (LEventManager* events = LEventManager::Get())
        fOnEvents = events->AddListener(this, 0.0f);
}

QZMapPuzzle::~QZMapPuzzle()
{
    if (fOnEvents) {
        if (LEventManager* events = LEventManager::GetExisting())
            events->RemoveListener(this);
    }
    ListenToFrames(this, false, fOnFrames);
}

void QZMapPuzzle::OnStateUpdated(LIState* apState)
{
    // Nothing closes a map opened by its own state but the screens around it.
    if (apState == nullptr || OnActivation(apState, false))
        return;
    const LString id = apState->GetId();
    for (const ClueLine& line : kClueLines) {
        if (!id.EqualsIgnoreCase(line.state))
            continue;
        if (BooleanValue(apState)) {
            // Raised first, so that the map that opens shows the clue.
            RaiseEvent(LString(line.clue));
            OpenWithFade();
        } else if (!CloseIfTop()) {
            // The line ended while the map was covered, or waited its turn
            // behind a screen that will cover it: it goes as soon as it is
            // on top.
            QZScreenManager* screens = QZScreenManager::Get();
            if (screens != nullptr && screens->IsComing(this))
                CloseLater(Now());
        }
        return;
    }
}

void QZMapPuzzle::OnEvent(LEvent* apEvent)
{
    // Once per game: the sandcastle clue, which a new game or an earlier
    // save clears, records that the line was heard.
    if (apEvent == nullptr || !apEvent->GetId().EqualsIgnoreCase(kCloseUpLineDone) ||
        IsEventSet(LString(kSandcastle)))
        return;
    RaiseEvent(LString(kSandcastle));
    // The close-up's line has ended: the scene's audio is not kept for it.
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens != nullptr && !screens->IsComing(this))
        screens->PushFade(this);
    CloseLater(Now() + kShowSeconds);
}

void QZMapPuzzle::CloseLater(float aTime)
{
    fHideTime = aTime;
    ListenToFrames(this, true, fOnFrames);
}

void QZMapPuzzle::OnFrame()
{
    if (!(Now() > fHideTime))
        return;
    // Only a close asked for (or a map neither on the stack nor on its way)
    // ends the wait; a map covered now is closed once it is on top.
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr || !screens->IsComing(this) || CloseIfTop())
        ListenToFrames(this, false, fOnFrames);
}

void QZMapPuzzle::EnterPuzzle()
{
    Build();
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(kHandCursor, LString());
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Hide();
}

void QZMapPuzzle::Build()
{
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout == nullptr || !layout->LoadFromFile(LString(kLayoutFile), true))
        LASSERT_FAILURE(u"");

    DeleteRoot(fpRoot);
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

    SwapTextureRoot(savedRoot);
    ShowRoot(fpRoot);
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

void QZMapPuzzle::ExitPuzzle()
{
    DeleteRoot(fpRoot);
    RestoreCursorShowPDA();
}
