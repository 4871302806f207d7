// The floor safe puzzle in the program on the sample data: a cube's roll on
// the frame clock with its picture and indicators, the coupling of the
// cubes by skill, the combination found by a search over the reachable
// orientations and played through to the cut scene, leaving during a roll,
// and a layout that leaves pieces out.
#include "FloorSafeModel.h"
#include "PuzzleBench.h"
#include "TestText.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Input/LMouse.h"
#include "Sound/LISoundPlayer.h"
#include "event/LEventManager.h"
#include "puzzles/floorsafe/QZFloorSafeCube.h"
#include "puzzles/floorsafe/QZFloorSafePuzzle.h"
#include "scene/QZScene.h"
#include "state/LState.h"
#include "ui/QZCutScenePlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

using namespace floorsafe;

constexpr const char16_t* kSafeState = u"sta_floorsafepuzzle_active";
constexpr const char* kLayout = "textures/puzzles/floorsafe/floorsafe_puzzle_layout.txt";
// The sample's face colours by number, and the background.
constexpr uint32_t kFaceColour[7] = {0, 0xA02020, 0x3050C0, 0x40B850, 0xD0B020, 0x9040B0, 0x30B0B0};
constexpr uint32_t kBackground = 0x283038;
constexpr uint32_t kSafe = 0x505860;

class FloorSafeTest : public PuzzleBench
{
protected:
    static QZFloorSafePuzzle* Puzzle() { return QZFloorSafePuzzle::Get(); }
    static QZFloorSafeCube* Cube(int aNumber) { return Puzzle()->GetCube(aNumber); }
    static std::string Shown(int aNumber)
    {
        LIDisplayObject* face = Cube(aNumber)->GetShownFace();
        return face != nullptr ? Narrow(face->GetId()) : "<none>";
    }
    static std::string NorthIndicator(int aNumber)
    {
        LIDisplayObject* indicator = Cube(aNumber)->GetShownIndicator(QZFloorSafeCube::kNorth);
        return indicator != nullptr ? Narrow(indicator->GetId()) : "<none>";
    }
    // The top-left corner of cube n's face pictures on the screen.
    static int FaceX(int aNumber) { return 64 + (aNumber - 1) * 148; }
    static constexpr int kFaceY = 252;
    void ClickArrow(int aCube, const char* apArrow)
    {
        LButton* arrow = nullptr;
        for (int i = 0; i < QZFloorSafeCube::kButtons; ++i)
            if (LButton* button = Cube(aCube)->GetButton(i))
                if (Narrow(button->GetId()) == apArrow)
                    arrow = button;
        ASSERT_NE(arrow, nullptr) << aCube << apArrow;
        const LVector2 at = arrow->GetGlobalPosition();
        Click(at.x + 12.0f, at.y + 12.0f);
    }
    static std::vector<int> Rolling()
    {
        std::vector<int> rolling;
        for (int n = 1; n <= 5; ++n)
            if (Cube(n) != nullptr && Cube(n)->IsRolling())
                rolling.push_back(n);
        return rolling;
    }
    static bool ArrowsEnabled(bool aEnabled)
    {
        for (int n = 1; n <= 5; ++n)
            for (int i = 0; Cube(n) != nullptr && i < QZFloorSafeCube::kButtons; ++i)
                if (Cube(n)->GetButton(i) != nullptr && Cube(n)->GetButton(i)->IsEnabled() != aEnabled)
                    return false;
        return true;
    }
    void WaitForMoveEnd()
    {
        ASSERT_TRUE(FramesUntil([] { return Top() != Puzzle() || (Rolling().empty() && ArrowsEnabled(true)); }, 2.0f));
    }
    void OpenAt(int aSkill, bool aLinePlayedBefore = true)
    {
        QZOptions::Get()->SetSkill(aSkill);
        const LString event(u"evt_floorsafepuzzle_initvo");
        if (aLinePlayedBefore && !LEventManager::Get()->IsEventSet(event))
            LEventManager::Get()->AddEvent(event, 0, false);
        Open(kSafeState);
        ASSERT_EQ(Top(), Puzzle());
    }
    static Faces FacesOf(int aNumber)
    {
        QZFloorSafeCube* c = Cube(aNumber);
        return {c->GetTop(), c->GetSide(QZFloorSafeCube::kNorth), c->GetSide(QZFloorSafeCube::kEast),
                c->GetSide(QZFloorSafeCube::kSouth), c->GetSide(QZFloorSafeCube::kWest), c->GetBottom()};
    }
    // Cuts the layout's text from the line aFrom (searched from aAfter on)
    // to the next line indented no deeper.
    static void CutEntry(const std::string& aAfter, const std::string& aFrom, const std::string& aWith = "")
    {
        std::string text = ReadData(kLayout);
        const size_t after = text.find(aAfter);
        ASSERT_NE(after, std::string::npos) << aAfter;
        const size_t from = text.find(aFrom, after);
        ASSERT_NE(from, std::string::npos) << aFrom;
        const size_t tabs = aFrom.find_first_not_of('\t');
        size_t to = text.find("\r\n", from) + 2;
        while (to < text.size() && text.find_first_not_of('\t', to) - to > tabs)
            to = text.find("\r\n", to) + 2;
        text.replace(from, to - from, aWith);
        WriteData(kLayout, text);
    }
};

TEST_F(FloorSafeTest, ARollShowsItsPictureAndEndsAfterAQuarterSecond)
{
    OpenAt(0);
    EXPECT_EQ(Shown(1), "1");
    EXPECT_EQ(NorthIndicator(1), "ind_2");
    EXPECT_EQ(Pixel(FaceX(1) + 10, kFaceY + 80), kFaceColour[1]);
    EXPECT_EQ(Pixel(FaceX(1) + 68, 230), kFaceColour[2]); // north indicator's rim

    ClickArrow(3, "up");
    // On the easy skill cube 3 rolls cube 1 and itself; cube 1 ends the move.
    EXPECT_EQ(Rolling(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(Cube(1)->IsPrimary());
    EXPECT_FALSE(Cube(3)->IsPrimary());
    EXPECT_TRUE(ArrowsEnabled(false));
    EXPECT_EQ(Shown(1), "1_2_v");
    EXPECT_EQ(Pixel(FaceX(1) + 10, kFaceY + 10), kFaceColour[2]);
    EXPECT_EQ(Pixel(FaceX(1) + 10, kFaceY + 80), kFaceColour[1]);
    EXPECT_EQ(NorthIndicator(1), "ind_2");
    Frame(250);
    EXPECT_EQ(Shown(1), "1_2_v");
    EXPECT_EQ(Rolling(), (std::vector<int>{1, 3}));
    Frame(1);
    EXPECT_TRUE(Rolling().empty());
    EXPECT_TRUE(ArrowsEnabled(true));
    EXPECT_EQ(Shown(1), "2");
    EXPECT_EQ(NorthIndicator(1), "ind_3");
    EXPECT_EQ(Pixel(FaceX(1) + 10, kFaceY + 80), kFaceColour[2]);
    EXPECT_EQ(Pixel(FaceX(1) + 68, 230), kFaceColour[3]);
    EXPECT_EQ(Shown(4), "1");
    EXPECT_EQ(Shown(2), "1");

    // Down again shows the same roll picture and restores every face.
    ClickArrow(3, "down");
    EXPECT_EQ(Shown(1), "1_2_v");
    WaitForMoveEnd();
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(FacesOf(n), kStart) << n;
    EXPECT_EQ(Shown(1), "1");
    EXPECT_EQ(NorthIndicator(1), "ind_2");
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

struct Coupling {
    int skill;
    int pressed;
    std::vector<int> rolled;
    int primary;
};

TEST_F(FloorSafeTest, ThePressRollsTheCubesOfTheSkillsCouplingTable)
{
    const Coupling table[] = {
        {0, 1, {1, 2}, 1}, {0, 2, {2, 5}, 2},    {0, 3, {1, 3}, 1},    {0, 4, {4, 5}, 4},    {0, 5, {5}, 5},
        {1, 1, {1, 2}, 1}, {1, 2, {1, 2, 5}, 2}, {1, 3, {1, 3, 4}, 1}, {1, 4, {4, 5}, 4},    {1, 5, {5}, 5},
        {2, 1, {1, 2}, 1}, {2, 2, {1, 2, 5}, 2}, {2, 3, {1, 3, 4}, 1}, {2, 4, {3, 4, 5}, 4}, {2, 5, {5}, 5},
    };
    OpenAt(1);
    for (const Coupling& c : table) {
        SCOPED_TRACE(std::to_string(c.skill) + " cube" + std::to_string(c.pressed));
        QZOptions::Get()->SetSkill(c.skill);
        ClickArrow(c.pressed, "up");
        EXPECT_EQ(Rolling(), c.rolled);
        for (int n : c.rolled)
            EXPECT_EQ(Cube(n)->IsPrimary(), n == c.primary) << n;
        WaitForMoveEnd();
    }
    EXPECT_EQ(Top(), Puzzle());
}

TEST_F(FloorSafeTest, TheCombinationIsReachableAndOpensTheSafe)
{
    std::vector<Move> presses[3];
    for (int skill = 0; skill < 3; ++skill)
        ASSERT_TRUE(FindPresses(skill, 4, presses[skill])) << skill;

    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    OpenAt(1, false);
    ASSERT_NE(Puzzle()->GetVoicePlayer(), nullptr);
    // Left and reopened: new cubes with 1 on top, and the line not again.
    ClickArrow(2, "left");
    WaitForMoveEnd();
    EXPECT_NE(Cube(2)->GetTop(), 1);
    Run(1.5f);
    EXPECT_EQ(Puzzle()->GetVoicePlayer(), nullptr);
    Click(760.0f, 40.0f);
    Settle();
    ASSERT_NE(Top(), Puzzle());
    EXPECT_EQ(Puzzle()->GetCube(1), nullptr);
    Open(kSafeState);
    ASSERT_EQ(Top(), Puzzle());
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(Cube(n)->GetTop(), 1) << n;
        EXPECT_EQ(Pixel(FaceX(n) + 10, kFaceY + 80), kFaceColour[1]) << n;
    }
    EXPECT_EQ(Puzzle()->GetVoicePlayer(), nullptr);

    for (const Move& move : presses[1]) {
        ASSERT_EQ(Top(), Puzzle());
        EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(u"evt_floorsafe_solved")));
        ClickArrow(move.cube, kDirections[move.direction]);
        WaitForMoveEnd();
    }
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_floorsafe_solved")));
    EXPECT_EQ(QZScreenManager::Get()->FindScreen(Puzzle()), -1);
    EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    EXPECT_EQ(Narrow(player->GetTargetScene()), "case01/quellardapt");
    EXPECT_EQ(Narrow(player->GetTargetViewpoint()), "vp_kitchen");
    ASSERT_EQ(player->GetStateChanges().GetCount(), 3);
    EXPECT_EQ(Narrow(player->GetStateChanges()[0]), "sta_cu_1ca12_visible");
    EXPECT_TRUE(player->GetStayBlack());
    ASSERT_TRUE(FramesUntil([player] { return Top() == player && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(Narrow(player->GetPlaying()), "Safe_Open.bik");
    // The activation state stays true.
    EXPECT_TRUE(*static_cast<const bool*>(LStateManager::Get()->GetState(LString(kSafeState))->GetValue()));
}

TEST_F(FloorSafeTest, LeavingDuringARollLeavesNoRollBehind)
{
    OpenAt(1);
    // Clicks quicker than the bench's, which wait out a double click.
    LMouse::Get()->SetDoubleClickEnabled(false);
    const auto quickClick = [this](float aX, float aY) {
        MoveTo(aX, aY);
        compat::testing::PressButton(Window(), compat::testing::MouseButton::Left);
        Frame();
        compat::testing::ReleaseButton(Window(), compat::testing::MouseButton::Left);
        Frame();
    };
    LButton* right = Cube(5)->GetButton(3);
    ASSERT_NE(right, nullptr);
    const LVector2 arrow = right->GetGlobalPosition() + LVector2(12.0f, 12.0f);
    quickClick(arrow.x, arrow.y);
    ASSERT_EQ(Rolling(), (std::vector<int>{5}));
    // The back button stays on during the roll, which ends during the fade
    // it starts; the arrows take no press once the puzzle is leaving.
    quickClick(760.0f, 40.0f);
    EXPECT_EQ(Rolling(), (std::vector<int>{5}));
    EXPECT_TRUE(QZScreenManager::Get()->IsBusy());
    ASSERT_TRUE(FramesUntil([] { return Rolling().empty(); }, 0.3f));
    quickClick(arrow.x, arrow.y);
    EXPECT_TRUE(Rolling().empty());
    ASSERT_TRUE(QZScreenManager::Get()->IsBusy());
    Settle();
    EXPECT_NE(Top(), Puzzle());
    EXPECT_EQ(Puzzle()->GetCube(5), nullptr);
    // A roll left listening would be called on its deleted cube here.
    Run(0.5f);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(FloorSafeTest, PiecesTheLayoutLeavesOutAreReportedOnceAndMovesStillEnd)
{
    // Cube 1 is no list; cube 3 lacks its "down" arrow, the roll picture
    // "1_2_v" and the north indicator "ind_3".
    CutEntry("\t\tc3\r\n", "\t\t\t\tb-down\r\n");
    CutEntry("\t\tc3\r\n", "\t\t\t\tr12v\r\n");
    CutEntry("\t\tc3\r\n", "\t\t\t\t\t\tn3\r\n");
    CutEntry("\t\tc1\r\n", "\t\tc1\r\n", "\t\tc1=gone\r\n");
    OpenAt(1);
    EXPECT_EQ(Cube(1), nullptr);
    EXPECT_THAT(Failures(),
                ::testing::UnorderedElementsAre(
                    ::testing::MatchesRegex(
                        testlog::LinePattern("ASSERT FAILURE: ", "game/puzzles/floorsafe/QZFloorSafePuzzle.cpp", "")),
                    ::testing::MatchesRegex(
                        testlog::LinePattern("ASSERT FAILURE: ", "game/puzzles/floorsafe/QZFloorSafeCube.cpp", "")),
                    ::testing::MatchesRegex(testlog::LinePattern(
                        "ASSERT FAILURE: ", "game/puzzles/floorsafe/QZFloorSafeCube.cpp", "cube3 lacks 1_2_v")),
                    ::testing::MatchesRegex(testlog::LinePattern(
                        "ASSERT FAILURE: ", "game/puzzles/floorsafe/QZFloorSafeCube.cpp", "cube3 lacks north.ind_3"))));
    EXPECT_EQ(Pixel(FaceX(1) + 10, kFaceY + 80), kSafe);
    testlog::Clear();

    // Cube 3 rolls cube 1 (gone), itself and cube 4; cube 1 would end the
    // move, so cube 3 does. Without its roll picture it shows its face on.
    ClickArrow(3, "up");
    EXPECT_EQ(Rolling(), (std::vector<int>{3, 4}));
    EXPECT_TRUE(Cube(3)->IsPrimary());
    EXPECT_EQ(Shown(3), "1");
    EXPECT_EQ(Shown(4), "1_2_v");
    WaitForMoveEnd();
    EXPECT_EQ(Shown(3), "2");
    EXPECT_EQ(NorthIndicator(3), "<none>");
    EXPECT_EQ(Pixel(FaceX(3) + 68, 230), kSafe);
    ClickArrow(2, "left");
    WaitForMoveEnd();
    EXPECT_EQ(Cube(2)->GetTop(), 6);
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(FloorSafeTest, TheRiverbanksSafeOpensThePuzzle)
{
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("floorsafe"));
    Settle();
    ASSERT_NO_FATAL_FAILURE(UseHotspot("floorsafe"));
    EXPECT_TRUE(FramesUntil([] { return Top() == Puzzle() && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(Pixel(10, 100), kBackground);
}

} // namespace VEXA_FILE_NAMESPACE
