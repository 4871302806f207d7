// The Tolme box puzzle in the program on the sample data: the arrangement
// kept by the back button and checked before use, the shuffle, the tile
// lists by skill, the drag along one axis with its threshold and range, the
// snap, and the solved cut scene towards the upstairs flat's close-up.
#include "PuzzleBench.h"
#include "TolmeGrid.h"
#include "TestText.h"

#include "Gdi/LDisplayGroup.h"
#include "scene/QZCloseUp.h"
#include "scene/QZScene.h"
#include "puzzles/tolmebox/QZTolmeBoxPiece.h"
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"
#include "state/LState.h"
#include "state/LStateListener.h"
#include "ui/QZCutScenePlayer.h"
#include "testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace VEXA_FILE_NAMESPACE {

using compat::testing::MouseButton;

constexpr const char16_t* kState = u"sta_tolmeboxpuzzle_active";
constexpr const char16_t* kPositions = u"sta_tolmepuzzle_positions";
constexpr const char* kLayout = "textures/puzzles/tolmebox/tolme_layout.txt";
// The sample's grid: cells 60 apart from (190, 80), tiles 56 square, tile j
// drawn in tile_colour(j); the background shows the empty cells.
constexpr uint32_t kTile0 = 0x4050A0;
constexpr uint32_t kTile2 = 0x9050A0;
constexpr uint32_t kEmptyCell = 0x1E160E;
constexpr float kBackX = 760.0f;
constexpr float kBackY = 40.0f;

// Notes the states announced to listeners.
struct StateNotes : LStateListener {
    void OnStateUpdated(LIState* apState) override { ids.push_back(Narrow(apState->GetId())); }
    std::vector<std::string> ids;
};

class TolmeBoxTest : public PuzzleBench
{
protected:
    static QZTolmeBoxPuzzle* Puzzle() { return QZTolmeBoxPuzzle::Get(); }
    static QZTolmeBoxPiece* Tile(int aNumber) { return Puzzle()->GetTile(aNumber); }
    static LVector2 At(int aNumber) { return Tile(aNumber)->GetGroup()->GetGlobalPosition(); }
    static void KeepPositions(const std::string& aText)
    {
        LStateManager::Get()->SetState(LString(kPositions), LString(u"string"), LString(aText.c_str()), false);
    }
    static std::string KeptPositions()
    {
        LIState* state = LStateManager::Get()->GetState(LString(kPositions));
        return state != nullptr ? Narrow(*static_cast<const LString*>(state->GetValue())) : "<none>";
    }
    void OpenAt(int aSkill)
    {
        QZOptions::Get()->SetSkill(aSkill);
        Open(kState);
        ASSERT_EQ(Top(), Puzzle());
    }
    void Close()
    {
        SetState(kState, false);
        Settle();
        ASSERT_NE(Top(), Puzzle());
    }
    // Log lines that hold only a number.
    size_t NumberLines() const
    {
        size_t count = 0;
        for (const std::string& line : LogLines()) {
            const size_t start = line.size() > 0 && line[0] == '-' ? 1 : 0;
            bool digits = line.size() > start;
            for (size_t i = start; digits && i < line.size(); ++i)
                digits = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
            count += digits ? 1 : 0;
        }
        return count;
    }
    // Each tile once, inner cells and pockets only, the walls kept.
    static void ExpectWholeArrangement()
    {
        std::multiset<int> tiles;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                const int cell = Puzzle()->GetCell(r, c);
                const bool inner = r >= 1 && r <= 5 && c >= 1 && c <= 5;
                const bool pocket = (r == 0 || r == 6) ? c == 3 : (c == 0 || c == 6) && r == 3;
                EXPECT_EQ(cell == 999, !inner && !pocket) << r << "," << c;
                if (cell >= 0 && cell != 999)
                    tiles.insert(cell);
            }
        EXPECT_EQ(tiles.size(), 25u);
        EXPECT_EQ(std::set<int>(tiles.begin(), tiles.end()).size(), 25u);
    }
};

TEST_F(TolmeBoxTest, KeptArrangementIsShownAndTheDragKeepsToItsAxisAndRange)
{
    KeepPositions(TolmeGridText(2, 3)); // tile 2 up in the top pocket
    OpenAt(1);
    EXPECT_EQ(NumberLines(), 49u);
    EXPECT_EQ(Narrow(Puzzle()->PositionsText()), TolmeGridText(2, 3));
    EXPECT_EQ(At(2).x, 370.0f);
    EXPECT_EQ(At(2).y, 80.0f);
    EXPECT_EQ(Pixel(376, 86), kTile2);
    EXPECT_EQ(Pixel(376, 146), kEmptyCell);
    EXPECT_EQ(Pixel(256, 146), kTile0);

    // 3 pixels down chooses no axis, 4 chooses the column without a move.
    MoveTo(398.0f, 108.0f);
    Press();
    EXPECT_TRUE(Tile(2)->IsDragging());
    EXPECT_TRUE(Tile(12)->IsLocked());
    MoveTo(398.0f, 111.0f);
    EXPECT_FALSE(Tile(2)->IsAxisChosen());
    MoveTo(398.0f, 112.0f);
    EXPECT_TRUE(Tile(2)->IsAxisChosen());
    EXPECT_TRUE(Tile(2)->IsVertical());
    EXPECT_EQ(At(2).y, 80.0f);
    // The column's range ends at the empty cell below: row 1.
    EXPECT_EQ(Tile(2)->GetLowerLimit(), 80.0f);
    EXPECT_EQ(Tile(2)->GetUpperLimit(), 140.0f);
    MoveTo(398.0f, 290.0f);
    EXPECT_EQ(At(2).y, 140.0f);
    // A press on another tile during the drag does nothing.
    Press(MouseButton::Right);
    EXPECT_FALSE(Tile(12)->IsDragging());
    // Back up, the tile waits for the pointer to pass the grab point again.
    MoveTo(398.0f, 260.0f);
    EXPECT_EQ(At(2).y, 140.0f);
    MoveTo(398.0f, 90.0f);
    EXPECT_EQ(At(2).y, 80.0f);
    Release(MouseButton::Right); // any button drops: back into the pocket
    Release();
    EXPECT_FALSE(Tile(2)->IsDragging());
    EXPECT_FALSE(Tile(12)->IsLocked());
    EXPECT_EQ(Puzzle()->GetCell(0, 3), 2);

    // A tile with no empty neighbour is pressed but never moves.
    MoveTo(278.0f, 168.0f);
    Press();
    MoveTo(278.0f, 250.0f);
    MoveTo(330.0f, 168.0f);
    EXPECT_FALSE(Tile(0)->IsAxisChosen());
    Release();
    EXPECT_EQ(At(0).x, 250.0f);
    EXPECT_EQ(Puzzle()->GetCell(1, 1), 0);
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(TolmeBoxTest, HalfwayDropSnapsToTheLaterCellAndSolvingPlaysTheLidsCutScene)
{
    // A case is under way, so the cut scene leads into it.
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"2"), false);
    KeepPositions(TolmeGridText(2, 3));
    OpenAt(1);
    MoveTo(398.0f, 108.0f);
    Press();
    MoveTo(398.0f, 112.0f);
    MoveTo(398.0f, 142.0f);
    EXPECT_EQ(At(2).y, 110.0f); // halfway between rows 0 and 1
    Release();
    EXPECT_EQ(Puzzle()->GetCell(1, 3), 2);
    EXPECT_EQ(Puzzle()->GetCell(0, 3), -1);
    EXPECT_EQ(At(2).y, 140.0f);

    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    EXPECT_EQ(Narrow(player->GetTargetScene()), "case02/orsel_apt_upstairs");
    EXPECT_EQ(Narrow(player->GetTargetViewpoint()), "vp_stairs_bedroom");
    ASSERT_EQ(player->GetStateChanges().GetCount(), 3);
    EXPECT_EQ(Narrow(player->GetStateChanges()[0]), "sta_2ls16c_visible");
    EXPECT_EQ(Narrow(player->GetStateChanges()[1]), "boolean");
    EXPECT_EQ(Narrow(player->GetStateChanges()[2]), "true");
    EXPECT_TRUE(player->GetStayBlack());
    EXPECT_TRUE(Tile(7)->IsLocked());
    Settle();
    EXPECT_EQ(Top(), static_cast<QZScreen*>(player));
    EXPECT_GE(QZScreenManager::Get()->FindScreen(Puzzle()), 0);
    ASSERT_NE(player->GetMovie(), nullptr);

    // The movie ends in the upstairs flat with its close-up open.
    ASSERT_TRUE(FramesUntil(
        [] {
            QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
            return scene != nullptr && scene->GetCurrentCloseUp() != nullptr && !QZScreenManager::Get()->IsBusy() &&
                   Top() == static_cast<QZScreen*>(scene->GetCurrentCloseUp());
        },
        6.0f));
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    EXPECT_EQ(Narrow(scene->GetSceneId()), "case02/orsel_apt_upstairs");
    EXPECT_EQ(Narrow(scene->GetViewpoint()), "vp_stairs_bedroom");
    Settle();
    EXPECT_EQ(Pixel(20, 580), 0x205060u);
    // The riverbank's 3-D nodes, never registered for saving, say so as the
    // scene goes.
    for (const std::string& line : Failures())
        EXPECT_THAT(line, ::testing::HasSubstr("RemoveRestorable failure. Not found."));
}

TEST_F(TolmeBoxTest, BackButtonKeepsTheArrangementWithoutNotification)
{
    OpenAt(1);
    ExpectWholeArrangement();
    // A false state closes without keeping anything.
    Close();
    EXPECT_FALSE(LStateManager::Get()->HasState(LString(kPositions)));

    OpenAt(1);
    const std::string second = Narrow(Puzzle()->PositionsText());
    StateNotes notes;
    LStateManager::Get()->AddListener(&notes, 0.0f);
    Click(kBackX, kBackY);
    Settle();
    EXPECT_NE(Top(), Puzzle());
    LStateManager::Get()->RemoveListener(&notes);
    EXPECT_THAT(notes.ids, ::testing::IsEmpty());
    EXPECT_EQ(KeptPositions(), second);
    EXPECT_EQ(KeptPositions().rfind("999|999|999|-1|999|999|999|", 0), 0u);
    EXPECT_EQ(std::count(second.begin(), second.end(), '|'), 49);

    OpenAt(1);
    EXPECT_EQ(Narrow(Puzzle()->PositionsText()), second);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(TolmeBoxTest, EqualSeedsShuffleAlikeAndTheSkillChoosesTheTileList)
{
    OpenAt(2);
    EXPECT_EQ(Narrow(Tile(0)->GetGroup()->GetId()), "tile01");
    // The build again right after a seed: 1000 swaps of c1, r1, c2, r2.
    compat::testing::HoldRandomSeed(31);
    Puzzle()->Create();
    const std::string first = Narrow(Puzzle()->PositionsText());
    compat::testing::HoldRandomSeed(31);
    int grid[49];
    for (int i = 0; i < 49; ++i)
        grid[i] = i == 3 || i == 21 || i == 27 || i == 45 ? -1 : 999;
    for (int j = 0; j < 25; ++j)
        grid[(1 + j / 5) * 7 + 1 + j % 5] = j;
    for (int i = 0; i < 1000; ++i) {
        const int c1 = rand() % 5 + 1, r1 = rand() % 5 + 1, c2 = rand() % 5 + 1, r2 = rand() % 5 + 1;
        std::swap(grid[r1 * 7 + c1], grid[r2 * 7 + c2]);
    }
    std::string expected;
    for (int cell : grid)
        expected += std::to_string(cell) + "|";
    EXPECT_EQ(first, expected);
    compat::testing::HoldRandomSeed(31);
    Puzzle()->Create();
    EXPECT_EQ(Narrow(Puzzle()->PositionsText()), first);
    Close();

    for (int skill : {0, 1}) {
        OpenAt(skill);
        EXPECT_EQ(Narrow(Tile(0)->GetGroup()->GetId()), "easy01");
        EXPECT_EQ(Narrow(Tile(24)->GetGroup()->GetId()), "easy25");
        Close();
    }
}

TEST_F(TolmeBoxTest, AnUnfitArrangementIsShuffledWithOneLine)
{
    const std::string solved = TolmeGridText();
    const std::string unfit[] = {
        solved.substr(0, solved.size() - 4),                 // 48 values
        "0|" + solved.substr(4),                             // a tile in a wall
        solved.substr(0, 12) + "999|" + solved.substr(15),   // a wall in the top pocket
        TolmeGridText(2, 3).substr(0, 12) + "7|" + TolmeGridText(2, 3).substr(14), // tile 7 twice, tile 2 gone
        TolmeGridText(2, 3).substr(0, 12) + "25|" + TolmeGridText(2, 3).substr(14),
        "x|" + solved.substr(4),
    };
    for (const std::string& text : unfit) {
        SCOPED_TRACE(text);
        testlog::Clear();
        KeepPositions(text);
        OpenAt(1);
        const std::vector<std::string> failures = Failures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_THAT(failures[0], ::testing::HasSubstr("game/puzzles/tolmebox/QZTolmeBoxPuzzle.cpp"));
        ExpectWholeArrangement();
        Close();
    }
    // The text the back button writes is always taken.
    testlog::Clear();
    KeepPositions(TolmeGridText(20, 45));
    OpenAt(1);
    EXPECT_EQ(Narrow(Puzzle()->PositionsText()), TolmeGridText(20, 45));
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(TolmeBoxTest, ATileEntryWithoutIdBuildsNoTileAndLeavesItsCellEmpty)
{
    std::string text = ReadData(kLayout);
    const size_t at = text.find("id=easy05\r\n");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, 11);
    WriteData(kLayout, text);
    // The kept arrangement names tile 4, which does not exist: shuffled.
    KeepPositions(TolmeGridText());
    OpenAt(1);
    EXPECT_EQ(Tile(4), nullptr);
    EXPECT_EQ(Failures().size(), 1u);
    int empty = 0;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            EXPECT_NE(Puzzle()->GetCell(r, c), 4);
            empty += Puzzle()->GetCell(r, c) == -1 ? 1 : 0;
        }
    EXPECT_EQ(empty, 1);
    // The text the back button writes for this box is taken again.
    const std::string kept = Narrow(Puzzle()->PositionsText());
    Click(kBackX, kBackY);
    Settle();
    testlog::Clear();
    OpenAt(1);
    EXPECT_EQ(Narrow(Puzzle()->PositionsText()), kept);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
