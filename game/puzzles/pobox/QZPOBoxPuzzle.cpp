#include "puzzles/pobox/QZPOBoxPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "QZScreenManager.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/pobox/QZPOBoxDial.h"
#include "state/LStateManager.h"
#include "ui/QZCursor.h"
#include "util/QZCleaner.h"

#include <cstdlib>
#include <ctime>

namespace {

constexpr const char16_t* kActivationState = u"sta_poboxpuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/pobox";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/pobox/POBox_layout.txt";
constexpr int kHandCursor = 1;

QZPOBoxPuzzle* sInstance = nullptr;

} // namespace

constexpr int QZPOBoxPuzzle::kPair[2];

QZPOBoxPuzzle* QZPOBoxPuzzle::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW QZPOBoxPuzzle();
    if (sInstance == nullptr)
        return nullptr;
    if (LStateManager* states = LStateManager::Get())
        sInstance->fOnStates = states->AddListener(sInstance, 0.0f);
    if (QZCleaner* cleaner = QZCleaner::Get())
        cleaner->AddInstance(sInstance);
    return sInstance;
}

QZPOBoxPuzzle::QZPOBoxPuzzle() : fpRoot(nullptr), fpDials{}, fOnStates(false)
{
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

QZPOBoxPuzzle::~QZPOBoxPuzzle()
{
    if (sInstance == this)
        sInstance = nullptr;
    if (fOnStates) {
        if (LStateManager* states = LStateManager::GetExisting())
            states->RemoveListener(this);
    }
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->RemoveScreen(this);
    QZPuzzle::DeleteRoot(fpRoot);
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

void QZPOBoxPuzzle::OnStateUpdated(LIState* apState)
{
    bool value = false;
    if (!QZPuzzle::ReadActivation(apState, LString(kActivationState), value))
        return;
    if (value) {
        QZPuzzle::Open(this);
        return;
    }
    // Only the open puzzle leaves: popping whatever is on top would take the
    // scene itself away when the box is closed or covered.
    QZPuzzle::CloseIfTop(this);
}

void QZPOBoxPuzzle::Enter()
{
    Create();
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(kHandCursor, LString());
}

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
    const LString savedRoot = QZPuzzle::SwapTextureRoot(LString(kFolder));
    LPropertyList layout;
    layout.LoadFromFile(LString(kLayoutFile), true);
    DeleteDials();
    QZPuzzle::DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot == nullptr) {
        QZPuzzle::SwapTextureRoot(savedRoot);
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
            delete dial->GetGroup();
            delete dial;
            continue;
        }
        fpDials[i] = dial;
        dial->SetValue(StartDigit(i));
    }

    QZPuzzle::SwapTextureRoot(savedRoot);
    QZPuzzle::AddBackButton(&layout, LString(u"backbutton"), this, fpRoot);
    QZPuzzle::ShowRoot(fpRoot);
}

void QZPOBoxPuzzle::CheckCombination()
{
    const auto shows = [this](int aIndex, int aDigit) {
        return fpDials[aIndex] != nullptr && fpDials[aIndex]->GetValue() == aDigit;
    };
    if (!shows(0, kFirstDigit))
        return;
    if (!(shows(1, kPair[0]) && shows(2, kPair[1])) && !(shows(1, kPair[1]) && shows(2, kPair[0])))
        return;
    if (!shows(3, kFourthDigit))
        return;
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(LString(u"evt_poboxpuzzle_solved"), 0, true);
    // Exit deletes the dial that called: nothing of it is touched after this.
    QZPuzzle::LeaveForCutScene(this, LString(u"case04/upsstore"), LString(u"vp_mailboxesleft"),
                               LString(u"sta_cu_4mb02_visible"), LString(u"UPS_BoxCorvell.bik"));
}

void QZPOBoxPuzzle::Exit()
{
    QZPuzzle::DeleteRoot(fpRoot);
    DeleteDials();
}

void QZPOBoxPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    QZPuzzle::OnBackButton(this, aButtonId, aEvent);
}

LString QZPOBoxPuzzle::ToString() const
{
    return FormatDump("QZPOBoxPuzzle", this);
}
