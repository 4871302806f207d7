/*
 * Shows the screen on which the player names and stores a save, with a picture of the current
 * place. Enter reads the list of saves, builds the layout with a focused text field and looks up
 * the thumbnail; OnButtonEvent then passes list, text and thumbnail to QZSaveGame::Save.
 * fThumbnail links the two steps, so the save records the picture that was looked up on entering.
 * The list outlives Exit and is replaced on the next Enter, whereas the layout and the field in it
 * are deleted on leaving.
 */
#include "menu/QZSaveScreen.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LImage.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "menu/QZMenuButton.h"
#include "menu/QZSaveField.h"
#include "menu/QZSaveGame.h"
#include "menu/QZThumbnail.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"

#include <initializer_list>

QZSaveScreen* QZSaveScreen::sInstance = nullptr;

// Makes the screen on first use and registers it with the cleaner at that moment only, so repeated
// calls add it once.
QZSaveScreen* QZSaveScreen::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZSaveScreen();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

QZSaveScreen::QZSaveScreen() : fpLayout(nullptr), fpField(nullptr), fpList(nullptr), fThumbnail(u"none") {}

// Exit does nothing without a layout, so it may run here even if the screen was already left. The
// list is deleted separately, because Exit keeps it.
QZSaveScreen::~QZSaveScreen()
{
    Exit();
    delete fpList;
    fpList = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

void QZSaveScreen::Deactivate() {}

// The layout leaves the display before it is deleted, so the display keeps no dead member. The
// field goes with the layout, and its own destructor takes it off mouse, keyboard and frame
// manager.
void QZSaveScreen::Exit()
{
    if (fpLayout == nullptr)
        return;
    if (LDisplayManager* display = LDisplayManager::Get())
        display->RemoveMember(fpLayout);
    delete fpLayout;
    fpLayout = nullptr;
    fpField = nullptr;
}

namespace {

// Answers a copy of a string state. apFound tells a state that is missing or of another type from
// one holding empty text; the type is checked before the cast, which relies on it.
LString StateText(LStateManager* apStates, const char16_t* apId, bool* apFound)
{
    LIState* state = apStates != nullptr ? apStates->GetState(LString(apId)) : nullptr;
    *apFound = state != nullptr && state->GetType() == LIState::TYPE_STRING && state->GetValue() != nullptr;
    return *apFound ? *static_cast<const LString*>(state->GetValue()) : LString();
}

} // namespace

// Finds the picture by group, place and viewpoint, and answers "none" as soon as one of the two
// states or the place is missing. Scene "case2/lab" gives the keys "case2" and "lab"; scene
// "lobby" gives "allCases" and "lobby".
LString QZSaveScreen::LookUpThumbnail()
{
    LPropertyList thumbs;
    thumbs.LoadFromFile(LString(u"//textures/menu/thumbnails/thumbs.txt"), true);
    LStateManager* states = LStateManager::Get();
    bool found = false;
    const LString scene = StateText(states, u"sta_currentscene", &found);
    if (!found)
        return LString(u"none");
    LString key1(u"allCases");
    LString key2 = scene;
    if (scene.GetLength() >= 4 && scene.Substring(0, 4, 0).EqualsIgnoreCase(u"case")) {
        const int slash = scene.Find(u"/", 0);
        // A case scene without a slash becomes the group key as a whole and leaves the place key
        // empty.
        key1 = slash >= 0 ? scene.Substring(0, slash, 0) : scene;
        key2 = slash >= 0 ? scene.Substring(slash + 1, scene.GetLength() - slash - 1, 0) : LString();
    }
    LPropertyList* group = thumbs.GetList(key1);
    group = group != nullptr ? group->GetList(key2) : nullptr;
    const LString viewpoint = StateText(states, u"sta_currentviewpoint", &found);
    if (group == nullptr || !found)
        return LString(u"none");
    // What the game has changed there (a door opened, a thing taken away)
    // is drawn over the place's picture, and named with it.
    return QZThumbnail::Choose(group->GetList(viewpoint));
}

// Calling Exit first makes a second Enter harmless, since the former layout is gone before a new
// one is made. The texture root is switched while the pieces are built and put back on both ways
// out.
void QZSaveScreen::Enter()
{
    Exit();
    LIFileSystem* files = LIFileSystem::Get();
    const LString listPath(QZSaveGame::kListPath);
    if (files != nullptr && !files->FileExists(listPath, true))
        files->CreateFile(listPath, true);
    delete fpList;
    fpList = LNEW LPropertyList();
    // Null is kept on purpose instead of an empty list: it tells Save that the file could not be
    // read, and Save then refuses to replace it.
    if (fpList != nullptr && !fpList->LoadFromFile(listPath, true)) {
        delete fpList;
        fpList = nullptr;
    }

    LTextureManager* textures = LTextureManager::Get();
    // Remembered here because the root is shared by all users of the texture manager and must be
    // the same again after this method.
    const LString root = textures != nullptr ? textures->GetRoot() : LString();
    if (textures != nullptr)
        textures->SetRoot(LString(u"//textures/menu"));

    LPropertyList file;
    file.LoadFromFile(LString(u"//textures/menu/save_screen_layout.txt"), true);
    fpLayout = LNEW LDisplayGroup();
    if (fpLayout == nullptr) {
        if (textures != nullptr)
            textures->SetRoot(root);
        return;
    }
    fpLayout->SetId(LString(u"savescreen_layout"));
    for (const char16_t* path : {u"save_screen.g01-background", u"save_screen.g03-black_background"}) {
        if (LDisplayGroup* group = LLayoutBuilder::BuildGroup(file.GetList(LString(path)), true)) {
            if (!fpLayout->AddMember(group, true))
                delete group;
        }
    }

    if (LDisplayGroup* buttons =
            QZMenuButton::CreateGroup(u"save_buttons", file.GetList(LString(u"save_screen.g02-buttons")), this)) {
        if (!fpLayout->AddMember(buttons, true))
            delete buttons;
    }

    LDisplayGroup* areas = LNEW LDisplayGroup();
    if (areas != nullptr) {
        areas->SetId(LString(u"text_areas"));
        areas->SetPosition(0.0f, 0.0f);
        areas->SetRelativeZ(15.0f);
        fpField = LNEW QZSaveField();
        if (fpField != nullptr) {
            fpField->SetId(LString(u"textfield"));
            fpField->SetPosition(293.0f, 328.0f);
            fpField->SetSize(215.0f, 18.0f);
            LFontManager* fonts = LFontManager::Get();
            // Without the font the field still takes text, but cannot measure it: no width limit
            // applies and the cursor stays at 0.
            fpField->Create(fonts != nullptr ? fonts->GetFont(LString(u"twcenmt14white")) : nullptr);
            // Focus is given only once the group has taken the field, so a refused field is
            // deleted without having joined the keyboard.
            if (areas->AddMember(fpField, true)) {
                fpField->SetFocus(true);
            } else {
                delete fpField;
                fpField = nullptr;
            }
        }
    }

    fThumbnail = LookUpThumbnail();
    unsigned int handle = 0;
    if (textures != nullptr && !fThumbnail.EqualsIgnoreCase(u"none")) {
        // The thumbnail's name is also the texture id, so a picture shown before is found again
        // and its image is not built a second time.
        handle = textures->GetHandle(fThumbnail);
        if (handle == 0) {
            LImage* image = nullptr;
            if (QZThumbnail::CreateImage(fThumbnail, &image) && image != nullptr)
                handle = textures->CreateTexture(fThumbnail, image);
            delete image;
        }
    }
    // Without a texture the screen simply lacks the picture; saving still works and records
    // fThumbnail as it is.
    if (handle != 0) {
        if (LSprite* picture = LNEW LSprite()) {
            picture->SetId(LString(u"thumbnail_sprite"));
            picture->SetTexture(handle, nullptr, nullptr);
            picture->SetRelativeZ(-10.0f);
            picture->SetPosition(265.0f, 95.0f);
            if (!fpLayout->AddMember(picture, true))
                delete picture;
        }
    }

    if (areas != nullptr && !fpLayout->AddMember(areas, true))
        delete areas;
    if (textures != nullptr)
        textures->SetRoot(root);
    // The layout joins the display last, when it is complete.
    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpLayout);
}

// Acts on event 4 only. Every id other than "cancel" is taken as the wish to save, so a further
// button in the layout would need its own branch before that point.
void QZSaveScreen::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != 4)
        return;
    QZScreenManager* screens = QZScreenManager::Get();
    // A click while the screens change is ignored: it would ask the screen
    // to leave a second time.
    if (screens == nullptr || screens->IsBusy())
        return;
    if (aButtonId.EqualsIgnoreCase(u"cancel")) {
        screens->LeaveFade(this);
        return;
    }
    if (fpField == nullptr)
        return;
    const LString text = fpField->GetText();
    LString trimmed = text;
    // The trimmed copy serves only to recognise a blank name: three spaces shrink to length 0 and
    // nothing is saved. "ab  " passes, and is stored with its trailing spaces because text, not
    // trimmed, goes to Save.
    while (trimmed.GetLength() > 0) {
        const char16_t last = trimmed.GetChars()[trimmed.GetLength() - 1];
        if (last != u' ' && last != u'\t' && last != u'\n' && last != u'\r')
            break;
        trimmed = LString(trimmed.GetChars(), trimmed.GetLength() - 1);
    }
    if (trimmed.GetLength() == 0)
        return;
    // After a failed save the screen stays open with the text still in the field, so the player
    // can try again or cancel.
    if (!QZSaveGame::Save(fpList, text, fThumbnail))
        return;
    // The next save of this visit numbers after this one.
    delete fpList;
    fpList = QZSaveGame::LoadList();
    screens->LeaveFade(this);
}

LString QZSaveScreen::ToString() const
{
    return FormatDump("QZSaveScreen", this);
}
