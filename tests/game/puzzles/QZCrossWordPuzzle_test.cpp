// The crossword in the program on the sample data: clicks mapped to cells,
// the across and down selection, the words printed by skill and by their
// events, typing and erasing along a word, the crossing word printed by the
// letter that completes it, and the solved line with its circles and fold,
// read back as pixels.
#include "PuzzleBench.h"
#include "TestText.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Sound/LISoundPlayer.h"
#include "event/LEventManager.h"
#include "puzzles/crossword/QZCrossWordPuzzle.h"
#include "stdlib/LITimer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kState = u"sta_crosswordpuzzle_active";
constexpr const char* kEntries = "textures/puzzles/crossword/crossword_puzzle_entries.txt";
constexpr const char* kGrid = "textures/puzzles/crossword/crossword_puzzle_grid.txt";
// The sample's grid: rows 1 to 12 hold one word across each, column 1 the
// down word from row 1 to row 13; across 11 is a "novice" word, across 12 a
// "standard" one.
constexpr const char* kAcross[] = {"HEADQUARTERSMAP", "ANCHORCHAINLINK", "RIVERBANKMUDDLE", "BOATHOUSEKEEPER",
                                   "OVERTURNEDBOATS", "UNDERWATERCABLE", "ROPEBURNSONHAND", "MOONLIGHTSHADOW",
                                   "ALIBIWITHHOLDER", "SANDCASTLEGATES", "TOMBSTONESQUARE", "EVIDENCELOCKERS"};
constexpr uint32_t kCellWhite = 0xFFFFFF;
constexpr uint32_t kCircle3 = 0x3F5EDC;
constexpr uint32_t kFold = 0x904090;

class CrossWordTest : public PuzzleBench
{
protected:
    static QZCrossWordPuzzle* Puzzle() { return QZCrossWordPuzzle::Get(); }
    static float Now() { return LITimer::Get()->GetTime(); }
    static bool IsSet(const LString& aEvent) { return LEventManager::Get()->IsEventSet(aEvent); }
    static void SetEvent(const LString& aEvent) { LEventManager::Get()->AddEvent(aEvent, 0, false); }
    static int CellX(int aColumn) { return 187 + 26 * (aColumn - 1); }
    static int CellY(int aRow) { return 28 + 25 * (aRow - 1); }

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
    }
    void ClickCell(int aRow, int aColumn) { Click(float(CellX(aColumn) + 13), float(CellY(aRow) + 12)); }
    // Key presses by the host's key names, one frame each.
    void Key(const char* apName)
    {
        compat::testing::KeyDown(Window(), apName);
        Frame();
        compat::testing::KeyUp(Window(), apName);
        Frame();
    }
    void Type(const std::string& aLetters)
    {
        for (char letter : aLetters) {
            const char name[] = {char(std::toupper(static_cast<unsigned char>(letter))), 0};
            Key(name);
        }
    }

    static std::string Printed(int aRow, int aColumn)
    {
        LTextArea* printed = Puzzle()->GetPrintedArea(aRow, aColumn);
        LTextArea* letter = Puzzle()->GetLetterArea(aRow, aColumn);
        if (printed == nullptr || letter == nullptr || !printed->IsLocalVisible() || letter->IsLocalVisible())
            return "";
        return Narrow(printed->GetText());
    }
    static std::string Typed(int aRow, int aColumn)
    {
        LTextArea* letter = Puzzle()->GetLetterArea(aRow, aColumn);
        return letter != nullptr && letter->IsLocalVisible() ? Narrow(letter->GetText()) : "<closed>";
    }
    static std::string PrintedRow(int aRow)
    {
        std::string text;
        for (int c = 1; c <= 15; ++c)
            text += Printed(aRow, c).empty() ? "." : Printed(aRow, c);
        return text;
    }

    // What the frame shows in a cell: the count of dark (printed) and of
    // blue (typed) pixels.
    struct Ink {
        int dark = 0;
        int blue = 0;
    };
    Ink CellInk(int aRow, int aColumn)
    {
        Pixel(0, 0);
        Ink ink;
        for (int y = CellY(aRow); y < CellY(aRow) + 24; ++y)
            for (int x = CellX(aColumn); x < CellX(aColumn) + 25; ++x) {
                const uint32_t p = PixelAt(x, y);
                const int r = int(p >> 16), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
                if (r + g + b < 300)
                    ++ink.dark;
                else if (b > r + 40)
                    ++ink.blue;
            }
        return ink;
    }
    // The heights of the lines of dark text between columns aX0 and aX1 below
    // the grid, top to bottom. Letters are at least two pixels wide, so every
    // second column is read.
    std::vector<int> TextLinesBelowTheGrid(int aX0, int aX1)
    {
        Pixel(0, 0);
        std::vector<int> heights;
        bool inLine = false;
        for (int y = 405; y < 600; ++y) {
            bool ink = false;
            for (int x = aX0; x < aX1 && !ink; x += 2) {
                const uint32_t p = PixelAt(x, y);
                ink = int(p >> 16) + int((p >> 8) & 0xFF) + int(p & 0xFF) < 300;
            }
            if (ink && !inLine)
                heights.push_back(0);
            if (ink)
                ++heights.back();
            inLine = ink;
        }
        return heights;
    }
    // The failure lines but those of the areas' height setting, which the
    // text area does not implement and reports once per area and opening.
    std::vector<std::string> OtherFailures() const
    {
        std::vector<std::string> found;
        for (const std::string& line : Failures())
            if (line.find("SetHeight not yet implemented.") == std::string::npos)
                found.push_back(line);
        return found;
    }
    // A pixel of the frame drawn last.
    uint32_t PixelAt(int aX, int aY);
};

struct PixelOnly : GraphicsTest {
    using GraphicsTest::Pixel;
    void TestBody() override {}
};

uint32_t CrossWordTest::PixelAt(int aX, int aY)
{
    return PixelOnly::Pixel(aX, aY);
}

TEST_F(CrossWordTest, ClicksMapToCellsAndSwitchBetweenAcrossAndDown)
{
    OpenAt(2);
    EXPECT_EQ(LinesWith("SetHeight not yet implemented.").size(), 450u);
    EXPECT_EQ(Puzzle()->GetSelectedRow(), -1);
    EXPECT_EQ(Pixel(CellX(8) + 20, CellY(1) + 20), kCellWhite);

    // (190, 30): column 1 + 3 / 26, row 1 + 2 / 25.
    Click(190.0f, 30.0f);
    EXPECT_EQ(Puzzle()->GetSelectedRow(), 1);
    EXPECT_EQ(Puzzle()->GetSelectedColumn(), 1);
    EXPECT_EQ(Puzzle()->GetDirection(), 0);
    LSprite* cursor = Puzzle()->GetCursorSprite();
    LSprite* selection = Puzzle()->GetSelectionSprite();
    EXPECT_EQ(cursor->GetId(), LString(u"cursorSprite"));
    EXPECT_TRUE(cursor->IsLocalVisible());
    EXPECT_EQ(cursor->GetLocalPosition(), LVector2(187.0f, 28.0f));
    LVector2 scale;
    selection->GetLocalScale(scale);
    EXPECT_EQ(scale, LVector2(15.0f, 1.0f));
    // The word is tinted along the row, the row below is not.
    const uint32_t tinted = Pixel(CellX(8) + 20, CellY(1) + 20);
    EXPECT_NE(tinted, kCellWhite);
    EXPECT_GT(tinted >> 16, 0xF0u);
    EXPECT_EQ(Pixel(CellX(8) + 20, CellY(2) + 20), kCellWhite);

    // y 405 maps to row 16, which has no cell: nothing changes.
    Click(190.0f, 405.0f);
    EXPECT_EQ(Puzzle()->GetSelectedRow(), 1);
    EXPECT_TRUE(selection->IsLocalVisible());

    // The same cell again: its down word.
    ClickCell(1, 1);
    EXPECT_EQ(Puzzle()->GetDirection(), 1);
    EXPECT_EQ(Puzzle()->GetSelectedRow(), 1);
    selection->GetLocalScale(scale);
    EXPECT_EQ(scale, LVector2(1.0f, 13.0f));
    EXPECT_NE(Pixel(CellX(1) + 20, CellY(13) + 20), kCellWhite);

    // Across again, then a cell of one word only clicked twice: the second
    // click has no down word there and drops the selection.
    ClickCell(1, 1);
    EXPECT_EQ(Puzzle()->GetDirection(), 0);
    ClickCell(3, 5);
    EXPECT_EQ(Puzzle()->GetSelectedRow(), 3);
    ClickCell(3, 5);
    EXPECT_EQ(Puzzle()->GetSelectedRow(), -1);
    EXPECT_FALSE(selection->IsLocalVisible());
    EXPECT_FALSE(cursor->IsLocalVisible());
    EXPECT_EQ(Puzzle()->GetDirection(), 1);
    // Going down, a cell without a down word drops it at once; typing then
    // does nothing.
    ClickCell(4, 5);
    EXPECT_EQ(Puzzle()->GetSelectedRow(), -1);
    Type("a");
    EXPECT_EQ(Typed(4, 5), "");

    // A click beside the grid drops the selection but leaves the sprites.
    ClickCell(2, 1);
    ASSERT_EQ(Puzzle()->GetSelectedRow(), 2);
    Click(100.0f, 100.0f);
    EXPECT_EQ(Puzzle()->GetSelectedRow(), -1);
    EXPECT_TRUE(selection->IsLocalVisible());

    // The direction stays for the next opening; the selection does not.
    Close();
    OpenAt(2);
    EXPECT_EQ(Puzzle()->GetDirection(), 1);
    EXPECT_EQ(Puzzle()->GetSelectedRow(), -1);
    EXPECT_FALSE(Puzzle()->GetSelectionSprite()->IsLocalVisible());
    EXPECT_THAT(OtherFailures(), ::testing::IsEmpty());
}

TEST_F(CrossWordTest, SkillAndWordEventsChooseTheWordsPrintedAtOpening)
{
    SetEvent(u"evt_crossword_across_3");
    struct Case {
        int skill;
        std::vector<int> rows;
    };
    const Case cases[] = {{0, {3, 11, 12}}, {1, {3, 12}}, {2, {3}}};
    for (const Case& c : cases) {
        OpenAt(c.skill);
        std::vector<int> rows;
        EXPECT_EQ(PrintedRow(13), std::string(15, '.'));
        for (int r = 1; r <= 12; ++r) {
            const std::string row = PrintedRow(r);
            if (row == kAcross[r - 1])
                rows.push_back(r);
            else
                EXPECT_EQ(row.substr(1), std::string(14, '.')) << "skill " << c.skill << " row " << r;
        }
        EXPECT_EQ(rows, c.rows) << "skill " << c.skill;
        // Printed in ink: the first word's cells stay blank.
        EXPECT_GT(CellInk(3, 4).dark, 0) << c.skill;
        EXPECT_EQ(CellInk(1, 4).dark, 0) << c.skill;
        EXPECT_EQ(CellInk(12, 4).dark > 0, c.skill < 2) << c.skill;
        Close();
    }
    EXPECT_THAT(OtherFailures(), ::testing::IsEmpty());
}

TEST_F(CrossWordTest, TypingPrintsWordsAndTheLastCellSolvesWithCirclesAndFold)
{
    // Every word across but the first is found: only row 1 and the down
    // word's last cell are open.
    for (int n = 2; n <= 12; ++n)
        SetEvent(LString(u"evt_crossword_across_") + n);
    OpenAt(2);
    EXPECT_EQ(Typed(13, 1), "");

    // Down from row 1: a letter jumps over the printed cells to row 13.
    ClickCell(1, 1);
    ClickCell(1, 1);
    ASSERT_EQ(Puzzle()->GetDirection(), 1);
    Type("x");
    EXPECT_EQ(Typed(1, 1), "X");
    EXPECT_GT(CellInk(1, 1).blue, 0);
    EXPECT_EQ(Puzzle()->GetSelectedRow(), 13);
    Type("r");
    EXPECT_EQ(Typed(13, 1), "R");
    EXPECT_EQ(Puzzle()->GetSelectedRow(), 13);
    EXPECT_EQ(Puzzle()->GetCursorSprite()->GetLocalPosition(), LVector2(187.0f, 328.0f));
    // Backspace clears and steps back to the previous open cell, unchecked.
    Key("Backspace");
    EXPECT_EQ(Typed(13, 1), "");
    EXPECT_EQ(Puzzle()->GetSelectedRow(), 1);
    Key("Backspace");
    EXPECT_EQ(Typed(1, 1), "");
    EXPECT_EQ(Puzzle()->GetSelectedRow(), 1);
    Type("qr");
    EXPECT_FALSE(IsSet(u"evt_crossword_down_1"));

    // Across at row 1: the "H" completes the down word, which is printed,
    // while the word across keeps its selection.
    ClickCell(1, 1);
    ClickCell(1, 1);
    ASSERT_EQ(Puzzle()->GetDirection(), 0);
    Type("h");
    EXPECT_TRUE(IsSet(u"evt_crossword_down_1"));
    EXPECT_EQ(Printed(13, 1), "R");
    EXPECT_EQ(Printed(1, 1), "H");
    EXPECT_TRUE(Puzzle()->GetSelectionSprite()->IsLocalVisible());
    EXPECT_EQ(Puzzle()->GetSelectedColumn(), 2);

    Type("eadquartersma");
    EXPECT_FALSE(IsSet(u"evt_crosswordpuzzle_solved"));
    EXPECT_GT(CellInk(1, 8).blue, 0);
    EXPECT_EQ(CellInk(1, 8).dark, 0);
    // The last letter: the word in print, the 181st cell, the solved line.
    compat::testing::KeyDown(Window(), "P");
    Frame();
    compat::testing::KeyUp(Window(), "P");
    const float solvedAt = Now() + 0.02f;
    Frame();
    EXPECT_TRUE(IsSet(u"evt_crossword_across_1"));
    EXPECT_TRUE(IsSet(u"evt_crosswordpuzzle_solved"));
    EXPECT_EQ(PrintedRow(1), kAcross[0]);
    EXPECT_FALSE(Puzzle()->GetSelectionSprite()->IsLocalVisible());
    EXPECT_FALSE(Puzzle()->GetCursorSprite()->IsLocalVisible());
    EXPECT_GT(CellInk(1, 8).dark, 0);
    ASSERT_NE(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_EQ(Puzzle()->GetVoicePlayer()->GetName(), LString(u"solvedAudio"));

    // Circles 3, 1, 4 and 2 in turn while the line plays; the fold a second
    // after its end.
    std::map<int, float> shown;
    float lineEnd = -1.0f;
    float foldAt = -1.0f;
    for (int i = 0; i < 600 && foldAt < 0.0f; ++i) {
        Frame();
        for (int n = 1; n <= 4; ++n)
            if (shown.count(n) == 0 && Puzzle()->GetCircle(n)->IsLocalVisible())
                shown[n] = Now() - solvedAt;
        if (lineEnd < 0.0f && Puzzle()->GetVoicePlayer() == nullptr)
            lineEnd = Now();
        if (Puzzle()->GetFold()->IsLocalVisible())
            foldAt = Now();
    }
    ASSERT_EQ(shown.size(), 4u);
    const float expected[] = {0.0f, 2.4f, 4.8f, 1.2f, 3.8f};
    for (int n = 1; n <= 4; ++n)
        EXPECT_NEAR(shown[n], expected[n], 0.1f) << "circle " << n;
    ASSERT_GT(lineEnd, solvedAt + 5.0f);
    EXPECT_GT(foldAt - lineEnd, 1.0f);
    EXPECT_LT(foldAt - lineEnd, 1.1f);
    EXPECT_EQ(Pixel(632, 230), kCircle3);
    EXPECT_EQ(Pixel(610, 430), kFold);
    // Raised once: no second solve asks for the event again.
    EXPECT_THAT(OtherFailures(), ::testing::IsEmpty());
}

TEST_F(CrossWordTest, WordCellsOutsideTheGridAreSkipped)
{
    // Across 11 starts at column 10 and would run six cells past the grid;
    // a grid entry at row 16 names a cell that does not exist.
    std::string entries = ReadData(kEntries);
    const std::string from = "\t11\r\n\t\tcolumn=1\r\n";
    const size_t at = entries.find(from);
    ASSERT_NE(at, std::string::npos);
    entries.replace(at, from.size(), "\t11\r\n\t\tcolumn=10\r\n");
    WriteData(kEntries, entries);
    WriteData(kGrid, ReadData(kGrid) + "16_1=1|1\r\n");

    OpenAt(0);
    EXPECT_EQ(PrintedRow(11), std::string(9, '.') + "TOMBST");
    Click(190.0f, 405.0f);
    EXPECT_EQ(Puzzle()->GetSelectedRow(), -1);
    // Typing along it stops at the grid's edge.
    ClickCell(11, 9);
    ASSERT_EQ(Puzzle()->GetSelectedRow(), 11);
    Type("ab");
    EXPECT_EQ(Typed(11, 9), "A");
    EXPECT_EQ(Puzzle()->GetSelectedColumn(), 15);
    Close();
    EXPECT_THAT(OtherFailures(), ::testing::IsEmpty());
}

// The newspaper on the riverbank's second view opens the crossword with its
// clues.
TEST_F(CrossWordTest, TheRiverbanksNewspaperOpensThePuzzle)
{
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("crossword"));
    Settle();
    ASSERT_NO_FATAL_FAILURE(UseHotspot("crossword"));
    EXPECT_TRUE(FramesUntil([] { return Top() == Puzzle() && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(Pixel(CellX(3) + 13, CellY(2) + 12), kCellWhite);
    // The clues stand below the grid in two columns, 13 clues and their two
    // headings, in letters at least 12 pixels tall.
    const std::vector<int> left = TextLinesBelowTheGrid(0, 296);
    const std::vector<int> right = TextLinesBelowTheGrid(298, 600);
    EXPECT_GE(left.size(), 7u);
    EXPECT_GE(right.size(), 7u);
    EXPECT_GE(left.size() + right.size(), 15u);
    for (int height : left)
        EXPECT_GE(height, 12);
    for (int height : right)
        EXPECT_GE(height, 12);
    // Each of the 450 areas reports its height setting once per opening,
    // not at every frame.
    Settle();
    EXPECT_EQ(LinesWith("SetHeight not yet implemented.").size(), 450u);
    EXPECT_THAT(OtherFailures(), ::testing::IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
