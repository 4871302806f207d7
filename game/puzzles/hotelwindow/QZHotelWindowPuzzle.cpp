#include "puzzles/hotelwindow/QZHotelWindowPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDAMinimized.h"
#include "puzzles/QZPuzzle.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const char16_t* kActivationState = u"sta_hotelwindowpuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/hotel_window";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/hotel_window/layout.txt";
constexpr const char16_t* kOwner = u"hotelwindow";
constexpr const char16_t* kPolaroidItem = u"3pm17";
constexpr int kHandCursor = 1;
constexpr int kTargetCursor = 4;
constexpr int kNoCursor = 0;
// A click counts while each whole coordinate lies less than this off.
constexpr int kTolerance = 5;
// Beyond this corner a click starts the alignment without the item.
constexpr float kCornerX = 770.0f;
constexpr float kCornerY = 570.0f;

QZHotelWindowPuzzle* sInstance = nullptr;

} // namespace

QZHotelWindowPuzzle* QZHotelWindowPuzzle::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW QZHotelWindowPuzzle();
    if (sInstance == nullptr)
        return nullptr;
    if (LStateManager* states = LStateManager::Get())
        sInstance->fOnStates = states->AddListener(sInstance, 0.0f);
    if (QZCleaner* cleaner = QZCleaner::Get())
        cleaner->AddInstance(sInstance);
    return sInstance;
}

QZHotelWindowPuzzle::QZHotelWindowPuzzle()
    : fpRoot(nullptr), fpPolaroid(nullptr), fAligning(0), fSolved(0), fpVoice(nullptr), fOnMouse(false),
      fOnStates(false)
{
}

QZHotelWindowPuzzle::~QZHotelWindowPuzzle()
{
    // A later Get (a new start in the same process) makes a new puzzle.
    if (sInstance == this)
        sInstance = nullptr;
    if (fOnStates) {
        if (LStateManager* states = LStateManager::Get())
            states->RemoveListener(this);
        fOnStates = false;
    }
    ListenToMouse(false);
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->RemoveScreen(this);
    delete fpVoice;
    fpVoice = nullptr;
    fpPolaroid = nullptr;
    QZPuzzle::DeleteRoot(fpRoot);
}

void QZHotelWindowPuzzle::ListenToMouse(bool aListen)
{
    if (!QZPuzzle::ListenToMouse(this, aListen, 0.0f, fOnMouse))
        LASSERT_FAILURE(u"");
}

void QZHotelWindowPuzzle::OnStateUpdated(LIState* apState)
{
    bool value = false;
    if (!QZPuzzle::ReadActivation(apState, LString(kActivationState), value))
        return;
    if (value)
        QZPuzzle::Open(this);
    else
        QZPuzzle::CloseIfTop(this);
}

void QZHotelWindowPuzzle::Enter()
{
    Create();
    ListenToMouse(true);
    // The polaroid comes from the inventory: its bar stays on screen.
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Show();
    fAligning = 0;
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(kTargetCursor, LString(kOwner));
    fSolved = 0;
    LEventManager* events = LEventManager::Get();
    const LString initEvent(u"evt_hotelwindowpuzzle_initvo");
    if (events != nullptr && !events->IsEventSet(initEvent)) {
        events->AddEvent(initEvent, 0, true);
        QZOptions* options = QZOptions::Get();
        // Only the easy skill hears the hint; a missing line goes unsaid.
        if (options != nullptr && options->GetSkill() == 0)
            QZPuzzle::PlayLine(fpVoice, this, LString(u"hi17_tn"), LString(u"puzzleVO"));
    }
}

void QZHotelWindowPuzzle::Create()
{
    const LString savedRoot = QZPuzzle::SwapTextureRoot(LString(kFolder));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);
    fpPolaroid = nullptr;
    QZPuzzle::DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr && layout != nullptr) {
        fpRoot->SetId(LString(u"hotelwindowpuzzle_content"));
        LSprite* background = LLayoutBuilder::BuildSprite(layout->GetList(LString(u"background")));
        if (background != nullptr && !fpRoot->AddMember(background, true))
            delete background;
        fpPolaroid = LLayoutBuilder::BuildSprite(layout->GetList(LString(u"polaroid")));
        if (fpPolaroid != nullptr) {
            fpPolaroid->SetVisible(false);
            if (!fpRoot->AddMember(fpPolaroid, true)) {
                delete fpPolaroid;
                fpPolaroid = nullptr;
            }
        }
    }
    QZPuzzle::SwapTextureRoot(savedRoot);
    QZPuzzle::AddBackButton(layout, LString(u"backbutton"), this, fpRoot);
    delete layout;
    QZPuzzle::ShowRoot(fpRoot);
}

void QZHotelWindowPuzzle::Exit()
{
    // Closed by a false state the listener is still there; hidden by the
    // alignment the engine cursor comes back.
    ListenToMouse(false);
    fpPolaroid = nullptr;
    QZPuzzle::DeleteRoot(fpRoot);
    if (QZCursor* cursor = QZCursor::Get()) {
        cursor->SetDefaultCursor(kNoCursor);
        cursor->RestoreCursor(LString());
        cursor->ShowCursor(true);
    }
}

void QZHotelWindowPuzzle::OnMouseMove(const LVector2& aPosition)
{
    if (fAligning != 0) {
        if (fpPolaroid != nullptr)
            fpPolaroid->SetPosition(aPosition);
        return;
    }
    QZPuzzle::TrackHeldItemCursor(LString(kOwner));
}

void QZHotelWindowPuzzle::OnButtonDown(int)
{
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    const LVector2 pointer = mouse->GetPosition();
    if (fAligning != 0) {
        // Each coordinate cut toward zero to a whole pixel.
        const int x = int(pointer.x);
        const int y = int(pointer.y);
        if (std::abs(x - kTargetX) < kTolerance && std::abs(y - kTargetY) < kTolerance)
            Solve();
        return;
    }
    QZCursor* cursor = QZCursor::Get();
    if (cursor != nullptr && cursor->GetCurrentKind() == QZCursor::kHeldItemHilight &&
        cursor->GetHeldItem() == LString(kPolaroidItem))
        StartAligning();
    if (fAligning == 0 && pointer.x > kCornerX && pointer.y > kCornerY)
        StartAligning();
}

void QZHotelWindowPuzzle::StartAligning()
{
    fAligning = 1;
    if (QZCursor* cursor = QZCursor::Get()) {
        cursor->RestoreCursor(LString(kOwner));
        cursor->ShowCursor(false);
    }
    if (fpPolaroid != nullptr) {
        if (LMouse* mouse = LMouse::Get())
            fpPolaroid->SetPosition(mouse->GetPosition());
        fpPolaroid->SetVisible(true);
    }
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Hide();
}

void QZHotelWindowPuzzle::Solve()
{
    fSolved = 1;
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(LString(u"evt_hotelwindowpuzzle_solved"), 0, true);
    ListenToMouse(false);
    if (QZCursor* cursor = QZCursor::Get()) {
        cursor->SetCursor(kHandCursor, LString(kOwner));
        cursor->ShowCursor(true);
    }
    // The puzzle cannot be left while the comment plays.
    if (LIDisplayObject* back = fpRoot != nullptr ? fpRoot->GetMember(LString(QZPuzzle::kBackButtonId)) : nullptr)
        back->SetActive(false);
    if (!QZPuzzle::PlayLine(fpVoice, this, LString(u"3pm17a_tn"), LString(u"vo"))) {
        // Without the comment whose end would close it, it closes now.
        LASSERT_FAILURE(u"");
        QZPuzzle::CloseIfTop(this);
    }
}

void QZHotelWindowPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != QZPuzzle::kButtonClicked || !aButtonId.EqualsIgnoreCase(QZPuzzle::kBackButtonId))
        return;
    ListenToMouse(false);
    QZPuzzle::CloseIfTop(this);
}

void QZHotelWindowPuzzle::OnSoundDone(const LString&)
{
    QZPuzzle::EndLine(fpVoice);
    if (fSolved != 0)
        QZPuzzle::CloseIfTop(this);
}

LString QZHotelWindowPuzzle::ToString() const
{
    return FormatDump("QZHotelWindowPuzzle", this);
}
