#include "Doubles.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LIFont.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "LPolygon.h"
#include "LVector2.h"
#include "TextReading.h"
#include "QZScreenManager.h"
#include "SaveLoadFixture.h"
#include "event/LEventManager.h"
#include "menu/QZLoadScreen.h"
#include "menu/QZMainMenu.h"
#include "menu/QZSaveGame.h"
#include "menu/QZSaveScreen.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZPDA.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "time/LGameClock.h"
#include "ui/QZScreenFader.h"
#include "util/QZOptions.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The load screen over the main menu, both entered as after the menu's
// "load_game" button.
class LoadScreenTest : public SaveLoadTest
{
protected:
    void Open()
    {
        QZScreenManager* screens = QZScreenManager::Get();
        if (screens->FindScreen(QZMainMenu::Get()) < 0) {
            screens->PushScreen(QZMainMenu::Get());
            screens->ShowTop();
        }
        ASSERT_TRUE(screens->PushFade(QZLoadScreen::Get()));
        Frames(1000, 50);
        ASSERT_EQ(screens->GetTopScreen(), QZLoadScreen::Get());
        ASSERT_NE(QZLoadScreen::Get()->GetLayout(), nullptr);
    }
    // A list of saves 1..aCount, "save" + N each, with the thumbnail of the office.
    void WriteList(int aCount) const
    {
        std::ofstream out(fRoot / "game" / ".filelist", std::ios::binary);
        for (int n = 1; n <= aCount; ++n)
            out << "game" << n << "\r\n\tdescription=save" << n
                << "\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=office_desk.bmp\r\n";
    }
    static std::string SlotText(int aSlot)
    {
        const LString text = QZLoadScreen::Get()->GetSlotText(aSlot);
        std::string narrow;
        for (int i = 0; i < text.GetLength(); ++i)
            narrow += static_cast<char>(text.GetChars()[i]);
        return narrow;
    }
    static std::vector<int> Page()
    {
        std::vector<int> saves;
        for (int i = 0; i < QZLoadScreen::kSlots; ++i) {
            const int save = QZLoadScreen::Get()->GetSlotSave(i);
            const std::string expected = save > 0 ? "save" + std::to_string(save) : "";
            EXPECT_EQ(SlotText(i), expected) << "slot " << i;
            saves.push_back(save);
        }
        return saves;
    }
    static void ClickSlot(int aSlot, int aButton = 1)
    {
        static const float places[6][2] = {{25, 65}, {265, 65}, {505, 65}, {25, 315}, {265, 315}, {505, 315}};
        Click(places[aSlot][0] + 80, places[aSlot][1] + 60, aButton);
    }
    static void ClickButton(const char* apId)
    {
        const std::string id = apId;
        if (id == "load")
            Click(660, 560);
        else if (id == "cancel")
            Click(140, 560);
        else if (id == "up_arrow")
            Click(775, 120);
        else
            Click(775, 420);
    }
    static int Selected() { return QZLoadScreen::Get()->GetSelected(); }
    static std::string Text(const char* apId)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apId));
        if (state == nullptr || state->GetType() != LIState::TYPE_STRING)
            return "<none>";
        const LString* value = static_cast<LString*>(state->GetValue());
        std::string text;
        for (int i = 0; i < value->GetLength(); ++i)
            text += static_cast<char>(value->GetChars()[i]);
        return text;
    }
    static std::vector<std::string> CallsFrom(const std::string& aPrefix)
    {
        std::vector<std::string> found;
        for (const std::string& call : doubles::Calls())
            if (call.rfind("QZSceneManager::LoadScene", 0) == 0 || call.rfind("QZSceneManager::SetPlayer", 0) == 0
                || call.rfind("QZScene::", 0) == 0 || call.rfind(aPrefix, 0) == 0)
                found.push_back(call);
        return found;
    }
};

TEST_F(LoadScreenTest, seven_saves_page_by_three_and_selection_follows_the_rules)
{
    WriteList(7);
    Open();
    EXPECT_EQ(QZLoadScreen::Get()->GetSaveCount(), 7);
    EXPECT_THAT(Page(), ElementsAre(1, 2, 3, 4, 5, 6));
    // The pictures stand in their slots.
    EXPECT_EQ(DrawnPixel(25 + 2, 65 + 2), 0xC87828u);
    EXPECT_EQ(DrawnPixel(505 + 150, 315 + 110), 0xC87828u);

    ClickSlot(1, 2);  // a right click
    EXPECT_EQ(Selected(), -1);
    ClickSlot(1);
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(QZLoadScreen::Get()->GetBracket(1)->IsLocalVisible());
    ClickButton("up_arrow");  // on page one: the selection stays
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(QZLoadScreen::Get()->GetBracket(1)->IsLocalVisible());

    ClickButton("down_arrow");
    EXPECT_THAT(Page(), ElementsAre(4, 5, 6, 7, 0, 0));
    EXPECT_EQ(Selected(), -1);
    EXPECT_FALSE(QZLoadScreen::Get()->GetBracket(1)->IsLocalVisible());
    ClickSlot(4);  // an empty slot
    EXPECT_EQ(Selected(), -1);
    // The last save is in view: the page goes no further.
    ClickButton("down_arrow");
    EXPECT_THAT(Page(), ElementsAre(4, 5, 6, 7, 0, 0));
    ClickButton("up_arrow");
    EXPECT_THAT(Page(), ElementsAre(1, 2, 3, 4, 5, 6));
}

// The page arrows are drawn greyed, and a click on one does nothing, while
// every save fits the six slots (none, one, six). With more saves than fit,
// the pages go a row at a time from the first row down to the page whose
// bottom row holds the last save, and no further: the arrow toward an end
// the page stands at is drawn greyed, the other lit. The save screen lists
// no saves and draws no arrow, however many saves there are.
TEST_F(LoadScreenTest, each_page_arrow_is_lit_only_while_the_page_can_move_its_way)
{
    // The arrows' faces (inside their white edges): lit, greyed and lit
    // under the pointer.
    constexpr uint32_t kLit = 0x4040A0u, kGreyed = 0x505050u, kOver = 0x82BEFFu;
    const int x = 764;
    const int up = 104, down = 404;
    const auto handClick = [](float aX, float aY) {
        LMouse::Get()->MoveTo(LVector2(aX, aY));
        LMouse::Get()->ButtonDown(1);
        Frames(100, 50);
        LMouse::Get()->ButtonUp(1);
        Frames(300, 50);
    };
    QZScreenManager* screens = QZScreenManager::Get();
    for (const int saves : {0, 1, 6, 7, 8, 10}) {
        SCOPED_TRACE(saves);
        const bool scrolls = saves > QZLoadScreen::kSlots;
        // The first save of the last page: rows of three, two rows a page.
        const int last = std::max(0, (saves + 2) / 3 - 2) * 3;
        WriteList(saves);
        LMouse::Get()->MoveTo(LVector2(400, 20));
        Open();
        Frame(0);
        EXPECT_EQ(Pixel(x, up), kGreyed);
        EXPECT_EQ(Pixel(x, down), scrolls ? kLit : kGreyed);
        // Down as far as it goes, and once more.
        for (int click = 0; click <= last / 3; ++click)
            handClick(775, 420);
        EXPECT_EQ(QZLoadScreen::Get()->GetFirst(), last);
        if (scrolls) {
            // The last save stands in the bottom row.
            EXPECT_GE(saves - 1 - last, 3);
            EXPECT_EQ(QZLoadScreen::Get()->GetSlotSave(saves - 1 - last), saves);
        }
        Frame(0);
        EXPECT_EQ(Pixel(x, down), kGreyed) << "under the pointer";
        EXPECT_EQ(Pixel(x, up), scrolls ? kLit : kGreyed);
        for (int click = 0; click <= last / 3; ++click)
            handClick(775, 120);
        EXPECT_EQ(QZLoadScreen::Get()->GetFirst(), 0);
        Frame(0);
        EXPECT_EQ(Pixel(x, up), kGreyed) << "under the pointer";
        EXPECT_EQ(Pixel(x, down), scrolls ? kLit : kGreyed);
        if (scrolls) {
            LMouse::Get()->MoveTo(LVector2(775, 420));
            Frame(0);
            EXPECT_EQ(Pixel(x, down), kOver);
        }
        ClickButton("cancel");
        Frames(1000, 50);
        ASSERT_EQ(screens->GetTopScreen(), QZMainMenu::Get());

        ASSERT_TRUE(screens->PushFade(QZSaveScreen::Get()));
        Frames(1000, 50);
        ASSERT_EQ(screens->GetTopScreen(), QZSaveScreen::Get());
        Frame(0);
        for (const int y : {up, down})
            for (const uint32_t arrow : {kLit, kGreyed, kOver})
                EXPECT_NE(Pixel(x, y), arrow) << y;
        Click(400, 480);
        Frames(1000, 50);
        ASSERT_EQ(screens->GetTopScreen(), QZMainMenu::Get());
    }
}

TEST_F(LoadScreenTest, loading_restores_the_save_and_rebuilds_the_stack_around_the_scene_at_black)
{
    SetNumber("sta_selectedcase", 1);
    SetText("sta_currentscene", "case01/riverbank");
    SetText("sta_currentviewpoint", "vp_bank");
    SetText("sta_currentskillsetting", "hard");
    SetNumber("sta_playerpos_x", 3);
    SetNumber("sta_playerpos_z", -4);
    SetNumber("sta_playerdir_x", 0);
    SetNumber("sta_playerdir_z", 1);
    LEventManager::Get()->AddEvent(LString(u"evt_found"), 0, false);
    QZInventoryPanel* inventory = QZPDA::Get()->GetInventoryPanel();
    ASSERT_TRUE(inventory->AddItem(LString(u"knife")));
    ASSERT_TRUE(inventory->AddItem(LString(u"rope")));
    ASSERT_TRUE(inventory->AddItem(LString(u"knife_CL")));
    ASSERT_TRUE(QZSaveGame::Save(LString(u"abc"), LString(u"case01_riverbank_bank.bmp")));

    SetText("sta_currentscene", "case01/elsewhere");
    SetNumber("sta_later", 1);
    LEventManager::Get()->RemoveAllEvents();
    LEventManager::Get()->AddEvent(LString(u"evt_later"), 0, false);
    inventory->Clear();
    LGameClock::Get()->SetCurrentClock(0);
    QZOptions::Get()->SetSkill(1);
    doubles::LoadableScene() = "case01/riverbank";

    Open();
    ASSERT_NE(QZMainMenu::Get()->GetMusic(), nullptr);
    ClickButton("load");  // nothing selected: nothing happens
    EXPECT_EQ(Text("sta_currentscene"), "case01/elsewhere");
    ClickSlot(0);
    ClickButton("load");

    // Restored at once, before the fade.
    EXPECT_EQ(Text("sta_currentscene"), "case01/riverbank");
    EXPECT_FALSE(LStateManager::Get()->HasState(LString(u"sta_later")));
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_found")));
    EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(u"evt_later")));
    EXPECT_EQ(doubles::Inventory(1), (std::vector<doubles::InventoryItem>{{0, "knife"}, {1, "rope"}}));
    EXPECT_EQ(doubles::Inventory(3), (std::vector<doubles::InventoryItem>{{0, "knife_cl"}}));
    EXPECT_EQ(LGameClock::Get()->GetCurrentClock(), 1);
    EXPECT_EQ(Text("sta_currentskillsetting"), "medium");
    EXPECT_TRUE(CallsFrom("-").empty());

    Frames(1000, 50);
    EXPECT_EQ(QZMainMenu::Get()->GetMusic(), nullptr);
    EXPECT_EQ(QZLoadScreen::Get()->GetLayout(), nullptr);
    EXPECT_THAT(CallsFrom("-"), ElementsAre("QZSceneManager::LoadScene(case01/riverbank,1,1)",
                                            "QZSceneManager::SetPlayerPosition 3 -4",
                                            "QZSceneManager::SetPlayerDirection 0 1",
                                            "QZScene::SetViewpoint(vp_bank)"));
    // The stack was empty when the scene loaded.
    EXPECT_EQ(doubles::StackAtLoad(), 0);
    // The picture fades back in.
    Frames(1000, 50);
    EXPECT_NE(DrawnPixel(400, 300), 0x000000u);
}

TEST_F(LoadScreenTest, a_save_without_a_loadable_scene_comes_back_to_the_main_menu)
{
    SetNumber("sta_selectedcase", 1);
    ASSERT_TRUE(QZSaveGame::Save(LString(u"abc"), LString()));
    Open();
    ClickSlot(0);
    ClickButton("load");
    Frames(1000, 50);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), QZMainMenu::Get());
    EXPECT_NE(QZMainMenu::Get()->GetLayout(), nullptr);
    Frames(1000, 50);
    EXPECT_NE(DrawnPixel(400, 300), 0x000000u);
}

// A load (of a save that names no scene, so that the main menu comes back)
// meets another request on its way: a screen pushed while it fades out is
// pushed at its black, after the load, over the main menu, which is on the
// stack once, and the picture fades in once and stays clear; a fade that
// another user of the fader takes from it still ends the load at black (the
// load fades to black again once that user's fade is over).
TEST_F(LoadScreenTest, a_load_meeting_a_switch_or_a_taken_fade_leaves_one_menu_and_a_clear_picture)
{
    SetNumber("sta_selectedcase", 1);
    ASSERT_TRUE(QZSaveGame::Save(LString(u"abc"), LString()));
    QZScreenManager* screens = QZScreenManager::Get();
    QZScreenFader* fader = QZScreenFader::Get();
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "the load's fade taken" : "a screen pushed on the way");
        Open();
        ClickSlot(0);
        ClickButton("load");
        Frame(100);
        ASSERT_TRUE(screens->IsBusy());
        std::vector<std::string> notes;
        NotedScreen other("other", &notes);
        FaderTaker taker;
        if (taken)
            taker.Start(true);
        else
            ASSERT_TRUE(screens->PushFade(&other));
        int darkenings = 0;
        bool clear = false;
        for (int t = 0; t < 3000 && !(screens->IsIdle() && !taker.busy); t += 10) {
            Frame(10);
            if (clear && !fader->IsClear())
                ++darkenings;
            clear = fader->IsClear() && !fader->IsFading();
        }
        ASSERT_TRUE(screens->IsIdle());
        // (The taker's own fade in and out comes before the load's.)
        if (!taken)
            EXPECT_EQ(darkenings, 0);
        EXPECT_EQ(QZLoadScreen::Get()->GetLayout(), nullptr);
        int menus = 0;
        for (int i = 0; i < screens->GetCount(); ++i)
            menus += screens->GetScreenAt(i) == QZMainMenu::Get() ? 1 : 0;
        EXPECT_EQ(menus, 1);
        EXPECT_EQ(screens->FindScreen(QZLoadScreen::Get()), -1);
        if (taken) {
            EXPECT_EQ(screens->GetTopScreen(), QZMainMenu::Get());
            EXPECT_NE(QZMainMenu::Get()->GetLayout(), nullptr);
        } else {
            EXPECT_EQ(screens->GetTopScreen(), &other);
            EXPECT_THAT(notes, ElementsAre("other.Enter"));
            screens->RemoveScreen(&other);
            ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 1000));
        }
        EXPECT_EQ(screens->GetShownScreen(), QZMainMenu::Get());
        EXPECT_TRUE(fader->IsClear());
        EXPECT_EQ(fader->GetListener(), nullptr);
    }
}

TEST_F(LoadScreenTest, a_missing_save_file_changes_nothing_and_the_screen_stays_usable)
{
    WriteList(2);
    SetNumber("sta_keep", 5);
    LEventManager::Get()->AddEvent(LString(u"evt_keep"), 0, false);
    SetNumber("sta_selectedcase", 1);
    ASSERT_TRUE(QZPDA::Get()->GetInventoryPanel()->AddItem(LString(u"knife")));
    Open();
    ClickSlot(1);
    ClickButton("load");
    EXPECT_THAT(LogLines().back(), HasSubstr("ASSERT FAILURE: "));
    EXPECT_THAT(LogLines().back(), HasSubstr("Unable to create game load file."));
    EXPECT_TRUE(LStateManager::Get()->HasState(LString(u"sta_keep")));
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_keep")));
    EXPECT_EQ(doubles::Inventory(1).size(), 1u);
    Frames(1000, 50);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), QZLoadScreen::Get());
    ClickButton("cancel");
    Frames(1000, 50);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), QZMainMenu::Get());
}

TEST_F(LoadScreenTest, a_save_file_that_fails_to_read_still_loads_with_what_the_managers_hold)
{
    WriteList(1);
    {
        std::ofstream out(fRoot / "game" / "game1.dat", std::ios::binary);
        out << "ab";  // cut off inside the first count
    }
    SetNumber("sta_gone", 5);
    Open();
    ClickSlot(0);
    ClickButton("load");
    EXPECT_FALSE(LStateManager::Get()->HasState(LString(u"sta_gone")));
    EXPECT_EQ(Text("sta_currentskillsetting"), "medium");
    Frames(1000, 50);
    // The screen does not stay over emptied managers: at black the game
    // goes on, here back to the main menu as the save names no scene.
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), QZMainMenu::Get());
}

TEST_F(LoadScreenTest, cancel_waits_for_an_idle_screen_manager)
{
    WriteList(1);
    Open();
    std::vector<std::string> notes;
    NotedScreen other("other", &notes);
    ASSERT_TRUE(QZScreenManager::Get()->PushFade(&other));
    ClickButton("cancel");  // the manager is switching screens
    Frames(1000, 50);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 3);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), &other);
    QZScreenManager::Get()->RemoveScreen(&other);
}


// Each save's name reads just under its picture: letters ten pixels high or
// more, a few pixels below the picture's foot, whole, clear of the next
// slot, with the longest name the save screen's field takes (26 letters).
TEST_F(LoadScreenTest, every_name_reads_just_under_its_picture)
{
    {
        std::ofstream out(fRoot / "game" / ".filelist", std::ios::binary);
        for (int n = 1; n <= 6; ++n)
            out << "game" << n << "\r\n\tdescription=" << (n == 1 ? std::string(26, 'W') : "save" + std::to_string(n))
                << "\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=office_desk.bmp\r\n";
    }
    Open();
    const std::function<void()> draw = [] { Frame(0); };
    EXPECT_THAT(textreading::Faults(draw), ::testing::IsEmpty());
    LDisplayGroup* layout = QZLoadScreen::Get()->GetLayout();
    for (int slot = 0; slot < QZLoadScreen::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        auto* name = dynamic_cast<LTextArea*>(layout->GetMember(LString(u"saveText_") + slot));
        auto* picture = dynamic_cast<LSprite*>(layout->GetMember(LString(u"thumbnail_") + slot));
        ASSERT_TRUE(name != nullptr && picture != nullptr);
        LPolygon box;
        ASSERT_TRUE(picture->GetBoundaryPolygon(box));
        float foot = 0.0f, right = 0.0f;
        for (int i = 0; i < box.GetNumPoints(); ++i) {
            foot = std::max(foot, box.GetPoint(i).y);
            right = std::max(right, box.GetPoint(i).x);
        }
        const textreading::Reading reading = textreading::Read({name}, 0xFFFFFFu, draw);
        ASSERT_EQ(reading.lines.size(), 1u) << reading.Describe();
        EXPECT_GE(reading.lines[0].second - reading.lines[0].first + 1, 10) << reading.Describe();
        EXPECT_GE(reading.lines[0].first, foot + 2.0f) << reading.Describe();
        EXPECT_LE(reading.lines[0].first, foot + 30.0f) << reading.Describe();
        // Not past its own picture's right edge by more than the gap to the
        // next slot.
        EXPECT_LE(name->GetGlobalPosition().x + name->GetFont()->GetStringWidth(name->GetText()), right + 20.0f);
    }
}

// A save's picture shows what its name draws over the place: the open
// boathouse's dark doorway over the landing (sample pictures, a point of the
// doorway and its colour shut and open), at its place in the slot; a name
// whose overlay is missing shows the place alone, and one whose place is
// missing the stand-in picture.
TEST_F(LoadScreenTest, a_save_s_picture_draws_what_its_name_lays_over_the_place)
{
    {
        std::ofstream out(fRoot / "game" / ".filelist", std::ios::binary);
        const char* const names[] = {
            "case01_riverbank_vp02.bmp",
            "case01_riverbank_vp02.bmp+case01_riverbank_vp02_boathouse_open.tga@160,45",
            "case01_riverbank_vp02.bmp+missing.tga@160,45",
            "missing.bmp+case01_riverbank_vp02_boathouse_open.tga@160,45",
        };
        int n = 0;
        for (const char* name : names) {
            ++n;
            out << "game" << n << "\r\n\tdescription=save" << n
                << "\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=" << name << "\r\n";
        }
    }
    Open();
    ASSERT_EQ(QZLoadScreen::Get()->GetSaveCount(), 4);
    const int x = 169, y = 59;
    EXPECT_EQ(DrawnPixel(25 + x, 65 + y), 0x20140Cu);
    EXPECT_EQ(DrawnPixel(265 + x, 65 + y), 0x161412u);
    EXPECT_EQ(DrawnPixel(505 + x, 65 + y), 0x20140Cu);
    EXPECT_EQ(DrawnPixel(25 + x, 315 + y), DrawnPixel(25 + 2, 315 + 2)) << "the stand-in's one colour";
}

} // namespace VEXA_FILE_NAMESPACE
