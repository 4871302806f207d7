#include "Entry.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LTextArea.h"
#include "GraphicsFixture.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "SampleData.h"
#include "ShellFixture.h"
#include "Sound/LISoundPlayer.h"
#include "TestLog.h"
#include "TextReading.h"
#include "menu/QZMainMenu.h"
#include "menu/QZMenuButton.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformWindow.h"
#include "testing.h"
#include "ui/QZMessageBox.h"

#include <filesystem>

namespace VEXA_FILE_NAMESPACE {

// Every sample menu button is 200 x 40 at its position; the sample box is at
// (271, 199) with yes at (30, 162) and no at (147, 162), 80 x 24.
LVector2 MenuButtonCentre(const char16_t* apId)
{
    LDisplayGroup* layout = QZMainMenu::Get()->GetLayout();
    LIDisplayObject* button =
        layout != nullptr ? layout->GetMember(LString(u"mainmenu_buttons.") + apId) : nullptr;
    if (button == nullptr)
        return LVector2(-1.0f, -1.0f);
    const LVector2 at = button->GetPosition();
    return LVector2(at.x + 100.0f, at.y + 20.0f);
}

void ClickAt(const LVector2& aAt)
{
    LMouse::Get()->MoveTo(aAt);
    LMouse::Get()->ButtonDown(1);
    LMouse::Get()->ButtonUp(1);
}

const LVector2 kYes(271 + 30 + 40, 199 + 162 + 12);
const LVector2 kNo(271 + 147 + 40, 199 + 162 + 12);

class QuitQuestionTest : public ShellTest
{
};

TEST_F(QuitQuestionTest, NoLeavesTheMenuAndThePointerAsTheyWere)
{
    ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                 LString(u"//dataroot/textures/fonts/")));
    QZScreenManager* screens = QZScreenManager::Get();
    QZMainMenu* menu = QZMainMenu::Get();
    ASSERT_TRUE(screens->PushFade(menu));
    Frames(800, 50);
    LISoundPlayer* music = menu->GetMusic();
    ASSERT_NE(music, nullptr);
    const uint32_t menuPixel = DrawnPixel(300, 250);

    const LVector2 quit = MenuButtonCentre(u"quit");
    ClickAt(quit);
    EXPECT_EQ(LMouse::Get()->GetPosition(), quit);
    QZMessageBox* box = QZMessageBox::Get();
    ASSERT_TRUE(box->IsOpen());
    auto* text = dynamic_cast<LTextArea*>(box->GetGroup()->GetMember(LString(u"msgbox_text")));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), LString(u"Do you really want to quit?"));
    EXPECT_EQ(DrawnPixel(280, 210), 0x282848u); // the box over the menu
    // The menu under the box takes no click while it is open.
    ClickAt(MenuButtonCentre(u"options"));
    EXPECT_EQ(screens->GetTopScreen(), menu);

    ClickAt(kNo);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(LMouse::Get()->GetPosition(), kNo);
    EXPECT_EQ(screens->GetTopScreen(), menu);
    EXPECT_EQ(menu->GetMusic(), music);
    EXPECT_EQ(DrawnPixel(300, 250), menuPixel);
    // The menu hears the mouse again: quit asks once more.
    ClickAt(quit);
    EXPECT_TRUE(box->IsOpen());
    box->Close();
}

// The question as the player reads it over the menu: its white letters at
// 4.5:1 or more against every pixel touching them, on two lines parted by
// rows of the box.
TEST_F(QuitQuestionTest, TheQuestionReadsClearlyOnTwoLinesThatStandApart)
{
    ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                 LString(u"//dataroot/textures/fonts/")));
    ASSERT_TRUE(QZScreenManager::Get()->PushFade(QZMainMenu::Get()));
    Frames(800, 50);
    ClickAt(MenuButtonCentre(u"quit"));
    QZMessageBox* box = QZMessageBox::Get();
    ASSERT_TRUE(box->IsOpen());
    auto* text = dynamic_cast<LTextArea*>(box->GetGroup()->GetMember(LString(u"msgbox_text")));
    ASSERT_NE(text, nullptr);
    const textreading::Reading reading = textreading::Read({text}, 0xFFFFFFu, [] { Frame(0); });
    EXPECT_GT(reading.letterPixels, 200) << reading.Describe();
    EXPECT_GE(reading.contrast, 4.5) << reading.Describe();
    EXPECT_EQ(reading.lines.size(), 2u) << reading.Describe();
    EXPECT_GE(reading.gap, 3) << reading.Describe();
    box->Close();
}

// Once the menu is shown and faded in, clicks "quit" and then "yes" from
// inside a frame, as a player would.
class QuitClicker : public LFrameListener
{
public:
    void OnFrame() override
    {
        QZScreenManager* screens = QZScreenManager::Get();
        const float now = LITimer::Get()->GetTime();
        if (screens->GetTopScreen() != QZMainMenu::Get() || screens->IsBusy())
            return;
        if (menuSince < 0.0f)
            menuSince = now;
        if (now - menuSince < 0.5f)
            return;
        ++menuFrames;
        if (menuFrames == 2) {
            ClickAt(MenuButtonCentre(u"quit"));
            asked = QZMessageBox::Get()->IsOpen();
        } else if (menuFrames == 4) {
            ClickAt(kYes);
        } else if (menuFrames == 20) {
            // "yes" did not end the loop: close the window so the test ends.
            stillRunning = true;
            auto* platform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
            compat::testing::RequestClose(platform->GetWindow()->GetHandle());
        }
    }
    float menuSince = -1.0f;
    int menuFrames = 0;
    bool asked = false;
    bool stillRunning = false;
};

class QuitProgramTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        std::filesystem::create_directory_symlink(sampledata::Folder(), "data");
    }
    // The program's window and its class end with the process; the next
    // test of the same process runs the program again.
    void TearDown() override
    {
        compat::testing::EndWindows();
        LogTest::TearDown();
    }
};

TEST_F(QuitProgramTest, YesEndsTheMainLoopAndTheProgramShutsDown)
{
    QuitClicker clicker;
    LFrameManager::Get()->AddListener(&clicker, 0.0f);
    EXPECT_EQ(GameMain(nullptr, "", 1), 0);
    EXPECT_TRUE(clicker.asked);
    EXPECT_GE(clicker.menuFrames, 4);
    EXPECT_FALSE(clicker.stillRunning);
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), ::testing::HasSubstr("Unavailable in release mode."));
}

} // namespace VEXA_FILE_NAMESPACE
