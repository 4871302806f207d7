// Every puzzle's life cycle in the program on the sample data, one row per
// puzzle: each row opens its puzzle through its state, brings it one input
// from solved, and knows that input and what shows the solution. The frames
// run on the manual clock without drawing, since nothing here reads pixels.
//  - Leaving: after "back", the solving input during the fade changes
//    nothing (no solution recorded, no cut scene, the scene on top taking
//    input), and the puzzle opens again and solves; nor does a slide, roll
//    or note started just before "back" and ending during the fade.
//  - New games: every puzzle solved, a new game started from the main menu,
//    every puzzle solved again; then a save made before all that loaded
//    through the main menu, and every puzzle solved once more.
#include "SequenceBench.h"
#include "TestText.h"
#include "TolmeGrid.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "menu/QZCaseSelection.h"
#include "menu/QZLoadScreen.h"
#include "menu/QZSaveGame.h"
#include "puzzles/baseballbat/QZBaseballBatPuzzle.h"
#include "puzzles/cigarband/QZCigarBandPuzzle.h"
#include "puzzles/combination/QZCombinationLockPuzzle.h"
#include "puzzles/crossword/QZCrossWordPuzzle.h"
#include "puzzles/floorsafe/QZFloorSafeCube.h"
#include "puzzles/floorsafe/QZFloorSafePuzzle.h"
#include "puzzles/harppuzzle/QZHarpPuzzle.h"
#include "puzzles/hotelwindow/QZHotelWindowPuzzle.h"
#include "puzzles/map_puzzle/QZMapPuzzle.h"
#include "puzzles/painting/QZPaintingPuzzle.h"
#include "puzzles/pc_desktop/QZPCDesktopPuzzle.h"
#include "puzzles/pobox/QZPOBoxDial.h"
#include "puzzles/pobox/QZPOBoxPuzzle.h"
#include "puzzles/receipt/QZReceiptPuzzle.h"
#include "puzzles/roomservice/QZRoomServicePiece.h"
#include "puzzles/roomservice/QZRoomServicePuzzle.h"
#include "puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.h"
#include "puzzles/slidebox/QZSlideBoxPuzzle.h"
#include "puzzles/slidebox/QZSliderPiece.h"
#include "puzzles/surveillancetape/QZSurveillanceTapeControl.h"
#include "puzzles/surveillancetape/QZSurveillanceTapePuzzle.h"
#include "puzzles/tolmebox/QZTolmeBoxPiece.h"
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"
#include "puzzles/vorstane/QZVorstanePuzzle.h"
#include "state/LState.h"
#include "stdlib/LFrameManager.h"
#include "ui/QZCursor.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZSubtitle.h"
#include "pda/QZPDAMinimized.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kRiverbank = u"case01/riverbank";

class AllPuzzlesTest;
using Step = std::function<void(AllPuzzlesTest&)>;

// How the game goes on after a solution.
enum class After {
    kOpen,       // the puzzle stays open until its back button
    kByItself,   // its line ends and it closes
    kCutScene,   // a cut scene plays
    kOtherScene, // another scene is loaded
    kLineEnd,    // the map closes at the end of the line that opened it
};

struct PuzzleRow {
    const char* name;
    QZPuzzle* (*puzzle)();
    // Opens the puzzle through its state; empty: its activation state.
    Step open;
    const char16_t* activation;
    // Brings the open puzzle one input from solved.
    Step prepare;
    // The solving input, as the player gives it.
    Step solve;
    // Leaves the puzzle; empty: its back button.
    Step leave;
    // What records the solution: events ("evt_") and states ("sta_").
    std::vector<const char16_t*> records;
    // The cut scene that shows it, if any.
    const char16_t* movie;
    After after;
    // Leaving fades the puzzle away; the Vorstane overlay closes at once.
    bool fades = true;
};

class AllPuzzlesTest : public PuzzleBench
{
protected:
    static constexpr int kTickMs = 50;
    static constexpr int kQuickStepMs = 10;

    // One pass of the main loop without drawing: input, the frame
    // listeners, the scene's update.
    void Tick() { Tick(fStepMs); }
    void Tick(int aMilliseconds)
    {
        compat::testing::AdvanceManualTime(aMilliseconds);
        fpPlatform->GetWindow()->PumpMessages();
        fpPlatform->PollInput();
        LFrameManager::Get()->NotifyListeners();
        QZSceneManager::Get()->Update();
    }
    template <class Condition> bool TicksUntil(Condition aCondition, float aSeconds, int aStep = kTickMs)
    {
        for (int t = 0; t < aSeconds * 1000.0f && !aCondition(); t += aStep)
            Tick(aStep);
        return aCondition();
    }
    void Ticks(float aSeconds)
    {
        TicksUntil([] { return false; }, aSeconds);
    }
    static bool Idle() { return !QZScreenManager::Get()->IsBusy() && QZScreenFader::Get()->IsClear(); }
    void WaitIdle() { ASSERT_TRUE(TicksUntil(Idle, 3.0f)); }

    // The synthetic mouse, a pass each; a press waits only where it would
    // be a double click.
    void Point(float aX, float aY) { MoveTo(aX, aY, fTick); }
    void Press() { PuzzleBench::Press(compat::testing::MouseButton::Left, fTick, true); }
    void Release() { PuzzleBench::Release(compat::testing::MouseButton::Left, fTick); }
    // Comes in from beside the point, so that a new button sees the
    // pointer arrive, and clicks.
    void ClickAt(float aX, float aY)
    {
        Point(aX + 6.0f, aY + 6.0f);
        Point(aX, aY);
        Press();
        Release();
    }
    void ClickAt(LIDisplayObject* apObject, float aDx = 10.0f, float aDy = 10.0f)
    {
        ASSERT_NE(apObject, nullptr);
        const LVector2 at = apObject->GetGlobalPosition();
        ClickAt(at.x + aDx, at.y + aDy);
    }
    void Key(const char* apName)
    {
        compat::testing::KeyDown(Window(), apName);
        Tick();
        compat::testing::KeyUp(Window(), apName);
        Tick();
    }
    void Type(const std::string& aLetters)
    {
        for (char letter : aLetters) {
            const char name[] = {char(std::toupper(static_cast<unsigned char>(letter))), 0};
            Key(name);
        }
    }

    static void SetEvent(const char16_t* apEvent)
    {
        if (!LEventManager::Get()->IsEventSet(LString(apEvent)))
            LEventManager::Get()->AddEvent(LString(apEvent), 0, false);
    }
    static bool IsRecorded(const char16_t* apId)
    {
        const LString id(apId);
        if (id.Substring(0, 4, 0) == LString(u"evt_"))
            return LEventManager::Get()->IsEventSet(id);
        // A state records it once set, unless it is a boolean set false.
        LIState* state = LStateManager::Get()->GetState(id);
        if (state == nullptr)
            return false;
        return state->GetType() != LIState::TYPE_BOOLEAN || *static_cast<bool*>(state->GetValue());
    }
    static QZScene* Scene() { return QZSceneManager::Get()->GetCurrentScene(); }
    static LIDisplayObject* Member(QZPuzzle* apPuzzle, const LString& aPath)
    {
        LDisplayGroup* root = apPuzzle->GetRoot();
        return root != nullptr ? root->GetMember(aPath) : nullptr;
    }
    static bool Playing(const char16_t* apMovie)
    {
        QZCutScenePlayer* player = QZCutScenePlayer::Get();
        return QZScreenManager::Get()->FindScreen(player) >= 0 && player->GetPlaying() == LString(apMovie);
    }
    static bool OnStack(QZScreen* apScreen) { return QZScreenManager::Get()->FindScreen(apScreen) >= 0; }

    void Open(const PuzzleRow& aRow)
    {
        QZPuzzle* puzzle = aRow.puzzle();
        if (aRow.open)
            aRow.open(*this);
        else
            SetState(aRow.activation, true);
        ASSERT_TRUE(TicksUntil([puzzle] { return puzzle->TakesInput() && Idle(); }, 3.0f)) << aRow.name;
    }
    void Leave(const PuzzleRow& aRow)
    {
        if (aRow.leave)
            aRow.leave(*this);
        else
            ClickAt(Member(aRow.puzzle(), LString(QZPuzzle::kBackButtonId)));
    }
    // The solving input, and the solution recorded and shown.
    void Solve(const PuzzleRow& aRow)
    {
        aRow.solve(*this);
        EXPECT_TRUE(TicksUntil(
            [&aRow] {
                bool shown = aRow.movie == nullptr || Playing(aRow.movie);
                for (const char16_t* record : aRow.records)
                    shown = shown && IsRecorded(record);
                return shown;
            },
            6.0f))
            << aRow.name;
    }
    // Back in the riverbank, faded in and taking input, whatever the
    // solution led to: a cut scene is skipped back to the screen below it
    // (its movie advances only as it is drawn), another scene gives way to
    // the riverbank, a puzzle left open is left.
    void BackToTheRiverbank(const PuzzleRow& aRow)
    {
        QZPuzzle* puzzle = aRow.puzzle();
        QZCutScenePlayer* player = QZCutScenePlayer::Get();
        if (OnStack(player)) {
            player->SetTarget(LString(), LString());
            player->SetStateChanges(LVectorString());
            player->stayBlack = false;
            // The space bar skips from half a second into the movie on.
            ASSERT_TRUE(TicksUntil([player] { return Top() == player && Idle(); }, 3.0f));
            Ticks(0.6f);
            Key("Space");
        }
        bool back = false;
        for (int t = 0; t < 10000 && !back; t += kTickMs) {
            Tick();
            if (!Idle() || OnStack(player))
                continue;
            QZScene* scene = Scene();
            if (scene != nullptr && !(scene->GetSceneId() == LString(kRiverbank)))
                QZSceneManager::Get()->LoadScene(LString(kRiverbank), true, true);
            else if (Top() == puzzle && puzzle->TakesInput() && aRow.after != After::kByItself) {
                // Left once its line has ended, the subtitle bar at rest.
                if (puzzle->GetVoicePlayer() == nullptr)
                    Leave(aRow);
            } else {
                // A line the puzzle left playing (under a cut scene) has
                // ended too: the subtitle bar is at rest for the next one.
                back = Top() == scene && puzzle->GetRoot() == nullptr && scene->IsInputEnabled()
                       && puzzle->GetVoicePlayer() == nullptr;
            }
        }
        EXPECT_TRUE(back) << aRow.name;
        // A held item that the solution left in the cursor goes.
        QZCursor::Get()->SetDefaultCursor(0);
        QZCursor::Get()->RestoreCursor(LString());
    }
    void OpenAndSolve(const PuzzleRow& aRow)
    {
        SCOPED_TRACE(aRow.name);
        ASSERT_NO_FATAL_FAILURE(Open(aRow));
        aRow.prepare(*this);
        Solve(aRow);
        BackToTheRiverbank(aRow);
    }

    std::vector<std::string> FailuresBesideKnown() const { return BesideKnownFailures(Failures()); }

    // A new game as the main menu starts it, the opening movie skipped;
    // the case selection then gives way to the riverbank.
    void StartNewGame()
    {
        SetState(u"sta_mainmenu_active", true);
        ASSERT_TRUE(TicksUntil([] { return Top() == QZMainMenu::Get() && Idle(); }, 3.0f));
        QZMainMenu::Get()->OnButtonEvent(LString(u"new_game"), QZPuzzle::kButtonClicked);
        QZCutScenePlayer* player = QZCutScenePlayer::Get();
        ASSERT_TRUE(TicksUntil([player] { return Top() == player && Idle(); }, 3.0f));
        Ticks(0.6f);
        Key("Space");
        ASSERT_TRUE(TicksUntil([] { return Top() == QZCaseSelection::Get() && Idle(); }, 5.0f));
        ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(kRiverbank), true, true), 0);
        WaitIdle();
    }
    // The first save loaded from the main menu's load screen; it brings
    // the riverbank back.
    void LoadTheFirstSave()
    {
        SetState(u"sta_mainmenu_active", true);
        ASSERT_TRUE(TicksUntil([] { return Top() == QZMainMenu::Get() && Idle(); }, 3.0f));
        QZMainMenu::Get()->OnButtonEvent(LString(u"load_game"), QZPuzzle::kButtonClicked);
        ASSERT_TRUE(TicksUntil([] { return Top() == QZLoadScreen::Get() && Idle(); }, 3.0f));
        ClickAt(105.0f, 125.0f);
        ASSERT_EQ(QZLoadScreen::Get()->GetSelected(), 0);
        QZLoadScreen::Get()->OnButtonEvent(LString(u"load"), QZPuzzle::kButtonClicked);
        ASSERT_TRUE(TicksUntil(
            [] {
                QZScene* scene = Scene();
                return scene != nullptr && Top() == scene && scene->GetSceneId() == LString(kRiverbank) && Idle();
            },
            5.0f));
    }

    // The clock's step of a pass of the player's input.
    int fStepMs = kTickMs;
    const std::function<void()> fTick = [this] { Tick(); };

    static const std::vector<PuzzleRow>& Rows();
    static const PuzzleRow& Row(const char* apName)
    {
        for (const PuzzleRow& row : Rows())
            if (std::string(row.name) == apName)
                return row;
        ADD_FAILURE() << "no puzzle row named " << apName;
        return Rows().front();
    }
    // The harp at its seventh stage, the first six notes repeated.
    static void PlayHarpToTheLastNote(AllPuzzlesTest& t);
};

template <class T> QZPuzzle* PuzzleOf()
{
    return T::Get();
}

const std::vector<PuzzleRow>& AllPuzzlesTest::Rows()
{
    using T = AllPuzzlesTest;
    static const std::vector<PuzzleRow> rows = {
        {"cigar bands", PuzzleOf<QZCigarBandPuzzle>, {}, u"sta_cigarbandpuzzle_active",
         [](T&) {
             // The bands of the solution at their offsets from the first.
             LPropertyList layout;
             layout.LoadFromFile(LString(u"//textures/puzzles/cigar_bands/puzzle_cigarband_layout.txt"), true);
             LPropertyList* solution = layout.GetList(LString(u"solution"));
             ASSERT_NE(solution, nullptr);
             QZPuzzle* puzzle = QZCigarBandPuzzle::Get();
             const LVector2 first = Member(puzzle, solution->GetKey(0))->GetGlobalPosition();
             for (int i = 1; i < solution->GetCount(); ++i) {
                 bool found = false;
                 const LVectorFloat offset = solution->GetVectorFloat(solution->GetKey(i), &found);
                 ASSERT_TRUE(found && offset.GetCount() >= 2) << Narrow(solution->GetKey(i));
                 Member(puzzle, solution->GetKey(i))->SetPosition(first.x + offset[0], first.y + offset[1]);
             }
         },
         // A press and release on a band drops it where it lies.
         [](T& t) { t.ClickAt(Member(QZCigarBandPuzzle::Get(), LString(u"piece1")), 5.0f, 5.0f); }, {},
         {u"evt_cigarbands_solved"}, nullptr, After::kOpen},
        {"painting", PuzzleOf<QZPaintingPuzzle>, {}, u"sta_paintingpuzzle_active",
         // The handle seated in hole 6 (a seat kept from before stays) and
         // turned to 0 degrees; a press without a move solves.
         [](T& t) {
             t.Point(600.0f, 500.0f);
             QZPaintingPuzzle::Get()->OnButtonEvent(LString(u"hole6"), QZPuzzle::kButtonClicked);
             QZPaintingPuzzle::Get()->GetHandle()->SetRotation(0.0f);
         },
         [](T& t) {
             t.Press();
             t.Release();
         },
         // The back button's click as it reports it: a pointer moved there
         // would turn the handle. The button reports it inside the release's
         // dispatch, which the click's Consume ends; made outside one, the
         // Consume would swallow the next event that reaches the mouse's
         // listeners (the reopened painting's solving press, since a press
         // made during the fade never reaches them): a move takes it.
         [](T&) {
             QZPaintingPuzzle::Get()->OnButtonEvent(LString(QZPuzzle::kBackButtonId), QZPuzzle::kButtonClicked);
             LMouse::Get()->FireMouseEvent(LMouse::kMove, 0);
         },
         {u"sta_1cs09"}, u"Painting_Opening.bik", After::kCutScene},
        {"keypad", PuzzleOf<QZCombinationLockPuzzle>, {}, u"sta_keypadpuzzle_active",
         [](T&) {
             for (const char16_t* digit : {u"5", u"1", u"8", u"0", u"9", u"5", u"6"})
                 QZCombinationLockPuzzle::Get()->OnKey(LString(digit));
         },
         [](T& t) { t.ClickAt(Member(QZCombinationLockPuzzle::Get(), LString(u"keypad_buttons.enter"))); }, {},
         {u"evt_1cs10_solved"}, u"Secret_Apt_Door.bik", After::kCutScene},
        {"slide box", PuzzleOf<QZSlideBoxPuzzle>, {}, u"sta_slideboxpuzzle_active", [](T&) {},
         // The vertical bar rests at its stop already; the other goes right.
         [](T& t) {
             QZSlideBoxPuzzle* box = QZSlideBoxPuzzle::Get();
             for (int i = 0; i < box->GetBarCount(); ++i)
                 for (int b = 0; b < 2; ++b)
                     if (box->GetBar(i)->GetButton(b)->GetId() == LString(u"right"))
                         t.ClickAt(box->GetBar(i)->GetButton(b));
         },
         {}, {}, u"LockBox_Open.bik", After::kCutScene},
        {"floor safe", PuzzleOf<QZFloorSafePuzzle>, {}, u"sta_floorsafepuzzle_active",
         // On skill 1, cube 2 to the right (cubes 1, 2 and 5 roll), then
         // cube 3 up (cubes 1, 3 and 4) show the combination.
         [](T& t) {
             QZFloorSafePuzzle::Get()->OnCubePressed(LString(u"cube2"), LString(u"right"));
             ASSERT_TRUE(t.TicksUntil(
                 [] {
                     for (int n = 1; n <= QZFloorSafePuzzle::kCubes; ++n)
                         if (QZFloorSafePuzzle::Get()->GetCube(n)->IsRolling())
                             return false;
                     return true;
                 },
                 1.0f));
         },
         [](T& t) {
             QZFloorSafeCube* cube = QZFloorSafePuzzle::Get()->GetCube(3);
             for (int i = 0; i < QZFloorSafeCube::kButtons; ++i)
                 if (cube->GetButton(i)->GetId() == LString(u"up"))
                     t.ClickAt(cube->GetButton(i), 12.0f, 12.0f);
         },
         {}, {u"evt_floorsafe_solved"}, u"Safe_Open.bik", After::kCutScene},
        {"map", PuzzleOf<QZMapPuzzle>,
         // Two clues known; the end of the close-up's line gives the third
         // and shows the map, once a game, later the state opens it. The map
         // takes no input and solves as it opens with the fourth clue, which
         // the last of the witness's lines gives.
         [](T&) {
             SetEvent(u"evt_mappuzzle_gate");
             SetEvent(u"evt_mappuzzle_tombstone");
             if (!LEventManager::Get()->IsEventSet(LString(u"evt_mappuzzle_sandcastle")))
                 LEventManager::Get()->AddEvent(LString(u"evt_1ce09_tn_sounddone"), 0, true);
             else
                 SetState(u"sta_mappuzzle_active", true);
         },
         u"sta_mappuzzle_active", [](T&) {},
         [](T& t) {
             if (QZMapPuzzle::Get()->TakesInput()) {
                 SetState(u"sta_interview_113_2A2_CH", false);
                 t.WaitIdle();
             }
             // A new state is announced twice: the line's state is made
             // first, as the interview has it before the line plays.
             LStateManager::Get()->SetState(LString(u"sta_interview_115_2A2_FG"), LString(u"boolean"),
                                            LString(u"false"), false);
             SetState(u"sta_interview_115_2A2_FG", true);
         },
         // A line's end closes the map.
         [](T&) { SetState(u"sta_interview_113_2A2_CH", false); }, {u"evt_mappuzzle_solved"}, nullptr,
         After::kLineEnd},
        {"crossword", PuzzleOf<QZCrossWordPuzzle>,
         [](T&) {
             for (int n = 2; n <= 12; ++n)
                 SetEvent((LString(u"evt_crossword_across_") + n).GetChars());
             SetState(u"sta_crosswordpuzzle_active", true);
         },
         u"sta_crosswordpuzzle_active",
         // The first row open and the first column's last cell: the word
         // down through both, then the word across up to its last letter.
         [](T& t) {
             QZCrossWordPuzzle* words = QZCrossWordPuzzle::Get();
             const auto cell = [&t](int aRow, int aColumn) {
                 t.ClickAt(float(187 + 26 * (aColumn - 1) + 13), float(28 + 25 * (aRow - 1) + 12));
             };
             if (!LEventManager::Get()->IsEventSet(LString(u"evt_crossword_down_1"))) {
                 cell(1, 1);
                 if (words->GetDirection() != 1)
                     cell(1, 1);
                 t.Type("xr");
                 cell(1, 1);
                 cell(1, 1);
                 ASSERT_EQ(words->GetDirection(), 0);
                 t.Type("h");
             } else {
                 // Found before, the word down is printed.
                 ASSERT_EQ(words->GetDirection(), 0);
                 cell(1, 2);
             }
             t.Type("eadquartersma");
         },
         [](T& t) { t.Key("P"); }, {}, {u"evt_crosswordpuzzle_solved"}, nullptr, After::kOpen},
        {"receipt", PuzzleOf<QZReceiptPuzzle>,
         [](T&) {
             SetEvent(u"evt_receiptpuzzle_piece1_added");
             SetEvent(u"evt_receiptpuzzle_piece2_added");
             SetState(u"sta_receiptpuzzle_active", true);
         },
         u"sta_receiptpuzzle_active", [](T&) {},
         // The last piece taken from the PDA and clicked on the receipt.
         [](T& t) {
             QZCursor::Get()->SetHeldItem(LString(u"3tc09"));
             t.Point(400.0f, 450.0f);
             t.Point(405.0f, 455.0f);
             t.Press();
             t.Release();
         },
         {}, {u"evt_receiptpuzzle_solved", u"sta_hslamp"}, nullptr, After::kByItself},
        {"Tolme box", PuzzleOf<QZTolmeBoxPuzzle>,
         // Kept with every tile home but the third, up in the top pocket.
         [](T&) {
             // Tile 2 is up in the top pocket, cell 3.
             LStateManager::Get()->SetState(LString(u"sta_tolmepuzzle_positions"), LString(u"string"),
                                            LString(TolmeGridText(2, 3).c_str()), false);
             SetState(u"sta_tolmeboxpuzzle_active", true);
         },
         u"sta_tolmeboxpuzzle_active", [](T&) {},
         // The tile slid down into its place.
         [](T& t) {
             const LVector2 at = QZTolmeBoxPuzzle::Get()->GetTile(2)->GetGroup()->GetGlobalPosition();
             t.Point(at.x + 28.0f, at.y + 28.0f);
             t.Press();
             t.Point(at.x + 28.0f, at.y + 32.0f);
             t.Point(at.x + 28.0f, at.y + 88.0f);
             t.Release();
         },
         {}, {}, u"OrselApt_Tolme_Box.bik", After::kCutScene},
        {"room service", PuzzleOf<QZRoomServicePuzzle>, {}, u"sta_roomservicepuzzle_active",
         // Every piece unturned at its distance below the first one.
         [](T&) {
             QZRoomServicePuzzle* puzzle = QZRoomServicePuzzle::Get();
             for (int i = 0; i < puzzle->GetPieceCount(); ++i) {
                 QZRoomServicePiece* piece = puzzle->GetPiece(i);
                 piece->Turn(-piece->GetAngle());
                 piece->PreviewTurn(0.0f);
             }
             QZRoomServicePiece* reference = puzzle->GetReferencePiece();
             reference->SetPosition(300.0f, 60.0f);
             const LVector2 centre = reference->GetCentrePosition();
             for (int i = 0; i < puzzle->GetPieceCount(); ++i) {
                 QZRoomServicePiece* piece = puzzle->GetPiece(i);
                 if (piece != reference)
                     piece->SetPosition(centre.x - piece->GetCentre().x,
                                        centre.y + piece->GetSolvedDistance() - piece->GetCentre().y);
             }
         },
         [](T& t) {
             const LVector2 centre = QZRoomServicePuzzle::Get()->GetReferencePiece()->GetCentrePosition();
             t.ClickAt(centre.x, centre.y);
         },
         {}, {u"evt_roomservice_solved", u"sta_cu_2st07_visible"}, nullptr, After::kOtherScene},
        {"baseball bat", PuzzleOf<QZBaseballBatPuzzle>, {}, u"sta_baseballbatpuzzle_active",
         [](T&) {
             QZPuzzle* bat = QZBaseballBatPuzzle::Get();
             // Every fragment in place, the fourth over the third.
             for (int n = 1; n <= 7; ++n)
                 Member(bat, LString(u"piece") + n)->SetPosition(100.0f + 50.0f * (n - 1), 300.0f);
             Member(bat, LString(u"piece4"))->SetRelativeZ(600.0f);
         },
         // A click on the bare table: the test runs at every release.
         [](T& t) { t.ClickAt(700.0f, 550.0f); }, {}, {u"evt_baseballbatpuzzle_solved"}, nullptr,
         After::kByItself},
        {"PC desktop", PuzzleOf<QZPCDesktopPuzzle>, {}, u"sta_pcdesktoppuzzle_active",
         [](T&) {
             for (const char16_t* point :
                  {u"rshoulder", u"head", u"upper_arm", u"thumb", u"index_finger", u"lshoulder"})
                 QZPCDesktopPuzzle::Get()->OnButtonEvent(LString(point), QZPuzzle::kButtonClicked);
         },
         [](T& t) {
             QZPCDesktopPuzzle* desktop = QZPCDesktopPuzzle::Get();
             for (int i = 0; i < QZPCDesktopPuzzle::kButtons; ++i)
                 if (desktop->GetButton(i) != nullptr && desktop->GetButton(i)->GetId() == LString(u"abdomen"))
                     t.ClickAt(desktop->GetButton(i));
         },
         {}, {u"evt_desktoppuzzle_solved"}, nullptr, After::kOpen},
        {"harp", PuzzleOf<QZHarpPuzzle>, {}, u"sta_harppuzzle_active", PlayHarpToTheLastNote,
         // The melody's last string, string 1.
         [](T& t) { t.ClickAt(208.0f, 300.0f); }, {}, {u"evt_harppuzzle_solved"}, u"Harp_Puzzle.bik",
         After::kCutScene},
        {"Vorstane", PuzzleOf<QZVorstanePuzzle>, {}, u"sta_vorstanepuzzle_active",
         [](T& t) {
             QZVorstanePuzzle::Get()->OnButtonEvent(LString(u"0"), QZPuzzle::kButtonClicked);
             t.Type("vorstan");
         },
         [](T& t) { t.Key("E"); }, {}, {u"evt_vorstanepuzzle_solved"}, nullptr, After::kByItself, false},
        {"Selbrey photos", PuzzleOf<QZSelbreyPhotoPuzzle>, {}, u"sta_selbreyphotopuzzle_active",
         // The count reached survives closing: the photos from there on.
         [](T&) {
             QZSelbreyPhotoPuzzle* photos = QZSelbreyPhotoPuzzle::Get();
             for (int i = photos->GetCount(); i < QZSelbreyPhotoPuzzle::kPhotos - 1; ++i)
                 photos->OnButtonEvent(photos->GetOrder(i), QZPuzzle::kButtonClicked);
         },
         [](T& t) { t.ClickAt(Member(QZSelbreyPhotoPuzzle::Get(), LString(u"buttons.birthday"))); }, {},
         {u"evt_selbreyphotopuzzle_solved"}, u"selbreyapt_draweropen.bik", After::kCutScene},
        {"hotel window", PuzzleOf<QZHotelWindowPuzzle>, {}, u"sta_hotelwindowpuzzle_active",
         // The corner starts the alignment without the photo.
         [](T& t) { t.ClickAt(780.0f, 580.0f); },
         [](T& t) {
             t.Point(float(QZHotelWindowPuzzle::kTargetX), float(QZHotelWindowPuzzle::kTargetY));
             t.Press();
             t.Release();
         },
         {}, {u"evt_hotelwindowpuzzle_solved"}, nullptr, After::kByItself},
        {"PO box", PuzzleOf<QZPOBoxPuzzle>, {}, u"sta_poboxpuzzle_active",
         [](T&) {
             QZPOBoxPuzzle* box = QZPOBoxPuzzle::Get();
             box->GetDial(0)->SetValue(QZPOBoxPuzzle::kFirstDigit);
             box->GetDial(1)->SetValue(QZPOBoxPuzzle::kPair[0]);
             box->GetDial(2)->SetValue(QZPOBoxPuzzle::kPair[1]);
             box->GetDial(3)->SetValue((QZPOBoxPuzzle::kFourthDigit + 9) % 10);
         },
         [](T& t) { t.ClickAt(QZPOBoxPuzzle::Get()->GetDial(3)->GetGroup(), 40.0f, 65.0f); }, {},
         {u"evt_poboxpuzzle_solved"}, u"UPS_BoxCorvell.bik", After::kCutScene},
        {"surveillance tapes", PuzzleOf<QZSurveillanceTapePuzzle>, {}, u"sta_surveillancetapepuzzle_active",
         // The sixth tape with two layers on one spot, the first beside
         // them and selected.
         [](T& t) {
             QZSurveillanceTapePuzzle* tapes = QZSurveillanceTapePuzzle::Get();
             tapes->OnButtonEvent(LString(u"select_left"), QZPuzzle::kButtonClicked);
             const int tape = tapes->GetCurrentTape();
             const LVector2 at = tapes->GetLayer(tape, 2)->GetGlobalPosition();
             tapes->GetLayer(tape, 1)->SetPosition(at.x, at.y);
             tapes->GetLayer(tape, 0)->SetPosition(at.x + 3.0f, at.y + 3.0f);
             t.ClickAt(tapes->GetControl(tape)->GetOn(0));
         },
         // A press and release in the picture: the selected layer snaps.
         [](T& t) { t.ClickAt(450.0f, 250.0f); }, {}, {u"evt_surveillancetapespuzzle_solved"}, nullptr,
         After::kByItself},
    };
    return rows;
}

void AllPuzzlesTest::PlayHarpToTheLastNote(AllPuzzlesTest& t)
{
    QZHarpPuzzle* harp = QZHarpPuzzle::Get();
    const char16_t* const strings[] = {u"harp05", u"harp12", u"harp03", u"harp17", u"harp08", u"harp14", u"harp01"};
    harp->OnButtonEvent(LString(u"start"), QZPuzzle::kButtonClicked);
    for (int stage = 1; stage <= 7; ++stage) {
        ASSERT_TRUE(t.TicksUntil([harp] { return harp->IsPlayersTurn() && !harp->IsPlaying(); }, 6.0f, 100));
        for (int i = 0; i < stage && i < 6; ++i)
            harp->OnButtonEvent(LString(strings[i]), QZPuzzle::kButtonClicked);
        if (stage < 7) {
            ASSERT_TRUE(t.TicksUntil([harp] { return harp->IsPlaying(); }, 2.0f, 100));
        }
    }
}

TEST_F(AllPuzzlesTest, LeavingPuzzlesTakeNoSolvingInputAndSolveWhenOpenedAgain)
{
    for (const PuzzleRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        QZPuzzle* puzzle = row.puzzle();
        QZScene* scene = Scene();
        ASSERT_NO_FATAL_FAILURE(Open(row));
        ASSERT_NO_FATAL_FAILURE(row.prepare(*this));
        // Quick input, so that the solving input comes while the puzzle
        // fades away (0.3 s).
        fStepMs = kQuickStepMs;
        Leave(row);
        row.solve(*this);
        fStepMs = kTickMs;
        // Popped at once, the puzzle keeps its screen until the fade ends.
        if (row.fades) {
            ASSERT_NE(puzzle->GetRoot(), nullptr);
        }
        if (row.after == After::kLineEnd) {
            // The map's solving input is a clue line that opens the map: not
            // lost while the map fades away, it brings the map back with the
            // clue, and the map solves as it opens. Its line's end closes it.
            ASSERT_TRUE(TicksUntil([puzzle] { return Idle() && Top() == puzzle; }, 3.0f));
            for (const char16_t* record : row.records)
                EXPECT_TRUE(IsRecorded(record)) << Narrow(LString(record));
            Leave(row);
            EXPECT_TRUE(TicksUntil([puzzle] { return Idle() && puzzle->GetRoot() == nullptr; }, 3.0f));
            EXPECT_EQ(Top(), scene);
            continue;
        }
        EXPECT_TRUE(TicksUntil([puzzle] { return Idle() && puzzle->GetRoot() == nullptr; }, 3.0f));
        Ticks(1.0f);
        EXPECT_EQ(Top(), scene);
        EXPECT_FALSE(OnStack(puzzle));
        EXPECT_FALSE(OnStack(QZCutScenePlayer::Get()));
        EXPECT_TRUE(scene->IsInputEnabled());
        for (const char16_t* record : row.records)
            EXPECT_FALSE(IsRecorded(record)) << Narrow(LString(record));
        QZCursor::Get()->SetDefaultCursor(0);
        QZCursor::Get()->RestoreCursor(LString());

        OpenAndSolve(row);
    }
    // The map raises the fourth clue, heard during the fade, again as its
    // line starts once more, and its solved event again as it opens again
    // with every clue: the event manager refuses both.
    EXPECT_THAT(FailuresBesideKnown(), ::testing::Each(::testing::HasSubstr("ID duplication: evt_mappuzzle_")));
}

// Each puzzle as the player opens it: the minimized PDA bar over it as the
// puzzle's rules have it (shown over the holiday photos, the hotel window,
// the PO box and the receipt, hidden over the others, the surveillance tapes
// among them however they opened; the Vorstane overlay leaves it as the
// screen under it has it), and every text on it, the subtitle of its
// opening line included, read. Left by its back button 1.3 s after the
// line began, or as soon as its recording ends, whichever comes first, the
// puzzle takes the line and its subtitle along, also a subtitle still to be
// read after a short recording (the cigar bands', the floor safe's): the
// subtitle has left by the end of the puzzle's fade, the sound with it, and
// the bar stays empty after it.
TEST_F(AllPuzzlesTest, EveryPuzzleShowsTheBarAsItsRulesHaveItAndItsTextsRead)
{
    const std::set<std::string> withBar = {"Selbrey photos", "hotel window", "PO box", "receipt"};
    const std::set<std::string> asItWas = {"Vorstane"};
    // The puzzles that open with a line at the medium skill.
    const std::set<std::string> speaking = {"cigar bands", "painting",     "keypad",     "slide box", "floor safe",
                                            "Tolme box",   "room service", "PC desktop", "harp",      "Vorstane"};
    std::set<std::string> spoke;
    std::set<std::string> ended;
    QZSubtitle* bar = QZSubtitle::Get();
    for (const PuzzleRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        QZPuzzle* puzzle = row.puzzle();
        const bool before = QZPDAMinimized::Get()->IsVisible();
        ASSERT_NO_FATAL_FAILURE(Open(row));
        EXPECT_EQ(QZPDAMinimized::Get()->IsVisible(),
                  asItWas.count(row.name) == 1 ? before : withBar.count(row.name) == 1);
        TicksUntil([bar] { return !bar->IsShowing() || bar->IsShown(); }, 1.0f);
        EXPECT_THAT(TextFaults(), ::testing::IsEmpty());
        const bool speaks = puzzle->GetVoicePlayer() != nullptr && bar->IsShowing();
        if (speaks) {
            spoke.insert(row.name);
            TicksUntil([puzzle] { return puzzle->GetVoicePlayer() == nullptr; }, 1.0f);
            // Still to be read as the player leaves.
            EXPECT_TRUE(bar->IsShowing());
            EXPECT_GT(bar->GetTimeToRead(), 0.0f);
            if (puzzle->GetVoicePlayer() == nullptr)
                ended.insert(row.name);
        }
        Leave(row);
        EXPECT_TRUE(TicksUntil([puzzle] { return Idle() && puzzle->GetRoot() == nullptr; }, 3.0f));
        if (speaks) {
            // The bar's own fade-out (0.3 s) ends with the puzzle's.
            EXPECT_TRUE(TicksUntil([bar] { return !bar->IsShowing() && !bar->IsVisible(); }, 0.4f));
            EXPECT_EQ(puzzle->GetVoicePlayer(), nullptr);
            Ticks(2.0f);
            EXPECT_FALSE(bar->IsVisible());
        }
        QZCursor::Get()->SetDefaultCursor(0);
        QZCursor::Get()->RestoreCursor(LString());
    }
    EXPECT_EQ(spoke, speaking);
    // Both roads taken: left after a short recording's end, among them the
    // cigar bands and the floor safe, and left while a line still played.
    EXPECT_EQ(ended.count("cigar bands") + ended.count("floor safe"), 2u);
    EXPECT_LT(ended.size(), spoke.size());
}

// The solving input given just before "back": the move, roll or note it
// starts ends during the fade, when it changes nothing.
float sSolvedAt = 0.0f;
struct Completion {
    const char* row;
    // Whether the move, roll or note is about to end.
    bool (*nearlyDone)();
};

TEST_F(AllPuzzlesTest, SolutionsCompletingWhileThePuzzleLeavesChangeNothing)
{
    const Completion cases[] = {
        // The horizontal bar two steps of 2 pixels before its stop at 95.
        {"slide box",
         [] {
             QZSlideBoxPuzzle* box = QZSlideBoxPuzzle::Get();
             for (int i = 0; i < box->GetBarCount(); ++i)
                 if (box->GetBar(i)->IsMoving() && box->GetBar(i)->GetGroup()->GetGlobalPosition().x >= 91.0f)
                     return true;
             return false;
         }},
        // A roll lasts a quarter second, the fade 0.3 s.
        {"floor safe", [] { return true; }},
        // The last note, 0.6 s, has 0.2 s to go.
        {"harp", [] { return QZPuzzle::Now() - sSolvedAt > 0.4f; }},
    };
    for (const Completion& c : cases) {
        const PuzzleRow& row = Row(c.row);
        SCOPED_TRACE(row.name);
        QZPuzzle* puzzle = row.puzzle();
        QZScene* scene = Scene();
        ASSERT_NO_FATAL_FAILURE(Open(row));
        ASSERT_NO_FATAL_FAILURE(row.prepare(*this));
        row.solve(*this);
        sSolvedAt = QZPuzzle::Now();
        ASSERT_TRUE(TicksUntil(c.nearlyDone, 2.0f));
        ASSERT_TRUE(puzzle->TakesInput());
        // The back button's click, as it reports it.
        puzzle->OnButtonEvent(LString(QZPuzzle::kBackButtonId), QZPuzzle::kButtonClicked);
        EXPECT_TRUE(TicksUntil([puzzle] { return Idle() && puzzle->GetRoot() == nullptr; }, 3.0f));
        Ticks(1.0f);
        EXPECT_EQ(Top(), scene);
        EXPECT_FALSE(OnStack(QZCutScenePlayer::Get()));
        for (const char16_t* record : row.records)
            EXPECT_FALSE(IsRecorded(record)) << Narrow(LString(record));

        OpenAndSolve(row);
    }
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());
}

TEST_F(AllPuzzlesTest, EveryPuzzleSolvesAgainInANewGameAndInAGameLoadedFromBefore)
{
    // The game as it stands, before any puzzle is solved.
    ASSERT_TRUE(QZSaveGame::Save(LString(u"before the puzzles"), LString(u"riverbank_body.bmp")));
    // The first save looks for the list it then makes, and says so.
    testlog::Clear();
    for (const PuzzleRow& row : Rows())
        OpenAndSolve(row);

    const auto forgotten = [] {
        for (const PuzzleRow& row : Rows())
            for (const char16_t* record : row.records)
                EXPECT_FALSE(IsRecorded(record)) << row.name << " " << Narrow(LString(record));
    };
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    forgotten();
    for (const PuzzleRow& row : Rows())
        OpenAndSolve(row);

    ASSERT_NO_FATAL_FAILURE(LoadTheFirstSave());
    forgotten();
    for (const PuzzleRow& row : Rows())
        OpenAndSolve(row);
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
