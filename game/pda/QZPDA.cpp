/*
 * Runs the PDA window: builds it from layout files, shows and hides it, switches its panels,
 * scrolls their content and lets the player drag it. One instance is made on first use and lives
 * on while hidden; the main menu is built at each showing and deleted at each hiding. Button
 * events pass an input guard, which a panel switch raises and a frame callback lowers half a
 * second later. A switch closes the old panel, rebuilds the scroll bar in the form the new panel
 * needs and then opens that panel, which hands over its content group first and its height second.
 */
#include "pda/QZPDA.h"

#include "Gdi/LButton.h"
#include "Gdi/LCursor.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LScrollBar.h"
#include "Gdi/LScrollBarSpec.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LRectangle.h"
#include "Render/LISteering.h"
#include "Render/LSteeringRKV.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZLogPanel.h"
#include "pda/QZMapPanel.h"
#include "pda/QZPDAListener.h"
#include "pda/QZPDAMinimized.h"
#include "pda/QZPhonePanel.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZNavigation.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "util/QZSelectedCase.h"
#include "util/QZTextureRoot.h"

namespace {

constexpr float kGuardSeconds = 0.5f;
// The order matters: Show enables just the first four, the ones that open panels, and leaves
// "menu" out.
const char16_t* const kPanelButtons[] = {u"map", u"inventory", u"phone", u"log", u"menu"};
// Show makes the PDA the listener of these buttons and Hide deletes them one by one, so a new menu
// button must be entered here.
const char16_t* const kMenuButtons[] = {u"map", u"inventory", u"phone", u"log", u"menu", u"exit"};

QZScene* CurrentScene()
{
    QZSceneManager* scenes = QZSceneManager::Get();
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

// Null when the menu is not built, has no such member, or the member is not a button; callers test
// for it.
LButton* MenuButton(LDisplayGroup* apMenu, const char16_t* apId)
{
    if (apMenu == nullptr)
        return nullptr;
    return dynamic_cast<LButton*>(apMenu->GetMember(LString(apId)));
}

// Adds a number state, replacing one of the same id.
void StoreNumber(LStateManager* apStates, const char16_t* apId, float aValue)
{
    LIState* state = LNEW LIState();
    if (state == nullptr)
        return;
    state->Set(LString(apId), LIState::TYPE_NUMBER, &aValue);
    // The state manager takes the state over only when it accepts it; a refused one still belongs
    // to this function.
    if (apStates == nullptr || !apStates->AddState(state, false, true))
        delete state;
}

struct PanelEntry
{
    const char16_t* id;
    const char16_t* layout;
};

} // namespace

QZPDA* QZPDA::sInstance = nullptr;

// Makes the PDA on the first call and returns the same one afterwards. The result of Create is not
// passed on, so a caller can get a PDA without a group; the methods test fpGroup for that.
QZPDA* QZPDA::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    QZPDA* pda = LNEW QZPDA();
    if (pda == nullptr) {
        LERROR(u"QZPDA creation failure.");
        return nullptr;
    }
    // Set before Create: the panels' constructors reach the PDA group
    // through the static pointer.
    sInstance = pda;
    pda->Create();
    if (LCleaner* cleaner = LCleaner::Get())
        cleaner->AddInstance(pda);
    return pda;
}

// The guard starts raised, so buttons do nothing until Show lowers it.
QZPDA::QZPDA()
    : fpCurrentPanel(nullptr), fPanels(7, false), fpGroup(nullptr), fpBackground(nullptr),
      fpMainMenu(nullptr), fpScrollBarGroup(nullptr), fpLayout(nullptr), fpScrollBar(nullptr),
      fpContentGroup(nullptr), fpScrollContent(nullptr), fInputGuard(true), fpListener(nullptr),
      fpDragButton(nullptr), fDragging(false), fGuardEnd(0.0f), fFrameListening(false),
      fpPanelLayouts{}
{
    // The bar comes with the PDA; the PDA reaches it through GetExisting,
    // as the game cleaner may delete it first.
    QZPDAMinimized::Get();
}

// Tears down from the users to the used: the scroll bar before the pieces it moves, the panels
// before the group tree. The managers are fetched with GetExisting where possible, so as not to
// create one while the game is ending.
QZPDA::~QZPDA()
{
    delete fpScrollBar;
    fpScrollBar = nullptr;
    if (fFrameListening) {
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
        fFrameListening = false;
    }
    if (fDragging) {
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->Unlock(this);
    }
    // From here on nobody can reach this PDA through the static pointer while its panels and
    // groups are being deleted.
    if (sInstance == this)
        sInstance = nullptr;
    delete fpLayout;
    for (LPropertyList*& layout : fpPanelLayouts) {
        delete layout;
        layout = nullptr;
    }
    // The content belongs to its panel, so it is taken out of the tree rather than left to be
    // deleted with it.
    if (fpScrollContent != nullptr && fpContentGroup != nullptr)
        fpContentGroup->RemoveMember(fpScrollContent);
    fpScrollContent = nullptr;
    for (int i = 0; i < fPanels.GetCount(); ++i)
        delete static_cast<QZIPDAPanel*>(fPanels.GetAt(i));
    fPanels.Clear();
    fpCurrentPanel = nullptr;
    if (fpGroup != nullptr) {
        // Hide has already taken the group out of the display manager, in which case there is
        // nothing to remove.
        if (fpGroup->GetGroup() != nullptr) {
            if (LDisplayManager* display = LDisplayManager::Get())
                display->RemoveMember(fpGroup);
        }
        delete fpGroup;
    }
}

LString QZPDA::ToString() const
{
    return FormatDump("QZPDA", this);
}

// Parts that are missing are logged and left null, and the building goes on; only a missing main
// group ends it with false. The order counts: the scroll bar's pieces before the bar, the scroll
// area before the panels.
bool QZPDA::Create()
{
    fpLayout = LNEW LPropertyList();
    if (fpLayout == nullptr || !fpLayout->LoadFromFile(LString(u"//textures/pda/pda_layout.txt"), true))
        LASSERT_FAILURE(u"");
    // A local object, so it lasts until Create returns and covers the panels' Setup calls as well.
    QZTextureRoot root(u"//textures/pda");

    fpGroup = LNEW LDisplayGroup();
    if (fpGroup == nullptr)
        return false;
    fpGroup->SetId(LString(u"pda"));
    fpGroup->SetRelativeZ(9000.0f);
    fpGroup->SetActive(false);
    fpGroup->SetPosition(100.0f, 100.0f);
    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpGroup);

    LPropertyList* background = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g01-background")) : nullptr;
    fpBackground = background != nullptr ? LLayoutBuilder::BuildGroup(background, true) : nullptr;
    if (fpBackground == nullptr)
        LASSERT_FAILURE(u"");
    else if (!fpGroup->AddMember(fpBackground, true)) {
        // A part the group refuses has no owner. It is deleted, and the pointer set to null so
        // that later tests see it as missing.
        delete fpBackground;
        fpBackground = nullptr;
    }

    LPropertyList* drag =
        fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g03b-dragbutton.buttons.b01")) : nullptr;
    // The PDA is the button's listener, so a press arrives in OnButtonEvent and begins the drag
    // there.
    fpDragButton = drag != nullptr ? LLayoutBuilder::BuildButton(drag, this) : nullptr;
    if (fpDragButton == nullptr)
        LASSERT_FAILURE(u"'groups.g03b-dragbutton' not found.");
    else if (!fpGroup->AddMember(fpDragButton, true)) {
        delete fpDragButton;
        fpDragButton = nullptr;
    }

    LPropertyList* bars = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g04-scrollbar")) : nullptr;
    fpScrollBarGroup = bars != nullptr ? LLayoutBuilder::BuildGroup(bars, true) : nullptr;
    if (fpScrollBarGroup == nullptr)
        LASSERT_FAILURE(u"");
    else if (!fpGroup->AddMember(fpScrollBarGroup, true)) {
        delete fpScrollBarGroup;
        fpScrollBarGroup = nullptr;
    }

    // This is the regular form of the bar; SetPanel replaces it by the form its panel needs.
    if (fpLayout == nullptr || fpLayout->GetList(LString(u"misc.scrollbarspecs")) == nullptr)
        LASSERT_FAILURE(u"'misc.scrollbarspecs' not found.");
    else
        BuildScrollBar(u"misc.scrollbarspecs");

    // Two nested groups: the outer one stays in place and clips, the inner one is given to the
    // scroll bar to move. A panel's content goes into the inner one.
    LDisplayGroup* area = LNEW LDisplayGroup();
    fpContentGroup = LNEW LDisplayGroup();
    if (area != nullptr && fpContentGroup != nullptr) {
        area->SetId(LString(u"pdascrollarea"));
        const LRectangle clip(0.0f, 0.0f, 248.0f, 137.0f);
        area->SetClipRect(&clip);
        area->SetPosition(171.0f, 85.0f);
        area->SetRelativeZ(30.0f);
        fpContentGroup->SetId(LString(u"pdaScrollContentGroup"));
        fpContentGroup->SetRelativeZ(30.0f);
        area->AddMember(fpContentGroup, true);
        // A layout part that took the area's id keeps the area out: the PDA
        // then scrolls nothing rather than keep an area nobody owns.
        if (!fpGroup->AddMember(area, true)) {
            delete area; // with the content group
            fpContentGroup = nullptr;
        } else if (fpScrollBar != nullptr) {
            fpScrollBar->SetContentGroup(fpContentGroup);
        }
    } else {
        // One of the two may exist without the other. Deleting null does nothing, so both cases
        // are covered.
        delete area;
        delete fpContentGroup;
        fpContentGroup = nullptr;
    }

    const PanelEntry panels[] = {
        {u"inventory", u"//textures/pda/inventory_layout.txt"},
        {u"map", u"//textures/pda/map_layout.txt"},
        {u"log", u"//textures/pda/log_layout.txt"},
        {u"phone", u"//textures/pda/phone_layout.txt"},
    };
    int index = 0;
    for (const PanelEntry& entry : panels) {
        LPropertyList* layout = LNEW LPropertyList();
        // Stored even when loading failed, so that the destructor frees it. The index follows the
        // table, so fpPanelLayouts needs a slot for each row.
        fpPanelLayouts[index++] = layout;
        if (layout == nullptr || !layout->LoadFromFile(LString(entry.layout), true))
            LASSERT_FAILURE(u"");
        const LString id(entry.id);
        QZIPDAPanel* panel = nullptr;
        // The last branch takes every id not named before it. A new row in the table needs a
        // branch of its own, or it becomes a phone panel.
        if (id == LString(u"inventory"))
            panel = LNEW QZInventoryPanel();
        else if (id == LString(u"map"))
            panel = LNEW QZMapPanel();
        else if (id == LString(u"log"))
            panel = LNEW QZLogPanel();
        else
            panel = LNEW QZPhonePanel();
        if (panel == nullptr)
            continue;
        // The layouts live as long as the PDA, so a panel may keep its own.
        panel->Setup(layout);
        // A panel that was not added belongs to nobody and is deleted here.
        if (!AddPanel(id, panel))
            delete panel;
    }
    fpGroup->UpdateAll();
    return true;
}

QZInventoryPanel* QZPDA::GetInventoryPanel()
{
    // The cast holds because Create enters a QZInventoryPanel under this id; the result is null
    // when that panel could not be made.
    return static_cast<QZInventoryPanel*>(GetPanel(LString(u"inventory")));
}

QZIPDAPanel* QZPDA::GetPanel(const LString& aId)
{
    // AddPanel stores QZIPDAPanel pointers, and each lookup casts back to that same type. An
    // unknown id gives null.
    return static_cast<QZIPDAPanel*>(fPanels.Find(aId));
}

LDisplayGroup* QZPDA::GetScrollArea()
{
    if (fpGroup == nullptr)
        return nullptr;
    // Looked up by id at each call because no pointer is kept: Create deletes the area when the
    // group refuses it.
    return dynamic_cast<LDisplayGroup*>(fpGroup->GetMember(LString(u"pdascrollarea")));
}

bool QZPDA::IsOpen()
{
    return fpGroup != nullptr && fpGroup->IsActive();
}

// On false the caller still owns the panel.
bool QZPDA::AddPanel(const LString& aId, QZIPDAPanel* apPanel)
{
    if (fPanels.Find(aId) == nullptr)
        return fPanels.Insert(aId, apPanel);
    LERROR(LString(u"AddPanel failure. Duplicate found:") + aId);
    return false;
}

// Switches to another panel and leaves the input guard raised; OnFrame lowers it when the timer
// runs out. An unknown id returns before anything has changed. False can also mean that the panels
// did switch, but the old one's Close or the new one's Open reported a failure.
bool QZPDA::SetPanel(const LString& aId)
{
    QZIPDAPanel* panel = GetPanel(aId);
    if (panel == nullptr) {
        LERROR(LString(u"SetPanel failure. ID not found:") + aId);
        return false;
    }
    // This return starts no guard timer. OnButtonEvent drops a press for the open panel
    // beforehand, so no raised guard is left waiting for one.
    if (fpCurrentPanel != nullptr && fpCurrentPanel->GetID().EqualsIgnoreCase(aId))
        return true;
    fInputGuard = true;
    for (const char16_t* id : kPanelButtons) {
        if (LButton* button = MenuButton(fpMainMenu, id))
            button->SetEnabled(true);
    }
    if (fpMainMenu != nullptr) {
        if (LIDisplayObject* button = fpMainMenu->GetMember(aId))
            button->SetEnabled(false);
    }
    // The order is needed: closing the old panel may clear the scroll content, the new bar must
    // exist before Open gives it content and height, and a bar rebuilt after Open would lose that
    // height.
    const bool closed = fpCurrentPanel != nullptr ? fpCurrentPanel->Close() : true;
    CreateScrollBar(aId.EqualsIgnoreCase(u"map") || aId.EqualsIgnoreCase(u"log"));
    const bool opened = panel->Open();
    fpCurrentPanel = panel;
    // Must follow Open, so that it is the new panel's content that goes back to its start.
    ResetScrollBar();
    SetGuardTimer();
    return closed && opened;
}

void QZPDA::SetGuardTimer()
{
    // A switch at 12.0 holds the buttons until after 12.5. Another switch meanwhile only moves the
    // end, since the listener is added once.
    fGuardEnd = Now() + kGuardSeconds;
    if (!fFrameListening) {
        if (LFrameManager* frames = LFrameManager::Get())
            fFrameListening = frames->AddListener(this, 0.0f);
    }
}

bool QZPDA::BuildScrollBar(const char16_t* apLayoutKey)
{
    LScrollBarSpec bar;
    LPropertyList* list = fpLayout != nullptr ? fpLayout->GetList(LString(apLayoutKey)) : nullptr;
    if (list == nullptr || !LLayoutBuilder::ReadScrollBarSpec(list, fpScrollBarGroup, &bar)) {
        LASSERT_FAILURE(u"Scrollbar specs creation failure.");
        return false;
    }
    // A bar that exists is filled in again rather than replaced; CreateScrollBar has just put a
    // fresh one here.
    if (fpScrollBar == nullptr)
        fpScrollBar = LNEW LScrollBar();
    if (fpScrollBar == nullptr
        || !fpScrollBar->Create(bar.fpDownArrow, bar.fpUpArrow, bar.fpBar, bar.fBarHeight, bar.fBarAreaHeight,
                                bar.fContentHeight, bar.fContentStartPos.x, bar.fContentStartPos.y,
                                bar.fScrollAreaHeight, bar.fScrollIncrement, false)) {
        LASSERT_FAILURE(u"Scrollbar creation failure.");
        return false;
    }
    return true;
}

// Replaces the bar and sets the scroll area for one of two forms, the taller one for the map and
// the log. It returns true even when the new bar could not be set up; BuildScrollBar logs that.
bool QZPDA::CreateScrollBar(bool aMapForm)
{
    delete fpScrollBar;
    fpScrollBar = LNEW LScrollBar();
    const char16_t* specKey = aMapForm ? u"misc.scrollbarspecs_map" : u"misc.scrollbarspecs";
    const char16_t* coordsKey =
        aMapForm ? u"groups.g04c-scrollbarcoords_map" : u"groups.g04b-scrollbarcoords_regular";
    // Both forms end at the same height within the PDA: 70 + 152 = 222 and 85 + 137 = 222. The map
    // form only reaches 15 further up, so clip height and position must be changed together.
    const LRectangle clip(0.0f, 0.0f, 248.0f, aMapForm ? 152.0f : 137.0f);
    if (LDisplayGroup* area = GetScrollArea()) {
        area->SetClipRect(&clip);
        area->SetPosition(171.0f, aMapForm ? 70.0f : 85.0f);
    }
    LPropertyList* coords = fpLayout != nullptr ? fpLayout->GetList(LString(coordsKey)) : nullptr;
    const int count = coords != nullptr ? coords->GetCount() : 0;
    // Each key is the id of a piece in the scroll bar group. Its first two values are the position
    // and, when there are four or more, the next two are the scale: three values only move the
    // piece. Keys without a matching piece or with fewer than two values are skipped.
    for (int i = 0; i < count; ++i) {
        const LString key = coords->GetKey(i);
        bool found = false;
        const LVectorFloat values = coords->GetVectorFloat(key, &found);
        LIDisplayObject* member = fpScrollBarGroup != nullptr ? fpScrollBarGroup->GetMember(key) : nullptr;
        if (member == nullptr || values.GetCount() < 2)
            continue;
        member->SetPosition(values[0], values[1]);
        if (values.GetCount() >= 4) {
            member->SetScale(values[2], values[3]);
            member->InvalidateScale();
        }
    }
    // The pieces are placed first, so that the bar is set up on them where they will stay.
    BuildScrollBar(specKey);
    if (fpScrollBar != nullptr && fpContentGroup != nullptr)
        fpScrollBar->SetContentGroup(fpContentGroup);
    return true;
}

void QZPDA::HidePanels()
{
    // Closes all panels, open or not, but keeps fpCurrentPanel, which lets Show open the same
    // panel again.
    for (int i = 0; i < fPanels.GetCount(); ++i) {
        if (QZIPDAPanel* panel = static_cast<QZIPDAPanel*>(fPanels.GetAt(i)))
            panel->Close();
    }
}

bool QZPDA::Show()
{
    if (fpGroup == nullptr)
        return false;
    QZTextureRoot root(u"//textures/pda");
    // Hide deletes the menu, so it is normally built anew here; calling Show twice in a row keeps
    // the one that exists.
    if (fpMainMenu == nullptr) {
        LPropertyList* menu = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g03-mainmenu")) : nullptr;
        fpMainMenu = menu != nullptr ? LLayoutBuilder::BuildGroup(menu, true) : nullptr;
        if (fpMainMenu == nullptr)
            LASSERT_FAILURE(u"");
        else if (!fpGroup->AddMember(fpMainMenu, true)) {
            delete fpMainMenu;
            fpMainMenu = nullptr;
        }
    }
    if (fpMainMenu != nullptr) {
        // The group is built without a listener, so each button gets the PDA as its listener here.
        // Without this, presses would not reach OnButtonEvent.
        for (const char16_t* id : kMenuButtons) {
            LButton* button = MenuButton(fpMainMenu, id);
            if (button == nullptr)
                LASSERT_FAILURE(LString(u"Button id not found:") + id);
            else
                button->SetListener(this);
        }
    }

    // The selected case may have changed since the last showing, so the old picture goes before a
    // new one is chosen. It is deleted only once the group has really let go of it.
    LIDisplayObject* old = fpGroup->GetMember(LString(u"case_display"));
    if (old != nullptr && fpGroup->RemoveMember(old))
        delete old;
    LPropertyList* cases = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g02-active_case")) : nullptr;
    const int count = cases != nullptr ? cases->GetCount() : 0;
    // The first entry whose "display" script holds wins, and the search stops there even if its
    // sprite cannot be built. When none holds, no case picture is shown.
    for (int i = 0; i < count; ++i) {
        LPropertyList* entry = cases->GetListAt(i);
        bool found = false;
        const LString display = entry != nullptr ? entry->GetString(LString(u"display"), &found) : LString();
        if (!found)
            continue;
        LScript* script = LNEW LScript();
        LScriptBuilder* builder = LScriptBuilder::Get();
        const bool holds = script != nullptr && builder != nullptr && builder->Build(display, script)
                           && script->Evaluate();
        delete script;
        if (!holds)
            continue;
        if (LSprite* sprite = LLayoutBuilder::BuildSprite(entry)) {
            if (!fpGroup->AddMember(sprite, true))
                delete sprite;
        }
        break;
    }

    // Hide takes the group out of the display manager. On the first showing it is still there from
    // Create.
    if (fpGroup->GetGroup() == nullptr) {
        if (LDisplayManager* display = LDisplayManager::Get())
            display->AddMember(fpGroup);
    }
    fpGroup->SetActive(true);

    // Keeps clicks meant for the PDA from reaching the scene or an open close-up behind it.
    if (QZScene* scene = CurrentScene()) {
        scene->SetInputEnabled(false);
        if (QZCloseUp* closeUp = scene->GetCurrentCloseUp())
            closeUp->SetHotspotsEnabled(false);
    }
    if (QZCursor* cursor = QZCursor::Get()) {
        cursor->SetCursor(1, LString());
        cursor->ShowCursor(true);
    }
    if (LMouse* mouse = LMouse::Get())
        mouse->SetEnabled(true);
    for (int i = 0; i < 4; ++i) {
        if (LButton* button = MenuButton(fpMainMenu, kPanelButtons[i]))
            button->SetEnabled(true);
    }
    // Opens the panel that was current at the last hiding and disables its button, as it leads
    // nowhere new. Before the first SetPanel there is none, and the PDA shows without a panel.
    if (fpCurrentPanel != nullptr) {
        fpCurrentPanel->Open();
        if (fpMainMenu != nullptr) {
            if (LIDisplayObject* button = fpMainMenu->GetMember(fpCurrentPanel->GetID()))
                button->SetEnabled(false);
        }
    }
    fInputGuard = false;
    NotifyListener(4);
    return true;
}

// False and no effect when the PDA is hidden already, so the listener is not told twice.
bool QZPDA::Hide()
{
    if (fpGroup == nullptr || !fpGroup->IsLocalActive())
        return false;
    if (fpMainMenu != nullptr) {
        // The buttons are taken out and deleted by id before the menu group itself is deleted.
        for (const char16_t* id : kMenuButtons) {
            LIDisplayObject* button = nullptr;
            if (fpMainMenu->RemoveMember(LString(id), &button))
                delete button;
        }
        fpGroup->RemoveMember(fpMainMenu);
        delete fpMainMenu;
        fpMainMenu = nullptr;
    }
    // Enabling the group undoes the disabling done by Close, so the next showing starts with a
    // usable group.
    const bool hidden = fpGroup->SetActive(false) && fpGroup->SetEnabled(true);
    if (LDisplayManager* display = LDisplayManager::Get())
        display->RemoveMember(fpGroup);
    HidePanels();
    if (QZPDAMinimized* minimized = QZPDAMinimized::GetExisting())
        minimized->Minimize(false);
    if (QZScene* scene = CurrentScene()) {
        if (QZCloseUp* closeUp = scene->GetCurrentCloseUp())
            closeUp->SetHotspotsEnabled(true);
    }
    // Told last, when the PDA is completely hidden, because the listener may change the scene in
    // response.
    NotifyListener(5);
    return hidden;
}

// Hides the PDA with the minimized bar asked for an animation. That request must come before Hide,
// which asks again without one. The guard is raised afterwards and Show lowers it.
bool QZPDA::Close()
{
    if (fpGroup != nullptr)
        fpGroup->SetEnabled(false);
    if (QZPDAMinimized* minimized = QZPDAMinimized::GetExisting())
        minimized->Minimize(true);
    Hide();
    fInputGuard = true;
    return true;
}

void QZPDA::Minimize(bool aAnimated)
{
    if (QZPDAMinimized* minimized = QZPDAMinimized::GetExisting())
        minimized->Minimize(aAnimated);
}

bool QZPDA::SetListener(QZPDAListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"SetListener failure. NULL arg.");
        return false;
    }
    // There is one listener at a time; a new one replaces the old without notice.
    fpListener = apListener;
    return true;
}

bool QZPDA::RemoveListener(QZPDAListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"RemoveListener failure. NULL arg.");
        return false;
    }
    // A listener that has been replaced cannot remove its successor.
    if (fpListener != apListener)
        return false;
    fpListener = nullptr;
    return true;
}

void QZPDA::NotifyListener(int aCode)
{
    if (fpListener != nullptr)
        fpListener->OnPDAEvent(aCode);
}

// Puts a panel's group into the scroll area and takes the previous one out without deleting it, as
// the panels keep ownership. The height is reset here, so SetScrollContentHeight has to be called
// after this, not before.
bool QZPDA::SetScrollContentGroup(LDisplayGroup* apGroup)
{
    if (apGroup == nullptr) {
        LERROR(u"SetScrollContentGroup failure. NULL arg.");
        return false;
    }
    if (fpContentGroup == nullptr)
        return false;
    bool removed = true;
    if (fpScrollContent != nullptr)
        removed = fpContentGroup->RemoveMember(fpScrollContent);
    fpScrollContent = apGroup;
    ForgetScrollHeight();
    return fpContentGroup->AddMember(apGroup, true) && removed;
}

bool QZPDA::ClearScrollContentGroup()
{
    if (fpScrollContent != nullptr && fpContentGroup != nullptr)
        fpContentGroup->RemoveMember(fpScrollContent);
    fpScrollContent = nullptr;
    ForgetScrollHeight();
    return true;
}

void QZPDA::ForgetScrollHeight()
{
    // The height belonged to the content that has left; kept, it would let the next content scroll
    // as far as the old one did.
    if (fpScrollBar != nullptr)
        fpScrollBar->SetContentHeight(0);
}

bool QZPDA::SetScrollContentHeight(int aHeight)
{
    // The height needs both a bar and a content group to apply to, so it is refused before
    // SetScrollContentGroup has been called.
    if (fpScrollBar == nullptr || fpScrollContent == nullptr) {
        LERROR(u"SetScrollContentHeight failure. No scroller or content defined.");
        return false;
    }
    fpScrollBar->SetContentHeight(aHeight);
    return true;
}

void QZPDA::ResetScrollBar()
{
    if (fpScrollBar != nullptr)
        fpScrollBar->ScrollToStart();
}

void QZPDA::ScrollByWheel(float aDelta)
{
    if (fpScrollBar == nullptr)
        return;
    // Only the sign counts: -1 and -3 both make one ScrollDown call, and 0 counts as up.
    if (aDelta < 0.0f)
        fpScrollBar->ScrollDown();
    else
        fpScrollBar->ScrollUp();
}

// The argument is not used: each button is enabled except the one of the open panel, whatever the
// caller passes.
void QZPDA::SetMenuButtonsEnabled(bool)
{
    for (const char16_t* id : kPanelButtons) {
        LButton* button = MenuButton(fpMainMenu, id);
        if (button == nullptr)
            continue;
        const bool open = fpCurrentPanel != nullptr && fpCurrentPanel->GetID() == button->GetId();
        button->SetEnabled(!open);
    }
}

void QZPDA::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    // The second half of the test keeps a hidden PDA from reacting even when the guard is down.
    if (fInputGuard || fpGroup == nullptr || !fpGroup->IsLocalActive())
        return;
    if (fpCurrentPanel != nullptr && fpCurrentPanel->GetID().EqualsIgnoreCase(aButtonId))
        return;
    // Events other than 0 trigger nothing; they just bring the enabled state of the menu buttons
    // up to date.
    if (aEvent != 0) {
        SetMenuButtonsEnabled(true);
        return;
    }
    // Raised while the press is handled, so that button events caused by the handling are ignored.
    // The first three branches lower it again at once; for a panel, PressPanel and the timer
    // decide.
    fInputGuard = true;
    LMouse* mouse = LMouse::Get();
    if (aButtonId == LString(u"menu")) {
        PressMenu();
        if (mouse != nullptr)
            mouse->Consume();
        fInputGuard = false;
    } else if (aButtonId == LString(u"exit")) {
        Close();
        if (mouse != nullptr)
            mouse->Consume();
        fInputGuard = false;
    } else if (aButtonId == LString(u"dragbutton")) {
        StartDrag();
        if (mouse != nullptr)
            mouse->Consume();
        fInputGuard = false;
    } else {
        PressPanel(aButtonId);
    }
}

void QZPDA::PressMenu()
{
    QZScene* scene = CurrentScene();
    if (scene != nullptr)
        scene->SetInputEnabled(false);
    // Position and direction are read before Close, whose listener calls may take the scene and
    // its player away.
    LStateManager* states = LStateManager::Get();
    if (QZCharacter* player = scene != nullptr ? scene->GetPlayer() : nullptr) {
        const LVector3& position = player->GetPosition();
        StoreNumber(states, u"sta_playerpos_x", position.x);
        StoreNumber(states, u"sta_playerpos_z", position.z);
    }
    QZNavigation* navigation = QZNavigation::GetExisting();
    if (LISteering* steering = navigation != nullptr ? navigation->GetSteering() : nullptr) {
        const LVector3 facing = steering->GetDirection();
        StoreNumber(states, u"sta_playerdir_x", facing.x);
        StoreNumber(states, u"sta_playerdir_z", facing.y);
    }
    Close();
    if (LMouse* mouse = LMouse::Get())
        mouse->Consume();
    // The scene may have gone with Close's listener calls; look it up again.
    if (QZScene* current = CurrentScene())
        current->StopAudio();
    // Set last, when the PDA is closed and the scene silent, so whatever reacts to this state
    // finds both done.
    if (states != nullptr)
        states->SetState(LString(u"sta_mainmenu_active"), LString(u"boolean"), LString(u"true"), true);
}

void QZPDA::PressPanel(const LString& aId)
{
    if (LMouse* mouse = LMouse::Get())
        mouse->Consume();
    int caseNumber = 0;
    // A number no int can hold counts as no state at all.
    if (!QZReadSelectedCase(caseNumber))
        LASSERT_FAILURE(u"");
    // Without a selected case only the map opens. With case 0, pressing "log" changes no panel and
    // just lowers the guard below.
    if (caseNumber > 0 || aId == LString(u"map")) {
        // After a successful switch the guard stays raised on purpose; OnFrame lowers it.
        if (SetPanel(aId))
            return;
        // A refused switch still armed the guard timer when the id exists.
        if (fFrameListening)
            return;
    }
    // No timer is running on this path, so the guard must be lowered here or the buttons would
    // stay dead.
    fInputGuard = false;
}

void QZPDA::StartDrag()
{
    fDragging = true;
    LMouse* mouse = LMouse::Get();
    // Keeps the grabbed point under the pointer. With the PDA at (100, 100) and the mouse at (130,
    // 110) the offset is (-30, -10); a move to (150, 120) then puts the PDA at (120, 110).
    if (fpGroup != nullptr && mouse != nullptr)
        fDragOffset = fpGroup->GetLocalPosition() - mouse->GetPosition();
    if (mouse != nullptr) {
        // The lock sends the mouse input to the PDA even when the pointer leaves the button. The
        // cursor is added to it so that it goes on following the mouse.
        mouse->Lock(this);
        if (LCursor* cursor = LCursor::Get())
            mouse->AddLock(cursor);
    }
}

void QZPDA::OnMouseMove(const LVector2& aPosition)
{
    if (!fDragging)
        LASSERT_FAILURE(u"Listening for mouse events while not dragging.");
    if (fpGroup != nullptr)
        fpGroup->SetPosition(aPosition + fDragOffset);
}

void QZPDA::OnButtonUp(int aButton)
{
    // Releasing another button does not end the drag.
    if (aButton != 1)
        return;
    fDragging = false;
    if (LMouse* mouse = LMouse::Get())
        mouse->Unlock(this);
    // The release went to the PDA because of the lock, so the button did not see it and has to be
    // reset by hand.
    if (fpDragButton != nullptr)
        fpDragButton->ResetMouseState();
}

// Runs only while a guard timer is pending. It takes itself off the frame manager and then lowers
// the guard, so an idle PDA costs no frame calls.
void QZPDA::OnFrame()
{
    if (Now() <= fGuardEnd)
        return;
    if (fFrameListening) {
        if (LFrameManager* frames = LFrameManager::Get())
            frames->RemoveListener(this);
        fFrameListening = false;
    }
    fInputGuard = false;
}
