/*
 * Shows the saved games a page of slots at a time and loads the chosen one while the screen is
 * black. Enter reads the list of saves into parallel lists, and ShowPage maps the slots onto them
 * starting at fFirst. A click in a slot's area sets fSelected; the buttons scroll, cancel or call
 * StartLoad. StartLoad loads the save and asks the screen manager for work, which comes back as
 * AtBlack, where the scene is opened from the values in the state manager. Once the screen is
 * leaving, fBusy blocks selecting, loading and cancelling until the next Enter.
 */
#include "menu/QZLoadScreen.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "LImage.h"
#include "LPolygon.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "menu/QZMainMenu.h"
#include "menu/QZMenuButton.h"
#include "menu/QZSaveGame.h"
#include "menu/QZThumbnail.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"

#include <initializer_list>

QZLoadScreen* QZLoadScreen::sInstance = nullptr;

namespace {

// Both tables are indexed by slot, row by row: 0 to 2 above, 3 to 5 below. An entry here and its
// partner in the text table belong to the same save.
const LVector2 kPicturePlaces[QZLoadScreen::kSlots] = {{25, 65}, {265, 65}, {505, 65}, {25, 315}, {265, 315}, {505, 315}};
const LVector2 kTextPlaces[QZLoadScreen::kSlots] = {{41, 262}, {287, 262}, {527, 262}, {41, 514}, {287, 514}, {527, 514}};

// Copies a numeric state into aOut. When the state is missing, empty or of another type it returns
// false and leaves aOut as it was; the type test must come before the cast.
bool Number(LStateManager* apStates, const char16_t* apId, float& aOut)
{
    LIState* state = apStates != nullptr ? apStates->GetState(LString(apId)) : nullptr;
    if (state == nullptr || state->GetType() != LIState::TYPE_NUMBER || state->GetValue() == nullptr)
        return false;
    aOut = *static_cast<const float*>(state->GetValue());
    return true;
}

bool Text(LStateManager* apStates, const char16_t* apId, LString& aOut)
{
    LIState* state = apStates != nullptr ? apStates->GetState(LString(apId)) : nullptr;
    if (state == nullptr || state->GetType() != LIState::TYPE_STRING || state->GetValue() == nullptr)
        return false;
    aOut = *static_cast<const LString*>(state->GetValue());
    return true;
}

// The rows of three that the saves fill.
int Rows(int aSaves)
{
    // Rounds up, so a partly filled row counts: 7 saves give (7 + 2) / 3 = 3 rows, and no saves
    // give 0.
    return (aSaves + QZLoadScreen::kColumns - 1) / QZLoadScreen::kColumns;
}

} // namespace

QZLoadScreen* QZLoadScreen::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZLoadScreen();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

QZLoadScreen::QZLoadScreen()
    : fpLayout(nullptr), fpTexts{}, fFirst(0), fpBrackets{}, fpAreas{}, fSelected(-1), fBusy(false), fListening(false)
{
}

QZLoadScreen::~QZLoadScreen()
{
    // Shares the whole cleanup with Exit, which copes with a screen that was never entered.
    Exit();
    if (sInstance == this)
        sInstance = nullptr;
}

void QZLoadScreen::Deactivate() {}

// The four lists share one index and must be emptied together. The sprites in fPictures are not
// deleted here, as they belong to the layout.
void QZLoadScreen::ClearSaves()
{
    fNumbers.clear();
    fPictures.clear();
    fDescriptions.Clear();
    fThumbnails.Clear();
}

// Can be called repeatedly; Enter uses it to start from an empty screen. It leaves fFirst alone,
// so that the next visit can open on the same page.
void QZLoadScreen::Exit()
{
    if (fListening) {
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->RemoveListener(this);
        fListening = false;
    }
    // The polygons are not members of the layout, so they are deleted here. The texts and brackets
    // are members, and their pointers are merely dropped.
    for (LPolygon*& area : fpAreas) {
        delete area;
        area = nullptr;
    }
    for (int i = 0; i < kSlots; ++i) {
        fpTexts[i] = nullptr;
        fpBrackets[i] = nullptr;
    }
    ClearSaves();
    // The arrows go with the layout.
    fPages.SetControls(nullptr, nullptr);
    if (fpLayout == nullptr)
        return;
    if (LDisplayManager* display = LDisplayManager::Get())
        display->RemoveMember(fpLayout);
    delete fpLayout;
    fpLayout = nullptr;
}

void QZLoadScreen::Enter()
{
    Exit();
    LTextureManager* textures = LTextureManager::Get();
    // The texture root is shared by the whole program and is changed only while the screen is
    // built. Each way out of Enter after this has to put the old one back.
    const LString root = textures != nullptr ? textures->GetRoot() : LString();
    if (textures != nullptr)
        textures->SetRoot(LString(u"//textures/menu"));

    LPropertyList file;
    file.LoadFromFile(LString(u"//textures/menu/load_screen_layout.txt"), true);
    fpLayout = LNEW LDisplayGroup();
    if (fpLayout == nullptr) {
        if (textures != nullptr)
            textures->SetRoot(root);
        return;
    }
    fpLayout->SetId(LString(u"loadscreen_layout"));
    for (const char16_t* path : {u"load_screen.g01-background", u"load_screen.g03-black_background"}) {
        if (LDisplayGroup* group = LLayoutBuilder::BuildGroup(file.GetList(LString(path)), true)) {
            if (!fpLayout->AddMember(group, true))
                delete group;
        }
    }
    // Passing this makes the group's buttons report to OnButtonEvent.
    if (LDisplayGroup* buttons =
            QZMenuButton::CreateGroup(u"load_buttons", file.GetList(LString(u"load_screen.g02-buttons")), this)) {
        if (!fpLayout->AddMember(buttons, true))
            delete buttons;
    }

    LPropertyList* brackets = file.GetList(LString(u"load_screen.g04-selection_brackets"));
    // Entry i in the file belongs to slot i. A slot without an entry keeps a null area and cannot
    // be selected.
    for (int i = 0; brackets != nullptr && i < kSlots && i < brackets->GetCount(); ++i) {
        const LPropertyList* entry = brackets->GetListAt(i);
        if (LSprite* bracket = LLayoutBuilder::BuildSprite(entry)) {
            bracket->SetVisible(false);
            if (fpLayout->AddMember(bracket, true))
                fpBrackets[i] = bracket;
            else
                delete bracket;
        }
        bool found = false;
        const LVectorFloat area = entry != nullptr ? entry->GetVectorFloat(LString(u"activearea"), &found)
                                                   : LVectorFloat();
        fpAreas[i] = LNEW LPolygon();
        if (fpAreas[i] != nullptr) {
            // The numbers are x, y pairs; the bound drops an odd last value, so 9 numbers give 4
            // points.
            for (int p = 0; p + 1 < area.GetCount(); p += 2)
                fpAreas[i]->AddPoint(LVector2(area[p], area[p + 1]));
            fpAreas[i]->SetClosed(true);
        }
    }

    fSelected = -1;
    LFontManager* fonts = LFontManager::Get();
    LIFont* font = fonts != nullptr ? fonts->GetFont(LString(u"comic18")) : nullptr;
    if (font != nullptr)
        font->SetScale(LVector2(0.5f, 0.5f));
    for (int i = 0; i < kSlots; ++i) {
        LTextArea* text = LNEW LTextArea();
        if (text == nullptr)
            continue;
        LString id(u"saveText_");
        id += i;
        text->SetId(id);
        text->SetRelativeZ(10.0f);
        text->Create(font);
        text->SetText(LString(u""));
        text->SetFitToWidth(false);
        text->SetMultiLine(false);
        text->SetLineHeight(19.0f);
        text->SetPosition(kTextPlaces[i]);
        // A slot whose text was refused keeps a null pointer, which ShowPage and GetSlotText check
        // for.
        if (fpLayout->AddMember(text, true))
            fpTexts[i] = text;
        else
            delete text;
    }

    // One slot per save, numbered as the list runs on without a gap.
    LIFileSystem* files = LIFileSystem::Get();
    LPropertyList list;
    if (files != nullptr && files->FileExists(LString(QZSaveGame::kListPath), true))
        list.LoadFromFile(LString(QZSaveGame::kListPath), true);
    // The count is only an upper bound, and the first missing name ends the list: with game1,
    // game2 and game4 in the file, two saves are shown.
    for (int number = 1; number <= list.GetCount(); ++number) {
        LString group(u"game");
        group += number;
        LPropertyList* save = list.GetList(group);
        if (save == nullptr)
            break;
        bool found = false;
        fDescriptions.Add(save->GetString(LString(u"description"), &found));
        const LString name = save->GetString(LString(u"thumbnail"), &found);
        fThumbnails.Add(name);
        // A texture already registered under this name is used again, and no image is read.
        unsigned int handle = textures != nullptr ? textures->GetHandle(name) : 0;
        if (handle == 0 && textures != nullptr) {
            LImage* image = nullptr;
            // If the thumbnail cannot be read, a stock picture is registered under the save's own
            // name. The slot then still has a visible sprite, without which GetSlotSave would
            // report it as empty.
            if (!QZThumbnail::CreateImage(name, &image) || image == nullptr) {
                delete image;
                image = nullptr;
                LImage::CreateImage(LString(u"//textures/menu/thumbnails/riverbank_body.bmp"), &image);
            }
            if (image != nullptr)
                handle = textures->CreateTexture(name, image);
            // The image remains this loop's to free after CreateTexture; deleting null does
            // nothing.
            delete image;
        }
        LSprite* picture = nullptr;
        if (handle != 0 && (picture = LNEW LSprite()) != nullptr) {
            LString id(u"thumbnail_");
            id += number - 1;
            picture->SetId(id);
            picture->SetTexture(handle, nullptr, nullptr);
            picture->SetRelativeZ(-10.0f);
            if (!fpLayout->AddMember(picture, true)) {
                delete picture;
                picture = nullptr;
            }
        }
        // Added even when picture is null, so that one index fits all the lists. The save at index
        // i has number i + 1.
        fNumbers.push_back(number);
        fPictures.push_back(picture);
    }
    // The pages scroll by rows of three, from the first row to the one that
    // shows the last save in the bottom row, never past it: the page kept
    // from the last visit is brought back within them.
    fPages.SetControls(fpLayout->GetMember(LString(u"load_buttons.up_arrow")),
                       fpLayout->GetMember(LString(u"load_buttons.down_arrow")));
    // The arguments are all rows, the rows in view and the row wanted. With 8 saves in six slots
    // that is 3 rows, 2 in view, so the furthest first row is 1 and fFirst becomes at most 3.
    fPages.Fit(Rows(GetSaveCount()), Rows(kSlots), fFirst / kColumns);
    fFirst = fPages.GetOffset() * kColumns;

    if (textures != nullptr)
        textures->SetRoot(root);
    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpLayout);
    ShowPage();
    // The flag takes the result of the registration, so Exit withdraws only a listener that was
    // really added.
    if (LMouse* mouse = LMouse::Get())
        fListening = mouse->AddListener(this, 0.0f);
    // This is the only place that clears the flag after a cancel or a load; until then the leaving
    // screen stays blocked.
    fBusy = false;
}

// Hides every picture first, because the slot loop does not visit those that have just scrolled
// out of view. It then places and shows the ones in range.
void QZLoadScreen::ShowPage()
{
    for (LSprite* picture : fPictures) {
        if (picture != nullptr)
            picture->SetVisible(false);
    }
    for (int i = 0; i < kSlots; ++i) {
        const int index = fFirst + i;
        // With 8 saves and fFirst at 3, slots 0 to 4 show indices 3 to 7; slot 5 would be index 8,
        // so its text is emptied.
        const bool shown = index < static_cast<int>(fNumbers.size());
        if (shown && fPictures[index] != nullptr) {
            fPictures[index]->SetPosition(kPicturePlaces[i]);
            fPictures[index]->SetVisible(true);
        }
        if (fpTexts[i] != nullptr)
            fpTexts[i]->SetText(shown ? fDescriptions[index] : LString(u""));
    }
}

LString QZLoadScreen::GetSlotText(int aSlot) const
{
    return aSlot >= 0 && aSlot < kSlots && fpTexts[aSlot] != nullptr ? fpTexts[aSlot]->GetText() : LString();
}

// Returns the number of the save shown in a slot. Numbers start at 1, which leaves 0 free to mean
// none.
int QZLoadScreen::GetSlotSave(int aSlot) const
{
    const int index = fFirst + aSlot;
    // The order matters: slot and index are checked before fPictures is read with them.
    if (aSlot < 0 || aSlot >= kSlots || index >= static_cast<int>(fNumbers.size()) || fPictures[index] == nullptr
        || !fPictures[index]->IsLocalVisible())
        return 0;
    return fNumbers[index];
}

void QZLoadScreen::HideBrackets()
{
    for (LSprite* bracket : fpBrackets) {
        if (bracket != nullptr)
            bracket->SetVisible(false);
    }
}

// Selects the slot under the pointer. A click outside the slots keeps the current selection, and
// if areas overlap the last match wins, as the loop runs on.
void QZLoadScreen::OnButtonDown(int aButton)
{
    if (aButton != 1 || fBusy)
        return;
    LMouse* mouse = LMouse::GetExisting();
    if (mouse == nullptr)
        return;
    const LVector2 pointer = mouse->GetPosition();
    for (int i = 0; i < kSlots; ++i) {
        // A slot counts only when it shows a save.
        if (fpAreas[i] == nullptr || !fpAreas[i]->ContainsPoint(pointer) || fFirst + i >= GetSaveCount())
            continue;
        HideBrackets();
        // This is a slot, not a save index. StartLoad adds fFirst to it, which is why scrolling
        // has to clear it.
        fSelected = i;
        if (fpBrackets[i] != nullptr)
            fpBrackets[i]->SetVisible(true);
    }
}

void QZLoadScreen::OnMouseMove(const LVector2&) {}

void QZLoadScreen::OnButtonUp(int) {}

void QZLoadScreen::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != 4)
        return;
    QZScreenManager* screens = QZScreenManager::Get();
    if (aButtonId.EqualsIgnoreCase(u"cancel")) {
        // A click while the screens change is ignored: the screen may be
        // leaving already.
        if (fBusy || screens == nullptr || screens->IsBusy())
            return;
        screens->LeaveFade(this);
        fBusy = true;
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->RemoveListener(this);
        // Cleared along with the removal, so that Exit does not withdraw the listener a second
        // time.
        fListening = false;
    } else if (aButtonId.EqualsIgnoreCase(u"up_arrow") || aButtonId.EqualsIgnoreCase(u"down_arrow")) {
        // A row up or down, as far as the rows go; the arrow that can go no
        // further greys. A real move clears the selection.
        const int row = fFirst / kColumns;
        // SetOffset returns the row actually reached. On row 0 the up arrow asks for -1 and gets 0
        // back; that equals row, so the selection stays.
        const int to = fPages.SetOffset(aButtonId.EqualsIgnoreCase(u"up_arrow") ? row - 1 : row + 1);
        if (to != row) {
            fFirst = to * kColumns;
            fSelected = -1;
            HideBrackets();
        }
        ShowPage();
    } else if (aButtonId.EqualsIgnoreCase(u"load")) {
        if (fSelected < 0 || fBusy || screens == nullptr || screens->IsBusy())
            return;
        StartLoad();
    }
}

void QZLoadScreen::StartLoad()
{
    // Turns the slot into an index: first save 3 and slot 2 give index 5.
    const int index = fFirst + fSelected;
    if (index < 0 || index >= GetSaveCount())
        return;
    // The file is opened before anything is removed; a failed load changes nothing.
    if (!QZSaveGame::Load(fNumbers[index]))
        return;
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr)
        return;
    // The scene is not opened here: the request names this screen, and the manager calls AtBlack
    // once the picture is dark.
    screens->Ask(QZScreenRequest::Work(this, 0));
    fBusy = true;
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->RemoveListener(this);
    fListening = false;
}

// Swaps the running game for the loaded one. The old screens must be gone before LoadScene runs,
// and the main menu is the fallback.
void QZLoadScreen::AtBlack(int)
{
    QZMainMenu* menu = QZMainMenu::Get();
    if (menu != nullptr)
        menu->StopMusic();
    // Every screen leaves the stack (the load screen, shown, exits at once):
    // the saved scene stands alone on it, and whatever lay under the menu
    // (the old scene, a puzzle, a close-up, a cut scene) opens again only
    // when the loaded game asks for it.
    QZScreenManager* screens = QZScreenManager::Get();
    // This runs Exit on this screen, so the layout and the lists of saves are gone afterwards. The
    // code below works only with locals and the managers.
    if (screens != nullptr)
        screens->Clear();

    LStateManager* states = LStateManager::Get();
    LVector2 position;
    LVector2 direction;
    // The vector's y holds the world's z. If either number is missing the flag is false, and a
    // half-filled vector is never used.
    const bool hasPosition = Number(states, u"sta_playerpos_x", position.x) && Number(states, u"sta_playerpos_z", position.y);
    const bool hasDirection =
        Number(states, u"sta_playerdir_x", direction.x) && Number(states, u"sta_playerdir_z", direction.y);
    LString scene;
    LString viewpoint;
    const bool hasScene = Text(states, u"sta_currentscene", scene);
    const bool hasViewpoint = Text(states, u"sta_currentviewpoint", viewpoint);
    // Both are expected, but the code goes on without them: a missing scene leads to the main
    // menu, a missing viewpoint only skips SetViewpoint.
    if (!hasScene || !hasViewpoint)
        LASSERT_FAILURE(u"");

    QZSceneManager* scenes = QZSceneManager::Get();
    // hasScene is tested first, so LoadScene is never called with an empty name from a missing
    // state. A result of 0 counts as failure.
    const bool loaded = hasScene && scenes != nullptr && scenes->LoadScene(scene, true, true) != 0;
    if (loaded) {
        // Position, direction and viewpoint are applied after the load, and each only if it was
        // saved. The viewpoint goes to the scene that is now current.
        if (hasPosition)
            scenes->SetPlayerPosition(position);
        if (hasDirection)
            scenes->SetPlayerDirection(direction);
        if (QZScene* current = scenes->GetCurrentScene()) {
            if (hasViewpoint)
                current->SetViewpoint(viewpoint);
        }
    } else if (screens != nullptr && menu != nullptr) {
        // Nothing to play: the player gets the main menu rather than an empty screen.
        screens->PushScreen(menu);
    }
}

LString QZLoadScreen::ToString() const
{
    return FormatDump("QZLoadScreen", this);
}
