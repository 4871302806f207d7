#include "scene/QZPlacard.h"

#include "Doubles.h"
#include "pda/QZPDAMinimized.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "SampleData.h"
#include "TestText.h"
#include "ScreenFixture.h"
#include "Sound/LISoundPlayer.h"
#include "event/LEventManager.h"
#include "stdlib/LIFileSystem.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "ui/QZCursor.h"
#include "ui/QZScreenFader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// The sample card of "case01/riverbank": two location lines and one address
// line. The chime lasts 3 s.
class PlacardTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        doubles::Calls().clear();
    }
    // Writes a scene list of its own and mounts its folder as "//scenes".
    static void UseSceneList(const std::string& aText)
    {
        std::filesystem::create_directories("cards");
        std::ofstream("cards/scenes.txt", std::ios::binary) << aText;
        ASSERT_TRUE(LIFileSystem::Get()->Mount(
            LString(u"//scenes"), LString(std::filesystem::absolute("cards").string().c_str())));
    }
    // The card asked the scene manager for the scene: it is current, or its
    // load failed.
    bool Loaded()
    {
        return QZSceneManager::Get()->GetCurrentScene() != nullptr || Logged("LoadScene failure. Load failed:");
    }
    // Frames of 10 ms until the scene was loaded (at most aLimit ms); the time taken.
    int MillisecondsUntilLoaded(int aLimit)
    {
        for (int t = 10; t <= aLimit; t += 10) {
            Frame(10);
            if (Loaded())
                return t;
        }
        return -1;
    }
    // Whether some pixel of the row band [aTop, aBottom) between x 200 and 600
    // is not black.
    static bool InkBetween(int aTop, int aBottom)
    {
        Frame(0);
        for (int y = aTop; y < aBottom; ++y)
            for (int x = 200; x < 600; x += 1)
                if (Pixel(x, y) != 0x000000u)
                    return true;
        return false;
    }
};

TEST_F(PlacardTest, FirstVisitShowsCentredLinesPlaysChimeThenFadesToTheScene)
{
    const LString id(u"case01/riverbank");
    QZSceneManager* scenes = QZSceneManager::Get();
    ASSERT_EQ(scenes->LoadScene(id, false, false), 1);
    QZPlacard* card = QZPlacard::Get();
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"case01/riverbank_placard")));
    // The visited event is raised before the card shows.
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_riverbank_visited")));
    EXPECT_EQ(scenes->GetCurrentScene(), nullptr);
    // On an empty stack the card enters at once and fades in from black.
    ASSERT_NE(card->GetCard(), nullptr);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), card);
    EXPECT_FALSE(QZPDAMinimized::Get()->IsVisible());

    LIFont* font = LFontManager::Get()->GetFont(LString(u"frizquadrata24"));
    ASSERT_NE(font, nullptr);
    struct Line { const char16_t* id; const char16_t* text; float y; };
    for (Line line : {Line{u"location0", u"Ashford Riverbank", 390.0f},
                      Line{u"location1", u"Boathouse Landing", 430.0f}, Line{u"address0", u"2 Mill Lane", 470.0f}}) {
        LIDisplayObject* member = nullptr;
        ASSERT_TRUE(card->GetCard()->GetMember(LString(line.id), &member)) << Narrow(LString(line.id));
        LTextArea* area = dynamic_cast<LTextArea*>(member);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->GetText(), LString(line.text));
        EXPECT_FLOAT_EQ(area->GetPosition().y, line.y);
        EXPECT_FLOAT_EQ(area->GetPosition().x, (800.0f - font->GetStringWidth(LString(line.text))) * 0.5f);
    }
    LIDisplayObject* extra = nullptr;
    EXPECT_FALSE(card->GetCard()->GetMember(LString(u"address1"), &extra));
    // The text area has no height: each line reports it.
    int heightLines = 0;
    for (const std::string& line : LogLines())
        heightLines += line.find("SetHeight not yet implemented.") != std::string::npos ? 1 : 0;
    EXPECT_EQ(heightLines, 3);

    ASSERT_NE(card->GetChime(), nullptr);
    EXPECT_EQ(card->GetChime()->GetName(), LString(u"chingching"));
    EXPECT_GT(Loudness(100), 0.01);
    // Faded in: black everywhere but the three lines, whose ink lies in
    // their rows only; the pointer, resting in the middle of the black, is
    // hidden from the card's start on.
    LMouse::Get()->MoveTo(LVector2(400.0f, 200.0f));
    Frames(300, 10);
    EXPECT_FALSE(QZCursor::Get()->IsShown());
    EXPECT_FALSE(InkBetween(180, 260));
    EXPECT_EQ(DrawnPixel(10, 10), 0x000000u);
    EXPECT_EQ(DrawnPixel(790, 590), 0x000000u);
    EXPECT_TRUE(InkBetween(390, 415));
    EXPECT_TRUE(InkBetween(430, 455));
    EXPECT_TRUE(InkBetween(470, 495));
    EXPECT_FALSE(InkBetween(300, 385));
    EXPECT_FALSE(InkBetween(500, 560));
    EXPECT_FALSE(Loaded());

    // The chime ends 3 s after it started: the cursor goes, the scene
    // loads under the card on the next frame and the card fades away.
    const int loadedAt = MillisecondsUntilLoaded(4000);
    EXPECT_GE(loadedAt, 2580);
    EXPECT_LE(loadedAt, 2650);
    EXPECT_FALSE(QZCursor::Get()->IsShown());
    EXPECT_EQ(card->GetChime(), nullptr);
    QZScene* scene = scenes->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), scene);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    // Entered at black, then faded in.
    EXPECT_FALSE(scene->IsEntered());
    Frames(400, 10);
    EXPECT_TRUE(scene->IsEntered());
    EXPECT_EQ(card->GetCard(), nullptr);
    EXPECT_TRUE(QZCursor::Get()->IsShown());

    // Later loads go straight to the scene.
    ASSERT_EQ(scenes->LoadScene(id, true, false), 1);
    EXPECT_NE(scenes->GetCurrentScene(), nullptr);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), scenes->GetCurrentScene());
    EXPECT_TRUE(scenes->GetCurrentScene()->IsEntered());
    EXPECT_EQ(card->GetCard(), nullptr);
    EXPECT_EQ(card->GetChime(), nullptr);
}

TEST_F(PlacardTest, SceneWithoutACardLoadsDirectly)
{
    QZSceneManager::Get()->LoadScene(LString(u"case01/nowhere"), false, false);
    EXPECT_EQ(QZPlacard::Get()->GetCard(), nullptr);
    EXPECT_NE(QZScreenManager::Get()->GetTopScreen(), QZPlacard::Get());
    EXPECT_TRUE(Logged("LoadScene failure. Load failed:case01/nowhere"));
    // Skipping the card loads directly as well, and leaves the card unshown.
    QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), false, true);
    EXPECT_EQ(QZPlacard::Get()->GetCard(), nullptr);
    EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(u"case01/riverbank_placard")));
}

TEST_F(PlacardTest, ScenesWithoutAnEntryOrWithoutTheListHaveNoCard)
{
    EXPECT_EQ(QZPlacard::Get()->Show(LString(u"case01/nowhere")), 0);
    EXPECT_EQ(QZPlacard::Get()->Show(LString()), 0);
    EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(u"case01/nowhere_placard")));
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), nullptr);
}

TEST_F(PlacardTest, WithoutTheSceneListNoSceneHasACard)
{
    UseSceneList("");
    std::filesystem::remove("cards/scenes.txt");
    EXPECT_EQ(QZPlacard::Get()->Show(LString(u"case01/riverbank")), 0);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), nullptr);
}

TEST_F(PlacardTest, EntryWithoutLinesShowsABlackCardWithTheChime)
{
    UseSceneList("case09/empty\n\tnote=nothing to show\n");
    QZPlacard* card = QZPlacard::Get();
    ASSERT_EQ(card->Show(LString(u"case09/empty")), 1);
    ASSERT_NE(card->GetCard(), nullptr);
    LIDisplayObject* member = nullptr;
    EXPECT_TRUE(card->GetCard()->GetMember(LString(u"placard_bg"), &member));
    EXPECT_FALSE(card->GetCard()->GetMember(LString(u"location0"), &member));
    EXPECT_FALSE(card->GetCard()->GetMember(LString(u"address0"), &member));
    EXPECT_GT(Loudness(100), 0.01);
    Frames(300, 10);
    EXPECT_FALSE(InkBetween(350, 500));
    EXPECT_GT(MillisecondsUntilLoaded(4000), 0);
}

// A card asked for while the picture fades out for another screen is never
// refused: it is pushed in its turn, once that screen has been shown, shows,
// and loads its scene when its chime has ended.
// A second card asked for while the first is on its way answers 0, so that
// its caller loads that scene itself.
TEST_F(PlacardTest, ACardAskedForDuringAnotherFadeShowsInItsTurn)
{
    std::vector<std::string> notes;
    NotedScreen other("other", &notes);
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_TRUE(screens->PushFade(&other));
    NotedScreen over("over", &notes);
    Frames(400, 10);
    ASSERT_TRUE(screens->PushFade(&over));
    ASSERT_TRUE(screens->IsBusy());

    QZPlacard* card = QZPlacard::Get();
    EXPECT_EQ(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), false, false), 1);
    EXPECT_FALSE(Loaded());
    EXPECT_TRUE(screens->IsComing(card));
    EXPECT_EQ(card->Show(LString(u"case01/warehouse")), 0);
    EXPECT_EQ(Narrow(card->GetSceneId()), "case01/riverbank");

    ASSERT_TRUE(FramesUntil([&] { return card->GetCard() != nullptr; }, 2000));
    EXPECT_EQ(screens->GetShownScreen(), card);
    // Asked for before the card, the screen pushed over the other one was
    // shown before the card came over it.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "over.Enter"), 1);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "over.Exit"), 1);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "other.Exit"), 1);
    EXPECT_EQ(MillisecondsUntilLoaded(6000) > 0, true);
    ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 2000));
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->IsEntered());
    EXPECT_EQ(screens->GetTopScreen(), scene);
    EXPECT_EQ(screens->FindScreen(card), -1);
    EXPECT_EQ(card->GetCard(), nullptr);
}

TEST_F(PlacardTest, WithoutTheChimeTheSceneLoadsOnTheNextFrame)
{
    // "//dataroot" without the chime (the scene list and the textures have
    // roots of their own).
    std::filesystem::create_directories("bare");
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//dataroot"),
                                           LString(std::filesystem::absolute("bare").string().c_str())));
    QZPlacard* card = QZPlacard::Get();
    ASSERT_EQ(card->Show(LString(u"case01/riverbank")), 1);
    EXPECT_EQ(card->GetChime(), nullptr);
    EXPECT_FALSE(QZCursor::Get()->IsShown());
    Frame(10);
    EXPECT_TRUE(Loaded());
    // The card fades over to the scene once its own fade-in has ended.
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 2000));
    EXPECT_EQ(card->GetCard(), nullptr);
    EXPECT_EQ(screens->GetTopScreen(), QZSceneManager::Get()->GetCurrentScene());
}

// Over another screen the card without its chime is entered at black and
// its chime has ended before the card has faded in: the scene loads under
// the card at once, and the fade from the card, once the card's fade-in is
// over, enters it.
TEST_F(PlacardTest, WithoutTheChimeOverAScreenTheSceneWaitsForTheCardsFade)
{
    std::filesystem::create_directories("bare");
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//dataroot"),
                                           LString(std::filesystem::absolute("bare").string().c_str())));
    std::vector<std::string> notes;
    NotedScreen other("other", &notes);
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_TRUE(screens->PushFade(&other));
    Frames(400, 10);
    QZPlacard* card = QZPlacard::Get();
    ASSERT_EQ(card->Show(LString(u"case01/riverbank")), 1);
    ASSERT_TRUE(FramesUntil([&] { return card->GetCard() != nullptr; }, 1000));
    ASSERT_TRUE(screens->IsBusy());
    Frame(10);
    EXPECT_TRUE(Loaded());
    EXPECT_FALSE(QZSceneManager::Get()->GetCurrentScene()->IsEntered());
    EXPECT_NE(card->GetCard(), nullptr);

    ASSERT_TRUE(FramesUntil([&] {
        QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
        return scene != nullptr && scene->IsEntered() && screens->IsIdle();
    }, 2000));
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    EXPECT_EQ(screens->GetTopScreen(), scene);
    EXPECT_EQ(screens->FindScreen(card), -1);
    EXPECT_EQ(card->GetCard(), nullptr);
    EXPECT_TRUE(QZScreenFader::Get()->IsClear());
}

} // namespace VEXA_FILE_NAMESPACE
