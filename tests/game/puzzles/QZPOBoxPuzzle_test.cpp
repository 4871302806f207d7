// The post-office box puzzle in the program on the sample data: random
// start digits off the combination, a click's turn of the dial's picture
// read back in pixels, the pair in either order opening the box into its
// cut scene, and a dial list of other than four entries.
#include "PuzzleBench.h"
#include "TestText.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "event/LEventManager.h"
#include "puzzles/pobox/QZPOBoxDial.h"
#include "puzzles/pobox/QZPOBoxPuzzle.h"
#include "scene/QZScene.h"
#include "ui/QZCutScenePlayer.h"
#include "testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kBoxState = u"sta_poboxpuzzle_active";
constexpr const char* kLayout = "textures/puzzles/pobox/POBox_layout.txt";
// The sample's dial mark and the box's door; dial i's middle.
constexpr uint32_t kMark = 0xD02020;
constexpr uint32_t kDoor = 0x606878;
constexpr uint32_t kOpenBox = 0x608050;
constexpr float kMarkDistance = 14.0f;
float MiddleX(int aIndex)
{
    return 200.0f + 140.0f * aIndex;
}
constexpr float kMiddleY = 300.0f;

class POBoxTest : public PuzzleBench
{
protected:
    static QZPOBoxPuzzle* Puzzle() { return QZPOBoxPuzzle::Get(); }
    static QZPOBoxDial* Dial(int aIndex) { return Puzzle()->GetDial(aIndex); }
    static bool Solved() { return LEventManager::Get()->IsEventSet(LString(u"evt_poboxpuzzle_solved")); }
    // The digits a dial may show at the start.
    static std::set<int> Allowed(int aIndex)
    {
        std::set<int> digits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        if (aIndex == 0)
            digits.erase(QZPOBoxPuzzle::kFirstDigit);
        else if (aIndex == 3)
            digits.erase(QZPOBoxPuzzle::kFourthDigit);
        else
            digits.erase(QZPOBoxPuzzle::kPair[0]), digits.erase(QZPOBoxPuzzle::kPair[1]);
        return digits;
    }
    // The screen pixel of dial i's mark when the dial shows the digit: the
    // mark starts above the middle and turns clockwise a tenth per digit.
    uint32_t MarkPixel(int aIndex, int aDigit)
    {
        const float angle = 36.0f * aDigit * 3.14159265f / 180.0f;
        return Pixel(int(std::lround(MiddleX(aIndex) + kMarkDistance * std::sin(angle))),
                     int(std::lround(kMiddleY - kMarkDistance * std::cos(angle))));
    }
    // A new dial's button learns the pointer is over it from a move, so the
    // pointer comes in from beside the spot.
    void ClickDial(int aIndex)
    {
        MoveTo(MiddleX(aIndex) + 10.0f, kMiddleY + 25.0f);
        Click(MiddleX(aIndex), kMiddleY + 25.0f);
    }
    void OpenBox()
    {
        Open(kBoxState);
        ASSERT_EQ(Top(), Puzzle());
    }
    static void EditLayout(const std::string& aFrom, const std::string& aTo, const std::string& aWith)
    {
        std::string text = ReadData(kLayout);
        const size_t from = text.find(aFrom);
        ASSERT_NE(from, std::string::npos) << aFrom;
        const size_t to = text.find(aTo, from);
        ASSERT_NE(to, std::string::npos) << aTo;
        text.replace(from, to - from, aWith);
        WriteData(kLayout, text);
    }
};

TEST_F(POBoxTest, NoDialStartsOnADigitItCanTake)
{
    OpenBox();
    std::set<int> seen[QZPOBoxPuzzle::kDials];
    for (unsigned seed = 1; seed <= 150; ++seed) {
        compat::testing::HoldRandomSeed(seed);
        Puzzle()->Create();
        for (int i = 0; i < QZPOBoxPuzzle::kDials; ++i) {
            ASSERT_NE(Dial(i), nullptr);
            EXPECT_EQ(Allowed(i).count(Dial(i)->GetValue()), 1u) << seed << " dial " << i;
            seen[i].insert(Dial(i)->GetValue());
        }
    }
    // Every digit a dial may start on comes up.
    for (int i = 0; i < QZPOBoxPuzzle::kDials; ++i)
        EXPECT_EQ(seen[i], Allowed(i)) << i;
    EXPECT_FALSE(Solved());
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(POBoxTest, AClickTurnsADialOneDigitAndTenBringItBack)
{
    OpenBox();
    const int start = Dial(1)->GetValue();
    EXPECT_EQ(MarkPixel(1, start), kMark);
    EXPECT_EQ(Dial(1)->GetPicture()->GetLocalRotation(), -36.0f * start);
    ClickDial(1);
    const int next = (start + 1) % 10;
    EXPECT_EQ(Dial(1)->GetValue(), next);
    EXPECT_EQ(Dial(1)->GetPicture()->GetLocalRotation(), -36.0f * next);
    EXPECT_EQ(MarkPixel(1, next), kMark);
    EXPECT_NE(MarkPixel(1, start), kMark);
    for (int i = 0; i < 9; ++i)
        ClickDial(1);
    EXPECT_EQ(Dial(1)->GetValue(), start);
    EXPECT_EQ(MarkPixel(1, start), kMark);
    EXPECT_NE(MarkPixel(1, next), kMark);
    // The other dials stayed; a wrong combination does nothing.
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_FALSE(Solved());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(POBoxTest, ThePairOpensTheBoxInEitherOrder)
{
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"4"), false);
    const int pairs[2][2] = {{QZPOBoxPuzzle::kPair[0], QZPOBoxPuzzle::kPair[1]},
                             {QZPOBoxPuzzle::kPair[1], QZPOBoxPuzzle::kPair[0]}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        LEventManager::Get()->RemoveAllEvents();
        OpenBox();
        Dial(0)->SetValue(QZPOBoxPuzzle::kFirstDigit);
        Dial(1)->SetValue(pair[0]);
        Dial(2)->SetValue(pair[1]);
        Dial(3)->SetValue((QZPOBoxPuzzle::kFourthDigit + 9) % 10);
        EXPECT_FALSE(Solved());
        // The last click opens the box.
        ClickDial(3);
        EXPECT_TRUE(Solved());
        EXPECT_EQ(QZScreenManager::Get()->FindScreen(Puzzle()), -1);
        EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
        EXPECT_EQ(Dial(3), nullptr);
        QZCutScenePlayer* player = QZCutScenePlayer::Get();
        EXPECT_EQ(Narrow(player->GetTargetScene()), "case04/upsstore");
        EXPECT_EQ(Narrow(player->GetTargetViewpoint()), "vp_mailboxesleft");
        ASSERT_EQ(player->GetStateChanges().GetCount(), 3);
        EXPECT_EQ(Narrow(player->GetStateChanges()[0]), "sta_cu_4mb02_visible");
        EXPECT_TRUE(player->GetStayBlack());
        ASSERT_TRUE(FramesUntil([player] { return Top() == player && !QZScreenManager::Get()->IsBusy(); }));
        EXPECT_EQ(Narrow(player->GetPlaying()), "UPS_BoxCorvell.bik");
        // The box's close-up at the mail boxes.
        ASSERT_TRUE(FramesUntil([player] { return QZScreenManager::Get()->FindScreen(player) < 0; }));
        Settle();
        EXPECT_EQ(Narrow(QZSceneManager::Get()->GetCurrentScene()->GetFolder()), "//scenes/case04/upsstore/");
        // Left of the boxes, below the minimized PDA bar over the close-up.
        EXPECT_EQ(Pixel(40, 200), kOpenBox);
        LStateManager::Get()->SetState(LString(u"sta_cu_4mb02_visible"), LString(u"boolean"), LString(u"false"),
                                       true);
        Settle();
    }
    EXPECT_THAT(Failures(), ::testing::Each(::testing::HasSubstr("RemoveRestorable failure. Not found.")));
}

TEST_F(POBoxTest, TheBoxHoldsFourDialsWhateverTheListHolds)
{
    // A fifth entry is not read.
    std::string text = ReadData(kLayout);
    const size_t fourth = text.find("\td4\r\n");
    const size_t end = text.find("backbutton");
    ASSERT_NE(fourth, std::string::npos);
    std::string fifth = text.substr(fourth, end - fourth);
    for (size_t at = fifth.find("dial4"); at != std::string::npos; at = fifth.find("dial4"))
        fifth.replace(at, 5, "dial5");
    fifth.replace(0, 4, "\td5\r");
    text.insert(end, fifth);
    WriteData(kLayout, text);
    OpenBox();
    EXPECT_NE(Dial(3), nullptr);
    EXPECT_EQ(Puzzle()->GetRoot()->GetMember(LString(u"dial5")), nullptr);
    Click(760.0f, 40.0f);
    Settle();
    ASSERT_NE(Top(), Puzzle());

    // Three entries: the fourth dial is missing and never matches, so the
    // box stays shut whatever the three show.
    EditLayout("\td4\r\n", "backbutton", "");
    OpenBox();
    EXPECT_EQ(Dial(3), nullptr);
    EXPECT_EQ(Pixel(int(MiddleX(3)), int(kMiddleY)), kDoor);
    Dial(0)->SetValue(QZPOBoxPuzzle::kFirstDigit);
    Dial(1)->SetValue(QZPOBoxPuzzle::kPair[0]);
    Dial(2)->SetValue(QZPOBoxPuzzle::kPair[1] - 1);
    ClickDial(2);
    EXPECT_EQ(Dial(2)->GetValue(), QZPOBoxPuzzle::kPair[1]);
    EXPECT_FALSE(Solved());
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(POBoxTest, AFalseStateClosesOnlyTheOpenBox)
{
    QZScreen* scene = Top();
    SetState(kBoxState, false);
    Settle();
    EXPECT_EQ(Top(), scene);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    OpenBox();
    SetState(kBoxState, false);
    Settle();
    EXPECT_EQ(Top(), scene);
    EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(POBoxTest, TheRiverbanksPOBoxOpensThePuzzle)
{
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("pobox"));
    Settle();
    ASSERT_NO_FATAL_FAILURE(UseHotspot("pobox"));
    EXPECT_TRUE(FramesUntil([] { return Top() == Puzzle() && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(Pixel(400, 200), kDoor);
}

} // namespace VEXA_FILE_NAMESPACE
