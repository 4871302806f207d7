/*
 * Builds four dials from a layout, tests their digits after each change and leaves for a cut scene
 * when they match. The dials call back into CheckCombination, which reads fpDials and asks for
 * ShowSolution through ShowSolutionWhenIdle. The root group owns the dials' groups, while this
 * class owns the dial objects, so a close needs both DeleteRoot and DeleteDials.
 */
#include "puzzles/pobox/QZPOBoxPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/pobox/QZPOBoxDial.h"
#include "ui/QZCursor.h"

#include <cstdlib>
#include <ctime>

namespace {

constexpr const char16_t* kActivationState = u"sta_poboxpuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/pobox";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/pobox/POBox_layout.txt";
constexpr int kHandCursor = 1;

} // namespace

// Before C++17 a static array that is indexed at run time needs this definition outside the class.
constexpr int QZPOBoxPuzzle::kPair[2];

QZPOBoxPuzzle* QZPOBoxPuzzle::Get()
{
    return Single<QZPOBoxPuzzle>(__FILE__, __LINE__, true);
}

QZPOBoxPuzzle::QZPOBoxPuzzle() : QZPuzzle("QZPOBoxPuzzle", kActivationState), fpDials{}
{
    // Reseeds std::rand for the whole program, not for the puzzle alone.
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

QZPOBoxPuzzle::~QZPOBoxPuzzle()
{
    DeleteDials();
}

QZPOBoxDial* QZPOBoxPuzzle::GetDial(int aIndex) const
{
    return aIndex >= 0 && aIndex < kDials ? fpDials[aIndex] : nullptr;
}

// The dials' groups go with the root group.
void QZPOBoxPuzzle::DeleteDials()
{
    for (QZPOBoxDial*& dial : fpDials) {
        delete dial;
        dial = nullptr;
    }
}

void QZPOBoxPuzzle::EnterPuzzle()
{
    Create();
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(kHandCursor, LString());
}

// Draws again until the digit fits: dial 0 rejects 2, dials 1 and 2 reject 5 and 8, dial 3 rejects
// 1. At least eight of the ten digits pass, so few draws are needed.
int QZPOBoxPuzzle::StartDigit(int aIndex)
{
    for (;;) {
        const int digit = std::rand() % 10;
        const bool takes = aIndex == 0   ? digit == kFirstDigit
                           : aIndex == 3 ? digit == kFourthDigit
                                         : digit == kPair[0] || digit == kPair[1];
        if (!takes)
            return digit;
    }
}

void QZPOBoxPuzzle::Create()
{
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    LPropertyList layout;
    layout.LoadFromFile(LString(kLayoutFile), true);
    DeleteDials();
    DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot == nullptr) {
        SwapTextureRoot(savedRoot);
        return;
    }
    fpRoot->SetId(LString(u"poboxpuzzle"));
    LSprite* background = LLayoutBuilder::BuildSprite(layout.GetList(LString(u"g01-background")));
    if (background != nullptr && !fpRoot->AddMember(background, true))
        delete background;

    // Four dials whatever the list holds: one it lacks stays out (and never
    // matches), entries after the fourth are not read.
    LPropertyList* entries = layout.GetList(LString(u"g02-dials"));
    const int count = entries != nullptr ? entries->GetCount() : 0;
    for (int i = 0; i < kDials && i < count; ++i) {
        QZPOBoxDial* dial = LNEW QZPOBoxDial();
        if (dial == nullptr)
            continue;
        if (!dial->Create(entries->GetListAt(i), this) || !fpRoot->AddMember(dial->GetGroup(), true)) {
            // A dial does not delete its group, so both go here, the group first because its
            // pointer is read from the dial.
            delete dial->GetGroup();
            delete dial;
            continue;
        }
        // Stored before SetValue, because that call runs CheckCombination over fpDials. Dials not
        // built yet are null and match nothing, and no start digit fits, so building cannot open
        // the box.
        fpDials[i] = dial;
        dial->SetValue(StartDigit(i));
    }

    SwapTextureRoot(savedRoot);
    AddBackButton(&layout, LString(u"backbutton"), this, fpRoot);
    ShowRoot(fpRoot);
}

void QZPOBoxPuzzle::CheckCombination()
{
    const auto shows = [this](int aIndex, int aDigit) {
        return fpDials[aIndex] != nullptr && fpDials[aIndex]->GetValue() == aDigit;
    };
    // The order of the pair does not matter: 2, 5, 8, 1 and 2, 8, 5, 1 open the box, 2, 5, 5, 1
    // does not.
    if (!shows(0, kFirstDigit))
        return;
    if (!(shows(1, kPair[0]) && shows(2, kPair[1])) && !(shows(1, kPair[1]) && shows(2, kPair[0])))
        return;
    if (!shows(3, kFourthDigit))
        return;
    ShowSolutionWhenIdle();
}

void QZPOBoxPuzzle::ShowSolution()
{
    // Exit deletes the dial that called: nothing of it is touched after this.
    LeaveForCutScene(LString(u"case04/upsstore"), LString(u"vp_mailboxesleft"), LString(u"sta_cu_4mb02_visible"),
                     true, LString(u"UPS_BoxCorvell.bik"), LString(u"evt_poboxpuzzle_solved"));
}

void QZPOBoxPuzzle::ExitPuzzle()
{
    DeleteRoot(fpRoot);
    DeleteDials();
}
