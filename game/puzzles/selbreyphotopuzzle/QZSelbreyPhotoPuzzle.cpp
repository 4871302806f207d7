#include "puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "util/QZWholeNumber.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_selbreyphotopuzzle_active";
constexpr const char16_t* kFolder = u"//dataroot/textures/puzzles/selbreyphotopuzzle";
constexpr const char16_t* kLayoutFile = u"//dataroot/textures/puzzles/selbreyphotopuzzle/SBPuzzle_layout.txt";
constexpr const char16_t* kSolvedEvent = u"evt_selbreyphotopuzzle_solved";
constexpr const char16_t* kLineEvent = u"evt_selbreyphotopuzzle_initvo";
constexpr const char16_t* kCountState = u"sta_selbreyphotopuzzle_count";
constexpr float kPhotosZ = 10.0f;
// The order of the photos: the holidays through the year, the birthday last.
constexpr const char16_t* kOrder[QZSelbreyPhotoPuzzle::kPhotos] = {
    u"valentine", u"easter", u"july4th", u"halloween", u"thanksgiving", u"christmas", u"birthday",
};

} // namespace

QZSelbreyPhotoPuzzle* QZSelbreyPhotoPuzzle::Get()
{
    return Single<QZSelbreyPhotoPuzzle>(__FILE__, __LINE__, true);
}

QZSelbreyPhotoPuzzle::QZSelbreyPhotoPuzzle() : QZPuzzle("QZSelbreyPhotoPuzzle", kActivationState)
{
    for (int i = 0; i < kPhotos; ++i)
        fOrder[i] = LString(kOrder[i]);
}

int QZSelbreyPhotoPuzzle::GetCount() const
{
    LStateManager* states = LStateManager::Get();
    LIState* state = states != nullptr ? states->GetState(LString(kCountState)) : nullptr;
    const void* value = state != nullptr && state->GetType() == LIState::TYPE_NUMBER ? state->GetValue() : nullptr;
    // A saved count no int can hold counts as none.
    int count = 0;
    if (value == nullptr || !QZWholeNumber(*static_cast<const float*>(value), count))
        return 0;
    return count >= 0 && count <= kPhotos ? count : 0;
}

void QZSelbreyPhotoPuzzle::SetCount(int aCount)
{
    if (LStateManager* states = LStateManager::Get())
        states->SetState(LString(kCountState), LString(u"number"), LString() + aCount, false);
}

void QZSelbreyPhotoPuzzle::EnterPuzzle()
{
    Create();
    if (IsEventSet(LString(kLineEvent)))
        return;
    RaiseEvent(LString(kLineEvent));
    // The first opening of a game: the hint on the easy skill, else silence.
    if (IsEasy())
        PlayLine(LString(u"hi18_tn"), LString(u"puzzleVO"));
}

void QZSelbreyPhotoPuzzle::Create()
{
    DeleteRoot(fpRoot);
    LPropertyList* layout = LNEW LPropertyList();
    if (layout == nullptr || !layout->LoadFromFile(LString(kLayoutFile), true))
        LERROR(u"Hm, problem...");
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr)
        fpRoot->SetId(LString(u"photopuzzlegroup"));
    const LString savedRoot = SwapTextureRoot(LString(kFolder));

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

    SwapTextureRoot(savedRoot);
    AddBackButton(layout, LString(u"g02-backbutton"), this, fpRoot);
    delete layout;
    ShowRoot(fpRoot);
}

LDisplayGroup* QZSelbreyPhotoPuzzle::Photos() const
{
    return fpRoot != nullptr ? dynamic_cast<LDisplayGroup*>(fpRoot->GetMember(LString(u"buttons"))) : nullptr;
}

void QZSelbreyPhotoPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != kButtonClicked)
        return;
    if (aButtonId.EqualsIgnoreCase(kBackButtonId)) {
        LeaveBack();
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->Consume();
        return;
    }
    // A solved puzzle opened again has no photo left to expect.
    const int count = GetCount();
    if (count >= kPhotos)
        return;
    LDisplayGroup* photos = Photos();
    if (LIDisplayObject* photo = photos != nullptr ? photos->GetMember(aButtonId) : nullptr)
        photo->SetEnabled(false);
    if (aButtonId.EqualsIgnoreCase(fOrder[count])) {
        // The seventh counts together with the drawer it opens.
        if (count + 1 == kPhotos)
            ShowSolutionWhenIdle();
        else
            SetCount(count + 1);
        return;
    }
    // Out of order: every photo comes back and the order starts over. The
    // layout may write the ids in any case, so all of them are enabled.
    for (int i = 0; photos != nullptr && i < photos->GetMemberCount(); ++i)
        photos->GetMemberAt(i)->SetEnabled(true);
    SetCount(0);
}

void QZSelbreyPhotoPuzzle::ShowSolution()
{
    SetCount(kPhotos);
    // The photo being clicked goes with the screen: its button calls
    // nothing more after this handler, and the id is not read again.
    LeaveForCutScene(LString(u"case03/selbrey"), LString(u"vp_kitbath"), LString(u"sta_3tc02_visible"), false,
                     LString(u"selbreyapt_draweropen.bik"), LString(kSolvedEvent));
}

void QZSelbreyPhotoPuzzle::ExitPuzzle()
{
    DeleteRoot(fpRoot);
}
