/*
 * Maps numbered cursor kinds to named states of the engine cursor and keeps a hilight sprite under
 * the pointer for one of them. The constructor fills the engine cursor with sprites from the two
 * cursor lists and the inventory items, then prepares the hilight. After that, requests run
 * through SetCursor, which turns the kind into a name with StateName, records the owner and
 * switches the hilight. RestoreCursor and SetHeldItem end in SetCursor too, so the hilight and the
 * owner stay in step with the last request.
 */
#include "ui/QZCursor.h"

#include "Gdi/LCursor.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"
#include "util/QZTextureRoot.h"

namespace {

// The position in the table is the kind, so the order must not change: index 5 is "go_left" and 12
// is "go_bottomright". Entries 13 and 14 are blank because StateName takes those names from the
// held item.
const char16_t* const kKindNames[QZCursor::kKindCount] = {
    u"default",    u"hand",        u"rollover",      u"crosshair",      u"target", u"go_left",
    u"go_right",   u"go_top",      u"go_bottom",     u"go_topleft",     u"go_topright",
    u"go_bottomleft", u"go_bottomright", u"",        u"",               u"empty",
};

} // namespace

QZCursor* QZCursor::sInstance = nullptr;

QZCursor* QZCursor::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZCursor();
        if (sInstance == nullptr) {
            LERROR(u"QZCursor creation failure.");
            return nullptr;
        }
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

QZCursor::QZCursor()
    : fpCursor(LCursor::Get()), fCurrentKind(0), fDefaultKind(0), fShown(true), fpHilight(nullptr),
      fHilightOn(false)
{
    if (!LoadCursors(LString(u"cursors.txt")))
        LASSERT_FAILURE(u"");
    if (!LoadCursors(LString(u"cursors_dir.txt")))
        LASSERT_FAILURE(u"");
    LoadItemCursors();
    LoadHilight(LString(u"icon_cursors.txt"));
}

QZCursor::~QZCursor()
{
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->RemoveListener(this);
    // Cleared so that GetExisting does not return a deleted object.
    if (sInstance == this)
        sInstance = nullptr;
    if (!fShown) {
        fShown = true;
        if (LCursor* cursor = LCursor::Get())
            cursor->Show(true);
    }
    delete fpHilight;
    fpHilight = nullptr;
}

// The sprite must not be null, since its id is read here; both loaders skip failed sprites before
// calling.
void QZCursor::AddState(LSprite* apSprite)
{
    if (fpCursor == nullptr || !fpCursor->AddState(apSprite->GetId(), apSprite))
        delete apSprite;
}

// A list that cannot be read stays empty: the steps after it find nothing
// and report what they miss, as for a file without those keys.
bool QZCursor::LoadCursors(const LString& aFileName)
{
    const LString path = LString(u"//textures/") + aFileName;
    LPropertyList file;
    if (!file.LoadFromFile(path, true))
        LASSERT_FAILURE(LString(u"Failure creating list from file: ") + path);
    LPropertyList* cursors = file.GetList(LString(u"cursors"));
    if (cursors == nullptr) {
        LASSERT_FAILURE(u"");
        return false;
    }
    for (int i = 0; i < cursors->GetCount(); ++i) {
        // A bad entry is skipped by itself; the rest of the list still loads.
        LSprite* sprite = LLayoutBuilder::BuildSprite(cursors->GetListAt(i));
        if (sprite == nullptr) {
            LASSERT_FAILURE(u"");
            continue;
        }
        AddState(sprite);
    }
    return true;
}

bool QZCursor::LoadItemCursors()
{
    // A local object, so it lives through all the BuildSprite calls below and ends with the
    // function.
    QZTextureRoot root(u"//textures/pda/inventory");

    LPropertyList file;
    file.LoadFromFile(LString(u"//textures/pda/inventory/inventory_items.txt"), true);
    for (int n = 1; n <= 4; ++n) {
        LString name(u"items.case");
        name += n;
        LPropertyList* items = file.GetList(name);
        if (items == nullptr)
            continue;
        for (int i = 0; i < items->GetCount(); ++i) {
            LPropertyList* item = items->GetListAt(i);
            LPropertyList* entry = item != nullptr ? item->GetList(LString(u"sprite")) : nullptr;
            // The read of entry further down has no null test of its own; it relies on a missing
            // "sprite" list giving no sprite here.
            LSprite* sprite = LLayoutBuilder::BuildSprite(entry);
            if (sprite == nullptr) {
                LASSERT_FAILURE(u"");
                continue;
            }
            bool found = false;
            const LVectorFloat coords = entry->GetVectorFloat(LString(u"texturecoords"), &found);
            // The centre is half the width and height, not a point in the texture: coordinates 64,
            // 0, 128, 32 give (32, 16). With fewer than four values the sprite keeps the centre it
            // was built with.
            if (found && coords.GetCount() >= 4) {
                // The hot spot is the middle of the picture.
                sprite->SetCenter(LVector2((coords[2] - coords[0]) / 2.0f, (coords[3] - coords[1]) / 2.0f));
            }
            AddState(sprite);
        }
    }
    return true;
}

bool QZCursor::LoadHilight(const LString& aFileName)
{
    LPropertyList file;
    if (!file.LoadFromFile(LString(u"//textures/") + aFileName, true))
        LASSERT_FAILURE(u"");
    LPropertyList* entry = file.GetList(LString(u"hilight"));
    if (entry == nullptr)
        LASSERT_FAILURE(u"");
    fpHilight = LLayoutBuilder::BuildSprite(entry);
    if (fpHilight == nullptr) {
        LASSERT_FAILURE(u"");
        // Still true without a hilight; SetHilight and OnMouseMove test the pointer for null.
        return true;
    }
    fpHilight->SetRelativeZ(100000.0f);
    // Must match fHilightOn, which starts false: SetHilight(false) would return early and leave an
    // active sprite showing.
    fpHilight->SetActive(false);
    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpHilight);
    return true;
}

LString QZCursor::StateName(int aKind) const
{
    if (aKind < 0 || aKind >= kKindCount)
        return LString();
    if (aKind != kHeldItem && aKind != kHeldItemHilight)
        return LString(kKindNames[aKind]);
    const int length = fHeldItem.GetLength();
    // Keeps the start of Substring from going negative. For "knife_CL", length 8, the tail starts
    // at 5 and the first five characters remain.
    if (length >= 3) {
        const LString tail = fHeldItem.Substring(length - 3, 3, 0);
        if (tail.EqualsIgnoreCase(u"_cl") || tail.EqualsIgnoreCase(u"_re") || tail.EqualsIgnoreCase(u"_su"))
            return fHeldItem.Substring(0, length - 3, 0);
    }
    return fHeldItem;
}

bool QZCursor::SetCursor(int aKind, const LString& aOwner)
{
    if (aKind < 0 || aKind >= kKindCount)
        return false;
    // Recorded before the state is tried, so the owner changes even when the call then returns
    // false. The hilight likewise follows the requested kind, while fCurrentKind changes only on
    // success.
    fOwner = aOwner;
    const bool set = fpCursor != nullptr && fpCursor->SetState(StateName(aKind));
    if (aKind == kHeldItemHilight) {
        SetHilight(true);
    } else if (fHilightOn && fpHilight != nullptr) {
        SetHilight(false);
    }
    if (set)
        fCurrentKind = aKind;
    return set;
}

bool QZCursor::RestoreCursor(const LString& aOwner)
{
    // If "door" set the cursor, "lamp" is refused, while an empty owner gets past the check
    // whoever set it.
    if (aOwner.GetLength() != 0 && !(aOwner == fOwner))
        return false;
    fCurrentKind = fDefaultKind;
    // Passing an empty owner clears fOwner, so a second restore by the same named owner returns
    // false.
    return SetCursor(fDefaultKind, LString());
}

bool QZCursor::SetHeldItem(const LString& aItem)
{
    fDefaultKind = kHeldItem;
    // Must be stored before the restore, because StateName reads it to find the state for kind 13.
    fHeldItem = aItem;
    return RestoreCursor(LString());
}

void QZCursor::ShowCursor(bool aShow)
{
    // Only a real change reaches the engine cursor; repeated calls with the same value do nothing.
    if (aShow == fShown)
        return;
    fShown = aShow;
    if (fpCursor != nullptr)
        fpCursor->Show(aShow);
}

void QZCursor::SetHilight(bool aOn)
{
    // The early return also keeps this object from being added to the mouse as a listener twice.
    if (aOn == fHilightOn || fpHilight == nullptr)
        return;
    fHilightOn = aOn;
    LMouse* mouse = LMouse::Get();
    if (aOn) {
        if (mouse != nullptr) {
            mouse->AddListener(this, -5.0f);
            // Placed at once, since OnMouseMove moves the sprite only when the mouse next moves;
            // until then it would show at its old place.
            fpHilight->SetPosition(mouse->GetPosition());
        }
        fpHilight->SetActive(true);
    } else {
        if (mouse != nullptr)
            mouse->RemoveListener(this);
        fpHilight->SetActive(false);
    }
}

void QZCursor::OnMouseMove(const LVector2& aPosition)
{
    if (fHilightOn && fpHilight != nullptr)
        fpHilight->SetPosition(aPosition);
}

LString QZCursor::ToString() const
{
    return FormatDump("QZCursor", this);
}
