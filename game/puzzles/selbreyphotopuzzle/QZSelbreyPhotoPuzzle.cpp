#include "puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_selbreyphotopuzzle_active";
constexpr const char16_t* kFolder = u"//dataroot/textures/puzzles/selbreyphotopuzzle";
constexpr const char16_t* kLayoutFile = u"//dataroot/textures/puzzles/selbreyphotopuzzle/SBPuzzle_layout.txt";
constexpr const char16_t* kSolvedEvent = u"evt_selbreyphotopuzzle_solved";
constexpr const char16_t* kLineEvent = u"evt_selbreyphotopuzzle_initvo";
constexpr float kPhotosZ = 10.0f;
// The order of the photos: the holidays through the year, the birthday last.
constexpr const char16_t* kOrder[QZSelbreyPhotoPuzzle::kPhotos] = {
    u"valentine", u"easter", u"july4th", u"halloween", u"thanksgiving", u"christmas", u"birthday",
};

QZSelbreyPhotoPuzzle* sInstance = nullptr;

} // namespace

QZSelbreyPhotoPuzzle* QZSelbreyPhotoPuzzle::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW QZSelbreyPhotoPuzzle();
    if (sInstance == nullptr)
        return nullptr;
    if (LStateManager* states = LStateManager::Get())
        sInstance->fOnStates = states->AddListener(sInstance, 0.0f);
    if (QZCleaner* cleaner = QZCleaner::Get())
        cleaner->AddInstance(sInstance);
    return sInstance;
}

QZSelbreyPhotoPuzzle::QZSelbreyPhotoPuzzle() : fpRoot(nullptr), fCount(0), fpSound(nullptr), fOnStates(false)
{
    for (int i = 0; i < kPhotos; ++i)
        fOrder[i] = LString(kOrder[i]);
}

QZSelbreyPhotoPuzzle::~QZSelbreyPhotoPuzzle()
{
    if (sInstance == this)
        sInstance = nullptr;
    if (fOnStates) {
        if (LStateManager* states = LStateManager::Get())
            states->RemoveListener(this);
    }
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->RemoveScreen(this);
    delete fpSound;
    fpSound = nullptr;
    QZPuzzle::DeleteRoot(fpRoot);
}

void QZSelbreyPhotoPuzzle::OnStateUpdated(LIState* apState)
{
    bool value = false;
    if (!QZPuzzle::ReadActivation(apState, LString(kActivationState), value))
        return;
    if (value)
        QZPuzzle::Open(this);
    else
        QZPuzzle::CloseIfTop(this);
}

void QZSelbreyPhotoPuzzle::Enter()
{
    Create();
    LEventManager* events = LEventManager::Get();
    if (events == nullptr || events->IsEventSet(LString(kLineEvent)))
        return;
    events->AddEvent(LString(kLineEvent), 0, true);
    QZOptions* options = QZOptions::Get();
    // The first opening of a game: the hint on the easy skill, else silence.
    if (options != nullptr && options->GetSkill() == 0)
        QZPuzzle::PlayLine(fpSound, this, LString(u"hi18_tn"), LString(u"puzzleVO"));
}

void QZSelbreyPhotoPuzzle::Create()
{
    QZPuzzle::DeleteRoot(fpRoot);
    LPropertyList* layout = LNEW LPropertyList();
    if (layout == nullptr || !layout->LoadFromFile(LString(kLayoutFile), true))
        LERROR(u"Hm, problem...");
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr)
        fpRoot->SetId(LString(u"photopuzzlegroup"));
    const LString savedRoot = QZPuzzle::SwapTextureRoot(LString(kFolder));

    LPropertyList* background = layout != nullptr ? layout->GetList(LString(u"g01-background")) : nullptr;
    LSprite* picture = background != nullptr ? LLayoutBuilder::BuildSprite(background) : nullptr;
    if (picture != nullptr && (fpRoot == nullptr || !fpRoot->AddMember(picture, true)))
        delete picture;

    LDisplayGroup* photos = LNEW LDisplayGroup();
    if (photos != nullptr) {
        photos->SetId(LString(u"buttons"));
        photos->SetRelativeZ(kPhotosZ);
        LPropertyList* buttons = layout != nullptr ? layout->GetList(LString(u"g03-Buttons")) : nullptr;
        if (buttons != nullptr)
            LLayoutBuilder::BuildButtons(buttons, photos, this);
        if (fpRoot == nullptr || !fpRoot->AddMember(photos, true))
            delete photos;
    }

    QZPuzzle::SwapTextureRoot(savedRoot);
    QZPuzzle::AddBackButton(layout, LString(u"g02-backbutton"), this, fpRoot);
    delete layout;
    QZPuzzle::ShowRoot(fpRoot);
}

LDisplayGroup* QZSelbreyPhotoPuzzle::Photos() const
{
    return fpRoot != nullptr ? dynamic_cast<LDisplayGroup*>(fpRoot->GetMember(LString(u"buttons"))) : nullptr;
}

void QZSelbreyPhotoPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != QZPuzzle::kButtonClicked)
        return;
    if (aButtonId.EqualsIgnoreCase(QZPuzzle::kBackButtonId)) {
        QZPuzzle::CloseIfTop(this);
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->Consume();
        return;
    }
    // A solved puzzle opened again has no photo left to expect.
    if (fCount >= kPhotos)
        return;
    LDisplayGroup* photos = Photos();
    if (LIDisplayObject* photo = photos != nullptr ? photos->GetMember(aButtonId) : nullptr)
        photo->SetEnabled(false);
    if (aButtonId.EqualsIgnoreCase(fOrder[fCount])) {
        if (++fCount == kPhotos)
            Solve();
        return;
    }
    // Out of order: every photo comes back and the order starts over. The
    // layout may write the ids in any case, so all of them are enabled.
    for (int i = 0; photos != nullptr && i < photos->GetMemberCount(); ++i)
        photos->GetMemberAt(i)->SetEnabled(true);
    fCount = 0;
}

void QZSelbreyPhotoPuzzle::Solve()
{
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(LString(kSolvedEvent), 0, true);
    // The photo being clicked goes with the screen: its button calls
    // nothing more after this handler, and the id is not read again.
    QZPuzzle::StartCutScene(LString(u"case03/selbrey"), LString(u"vp_kitbath"), LString(u"sta_3tc02_visible"), false,
                            this, LString(u"selbreyapt_draweropen.bik"));
}

void QZSelbreyPhotoPuzzle::OnSoundDone(const LString&)
{
    QZPuzzle::EndLine(fpSound);
}

void QZSelbreyPhotoPuzzle::Exit()
{
    QZPuzzle::DeleteRoot(fpRoot);
}

LString QZSelbreyPhotoPuzzle::ToString() const
{
    return FormatDump("QZSelbreyPhotoPuzzle", this);
}
