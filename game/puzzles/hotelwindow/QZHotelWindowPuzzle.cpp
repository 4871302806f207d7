/*
 * Runs a screen in two phases told apart by fAligning: first the pointer must bring the item, then
 * a sprite hidden until now follows the pointer until a click lands near the target. EnterPuzzle
 * builds the screen and resets both flags; OnButtonDown decides which phase a click belongs to and
 * calls StartAligning or Solve. Solve ends mouse input and leaves the closing to OnSoundDone, so
 * the screen stays up while the last line plays. ExitPuzzle brings the cursor back from whichever
 * phase the screen is left in.
 */
#include "puzzles/hotelwindow/QZHotelWindowPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDAMinimized.h"
#include "puzzles/QZPuzzle.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"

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

} // namespace

QZHotelWindowPuzzle* QZHotelWindowPuzzle::Get()
{
    return Single<QZHotelWindowPuzzle>(__FILE__, __LINE__, true);
}

QZHotelWindowPuzzle::QZHotelWindowPuzzle()
    : QZPuzzle("QZHotelWindowPuzzle", kActivationState), fpPolaroid(nullptr), fAligning(0), fSolved(0)
{
}

void QZHotelWindowPuzzle::EnterPuzzle()
{
    Create();
    if (!ListenToMouse(this, true))
        LASSERT_FAILURE(u"");
    // The polaroid comes from the inventory: its bar stays on screen.
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Show();
    fAligning = 0;
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(kTargetCursor, LString(kOwner));
    fSolved = 0;
    // The event is raised whatever the skill, so a first visit at another skill uses up the hint
    // too.
    const LString initEvent(u"evt_hotelwindowpuzzle_initvo");
    if (!IsEventSet(initEvent)) {
        RaiseEvent(initEvent);
        // Only the easy skill hears the hint; a missing line goes unsaid.
        if (IsEasy())
            PlayLine(LString(u"hi17_tn"), LString(u"puzzleVO"));
    }
}

void QZHotelWindowPuzzle::Create()
{
    // The texture root is shared, so it points at this puzzle's folder only while the sprites are
    // built. A return added before it is put back would leave the wrong folder set for other
    // screens.
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);
    // The polaroid belongs to the root once added, so the pointer is cleared before the old tree
    // is deleted.
    fpPolaroid = nullptr;
    DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr && layout != nullptr) {
        fpRoot->SetId(LString(u"hotelwindowpuzzle_content"));
        LSprite* background = LLayoutBuilder::BuildSprite(layout->GetList(LString(u"background")));
        // Only a successful AddMember hands the sprite over; after a failed one it still has to be
        // deleted here.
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
    SwapTextureRoot(savedRoot);
    AddBackButton(layout, LString(u"backbutton"), this, fpRoot);
    delete layout;
    ShowRoot(fpRoot);
}

void QZHotelWindowPuzzle::ExitPuzzle()
{
    // Hidden by the alignment, the engine cursor comes back.
    ListenToMouse(this, false);
    fpPolaroid = nullptr;
    DeleteRoot(fpRoot);
    if (QZCursor* cursor = QZCursor::Get()) {
        cursor->SetDefaultCursor(kNoCursor);
        cursor->RestoreCursor(LString());
        cursor->ShowCursor(true);
    }
}

void QZHotelWindowPuzzle::OnMouseMove(const LVector2& aPosition)
{
    if (fAligning != 0) {
        // The photo's position is the pointer itself, which is why OnButtonDown can test the
        // pointer instead of the photo.
        if (fpPolaroid != nullptr)
            fpPolaroid->SetPosition(aPosition);
        return;
    }
    TrackHeldItemCursor(LString(kOwner));
}

void QZHotelWindowPuzzle::OnButtonDown(int)
{
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    const LVector2 pointer = mouse->GetPosition();
    // This phase is tested first and returns, so the click that starts the alignment cannot also
    // solve the puzzle.
    if (fAligning != 0) {
        // Each coordinate cut toward zero to a whole pixel.
        const int x = int(pointer.x);
        const int y = int(pointer.y);
        // With the target at 480, 200, x may run from 476 to just below 485 and y from 196 to just
        // below 205: 484.9 is cut to 484 and passes, 475.9 is cut to 475 and fails.
        if (std::abs(x - kTargetX) < kTolerance && std::abs(y - kTargetY) < kTolerance)
            Solve();
        return;
    }
    QZCursor* cursor = QZCursor::Get();
    if (cursor != nullptr && cursor->GetCurrentKind() == QZCursor::kHeldItemHilight &&
        cursor->GetHeldItem() == LString(kPolaroidItem))
        StartAligning();
    // The flag is tested again because the item may have been used in this very corner, and the
    // alignment must not start twice.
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
    // The photo is moved before it is shown; otherwise it would appear at its layout position
    // until the next mouse move.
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
    // Set before the comment starts, because OnSoundDone closes the puzzle only when it finds this
    // flag.
    fSolved = 1;
    RaiseEvent(LString(u"evt_hotelwindowpuzzle_solved"));
    // Without this, another click near the target would raise the solved event again. It also
    // leaves the photo where it was placed.
    ListenToMouse(this, false);
    if (QZCursor* cursor = QZCursor::Get()) {
        cursor->SetCursor(kHandCursor, LString(kOwner));
        cursor->ShowCursor(true);
    }
    // The puzzle cannot be left while the comment plays.
    if (LIDisplayObject* back = fpRoot != nullptr ? fpRoot->GetMember(LString(kBackButtonId)) : nullptr)
        back->SetActive(false);
    if (!PlayLine(LString(u"3pm17a_tn"), LString(u"vo"))) {
        // Without the comment whose end would close it, it closes now.
        LASSERT_FAILURE(u"");
        CloseIfTop();
    }
}

void QZHotelWindowPuzzle::OnSoundDone(const LString&)
{
    // The id is not looked at: a hint that ends before the puzzle is solved finds fSolved at 0 and
    // only has its line ended.
    EndLine();
    if (fSolved != 0)
        CloseIfTop();
}
