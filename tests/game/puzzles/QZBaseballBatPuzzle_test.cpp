// The baseball bat puzzle in the program on the sample data: the scatter's
// draws, the limits of the solved test (offsets, the over-piece, a missing
// fragment), the test at every release, and the solved road to the comment
// whose end closes the puzzle.
#include "PuzzleBench.h"
#include "TestText.h"

#include "Doubles.h"
#include "Gdi/LDisplayGroup.h"
#include "Sound/LISoundPlayer.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "pda/QZPDAMinimized.h"
#include "puzzles/baseballbat/QZBaseballBatPuzzle.h"
#include "puzzles/baseballbat/QZBaseballPiece.h"
#include "testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kState = u"sta_baseballbatpuzzle_active";
constexpr const char* kLayout = "textures/puzzles/baseball_bat/bat_puzzle_layout.txt";
// Colours of the sample's fragments; each is 60 x 40, offset 50 from the
// last, whose right end, the 10 pixels the next one covers, shows the pale
// wood of its break.
constexpr uint32_t kBroken = 0xF4E8C8;
constexpr uint32_t kPiece4 = 0xE0B070;

class BaseballBatTest : public PuzzleBench
{
protected:
    static QZBaseballBatPuzzle* Puzzle() { return QZBaseballBatPuzzle::Get(); }
    static QZBaseballPiece* Piece(int aNumber)
    {
        LDisplayGroup* root = Puzzle()->GetRoot();
        LIDisplayObject* found = root != nullptr ? root->GetMember(LString(u"piece") + aNumber) : nullptr;
        return dynamic_cast<QZBaseballPiece*>(found);
    }
    void OpenAt(int aSkill, bool aLinePlayedBefore = true)
    {
        QZOptions::Get()->SetSkill(aSkill);
        const LString lineEvent(u"evt_baseballbatpuzzle_initvo");
        if (aLinePlayedBefore && !LEventManager::Get()->IsEventSet(lineEvent))
            LEventManager::Get()->AddEvent(lineEvent, 0, false);
        Open(kState);
        ASSERT_EQ(Top(), Puzzle());
    }
    // Every fragment at its solved place, the bat starting at (100, 300);
    // piece4 stays under piece3 as stacked unless lifted over it.
    static void Assemble(bool aLiftPiece4)
    {
        for (int n = 1; n <= 7; ++n)
            if (QZBaseballPiece* piece = Piece(n))
                piece->SetPosition(100.0f + 50.0f * (n - 1), 300.0f);
        if (aLiftPiece4)
            Piece(4)->SetRelativeZ(600.0f);
    }
    static bool Solved() { return LEventManager::Get()->IsEventSet(LString(u"evt_baseballbatpuzzle_solved")); }
    // A click on the bare table: nothing is held at the release.
    void ClickTable() { Click(700.0f, 550.0f); }
};

TEST_F(BaseballBatTest, ScatterDrawsYThenXInWholeNumbers)
{
    OpenAt(1);
    // Frames draw from the generator too: the build runs again right after
    // the seed, and the scatter's draws are replayed from it.
    compat::testing::HoldRandomSeed(91);
    Puzzle()->Create();
    compat::testing::HoldRandomSeed(91);
    ASSERT_EQ(Puzzle()->GetPieceCount(), 7);
    for (int i = 0; i < 7; ++i) {
        const float y = float(rand() % 400 + 50);
        const float x = float(rand() % 500 + 50);
        QZBaseballPiece* piece = Puzzle()->GetPiece(i);
        EXPECT_EQ(Narrow(piece->GetId()), "piece" + std::to_string(i + 1));
        EXPECT_EQ(piece->GetGlobalPosition().x, x);
        EXPECT_EQ(piece->GetGlobalPosition().y, y);
        EXPECT_EQ(piece->GetRelativeZ(), 500.0f - 5.0f * i);
        EXPECT_EQ(piece->GetOrientation(), 0);
    }
    for (unsigned seed = 1; seed < 6; ++seed) {
        compat::testing::HoldRandomSeed(seed);
        Puzzle()->Create();
        for (int i = 0; i < Puzzle()->GetPieceCount(); ++i) {
            const LVector2 at = Puzzle()->GetPiece(i)->GetGlobalPosition();
            EXPECT_EQ(at.x, std::floor(at.x));
            EXPECT_EQ(at.y, std::floor(at.y));
            EXPECT_TRUE(at.x >= 50.0f && at.x <= 549.0f && at.y >= 50.0f && at.y <= 449.0f);
        }
    }
    // A fragment follows the pointer anywhere, also off the screen; other
    // buttons grab nothing.
    Piece(2)->SetPosition(400.0f, 500.0f);
    Drag(410.0f, 510.0f, 790.0f, 595.0f);
    EXPECT_EQ(Piece(2)->GetGlobalPosition().x, 780.0f);
    EXPECT_EQ(Piece(2)->GetGlobalPosition().y, 585.0f);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(BaseballBatTest, FirstOpeningPlaysTheHintOnSkill0Only)
{
    OpenAt(1, false);
    EXPECT_EQ(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_baseballbatpuzzle_initvo")));
    SetState(kState, false);
    Settle();
    LEvent* removed = nullptr;
    ASSERT_TRUE(LEventManager::Get()->RemoveEvent(LString(u"evt_baseballbatpuzzle_initvo"), &removed));
    delete removed;
    OpenAt(0, false);
    ASSERT_NE(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_EQ(Narrow(Puzzle()->GetVoicePlayer()->GetName()), "puzzleVO");
    // The hint's end leaves the puzzle open.
    EXPECT_TRUE(FramesUntil([] { return Puzzle()->GetVoicePlayer() == nullptr; }, 3.0f));
    Settle();
    EXPECT_EQ(Top(), Puzzle());
}

TEST_F(BaseballBatTest, SolvedTestLimitsAndTheOverPiece)
{
    OpenAt(1);
    // piece4 lies right but under piece3, whose broken end it must cover.
    Assemble(false);
    ClickTable();
    EXPECT_FALSE(Solved());
    EXPECT_EQ(Pixel(255, 320), kBroken);

    struct Offset {
        float dx, dy;
        bool counts;
    };
    const Offset offsets[] = {{20.5f, 0, false}, {0, -20.5f, false}, {20, -20, true}};
    for (const Offset& o : offsets) {
        SCOPED_TRACE(std::to_string(o.dx) + "," + std::to_string(o.dy));
        Piece(2)->SetPosition(150.0f + o.dx, 300.0f + o.dy);
        EXPECT_EQ(Piece(2)->IsAtSolvedPosition(Piece(1)->GetGlobalPosition()), o.counts);
        ClickTable();
        EXPECT_FALSE(Solved());
    }
    // Grabbed again, piece4 comes to the top: its release solves.
    Click(265.0f, 320.0f);
    EXPECT_EQ(Puzzle()->GetPiece(0), Piece(4));
    EXPECT_TRUE(Solved());
    EXPECT_EQ(Pixel(255, 320), kPiece4);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(BaseballBatTest, AReleaseWithNothingHeldSolvesAndTheCommentClosesThePuzzle)
{
    OpenAt(1);
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    EXPECT_FALSE(bar->IsVisible());
    Assemble(true);
    ClickTable();
    EXPECT_TRUE(Solved());
    EXPECT_TRUE(Puzzle()->HasSolved());
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_GT(doubles::Held("3wh02"), 0);
    ASSERT_NE(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_EQ(Narrow(Puzzle()->GetVoicePlayer()->GetName()), "puzzleVO");
    // Nothing moves any more.
    Drag(110.0f, 310.0f, 300.0f, 500.0f);
    EXPECT_EQ(Piece(1)->GetGlobalPosition().x, 100.0f);
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_TRUE(FramesUntil([] { return Top() != Puzzle() && !QZScreenManager::Get()->IsBusy(); }, 4.0f));
    EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(BaseballBatTest, AMissingFragmentFailsTheTest)
{
    std::string text = ReadData(kLayout);
    const size_t at = text.find("id=piece7\r\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "id=piece9");
    WriteData(kLayout, text);
    OpenAt(1);
    Assemble(true);
    // The renamed fragment lies where piece7 belongs.
    ASSERT_NE(Piece(9), nullptr);
    Piece(9)->SetPosition(400.0f, 300.0f);
    ClickTable();
    EXPECT_FALSE(Solved());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
