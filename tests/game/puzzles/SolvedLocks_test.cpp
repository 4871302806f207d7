// A solved lock stays solved: once the lock box, the floor safe or the
// keypad on the riverbank's landing has opened, a click on it leads into the
// room its cut scene opened, never into the puzzle again, for the rest of
// the game and in that game saved and loaded again. The real program on the
// sample data; nothing here reads pixels, so no frame is drawn.
#include "PuzzleBench.h"
#include "SequenceBench.h"

#include "menu/QZLoadScreen.h"
#include "menu/QZSaveGame.h"
#include "event/LEventManager.h"
#include "puzzles/combination/QZCombinationLockPuzzle.h"
#include "puzzles/floorsafe/QZFloorSafeCube.h"
#include "puzzles/floorsafe/QZFloorSafePuzzle.h"
#include "puzzles/harppuzzle/QZHarpPuzzle.h"
#include "puzzles/painting/QZPaintingPuzzle.h"
#include "puzzles/pobox/QZPOBoxPuzzle.h"
#include "puzzles/roomservice/QZRoomServicePuzzle.h"
#include "puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.h"
#include "puzzles/slidebox/QZSlideBoxPuzzle.h"
#include "puzzles/slidebox/QZSliderPiece.h"
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"
#include "scene/QZCloseUp.h"
#include "scene/QZHotspot.h"
#include "ui/QZCutScenePlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kRiverbank = u"case01/riverbank";

class SolvedLockTest;

struct Lock {
    const char* hotspot;
    QZPuzzle* (*puzzle)();
    // The solving input on the open puzzle.
    std::function<void(SolvedLockTest&)> solve;
    // The room its cut scene leads into, and whether a close-up opens there.
    const char16_t* room;
    const char* viewpoint;
    bool closeUp;
    // The riverbank's viewpoint the room's RIVERBANK door leads to: the
    // yard from the rooms of the wall's puzzles, which are usable before
    // the steps to the landing open.
    const char* back;
};

template <class T> QZPuzzle* PuzzleOf()
{
    return T::Get();
}

class SolvedLockTest : public PuzzleBench
{
protected:
    void SetUp() override
    {
        PuzzleBench::SetUp();
        // Case 1 is being played: a cut scene enters the room it loads.
        LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
        ToTheLanding();
    }

    void Click(float aX, float aY) { PuzzleBench::Click(aX, aY); }
    void Click(const LVector2& aAt) { PuzzleBench::Click(aAt.x, aAt.y); }
    static QZScene* Scene() { return QZSceneManager::Get()->GetCurrentScene(); }
    static bool Idle() { return !QZScreenManager::Get()->IsBusy() && QZScreenFader::Get()->IsClear(); }
    static bool In(const char16_t* apScene)
    {
        return Scene() != nullptr && Scene()->GetSceneId() == LString(apScene);
    }
    // The scene on top, faded in and taking input.
    static bool Entered(const char16_t* apScene)
    {
        return In(apScene) && Top() == Scene() && Idle() && Scene()->IsInputEnabled();
    }
    // The riverbank shown at the viewpoint that holds the lock's hotspot.
    void ToTheLock(const char* apHotspot)
    {
        if (!In(kRiverbank))
            ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(kRiverbank), true, true), 0);
        ASSERT_TRUE(sceneplaces::ShowViewpointOf(apHotspot)) << apHotspot;
        ASSERT_TRUE(FramesUntil([] { return Entered(kRiverbank); }));
        Settle();
    }
    void ToTheLanding()
    {
        if (!In(kRiverbank))
            ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(kRiverbank), true, true), 0);
        if (!(Scene()->GetViewpoint() == LString(u"vp02")))
            Scene()->SetViewpoint(LString(u"vp02"));
        ASSERT_TRUE(FramesUntil([] { return Entered(kRiverbank); }));
        Settle();
    }

    // The lock opened through its hotspot on the landing and solved; its
    // cut scene, skipped with the space bar, leads into the room.
    void OpenAndSolve(const Lock& aLock)
    {
        ASSERT_NO_FATAL_FAILURE(ToTheLock(aLock.hotspot));
        UseHotspot(aLock.hotspot);
        QZPuzzle* puzzle = aLock.puzzle();
        ASSERT_TRUE(FramesUntil([puzzle] { return puzzle->TakesInput() && Idle(); }));
        aLock.solve(*this);
        QZCutScenePlayer* player = QZCutScenePlayer::Get();
        ASSERT_TRUE(FramesUntil([player] { return Top() == player && Idle(); }));
        Run(0.6f);
        compat::testing::KeyDown(Window(), "Space");
        Frame();
        compat::testing::KeyUp(Window(), "Space");
        ASSERT_TRUE(FramesUntil([&aLock] {
            return In(aLock.room) && Idle() &&
                   (aLock.closeUp ? Top() == Scene()->GetCurrentCloseUp() : Top() == Scene());
        }));
    }
    // Back from the room through its doors, as a player goes: the close-up
    // left by its back button, the door toward the room with the RIVERBANK
    // door, and that door, to the lock's viewpoint of the riverbank.
    void BackThroughTheDoors(const Lock& aLock)
    {
        for (int step = 0; step < 4 && !Entered(kRiverbank); ++step) {
            const QZScreen* top = Top();
            const LString viewpoint = Scene()->GetViewpoint();
            if (Scene()->GetCurrentCloseUp() != nullptr && top == Scene()->GetCurrentCloseUp())
                Click(760.0f, 60.0f);
            else if (sceneplaces::Hotspot("exit_riverbank") != nullptr)
                Click(sceneplaces::Middle("exit_riverbank"));
            else
                Click(sceneplaces::Middle("to_vp_bedroom"));
            FramesUntil(
                [top, viewpoint] {
                    return Idle() && (Top() != top || !(Scene()->GetViewpoint() == viewpoint)) &&
                           Scene()->IsInputEnabled();
                },
                30.0f);
        }
        ASSERT_TRUE(Entered(kRiverbank));
        ASSERT_EQ(Narrow(Scene()->GetViewpoint()), aLock.back);
    }
    // A click on the lock on the landing: the detective walks there and the
    // room fades in; the puzzle stays shut and no action cursor opens.
    void ExpectTheRoom(const Lock& aLock)
    {
        ASSERT_NO_FATAL_FAILURE(ToTheLock(aLock.hotspot));
        Click(sceneplaces::Middle(aLock.hotspot));
        QZPuzzle* puzzle = aLock.puzzle();
        ASSERT_TRUE(FramesUntil(
            [&aLock, puzzle] {
                return Entered(aLock.room) || puzzle->GetRoot() != nullptr || QZMultiCursor::Get()->IsOpen();
            },
            30.0f));
        EXPECT_TRUE(Entered(aLock.room));
        EXPECT_EQ(Narrow(Scene()->GetViewpoint()), aLock.viewpoint);
        EXPECT_EQ(puzzle->GetRoot(), nullptr);
        EXPECT_FALSE(QZMultiCursor::Get()->IsOpen());
    }

    // Loads the save of that slot through the main menu's load screen; it
    // brings the riverbank back.
    void LoadSlot(int aSlot)
    {
        SetState(u"sta_mainmenu_active", true);
        ASSERT_TRUE(FramesUntil([] { return Top() == QZMainMenu::Get() && Idle(); }));
        QZMainMenu::Get()->OnButtonEvent(LString(u"load_game"), 4);
        ASSERT_TRUE(FramesUntil([] { return Top() == QZLoadScreen::Get() && Idle(); }));
        Click(105.0f + 240.0f * aSlot, 125.0f);
        ASSERT_EQ(QZLoadScreen::Get()->GetSelected(), aSlot);
        QZLoadScreen::Get()->OnButtonEvent(LString(u"load"), 4);
        ASSERT_TRUE(FramesUntil([] { return Entered(kRiverbank); }));
        ToTheLanding();
    }

    static const std::vector<Lock>& Locks()
    {
        using T = SolvedLockTest;
        static const std::vector<Lock> locks = {
            // The vertical bar rests at its stop already; the other goes right.
            {"lockbox", PuzzleOf<QZSlideBoxPuzzle>,
             [](T&) {
                 QZSlideBoxPuzzle* box = QZSlideBoxPuzzle::Get();
                 for (int i = 0; i < box->GetBarCount(); ++i)
                     for (int b = 0; b < 2; ++b)
                         if (box->GetBar(i)->GetButton(b)->GetId() == LString(u"right"))
                             box->GetBar(i)->OnButtonEvent(LString(u"right"), 4);
             },
             u"case01/dollansapt", "vp_bedroom", true, "vp02"},
            // On skill 1, cube 2 to the right, then cube 3 up.
            {"floorsafe", PuzzleOf<QZFloorSafePuzzle>,
             [](T& t) {
                 QZFloorSafePuzzle* safe = QZFloorSafePuzzle::Get();
                 safe->OnCubePressed(LString(u"cube2"), LString(u"right"));
                 ASSERT_TRUE(t.FramesUntil([safe] { return !safe->GetCube(2)->IsRolling(); }));
                 safe->OnCubePressed(LString(u"cube3"), LString(u"up"));
             },
             u"case01/quellardapt", "vp_kitchen", true, "vp02"},
            {"keypad", PuzzleOf<QZCombinationLockPuzzle>,
             [](T&) {
                 for (const char16_t* key : {u"5", u"1", u"8", u"0", u"9", u"5", u"6", u"enter"})
                     QZCombinationLockPuzzle::Get()->OnKey(LString(key));
             },
             u"case01/quellardsecretapt", "vp_start", false, "vp01"},
        };
        return locks;
    }
};

TEST_F(SolvedLockTest, ASolvedLockLeadsIntoItsRoomForTheRestOfTheGameAndAfterALoad)
{
    // Slot 0: every lock shut; slot 1: every lock open.
    ASSERT_TRUE(QZSaveGame::Save(LString(u"locks shut"), LString(u"riverbank_body.bmp")));
    // The first save looks for the list it then makes, and says so.
    testlog::Clear();
    for (const Lock& lock : Locks()) {
        SCOPED_TRACE(lock.hotspot);
        ASSERT_NO_FATAL_FAILURE(OpenAndSolve(lock));
        ASSERT_NO_FATAL_FAILURE(BackThroughTheDoors(lock));
        ASSERT_NO_FATAL_FAILURE(ExpectTheRoom(lock));
        ASSERT_NO_FATAL_FAILURE(BackThroughTheDoors(lock));
    }
    ASSERT_TRUE(QZSaveGame::Save(LString(u"locks open"), LString(u"riverbank_body.bmp")));

    // The game from before: each lock's hotspot opens its puzzle again.
    ASSERT_NO_FATAL_FAILURE(LoadSlot(0));
    for (const Lock& lock : Locks()) {
        ASSERT_TRUE(sceneplaces::ShowViewpointOf(lock.hotspot)) << lock.hotspot;
        QZHotspot* hotspot = sceneplaces::Hotspot(lock.hotspot);
        ASSERT_NE(hotspot, nullptr) << lock.hotspot;
        EXPECT_TRUE(hotspot->IsEnabled()) << lock.hotspot;
    }
    // The game with the locks open: each leads into its room again.
    ASSERT_NO_FATAL_FAILURE(LoadSlot(1));
    for (const Lock& lock : Locks()) {
        SCOPED_TRACE(lock.hotspot);
        ASSERT_NO_FATAL_FAILURE(ExpectTheRoom(lock));
        ASSERT_NO_FATAL_FAILURE(BackThroughTheDoors(lock));
    }
    EXPECT_THAT(BesideKnownFailures(Failures()), ::testing::IsEmpty());
}

// The wall's puzzles work where they hang: the keypad in the alley, opened
// and solved there, leads into its room, whose door leads back to the yard,
// and a click on it in the alley leads there again; the others' hotspots
// give way to their rooms or go quiet.
TEST_F(SolvedLockTest, TheWallsPuzzlesWorkWhereTheyHang)
{
    const Lock& keypad = Locks()[2];
    ASSERT_STREQ(keypad.hotspot, "keypad");
    ASSERT_NO_FATAL_FAILURE(OpenAndSolve(keypad));
    ASSERT_NO_FATAL_FAILURE(BackThroughTheDoors(keypad));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRoom(keypad));
    ASSERT_NO_FATAL_FAILURE(BackThroughTheDoors(keypad));

    const std::pair<const char*, const char16_t*> records[] = {
        {"painting", u"evt_cu_1cs08_opened"},
        {"pobox", u"evt_poboxpuzzle_solved"},
        {"photos", u"evt_selbreyphotopuzzle_solved"},
        {"hotelwindow", u"evt_hotelwindowpuzzle_solved"},
    };
    for (const auto& [hotspot, record] : records) {
        SCOPED_TRACE(hotspot);
        ASSERT_NO_FATAL_FAILURE(ToTheLock(hotspot));
        const std::string opened = std::string(hotspot) + "_opened";
        ASSERT_NE(sceneplaces::Hotspot(hotspot), nullptr);
        EXPECT_TRUE(sceneplaces::Hotspot(hotspot)->IsEnabled());
        LEventManager::Get()->AddEvent(LString(record), 0, true);
        EXPECT_FALSE(sceneplaces::Hotspot(hotspot)->IsEnabled());
        // The hotel window hands over a line and opens no room.
        if (std::string(hotspot) != "hotelwindow") {
            ASSERT_NE(sceneplaces::Hotspot(opened.c_str()), nullptr);
            EXPECT_TRUE(sceneplaces::Hotspot(opened.c_str())->IsEnabled());
        } else {
            EXPECT_EQ(sceneplaces::Hotspot(opened.c_str()), nullptr);
        }
    }
    EXPECT_THAT(BesideKnownFailures(Failures()), ::testing::IsEmpty());
}

// The other puzzles of the landing, their solution recorded as their
// screens record it: those whose cut scene leads into a room lead into it;
// those that handed over what they hold go quiet.
TEST_F(SolvedLockTest, TheLandingsOtherSolvedPuzzlesLeadIntoTheirRoomsOrGoQuiet)
{
    struct Opened {
        const char* hotspot;
        const char16_t* record;
        QZPuzzle* (*puzzle)();
        const char16_t* room;
        const char* viewpoint;
    };
    const Opened opened[] = {
        {"tolmebox", u"evt_cu_2ls16c_opened", PuzzleOf<QZTolmeBoxPuzzle>, u"case02/orsel_apt_upstairs",
         "vp_stairs_bedroom"},
        {"harp", u"evt_harppuzzle_solved", PuzzleOf<QZHarpPuzzle>, u"case02/hadrow_upstairs", "vp_bedroom"},
        {"painting", u"evt_cu_1cs08_opened", PuzzleOf<QZPaintingPuzzle>, u"case01/quellardsecretapt", "vp_bedroom"},
        {"pobox", u"evt_poboxpuzzle_solved", PuzzleOf<QZPOBoxPuzzle>, u"case04/upsstore", "vp_mailboxesleft"},
        {"photos", u"evt_selbreyphotopuzzle_solved", PuzzleOf<QZSelbreyPhotoPuzzle>, u"case03/selbrey",
         "vp_kitbath"},
        {"roomservice_receipt", u"evt_roomservice_solved", PuzzleOf<QZRoomServicePuzzle>, u"case02/hotel_room",
         "vp_dead_body"},
    };
    for (const Opened& o : opened) {
        SCOPED_TRACE(o.hotspot);
        LEventManager::Get()->AddEvent(LString(o.record), 0, true);
        ASSERT_NO_FATAL_FAILURE(ExpectTheRoom({o.hotspot, o.puzzle, {}, o.room, o.viewpoint, false}));
        ASSERT_NO_FATAL_FAILURE(ToTheLanding());
    }
    const std::pair<const char*, const char16_t*> quiet[] = {
        {"cigarbox", u"evt_cigarbands_solved"},       {"bat", u"evt_baseballbatpuzzle_solved"},
        {"vorstane", u"evt_vorstanepuzzle_solved"},   {"desktop", u"evt_desktoppuzzle_solved"},
        {"hotelwindow", u"evt_hotelwindowpuzzle_solved"},
    };
    for (const auto& [hotspot, record] : quiet) {
        ASSERT_NO_FATAL_FAILURE(ToTheLock(hotspot));
        ASSERT_NE(sceneplaces::Hotspot(hotspot), nullptr) << hotspot;
        EXPECT_TRUE(sceneplaces::Hotspot(hotspot)->IsEnabled()) << hotspot;
        LEventManager::Get()->AddEvent(LString(record), 0, true);
        EXPECT_FALSE(sceneplaces::Hotspot(hotspot)->IsEnabled()) << hotspot;
    }
    // The walk to the harp, at the foot of the landing's steps, takes the
    // steps: the stairs leg switches the walking on again, and the frame
    // manager refuses the second registration.
    for (const std::string& line : BesideKnownFailures(Failures()))
        EXPECT_THAT(line, ::testing::HasSubstr("Add listener failure. Duplicate found."));
}

} // namespace VEXA_FILE_NAMESPACE
