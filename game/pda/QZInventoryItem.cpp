/*
 * Turns one entry of the items list into a picture the player can hover, click and drag, and
 * carries out the action chosen for it. Create builds the tooltip, the group and the optional
 * expert icon, then starts listening to the mouse. A press, the moves after it and the release
 * together decide between a drag and a click; a click opens the shared action cursor, which
 * answers through OnAction. Hovering borrows the frame listener just long enough to time the
 * tooltip. The group's id is the item's identity in expert events, descriptions and the held
 * cursor item.
 */
#include "pda/QZInventoryItem.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Gdi/LToolTip.h"
#include "Gdi/LToolTipManager.h"
#include "Input/LMouse.h"
#include "LRectangle.h"
#include "container/LColor.h"
#include "container/LPropertyList.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZInventorySubpanel.h"
#include "pda/QZPDA.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "time/LGameClock.h"
#include "ui/QZCursor.h"
#include "ui/QZMessageBox.h"
#include "util/QZListenerSwitch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Compared with the larger of the two axis movements, and only a greater value counts as a drag: a
// move of exactly 7 is still a click.
constexpr float kClickSlack = 7.0f;
constexpr float kToolTipDelay = 1.0f;
constexpr float kResultDelay = 5.0f;

// These three tables are indexed by expert kind, so their order must follow the enum. The null
// icon key belongs to the plain kind, for which Create looks up no icon.
const char16_t* const kIconKeys[] = {nullptr, u"crimelab", u"research", u"surveillance"};
const char16_t* const kPrefixes[] = {u"", u"Crime Lab: ", u"Research: ", u"Surveillance: "};
const char16_t* const kSuffixes[] = {u"", u"_cl", u"_re", u"_su"};

// Answers 0 without a timer. A press stamped with 0 is then refused by OnButtonUp, which wants a
// time above 0.
float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

LVector2 Pointer()
{
    LMouse* mouse = LMouse::Get();
    return mouse != nullptr ? mouse->GetPosition() : LVector2();
}

bool ValidKind(int aKind)
{
    return aKind >= QZInventoryItem::kPlain && aKind <= QZInventoryItem::kSurveillance;
}

} // namespace

const char16_t* QZInventoryItem::Suffix(int aKind)
{
    return ValidKind(aKind) ? kSuffixes[aKind] : u"";
}

// Nothing is displayed or listened to until Create succeeds. The cursor is looked up once here,
// and the click code tests the pointer for null before using it.
QZInventoryItem::QZInventoryItem()
    : fpGroup(nullptr), fLargestMove(0.0f), fPressTime(0.0f), fpMultiCursor(QZMultiCursor::Get()), fHovering(false),
      fHoverTimer(false), fHoverStart(0.0f), fpToolTip(nullptr), fMouseListening(false), fFrameListening(false),
      fHasAnalyzeScript(false)
{
}

// Listening stops first, so no mouse, frame or cursor event can reach an item whose group is
// already gone. The GetExisting lookups are used for these managers instead of the Get ones used
// elsewhere in the class.
QZInventoryItem::~QZInventoryItem()
{
    QZSwitchListener(&LFrameManager::GetExisting, static_cast<LFrameListener*>(this), fFrameListening, false);
    QZSwitchListener(&LMouse::GetExisting, static_cast<LMouseListener*>(this), fMouseListening, false);
    if (QZMultiCursor* cursor = QZMultiCursor::GetExisting())
        cursor->RemoveListener(this);
    // A tooltip the display tree already deleted has left the manager too.
    LToolTipManager* tips = fpToolTip != nullptr ? LToolTipManager::Get() : nullptr;
    // The stored pointer is only compared, not followed, because the tooltip may already be
    // deleted. The manager is asked by text, and the delete happens only if it still answers with
    // this very tooltip.
    if (tips != nullptr && tips->GetToolTip(fToolTipText) == fpToolTip)
        delete fpToolTip;
    fpToolTip = nullptr;
    if (fpGroup != nullptr) {
        if (LDisplayGroup* parent = fpGroup->GetGroup())
            parent->RemoveMember(fpGroup);
        delete fpGroup;
        fpGroup = nullptr;
    }
}

// On failure the sprite and group are deleted here, while a tooltip already made is left to the
// destructor. The caller must therefore delete an item whose Create returned false.
bool QZInventoryItem::Create(const LPropertyList* apEntry, int aKind)
{
    const LPropertyList* spriteList = apEntry != nullptr ? apEntry->GetList(LString(u"sprite")) : nullptr;
    if (spriteList == nullptr) {
        LASSERT_FAILURE(u"'sprite' not found.");
        return false;
    }
    LSprite* sprite = LLayoutBuilder::BuildSprite(spriteList);
    if (sprite == nullptr) {
        LASSERT_FAILURE(u"Sprite build failure.");
        return false;
    }
    // An unknown kind becomes plain, which keeps the table lookups below within their four
    // entries.
    if (!ValidKind(aKind))
        aKind = kPlain;
    // The flag records whether the key was present, so CanAnalyze can tell an entry without an
    // expression from one that has it.
    fAnalyzeScript = apEntry->GetString(LString(u"analyze"), &fHasAnalyzeScript);

    bool hasId = false;
    // Tooltip texts are looked up by the sprite id without a suffix, so an item and its expert
    // results share one text and differ by prefix: a text "Knife" of kind 1 shows as "Crime Lab:
    // Knife". A missing file or text just leaves the item without a tooltip.
    const LString spriteId = apEntry->GetString(LString(u"sprite.id"), &hasId);
    if (hasId) {
        LPropertyList tips;
        if (tips.LoadFromFile(LString(u"//dataroot/assets/tooltips.txt"), true)) {
            bool found = false;
            const LString text = tips.GetString(spriteId, &found);
            if (found) {
                fToolTipText = LString(kPrefixes[aKind]) + text;
                LToolTipManager* manager = LToolTipManager::Get();
                LFontManager* fonts = LFontManager::Get();
                LIFont* font = fonts != nullptr ? fonts->GetFont(LString(u"tahoma10black")) : nullptr;
                fpToolTip = manager != nullptr ? manager->CreateToolTip(font, fToolTipText, 9700.0f) : nullptr;
                if (fpToolTip != nullptr) {
                    fpToolTip->SetBackgroundColor(LColor(0.8f, 0.96f, 1.0f, 0.62f));
                    fpToolTip->SetBorderColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
                    fpToolTip->SetText(fToolTipText);
                    fpToolTip->Hide();
                }
            }
        }
    }

    fpGroup = LNEW LDisplayGroup();
    if (fpGroup == nullptr) {
        delete sprite;
        return false;
    }
    // The picture's id names the item: the group keeps the sprite, which a
    // refusal deletes, so the id is taken first.
    const LString pictureId = sprite->GetId();
    fpGroup->SetId(pictureId);
    fpGroup->SetRelativeZ(10.0f);
    const LRectangle bounds(0.0f, 0.0f, 64.0f, 64.0f);
    fpGroup->SetBoundary(&bounds);
    if (!fpGroup->AddMember(sprite, true)) {
        // A picture without an id cannot join the group (which says so): an
        // item without a picture (and without a display id) is refused.
        delete sprite;
        delete fpGroup;
        fpGroup = nullptr;
        return false;
    }

    if (aKind != kPlain) {
        LPropertyList icons;
        icons.LoadFromFile(LString(u"//textures/pda/inventory/icon_layout.txt"), true);
        // The suffix keeps a result's id apart from the item it came from: a sprite id "knife" of
        // kind 2 gives the group id "knife_re", which GetID then returns.
        fpGroup->SetId(pictureId + kSuffixes[aKind]);
        const LPropertyList* iconList = icons.GetList(LString(kIconKeys[aKind]));
        LSprite* icon = iconList != nullptr ? LLayoutBuilder::BuildSprite(iconList) : nullptr;
        // A missing icon is reported but does not fail the item, which goes on with its picture
        // alone.
        if (iconList == nullptr)
            LASSERT_FAILURE(LString(u"'") + kIconKeys[aKind] + u"' not found.");
        if (icon != nullptr) {
            icon->SetRelativeZ(10.0f);
            icon->SetPosition(26.0f, 17.0f);
            if (!fpGroup->AddMember(icon, true))
                delete icon;
        }
    }

    // The draggable base works on the whole group, so picture and icon move together.
    SetId(fpGroup->GetId());
    SetDisplayObject(fpGroup);
    fpGroup->InvalidateActive();
    // Listening starts whether or not the item is visible yet; UpdateVisibility later matches it
    // to the group's active state.
    QZSwitchListener(&LMouse::Get, static_cast<LMouseListener*>(this), fMouseListening, true);
    if (!fMouseListening)
        LASSERT_FAILURE(u"");
    return true;
}

LString QZInventoryItem::GetID() const
{
    return fpGroup != nullptr ? fpGroup->GetId() : LString();
}

// Must be called after the item's group or its parents change their active state, because dragging
// and mouse listening are set from that state here and nowhere follow it by themselves.
void QZInventoryItem::UpdateVisibility()
{
    if (fpGroup == nullptr)
        return;
    // The parent may have changed since the flag was last worked out.
    fpGroup->InvalidateActive();
    fpGroup->UpdateActive();
    const bool active = fpGroup->IsActive();
    SetDraggable(active);
    QZSwitchListener(&LMouse::Get, static_cast<LMouseListener*>(this), fMouseListening, active);
    // A hidden item gets no further mouse moves, so the hover state is cleared here; otherwise a
    // running timer could still bring up the tooltip.
    if (!active) {
        fHovering = false;
        SetFrameListening(false);
        fHoverTimer = false;
    }
}

void QZInventoryItem::SetFrameListening(bool aListen)
{
    QZSwitchListener(&LFrameManager::Get, static_cast<LFrameListener*>(this), fFrameListening, aListen);
}

void QZInventoryItem::FadeOutToolTip()
{
    if (fpToolTip != nullptr)
        fpToolTip->FadeOut();
}

// The item scrolled out of the PDA's window is out of reach.
bool QZInventoryItem::PointerInView(const LVector2& aPoint)
{
    if (fpGroup == nullptr || !fpGroup->HitTest(aPoint))
        return false;
    QZPDA* pda = QZPDA::GetExisting();
    LDisplayGroup* area = pda != nullptr ? pda->GetScrollArea() : nullptr;
    LRectangle clip;
    // Without a scroll area or a clip rectangle the hit test on the group alone decides.
    if (area == nullptr || !area->GetClipRect(clip))
        return true;
    return aPoint.x >= clip.x && aPoint.x <= clip.x + clip.width && aPoint.y >= clip.y
           && aPoint.y <= clip.y + clip.height;
}

// Only button 1 counts. A press within view starts a possible drag and cancels the hover, so the
// tooltip does not stay over the item while it is moved.
void QZInventoryItem::OnButtonDown(int aButton)
{
    if (aButton != 1)
        return;
    const LVector2 pointer = Pointer();
    if (PointerInView(pointer)) {
        BeginDrag();
        fLargestMove = 0.0f;
        fHoverTimer = false;
        SetFrameListening(false);
        FadeOutToolTip();
        fPressTime = Now();
    }
    // Stored for a miss as well, but read only while the item is pressed.
    fPressPosition = pointer;
}

// While pressed, movement feeds the choice between click and drag and hovering is left alone.
// Otherwise the pointer entering or leaving the item starts or stops the tooltip timer.
void QZInventoryItem::OnMouseMove(const LVector2& aPosition)
{
    if (IsPressed()) {
        // The maximum since the press is kept per axis, not as a distance: offsets of 5 and 6 give
        // 6 and remain a click, while 8 and 0 give 8 and drag. As it does not shrink, bringing the
        // item back to its start does not turn the drag into a click.
        fLargestMove = std::max({fLargestMove, std::fabs(aPosition.x - fPressPosition.x),
                                 std::fabs(aPosition.y - fPressPosition.y)});
        if (fLargestMove > kClickSlack) {
            // A negative time marks the press as no longer a click.
            fPressTime = -1.0f;
            Drag(aPosition);
        }
        return;
    }
    // Entering needs the pointer inside the PDA's window as well as on the item; leaving is judged
    // by the item's box alone.
    if (!fHovering) {
        if (!PointerInView(aPosition))
            return;
        fHovering = true;
        // One frame listener serves one hover. After OnFrame has shown the tooltip the timer stays
        // off until the pointer leaves and enters again.
        if (!fHoverTimer) {
            fHoverTimer = true;
            fHoverStart = Now();
            SetFrameListening(true);
        }
    } else if (fpGroup == nullptr || !fpGroup->HitTest(aPosition)) {
        fHovering = false;
        FadeOutToolTip();
        if (fHoverTimer) {
            fHoverTimer = false;
            SetFrameListening(false);
        }
    }
}

// The drag is ended in both cases, and what follows depends on the largest move: above the slack
// the release was a drop, otherwise it is a click that opens the action cursor.
void QZInventoryItem::OnButtonUp(int)
{
    if (!IsPressed())
        return;
    EndDrag();
    if (fLargestMove > kClickSlack) {
        fLargestMove = 0.0f;
        return;
    }
    if (fPressTime <= 0.0f || fpMultiCursor == nullptr || fpGroup == nullptr)
        return;
    fHoverTimer = false;
    SetFrameListening(false);
    OpenActionCursor();
    fpMultiCursor->SetListener(this);
    // Use and look are offered for an inventory item in all cases, collect and talk in none, and
    // analyze depends on the experts and the entry's expression.
    fpMultiCursor->SetActionEnabled(3, CanAnalyze());
    fpMultiCursor->SetActionEnabled(4, false);
    fpMultiCursor->SetActionEnabled(1, true);
    fpMultiCursor->SetActionEnabled(5, true);
    fpMultiCursor->SetActionEnabled(2, false);
}

void QZInventoryItem::OpenActionCursor()
{
    // The cursor opens beside the item's box, as a hotspot's opens beside its
    // thing, on the side where it covers fewer of the other items in view:
    // opened over a neighbour, its buttons would read as the neighbour's.
    const LVector2 origin = fpGroup->GetGlobalPosition();
    // Starts as an empty box at the group's origin, which is what the cursor is placed beside when
    // no subpanel is shown.
    LRectangle own(origin.x, origin.y, 0.0f, 0.0f);
    std::vector<LRectangle> boxes;
    QZPDA* pda = QZPDA::GetExisting();
    QZInventoryPanel* panel = pda != nullptr ? pda->GetInventoryPanel() : nullptr;
    QZInventorySubpanel* page = panel != nullptr ? panel->GetShownSubpanel() : nullptr;
    if (page != nullptr)
        page->GetItemBoxes(this, own, boxes);
    LDisplayGroup* area = pda != nullptr ? pda->GetScrollArea() : nullptr;
    LRectangle view;
    std::vector<LRectangle> others;
    // Without a clip rectangle the other boxes all count as visible.
    const bool clipped = area != nullptr && area->GetClipRect(view);
    // The comparisons are strict, so a box that merely touches the window is left out: with a view
    // from x 100 to 300, a box starting at 300 fails 300 < 300.
    for (const LRectangle& box : boxes) {
        // A box scrolled out of the PDA's window is not seen.
        if (!clipped || (box.x < view.x + view.width && view.x < box.x + box.width && box.y < view.y + view.height &&
                         view.y < box.y + box.height))
            others.push_back(box);
    }
    int side = 0;
    // PlaceBeside also fills in the side, which has to reach SetOrientation so that the cursor
    // faces the way it was placed.
    const LVector2 at = QZMultiCursor::PlaceBeside(own, others, side);
    fpMultiCursor->SetOrientation(side);
    fpMultiCursor->Open(at);
}

// Fires once per hover, when more than kToolTipDelay has passed, then gives up the frame listener.
// The tooltip appears at the pointer's position of that moment, not where the hover began.
void QZInventoryItem::OnFrame()
{
    if (!fHoverTimer || Now() - fHoverStart <= kToolTipDelay)
        return;
    fHoverTimer = false;
    SetFrameListening(false);
    if (fpToolTip != nullptr) {
        fpToolTip->SetPosition(Pointer() - LVector2(0.0f, 20.0f));
        fpToolTip->FadeIn();
    }
}

void QZInventoryItem::OnAction(int aAction)
{
    // Look closes the cursor and stops listening before the message box comes up, whereas the
    // other actions do their work first and close afterwards.
    if (aAction == 5) {
        if (fpMultiCursor != nullptr) {
            fpMultiCursor->Close(true);
            fpMultiCursor->RemoveListener(this);
        }
        Look();
        return;
    }
    if (aAction == 1) {
        // The held item is named by the display id including any suffix, and the PDA hides so the
        // player can use it in the scene.
        if (QZCursor* cursor = QZCursor::Get())
            cursor->SetHeldItem(GetID());
        if (QZPDA* pda = QZPDA::GetExisting())
            pda->Hide();
    } else if (aAction == 3) {
        Analyze();
    }
    // Reached for action 0 and for actions without a branch above too, so a press outside the
    // buttons simply closes the cursor.
    if (fpMultiCursor != nullptr) {
        fpMultiCursor->Close(true);
        fpMultiCursor->RemoveListener(this);
    }
}

// Witnesses go to surveillance and research, evidence and documents to the
// crime lab and research; reports (the results themselves) to nobody.
int QZInventoryItem::Experts(const char16_t* aExperts[2])
{
    QZPDA* pda = QZPDA::GetExisting();
    QZInventoryPanel* panel = pda != nullptr ? pda->GetInventoryPanel() : nullptr;
    // Without a panel the type counts as reports, which gives no experts and leaves the array
    // untouched.
    const int type = panel != nullptr ? panel->GetCurrentType() : 3;
    if (type == 0) {
        aExperts[0] = u"SU";
        aExperts[1] = u"RE";
        return 2;
    }
    if (type == 1 || type == 2) {
        aExperts[0] = u"CL";
        aExperts[1] = u"RE";
        return 2;
    }
    return 0;
}

// Analyze is lit only while pressing it sends the item somewhere the lab has
// something to say: the shown subpanel has experts for it, one of them has not
// had it yet, and the entry's "analyze" expression, when it has one, holds.
// A result in reports, an item already sent to every expert and an item the
// data keeps from the lab are greyed rather than lit for a press that does
// nothing.
bool QZInventoryItem::CanAnalyze() const
{
    const char16_t* experts[2] = {nullptr, nullptr};
    const int count = Experts(experts);
    LEventManager* events = LEventManager::Get();
    if (count == 0 || events == nullptr)
        return false;
    const LString id = GetID();
    bool unsent = false;
    // Looks for an expert whose "sent" event is not set yet. For an item "knife" among the
    // evidence the events are "knife_CL_S" and "knife_RE_S", and one of them missing is enough.
    for (int i = 0; i < count; ++i)
        unsent = unsent || !events->IsEventSet(id + u"_" + experts[i] + u"_S");
    if (!unsent)
        return false;
    if (!fHasAnalyzeScript)
        return true;
    LScript script;
    LScriptBuilder* builder = LScriptBuilder::Get();
    // An expression that cannot be built counts as not holding, so analyze stays greyed.
    return builder != nullptr && builder->Build(fAnalyzeScript, &script) && script.Evaluate();
}

// Sends the item to the experts that have not had it: the "_S" event marks it as sent, and the
// "_R" event is scheduled on the game clock for the result. Skipping experts already marked keeps
// a second analysis from scheduling the same result again.
void QZInventoryItem::Analyze()
{
    const char16_t* experts[2] = {nullptr, nullptr};
    const int count = Experts(experts);
    LEventManager* events = LEventManager::Get();
    LGameClock* clock = LGameClock::Get();
    if (events == nullptr)
        return;
    const LString id = GetID();
    for (int i = 0; i < count; ++i) {
        const LString stem = id + u"_" + experts[i];
        const LString sent = stem + u"_S";
        if (events->IsEventSet(sent))
            continue;
        events->AddEvent(sent, 0, true);
        if (clock != nullptr)
            clock->ScheduleEvent(stem + u"_R", kResultDelay, -1);
    }
}

// Shows the text of the first variant whose "active" expression holds. The order in the file
// matters: a variant without an expression is taken at once, so variants after it are not reached.
void QZInventoryItem::Look()
{
    LPropertyList descriptions;
    if (!descriptions.LoadFromFile(LString(u"//textures/pda/inventory/inventory_descriptions.txt"), true))
        return;
    // Looked up by display id, so an expert result has descriptions of its own. An id without a
    // list gives a count of 0 and shows nothing.
    LPropertyList* variants = descriptions.GetList(GetID());
    const int count = variants != nullptr ? variants->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        LPropertyList* variant = variants->GetListAt(i);
        if (variant == nullptr)
            continue;
        bool conditional = false;
        const LString active = variant->GetString(LString(u"active"), &conditional);
        if (conditional) {
            LScript script;
            LScriptBuilder* builder = LScriptBuilder::Get();
            // A condition that cannot be built is treated like one that fails, and the next
            // variant is tried.
            if (builder == nullptr || !builder->Build(active, &script) || !script.Evaluate())
                continue;
        }
        bool hasText = false;
        const LString text = variant->GetString(LString(u"text"), &hasText);
        if (hasText) {
            LVectorString lines;
            // A bar in the text separates lines: "Old key|Rusty" is shown as two.
            text.Split(LString(u"|"), lines);
            if (QZMessageBox* box = QZMessageBox::Get())
                box->ShowLines(LString(u"itemdescription"), lines, 0, nullptr);
        }
        // The search ends at the chosen variant even when it has no text.
        return;
    }
}
