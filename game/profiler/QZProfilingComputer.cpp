/*
 * Drives a screen whose whole display tree hangs under fpRoot; a set fpRoot is also the sign that
 * the screen is up. A state update pushes it, Enter builds it through Create, and Exit and the
 * destructor take it down through Teardown. A mouse click places the held item, a button press
 * turns it into an event or a witness id and starts a sound, and OnSoundDone finishes the
 * analysis. No record of analysed items is kept here: ShowProfile derives rows, strength and match
 * count from the event manager each time. The other display pointers lead into fpRoot's tree and
 * must be cleared together with it.
 */
#include "profiler/QZProfilingComputer.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"
#include "util/QZSelectedCase.h"
#include "util/QZTextureRoot.h"

#include <string>
#include <vector>

namespace {

const char16_t* const kItemsFile = u"//textures/pda/inventory/inventory_items.txt";
const char16_t* const kItemsRoot = u"//textures/pda/inventory";
const char16_t* const kDataFile = u"//textures/profiler/profile_data.txt";
const char16_t* const kMatchFile = u"//textures/profiler/profile_match.txt";
const char16_t* const kLayoutFile = u"//textures/profiler/profiler_layout.txt";
const char16_t* const kTextureRoot = u"//textures/profiler";

// The index c of a category also picks its icon suffix and its rows: c * 4 up to c * 4 + 3, so the
// third category fills rows 8 to 11. The order must agree with the layout's slots, headers and
// entries.
const char16_t* const kCategories[3] = {u"characteristics", u"personality", u"motive"};
const char16_t* const kIconSuffixes[3] = {u"_cicon", u"_picon", u"_micon"};
// Indexed by the result of StrengthOf. Strength 3 in case 2 makes ShowProfile raise
// "evt_profiler_case02_strong".
const char16_t* const kStrengthWords[5] = {u"", u"weak", u"moderate", u"strong", u"verystrong"};
// Same order as the enum below, whose values index fpPhrases.
const char16_t* const kPhraseKeys[3] = {u"groups.g08-status_phrases.s02", u"groups.g08-status_phrases.s01",
                                        u"groups.g08-status_phrases.s04"};
enum { kAnalysing = 0, kNothingNew = 1, kRejected = 2 };

// A drop counts when the mouse is inside this rectangle, x from 273 to 365 and y from 40 to 116.
// The placed sprite's position is a separate pair of numbers, so moving the slot means changing
// both.
const float kSlotX = 273.0f, kSlotY = 40.0f, kSlotWidth = 92.0f, kSlotHeight = 76.0f;
const float kPlacedX = 273.0f, kPlacedY = 60.0f;
const float kIconOffset = 17.0f;

LString CaseKey(int aCase)
{
    // The zero is fixed text, not padding: case 3 gives "case03". The profile and match files use
    // this form, while the item list's section is built without the zero.
    LString key(u"case0");
    key += aCase;
    return key;
}

// An item id's part before its first "_" (the whole id without one).
LString KeyOf(const LString& aId)
{
    const int at = aId.Find(u"_", 0);
    return at < 0 ? aId : aId.Substring(0, at, 0);
}

// Counts the sublists of a category and stops at four, so six entries count as 4. CollectProfiled
// has the same limit, which keeps the matched share from going above 1.
int EntryCount(const LPropertyList* apCategory)
{
    if (apCategory == nullptr)
        return 0;
    int count = 0;
    for (int i = 0; i < apCategory->GetCount() && count < QZProfilingComputer::kRowsPerCategory; ++i)
        if (apCategory->GetListAt(i) != nullptr)
            ++count;
    return count;
}

// An event that occurred already stays as it was, without the event
// manager's duplicate line: each computation names its strength again.
void AddEvent(const LString& aId)
{
    LEventManager* events = LEventManager::Get();
    if (events != nullptr && !events->IsEventSet(aId))
        events->AddEvent(aId, 0, true);
}

// Accepts null, so a sprite that could not be built leaves a gap in the screen and its callers
// need no check.
void Show(LIDisplayObject* apObject, bool aShow)
{
    if (apObject != nullptr)
        apObject->SetVisible(aShow);
}

// An empty text area stays hidden: the engine cannot lay out an empty
// fitted text and would report each frame's draw as a failure.
void SetText(LTextArea* apArea, const LString& aText)
{
    if (apArea != nullptr) {
        apArea->SetText(aText);
        apArea->SetVisible(aText.GetLength() > 0);
    }
}

// The group belongs to nothing yet; the caller hands it to Adopt, which lets a null result
// through.
LDisplayGroup* NamedGroup(const char16_t* apId, float aRelativeZ)
{
    LDisplayGroup* group = LNEW LDisplayGroup();
    if (group != nullptr) {
        group->SetId(LString(apId));
        group->SetRelativeZ(aRelativeZ);
    }
    return group;
}

// Adds the object to the group; deletes it when the group refuses it.
template <class T> T* Adopt(LDisplayGroup* apGroup, T* apObject)
{
    // A null object passes through as null, so a builder's result can be given directly. The
    // caller must use the returned pointer, since a refused object is gone. The group itself must
    // not be null.
    if (apObject != nullptr && !apGroup->AddMember(apObject, true)) {
        delete apObject;
        return nullptr;
    }
    return apObject;
}

// The height is not set: the engine's text area keeps none and reports the
// call as an error; its lines run on below the position.
LTextArea* MakeTextArea(const LString& aId, const char16_t* apFont, float aX, float aY, float aWidth)
{
    LTextArea* area = LNEW LTextArea();
    if (area == nullptr)
        return nullptr;
    area->SetId(aId);
    area->Create(LString(apFont));
    area->SetPosition(aX, aY);
    area->SetMultiLine(true);
    area->SetFitToWidth(true);
    area->SetWidth(aWidth);
    // Starts empty and therefore hidden; the first SetText with real text brings the area into
    // view.
    SetText(area, LString());
    return area;
}

// The text area of a row from the layout group's entry of that index ("id"
// and "position"), 135 wide; null when there is no such entry.
LTextArea* RowText(const LPropertyList* apGroup, int aIndex, const char16_t* apFont, float aLineHeight)
{
    const LPropertyList* entry = apGroup != nullptr ? apGroup->GetListAt(aIndex) : nullptr;
    if (entry == nullptr)
        return nullptr;
    bool found = false;
    const LVectorFloat at = entry->GetVectorFloat(LString(u"position"), &found);
    // A position with fewer than two numbers takes 0 for each one that is absent.
    LTextArea* area = MakeTextArea(entry->GetString(LString(u"id"), &found), apFont, at.GetCount() > 0 ? at[0] : 0.0f,
                                   at.GetCount() > 1 ? at[1] : 0.0f, 135.0f);
    if (area != nullptr)
        area->SetLineHeight(aLineHeight);
    return area;
}

} // namespace

QZProfilingComputer* QZProfilingComputer::sInstance = nullptr;

QZProfilingComputer* QZProfilingComputer::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZProfilingComputer();
        if (sInstance == nullptr) {
            LERROR(u"QZProfilingComputer creation failed");
            return nullptr;
        }
        // Registered once, at creation, and kept while the screen is down: this listener is what
        // opens it.
        if (LStateManager* states = LStateManager::Get())
            states->AddListener(sInstance, 0.0f);
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

// Every pointer must start null, because Create begins with Teardown, which tests or deletes them
// before anything has been built.
QZProfilingComputer::QZProfilingComputer()
    : fpRoot(nullptr), fpIcons(nullptr), fpItems(nullptr), fpMatches(nullptr), fpStrength{}, fStrength(0),
      fpViability(nullptr), fRows{}, fSlotRect(kSlotX, kSlotY, kSlotWidth, kSlotHeight), fpPlaced(nullptr),
      fpSound(nullptr), fMatched(0), fpPhrases{}, fMouseListening(false)
{
}

// Leaves the state manager first, so no state change can ask for the screen while it is being
// taken apart. Clearing sInstance lets a later Get make a new computer.
QZProfilingComputer::~QZProfilingComputer()
{
    if (LStateManager* states = LStateManager::Get())
        states->RemoveListener(this);
    Teardown();
    if (sInstance == this)
        sInstance = nullptr;
}

LString QZProfilingComputer::ToString() const
{
    return FormatDump("QZProfilingComputer", this);
}

void QZProfilingComputer::OnStateUpdated(LIState* apState)
{
    if (apState == nullptr || !(apState->GetId() == LString(u"sta_profiler_active")))
        return;
    // The type is tested before the cast, as the value is read as a bool. A change to false does
    // nothing: the screen is left by its back button, not by this state.
    if (apState->GetType() != LIState::TYPE_BOOLEAN || apState->GetValue() == nullptr ||
        !*static_cast<const bool*>(apState->GetValue()))
        return;
    QZScreenManager* screens = QZScreenManager::Get();
    // Set again while the screen is on the stack (a new state is announced
    // twice): it is up already.
    if (screens == nullptr || screens->IsComing(this) || fpRoot != nullptr)
        return;
    QZSceneManager* scenes = QZSceneManager::Get();
    if (QZScene* scene = scenes != nullptr ? scenes->GetCurrentScene() : nullptr)
        scene->SetKeepAudio(true);
    screens->PushFade(this);
}

// Only disables the display tree; everything stays built until Exit.
void QZProfilingComputer::Deactivate()
{
    if (fpRoot != nullptr)
        fpRoot->SetEnabled(false);
}

void QZProfilingComputer::Enter()
{
    // The result is not looked at: the cursor is set even when the root could not be made.
    Create();
    CursorToHand();
}

// Cursor 1 is the default while this screen is up; Exit puts back 0. It also runs after each drop
// and each analysis.
void QZProfilingComputer::CursorToHand()
{
    if (QZCursor* cursor = QZCursor::Get()) {
        cursor->SetDefaultCursor(1);
        cursor->RestoreCursor(LString());
    }
}

// Builds the screen in a fixed order: lists, root, parts, display, profile. Returns false only
// when the root cannot be allocated; parts absent from the layout are left null and the rest goes
// on.
bool QZProfilingComputer::Create()
{
    // A screen left up (Enter without Exit) is taken down first.
    Teardown();
    const int selected = QZSelectedCase();

    fpItems = LNEW LPropertyList();
    if (fpItems == nullptr || !fpItems->LoadFromFile(LString(kItemsFile), true))
        LASSERT_FAILURE(u"");
    // Gives "items.case2" for case 2. BuildItemSprite and OnButtonEvent put an item's key behind
    // it.
    fSection = LString(u"items.case");
    fSection += selected;

    int counts[3] = {0, 0, 0};
    {
        // Only the three counts are kept from this list; ShowProfile loads the file again for the
        // texts.
        LPropertyList data;
        if (!data.LoadFromFile(LString(kDataFile), true))
            LASSERT_FAILURE(u"");
        for (int c = 0; c < 3; ++c)
            counts[c] = EntryCount(data.GetList(CaseKey(selected) + u"." + kCategories[c]));
    }

    fpMatches = LNEW LPropertyList();
    if (fpMatches != nullptr)
        fpMatches->LoadFromFile(LString(kMatchFile), true);

    fpRoot = LNEW LDisplayGroup();
    if (fpRoot == nullptr)
        return false;
    fpRoot->SetId(LString(u"profilingComputer_layout"));
    fpRoot->SetRelativeZ(-50.0f);

    // Declared outside the block below because the back button still needs it after the texture
    // root has been given up.
    LPropertyList layout;
    {
        QZTextureRoot root(kTextureRoot);
        layout.LoadFromFile(LString(kLayoutFile), true);

        Adopt(fpRoot, LLayoutBuilder::BuildGroup(layout.GetList(LString(u"groups.g01-background")), true));

        const LPropertyList* strengths = layout.GetList(LString(u"groups.g03-profile_strength"));
        for (int i = 0; i < kStrengthCount; ++i) {
            LSprite* sprite = strengths != nullptr && i < strengths->GetCount()
                                  ? LLayoutBuilder::BuildSprite(strengths->GetListAt(i))
                                  : nullptr;
            fpStrength[i] = Adopt(fpRoot, sprite);
            Show(fpStrength[i], false);
        }
        fStrength = 0;
        // Strength 0 stands until ShowProfile, at the end, picks the computed one.
        Show(fpStrength[0], true);

        fpViability = Adopt(fpRoot, MakeTextArea(LString(u"profile_match"), u"tahoma10", 660.0f, 86.0f, 50.0f));
        if (fpViability != nullptr)
            fpViability->SetRelativeZ(20.0f);

        if (LDisplayGroup* buttons = Adopt(fpRoot, NamedGroup(u"profiler_buttons", 10.0f)))
            LLayoutBuilder::BuildButtons(layout.GetList(LString(u"groups.g04-buttons.buttons")), buttons, this);

        const LPropertyList* slots = layout.GetList(LString(u"groups.g05-item_slots"));
        for (int i = 0; i < kRowCount; ++i) {
            LSprite* slot = slots != nullptr && i < slots->GetCount() ? LLayoutBuilder::BuildSprite(slots->GetListAt(i))
                                                                      : nullptr;
            fRows[i].slot = Adopt(fpRoot, slot);
            if (fRows[i].slot == nullptr)
                LASSERT_FAILURE(u"");
            Show(fRows[i].slot, false);
        }

        QZOptions* options = QZOptions::Get();
        // Unless the skill is 2, a slot is shown for each entry the case has, analysed or not.
        // Counts of 3, 4 and 2 show rows 0 to 2, 4 to 7 and 8 to 9. With skill 2 a slot appears
        // only when ShowProfile fills its row.
        if (options == nullptr || options->GetSkill() != 2) {
            for (int c = 0; c < 3; ++c)
                for (int j = 0; j < counts[c]; ++j)
                    Show(fRows[c * kRowsPerCategory + j].slot, true);
        }

        // The icons have a group of their own, where PlaceIcon looks them up by id.
        fpIcons = Adopt(fpRoot, NamedGroup(u"profiler_icons", 20.0f));

        const LPropertyList* headers = layout.GetList(LString(u"groups.g06-headers"));
        const LPropertyList* entries = layout.GetList(LString(u"groups.g07-entries"));
        // An entry's lines step by its font's size: the font's descenders
        // then keep two rows clear of the next line's capitals.
        for (int i = 0; i < kRowCount; ++i) {
            fRows[i].header = Adopt(fpRoot, RowText(headers, i, u"cenmt14white", 15.0f));
            fRows[i].entry = Adopt(fpRoot, RowText(entries, i, u"cenmt12white", 12.0f));
        }

        fSlotRect = LRectangle(kSlotX, kSlotY, kSlotWidth, kSlotHeight);
        // The flag keeps AddListener's answer, so StopListeningToMouse removes only a listener
        // that was really added.
        if (!fMouseListening && LMouse::Get() != nullptr)
            fMouseListening = LMouse::Get()->AddListener(this, 0.0f);

        for (int i = 0; i < 3; ++i) {
            fpPhrases[i] = Adopt(fpRoot, LLayoutBuilder::BuildSprite(layout.GetList(LString(kPhraseKeys[i]))));
            Show(fpPhrases[i], false);
        }
    }
    // The back button's textures come from the root that was current before.
    Adopt(fpRoot, LLayoutBuilder::BuildButton(layout.GetList(LString(u"groups.g02-backbutton")), this));

    // The root joins the display after its parts are in place. ShowProfile must come last, as it
    // writes into the rows, icons and strength sprites made above, and it sets the match count
    // that the first analysis is compared with.
    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpRoot);
    fMatched = 0;
    ShowProfile();
    return true;
}

// Tested from the top down, so the first limit exceeded decides: 9 of 10 gives 4, 8 of 10 gives 3,
// 7 of 10 gives 2, 2 of 10 gives 1 and 1 of 10 gives 0.
int QZProfilingComputer::StrengthOf(float aRatio)
{
    if (aRatio > 0.85f)
        return 4;
    if (aRatio > 0.75f)
        return 3;
    if (aRatio > 0.35f)
        return 2;
    if (aRatio > 0.15f)
        return 1;
    return 0;
}

// An insertion sort over two parallel lists, times and aKeys. aKeys must come in empty, because a
// place found in times is used as the index in aKeys.
void QZProfilingComputer::CollectProfiled(const LPropertyList* apCategory, LVectorString& aKeys)
{
    if (apCategory == nullptr)
        return;
    LEventManager* events = LEventManager::Get();
    if (events == nullptr)
        return;
    std::vector<float> times;
    int entries = 0;
    for (int i = 0; i < apCategory->GetCount() && entries < kRowsPerCategory; ++i) {
        if (apCategory->GetListAt(i) == nullptr)
            continue;
        // Counted before the event is looked up, so an entry not yet analysed still uses up one of
        // the four places.
        ++entries;
        const LString key = apCategory->GetKey(i);
        const LString id = key + u"_profiler";
        LEvent* event = events->IsEventSet(id) ? events->GetEvent(id) : nullptr;
        if (event == nullptr)
            continue;
        const float time = event->GetTime();
        size_t at = 0;
        // Passing equal times puts a new key behind them. Keys A, B, C with times 5, 9, 5 end as
        // A, C, B: C passes A's 5 and stops at B's 9.
        while (at < times.size() && times[at] <= time)
            ++at;
        times.insert(times.begin() + static_cast<long>(at), time);
        aKeys.AddAt(static_cast<int>(at), key);
    }
}

// Looks up a path such as "items.case2.knife.sprite". The item texture root holds only for this
// call. The sprite belongs to the caller until a group adopts it.
LSprite* QZProfilingComputer::BuildItemSprite(const LString& aKey)
{
    if (fpItems == nullptr)
        return nullptr;
    QZTextureRoot root(kItemsRoot);
    return LLayoutBuilder::BuildSprite(fpItems->GetList(fSection + u"." + aKey + u".sprite"));
}

// Puts the icon 17 right of and below the row's slot: a slot at (100, 200) gives (117, 217). An
// icon already in the group is moved and shown, not built again, so repeated calls to ShowProfile
// add no duplicates.
void QZProfilingComputer::PlaceIcon(const LString& aKey, const LString& aIconId, int aRow)
{
    if (fpIcons == nullptr)
        return;
    LVector2 at(0.0f, 0.0f);
    if (fRows[aRow].slot != nullptr)
        at = fRows[aRow].slot->GetGlobalPosition();
    at = at + LVector2(kIconOffset, kIconOffset);
    if (LIDisplayObject* icon = fpIcons->GetMember(aIconId)) {
        icon->SetPosition(at);
        icon->SetVisible(true);
        return;
    }
    // The profile's key is cut at its first "_" and lower-cased to find the item; the icon's id
    // keeps the key as written.
    LSprite* icon = BuildItemSprite(KeyOf(aKey).ToLower());
    if (icon == nullptr) {
        LASSERT_FAILURE(u"");
        return;
    }
    icon->SetId(aIconId);
    icon->SetPosition(at);
    Adopt(fpIcons, icon);
}

// Fills rows for the analysed entries and does not empty any; Create's new rows start out blank.
// Safe to repeat while the screen is up, and it replaces both fStrength and fMatched.
void QZProfilingComputer::ShowProfile()
{
    LPropertyList data;
    if (!data.LoadFromFile(LString(kDataFile), true))
        LASSERT_FAILURE(u"");
    const int selected = QZSelectedCase();
    int total = 0;
    int matched = 0;
    for (int c = 0; c < 3; ++c) {
        const LPropertyList* category = data.GetList(CaseKey(selected) + u"." + kCategories[c]);
        total += EntryCount(category);
        LVectorString keys;
        CollectProfiled(category, keys);
        matched += keys.GetCount();
        // A category absent from the file yields no keys, so the loop body never uses a null
        // category.
        for (int j = 0; j < keys.GetCount(); ++j) {
            // The second key of the third category goes to row 2 * 4 + 1 = 9. Keys are ordered by
            // event time, so a row follows the order of analysis, not the file.
            const int row = c * kRowsPerCategory + j;
            const LString& key = keys[j];
            Show(fRows[row].slot, true);
            bool found = false;
            const LString heading = category->GetString(key + u".heading", &found);
            if (found)
                SetText(fRows[row].header, heading);
            const LString text = category->GetString(key + u".text", &found);
            if (found)
                SetText(fRows[row].entry, text);
            PlaceIcon(key, key + kIconSuffixes[c], row);
        }
    }
    // A case without entries gets ratio 0 instead of a division by zero. With 3 of 9 matched the
    // ratio is about 0.33 and the strength 1.
    const float ratio = total > 0 ? static_cast<float>(matched) / static_cast<float>(total) : 0.0f;
    fStrength = StrengthOf(ratio);
    AddEvent(LString(u"evt_profiler_") + CaseKey(selected) + u"_" + kStrengthWords[fStrength]);
    for (int i = 0; i < kStrengthCount; ++i)
        Show(fpStrength[i], i == fStrength);
    fMatched = matched;
}

// Acts only on button 1 with a held item. Any such click puts the hand back, inside the slot or
// not; only one inside goes on to place the item.
void QZProfilingComputer::OnButtonDown(int aButton)
{
    QZCursor* cursor = QZCursor::Get();
    if (aButton != 1 || fpRoot == nullptr || cursor == nullptr || cursor->GetCurrentKind() != QZCursor::kHeldItem)
        return;
    // Copied before CursorToHand changes the cursor that supplies it.
    const LString held = cursor->GetHeldItem();
    CursorToHand();
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr || !fSlotRect.ContainsPoint(mouse->GetPosition()))
        return;
    LSprite* sprite = BuildItemSprite(KeyOf(held));
    if (sprite == nullptr)
        return;
    // The former item goes only after the new sprite has been built, so an item without a sprite
    // leaves the slot as it was.
    DeletePlaced();
    sprite->SetId(held);
    sprite->SetRelativeZ(20.0f);
    sprite->SetPosition(kPlacedX, kPlacedY);
    fpPlaced = Adopt(fpRoot, sprite);
    // The id is kept only with a sprite, so fPlacedId is empty whenever fpPlaced is null.
    if (fpPlaced != nullptr)
        fPlacedId = held;
}

void QZProfilingComputer::DeletePlaced()
{
    if (fpPlaced != nullptr) {
        // Taken out of the group before the delete, or the group would keep a dangling pointer.
        // Does nothing harmful when the slot is empty.
        if (fpRoot != nullptr)
            fpRoot->RemoveMember(fpPlaced);
        delete fpPlaced;
    }
    fpPlaced = nullptr;
    fPlacedId = LString();
}

// The index must be 0 to 2; it is not checked here, unlike in GetPhrase.
void QZProfilingComputer::ShowPhrase(int aIndex, bool aShow)
{
    Show(fpPhrases[aIndex], aShow);
}

void QZProfilingComputer::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != 4 || fpRoot == nullptr)
        return;
    if (aButtonId.EqualsIgnoreCase(u"back_btn")) {
        // Only starts the leaving; the display tree is not deleted here, inside a callback from
        // one of its own buttons.
        if (QZScreenManager* screens = QZScreenManager::Get())
            screens->LeaveFade(this);
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
        return;
    }
    // Every button other than "back_btn" lands here. The old viability is wiped even when the slot
    // is empty.
    SetText(fpViability, LString());
    if (fpPlaced == nullptr)
        return;
    const LPropertyList* item = fpItems != nullptr ? fpItems->GetList(fSection + u"." + KeyOf(fPlacedId)) : nullptr;
    // An item missing from the list stays in the slot and adds nothing.
    if (item != nullptr) {
        // Cleared so that evidence takes the profile branch in OnSoundDone; only an accepted
        // witness sets it again.
        fWitnessId = LString();
        bool typed = false;
        const bool witness = item->GetString(LString(u"type"), &typed).EqualsIgnoreCase(u"witnesses");
        // Strength 3 needs more than 0.75 of the entries: with 8 entries, 6 matched is exactly
        // 0.75 and still rejected, 7 is enough.
        if (witness && fStrength < 3) {
            ShowPhrase(kRejected, true);
            // Played under the id "match", so its end hides the phrase and starts no analysis.
            PlaySound(u"match", u"//sounds/buzz.mp2");
            DeletePlaced();
            CursorToHand();
            return;
        }
        // The witness id or the event is taken from fPlacedId before DeletePlaced empties it.
        // Evidence raises its event now, but the rows change only when the sound ends.
        if (witness)
            fWitnessId = fPlacedId;
        else
            AddEvent(fPlacedId + u"_profiler");
        DeletePlaced();
    }
    CursorToHand();
    ShowPhrase(kAnalysing, true);
    // A sound still playing is not cut off or started over by another press.
    if (fpSound == nullptr)
        PlaySound(u"analyze", u"//sounds/analyze.mp2");
}

// One sound at a time: the former is stopped first. The listener and volume are set before Play,
// and the volume option is read anew for each sound.
void QZProfilingComputer::PlaySound(const char16_t* apId, const char16_t* apPath)
{
    StopSound();
    LISoundManager* sounds = LISoundManager::Get();
    fpSound = sounds != nullptr ? sounds->CreateStream(LString(apId), LString(apPath)) : nullptr;
    if (fpSound == nullptr)
        return;
    fpSound->SetListener(this);
    if (QZOptions* options = QZOptions::Get())
        fpSound->SetVolume(options->volume);
    fpSound->Play();
}

void QZProfilingComputer::StopSound()
{
    if (fpSound == nullptr)
        return;
    // The listener goes before the player is deleted, so the deletion cannot report back to this
    // screen.
    fpSound->RemoveListener(this);
    delete fpSound;
    fpSound = nullptr;
}

void QZProfilingComputer::OnSoundDone(const LString& aId)
{
    const LString id = aId; // the player that tells holds the text
    // All phrases are hidden first; the branch below may show one again for the next sound.
    for (int i = 0; i < 3; ++i)
        ShowPhrase(i, false);
    StopSound();
    // Only the end of "analyze" leads to a result. The result sounds are both called "match" and
    // stop here, otherwise each would start another round.
    if (!(id == LString(u"analyze")) || fpRoot == nullptr)
        return;
    if (fWitnessId.GetLength() > 0) {
        UpdateViability(fWitnessId);
        return;
    }
    // Taken before ShowProfile overwrites it. Going from 3 to 4 plays the match; staying at 3, as
    // with an item that is no entry of this case, shows the phrase and buzzes.
    const int before = fMatched;
    ShowProfile();
    if (fMatched > before) {
        PlaySound(u"match", u"//sounds/match.mp2");
    } else {
        ShowPhrase(kNothingNew, true);
        PlaySound(u"match", u"//sounds/buzz.mp2");
    }
}

// Goes through the witness's tests in file order and shows the first that holds, so their order is
// their priority. When none holds the text stays empty, as OnButtonEvent left it.
void QZProfilingComputer::UpdateViability(const LString& aWitnessId)
{
    const int selected = QZSelectedCase();
    if (fpMatches == nullptr || selected < 1 || selected > 4)
        return;
    // Looked up by the full item id, not cut by KeyOf as in the item list.
    const LPropertyList* tests = fpMatches->GetList(CaseKey(selected) + u"." + aWitnessId);
    if (tests == nullptr)
        return;
    for (int i = 0; i < tests->GetCount(); ++i) {
        const LPropertyList* test = tests->GetListAt(i);
        if (test == nullptr)
            continue;
        bool hasDepend = false, hasViability = false;
        const LString depend = test->GetString(LString(u"depend"), &hasDepend);
        const LString viability = test->GetString(LString(u"viability"), &hasViability);
        // A test needs both texts; one that lacks either is passed over.
        if (!hasDepend || !hasViability)
            continue;
        // The length is tested first so that Substring never asks for more than there is. The
        // prefix, in any case, tells a script from a plain event id.
        if (depend.GetLength() >= 6 && depend.Substring(0, 6, 0).EqualsIgnoreCase(u"script")) {
            LScriptBuilder* builder = LScriptBuilder::Get();
            LScript* script = LNEW LScript();
            bool built = script != nullptr && builder != nullptr && builder->Build(depend, script);
            if (!built)
                LASSERT_FAILURE(u"");
            // Evaluated only after a successful build, which also rules out a null script. The
            // script is deleted before either way out of this pass of the loop.
            const bool holds = built && script->Evaluate();
            delete script;
            if (!holds)
                continue;
            // Optional, and raised only for a script that holds; a test on an event has no such
            // follow-up.
            bool hasDone = false;
            const LString done = test->GetString(LString(u"doneevent"), &hasDone);
            if (hasDone)
                AddEvent(done);
        } else {
            LEventManager* events = LEventManager::Get();
            if (events == nullptr || !events->IsEventSet(depend))
                continue;
        }
        SetText(fpViability, viability + u"%");
        return;
    }
}

void QZProfilingComputer::StopListeningToMouse()
{
    if (fMouseListening) {
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->RemoveListener(this);
        // Cleared even when there is no mouse any more, so the next Create registers again.
        fMouseListening = false;
    }
}

// Takes everything Create made away; shared by Exit and the destructor.
void QZProfilingComputer::Teardown()
{
    // Mouse and sound are cut off first, so neither can call in while the objects go. Each step
    // copes with null, so running this on a screen never built, or twice, is harmless.
    StopListeningToMouse();
    StopSound();
    delete fpItems;
    fpItems = nullptr;
    delete fpMatches;
    fpMatches = nullptr;
    for (LSprite*& sprite : fpStrength)
        sprite = nullptr;
    // Must come while fpRoot still exists, since the placed sprite is removed from it.
    DeletePlaced();
    if (fpRoot != nullptr) {
        // Out of the display before the delete, so the display manager keeps no pointer to a
        // deleted group.
        if (LDisplayManager* display = LDisplayManager::Get())
            display->RemoveMember(fpRoot);
        delete fpRoot;
        fpRoot = nullptr;
    }
    // These pointed into the tree just deleted; they are only cleared, not deleted one by one.
    fpIcons = nullptr;
    fpViability = nullptr;
    for (Row& row : fRows)
        row = Row{nullptr, nullptr, nullptr};
    for (LSprite*& phrase : fpPhrases)
        phrase = nullptr;
    fWitnessId = LString();
}

void QZProfilingComputer::Exit()
{
    // The screen goes before the cursor is reset to default 0, undoing the 1 set by Enter.
    Teardown();
    if (QZCursor* cursor = QZCursor::Get()) {
        cursor->SetDefaultCursor(0);
        cursor->RestoreCursor(LString());
    }
}

// Null for a row outside 0 to 11, and also while the screen is down, since Teardown clears the
// rows. The getters below answer in the same way.
LSprite* QZProfilingComputer::GetSlot(int aRow) const
{
    return aRow >= 0 && aRow < kRowCount ? fRows[aRow].slot : nullptr;
}

LTextArea* QZProfilingComputer::GetHeader(int aRow) const
{
    return aRow >= 0 && aRow < kRowCount ? fRows[aRow].header : nullptr;
}

LTextArea* QZProfilingComputer::GetEntry(int aRow) const
{
    return aRow >= 0 && aRow < kRowCount ? fRows[aRow].entry : nullptr;
}

LSprite* QZProfilingComputer::GetPhrase(int aIndex) const
{
    return aIndex >= 0 && aIndex < 3 ? fpPhrases[aIndex] : nullptr;
}

LSprite* QZProfilingComputer::GetStrengthSprite(int aIndex) const
{
    return aIndex >= 0 && aIndex < kStrengthCount ? fpStrength[aIndex] : nullptr;
}
