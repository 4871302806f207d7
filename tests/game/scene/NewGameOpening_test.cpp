// The space bar over the new game's opening, through the program started in
// process (PuzzleBench) as a player's keyboard reaches it: the main menu
// opened from the riverbank by the PDA's "menu", NEW GAME clicked, and Space
// tapped about 2 s into the opening, with its picture and both first lines
// shown. The tap is quick beside the frame it falls in (the frame that puts
// a line up is a long one on a slow machine): the key goes down and up
// before the keyboard is read again.
#include "PuzzleBench.h"

#include "Video/LIMoviePlayer.h"
#include "pda/QZPDA.h"
#include "ui/QZCutScenePlayer.h"

namespace VEXA_FILE_NAMESPACE {

class NewGameOpeningTest : public PuzzleBench
{
protected:
    static std::string BarText(const char16_t* apId)
    {
        auto* area = dynamic_cast<LTextArea*>(QZSubtitle::Get()->GetMember(LString(u"textGroup.") + apId));
        return area != nullptr ? Narrow(area->GetText()) : std::string();
    }
};

TEST_F(NewGameOpeningTest, SpaceTappedTwoSecondsIntoTheOpeningSkipsItAtOnce)
{
    // The main menu, as the PDA's "menu" opens it over the riverbank.
    const LVector2 maximize = sceneplaces::OnBar(u"maximize");
    Click(maximize.x, maximize.y);
    QZPDA* pda = QZPDA::Get();
    ASSERT_TRUE(FramesUntil([pda] { return pda->IsOpen(); }, 3.0f));
    Run(0.6f); // the PDA takes clicks half a second after it opened
    LIDisplayObject* menu = pda->GetMainMenu() != nullptr ? pda->GetMainMenu()->GetMember(LString(u"menu")) : nullptr;
    ASSERT_NE(menu, nullptr);
    const LVector2 at = menu->GetGlobalPosition();
    Click(at.x + 30.0f, at.y + 10.0f);
    ASSERT_TRUE(FramesUntil([] { return Top() == QZMainMenu::Get() && !QZScreenManager::Get()->IsBusy(); }, 5.0f));

    // NEW GAME, and the opening 2 s in.
    Click(400.0f, 170.0f);
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    ASSERT_TRUE(FramesUntil([player] { return player->GetMovie() != nullptr; }, 5.0f));
    ASSERT_EQ(Narrow(player->GetPlaying()), "000_all.bik");
    Run(2.0f);
    ASSERT_TRUE(QZScreenManager::Get()->IsIdle());
    EXPECT_THAT(BarText(u"subtitle"), ::testing::StartsWith("Dawn at the river."));
    EXPECT_THAT(BarText(u"subtitle_appended"), ::testing::StartsWith("Edwin Venn found him"));

    compat::testing::KeyDown(Window(), "Space");
    compat::testing::KeyUp(Window(), "Space");
    Frame(150);
    // Skipped at once: the movie stops where it stood, and the precinct
    // comes under the case selection after the fade (the opening runs on
    // for some 15 s more when the tap is lost).
    ASSERT_NE(player->GetMovie(), nullptr);
    const long long stoppedAt = player->GetMovie()->GetCurrentFrame();
    Run(0.2f);
    ASSERT_NE(player->GetMovie(), nullptr);
    EXPECT_EQ(player->GetMovie()->GetCurrentFrame(), stoppedAt);
    EXPECT_TRUE(FramesUntil(
        [player] {
            QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
            return player->GetMovie() == nullptr && scene != nullptr && scene->GetSceneId() == LString(u"precinct");
        },
        1.5f));
}

} // namespace VEXA_FILE_NAMESPACE
