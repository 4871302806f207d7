// The cigar band puzzle in the program on the sample data: the bands built
// by skill and stacked, the pick in pick order with its lift, the drag kept
// inside the screen, the solution check by relative position and what
// solving does; layouts changed in the test's copy show the edge cases.
#include "CigarBandBench.h"

#include "Doubles.h"
#include "Gdi/LButton.h"
#include "Sound/LISoundPlayer.h"
#include "event/LEventManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

using compat::testing::MouseButton;

constexpr const char* kLayout = "textures/puzzles/cigar_bands/puzzle_cigarband_layout.txt";

class CigarBandTest : public CigarBandBench
{
protected:
    static std::vector<std::string> BandIds()
    {
        std::vector<std::string> ids;
        for (int i = 0; i < Puzzle()->GetBandCount(); ++i)
            ids.push_back(Narrow(Puzzle()->GetBand(i)->GetId()));
        return ids;
    }
    static std::vector<float> BandZs()
    {
        std::vector<float> zs;
        for (int i = 0; i < Puzzle()->GetBandCount(); ++i)
            zs.push_back(Puzzle()->GetBand(i)->GetRelativeZ());
        return zs;
    }
    static LVector2 At(const char16_t* apId) { return Band(apId)->GetGlobalPosition(); }
    // Keeps the layout's text up to aFrom and from aTo on (aTo empty: to the end).
    static void CutLayout(const std::string& aFrom, const std::string& aTo)
    {
        std::string text = ReadData(kLayout);
        const size_t from = text.find(aFrom);
        ASSERT_NE(from, std::string::npos);
        const size_t to = aTo.empty() ? text.size() : text.find(aTo, from);
        ASSERT_NE(to, std::string::npos);
        text.erase(from, to - from);
        WriteData(kLayout, text);
    }
    bool Solved() const { return LEventManager::Get()->IsEventSet(LString(u"evt_cigarbands_solved")); }
};

TEST_F(CigarBandTest, SkillChoosesTheBandsStackedFrom500Down)
{
    OpenAt(0);
    EXPECT_EQ(BandIds(), (std::vector<std::string>{"piece1", "piece2", "piece3", "piece8", "piece9"}));
    EXPECT_EQ(BandZs(), (std::vector<float>{500, 495, 490, 485, 480}));
    EXPECT_EQ(Pixel(604, 154), kBackground); // piece6 is not built
    SetState(kCigarState, false);
    Settle();

    OpenAt(1);
    EXPECT_EQ(BandIds(),
              (std::vector<std::string>{"piece1", "piece2", "piece3", "piece8", "piece9", "piece6", "piece7"}));
    EXPECT_EQ(BandZs(), (std::vector<float>{500, 495, 490, 485, 480, 475, 470}));
    EXPECT_EQ(Pixel(604, 154), kPiece6);
    EXPECT_EQ(Band(u"piece1")->GetWidth(), 120.0f);
    EXPECT_EQ(Band(u"piece1")->GetHeight(), 40.0f);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(CigarBandTest, EasySkillStopsAtTheEndOfAShortLayout)
{
    CutLayout("\tb04-piece8", "solution");
    OpenAt(0);
    EXPECT_EQ(BandIds(), (std::vector<std::string>{"piece1", "piece2", "piece3"}));
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(CigarBandTest, PressLiftsTheFirstBandHitInPickOrder)
{
    OpenAt(1);
    // piece3 (480, 380) lies over the corner of piece8 (594, 414); both
    // take a press at (597, 417). The top band goes first, then the band
    // picked last.
    Click(597.0f, 417.0f);
    EXPECT_EQ(BandIds()[0], "piece3");
    EXPECT_EQ(Band(u"piece3")->GetRelativeZ(), 505.0f);
    EXPECT_EQ(Pixel(596, 416), kPiece3);
    Click(650.0f, 430.0f); // piece8 alone, without a polygon of its own
    EXPECT_EQ(BandIds()[0], "piece8");
    EXPECT_EQ(Band(u"piece8")->GetRelativeZ(), 510.0f);
    EXPECT_NE(Pixel(596, 416), kPiece3);
    Click(597.0f, 417.0f);
    EXPECT_EQ(BandIds()[0], "piece8");
    EXPECT_EQ(Band(u"piece8")->GetRelativeZ(), 515.0f);
    EXPECT_EQ(Puzzle()->GetHeldBand(), nullptr);

    // Presses on no band, and other buttons, pick nothing.
    const std::vector<float> before = BandZs();
    Click(20.0f, 560.0f);
    MoveTo(110.0f, 130.0f);
    Press(MouseButton::Right);
    Release(MouseButton::Right);
    EXPECT_EQ(BandZs(), before);

    // Above 10000 the bands over 5000 come down by 5000.
    Band(u"piece1")->SetRelativeZ(10001.0f);
    Band(u"piece2")->SetRelativeZ(6000.0f);
    Click(310.0f, 310.0f); // piece9
    EXPECT_EQ(Band(u"piece9")->GetRelativeZ(), 5006.0f);
    EXPECT_EQ(Band(u"piece1")->GetRelativeZ(), 5001.0f);
    EXPECT_EQ(Band(u"piece2")->GetRelativeZ(), 1000.0f);
    EXPECT_EQ(Band(u"piece3")->GetRelativeZ(), 505.0f);
}

struct DragCase {
    float toX, toY;     // pointer target
    float bandX, bandY; // where piece9 ends
};

TEST_F(CigarBandTest, DragKeepsEachAxisInsideTheScreen)
{
    OpenAt(1);
    // piece9 (300, 300), 120 x 40, taken 10 in from its corner.
    const DragCase cases[] = {
        {200, 350, 190, 340}, // both axes follow
        {10, 400, 190, 390},  // the left edge would be at 0: x kept, y follows
        {11, 400, 1, 390},
        {689, 250, 679, 240},
        {690, 250, 679, 240}, // the right edge would be at 800
        {300, 10, 290, 240},  // the top edge would be at 0
        {300, 550, 290, 540},
        {300, 570, 290, 540}, // the bottom edge would be at 600
    };
    MoveTo(310.0f, 310.0f);
    Press();
    for (const DragCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.toX) + "," + std::to_string(c.toY));
        MoveTo(c.toX, c.toY);
        EXPECT_EQ(At(u"piece9").x, c.bandX);
        EXPECT_EQ(At(u"piece9").y, c.bandY);
    }
    Release();
    EXPECT_EQ(Puzzle()->GetHeldBand(), nullptr);
    // A move without a held band moves nothing.
    MoveTo(400.0f, 300.0f);
    EXPECT_EQ(At(u"piece9").x, 290.0f);
}

TEST_F(CigarBandTest, BandsWithin20PixelsOfTheirOffsetsSolve)
{
    OpenAt(1, false);
    ASSERT_NE(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_EQ(Pixel(604, 154), kPiece6);
    EXPECT_EQ(Pixel(604, 254), kPiece7);
    // The bands outside the box's three: BAND 4 and BAND 5.
    EXPECT_NE(Pixel(700, 450), kBackground);
    EXPECT_NE(Pixel(304, 304), kBackground);
    // piece3 belongs 50 below piece1 (100, 120): (100, 170); it goes to
    // (120, 190), 20 off on both axes.
    Drag(490.0f, 390.0f, 130.0f, 200.0f);
    EXPECT_EQ(At(u"piece3").x, 120.0f);
    EXPECT_EQ(At(u"piece3").y, 190.0f);
    EXPECT_TRUE(Solved());
    EXPECT_TRUE(Puzzle()->IsSolved());
    // The solved puzzle's item lands in the inventory.
    EXPECT_GT(doubles::Held("1cn05"), 0);
    EXPECT_EQ(Pixel(604, 154), kBackground);
    EXPECT_EQ(Pixel(604, 254), kBackground);
    EXPECT_EQ(Pixel(700, 450), kBackground);
    EXPECT_EQ(Pixel(304, 304), kBackground);
    EXPECT_EQ(Pixel(124, 194), kPiece3);
    // The comment cuts the opening line off.
    LISoundPlayer* voice = Puzzle()->GetVoicePlayer();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(Narrow(voice->GetName()), "solvedAudio");
    EXPECT_EQ(BarText(), "Red, blue and gold: the same box.");

    // Solved: presses move nothing; the back button still closes.
    Drag(110.0f, 130.0f, 300.0f, 500.0f);
    EXPECT_EQ(At(u"piece1").x, 100.0f);
    EXPECT_EQ(At(u"piece1").y, 120.0f);
    Click(kBackX, kBackY);
    Settle();
    EXPECT_EQ(Top(), fpScene);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(CigarBandTest, HalfAPixelBeyondTheToleranceFails)
{
    OpenAt(1);
    // A press and release on a band without a move drops it where it lies.
    Band(u"piece3")->SetPosition(120.5f, 170.0f);
    Click(125.0f, 175.0f);
    EXPECT_FALSE(Solved());
    Band(u"piece3")->SetPosition(100.0f, 149.5f);
    Click(105.0f, 155.0f);
    EXPECT_FALSE(Solved());
    // A right-button release while dragging drops the band and checks.
    Drag(105.0f, 155.0f, 85.0f, 195.0f, MouseButton::Right);
    EXPECT_EQ(At(u"piece3").x, 80.0f);
    EXPECT_EQ(At(u"piece3").y, 189.5f);
    EXPECT_TRUE(Solved());
}

TEST_F(CigarBandTest, EmptySolutionSolvesAtTheFirstDrop)
{
    CutLayout("\tpiece1=", "");
    OpenAt(1);
    Click(310.0f, 310.0f);
    EXPECT_TRUE(Solved());
    EXPECT_TRUE(Puzzle()->IsSolved());
    EXPECT_EQ(Pixel(604, 154), kBackground);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(CigarBandTest, MissingBandsOfTheSolutionNeitherPassNorFail)
{
    // The first entry's band is missing: the reference stays (-1, -1), so
    // piece2 must lie at its offset from there.
    std::string text = ReadData(kLayout);
    const size_t at = text.find("\tpiece1=0|0");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 11, "\tnosuchband=0|0");
    WriteData(kLayout, text);
    OpenAt(1);
    Click(490.0f, 390.0f);
    EXPECT_FALSE(Solved());
    Band(u"piece2")->SetPosition(129.0f, -1.0f);
    Band(u"piece3")->SetPosition(-1.0f, 49.0f);
    Click(135.0f, 5.0f);
    EXPECT_TRUE(Solved());
}

TEST_F(CigarBandTest, ABandWithoutItsSpriteStaysPickableByItsPolygon)
{
    CutLayout("\t\tsprite\r\n\t\t\tid=piece9", "\tb06-piece6");
    OpenAt(1);
    EXPECT_EQ(Puzzle()->GetBandCount(), 7);
    const std::vector<std::string> failures = Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], ::testing::MatchesRegex(testlog::LinePattern(
                                 "ERROR: ", "game/puzzles/cigarband/QZCigarBandPiece.cpp", "BuildSprite failed")));
    EXPECT_EQ(Band(u"piece9")->GetWidth(), 0.0f);
    Click(310.0f, 310.0f);
    EXPECT_EQ(BandIds()[0], "piece9");
}

TEST_F(CigarBandTest, TheRiverbanksCigarBoxOpensThePuzzle)
{
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("cigarbox"));
    Settle();
    ASSERT_NO_FATAL_FAILURE(UseHotspot("cigarbox"));
    EXPECT_TRUE(FramesUntil([] { return Top() == Puzzle() && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(Pixel(20, 300), kBackground);
}

} // namespace VEXA_FILE_NAMESPACE
