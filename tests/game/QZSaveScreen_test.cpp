#include "Doubles.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Input/LKeyboard.h"
#include "event/LEventManager.h"
#include "QZScreenManager.h"
#include "SaveLoadFixture.h"
#include "TextReading.h"
#include "menu/QZSaveField.h"
#include "menu/QZSaveScreen.h"

#include <algorithm>
#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Scan codes of the US layout.
constexpr int kA = 30, kB = 48, kC = 46;

// The save screen over a noted screen standing for the main menu.
class SaveScreenTest : public SaveLoadTest
{
protected:
    void Open()
    {
        fpMenu = new NotedScreen("menu", &fNotes);
        QZScreenManager::Get()->PushScreen(fpMenu);
        QZScreenManager::Get()->PushScreen(QZSaveScreen::Get());
        QZScreenManager::Get()->ShowTop();
        ASSERT_NE(QZSaveScreen::Get()->GetLayout(), nullptr);
    }
    void TearDown() override
    {
        SaveLoadTest::TearDown();
        delete fpMenu;
    }
    static void Type(std::initializer_list<int> aKeys)
    {
        for (int key : aKeys) {
            LKeyboard::Get()->KeyDown(key);
            LKeyboard::Get()->KeyUp(key);
        }
    }
    // The save button (300, 400, 200 x 40) and the cancel button (300, 460).
    static void ClickSave() { Click(400, 420); }
    static void ClickCancel() { Click(400, 480); }
    static QZScreen* Top() { return QZScreenManager::Get()->GetTopScreen(); }

    std::vector<std::string> fNotes;
    NotedScreen* fpMenu = nullptr;
};

const char* const kEntry1 = "game1\r\n\tdescription=abc\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=none\r\n";

TEST_F(SaveScreenTest, first_save_outside_a_case_writes_both_files_and_pops_the_screen)
{
    SetNumber("sta_selectedcase", 1);
    Open();
    EXPECT_TRUE(Exists(".filelist"));  // made empty at the entry
    EXPECT_EQ(FileText(".filelist"), "");
    Type({kA, kB, kC});
    ClickSave();
    EXPECT_EQ(FileText(".filelist"), kEntry1);
    // The empty inventory record, then the events, the states (the selected
    // case and the two case 1 map tags' "visible" states the map made for
    // it) and the game clock.
    EXPECT_EQ(FileBytes("game1.dat").size(), 394u);
    Frames(2000, 50);
    EXPECT_EQ(Top(), fpMenu);
    EXPECT_EQ(QZSaveScreen::Get()->GetLayout(), nullptr);

    // The next visit adds save 2 after save 1.
    QZScreenManager::Get()->PushFade(QZSaveScreen::Get());
    Frames(2000, 50);
    Type({kB, LKeyboard::kSpace, LKeyboard::kSpace});
    ClickSave();
    EXPECT_EQ(FileText(".filelist"), std::string(kEntry1) +
                                         "game2\r\n\tdescription=b  \r\n\ttimestamp=Not yet implemented\r\n"
                                         "\tthumbnail=none\r\n");
    EXPECT_TRUE(Exists("game2.dat"));
}

TEST_F(SaveScreenTest, an_empty_or_blank_name_writes_nothing_and_cancel_writes_nothing)
{
    Open();
    ClickSave();
    Type({LKeyboard::kSpace, LKeyboard::kSpace});
    ClickSave();
    Frames(1000, 50);
    EXPECT_EQ(Top(), QZSaveScreen::Get());
    EXPECT_EQ(FileText(".filelist"), "");
    EXPECT_FALSE(Exists("game1.dat"));
    ClickCancel();
    Frames(2000, 50);
    EXPECT_EQ(Top(), fpMenu);
    EXPECT_EQ(FileText(".filelist"), "");
    EXPECT_FALSE(Exists("game1.dat"));
}

// The field (293, 328, 215 x 18) lies in a white-framed dark box that the
// sample's background draws round it, and its typed letters show in it; the
// place's picture is drawn from its viewpoint, not one colour.
TEST_F(SaveScreenTest, the_name_field_shows_in_its_box_and_the_place_in_its_picture)
{
    SetText("sta_currentscene", "case01/riverbank");
    SetText("sta_currentviewpoint", "vp01");
    QZSaveScreen::Get()->Enter();
    const uint32_t inside = DrawnPixel(296, 337);
    EXPECT_EQ(inside, 0x101424u);
    EXPECT_EQ(Pixel(293 - 6, 337), 0xFFFFFFu);
    EXPECT_EQ(Pixel(293 + 215 + 5, 337), 0xFFFFFFu);
    EXPECT_EQ(Pixel(400, 328 - 6), 0xFFFFFFu);
    EXPECT_EQ(Pixel(400, 328 + 18 + 5), 0xFFFFFFu);
    std::set<uint32_t> colours;
    for (int y = 95; y < 95 + 100; y += 10)
        for (int x = 265; x < 265 + 160; x += 10)
            colours.insert(Pixel(x, y));
    EXPECT_GT(colours.size(), 8u);
    Type({kA, kB, kC});
    Frame(0);
    bool ink = false;
    for (int x = 293; x < 330 && !ink; ++x)
        for (int y = 330; y < 344 && !ink; ++y)
            ink = Pixel(x, y) != inside;
    EXPECT_TRUE(ink);
    // As many letters as the field takes read whole in the box, 3 pixels or
    // more inside its frame (whose inside runs from (289, 324) to (510, 347)).
    for (int i = 0; i < 30; ++i)
        Type({kA});
    const std::function<void()> draw = [] { Frame(0); };
    EXPECT_THAT(textreading::Faults(draw), ::testing::IsEmpty());
    Frame(0);
    int left = 800, right = -1, top = 600, bottom = -1;
    for (int y = 324; y <= 347; ++y)
        for (int x = 289; x <= 510; ++x)
            if (Pixel(x, y) != inside) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left);
    EXPECT_GE(left - 289, 3);
    EXPECT_GE(510 - right, 3);
    EXPECT_GE(top - 324, 3);
    EXPECT_GE(347 - bottom, 3);
}

TEST_F(SaveScreenTest, the_viewpoint_thumbnail_is_shown_and_named_in_the_entry)
{
    struct Case
    {
        const char* scene;
        const char* viewpoint;
        const char* thumbnail;
        uint32_t colour;
    };
    for (const Case& c : {Case{"case01/riverbank", "vp_bridge", "case01_riverbank_bridge.bmp", 0x3C3CC8},
                          Case{"office", "vp_desk", "office_desk.bmp", 0xC87828},
                          Case{"case01/riverbank", "vp_nowhere", "none", 0}}) {
        SCOPED_TRACE(c.scene + std::string(" ") + c.viewpoint);
        SetText("sta_currentscene", c.scene);
        SetText("sta_currentviewpoint", c.viewpoint);
        QZSaveScreen::Get()->Enter();
        EXPECT_EQ(QZSaveScreen::Get()->GetThumbnailName(), LString(c.thumbnail));
        LIDisplayObject* picture = nullptr;
        QZSaveScreen::Get()->GetLayout()->RemoveMember(LString(u"thumbnail_sprite"), &picture);
        if (c.colour != 0) {
            ASSERT_NE(picture, nullptr);
            QZSaveScreen::Get()->GetLayout()->AddMember(picture, true);
            EXPECT_EQ(DrawnPixel(265 + 1, 95 + 1), c.colour);
            EXPECT_EQ(DrawnPixel(265 + 230, 95 + 172), c.colour);
            EXPECT_NE(DrawnPixel(265 + 234, 95 + 60), c.colour);
        } else {
            EXPECT_EQ(picture, nullptr);
        }
        QZSaveScreen::Get()->Exit();
    }
    SetText("sta_currentscene", "case01/riverbank");
    SetText("sta_currentviewpoint", "vp_bank");
    Open();
    Type({kA});
    ClickSave();
    EXPECT_THAT(FileText(".filelist"), HasSubstr("\tthumbnail=case01_riverbank_bank.bmp\r\n"));
}

// A place's picture shows what the game has opened there, drawn over it as
// the events stand and named with it: the boathouse's dark doorway, the
// lock box's lid raised on the alley's table, the warehouse door slid
// open (sample pictures: a point of each in the picture, its colour shut
// and open). The events raised stay for the cases after.
TEST_F(SaveScreenTest, the_picture_of_a_place_shows_what_was_opened_there)
{
    struct Case
    {
        const char* scene;
        const char* viewpoint;
        const char16_t* raised;  // the event raised before, or null
        const char* thumbnail;
        int x, y;  // a point of the thing in the picture
        uint32_t colour;
    };
    const char* const kLanding = "case01_riverbank_vp02.bmp";
    const std::string boathouse = std::string(kLanding) + "+case01_riverbank_vp02_boathouse_open.tga@160,45";
    const char* const kAlley = "case01_riverbank_vp03.bmp+case01_riverbank_vp03_safe_door.tga@74,51";
    const std::string lockBox = std::string(kAlley) + "+case01_riverbank_vp03_lockbox_open.tga@57,114";
    const Case cases[] = {
        {"case01/riverbank", "vp02", nullptr, kLanding, 169, 59, 0x20140C},
        {"case01/riverbank", "vp03", nullptr, kAlley, 65, 119, 0x8D816F},
        {"case01/riverbank", "vp02", u"evt_boathouse_opened", boathouse.c_str(), 169, 59, 0x161412},
        {"case01/riverbank", "vp03", u"evt_cu_1fd03_opened", lockBox.c_str(), 65, 119, 0x5A5A6C},
        {"case01/riverbank", "vp02", nullptr, boathouse.c_str(), 169, 59, 0x161412},
        {"case01/harbour", "vp01", nullptr, "case01_harbour_vp01.bmp", 43, 81, 0x2B2219},
        {"case01/harbour", "vp01", u"evt_warehouse_door_used",
         "case01_harbour_vp01.bmp+case01_harbour_vp01_warehouse_open.tga@30,57", 43, 81, 0x161412},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thumbnail);
        if (c.raised != nullptr)
            LEventManager::Get()->AddEvent(LString(c.raised), 0, true);
        SetText("sta_currentscene", c.scene);
        SetText("sta_currentviewpoint", c.viewpoint);
        QZSaveScreen::Get()->Enter();
        EXPECT_EQ(QZSaveScreen::Get()->GetThumbnailName(), LString(c.thumbnail));
        EXPECT_EQ(DrawnPixel(265 + c.x, 95 + c.y), c.colour);
        QZSaveScreen::Get()->Exit();
    }
    SetText("sta_currentscene", "case01/riverbank");
    SetText("sta_currentviewpoint", "vp03");
    Open();
    Type({kA});
    ClickSave();
    EXPECT_THAT(FileText(".filelist"), HasSubstr("\tthumbnail=" + lockBox + "\r\n"));
}

TEST_F(SaveScreenTest, a_game_file_that_cannot_be_written_keeps_the_screen_and_the_list)
{
    Open();
    std::filesystem::create_directories(fRoot / "game" / "game1.dat");
    Type({kA});
    ClickSave();
    Frames(1000, 50);
    EXPECT_EQ(Top(), QZSaveScreen::Get());
    EXPECT_EQ(FileText(".filelist"), "");
    EXPECT_THAT(LogLines().back(), HasSubstr("Unable to create game save file."));
}

} // namespace VEXA_FILE_NAMESPACE
