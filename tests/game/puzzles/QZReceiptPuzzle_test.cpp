// The receipt puzzle in the program on the sample data: pieces added by a
// held item's click or by their use on the scene's lamp, the cursor over the
// receipt, the easy skill's hint and the solution whose comment closes the
// puzzle.
#include "PuzzleBench.h"
#include "TestText.h"

#include "Doubles.h"
#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LTextArea.h"
#include "Sound/LISoundPlayer.h"
#include "event/LEventManager.h"
#include "pda/QZPDAMinimized.h"
#include "puzzles/receipt/QZReceiptPuzzle.h"
#include "scene/QZScene.h"
#include "state/LState.h"
#include "ui/QZCursor.h"
#include "ui/QZSubtitle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kState = u"sta_receiptpuzzle_active";
// Colours and places of the sample's receipt data: piece N's sprites "Na"
// and "Nb" lie at (50 + 150 N, 200) and (50 + 150 N, 240), 100 x 40, each
// piece's paper a shade of its own; where a piece is missing the receipt
// shows its dark gap.
constexpr uint32_t kPieceA[] = {0xF4F0DC, 0xECECE4, 0xF8F4E8};
constexpr uint32_t kPieceB[] = {0xF4F0DC, 0xECECE4, 0xF8F4E8};
constexpr uint32_t kGap = 0x5A442C;
constexpr int kTargetCursor = 4;

class ReceiptTest : public PuzzleBench
{
protected:
    void SetUp() override
    {
        PuzzleBench::SetUp();
        // The state exists, as it does once the game has set it: a new
        // state is announced twice, and each time pieces already in place
        // would be raised again.
        LStateManager::Get()->SetState(LString(kState), LString(u"boolean"), LString(u"false"), false);
    }
    static QZReceiptPuzzle* Puzzle() { return QZReceiptPuzzle::Get(); }
    static bool IsSet(const std::string& aEvent) { return LEventManager::Get()->IsEventSet(LString(aEvent.c_str())); }
    static void Set(const std::string& aEvent) { LEventManager::Get()->AddEvent(LString(aEvent.c_str()), 0, false); }
    static std::string Added(int aPiece) { return "evt_receiptpuzzle_piece" + std::to_string(aPiece) + "_added"; }
    static std::string Used(int aPiece) { return "evt_used_3tc0" + std::to_string(aPiece + 6) + "_hs_lamptarget"; }
    // The colours of the pieces' two sprites: 1 where both show.
    std::vector<int> Shown()
    {
        std::vector<int> shown;
        for (int n = 1; n <= 3; ++n) {
            const int x = 60 + 150 * n;
            shown.push_back(Pixel(x, 205) == kPieceA[n - 1] && Pixel(x, 245) == kPieceB[n - 1] ? 1 : 0);
        }
        return shown;
    }
    static std::string VoiceName()
    {
        LISoundPlayer* voice = Puzzle()->GetVoicePlayer();
        return voice != nullptr ? Narrow(voice->GetName()) : "<none>";
    }
    static std::string BarText()
    {
        auto* text = dynamic_cast<LTextArea*>(QZSubtitle::Get()->GetMember(LString(u"textGroup.subtitle")));
        return text != nullptr ? Narrow(text->GetText()) : "<none>";
    }
    static std::string StateText(const char16_t* apId)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apId));
        if (state == nullptr || state->GetType() != LIState::TYPE_STRING)
            return "<none>";
        return Narrow(*static_cast<const LString*>(state->GetValue()));
    }
    // Holds the item, moves over the receipt and clicks there.
    void UseHeld(const char16_t* apItem)
    {
        ASSERT_TRUE(QZCursor::Get()->SetHeldItem(LString(apItem)));
        EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), QZCursor::kHeldItem);
        MoveTo(400.0f, 450.0f);
        MoveTo(405.0f, 455.0f);
        EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), QZCursor::kHeldItemHilight);
        Press();
        Release();
        EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), kTargetCursor);
        EXPECT_EQ(QZCursor::Get()->GetDefaultKind(), 0);
    }
};

// Solved as it opens, the receipt waits for its fade to end, then comments
// and takes input again: its end closes the receipt, and so does the back
// button before it, while a held item still lights up over the receipt. Left
// by the back button, the receipt takes its comment along, as every puzzle
// takes its line: the voice stops and its subtitle leaves with the puzzle's
// fade, so nothing of the receipt speaks over the scene.
TEST_F(ReceiptTest, PiecesUsedOnTheLampSolveAtOpeningAndTheCommentOrBackCloses)
{
    QZScreen* scene = Top();
    const int screens = QZScreenManager::Get()->GetCount();
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back" : "comment");
        LEventManager::Get()->RemoveAllEvents();
        for (int n = 1; n <= 3; ++n)
            Set(Used(n));
        Open(kState);
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(IsSet(Added(n))) << n;
        EXPECT_TRUE(IsSet("evt_receiptpuzzle_solved"));
        EXPECT_EQ(StateText(u"sta_hslamp"), "solved");
        ASSERT_EQ(Top(), Puzzle());
        EXPECT_EQ(VoiceName(), "solvedAudio");
        EXPECT_EQ(BarText(), "The three pieces fit. The receipt is whole again.");
        // Built after the events, the pieces show by their layout's scripts.
        EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
        // The bar stays up: the pieces come from the inventory.
        EXPECT_TRUE(QZPDAMinimized::Get()->IsVisible());

        if (back) {
            ASSERT_TRUE(QZCursor::Get()->SetHeldItem(LString(u"3tc07")));
            MoveTo(400.0f, 450.0f);
            MoveTo(405.0f, 455.0f);
            EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), QZCursor::kHeldItemHilight);
            QZCursor::Get()->SetDefaultCursor(0);
            QZCursor::Get()->RestoreCursor(LString());
            LIDisplayObject* button = Puzzle()->GetRoot()->GetMember(LString(QZPuzzle::kBackButtonId));
            ASSERT_NE(button, nullptr);
            const LVector2 at = button->GetGlobalPosition();
            Click(at.x + 10.0f, at.y + 10.0f);
            Settle();
            EXPECT_EQ(Top(), scene);
            EXPECT_EQ(VoiceName(), "<none>");
            EXPECT_FALSE(QZSubtitle::Get()->IsShowing());
            EXPECT_TRUE(FramesUntil([] { return !QZSubtitle::Get()->IsVisible(); }, 0.5f));
        }
        // The comment's end closes only a receipt still on top.
        ASSERT_TRUE(FramesUntil([] { return Puzzle()->GetVoicePlayer() == nullptr; }, 4.0f));
        Settle();
        EXPECT_EQ(Top(), scene);
        EXPECT_EQ(QZScreenManager::Get()->GetCount(), screens);
    }
    // The press on the back button is a click in the solved receipt, which
    // solves it again: the event manager refuses the event a second time.
    EXPECT_THAT(Failures(), ::testing::ElementsAre(::testing::HasSubstr(
                                "AddEvent failure. ID duplication: evt_receiptpuzzle_solved")));
}

TEST_F(ReceiptTest, HeldPiecesClickedOnTheReceiptAreAddedAndLetGo)
{
    QZScreen* scene = Top();
    QZOptions::Get()->SetSkill(1);
    Open(kState);
    ASSERT_EQ(Top(), Puzzle());
    EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), kTargetCursor);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Pixel(210, 205), kGap);

    // Another item lights up but adds nothing; a click without an item only
    // tests the pieces.
    UseHeld(u"knife");
    Click(405.0f, 455.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(IsSet(Added(1)));

    UseHeld(u"3tc07");
    EXPECT_TRUE(IsSet(Added(1)));
    EXPECT_TRUE(IsSet(Used(1)));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0}));
    // The lit cursor belonged to the puzzle; the item stays in the inventory.
    EXPECT_FALSE(QZCursor::Get()->RestoreCursor(LString(u"someone")));
    EXPECT_EQ(VoiceName(), "<none>");

    UseHeld(u"3tc09");
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 1}));
    EXPECT_FALSE(IsSet("evt_receiptpuzzle_solved"));
    UseHeld(u"3tc08");
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(IsSet("evt_receiptpuzzle_solved"));
    EXPECT_EQ(StateText(u"sta_hslamp"), "solved");
    EXPECT_EQ(VoiceName(), "solvedAudio");
    ASSERT_TRUE(FramesUntil([] { return Puzzle()->GetVoicePlayer() == nullptr; }, 4.0f));
    Settle();
    EXPECT_EQ(Top(), scene);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(ReceiptTest, EasyHintPlaysOnlyWithExactlyOnePieceAndLeavesThePuzzleOpen)
{
    struct Case {
        int skill;
        int pieces;
        bool hint;
    };
    const Case cases[] = {{0, 0, false}, {0, 2, false}, {1, 1, false}, {2, 1, false}, {0, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skill) + " " + std::to_string(c.pieces));
        LEventManager::Get()->RemoveAllEvents();
        for (int n = 1; n <= c.pieces; ++n)
            Set(Added(n));
        QZOptions::Get()->SetSkill(c.skill);
        Open(kState);
        ASSERT_EQ(Top(), Puzzle());
        EXPECT_EQ(VoiceName(), c.hint ? "hint" : "<none>");
        if (!c.hint) {
            SetState(kState, false);
            Settle();
        }
    }
    EXPECT_EQ(BarText(), "Two pieces are still missing. The lamp shows where they fit.");
    ASSERT_TRUE(FramesUntil([] { return Puzzle()->GetVoicePlayer() == nullptr; }, 4.0f));
    Settle();
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// A piece laid under the riverbank's lamp is recorded there, and the lamp
// answers by opening the receipt, which counts the piece as added.
TEST_F(ReceiptTest, APieceUsedOnTheRiverbanksLampOpensTheReceiptWithIt)
{
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("hs_lamptarget"));
    Settle();
    ASSERT_TRUE(QZCursor::Get()->SetHeldItem(LString(u"3tc08")));
    const LVector2 lamp = sceneplaces::Middle("hs_lamptarget");
    Click(lamp.x, lamp.y);
    ASSERT_TRUE(FramesUntil([] { return IsSet(Used(2)); }));
    EXPECT_TRUE(FramesUntil([] { return Top() == Puzzle() && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_TRUE(IsSet(Added(2)));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 0}));
}

} // namespace VEXA_FILE_NAMESPACE
