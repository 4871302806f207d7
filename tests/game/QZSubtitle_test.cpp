#include "Gdi/LFontRaster.h"
#include "Gdi/LTextArea.h"
#include "LImage.h"
#include "memory/LMemoryManager.h"
#include "Render/LIRasterizer.h"
#include "Render/LTextureManager.h"
#include "ShellFixture.h"
#include "TextReading.h"
#include "container/LColor.h"
#include "ui/QZSubtitle.h"
#include "util/QZOptions.h"

namespace {

class SubtitleTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A white picture under the strip: the black strip darkens it by its blend.
        LIRasterizer::Get()->SetClearColor(LColor(1.0f, 1.0f, 1.0f, 1.0f));
        // A font of the test's own: the font manager lives once per process.
        LImage* image = nullptr;
        ASSERT_TRUE(LImage::CreateImage(LString(u"//dataroot/textures/fonts/tahoma10.tga"), &image));
        LString characters;
        for (char16_t c = 32; c < 127; ++c)
            characters += LString(&c, 1);
        fpFont = LNEW LFontRaster(LString(u"subtitle_test"), characters, image, 15);
        delete image;
        ASSERT_NE(fpFont, nullptr);
    }

    void TearDown() override
    {
        ShellTest::TearDown();
        delete fpFont;
    }

    QZSubtitle* MakeBar()
    {
        QZSubtitle* bar = QZSubtitle::Get();
        if (bar != nullptr)
            bar->SetPosition(0.0f, 500.0f);
        return bar;
    }

    // A point of the strip right of any text: only the background covers it.
    static int Background() { return Red(DrawnPixel(790, 590)); }

    LIFont* fpFont = nullptr;
};

} // namespace

TEST_F(SubtitleTest, ShowFadesTheBackgroundToFortyPercentAndReportsShownAfterTheTextFade)
{
    // The background is the same file whatever texture root is current.
    LTextureManager::Get()->SetRoot(LString(u"//textures/menu"));
    QZSubtitle* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Background(), 255);
    ASSERT_TRUE(bar->SetText(LString(u"Hello"), fpFont));
    ASSERT_TRUE(bar->Show());
    EXPECT_FALSE(bar->IsShown());
    DrawnFrame(150);
    EXPECT_NEAR(Red(Pixel(790, 590)), 204, 3);
    DrawnFrame(150);
    EXPECT_NEAR(Red(Pixel(790, 590)), 153, 1);
    // Above the strip nothing is drawn.
    EXPECT_EQ(Pixel(400, 450), 0xFFFFFFu);
    EXPECT_FALSE(bar->IsShown());
    Frame(16);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_NEAR(Background(), 153, 1);
}

TEST_F(SubtitleTest, SkipNextHideSwallowsOneHideAndTheNextFadesOut)
{
    QZSubtitle* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetText(LString(u"Line"), fpFont);
    bar->Show();
    Frames(400, 50);
    ASSERT_TRUE(bar->IsShown());

    bar->SkipNextHide();
    bar->Hide();
    Frames(400, 50);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_NEAR(Background(), 153, 1);

    bar->Hide();
    DrawnFrame(150);
    EXPECT_NEAR(Red(Pixel(790, 590)), 204, 3);
    Frames(250, 50);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(Background(), 255);
}

TEST_F(SubtitleTest, SetTextDropsTheAppendedBlockAndAppendGoesFortyUnitsBelow)
{
    QZSubtitle* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->SetText(LString(u"One"), fpFont));
    ASSERT_TRUE(bar->AppendText(LString(u"Two"), fpFont));
    LIDisplayObject* appended = bar->GetMember(LString(u"textGroup.subtitle_appended"));
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(appended->GetPosition().y, 40.0f);
    ASSERT_TRUE(bar->AppendText(LString(u"Three"), fpFont));
    EXPECT_NE(bar->GetMember(LString(u"textGroup.subtitle_appended")), nullptr);

    ASSERT_TRUE(bar->SetText(LString(u"Four"), fpFont));
    EXPECT_EQ(bar->GetMember(LString(u"textGroup.subtitle_appended")), nullptr);
    EXPECT_NE(bar->GetMember(LString(u"textGroup.subtitle")), nullptr);
}

TEST_F(SubtitleTest, WithSubtitlesOffShowSucceedsAndTheBarStaysHidden)
{
    QZOptions::Get()->SetOption(0, 1);
    QZSubtitle* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetText(LString(u"Quiet"), fpFont);
    EXPECT_TRUE(bar->Show());
    Frames(400, 50);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(Background(), 255);
}

TEST_F(SubtitleTest, HideNowMakesTheBarInvisibleAtOnce)
{
    QZSubtitle* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetText(LString(u"Gone"), fpFont);
    bar->Show();
    Frames(400, 50);
    bar->HideNow();
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(Background(), 255);
}

// Over the brightest picture there is, the subtitle's white letters stand
// at 4.5:1 or more against every pixel touching them, and a line too long
// for the strip breaks onto a second line parted from the first by rows of
// the strip.
TEST_F(SubtitleTest, OverAWhitePictureTheLettersReadClearlyAndWrappedLinesStandApart)
{
    QZSubtitle* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    LString text;
    while (fpFont->GetStringWidth(text) < 900.0f)
        text += LString(u"The boat went out at two and came back empty. ");
    ASSERT_TRUE(bar->SetText(text, fpFont));
    bar->Show();
    Frames(400, 50);
    ASSERT_TRUE(bar->IsShown());
    auto* area = dynamic_cast<LTextArea*>(bar->GetMember(LString(u"textGroup.subtitle")));
    ASSERT_NE(area, nullptr);
    const textreading::Reading reading = textreading::Read({area}, 0xFFFFFFu, [] { Frame(0); });
    EXPECT_GT(reading.letterPixels, 1000) << reading.Describe();
    EXPECT_GE(reading.contrast, 4.5) << reading.Describe();
    EXPECT_EQ(reading.lines.size(), 2u) << reading.Describe();
    EXPECT_GE(reading.gap, 3) << reading.Describe();
}

