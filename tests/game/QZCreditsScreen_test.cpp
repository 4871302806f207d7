#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LTextArea.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "ShellFixture.h"
#include "Sound/LISoundPlayer.h"
#include "menu/QZCreditsScreen.h"
#include "menu/QZMainMenu.h"
#include "SampleData.h"
#include "Gdi/LSprite.h"
#include <fstream>
#include "stdlib/LIFileSystem.h"
#include "stdlib/LITimer.h"
#include "testing.h"
#include "TestText.h"
#include "TextReading.h"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <filesystem>
#include <utility>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// The sample credits: three captioned snapshots (city, harbour, riverbank),
// each a photograph 20 in from the top left of a transparent picture shown
// at (0, 0), and two pages, the first of two blocks of two lines.
class CreditsTest : public ShellTest
{
protected:
    void SetUp() override
    {
        compat::testing::RunMixerOnManualClock(true);
        ShellTest::SetUp();
        if (fWithFonts) {
            ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                         LString(u"//dataroot/textures/fonts/")));
        }
        compat::testing::CaptureMixerOutput(true);
    }
    void TearDown() override
    {
        compat::testing::CaptureMixerOutput(false);
        ShellTest::TearDown();
        compat::testing::RunMixerOnManualClock(false);
    }
    static float Now() { return LITimer::Get()->GetTime(); }
    // A point of the sky of each snapshot, and each sky's colour; the
    // pictures' transparent margin leaves the corner black.
    static constexpr int kSkyX = 40, kSkyY = 40, kMargin = 10;
    static constexpr uint32_t kCitySky = 0x1E285Au, kHarbourSky = 0xF0AA6Eu;
    bool fWithFonts = true;
    // The menu, then its "credits" button; frames of 10 ms until the credits
    // are entered. Gives the time of entry.
    float OpenCredits()
    {
        QZScreenManager* screens = QZScreenManager::Get();
        if (screens->FindScreen(QZMainMenu::Get()) < 0)
            EXPECT_TRUE(screens->PushFade(QZMainMenu::Get()));
        Frames(800, 50);
        LIDisplayObject* button =
            QZMainMenu::Get()->GetLayout()->GetMember(LString(u"mainmenu_buttons.credits"));
        EXPECT_NE(button, nullptr);
        if (button == nullptr)
            return 0.0f;
        LMouse::Get()->MoveTo(button->GetPosition() + LVector2(100, 20));
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
        EXPECT_EQ(QZMainMenu::Get()->GetMusic(), nullptr);
        for (int i = 0; i < 200 && QZCreditsScreen::Get()->GetLayout() == nullptr; ++i)
            Frame(10);
        EXPECT_EQ(screens->GetTopScreen(), QZCreditsScreen::Get());
        return Now();
    }
    static double Loudness()
    {
        compat::testing::TakeMixerOutput();
        Frame(100);
        const std::vector<float> samples = compat::testing::TakeMixerOutput();
        double sum = 0.0;
        for (float s : samples)
            sum += double(s) * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
    }
};

TEST_F(CreditsTest, PicturesAndPagesCrossFadeInTurn)
{
    const float entered = OpenCredits();
    QZCreditsScreen* credits = QZCreditsScreen::Get();
    ASSERT_EQ(credits->GetPictureCount(), 3);
    ASSERT_EQ(credits->GetPageCount(), 2);
    EXPECT_EQ(credits->GetPictureIndex(), -1);
    EXPECT_GT(Loudness(), 0.01); // the credits music plays

    // The first cross-fade starts 1 s after entry.
    while (!credits->IsFading() && Now() - entered < 2.0f)
        Frame(10);
    EXPECT_NEAR(Now() - entered, 1.0f, 0.015f);
    EXPECT_EQ(DrawnPixel(kSkyX, kSkyY), 0x000000u);
    for (int i = 0; i < 10; ++i)
        Frame(31);
    const uint32_t half = DrawnPixel(kSkyX, kSkyY);
    EXPECT_NEAR(Red(half), Red(kCitySky) / 2, 1);
    EXPECT_NEAR(Green(half), Green(kCitySky) / 2, 1);
    EXPECT_NEAR(Blue(half), Blue(kCitySky) / 2, 1);
    for (int i = 0; i < 10; ++i)
        Frame(31);
    EXPECT_FALSE(credits->IsFading());
    EXPECT_EQ(DrawnPixel(kSkyX, kSkyY), kCitySky);
    EXPECT_EQ(DrawnPixel(kMargin, kMargin), 0x000000u);

    // Each pair holds 5 s after its fade, then the next fade starts.
    std::vector<std::pair<int, int>> shown = {{credits->GetPictureIndex(), credits->GetPageIndex()}};
    for (int n = 0; n < 3; ++n) {
        const float settled = Now();
        while (!credits->IsFading() && Now() - settled < 6.0f)
            Frame(10);
        EXPECT_NEAR(Now() - settled, 5.0f, 0.015f);
        shown.emplace_back(credits->GetPictureIndex(), credits->GetPageIndex());
        while (credits->IsFading())
            Frame(31);
    }
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 1}, {2, 0}, {0, 1}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(DrawnPixel(kSkyX, kSkyY), kCitySky); // the city again, the harbour hidden
}

TEST_F(CreditsTest, APageIsCentredLineByLine)
{
    OpenCredits();
    LDisplayGroup* layout = QZCreditsScreen::Get()->GetLayout();
    ASSERT_NE(layout, nullptr);
    auto* page = dynamic_cast<LDisplayGroup*>(layout->GetMember(LString(u"screen_0")));
    ASSERT_NE(page, nullptr);
    LIFont* font = LFontManager::Get()->GetFont(LString(u"frizquadrata24"));
    ASSERT_NE(font, nullptr);
    const char16_t* const ids[] = {u"id_0_0", u"id_0_1", u"id_1_0", u"id_1_1"};
    const char16_t* const lines[] = {u"Written by", u"The Team", u"Music", u"The Band"};
    float h = 0.0f;
    for (int i = 0; i < 4; ++i) {
        auto* area = dynamic_cast<LTextArea*>(page->GetMember(LString(ids[i])));
        ASSERT_NE(area, nullptr) << i;
        h = area->GetLineHeight();
        const int width = static_cast<int>(font->GetStringWidth(LString(lines[i])));
        const float y = h * (i % 2) + (i / 2) * (2 * h + 30);
        EXPECT_EQ(area->GetPosition(), LVector2(float((800 - width) / 2), y)) << i;
    }
    ASSERT_GT(h, 0.0f);
    // A third block of one line says how to leave.
    EXPECT_EQ(page->GetPosition(), LVector2(0.0f, float((600 - int(5 * h + 90)) / 2)));
}

TEST_F(CreditsTest, ClicksStayAKeyReturnsEvenWhenPressedDuringAFade)
{
    OpenCredits();
    QZScreenManager* screens = QZScreenManager::Get();
    // Right after entry the fade-in still runs: a key then is not lost, the
    // credits leave once it has ended.
    ASSERT_TRUE(screens->IsBusy());
    LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
    LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
    Frames(1000, 50);
    EXPECT_EQ(screens->GetTopScreen(), QZMainMenu::Get());
    EXPECT_EQ(screens->GetCount(), 1);

    OpenCredits();
    Frames(400, 50);
    ASSERT_EQ(screens->GetTopScreen(), QZCreditsScreen::Get());
    LMouse::Get()->MoveTo(LVector2(400, 300));
    LMouse::Get()->ButtonDown(1);
    LMouse::Get()->ButtonUp(1);
    Frames(1000, 50);
    EXPECT_EQ(screens->GetTopScreen(), QZCreditsScreen::Get());

    LKeyboard::Get()->KeyDown(30);
    LKeyboard::Get()->KeyUp(30);
    Frames(1000, 50);
    EXPECT_EQ(screens->GetTopScreen(), QZMainMenu::Get());
    EXPECT_EQ(QZCreditsScreen::Get()->GetLayout(), nullptr);
    EXPECT_EQ(QZCreditsScreen::Get()->GetMusic(), nullptr);
    EXPECT_NE(QZMainMenu::Get()->GetMusic(), nullptr);
    // Gone from the keyboard: another key does nothing more.
    LKeyboard::Get()->KeyDown(30);
    Frames(1000, 50);
    EXPECT_EQ(screens->GetTopScreen(), QZMainMenu::Get());
}

class CreditsWithoutFontsTest : public CreditsTest
{
protected:
    CreditsWithoutFontsTest() { fWithFonts = false; }
};

TEST_F(CreditsWithoutFontsTest, AMissingPictureIsLeftOutAndAMissingFontDrawsNothing)
{
    // The sample credits with a picture that does not exist between the
    // first two, in a texture folder of the test's own.
    std::filesystem::create_directories("own/menu");
    {
        std::ofstream out("own/menu/credits.txt", std::ios::binary);
        out << "credits\n\timages\n\t\ti01\n\t\t\tfile=credits_city.tga\n"
               "\t\ti02\n\t\t\tfile=nowhere.tga\n\t\ti03\n\t\t\tfile=credits_harbour.tga\n"
               "\tscreens\n\t\ts01\n\t\t\tentries\n\t\t\t\tb01\n\t\t\t\t\tl01=Line\n"
               // Lines go by position: a key with a dot is a line too.
               "\t\t\t\t\tv1.5=Dotted\n";
    }
    const std::filesystem::path menu = std::filesystem::path(sampledata::Folder()) / "textures" / "menu";
    for (const char* name : {"credits_city.tga", "credits_harbour.tga", "main_menu_layout.txt", "main_menu_back.tga"})
        std::filesystem::create_symlink(menu / name, std::filesystem::path("own/menu") / name);
    // The main menu's button pictures, one set per button.
    for (const auto& entry : std::filesystem::directory_iterator(menu))
        if (entry.path().filename().string().rfind("button_", 0) == 0)
            std::filesystem::create_symlink(entry.path(), std::filesystem::path("own/menu") / entry.path().filename());
    LString cwd;
    LIFileSystem::Get()->GetWorkingDirectory(cwd);
    LIFileSystem::Get()->Mount(LString(u"//textures"), cwd + u"/own");

    OpenCredits();
    QZCreditsScreen* credits = QZCreditsScreen::Get();
    ASSERT_EQ(credits->GetPictureCount(), 2);
    LDisplayGroup* layout = credits->GetLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_NE(layout->GetMember(LString(u"credits_sprite_2")), nullptr);
    auto* page = dynamic_cast<LDisplayGroup*>(layout->GetMember(LString(u"screen_0")));
    ASSERT_NE(page, nullptr);
    auto* line = dynamic_cast<LTextArea*>(page->GetMember(LString(u"id_0_0")));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPosition().x, 400.0f); // measured as 0 wide
    const char16_t* const texts[] = {u"Line", u"Dotted"};
    for (int k = 0; k < 2; ++k) {
        auto* area = dynamic_cast<LTextArea*>(page->GetMember(LString(u"id_0_") + k));
        ASSERT_NE(area, nullptr) << k;
        EXPECT_EQ(area->GetText(), LString(texts[k])) << k;
    }

    const float entered = Now();
    while (Now() - entered < 7.5f)
        Frame(31);
    // The second fade went from the city straight to the harbour.
    EXPECT_EQ(credits->GetPictureIndex(), 1);
    EXPECT_EQ(DrawnPixel(kSkyX, kSkyY), kHarbourSky);
    EXPECT_EQ(DrawnPixel(400, 300), 0x000000u);
}

// Every page, once it has faded in, says in its last line that a key
// leaves the screen (a click does not), in the same place on every page,
// and every line of it reads.
TEST_F(CreditsTest, EveryPageSaysThatAKeyLeavesIt)
{
    OpenCredits();
    QZCreditsScreen* credits = QZCreditsScreen::Get();
    LDisplayGroup* layout = credits->GetLayout();
    ASSERT_NE(layout, nullptr);
    const std::function<void()> draw = [] { Frame(0); };
    std::vector<float> places;
    for (int page = 0; page < credits->GetPageCount(); ++page) {
        SCOPED_TRACE(page);
        const float start = Now();
        while ((credits->IsFading() || credits->GetPageIndex() != page) && Now() - start < 8.0f)
            Frame(31);
        ASSERT_EQ(credits->GetPageIndex(), page);
        std::vector<std::string> texts;
        LTextArea* leave = nullptr;
        for (const auto& [area, path] : textreading::DrawnAreas()) {
            texts.push_back(Narrow(area->GetText()));
            if (texts.back() == "Press any key to return")
                leave = area;
        }
        ASSERT_NE(leave, nullptr) << ::testing::PrintToString(texts);
        places.push_back(leave->GetGlobalPosition().y);
        EXPECT_THAT(textreading::Faults(draw), ::testing::IsEmpty());
    }
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], places[1]);
}

} // namespace VEXA_FILE_NAMESPACE
