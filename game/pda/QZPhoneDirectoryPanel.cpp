/*
 * Shows the selected case's phone numbers as a scrolling list in the PDA and carries out a call to
 * one of them. A click runs OnButtonEvent and StartCall, which rings; the ring's end reaches
 * OnSoundDone, which has OnFrame shrink the PDA out of the way. StartInterview then begins the
 * talk, whose end comes back through OnInterviewEvent to StartGrow, and OnFrame grows the PDA
 * until EndCall restores it and the list. The shrink and the grow share the same scale, progress
 * and position fields, so one runs at a time. Between them, while the talk lasts, both flags are
 * false and the PDA stays small and disabled.
 */
#include "pda/QZPhoneDirectoryPanel.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "LRectangle.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "QZScreenManager.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "pda/QZPDA.h"
#include "pda/QZPhoneText.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "util/QZListenerSwitch.h"
#include "util/QZSelectedCase.h"
#include "util/QZTextureRoot.h"

namespace {

// Row n of the list stands at y = 18 + 20 * n: 18, 38, 58 and so on.
constexpr float kFirstRow = 18.0f;
constexpr float kRowHeight = 20.0f;
// The call: the shrink's corner and the interview's place, the steps'
// length and sizes.
const LVector2 kShrinkTarget(50.0f, 50.0f);
const LVector2 kInterviewPosition(300.0f, 150.0f);
// The shortest time between two steps. OnFrame makes at most one step per frame, so slow frames
// lengthen the animation instead of making it jump.
constexpr float kStepSeconds = 0.02f;
// From 1.0 the scale first falls below 0.5 at the 13th step (1 - 13 * 0.04 = 0.48), so the shrink
// takes at least 13 * 0.02 = 0.26 s.
constexpr float kScaleStep = 0.04f;
constexpr float kProgressStep = 0.08f;
// The grow's ten steps carry the PDA the whole way back, a tenth each.
constexpr float kGrowProgressStep = 0.1f;
constexpr float kShrunkScale = 0.5f;
constexpr float kGrownScale = 0.9f;

float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

// Builds the script anew at each call and evaluates it only after a successful build; a missing
// script or builder counts as false.
bool Holds(const LString& aText)
{
    LScript* script = LNEW LScript();
    LScriptBuilder* builder = LScriptBuilder::Get();
    const bool holds = script != nullptr && builder != nullptr && builder->Build(aText, script) && script->Evaluate();
    delete script;
    return holds;
}

// Passes ownership to the group, or deletes the object when the group refuses it, so callers must
// not use the pointer afterwards unless they know it was accepted. A null object is skipped.
void Add(LDisplayGroup* apGroup, LIDisplayObject* apObject)
{
    if (apObject != nullptr && !apGroup->AddMember(apObject, true))
        delete apObject;
}

} // namespace

QZPhoneDirectoryPanel::QZPhoneDirectoryPanel()
    : fpLayout(nullptr), fpGroup(nullptr), fpContent(nullptr), fpCallProgress(nullptr), fpOverlay(nullptr),
      fpRing(nullptr), fpNameText(nullptr), fpNumberText(nullptr), fShrinking(false), fGrowing(false),
      fPDAMoved(false), fShrinkDone(false), fScale(1.0f), fNextStep(0.0f), fMoving(false), fProgress(0.0f),
      fpInterview(nullptr), fOwnsInterview(false), fFrameListening(false), fpCallScene(nullptr)
{
}

QZPhoneDirectoryPanel::~QZPhoneDirectoryPanel()
{
    // Frames stop first, so that no animation step runs on a panel being taken apart; the PDA is
    // then put back in case a call had moved it.
    ListenToFrames(false);
    GiveBackPDA();
    // A call still running at the end: the interview made for it goes too.
    DropInterview();
    DeleteRing();
    DeleteContent();
    DeleteCallProgress();
    // The overlay and the group are taken out of their parents before deletion, or the parents
    // would keep pointers to deleted objects.
    if (fpOverlay != nullptr) {
        if (LDisplayGroup* parent = fpOverlay->GetGroup())
            parent->RemoveMember(fpOverlay);
        delete fpOverlay;
    }
    if (fpGroup != nullptr) {
        if (LDisplayGroup* parent = fpGroup->GetGroup())
            parent->RemoveMember(fpGroup);
        delete fpGroup;
    }
}

LString QZPhoneDirectoryPanel::ToString() const
{
    return FormatDump("QZPhoneDirectoryPanel", this);
}

// Keeps the layout pointer without taking it over: the list must outlive the panel, since
// ShowDirectory and StartCall read from it later. A missing overlay is accepted.
bool QZPhoneDirectoryPanel::Create(LPropertyList* apLayout)
{
    fpLayout = apLayout;
    fpGroup = LNEW LDisplayGroup();
    if (fpGroup != nullptr)
        fpGroup->SetId(LString(u"phone_directory"));
    LPropertyList* overlay = apLayout != nullptr ? apLayout->GetList(LString(u"groups.g02-directory.overlay")) : nullptr;
    fpOverlay = overlay != nullptr ? LLayoutBuilder::BuildSprite(overlay) : nullptr;
    return true;
}

// The PDA's scroll area must let go of the content before it is deleted. The comparison leaves the
// area alone when another panel's content is in it.
void QZPhoneDirectoryPanel::DeleteContent()
{
    if (fpContent == nullptr)
        return;
    QZPDA* pda = QZPDA::GetExisting();
    if (pda != nullptr && pda->GetScrollContentGroup() == fpContent)
        pda->ClearScrollContentGroup();
    if (LDisplayGroup* parent = fpContent->GetGroup())
        parent->RemoveMember(fpContent);
    delete fpContent;
    fpContent = nullptr;
}

// Builds the list from the layout and the selected case, then hands it to the PDA for scrolling.
// StartCall and EndCall use it too, to bring the list back after a call.
void QZPhoneDirectoryPanel::ShowDirectory()
{
    if (fpGroup == nullptr)
        return;
    const LRectangle clip(169.0f, 100.0f, 248.0f, 122.0f);
    // Set at each showing because OnSoundDone widens the clip for the call.
    fpGroup->SetClipRect(&clip);
    DeleteCallProgress();
    // A second showing builds the list anew.
    DeleteContent();
    fpContent = LNEW LDisplayGroup();
    if (fpContent == nullptr)
        return;
    fpContent->SetId(LString(u"directory_content"));
    fpContent->SetRelativeZ(0.0f);

    QZTextureRoot root(u"//textures/pda");
    LPropertyList* lines = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g02-directory.lines")) : nullptr;
    if (lines != nullptr) {
        Add(fpContent, LLayoutBuilder::BuildSprite(lines));
        // The same ruling picture once more, 136 lower, under its own id, to carry the lines
        // further down the list.
        if (LSprite* second = LLayoutBuilder::BuildSprite(lines)) {
            second->SetId(LString(u"dir_lines_2"));
            second->SetPosition(0.0f, 136.0f);
            Add(fpContent, second);
        }
    }

    LPropertyList* entries =
        fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g07-directory_content.case") + QZSelectedCase()) : nullptr;
    LPropertyList* callButton =
        fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g02-directory.call_button")) : nullptr;
    float y = kFirstRow;
    const int count = entries != nullptr ? entries->GetCount() : 0;
    // y advances in the loop header, so a skipped entry leaves a gap: with entry 1 disabled, entry
    // 2 still stands at 18 + 2 * 20 = 58.
    for (int index = 0; index < count; ++index, y += kRowHeight) {
        LPropertyList* entry = entries->GetListAt(index);
        bool found = false;
        if (entry == nullptr || !Holds(entry->GetString(LString(u"enabled"), &found)))
            continue;
        Add(fpContent, QZMakePhoneText(LString(u"name_") + index, entry->GetString(LString(u"name"), &found), 120.0f,
                                       10.0f, y, 15.0f));
        Add(fpContent, QZMakePhoneText(LString(u"number_") + index, entry->GetString(LString(u"number"), &found),
                                       100.0f, 140.0f, y, 15.0f));
        LButton* button = callButton != nullptr ? LLayoutBuilder::BuildButton(callButton, this) : nullptr;
        if (button != nullptr) {
            // This id returns in OnButtonEvent and StartCall looks the entry up by it, so an
            // entry's "id" must equal its key in the case list.
            button->SetId(entry->GetString(LString(u"id"), &found));
            button->SetPosition(220.0f, y + 1.0f);
            Add(fpContent, button);
        }
    }

    QZPDA* pda = QZPDA::GetExisting();
    // The overlay goes into the PDA's own group, outside the scrolling content. The check for a
    // parent keeps a second showing from adding it twice.
    if (pda != nullptr && pda->GetGroup() != nullptr && fpOverlay != nullptr && fpOverlay->GetGroup() == nullptr)
        pda->GetGroup()->AddMember(fpOverlay, true);
    if (pda != nullptr) {
        // The list is as tall as its rows (an entry that is not listed
        // keeps its place): the line pictures below them are only ruling.
        pda->SetScrollContentGroup(fpContent);
        // After the loop y is the bottom of the last row: three entries give 18 + 3 * 20 = 78.
        pda->SetScrollContentHeight(static_cast<int>(y));
    }
    // Without a PDA to scroll it the list stays in the directory group.
    if (fpContent->GetGroup() == nullptr)
        fpGroup->AddMember(fpContent, true);
    fpContent->UpdateAll();
}

// Deletes the list but only detaches the overlay, which Create built once and the next showing
// needs again.
void QZPhoneDirectoryPanel::Hide()
{
    if (QZPDA* pda = QZPDA::GetExisting())
        if (pda->GetScrollContentGroup() == fpContent)
            pda->ClearScrollContentGroup();
    if (fpOverlay != nullptr)
        if (LDisplayGroup* parent = fpOverlay->GetGroup())
            parent->RemoveMember(fpOverlay);
    DeleteContent();
}

void QZPhoneDirectoryPanel::DeleteCallProgress()
{
    // Both texts are members of the progress group and go with it, so the pointers are cleared
    // here rather than deleted.
    fpNameText = nullptr;
    fpNumberText = nullptr;
    if (fpCallProgress == nullptr)
        return;
    if (LDisplayGroup* parent = fpCallProgress->GetGroup())
        parent->RemoveMember(fpCallProgress);
    delete fpCallProgress;
    fpCallProgress = nullptr;
}

void QZPhoneDirectoryPanel::DeleteRing()
{
    // The panel stops listening before the player is deleted, so that dropping a ring early does
    // not move the call on through OnSoundDone.
    if (fpRing != nullptr)
        fpRing->RemoveListener(this);
    delete fpRing;
    fpRing = nullptr;
}

void QZPhoneDirectoryPanel::ListenToFrames(bool aListen)
{
    // Callers ask for the state they want without checking the present one: at the end of the grow
    // both OnFrame and EndCall switch the listening off.
    QZSwitchListener(&LFrameManager::Get, static_cast<LFrameListener*>(this), fFrameListening, aListen);
}

QZScene* QZPhoneDirectoryPanel::CurrentScene()
{
    QZSceneManager* scenes = QZSceneManager::Get();
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

void QZPhoneDirectoryPanel::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != XBTNEVENT_CLICKED)
        return;
    // The button goes with the list; its id is copied first.
    const LString key = aButtonId;
    Hide();
    QZScene* scene = CurrentScene();
    // The pause is lifted here again when the call fails before a talk: on a missing entry, on a
    // changed scene and when nobody answers.
    if (QZCharacter* player = scene != nullptr ? scene->GetPlayer() : nullptr)
        player->SetAmbientPaused(true);
    StartCall(key);
    if (LMouse* mouse = LMouse::Get())
        mouse->Consume();
}

// Finds the entry for the clicked button, shows the "connecting" display and starts the ring; the
// rest of the call waits for OnSoundDone. Without a selected case or a matching entry it logs the
// failure and restores the list that OnButtonEvent has just removed.
void QZPhoneDirectoryPanel::StartCall(const LString& aKey)
{
    DeleteRing();
    int selected = 0;
    const bool hasCase = QZReadSelectedCase(selected);
    const LString listKey = LString(u"groups.g07-directory_content.case") + selected;
    LPropertyList* list = hasCase && fpLayout != nullptr ? fpLayout->GetList(listKey) : nullptr;
    // An empty key would name the whole list.
    LPropertyList* entry = list != nullptr && aKey.GetLength() > 0 ? list->GetList(aKey) : nullptr;
    if (entry == nullptr || fpGroup == nullptr) {
        // Nothing to ring: the player stays as he was and the list returns.
        if (!hasCase)
            LASSERT_FAILURE(u"");
        else
            LASSERT_FAILURE(LString(u"'") + listKey + u"." + aKey + u"' not found.");
        QZScene* scene = CurrentScene();
        if (QZCharacter* player = scene != nullptr ? scene->GetPlayer() : nullptr)
            player->SetAmbientPaused(false);
        ShowDirectory();
        return;
    }

    DeleteCallProgress();
    {
        QZTextureRoot root(u"//textures/pda");
        LPropertyList* progress = fpLayout->GetList(LString(u"groups.g03-call_progress"));
        fpCallProgress = progress != nullptr ? LLayoutBuilder::BuildGroup(progress, true) : nullptr;
    }
    // A refused or missing progress display does not stop the call; later code checks the pointers
    // before using them.
    if (fpCallProgress != nullptr && !fpGroup->AddMember(fpCallProgress, true)) {
        delete fpCallProgress;
        fpCallProgress = nullptr;
    }
    bool found = false;
    const LString name = entry->GetString(LString(u"name"), &found);
    const LString number = entry->GetString(LString(u"number"), &found);
    // Kept in a member because StartInterview needs it only after the ring and the shrink.
    fInterviewId = entry->GetString(LString(u"interview"), &found);
    if (fpCallProgress != nullptr) {
        fpNameText = QZMakePhoneText(aKey + u"_name", LString(u"Name: ") + name, 150.0f, 268.0f, 125.0f, 15.0f);
        fpNumberText =
            QZMakePhoneText(aKey + u"_number", LString(u"Number: ") + number, 150.0f, 268.0f, 138.0f, 15.0f);
        // Goes through the addresses of the members, so that a refused text is cleared in the
        // panel itself and OnSoundDone does not touch a deleted object.
        for (LTextArea** text : {&fpNameText, &fpNumberText}) {
            if (*text != nullptr && !fpCallProgress->AddMember(*text, true)) {
                delete *text;
                *text = nullptr;
            }
        }
        fpCallProgress->UpdateAll();
    }

    // Records where the call was placed, for StillInCallScene to compare when the ring ends.
    fpCallScene = CurrentScene();
    fCallSceneId = fpCallScene != nullptr ? fpCallScene->GetSceneId() : LString();
    fCallViewpoint = fpCallScene != nullptr ? fpCallScene->GetViewpoint() : LString();
    // The ring plays at the player's own volume: the master volume is not
    // applied to it.
    LISoundManager* sounds = LISoundManager::Get();
    fpRing = sounds != nullptr ? sounds->CreateStream(aKey, LString(u"//textures/pda/internal_ring2.ogg")) : nullptr;
    if (fpRing != nullptr) {
        fpRing->SetListener(this);
        fpRing->Play();
    } else {
        // Without a ring (the sound manager has said why) the call goes on
        // as if it had rung.
        OnSoundDone(aKey);
    }
}

// Compares the scene pointer first, then its id and viewpoint, since the same object may by now
// show another view. No scene both then and now counts as unchanged.
bool QZPhoneDirectoryPanel::StillInCallScene()
{
    QZScene* scene = CurrentScene();
    if (scene != fpCallScene)
        return false;
    if (scene == nullptr)
        return true;
    if (scene->GetSceneId() != fCallSceneId || scene->GetViewpoint() != fCallViewpoint)
        return false;
    // The PDA works over the scene's close-ups too: under its open close-up
    // the scene is still there.
    QZScreenManager* screens = QZScreenManager::Get();
    QZScreen* top = screens != nullptr ? screens->GetTopScreen() : nullptr;
    QZCloseUp* closeUp = scene->GetCurrentCloseUp();
    // Without a screen manager the scene's match is enough; otherwise another screen on top means
    // the player has gone elsewhere.
    return screens == nullptr || top == scene || (closeUp != nullptr && top == closeUp);
}

// Runs when the ring ends, or directly from StartCall when there is no ring. It checks that the
// call may go on, takes out the phone, hides the call texts and sets up the shrink that OnFrame
// carries out.
void QZPhoneDirectoryPanel::OnSoundDone(const LString&)
{
    DeleteRing();
    QZPDA* pda = QZPDA::GetExisting();
    LDisplayGroup* group = pda != nullptr ? pda->GetGroup() : nullptr;
    QZScene* scene = CurrentScene();
    QZCharacter* player = scene != nullptr ? scene->GetPlayer() : nullptr;
    if (!StillInCallScene() || group == nullptr) {
        // The player has left the scene the call was placed in (the main
        // menu, a map trip): no call is started over another screen.
        if (player != nullptr && scene == fpCallScene)
            player->SetAmbientPaused(false);
        EndCall();
        return;
    }
    if (player != nullptr)
        player->PlayAction(QZCharacter::kActionPhoneOut, nullptr);
    if (fpCallProgress != nullptr)
        if (LIDisplayObject* connecting = fpCallProgress->GetMember(LString(u"connecting")))
            connecting->SetVisible(false);
    if (fpNameText != nullptr)
        fpNameText->SetVisible(false);
    if (fpNumberText != nullptr)
        fpNumberText->SetVisible(false);
    if (fpGroup != nullptr) {
        const LRectangle clip(0.0f, 0.0f, 512.0f, 256.0f);
        fpGroup->SetClipRect(&clip);
    }
    // Keeps the PDA from being used during the call; StartGrow and EndCall enable it again.
    group->SetEnabled(false);

    fShrinking = true;
    fGrowing = false;
    fShrinkDone = false;
    fScale = 1.0f;
    fTargetPosition = kShrinkTarget;
    // The place to return to, read before the first step moves the PDA. Once fPDAMoved is set,
    // GiveBackPDA will restore it however the call ends.
    fSavedPosition = group->GetGlobalPosition();
    fPDAMoved = true;
    fStartPosition = fSavedPosition;
    // Progress is the share of the way still to go: 1 at the start, 0 at the target.
    fProgress = 1.0f;
    fMoving = true;
    fNextStep = Now() + kStepSeconds;
    ListenToFrames(true);
}

// Places the PDA between start and target, cut to whole pixels. Shrinking from x = 205 to 50, the
// first step leaves progress 0.92 and gives 50 + 155 * 0.92 = 192.6, so 192.
void QZPhoneDirectoryPanel::MoveStep(LDisplayGroup* apPDA)
{
    if (!fMoving)
        return;
    fProgress = fProgress - (fGrowing ? kGrowProgressStep : kProgressStep);
    // The step that uses up the progress sets no position. After a grow, GiveBackPDA supplies the
    // exact final place.
    if (fProgress <= 0.0f) {
        fMoving = false;
        return;
    }
    const LVector2 at(fTargetPosition.x + (fStartPosition.x - fTargetPosition.x) * fProgress,
                      fTargetPosition.y + (fStartPosition.y - fTargetPosition.y) * fProgress);
    apPDA->SetPosition(static_cast<float>(static_cast<int>(at.x)), static_cast<float>(static_cast<int>(at.y)));
}

void QZPhoneDirectoryPanel::ApplyScale(LDisplayGroup* apPDA)
{
    apPDA->SetScale(fScale, fScale);
    apPDA->InvalidateScale();
}

// Makes one step of the running animation when the step time has passed. With neither a shrink nor
// a grow under way it stops listening.
void QZPhoneDirectoryPanel::OnFrame()
{
    const float now = Now();
    if (!(now > fNextStep))
        return;
    QZPDA* pda = QZPDA::GetExisting();
    LDisplayGroup* group = pda != nullptr ? pda->GetGroup() : nullptr;
    if (fShrinking) {
        // The interview starts one step after the last shrink step, so the small PDA gets a frame
        // of its own first. Listening stops before that, since StartInterview may begin a grow
        // that needs it on again.
        if (fShrinkDone) {
            fShrinking = false;
            ListenToFrames(false);
            StartInterview();
            return;
        }
        if (group != nullptr)
            MoveStep(group);
        fScale = fScale - kScaleStep;
        if (group != nullptr)
            ApplyScale(group);
        fNextStep = now + kStepSeconds;
        if (fScale < kShrunkScale)
            fShrinkDone = true;
    } else if (fGrowing) {
        fScale = fScale + kScaleStep;
        if (group != nullptr)
            MoveStep(group);
        const bool grown = fScale > kGrownScale;
        fNextStep = now + kStepSeconds;
        if (grown) {
            // The last step: the PDA stands again exactly where the player
            // left it, at full size (EndCall gives it back).
            fScale = 1.0f;
            fMoving = false;
            fGrowing = false;
            ListenToFrames(false);
            EndCall();
        } else if (group != nullptr) {
            ApplyScale(group);
        }
    } else {
        ListenToFrames(false);
    }
}

void QZPhoneDirectoryPanel::StartInterview()
{
    QZInterviewManager* interviews = QZInterviewManager::Get();
    QZInterview* interview = interviews != nullptr ? interviews->GetInterview(fInterviewId) : nullptr;
    // An interview the manager does not hold in its cache belongs to this panel, which must delete
    // it; a cached one stays the manager's.
    fOwnsInterview = interview != nullptr && interviews->FindCached(fInterviewId) != interview;
    if (interview != nullptr && interviews->IsCurrentExpert()) {
        // An expert is consulted at the lab, not called: the call ends.
        if (fOwnsInterview)
            delete interview;
        interview = nullptr;
        fOwnsInterview = false;
    }
    fpInterview = interview;
    if (fpInterview == nullptr) {
        // Nobody answers: the phone goes back and the PDA grows at once.
        QZScene* scene = CurrentScene();
        if (QZCharacter* player = scene != nullptr ? scene->GetPlayer() : nullptr) {
            player->PlayAction(QZCharacter::kActionPhoneIn, nullptr);
            player->SetAmbientPaused(false);
        }
        StartGrow();
        return;
    }
    // Position, listener and phone mode are set before Start, so that the talk opens as a call and
    // its end is reported here.
    fpInterview->SetPosition(kInterviewPosition);
    fpInterview->SetListener(this);
    fpInterview->SetPhoneCall(true);
    fpInterview->Start();
}

// The check on fGrowing keeps a repeated end from restarting the grow. The interview is not
// deleted here, inside its own notification, but in EndCall once the PDA has grown.
void QZPhoneDirectoryPanel::OnInterviewEvent(int aCode)
{
    // Only the end of the call's own talk: a cached interview keeps the
    // directory as its listener and may end again later, face to face.
    if (aCode == 1 && !fGrowing && fpInterview != nullptr)
        StartGrow();
}

// Reverses the movement: the target is the saved position and the start is wherever the PDA stands
// now. Also used when no talk took place, with fpInterview null.
void QZPhoneDirectoryPanel::StartGrow()
{
    QZPDA* pda = QZPDA::GetExisting();
    LDisplayGroup* group = pda != nullptr ? pda->GetGroup() : nullptr;
    fShrinking = false;
    fTargetPosition = fSavedPosition;
    fGrowing = true;
    fScale = kShrunkScale;
    fStartPosition = group != nullptr ? group->GetGlobalPosition() : fSavedPosition;
    fProgress = 1.0f;
    fMoving = true;
    if (group != nullptr)
        group->SetEnabled(true);
    fNextStep = Now() + kStepSeconds;
    ListenToFrames(true);
}

void QZPhoneDirectoryPanel::DropInterview()
{
    // The interview was made for this call alone: it goes, and with it the
    // manager's current interview when it was that one.
    QZInterview* interview = fpInterview;
    // The members are copied and cleared before the deletion, so a second call finds nothing left
    // to delete.
    const bool owned = fOwnsInterview;
    const LString id = fInterviewId;
    fpInterview = nullptr;
    fOwnsInterview = false;
    fInterviewId.Clear();
    if (owned && interview != nullptr) {
        // GetExisting avoids creating a manager during shutdown. The cache is asked again because
        // the interview may have been cached since StartInterview; it is then the manager's to
        // delete.
        QZInterviewManager* interviews = QZInterviewManager::GetExisting();
        if (interviews == nullptr || interviews->FindCached(id) != interview)
            delete interview;
    }
}

// Puts the PDA back at the saved position and full size from whatever step the animation had
// reached. Clearing the flag first makes further calls do nothing, so the destructor and EndCall
// can both use it.
void QZPhoneDirectoryPanel::GiveBackPDA()
{
    if (!fPDAMoved)
        return;
    fPDAMoved = false;
    QZPDA* pda = QZPDA::GetExisting();
    LDisplayGroup* group = pda != nullptr ? pda->GetGroup() : nullptr;
    if (group == nullptr)
        return;
    group->SetPosition(fSavedPosition.x, fSavedPosition.y);
    group->SetScale(1.0f, 1.0f);
    group->InvalidateScale();
}

// The common end of a call, reached after the grow or when the ring ends in another scene. It may
// run before anything was moved or any interview made, so each part copes with having nothing to
// undo. The progress display goes either way, as ShowDirectory deletes it too.
void QZPhoneDirectoryPanel::EndCall()
{
    // However the call ends, the PDA it moved comes back whole.
    fShrinking = false;
    fGrowing = false;
    fMoving = false;
    fScale = 1.0f;
    ListenToFrames(false);
    GiveBackPDA();
    if (QZPDA* pda = QZPDA::GetExisting())
        if (LDisplayGroup* group = pda->GetGroup())
            group->SetEnabled(true);
    DropInterview();
    fpCallScene = nullptr;
    // Rebuilt only while the directory is on show: a phone panel closed
    // during the call leaves the other panels as they are.
    if (fpGroup != nullptr && fpGroup->GetGroup() != nullptr)
        ShowDirectory();
    else
        DeleteCallProgress();
}
