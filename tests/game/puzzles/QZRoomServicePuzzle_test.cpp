// The room service puzzle in the program on the sample data: the scatter's
// draws by skill, the turn that shows on the sprite first and reaches the
// hit polygon at the release, the angle and distance limits, and the solved
// road straight into the hotel room with its close-up.
#include "PuzzleBench.h"
#include "TestText.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "LPolygon.h"
#include "Input/LMouseListener.h"
#include "event/LEventManager.h"
#include "state/LState.h"
#include "puzzles/roomservice/QZRoomServicePiece.h"
#include "puzzles/roomservice/QZRoomServicePuzzle.h"
#include "scene/QZCloseUp.h"
#include "scene/QZPlacard.h"
#include "scene/QZScene.h"
#include "ui/QZCutScenePlayer.h"
#include "testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace VEXA_FILE_NAMESPACE {

using compat::testing::MouseButton;

constexpr const char16_t* kState = u"sta_roomservicepuzzle_active";
// Colours of the sample's receipt data.
constexpr uint32_t kTable = 0x5A3A22;
constexpr uint32_t kPiece1 = 0xF0E8C8;
constexpr uint32_t kCloseUp = 0x601010;

// Counts the button releases that reach listeners of priority 0.
struct ReleaseCounter : LMouseListener {
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override { ++releases; }
    int releases = 0;
};

class RoomServiceTest : public PuzzleBench
{
protected:
    static QZRoomServicePuzzle* Puzzle() { return QZRoomServicePuzzle::Get(); }
    static QZRoomServicePiece* Piece(const char16_t* apId)
    {
        LDisplayGroup* root = Puzzle()->GetRoot();
        return root != nullptr ? dynamic_cast<QZRoomServicePiece*>(root->GetMember(LString(apId))) : nullptr;
    }
    void OpenAt(int aSkill, unsigned aSeed)
    {
        QZOptions::Get()->SetSkill(aSkill);
        const LString lineEvent(u"evt_roomservicepuzzle_initvo");
        if (!LEventManager::Get()->IsEventSet(lineEvent))
            LEventManager::Get()->AddEvent(lineEvent, 0, false);
        compat::testing::HoldRandomSeed(aSeed);
        Open(kState);
        ASSERT_EQ(Top(), Puzzle());
    }
    // Lays the pieces out at known places, one apart from the other.
    static void LayOut(LVector2 a1, LVector2 a2, LVector2 a3)
    {
        Piece(u"piece1")->SetPosition(a1);
        Piece(u"piece2")->SetPosition(a2);
        Piece(u"piece3")->SetPosition(a3);
    }
};

TEST_F(RoomServiceTest, ScatterDrawsAngleThenYThenX)
{
    for (int skill : {0, 1}) {
        SCOPED_TRACE(skill);
        OpenAt(skill, 77);
        // Frames draw from the generator too: the build runs again right
        // after the seed, and the scatter's draws are replayed from it.
        compat::testing::HoldRandomSeed(77);
        Puzzle()->Create();
        compat::testing::HoldRandomSeed(77);
        ASSERT_EQ(Puzzle()->GetPieceCount(), 3);
        for (const char16_t* id : {u"piece1", u"piece2", u"piece3"}) {
            const float angle = skill == 0 ? 0.0f : float(rand() % 360);
            const float y = float(rand() % 300 + 100);
            const float x = float(rand() % 500 + 100);
            QZRoomServicePiece* piece = Piece(id);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->GetAngle(), angle);
            EXPECT_EQ(piece->GetSprite()->GetLocalRotation(), angle);
            EXPECT_EQ(piece->GetGlobalPosition().x, x);
            EXPECT_EQ(piece->GetGlobalPosition().y, y);
        }
        EXPECT_EQ(Puzzle()->GetReferencePiece(), Piece(u"piece1"));
        EXPECT_EQ(Piece(u"piece1")->GetRelativeZ(), 500.0f);
        EXPECT_EQ(Piece(u"piece3")->GetRelativeZ(), 490.0f);
        SetState(kState, false);
        Settle();
        EXPECT_NE(Top(), Puzzle());
    }
    // Many openings stay within the ranges, in whole numbers.
    for (int i = 0; i < 4; ++i) {
        OpenAt(1, 1000u + unsigned(i));
        for (int p = 0; p < Puzzle()->GetPieceCount(); ++p) {
            QZRoomServicePiece* piece = Puzzle()->GetPiece(p);
            const LVector2 at = piece->GetGlobalPosition();
            EXPECT_EQ(at.x, std::floor(at.x));
            EXPECT_EQ(at.y, std::floor(at.y));
            EXPECT_GE(at.x, 100.0f);
            EXPECT_LE(at.x, 599.0f);
            EXPECT_GE(at.y, 100.0f);
            EXPECT_LE(at.y, 399.0f);
            EXPECT_EQ(piece->GetAngle(), std::floor(piece->GetAngle()));
            EXPECT_GE(piece->GetAngle(), 0.0f);
            EXPECT_LT(piece->GetAngle(), 360.0f);
        }
        SetState(kState, false);
        Settle();
    }
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// A piece scattered or dragged over the back button lies under it: the
// button's face and name stay in sight.
TEST_F(RoomServiceTest, APieceOverTheBackButtonLiesUnderIt)
{
    OpenAt(0, 5);
    LayOut({300, 250}, {40, 480}, {540, 480});
    const LVector2 name(752.0f, 26.0f);
    const uint32_t button = Pixel(int(name.x), int(name.y));
    ASSERT_NE(button, kPiece1);
    // The strip's 150 x 40 now reach over the button from (660, 0).
    LayOut({660, 0}, {40, 480}, {540, 480});
    EXPECT_EQ(Pixel(700, 10), kPiece1);
    EXPECT_EQ(Pixel(int(name.x), int(name.y)), button);
}

TEST_F(RoomServiceTest, RightDragTurnsTheSpriteAndTheReleaseTheHitPolygon)
{
    OpenAt(0, 5);
    LayOut({300, 250}, {40, 480}, {540, 480});
    QZRoomServicePiece* piece = Piece(u"piece1");
    // The strip is 150 x 40 with its centre at (375, 270) on screen.
    EXPECT_EQ(Pixel(306, 256), kPiece1);
    EXPECT_EQ(Pixel(375, 210), kTable);
    const LVector2 above(75.0f, -30.0f); // 50 above the centre, piece coordinates
    EXPECT_FALSE(piece->GetHitPolygon()->ContainsPoint(above));

    // About the pivot (300, 250): the press lies at -0.8 degrees, the move
    // ends at 89.2 degrees, a quarter turn counter-clockwise.
    MoveTo(440.0f, 252.0f);
    Press(MouseButton::Right);
    EXPECT_TRUE(Puzzle()->IsTurning());
    for (int i = 1; i <= 10; ++i)
        MoveTo(440.0f - 13.8f * i, 252.0f - 14.2f * i);
    EXPECT_NEAR(piece->GetSprite()->GetLocalRotation(), 90.0f, 0.01f);
    EXPECT_EQ(piece->GetAngle(), 0.0f);
    EXPECT_EQ(Pixel(306, 256), kTable);
    EXPECT_EQ(Pixel(375, 210), kPiece1);
    EXPECT_FALSE(piece->GetHitPolygon()->ContainsPoint(above));
    EXPECT_EQ(piece->GetGlobalPosition().x, 300.0f); // turning moves nothing

    Release(MouseButton::Right);
    EXPECT_NEAR(piece->GetAngle(), 90.0f, 0.01f);
    EXPECT_TRUE(piece->GetHitPolygon()->ContainsPoint(above));
    EXPECT_FALSE(piece->GetHitPolygon()->ContainsPoint(LVector2(10.0f, 20.0f)));
    EXPECT_EQ(Puzzle()->GetHeldPiece(), nullptr);
    // The turned strip is picked where it now shows.
    MoveTo(375.0f, 210.0f);
    Press();
    EXPECT_EQ(Puzzle()->GetHeldPiece(), piece);
    Release();
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

struct PlacedCase {
    float referenceAngle; // the piece's own angle is 0
    float distanceError;  // beyond the solved distance
    bool placed;
};

TEST_F(RoomServiceTest, AngleAndDistanceLimits)
{
    OpenAt(0, 5);
    LayOut({100, 100}, {400, 100}, {100, 400});
    QZRoomServicePiece* piece = Piece(u"piece2");
    ASSERT_EQ(piece->GetSolvedDistance(), 40.0f);
    const LVector2 centre = piece->GetCentrePosition();
    const PlacedCase cases[] = {
        {20, 0, true},     {21, 0, false},  {-20, 0, true},   {339, 0, false}, {340, 0, true},
        {359.5f, 0, true}, {360, 0, true},  {380, 0, true},   {500, 0, false}, {-500, 0, false},
        {0, 20, true},     {0, -20, true},  {0, 20.5f, false}, {0, -20.5f, false},
    };
    for (const PlacedCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.referenceAngle) + " " + std::to_string(c.distanceError));
        // The reference centre straight to the left, at the distance asked.
        const float distance = 40.0f + c.distanceError;
        EXPECT_EQ(piece->IsPlaced(centre.x - distance, centre.y, c.referenceAngle), c.placed);
    }
}

TEST_F(RoomServiceTest, SolvedAtSkill0LeadsIntoTheHotelRoomsCloseUp)
{
    // Case 2 is played (the close-up's glass shows by the case); the hotel
    // room was visited before: its title card is not shown again.
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"2"), false);
    LEventManager::Get()->AddEvent(LString(u"case02/hotel_room_placard"), 0, false);
    OpenAt(0, 5);
    LayOut({300, 100}, {40, 300}, {540, 440});
    ReleaseCounter counter;
    LMouse::Get()->AddListener(&counter, 0.0f);
    // piece2 goes to 40 below piece1's centre, piece3 15 off its 80.
    Drag(60.0f, 310.0f, 320.0f, 150.0f);
    EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(u"evt_roomservice_solved")));
    EXPECT_EQ(counter.releases, 0);
    Drag(560.0f, 450.0f, 330.0f, 205.0f);

    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_roomservice_solved")));
    EXPECT_EQ(counter.releases, 0);
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Narrow(scene->GetSceneId()), "case02/hotel_room");
    EXPECT_EQ(Narrow(scene->GetViewpoint()), "vp_dead_body");
    EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
    EXPECT_LT(QZScreenManager::Get()->FindScreen(Puzzle()), 0);
    const LIState* shown = LStateManager::Get()->GetState(LString(u"sta_cu_2st07_visible"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(*static_cast<const bool*>(shown->GetValue()));
    Settle();
    QZCloseUp* closeUp = scene->GetCurrentCloseUp();
    ASSERT_NE(closeUp, nullptr);
    EXPECT_EQ(Top(), static_cast<QZScreen*>(closeUp));
    EXPECT_EQ(QZScreenManager::Get()->FindScreen(scene), 0);
    EXPECT_EQ(Pixel(20, 580), kCloseUp);
    LMouse::Get()->RemoveListener(&counter);
    // The riverbank's 3-D nodes, never registered for saving, say so as the
    // scene goes.
    std::vector<std::string> failures = Failures();
    failures.erase(std::remove_if(failures.begin(), failures.end(),
                                  [](const std::string& line) {
                                      return line.find("RemoveRestorable failure. Not found.") != std::string::npos;
                                  }),
                   failures.end());
    EXPECT_THAT(failures, ::testing::IsEmpty());
}

TEST_F(RoomServiceTest, TheSecondCasesOpeningCutSceneLeadsIntoTheHotelRoom)
{
    // As the case selection starts case 2: its movie, the hotel room's title
    // card, then the room, entered and faded in.
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"2"), false);
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    player->SetTarget(LString(u"case02/hotel_room"), LString());
    player->PlayMovie(LString(u"252_all.bik"));
    bool card = false;
    ASSERT_TRUE(FramesUntil(
        [&card] {
            card = card || QZPlacard::Get()->GetCard() != nullptr;
            QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
            return scene != nullptr && Top() == scene && !QZScreenManager::Get()->IsBusy();
        },
        20.0f));
    EXPECT_TRUE(card);
    Settle();
    EXPECT_EQ(Narrow(QZSceneManager::Get()->GetCurrentScene()->GetSceneId()), "case02/hotel_room");
    EXPECT_EQ(Narrow(QZSceneManager::Get()->GetCurrentScene()->GetViewpoint()), "vp01");
    EXPECT_NE(Pixel(400, 100), 0x000000u);
}

} // namespace VEXA_FILE_NAMESPACE
