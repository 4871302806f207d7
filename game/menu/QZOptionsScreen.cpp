/*
 * Runs the options menu: it builds the layout from a text file, shows the stored options in it and
 * writes them back on request. Enter builds the pieces and joins the mouse, the mouse handlers
 * drag the slider, and OnButtonEvent answers clicks by button id. Until "save", the choices live
 * only in fSkill, the toggles and the slider's position, and QZOptions stays as it was. The
 * buttons and the slider belong to the layout and end with it, while the toggles are deleted
 * separately.
 */
#include "menu/QZOptionsScreen.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "Render/LTextureManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "menu/QZMainMenu.h"
#include "menu/QZMenuButton.h"
#include "menu/QZOptionToggle.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"
#include "util/QZTextureRoot.h"

#include <algorithm>
#include <iterator>

namespace {

// Length of the slider's track, 655 - 340 = 315, by which x and volume are converted into each
// other.
constexpr float kSliderSpan = QZOptionsScreen::kSliderRight - QZOptionsScreen::kSliderLeft;

} // namespace

QZOptionsScreen* QZOptionsScreen::sInstance = nullptr;

// The cleaner is told only when an instance is made, so later calls do not register it again. If
// no instance could be made, the pointer stays null and the next call tries once more.
QZOptionsScreen* QZOptionsScreen::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZOptionsScreen();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

QZOptionsScreen::QZOptionsScreen()
    : fpLayout(nullptr), fpSkillButtons{}, fSkill(1), fpToggles{}, fpSlider(nullptr), fDragging(false),
      fOnMouse(false)
{
}

// The mouse is left first, since it would otherwise go on calling a deleted listener. Clearing
// sInstance lets a later Get() make a new screen instead of returning a dead pointer.
QZOptionsScreen::~QZOptionsScreen()
{
    ListenToMouse(false);
    DeleteToggles();
    if (fpLayout != nullptr) {
        if (LDisplayManager* display = LDisplayManager::Get())
            display->RemoveMember(fpLayout);
        delete fpLayout;
    }
    if (sInstance == this)
        sInstance = nullptr;
}

// fOnMouse records whether this screen is registered, so asking twice for the same state changes
// nothing. Without a mouse the flag keeps its value, and a later call can try again.
void QZOptionsScreen::ListenToMouse(bool aListen)
{
    if (aListen == fOnMouse)
        return;
    LMouse* mouse = aListen ? LMouse::Get() : LMouse::GetExisting();
    if (mouse == nullptr)
        return;
    if (aListen)
        mouse->AddListener(this, 0.0f);
    else
        mouse->RemoveListener(this);
    fOnMouse = aListen;
}

void QZOptionsScreen::DeleteToggles()
{
    // The loop variable refers to the array slot itself, so the null is stored there and a second
    // call has nothing left to delete.
    for (QZOptionToggle*& toggle : fpToggles) {
        delete toggle;
        toggle = nullptr;
    }
}

QZOptionToggle* QZOptionsScreen::GetToggle(int aIndex) const
{
    return aIndex >= 0 && aIndex < kToggleCount ? fpToggles[aIndex] : nullptr;
}

QZMenuButton* QZOptionsScreen::GetSkillButton(int aSkill) const
{
    return aSkill >= 0 && aSkill < 3 ? fpSkillButtons[aSkill] : nullptr;
}

// Discards what an earlier build left, then fills a new layout piece by piece. A piece whose list
// is missing is left out, and one that the layout refuses is deleted here, because the layout has
// not taken it over.
void QZOptionsScreen::Build()
{
    if (fpLayout != nullptr) {
        if (LDisplayManager* display = LDisplayManager::Get())
            display->RemoveMember(fpLayout);
        delete fpLayout;
    }
    DeleteToggles();
    std::fill(std::begin(fpSkillButtons), std::end(fpSkillButtons), nullptr);
    fpSlider = nullptr;
    fDragging = false;

    fpLayout = LNEW LDisplayGroup();
    if (fpLayout == nullptr)
        return;
    fpLayout->SetId(LString(u"optionsscreen_layout"));
    QZTextureRoot root(u"//textures/menu");

    LPropertyList* file = LNEW LPropertyList();
    if (file == nullptr || !file->LoadFromFile(LString(u"//textures/menu/options_screen_layout.txt"), true))
        LASSERT_FAILURE(u"");
    const LPropertyList* noList = nullptr;
    auto list = [&](const char16_t* apPath) { return file != nullptr ? file->GetList(LString(apPath)) : noList; };

    if (LDisplayGroup* background = LLayoutBuilder::BuildGroup(list(u"groups.g01-background"), true)) {
        if (!fpLayout->AddMember(background, true))
            delete background;
    }
    if (LDisplayGroup* buttons = QZMenuButton::CreateGroup(u"options_buttons", list(u"groups.g02-buttons"), this, nullptr, 0)) {
        if (!fpLayout->AddMember(buttons, true))
            delete buttons;
    }
    if (LDisplayGroup* skills =
            QZMenuButton::CreateGroup(u"skill_buttons", list(u"groups.g03-skill_buttons"), this, fpSkillButtons, 3)) {
        if (!fpLayout->AddMember(skills, true)) {
            delete skills;
            // These pointers lead into the group just deleted; ChooseSkill below would otherwise
            // highlight dead buttons.
            std::fill(std::begin(fpSkillButtons), std::end(fpSkillButtons), nullptr);
        }
    }
    QZOptions* options = QZOptions::Get();
    // Comes after the buttons are made so that the highlight reaches them. Without options the
    // choice is 1, "medium".
    ChooseSkill(options != nullptr ? options->GetSkill() : 1);

    const LPropertyList* toggles = list(u"groups.g04-option_toggles");
    // Stops at the shorter of array and list: with four entries, toggles 4 and 5 stay null and
    // "save" leaves options 4 and 5 alone.
    for (int i = 0; toggles != nullptr && i < kToggleCount && i < toggles->GetCount(); ++i) {
        fpToggles[i] = LNEW QZOptionToggle();
        if (fpToggles[i] == nullptr)
            continue;
        fpToggles[i]->Create(toggles->GetListAt(i), fpLayout);
        fpToggles[i]->SetState(options != nullptr && options->GetOption(i) != 0 ? 1 : 0);
    }

    fpSlider = LLayoutBuilder::BuildSprite(list(u"groups.g05-audio_slider"));
    if (fpSlider != nullptr) {
        if (!fpLayout->AddMember(fpSlider, true)) {
            delete fpSlider;
            fpSlider = nullptr;
        } else {
            const float volume = options != nullptr ? options->volume : 1.0f;
            // A volume of 0.5 gives x = 0.5 * 315 + 340 = 497.5; y stays as the layout set it.
            fpSlider->SetPosition(volume * kSliderSpan + kSliderLeft, fpSlider->GetPosition().y);
        }
    }

    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpLayout);
    delete file;
}

// Sets the highlight of all three buttons, so the former choice loses it. The number is kept even
// when buttons are missing, and reaches the options only through "save".
void QZOptionsScreen::ChooseSkill(int aSkill)
{
    fSkill = aSkill;
    for (int i = 0; i < 3; ++i) {
        if (fpSkillButtons[i] != nullptr)
            fpSkillButtons[i]->SetHilighted(i == aSkill);
    }
}

void QZOptionsScreen::Enter()
{
    Build();
    ListenToMouse(true);
}

// Undoes Enter. The nulled pointers make the getters answer null between visits and keep the next
// Build or the destructor from deleting the layout twice.
void QZOptionsScreen::Exit()
{
    ListenToMouse(false);
    fDragging = false;
    if (fpLayout != nullptr) {
        if (LDisplayManager* display = LDisplayManager::Get())
            display->RemoveMember(fpLayout);
        delete fpLayout;
        fpLayout = nullptr;
    }
    fpSlider = nullptr;
    std::fill(std::begin(fpSkillButtons), std::end(fpSkillButtons), nullptr);
    DeleteToggles();
}

void QZOptionsScreen::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != 4)
        return;
    // The position in this array is the skill number, the same as the index into fpSkillButtons:
    // "hard" gives 2.
    const char16_t* const skills[] = {u"easy", u"medium", u"hard"};
    for (int i = 0; i < 3; ++i) {
        if (aButtonId.EqualsIgnoreCase(skills[i])) {
            ChooseSkill(i);
            return;
        }
    }
    QZScreenManager* screens = QZScreenManager::Get();
    if (aButtonId.EqualsIgnoreCase(u"back")) {
        if (screens != nullptr)
            screens->LeaveFade(this);
    } else if (aButtonId.EqualsIgnoreCase(u"save")) {
        // What the layout lacks keeps its stored value.
        if (QZOptions* options = QZOptions::Get()) {
            options->SetSkill(fSkill);
            for (int i = 0; i < kToggleCount; ++i) {
                if (fpToggles[i] != nullptr)
                    options->SetOption(i, fpToggles[i]->GetState() != 0 ? 1 : 0);
            }
            // Reverses the conversion in Build: x = 418.75 gives 78.75 / 315 = 0.25.
            if (fpSlider != nullptr)
                options->volume = (fpSlider->GetPosition().x - kSliderLeft) / kSliderSpan;
            options->Save();
        }
        if (screens != nullptr)
            screens->LeaveFade(this);
    }
}

void QZOptionsScreen::OnButtonDown(int)
{
    LMouse* mouse = LMouse::Get();
    if (fpSlider != nullptr && mouse != nullptr && fpSlider->HitTest(mouse->GetPosition()))
        fDragging = true;
}

// Moves the slider only during a drag begun by OnButtonDown. Clamping x keeps the volume within 0
// to 1: a pointer at 700 puts the slider at 655, full volume. Only the music changes here;
// options->volume waits for "save".
void QZOptionsScreen::OnMouseMove(const LVector2& aPosition)
{
    if (!fDragging || fpSlider == nullptr)
        return;
    const float x = std::min(std::max(aPosition.x, kSliderLeft), kSliderRight);
    fpSlider->SetPosition(x, fpSlider->GetPosition().y);
    QZMainMenu* menu = QZMainMenu::Get();
    if (menu != nullptr && menu->GetMusic() != nullptr)
        menu->GetMusic()->SetVolume((x - kSliderLeft) / kSliderSpan);
}

// Ends the drag wherever the pointer is, so letting go beside the slider also counts.
void QZOptionsScreen::OnButtonUp(int)
{
    fDragging = false;
}

LString QZOptionsScreen::ToString() const
{
    return FormatDump("QZOptionsScreen", this);
}
