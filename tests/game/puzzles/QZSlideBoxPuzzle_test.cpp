// The slide box puzzle in the program on the sample data: a bar's step on
// the frame clock, its arrival past the stop, the arrows held off during a
// move, the range ends, and the box opening into its cut scene and the
// close-up it leads to; layouts changed in the test's copy show the bars
// that the layout leaves short.
#include "PuzzleBench.h"
#include "ScenePlaces.h"
#include "TestText.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LTextArea.h"
#include "Sound/LISoundPlayer.h"
#include "event/LEventManager.h"
#include "puzzles/slidebox/QZSlideBoxPuzzle.h"
#include "puzzles/slidebox/QZSliderPiece.h"
#include "scene/QZScene.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZSubtitle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kSlideState = u"sta_slideboxpuzzle_active";
constexpr const char* kLayout = "textures/puzzles/sliderbox/lockbox_puzzle_layout.txt";
// The sample's box, and the groove under the horizontal bar; that bar's
// picture starts 52 pixels right of its origin, its left arrow 4 pixels
// further, and the middle of its 48-pixel height lies on row 424.
constexpr uint32_t kBox = 0x46301C;
constexpr uint32_t kGroove = 0x060402;
constexpr int kBarOffset = 52;
constexpr int kBarRow = 424;
constexpr int kArrowRow = 414;

class SlideBoxTest : public PuzzleBench
{
protected:
    static QZSlideBoxPuzzle* Puzzle() { return QZSlideBoxPuzzle::Get(); }
    static QZSliderPiece* Bar(const std::string& aId)
    {
        for (int i = 0; i < Puzzle()->GetBarCount(); ++i)
            if (Narrow(Puzzle()->GetBar(i)->GetGroup()->GetId()) == aId)
                return Puzzle()->GetBar(i);
        return nullptr;
    }
    static LVector2 At(const std::string& aId) { return Bar(aId)->GetGroup()->GetGlobalPosition(); }
    // Clicks the middle of the bar's arrow.
    void ClickArrow(const std::string& aBar, const char16_t* apArrow)
    {
        LButton* arrow = nullptr;
        for (int i = 0; i < 2; ++i)
            if (Bar(aBar)->GetButton(i) != nullptr && Bar(aBar)->GetButton(i)->GetId() == LString(apArrow))
                arrow = Bar(aBar)->GetButton(i);
        ASSERT_NE(arrow, nullptr);
        const LVector2 at = arrow->GetGlobalPosition();
        Click(at.x + 12.0f, at.y + 12.0f);
    }
    void WaitForRest(const std::string& aBar)
    {
        QZSliderPiece* bar = Bar(aBar);
        ASSERT_TRUE(FramesUntil([bar] { return !bar->IsMoving(); }, 3.0f));
    }
    static std::vector<bool> ArrowsEnabled()
    {
        std::vector<bool> enabled;
        for (int i = 0; i < Puzzle()->GetBarCount(); ++i)
            for (int b = 0; b < 2; ++b)
                if (LButton* button = Puzzle()->GetBar(i)->GetButton(b))
                    enabled.push_back(button->IsEnabled());
        return enabled;
    }
    static std::string BarText()
    {
        auto* text = dynamic_cast<LTextArea*>(QZSubtitle::Get()->GetMember(LString(u"textGroup.subtitle")));
        return text != nullptr ? Narrow(text->GetText()) : "<none>";
    }
    void OpenAt(int aSkill, bool aLinePlayedBefore = true)
    {
        QZOptions::Get()->SetSkill(aSkill);
        const LString event(u"evt_slideboxpuzzle_initvo");
        if (aLinePlayedBefore && !LEventManager::Get()->IsEventSet(event))
            LEventManager::Get()->AddEvent(event, 0, false);
        Open(kSlideState);
        ASSERT_EQ(Top(), Puzzle());
    }
    static void ReplaceInLayout(const std::string& aFrom, const std::string& aTo)
    {
        std::string text = ReadData(kLayout);
        const size_t at = text.find(aFrom);
        ASSERT_NE(at, std::string::npos) << aFrom;
        text.replace(at, aFrom.size(), aTo);
        WriteData(kLayout, text);
    }
};

TEST_F(SlideBoxTest, ABarStepsOnTheFrameClockAndArrivesPastItsStop)
{
    OpenAt(1, false);
    ASSERT_NE(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_EQ(Narrow(Puzzle()->GetVoicePlayer()->GetName()), "hintAudio");
    const std::string line = BarText();
    EXPECT_EQ(line, "A lock box with sliding bars. Three stops each.");
    EXPECT_EQ(At("hbar").x, 56.0f);
    EXPECT_EQ(At("vbar").y, 139.0f);
    EXPECT_EQ(Pixel(56 + kBarOffset - 1, kBarRow), kGroove);
    EXPECT_NE(Pixel(56 + kBarOffset, kBarRow), kGroove);
    const uint32_t enabledArrow = Pixel(56 + kBarOffset + 6, kArrowRow);

    ClickArrow("hbar", u"left");
    // The slide sound cuts the opening line off; its subtitle stays.
    ASSERT_NE(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_EQ(Narrow(Puzzle()->GetVoicePlayer()->GetName()), "slide");
    EXPECT_TRUE(QZSubtitle::Get()->IsShown());
    EXPECT_EQ(BarText(), line);
    EXPECT_EQ(ArrowsEnabled(), std::vector<bool>(4, false));
    EXPECT_NE(Pixel(56 + kBarOffset + 6, kArrowRow), enabledArrow);
    EXPECT_EQ(Bar("hbar")->GetStop(), 0);

    // One step of 2 pixels once more than 0.025 s have passed, none at
    // exactly 0.025; landing on 18 is not arriving, passing it is.
    for (float x = 54.0f; x >= 18.0f; x -= 2.0f) {
        SCOPED_TRACE(x);
        Frame(25);
        EXPECT_EQ(At("hbar").x, x + 2.0f);
        Frame(1);
        EXPECT_EQ(At("hbar").x, x);
        EXPECT_TRUE(Bar("hbar")->IsMoving());
    }
    EXPECT_EQ(ArrowsEnabled(), std::vector<bool>(4, false));
    Frame(26);
    EXPECT_EQ(At("hbar").x, 18.0f);
    EXPECT_FALSE(Bar("hbar")->IsMoving());
    EXPECT_EQ(ArrowsEnabled(), std::vector<bool>(4, true));
    EXPECT_EQ(Pixel(18 + kBarOffset - 1, kBarRow), kGroove);
    EXPECT_EQ(Pixel(18 + kBarOffset + 6, kArrowRow), enabledArrow);
    EXPECT_EQ(At("vbar").y, 139.0f);

    // At stop 0 "left" does nothing: no sound, no move, arrows kept.
    LISoundPlayer* slide = Puzzle()->GetVoicePlayer();
    ClickArrow("hbar", u"left");
    Frames(5);
    EXPECT_EQ(Puzzle()->GetVoicePlayer(), slide);
    EXPECT_FALSE(Bar("hbar")->IsMoving());
    EXPECT_EQ(At("hbar").x, 18.0f);
    EXPECT_EQ(ArrowsEnabled(), std::vector<bool>(4, true));
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(SlideBoxTest, TheLastBarAtItsStopOpensTheBoxIntoItsCutScene)
{
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    OpenAt(1);
    // The vertical bar rests at its stop 1; the horizontal one goes to 2.
    ClickArrow("hbar", u"right");
    std::vector<float> steps;
    QZSliderPiece* bar = Bar("hbar");
    while (Top() == Puzzle() && bar->IsMoving() && steps.size() < 40) {
        Frame(26);
        if (Top() == Puzzle())
            steps.push_back(At("hbar").x);
    }
    std::vector<float> expected;
    for (float x = 58.0f; x <= 94.0f; x += 2.0f)
        expected.push_back(x);
    EXPECT_EQ(steps, expected);
    // The arrival past 94 solved it: the puzzle left at once, without a fade.
    EXPECT_NE(Top(), Puzzle());
    EXPECT_EQ(QZScreenManager::Get()->FindScreen(Puzzle()), -1);
    EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
    EXPECT_EQ(Puzzle()->GetBarCount(), 0);
    EXPECT_THAT(LogLines(), ::testing::Contains("Puzzle solved!"));
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    EXPECT_EQ(Narrow(player->GetTargetScene()), "case01/dollansapt");
    EXPECT_EQ(Narrow(player->GetTargetViewpoint()), "vp_bedroom");
    ASSERT_EQ(player->GetStateChanges().GetCount(), 3);
    EXPECT_EQ(Narrow(player->GetStateChanges()[0]), "sta_cu_1fd03_visible");
    EXPECT_EQ(Narrow(player->GetStateChanges()[1]), "boolean");
    EXPECT_EQ(Narrow(player->GetStateChanges()[2]), "true");
    EXPECT_TRUE(player->GetStayBlack());

    // The movie plays, the bedroom loads at black and its close-up of the
    // open box fades in.
    ASSERT_TRUE(FramesUntil([player] { return Top() == player && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(Narrow(player->GetPlaying()), "LockBox_Open.bik");
    ASSERT_TRUE(FramesUntil([player] { return Top() != player && QZScreenManager::Get()->FindScreen(player) < 0; }));
    Settle();
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Narrow(scene->GetFolder()), "//scenes/case01/dollansapt/");
    EXPECT_NE(Top(), scene);
    EXPECT_EQ(Pixel(400, 300), sceneplaces::PicturePixel(u"//scenes/case01/dollansapt/cu_1fd03.tga", 400, 300));
    // The riverbank's 3-D nodes, never registered for saving, say so as the
    // scene goes.
    EXPECT_THAT(Failures(), ::testing::Each(::testing::HasSubstr("RemoveRestorable failure. Not found.")));
}

TEST_F(SlideBoxTest, MovingABarAwayAndBackCountsAgain)
{
    OpenAt(1);
    ClickArrow("vbar", u"up");
    WaitForRest("vbar");
    EXPECT_EQ(At("vbar").y, 98.0f);
    ClickArrow("hbar", u"right");
    WaitForRest("hbar");
    EXPECT_EQ(At("hbar").x, 95.0f);
    // Not every bar at its stop: the arrows come back, the box stays shut.
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_EQ(ArrowsEnabled(), std::vector<bool>(4, true));
    ClickArrow("vbar", u"down");
    ASSERT_TRUE(FramesUntil([] { return Top() != Puzzle(); }, 3.0f));
    EXPECT_THAT(LogLines(), ::testing::Contains("Puzzle solved!"));
    EXPECT_EQ(Narrow(QZCutScenePlayer::Get()->GetTargetScene()), "case01/dollansapt");
}

TEST_F(SlideBoxTest, BarsTheLayoutLeavesShortWorkWithWhatTheyHave)
{
    // The horizontal bar, last in the file, loses its "right" arrow; the
    // vertical one its y; a third bar without an id is dropped.
    std::string text = ReadData(kLayout);
    const size_t right = text.find("\t\t\t\tb02-right");
    ASSERT_NE(right, std::string::npos);
    text.erase(right);
    text += "\t\tp03-noid\r\n\t\t\ttype=vertical\r\n\t\t\tposition=1|1\r\n";
    WriteData(kLayout, text);
    ReplaceInLayout("position=600|139", "position=600");
    OpenAt(1);
    EXPECT_EQ(Puzzle()->GetBarCount(), 2);
    EXPECT_EQ(Bar("hbar")->GetButton(1), nullptr);
    const std::vector<std::string> failures = Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], ::testing::MatchesRegex(testlog::LinePattern(
                                 "ASSERT FAILURE: ", "game/puzzles/slidebox/QZSliderPiece.cpp", "")));
    testlog::Clear();
    ClickArrow("hbar", u"left");
    WaitForRest("hbar");
    EXPECT_EQ(At("hbar").x, 18.0f);
    EXPECT_EQ(ArrowsEnabled(), std::vector<bool>(3, true));
    // The back button closes the puzzle; a reopening starts every bar at 1.
    Click(760.0f, 40.0f);
    Settle();
    EXPECT_NE(Top(), Puzzle());
    Open(kSlideState);
    EXPECT_EQ(Bar("hbar")->GetStop(), 1);
    EXPECT_EQ(At("hbar").x, 56.0f);
    EXPECT_EQ(Failures().size(), 1u);
}

TEST_F(SlideBoxTest, TheRiverbanksLockBoxOpensThePuzzle)
{
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("lockbox"));
    Settle();
    ASSERT_NO_FATAL_FAILURE(UseHotspot("lockbox"));
    EXPECT_TRUE(FramesUntil([] { return Top() == Puzzle() && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(Pixel(48, 300), kBox);
    // The horizontal bar's name, white in letters four texels broad on the bar
    // drawn half transparent over its groove, reads at 4.5:1: the top left
    // of its "H" against the bar above it.
    EXPECT_GE(textreading::Contrast(Pixel(56 + kBarOffset + 143, 411), Pixel(56 + kBarOffset + 143, 405)), 4.5);
}

} // namespace VEXA_FILE_NAMESPACE
