/*
 * Runs the small bar that stands in for the PDA while it is minimized: it can be dragged, opens
 * the PDA on a click, and announces news with blinking icons, a flashing item picture and a sound.
 * Show builds the display tree on first need, and Hide takes it out without deleting it. Minimize
 * and Maximize either switch at once or start an animation that OnFrame carries on through
 * ApplyAnimation. Flash, blink and animation share one frame registration, so a change to their
 * flags must be followed by UpdateFrameListener. When option 1 has the value 1 the bar rests
 * unseen, and a right-click opens the PDA instead.
 */
#include "pda/QZPDAMinimized.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDA.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "ui/QZScreenFader.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"
#include "util/QZTextureRoot.h"

namespace {

constexpr float kFlashStep = 0.3f;
// The new item starts invisible, so four toggles are on, off, on, off: two flashes, over a little
// more than 4 * 0.3 = 1.2 on the timer, after which the picture is removed.
constexpr int kFlashToggles = 4;
// The order matters: Create puts each icon in the slot of fpIcons with the same index, so 0 is the
// map, 1 the phone and 2 the evidence.
const char16_t* const kIconIds[] = {u"icon_map", u"icon_phone", u"icon_evidence"};
// The name given to SetCursor on hover must be given again to RestoreCursor when the pointer
// leaves; each button has its own.
const char16_t kMoveOwner[] = u"pdaminmove";
const char16_t kMaximizeOwner[] = u"pdaminmaximize";

QZScene* CurrentScene()
{
    QZSceneManager* scenes = QZSceneManager::Get();
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

// Null for a null group, an unknown id or a member of another type, so lookups can be chained
// without checks between them.
template <class T> T* FindIn(LDisplayGroup* apGroup, const char16_t* apId)
{
    return apGroup != nullptr ? dynamic_cast<T*>(apGroup->GetMember(LString(apId))) : nullptr;
}

} // namespace

QZPDAMinimized* QZPDAMinimized::sInstance = nullptr;

// Makes only the object; its display tree waits for the first Show or an immediate Minimize. The
// cleaner deletes the bar, so callers must not.
QZPDAMinimized* QZPDAMinimized::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZPDAMinimized();
        if (sInstance == nullptr) {
            LERROR(u"QZPDAMinimized creation failure.");
            return nullptr;
        }
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

QZPDAMinimized* QZPDAMinimized::GetExisting()
{
    return sInstance;
}

// The bar starts out as minimized, so a first Minimize is refused and a first Maximize is
// accepted.
QZPDAMinimized::QZPDAMinimized()
    : fpTimer(LITimer::Get()), fpMouse(LMouse::Get()), fpCursor(QZCursor::Get()), fMinimized(true),
      fpGroup(nullptr), fpLayout(nullptr), fpBlinkers(nullptr), fSmallScale(1.0f), fBigScale(3.0f),
      fCurrentScale(1.0f), fAnimationTime(0.3f), fAnimationStart(0.0f), fpScreenFader(QZScreenFader::Get()),
      fDragging(false), fDragBounds(0.0f, 5.0f, 630.0f, 487.0f), fMaximizing(false), fMinimizing(false),
      fCurrentBlend(1.0f), fDragPriority(-100.0f), fBlinkIndex(0), fBlinking(false), fpIcons{}, fBlinkEnd(0.0f),
      fBlinkInterval(0.0f), fNextToggle(0.0f), fpNewItem(nullptr), fFlashing(false), fLastFlashToggle(0.0f),
      fFlashToggles(0), fpFlashPlayer(nullptr), fOwnListenerRegistered(false), fFrameListening(false),
      fSyncingHover(false)
{
    // A fader made just now stands black over everything until its first
    // fade, which activates its group again.
    if (fpScreenFader != nullptr)
        fpScreenFader->SetActive(false);
}

// Takes this bar out of everything that may still call it before its parts are deleted. The frame
// manager and the mouse are reached through GetExisting, so that tearing down does not create them
// anew.
QZPDAMinimized::~QZPDAMinimized()
{
    // Deleted by the cleaner: the next Get makes a new bar.
    if (sInstance == this)
        sInstance = nullptr;
    if (fFrameListening) {
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
        fFrameListening = false;
    }
    LMouse* mouse = LMouse::GetExisting();
    if (mouse != nullptr && fOwnListenerRegistered)
        mouse->RemoveListener(this);
    fOwnListenerRegistered = false;
    if (fpFlashPlayer != nullptr) {
        fpFlashPlayer->RemoveListener(this);
        delete fpFlashPlayer;
        fpFlashPlayer = nullptr;
    }
    // The buttons are found through fpLayout, which hangs below fpGroup, so they must leave the
    // mouse before the group is deleted.
    if (fpGroup != nullptr) {
        if (mouse != nullptr) {
            if (LButton* move = FindButton(u"move"))
                mouse->RemoveListener(move);
            if (LButton* maximize = FindButton(u"maximize"))
                mouse->RemoveListener(maximize);
        }
        if (fpGroup->GetGroup() != nullptr) {
            if (LDisplayManager* display = LDisplayManager::Get())
                display->RemoveMember(fpGroup);
        }
        delete fpGroup;
    }
}

LString QZPDAMinimized::ToString() const
{
    return FormatDump("QZPDAMinimized", this);
}

// Chooses between the two ways of working: false, also when there are no options, gives the
// visible bar with its buttons; true gives the hidden bar with the right-click opener.
bool QZPDAMinimized::OptionFlag() const
{
    QZOptions* options = QZOptions::Get();
    return options != nullptr && options->GetOption(1) == 1;
}

LButton* QZPDAMinimized::FindButton(const char16_t* apId) const
{
    return FindIn<LButton>(fpLayout, apId);
}

// Returns false only when the group cannot be allocated. A missing layout, icon or button is
// asserted and its pointer stays null, which is why the other methods check these pointers before
// use.
bool QZPDAMinimized::Create()
{
    // Lives until Create returns, so it spans both the loading of the layout and the building of
    // its groups.
    QZTextureRoot root(u"//textures/pda");
    LPropertyList layout;
    if (!layout.LoadFromFile(LString(u"//textures/pda/pda_minimized_layout.txt"), true))
        LASSERT_FAILURE(u"");
    LPropertyList* groups = layout.GetList(LString(u"groups"));
    if (groups == nullptr)
        LASSERT_FAILURE(u"'groups' not found.");
    fpGroup = LNEW LDisplayGroup();
    if (fpGroup == nullptr)
        return false;
    fpGroup->SetId(LString(u"groups"));
    fpGroup->SetRelativeZ(1000.0f);
    if (groups != nullptr && !LLayoutBuilder::BuildGroups(groups, fpGroup))
        LASSERT_FAILURE(u"");
    fpLayout = FindIn<LDisplayGroup>(fpGroup, u"layout");
    if (fpLayout == nullptr) {
        LASSERT_FAILURE(u"");
    } else {
        // The home position is never changed after this, while the rest position follows the
        // player's drags and is where the animations start or end.
        fHomePosition = fpLayout->GetLocalPosition();
        fRestPosition = fHomePosition;
    }
    fpBlinkers = FindIn<LDisplayGroup>(fpLayout, u"blinkers");
    if (fpBlinkers == nullptr)
        LASSERT_FAILURE(u"");
    for (int i = 0; i < 3; ++i) {
        fpIcons[i] = fpBlinkers != nullptr ? fpBlinkers->GetMember(LString(kIconIds[i])) : nullptr;
        if (fpIcons[i] == nullptr)
            LASSERT_FAILURE(u"");
        else
            fpIcons[i]->SetVisible(false);
    }
    // This only makes the bar hear the buttons' events; the buttons themselves hear the mouse once
    // SetButtonsListening has registered them.
    for (const char16_t* id : {u"move", u"maximize"}) {
        LButton* button = FindButton(id);
        if (button == nullptr || !button->SetListener(this))
            LASSERT_FAILURE(u"");
    }
    return true;
}

void QZPDAMinimized::SetButtonsListening(bool aListen)
{
    if (fpMouse == nullptr)
        return;
    for (const char16_t* id : {u"move", u"maximize"}) {
        if (LButton* button = FindButton(id)) {
            if (aListen)
                fpMouse->AddListener(button, 0.0f);
            else
                fpMouse->RemoveListener(button);
        }
    }
}

// Registers the bar itself with the mouse, for a drag or for the right-click opener. The result of
// AddListener is kept, so a refused registration is not removed later.
void QZPDAMinimized::SetOwnListener(bool aListen, float aPriority)
{
    if (fpMouse == nullptr)
        return;
    if (aListen) {
        // A new priority needs a fresh registration.
        if (fOwnListenerRegistered)
            fpMouse->RemoveListener(this);
        fOwnListenerRegistered = fpMouse->AddListener(this, aPriority);
    } else if (fOwnListenerRegistered) {
        fpMouse->RemoveListener(this);
        fOwnListenerRegistered = false;
    }
}

// Builds the tree if needed, puts it on the display unless it already has a parent, and then sets
// up the listeners for the way of working that OptionFlag gives.
void QZPDAMinimized::Show()
{
    if (fpGroup == nullptr && !Create())
        return;
    if (fpGroup->GetGroup() == nullptr) {
        if (LDisplayManager* display = LDisplayManager::Get())
            display->AddMember(fpGroup);
    }
    if (OptionFlag()) {
        if (fpLayout != nullptr) {
            fpLayout->SetActive(false);
            // An earlier drag is forgotten here: the bar goes back to its place from the layout
            // file.
            fRestPosition = fHomePosition;
            fpLayout->SetPosition(fRestPosition);
        }
        if (!fOwnListenerRegistered)
            SetOwnListener(true, 0.0f);
        // An animation moves, scales and fades this very layout, so while one runs the layout has
        // to be active in this mode too.
        if (fpLayout != nullptr && (fMaximizing || fMinimizing))
            fpLayout->SetActive(true);
    } else {
        SetButtonsListening(true);
        SetOwnListener(false, 0.0f);
        if (fpLayout != nullptr)
            fpLayout->SetActive(true);
        // Hidden, the buttons heard no pointer leave them (a click on
        // "maximize" hides the bar under the pointer): each looks where the
        // pointer is now, so that none keeps its hover look. No mouse event
        // is behind this look, so none may be consumed: outside a dispatch
        // the mouse would swallow the player's next event instead.
        if (fpMouse != nullptr) {
            fSyncingHover = true;
            for (const char16_t* id : {u"move", u"maximize"}) {
                if (LButton* button = FindButton(id))
                    button->OnMouseMove(fpMouse->GetPosition());
            }
            fSyncingHover = false;
        }
    }
}

// Takes the bar off the display but keeps the tree, its position and its flags for the next Show.
// During a drag the bar's own registration stays, so that the release still reaches OnButtonUp and
// clears fDragging.
void QZPDAMinimized::Hide()
{
    if (fpLayout != nullptr)
        SetButtonsListening(false);
    // The right-click opener goes too, so that it cannot open the PDA over
    // whatever screen hid the bar.
    if (!fDragging)
        SetOwnListener(false, 0.0f);
    if (fpGroup != nullptr && fpGroup->GetGroup() != nullptr) {
        if (LDisplayManager* display = LDisplayManager::Get())
            display->RemoveMember(fpGroup);
    }
}

bool QZPDAMinimized::IsVisible()
{
    // A bar taken out of the display tree by Hide keeps its active flags.
    return fpLayout != nullptr && fpLayout->IsActive() && fpGroup != nullptr && fpGroup->GetGroup() != nullptr;
}

// Tests the layout's direct members one by one, so a point in a gap between them does not count as
// covered.
bool QZPDAMinimized::Covers(const LVector2& aPoint)
{
    if (!IsVisible())
        return false;
    for (int i = 0; i < fpLayout->GetMemberCount(); ++i) {
        LIDisplayObject* member = fpLayout->GetMemberAt(i);
        if (member != nullptr && member->IsVisible() && member->HitTest(aPoint))
            return true;
    }
    return false;
}

// Brings the frame registration in line with the four flags, and does nothing when it already is.
// If AddListener fails, fFrameListening stays false and the next call tries again.
void QZPDAMinimized::UpdateFrameListener()
{
    const bool wanted = fFlashing || fBlinking || fMaximizing || fMinimizing;
    if (wanted == fFrameListening)
        return;
    LFrameManager* frames = wanted ? LFrameManager::Get() : LFrameManager::GetExisting();
    if (frames == nullptr)
        return;
    if (wanted)
        fFrameListening = frames->AddListener(this, 0.0f);
    else {
        frames->RemoveListener(this);
        fFrameListening = false;
    }
}

// Returns true only when the switch is finished at once, with code 1 sent. The animated way
// returns false after code 0, and code 1 follows from ApplyAnimation. fMinimized changes only at
// the end of an animation, so Minimize is refused while the bar still grows, and Maximize while it
// still shrinks.
bool QZPDAMinimized::Minimize(bool aAnimated)
{
    if (fMinimized)
        return false;
    QZPDA* pda = QZPDA::GetExisting();
    const bool option = OptionFlag();
    if (!aAnimated || option) {
        // The bar may never have been shown, and then there is no layout yet to put in order
        // below.
        if (fpGroup == nullptr)
            Create();
        if (fpLayout != nullptr) {
            // An animated Maximize leaves the layout at the PDA's position, at the big scale and
            // with blend 0; without this reset the bar would come back large and fully faded.
            fpLayout->SetPosition(fRestPosition);
            fpLayout->SetScale(fSmallScale, fSmallScale);
            fpLayout->SetBlend(1.0f);
        }
        if (fpBlinkers != nullptr)
            fpBlinkers->SetActive(true);
        fMinimized = true;
        if (pda != nullptr)
            pda->Hide();
        if (fpCursor != nullptr)
            fpCursor->RestoreCursor(LString());
        // With the option on the bar is not shown again, because the right-click does its work.
        if (!option)
            Show();
        if (pda != nullptr)
            pda->NotifyListener(1);
        return true;
    }
    fAnimationStart = fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
    LDisplayGroup* pdaGroup = pda != nullptr ? pda->GetGroup() : nullptr;
    // The shrink starts where the PDA stands now; without a PDA both ends are the rest position,
    // so only scale and blend change.
    fPDAPosition = pdaGroup != nullptr ? pdaGroup->GetGlobalPosition() : fRestPosition;
    fCurrentPosition = fPDAPosition;
    fCurrentScale = fBigScale;
    fMinimizing = true;
    UpdateFrameListener();
    Show();
    if (fpCursor != nullptr)
        fpCursor->RestoreCursor(LString());
    if (pda != nullptr)
        pda->NotifyListener(0);
    return false;
}

// Returns false in every case, so the result does not tell whether anything began. Both ways send
// code 2; code 3 follows from ApplyAnimation when an animated growth ends.
bool QZPDAMinimized::Maximize(bool aAnimated)
{
    if (!fMinimized)
        return false;
    // OnFrame serves a blink before an animation, so a blink without an end time would hold the
    // growth back for good. It is ended here with its icon off.
    if (fBlinking) {
        if (LIDisplayObject* icon = GetIcon(fBlinkIndex))
            icon->SetVisible(false);
        fBlinking = false;
        UpdateFrameListener();
    }
    QZPDA* pda = QZPDA::GetExisting();
    if (aAnimated) {
        if (QZScene* scene = CurrentScene())
            scene->SetInputEnabled(false);
        fAnimationStart = fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
        fCurrentPosition = fRestPosition;
        LDisplayGroup* pdaGroup = pda != nullptr ? pda->GetGroup() : nullptr;
        fPDAPosition = pdaGroup != nullptr ? pdaGroup->GetGlobalPosition() : fRestPosition;
        fCurrentScale = fSmallScale;
        fMaximizing = true;
        UpdateFrameListener();
        // The icons stay off while the bar grows; they are made active again when the PDA is next
        // minimized.
        if (fpBlinkers != nullptr)
            fpBlinkers->SetActive(false);
        if (fpCursor != nullptr)
            fpCursor->SetCursor(1, LString());
    } else {
        Hide();
        if (pda != nullptr)
            pda->Show();
        fMinimized = false;
    }
    if (pda != nullptr)
        pda->NotifyListener(2);
    return false;
}

// The sprite must leave the layout before it is deleted, or the layout would keep a dangling
// member. The pointer is cleared, so a second call does nothing.
void QZPDAMinimized::RemoveNewItem()
{
    if (fpNewItem == nullptr)
        return;
    if (fpLayout != nullptr)
        fpLayout->RemoveMember(fpNewItem);
    delete fpNewItem;
    fpNewItem = nullptr;
}

// Flashes the picture built from the entry's "sprite" list on the bar. Ignored unless the bar is
// minimized; a flash still running is cut short, so there is one new item at most.
void QZPDAMinimized::ShowNewItem(const LPropertyList* apEntry)
{
    if (!fMinimized)
        return;
    if (fFlashing) {
        fFlashing = false;
        RemoveNewItem();
        UpdateFrameListener();
    }
    LPropertyList* list = apEntry != nullptr ? apEntry->GetList(LString(u"sprite")) : nullptr;
    if (list == nullptr) {
        LASSERT_FAILURE(u"'sprite' not found.");
        return;
    }
    LSprite* sprite = nullptr;
    {
        // The inner block ends the texture root's life right after the sprite is built.
        QZTextureRoot root(u"//textures/pda/inventory");
        sprite = LLayoutBuilder::BuildSprite(list);
    }
    if (sprite == nullptr) {
        LASSERT_FAILURE(u"Sprite build failure.");
        return;
    }
    sprite->SetVisible(false);
    sprite->SetRelativeZ(100.0f);
    sprite->SetPosition(73.0f, 27.0f);
    sprite->SetBlend(0.7f);
    // Until AddMember succeeds the sprite belongs to this method, which deletes it on failure;
    // afterwards RemoveNewItem does so through fpNewItem.
    if (fpLayout == nullptr || !fpLayout->AddMember(sprite, true)) {
        delete sprite;
        return;
    }
    fpNewItem = sprite;
    fFlashing = true;
    fLastFlashToggle = fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
    fFlashToggles = 0;
    UpdateFrameListener();
}

// Lights the icon at once, then toggles it after each interval and plays the message sound. With a
// duration of 5 and an interval of 0.5 it first goes dark just after 0.5 and stops just after 5. A
// duration of 0 or less sets no end: it blinks until StopBlink or Maximize.
bool QZPDAMinimized::Blink(int aIndex, float aDuration, float aInterval)
{
    const float now = fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
    fBlinkEnd = aDuration > 0.0f ? now + aDuration : 0.0f;
    fBlinkInterval = aInterval;
    fBlinkIndex = aIndex;
    if (LIDisplayObject* icon = GetIcon(aIndex))
        icon->SetVisible(true);
    fBlinking = true;
    fNextToggle = now + aInterval;
    UpdateFrameListener();

    // One player at a time: the one kept is deleted before the next is made,
    // so the end of one can never delete another.
    if (fpFlashPlayer != nullptr) {
        fpFlashPlayer->RemoveListener(this);
        delete fpFlashPlayer;
        fpFlashPlayer = nullptr;
    }
    LISoundManager* sounds = LISoundManager::Get();
    fpFlashPlayer =
        sounds != nullptr ? sounds->CreateStream(LString(u"messageFlash"), LString(u"//sounds/message.mp2")) : nullptr;
    if (fpFlashPlayer != nullptr) {
        fpFlashPlayer->SetListener(this);
        QZOptions* options = QZOptions::Get();
        fpFlashPlayer->SetVolume(options != nullptr ? options->volume : 1.0f);
        fpFlashPlayer->Play();
    }
    return true;
}

// An index of 3 turns off all three icons; any other value turns off the icon that is blinking
// now, whichever index is passed. The sound begun by Blink is not stopped.
void QZPDAMinimized::StopBlink(int aIndex)
{
    if (fBlinking) {
        if (aIndex == 3) {
            for (LIDisplayObject* icon : fpIcons)
                if (icon != nullptr)
                    icon->SetVisible(false);
        } else if (LIDisplayObject* icon = GetIcon(fBlinkIndex)) {
            icon->SetVisible(false);
        }
    }
    fBlinking = false;
    UpdateFrameListener();
}

// Clearing the pointer tells Blink and the destructor that no player is left to detach or delete.
void QZPDAMinimized::OnSoundDone(const LString&)
{
    delete fpFlashPlayer;
    fpFlashPlayer = nullptr;
}

// Works out each step from the time since the start, not from the previous step, so uneven frames
// do not change the length. With scales 1 and 3 and a time of 0.3, the bar is at t = 0.5 after
// 0.15: scale 2, halfway along the path, blend 0.5. Growing fades it out, shrinking fades it in.
void QZPDAMinimized::ApplyAnimation()
{
    const float now = fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
    // A time of zero would divide by zero, so it counts as already finished and the animation ends
    // on its first frame.
    float t = fAnimationTime > 0.0f ? (now - fAnimationStart) / fAnimationTime : 1.0f;
    if (t > 1.0f)
        t = 1.0f;
    const float range = fBigScale - fSmallScale;
    if (fMaximizing) {
        fCurrentScale = fSmallScale + range * t;
        fCurrentPosition = fRestPosition + (fPDAPosition - fRestPosition) * t;
        fCurrentBlend = 1.0f - t;
    } else {
        fCurrentScale = fBigScale - range * t;
        fCurrentPosition = fPDAPosition - (fPDAPosition - fRestPosition) * t;
        fCurrentBlend = t;
    }
    if (fpLayout != nullptr) {
        fpLayout->SetPosition(fCurrentPosition);
        fpLayout->SetScale(fCurrentScale, fCurrentScale);
        fpLayout->SetBlend(fCurrentBlend);
    }
    if (t < 1.0f)
        return;
    QZPDA* pda = QZPDA::GetExisting();
    // The direction is saved because both flags are cleared before the closing steps;
    // UpdateFrameListener can drop the frame registration only once they are false.
    const bool grew = fMaximizing;
    fMaximizing = false;
    fMinimizing = false;
    UpdateFrameListener();
    if (grew) {
        // The bar leaves the display before the PDA is shown, so the two are not up together once
        // the growth is over.
        Hide();
        if (pda != nullptr)
            pda->Show();
        fMinimized = false;
        if (pda != nullptr)
            pda->NotifyListener(3);
    } else {
        if (fpBlinkers != nullptr)
            fpBlinkers->SetActive(true);
        fMinimized = true;
        if (pda != nullptr)
            pda->NotifyListener(1);
        // Minimize animates only with the option off, so this is for an option switched on during
        // the shrink: the bar must not stay in sight then.
        if (OptionFlag())
            Hide();
    }
}

// Serves one effect per frame, in the order flash, blink, animation. A later one waits while an
// earlier one runs, but its times are absolute and go on counting meanwhile.
void QZPDAMinimized::OnFrame()
{
    const float now = fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
    if (fFlashing) {
        if (now - fLastFlashToggle > kFlashStep) {
            if (fpNewItem != nullptr)
                fpNewItem->SetVisible(!fpNewItem->IsLocalVisible());
            if (++fFlashToggles >= kFlashToggles) {
                fFlashing = false;
                RemoveNewItem();
                UpdateFrameListener();
            }
            // The next step counts from this frame, not from when the toggle was due, so a late
            // frame delays the rest instead of causing several quick toggles.
            fLastFlashToggle = now;
        }
    } else if (fBlinking) {
        LIDisplayObject* icon = GetIcon(fBlinkIndex);
        if (now > fNextToggle) {
            if (icon != nullptr)
                icon->SetVisible(!icon->IsLocalVisible());
            fNextToggle = now + fBlinkInterval;
        }
        // Checked after the toggle above, so the icon ends up off even if this same frame has just
        // turned it on. An end of 0 means no limit.
        if (fBlinkEnd > 0.0f && now > fBlinkEnd) {
            fBlinking = false;
            if (icon != nullptr)
                icon->SetVisible(false);
            UpdateFrameListener();
        }
    } else if (fMaximizing || fMinimizing) {
        ApplyAnimation();
    }
}

// Event 0 starts a drag or the growth, 1 and 2 set and restore the hover cursor, and 3 or 4 end a
// drag.
void QZPDAMinimized::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aButtonId == LString(u"move")) {
        if (aEvent == 0) {
            fDragging = true;
            // Keeps the spot where the bar was grabbed under the pointer: grabbed at x 120 with
            // the bar at 100, the offset is 20, and a move to 150 puts the bar at 130.
            if (fpMouse != nullptr)
                fGrabOffset = fpMouse->GetPosition() - fRestPosition;
            // OnMouseMove reaches the bar only while it is itself a mouse listener, so the drag
            // registers it here and the end of the drag removes it.
            SetOwnListener(true, fDragPriority);
        } else if (aEvent == 1) {
            if (fpCursor != nullptr && fpCursor->GetCurrentKind() != 1)
                fpCursor->SetCursor(1, LString(kMoveOwner));
        } else if (aEvent == 2) {
            if (fpCursor != nullptr)
                fpCursor->RestoreCursor(LString(kMoveOwner));
        } else if (aEvent == 3 || aEvent == 4) {
            fDragging = false;
            SetOwnListener(false, 0.0f);
        }
        // Every event of this button is consumed except during Show's hover check; "maximize"
        // consumes only a press that it acts on.
        if (fpMouse != nullptr && !fSyncingHover)
            fpMouse->Consume();
    } else if (aButtonId == LString(u"maximize")) {
        if (aEvent == 0) {
            QZScene* scene = CurrentScene();
            // In the interview pose the press is ignored and not consumed, and the PDA stays
            // minimized.
            if (scene != nullptr && scene->IsInterviewPose())
                return;
            Maximize(true);
            if (fpMouse != nullptr)
                fpMouse->Consume();
        } else if (aEvent == 1) {
            if (fpCursor != nullptr && fpCursor->GetCurrentKind() != 1)
                fpCursor->SetCursor(1, LString(kMaximizeOwner));
        } else if (aEvent == 2) {
            if (fpCursor != nullptr)
                fpCursor->RestoreCursor(LString(kMaximizeOwner));
        }
    }
}

// Follows the pointer during a drag. The limits hold for the layout's position, not for its outer
// edges, and the clamped point becomes the rest position, so later animations use the new place.
void QZPDAMinimized::OnMouseMove(const LVector2& aPosition)
{
    if (!fDragging)
        return;
    LVector2 p = aPosition - fGrabOffset;
    const float right = fDragBounds.x + fDragBounds.width;
    const float bottom = fDragBounds.y + fDragBounds.height;
    p.x = p.x < fDragBounds.x ? fDragBounds.x : (p.x > right ? right : p.x);
    p.y = p.y < fDragBounds.y ? fDragBounds.y : (p.y > bottom ? bottom : p.y);
    fRestPosition = p;
    if (fpLayout != nullptr)
        fpLayout->SetPosition(p);
    if (fpMouse != nullptr)
        fpMouse->Consume();
}

// Any button's release ends the drag. Button 2 opens the PDA only with the option on; Show comes
// first, so that the bar is on the display when the growth starts.
void QZPDAMinimized::OnButtonUp(int aButton)
{
    fDragging = false;
    if (aButton == 2 && OptionFlag()) {
        Show();
        Maximize(true);
    }
}
