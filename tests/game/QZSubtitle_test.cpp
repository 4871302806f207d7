#include "Gdi/LFontRaster.h"
#include "Gdi/LTextArea.h"
#include "LImage.h"
#include "memory/LMemoryManager.h"
#include "Render/LIRasterizer.h"
#include "Render/LTextureManager.h"
#include "QZScreenManager.h"
#include "ShellFixture.h"
#include "TestLog.h"
#include "TextReading.h"
#include "container/LColor.h"
#include "stdlib/LITimer.h"
#include "ui/QZScreenFader.h"
#include "ui/QZSubtitle.h"
#include "util/QZOptions.h"

#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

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
        fpFont = LNEW LFontRaster(LString(u"subtitle_test"), characters, image, 17);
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
    // Long enough to have read "Line" at full brightness.
    Frames(700, 50);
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

// A Hide right after Show keeps the text up until it has been read, 0.5 s
// plus 0.05 s a character at full brightness (from the end of the fade-in),
// however short the line that asked; then the bar fades out. A second Hide, while it waits or fades, changes nothing and is
// refused by no fader; HideUnread (the player left) fades out at once.
TEST_F(SubtitleTest, EveryTextStaysUpUntilReadThenFadesOut)
{
    QZSubtitle* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    for (const char* text : {"", "Hello", "Sympathy will not sweep my stairs."}) {
        SCOPED_TRACE(text);
        const float reading = 0.5f + 0.05f * static_cast<float>(std::string(text).size());
        EXPECT_FLOAT_EQ(QZSubtitle::ReadingTime(static_cast<int>(std::string(text).size())), reading);
        ASSERT_TRUE(bar->SetText(LString(text), fpFont));
        ASSERT_TRUE(bar->Show());
        bar->Hide();
        bar->Hide();
        // The text group's blend, frame by frame: full from the end of the
        // fade-in until the fade-out starts.
        LIDisplayObject* words = bar->GetMember(LString(u"textGroup"));
        ASSERT_NE(words, nullptr);
        float full = -1.0f;
        float hidden = -1.0f;
        for (int t = 0; t < 4000 && hidden < 0.0f; t += 10) {
            Frame(10);
            if (full < 0.0f && words->GetBlend() >= 1.0f)
                full = LITimer::Get()->GetTime();
            if (!bar->IsShowing())
                hidden = LITimer::Get()->GetTime();
        }
        EXPECT_GE(full, 0.3f);
        EXPECT_GE(hidden - full, reading - 0.001f);
        EXPECT_LT(hidden - full, reading + 0.021f);
        bar->Hide();
        Frames(400, 10);
        EXPECT_FALSE(bar->IsVisible());
    }

    ASSERT_TRUE(bar->SetText(LString(u"Left behind"), fpFont));
    bar->Show();
    Frames(100, 10);
    bar->HideUnread();
    EXPECT_FALSE(bar->IsShowing());
    Frames(400, 10);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(testlog::AnyLineContains("StartFade failure."));
}

// A text belongs to the screen shown when it went up. The player leaving
// that screen by its back button takes the text along as the fade begins,
// though its recording has ended and a Hide waits for it to be read (a
// pending SkipNextHide notwithstanding); another screen's leaving leaves it.
TEST_F(SubtitleTest, ATextGoesWithTheScreenThatPutItUpWhenThePlayerLeavesThatScreen)
{
    std::vector<std::string> notes;
    NotedScreen below("below", &notes);
    NotedScreen puzzle("puzzle", &notes);
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_TRUE(screens->PushFade(&below));
    Frames(400, 10);
    ASSERT_TRUE(screens->PushFade(&puzzle));
    Frames(700, 10);
    ASSERT_EQ(screens->GetShownScreen(), &puzzle);
    QZSubtitle* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->SetText(LString(u"Three of these bands were torn from one cigar box."), fpFont));
    bar->Show();
    Frames(400, 10);
    EXPECT_EQ(bar->GetOwner(), &puzzle);
    bar->Hide();
    ASSERT_TRUE(bar->IsHidePending());
    bar->SkipNextHide();
    bar->EndLinesOf(&below);
    EXPECT_TRUE(bar->IsShowing());
    const int cut = bar->GetCutShortCount();
    ASSERT_TRUE(screens->Ask(QZScreenRequest::Back(&puzzle)));
    EXPECT_FALSE(bar->IsShowing());
    EXPECT_EQ(bar->GetCutShortCount(), cut + 1);
    Frames(700, 10);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(screens->GetTopScreen(), &below);
}

// A new text put up while a Hide waits cancels it: the new line stays.
TEST_F(SubtitleTest, ANewTextCancelsAWaitingHide)
{
    QZSubtitle* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetText(LString(u"First words"), fpFont);
    bar->Show();
    Frames(400, 10);
    bar->Hide();
    ASSERT_TRUE(bar->IsHidePending());
    bar->SetText(LString(u"Second"), fpFont);
    bar->KeepShown();
    EXPECT_FALSE(bar->IsHidePending());
    Frames(3000, 10);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_TRUE(bar->IsVisible());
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


// A text still to be read when the whole screen fades to black stands above
// the black, at full brightness, until its reading time is over; then the
// bar goes back under the black. Read on the pixels of the strip.
TEST_F(SubtitleTest, ATextStillToBeReadStandsAboveTheScreensFadeUntilRead)
{
    QZSubtitle* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    const char* text = "Past the tombstone at the chapel wall.";
    ASSERT_TRUE(bar->SetText(LString(text), fpFont));
    bar->Show();
    Frames(400, 10);
    ASSERT_TRUE(bar->IsShown());
    // Pixels of the letters' white in the strip's first line.
    const auto letters = [] {
        int count = 0;
        for (int y = 505; y < 535; ++y)
            for (int x = 15; x < 500; ++x)
                count += Red(Pixel(x, y)) > 200 ? 1 : 0;
        return count;
    };
    // The light of the strip's first line, for letters fading.
    const auto light = [] {
        long sum = 0;
        for (int y = 505; y < 535; ++y)
            for (int x = 15; x < 500; ++x)
                sum += Red(Pixel(x, y));
        return sum;
    };
    DrawnFrame(10);
    const int bright = letters();
    ASSERT_GT(bright, 100);

    QZScreenFader* fader = QZScreenFader::Get();
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(fader->FadeOut());
    for (int t = 0; t < 400; t += 20) {
        DrawnFrame(20);
        EXPECT_EQ(letters(), bright) << t;
        EXPECT_TRUE(bar->IsOverScreenFade()) << t;
    }
    // Black everywhere but the strip.
    EXPECT_EQ(Pixel(400, 300), 0u);

    // Once read (0.5 s + 38 x 0.05 s from the end of its fade-in, 0.31 s:
    // here 2.71 s) it lies under the black again, which hides it.
    EXPECT_TRUE(bar->IsOverScreenFade());
    Frames(static_cast<int>(QZSubtitle::ReadingTime(38) * 1000.0f) - 400, 10);
    EXPECT_FALSE(bar->IsOverScreenFade());
    DrawnFrame(10);
    EXPECT_EQ(letters(), 0);
    EXPECT_EQ(Pixel(400, 300), 0u);
    ASSERT_TRUE(fader->FadeIn());
    Frames(400, 10);
    DrawnFrame(10);
    EXPECT_EQ(letters(), bright);
    EXPECT_NE(Pixel(400, 300), 0u);

    // A line hidden as its recording ends, the screen fading to black: it
    // stays bright above the black until read, then fades out there.
    ASSERT_TRUE(bar->SetText(LString(u"And on to the Zammaro place."), fpFont));
    bar->Hide();
    ASSERT_TRUE(bar->IsHidePending());
    ASSERT_TRUE(fader->FadeOut());
    Frames(400, 10);
    DrawnFrame(10);
    EXPECT_EQ(Pixel(400, 300), 0u);
    EXPECT_GT(letters(), 100);
    const long full = light();
    ASSERT_TRUE(FramesUntil([bar] { return !bar->IsShowing(); }, 3000));
    DrawnFrame(150);
    EXPECT_TRUE(bar->IsOverScreenFade());
    const long fading = light();
    EXPECT_GT(fading, full / 4);
    EXPECT_LT(fading, full * 3 / 4);
    Frames(300, 10);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(bar->IsOverScreenFade());
    fader->FadeIn();
    Frames(400, 10);
}

} // namespace VEXA_FILE_NAMESPACE
