/*
 * Tests the options screen from the outside: the mouse clicks and drags at positions of the sample
 * layout, and the results are read from the widgets, the options file, the drawn pixels and the
 * loudness of the mixer's output. The file is a 32-byte record that the tests write beforehand or
 * compare afterwards. The mixer runs on a manual clock, so sound advances with the stepped frames
 * and can be measured. Saving, going back and a layout with parts missing are each followed
 * through to the bytes on disk.
 */
#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "ShellFixture.h"
#include "SampleData.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "menu/QZMainMenu.h"
#include "menu/QZMenuButton.h"
#include "menu/QZOptionToggle.h"
#include "menu/QZOptionsScreen.h"
#include "stdlib/LIFileSystem.h"
#include "testing.h"
#include "util/QZOptions.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// The sample options layout: menu buttons 120 x 30 (save at (500, 530),
// back (660, 530), easy (200, 100), medium (340, 100), hard (480, 100));
// toggle i has "on" at (400, 180 + 40 i) and "off" at (460, ...), 40 x 20;
// the slider is 10 x 30 at y 460.
const LVector2 kSave(560, 545), kBack(720, 545);
// Gives the centre of a skill button. Skill 2 is at x 260 + 280 = 540, the middle of a button that
// spans 480 to 600.
LVector2 Skill(int aSkill)
{
    return LVector2(260.0f + 140.0f * aSkill, 115.0f);
}
// Gives the centre of one half of a toggle. Index 2 with "on" is (420, 270), the middle of a 40 x
// 20 button at (400, 260).
LVector2 Toggle(int aIndex, bool aOn)
{
    return LVector2(aOn ? 420.0f : 480.0f, 190.0f + 40.0f * aIndex);
}

// //dataroot is a folder of the test's own, whose game/ holds the options.
class OptionsScreenTest : public ShellTest
{
protected:
    void SetUp() override
    {
        // The manual clock is switched on before the shell is set up and off after it is torn
        // down, so the shell's whole life runs on it. Capturing is nested inside that span.
        compat::testing::RunMixerOnManualClock(true);
        ShellTest::SetUp();
        std::filesystem::create_directories("player/game");
        LString cwd;
        LIFileSystem::Get()->GetWorkingDirectory(cwd);
        // Maps the virtual root to the same folder that FileBytes and WriteFile reach by a
        // relative path, so both sides work on one file.
        LIFileSystem::Get()->Mount(LString(u"//dataroot"), cwd + u"/player");
        compat::testing::CaptureMixerOutput(true);
    }
    void TearDown() override
    {
        compat::testing::CaptureMixerOutput(false);
        ShellTest::TearDown();
        compat::testing::RunMixerOnManualClock(false);
    }

    // A missing file yields an empty vector, so a comparison with a record then fails on its
    // contents.
    static std::vector<uint8_t> FileBytes()
    {
        std::ifstream in("player/game/.options", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const std::vector<uint8_t>& aBytes)
    {
        std::ofstream out("player/game/.options", std::ios::binary);
        out.write(reinterpret_cast<const char*>(aBytes.data()), aBytes.size());
    }
    static void Click(const LVector2& aAt)
    {
        LMouse::Get()->MoveTo(aAt);
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
    }
    // The main menu, then its "options" button, each faded in.
    void OpenOptions()
    {
        QZScreenManager* screens = QZScreenManager::Get();
        ASSERT_TRUE(screens->PushFade(QZMainMenu::Get()));
        Frames(800, 50);
        LIDisplayObject* button =
            QZMainMenu::Get()->GetLayout()->GetMember(LString(u"mainmenu_buttons.options"));
        ASSERT_NE(button, nullptr);
        Click(button->GetPosition() + LVector2(100, 20));
        Frames(800, 50);
        ASSERT_EQ(screens->GetTopScreen(), QZOptionsScreen::Get());
        // SliderX dereferences the slider without a check, so its presence is settled here for the
        // tests that open the screen this way.
        ASSERT_NE(QZOptionsScreen::Get()->GetSlider(), nullptr);
    }
    // Presses at height 475, the middle of the slider's 460 to 490. The drag takes hold only if
    // aFromX lies on the slider's 10 pixels at that moment, so callers have to know where it
    // stands.
    static void Drag(float aFromX, float aToX)
    {
        LMouse::Get()->MoveTo(LVector2(aFromX, 475));
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->MoveTo(LVector2(aToX, 475));
        LMouse::Get()->ButtonUp(1);
    }
    // Root mean square of what the mixer put out over the next 100 ms.
    static double Loudness()
    {
        // Throws away what was captured before, so that the mean covers just the next 100 ms.
        compat::testing::TakeMixerOutput();
        Frame(100);
        const std::vector<float> samples = compat::testing::TakeMixerOutput();
        double sum = 0.0;
        for (float s : samples)
            sum += double(s) * s;
        // No samples count as silence, which also avoids a division by zero.
        return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
    }
    static float SliderX() { return QZOptionsScreen::Get()->GetSlider()->GetPosition().x; }
};

// Skill, six flags and the volume as the file stores them, written by hand.
const std::vector<uint8_t> kHardFlagsHalf = {
    0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x00, 0, 0, 0, 0x01, 0, 0, 0,
    0x00, 0, 0, 0, 0x00, 0, 0, 0, 0x01, 0, 0, 0, 0x00, 0x00, 0x00, 0x3F};
const std::vector<uint8_t> kEasyFirstFlagHalf = {
    0x00, 0, 0, 0, 0x01, 0, 0, 0, 0x00, 0, 0, 0, 0x00, 0, 0, 0,
    0x00, 0, 0, 0, 0x00, 0, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x3F};

TEST_F(OptionsScreenTest, SliderDragsWithinItsTrackAndSaveWritesTheRecord)
{
    OpenOptions(); // no file: skill 1, flags 0, volume 1
    EXPECT_EQ(SliderX(), 655.0f);
    EXPECT_EQ(DrawnPixel(660, 475), 0x00FF80u);
    const double full = Loudness();
    // The ratios below divide by this value, so the music must be audible at full volume.
    ASSERT_GT(full, 0.01);

    // The slider's left edge lands on the mouse's x itself. It is grabbed at 660, 5 pixels in, and
    // still ends at 497.5 and not at 492.5.
    Drag(660, 497.5f);
    EXPECT_EQ(SliderX(), 497.5f);
    const double half = Loudness();
    EXPECT_NEAR(half / full, 0.5, 0.05);
    // The slider now covers 497.5 to 507.5, so 502 grabs it.
    Drag(502, 700); // past the right end
    EXPECT_EQ(SliderX(), 655.0f);
    EXPECT_NEAR(Loudness() / full, 1.0, 0.05);
    Drag(300, 400); // beside the slider: nothing moves
    EXPECT_EQ(SliderX(), 655.0f);
    // Back to half volume, the value that the saved record is expected to hold.
    Drag(660, 497.5f);

    Click(Skill(2));
    // Clicking "off" stores a 1 and "on" stores a 0, so these clicks set flags 0, 2 and 5 in the
    // record.
    for (int i : {0, 2, 5})
        Click(Toggle(i, false));
    // State 2 marks the chosen skill button and state 4 one that is not chosen.
    EXPECT_EQ(QZOptionsScreen::Get()->GetSkillButton(2)->GetState(), 2);
    EXPECT_EQ(QZOptionsScreen::Get()->GetSkillButton(1)->GetState(), 4);
    EXPECT_TRUE(QZOptionsScreen::Get()->GetToggle(2)->GetSecond()->IsHilighted());
    EXPECT_FALSE(QZOptionsScreen::Get()->GetToggle(2)->GetFirst()->IsHilighted());
    Click(kSave);
    // No frame runs between the click and this check: the file must be written by the click
    // itself, not at the end of the fade.
    EXPECT_EQ(FileBytes(), kHardFlagsHalf);
    Frames(800, 50);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), QZMainMenu::Get());
    EXPECT_NEAR(Loudness() / full, 0.5, 0.05);
}

TEST_F(OptionsScreenTest, StoredValuesShowAndOnClearsAFlag)
{
    // The record has to be on disk before the screen opens, because the widgets are expected to
    // show its values.
    WriteFile(kEasyFirstFlagHalf);
    OpenOptions();
    EXPECT_EQ(SliderX(), 497.5f);
    QZOptionToggle* first = QZOptionsScreen::Get()->GetToggle(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetState(), 1);
    EXPECT_TRUE(first->GetSecond()->IsHilighted());
    EXPECT_FALSE(first->GetFirst()->IsHilighted());
    EXPECT_FALSE(QZOptionsScreen::Get()->GetToggle(1)->GetSecond()->IsHilighted());
    EXPECT_TRUE(QZOptionsScreen::Get()->GetToggle(1)->GetFirst()->IsHilighted());

    // The stored skill's button is hilighted and takes no click.
    QZMenuButton* easy = QZOptionsScreen::Get()->GetSkillButton(0);
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(easy->GetState(), 2);
    Click(Skill(0));
    EXPECT_EQ(easy->GetState(), 2);
    // The skill buttons exclude each other: choosing medium releases easy, which can then be
    // chosen again.
    Click(Skill(1));
    EXPECT_EQ(easy->GetState(), 4);
    Click(Skill(0));
    EXPECT_EQ(easy->GetState(), 2);

    Click(Toggle(0, true));
    EXPECT_EQ(first->GetState(), 0);
    EXPECT_TRUE(first->GetFirst()->IsHilighted());
    Click(kSave);
    std::vector<uint8_t> expected = kEasyFirstFlagHalf;
    // The skill takes bytes 0 to 3 and flag i starts at byte 4 + 4 * i, so byte 4 is the low byte
    // of flag 0.
    expected[4] = 0;
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(OptionsScreenTest, BackKeepsTheFileAndTheMenuRestoresTheStoredVolume)
{
    WriteFile(kEasyFirstFlagHalf);
    OpenOptions();
    LISoundPlayer* music = QZMainMenu::Get()->GetMusic();
    ASSERT_NE(music, nullptr);
    const double half = Loudness();
    // The stored half volume puts the slider at 497.5, so 502 grabs it; 655 is full volume, hence
    // twice the loudness.
    Drag(502, 655);
    EXPECT_NEAR(Loudness() / half, 2.0, 0.2);
    Click(Toggle(3, false));
    Click(Skill(2));
    Click(kBack);
    // Volume, flag 3 and skill were all changed on the screen, yet the file must still hold the
    // old record.
    EXPECT_EQ(FileBytes(), kEasyFirstFlagHalf);
    Frames(800, 50);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), QZMainMenu::Get());
    // The same player must still be running, so the two loudness values compare one piece of
    // music.
    EXPECT_EQ(QZMainMenu::Get()->GetMusic(), music);
    EXPECT_NEAR(Loudness() / half, 1.0, 0.1);
    // The options in memory must be back at the stored values too, not only the file.
    EXPECT_EQ(QZOptions::Get()->GetSkill(), 0);
    EXPECT_EQ(QZOptions::Get()->GetOption(3), 0);
    EXPECT_EQ(QZOptions::Get()->volume, 0.5f);
}

// Drops one entry of the list at aPath.
void Drop(LPropertyList& aLayout, const char16_t* apPath, const char16_t* apKey)
{
    LPropertyList* list = aLayout.GetList(LString(apPath));
    ASSERT_NE(list, nullptr);
    // Remove takes the element out of the list and hands it back through the pointer; deleting it
    // is then up to the caller.
    LPropertyListElement* element = nullptr;
    ASSERT_TRUE(list->Remove(LString(apKey), &element));
    delete element;
}

TEST_F(OptionsScreenTest, SaveKeepsWhatAShortLayoutLacks)
{
    // The sample layout without the "hard" button, toggles 2 to 5 and the
    // slider, in a texture folder of the test's own.
    LPropertyList layout;
    // Has to be read before //textures is mounted anew below, while the path still leads to the
    // sample's layout.
    ASSERT_TRUE(layout.LoadFromFile(LString(u"//textures/menu/options_screen_layout.txt"), true));
    Drop(layout, u"groups.g03-skill_buttons", u"b03-hard");
    // The keys count from one, so t03 is toggle 2.
    for (const char16_t* key : {u"t03", u"t04", u"t05", u"t06"})
        Drop(layout, u"groups.g04-option_toggles", key);
    Drop(layout, u"groups", u"g05-audio_slider");
    LString text;
    ASSERT_TRUE(layout.SaveToString(text));
    char* chars = nullptr;
    text.ToAnsi(&chars);
    ASSERT_NE(chars, nullptr);
    std::filesystem::create_directories("short/menu");
    {
        // The inner block closes the stream, so the layout is completely written before the folder
        // is mounted.
        std::ofstream out("short/menu/options_screen_layout.txt", std::ios::binary);
        out << chars;
    }
    // ToAnsi hands over an allocated array, which is released here once the file is written.
    delete[] chars;
    const std::filesystem::path menu = std::filesystem::path(sampledata::Folder()) / "textures" / "menu";
    for (const auto& file : std::filesystem::directory_iterator(menu)) {
        const std::filesystem::path own = std::filesystem::path("short/menu") / file.path().filename();
        // The shortened layout already stands under its own name and must not be linked over; the
        // other files of the menu folder are linked to the sample's.
        if (!std::filesystem::exists(own))
            std::filesystem::create_symlink(file.path(), own);
    }
    LString cwd;
    LIFileSystem::Get()->GetWorkingDirectory(cwd);
    // From here the menu's textures are looked up in the test's folder, which is why the links
    // above are needed.
    LIFileSystem::Get()->Mount(LString(u"//textures"), cwd + u"/short");

    WriteFile(kHardFlagsHalf);
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_TRUE(screens->PushFade(QZOptionsScreen::Get()));
    Frames(800, 50);
    QZOptionsScreen* options = QZOptionsScreen::Get();
    EXPECT_EQ(options->GetSlider(), nullptr);
    EXPECT_EQ(options->GetSkillButton(2), nullptr);
    EXPECT_EQ(options->GetToggle(2), nullptr);
    // Toggle 1 is still in the layout, which shows that only the dropped entries are gone.
    ASSERT_NE(options->GetToggle(1), nullptr);
    Drag(497.5f, 600); // no slider: nothing to drag
    Click(Toggle(0, true));
    Click(kSave);
    std::vector<uint8_t> expected = kHardFlagsHalf;
    expected[4] = 0; // flag 0 cleared; skill 2, flags 2 and 5 and volume 0.5 kept
    EXPECT_EQ(FileBytes(), expected);
}

} // namespace VEXA_FILE_NAMESPACE
