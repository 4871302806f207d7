#include "pda/QZPDA.h"

#include "Doubles.h"
#include "LiveBlocks.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LScrollBar.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "LRectangle.h"
#include "LVector2.h"
#include "LVector3.h"
#include "QZScreenManager.h"
#include "menu/QZLoadScreen.h"
#include "menu/QZMainMenu.h"
#include "menu/QZSaveScreen.h"
#include "Input/LKeyboard.h"
#include "object/LRestoreManager.h"
#include "SampleData.h"
#include "ScenePlaces.h"
#include "menu/QZMenuButton.h"
#include "PanelFixture.h"
#include "TestText.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "pda/QZIPDAPanel.h"
#include "pda/QZLogPanel.h"
#include "pda/QZPDAListener.h"
#include "pda/QZPDAMinimized.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LIFileSystem.h"
#include "scene/QZCharacter.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "time/LGameClock.h"
#include "util/QZOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cmath>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// Notes every code with the scene's input state after the scene heard it.
class Recorder : public QZPDAListener
{
public:
    explicit Recorder(QZScene* apScene) : fpScene(apScene) {}
    void OnPDAEvent(int aCode) override
    {
        fpScene->OnPDAEvent(aCode);
        codes.push_back(aCode);
        inputs.push_back(fpScene->IsInputEnabled());
    }
    std::vector<int> codes;
    std::vector<bool> inputs;

private:
    QZScene* fpScene;
};

// The sample riverbank entered, case 1 selected; the PDA's listener records
// the codes and passes them on to the real scene. The PDA group stands at
// (100, 100), the bar's layout at its home at the top left.
class PDATest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(fpPDA->GetListener(), fpScene);
        fRecorder = std::make_unique<Recorder>(fpScene);
        fpPDA->SetListener(fRecorder.get());
    }
    void TearDown() override
    {
        if (fpPDA != nullptr)
            fpPDA->RemoveListener(fRecorder.get());
        PanelTest::TearDown();
    }
    // The main-menu button of that index (map, inventory, phone, log, menu, exit).
    void PressMenu(int aIndex)
    {
        const LVector2 at = fpPDA->GetGroup()->GetLocalPosition();
        Click(at.x + 30.0f, at.y + 80.0f + 34.0f * aIndex);
    }
    void OpenAtOnce()
    {
        fpBar->Maximize(false);
        ASSERT_TRUE(fpPDA->IsOpen());
        Frames(600, 10); // past the input guard
    }
    std::unique_ptr<Recorder> fRecorder;
};

TEST_F(PDATest, TheBarGrowsIntoThePDAAndExitShrinksItBackWithTheCodesInOrder)
{
    ASSERT_TRUE(fpBar->IsVisible());
    ASSERT_TRUE(fpScene->IsInputEnabled());
    // Halfway: scale 2 and blend 0.5, midway between the bar's rest and
    // (100, 100); its picture's point (90, 55) lies off its buttons, label
    // and icons.
    const LVector2 halfway = (fpBar->GetRestPosition() + LVector2(100.0f, 100.0f)) * 0.5f + LVector2(180.0f, 110.0f);
    const uint32_t sceneBelow = DrawnPixel(int(halfway.x), int(halfway.y));
    Click(sceneplaces::OnBar(u"maximize"));
    EXPECT_EQ(fRecorder->codes, (std::vector<int>{2}));
    EXPECT_FALSE(fpScene->IsInputEnabled());
    Frames(150, 10);
    const uint32_t half = DrawnPixel(int(halfway.x), int(halfway.y));
    const int barColour[3] = {30, 40, 70};
    const int below[3] = {Red(sceneBelow), Green(sceneBelow), Blue(sceneBelow)};
    const int seen[3] = {Red(half), Green(half), Blue(half)};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(seen[c], (barColour[c] + below[c]) / 2.0, 12.0) << c;

    Frames(200, 10);
    EXPECT_EQ(fRecorder->codes, (std::vector<int>{2, 4, 3}));
    EXPECT_TRUE(fpPDA->IsOpen());
    EXPECT_FALSE(fpBar->IsVisible());
    EXPECT_EQ(DrawnPixel(100 + 300, 100 + 280), 0x303840u); // the PDA's background
    EXPECT_FALSE(fRecorder->inputs[1]);

    Frames(600, 10);
    PressMenu(3); // "log"
    EXPECT_EQ(fpPDA->GetCurrentPanel(), fpPDA->GetPanel(LString(u"log")));
    Frames(600, 10);
    fRecorder->codes.clear();
    fRecorder->inputs.clear();
    PressMenu(5); // "exit"
    EXPECT_EQ(fRecorder->codes, (std::vector<int>{0, 1, 5}));
    EXPECT_FALSE(fpPDA->IsOpen());
    EXPECT_TRUE(fpScene->IsInputEnabled());
    Frames(400, 10);
    EXPECT_EQ(fRecorder->codes, (std::vector<int>{0, 1, 5, 1}));
    EXPECT_TRUE(fpBar->IsVisible());
    // The bar went away under the pointer on "maximize", which now rests on
    // the PDA's exit: the button shows its normal state, not its hover one.
    LButton* maximize = dynamic_cast<LButton*>(fpBar->GetLayout()->GetMember(LString(u"maximize")));
    ASSERT_NE(maximize, nullptr);
    EXPECT_EQ(maximize->GetState(), XBTNSTATE_NORMAL);

    // The next opening brings the log back.
    fpBar->Maximize(false);
    EXPECT_TRUE(fpPDA->GetPanel(LString(u"log"))->IsOpen());
}

// Opening the PDA leaves the scene drawn as it was: with the PDA's own group
// switched off, the player and the witness show where they stand, as before
// the PDA opened; only the PDA's body covers what lies behind it.
TEST_F(PDATest, TheOpenPDALeavesTheSceneDrawn)
{
    // Points of the ground's colour that the two characters cover: the
    // player's at (300..345, 170..245) under the PDA's body, the witness's
    // at (630..665, 100..175) beside it.
    const struct {
        int x0, y0, x1, y1;
    } boxes[] = {{300, 170, 345, 245}, {630, 100, 665, 175}};
    auto covered = [&](int aBox) {
        const auto& box = boxes[aBox];
        const uint32_t ground = Pixel(box.x0, box.y0);
        int count = 0;
        for (int y = box.y0; y <= box.y1; ++y)
            for (int x = box.x0; x <= box.x1; ++x)
                count += Pixel(x, y) != ground ? 1 : 0;
        return count;
    };
    DrawnFrame(10);
    const int before[2] = {covered(0), covered(1)};
    ASSERT_GT(before[0], 100);
    ASSERT_GT(before[1], 100);
    OpenAtOnce();
    fpPDA->GetGroup()->SetActive(false);
    DrawnFrame(10);
    for (int box = 0; box < 2; ++box)
        EXPECT_NEAR(covered(box), before[box], before[box] / 4) << box;
    fpPDA->GetGroup()->SetActive(true);
}

TEST_F(PDATest, HideAnswersFalseWhenHiddenAndTellsOneThenFiveWhenUp)
{
    EXPECT_FALSE(fpPDA->Hide());
    EXPECT_TRUE(fRecorder->codes.empty());
    fpBar->Maximize(false);
    EXPECT_EQ(fRecorder->codes, (std::vector<int>{4, 2}));
    EXPECT_FALSE(fpScene->IsInputEnabled());
    fRecorder->codes.clear();
    EXPECT_TRUE(fpPDA->Hide());
    EXPECT_EQ(fRecorder->codes, (std::vector<int>{1, 5}));
    EXPECT_TRUE(fpScene->IsInputEnabled());
    EXPECT_TRUE(fpBar->IsVisible());
    // Minimize and Maximize out of turn do nothing.
    fRecorder->codes.clear();
    EXPECT_FALSE(fpBar->Minimize(false));
    EXPECT_TRUE(fRecorder->codes.empty());
}

TEST_F(PDATest, PanelsSwitchWithTheirScrollAreaAndRefuseUnknownIds)
{
    OpenAtOnce();
    EXPECT_FALSE(fpPDA->SetPanel(LString(u"nope")));
    EXPECT_TRUE(Logged("SetPanel failure. ID not found:nope"));
    struct Case { const char16_t* id; float y; float height; };
    for (Case c : {Case{u"map", 70.0f, 152.0f}, Case{u"inventory", 85.0f, 137.0f}, Case{u"log", 70.0f, 152.0f},
                   Case{u"phone", 85.0f, 137.0f}}) {
        EXPECT_TRUE(fpPDA->SetPanel(LString(c.id)));
        LDisplayGroup* area = fpPDA->GetScrollArea();
        ASSERT_NE(area, nullptr);
        ASSERT_NE(area->GetLocalClipRect(), nullptr);
        EXPECT_EQ(area->GetLocalPosition(), LVector2(171.0f, c.y));
        EXPECT_EQ(area->GetLocalClipRect()->width, 248.0f);
        EXPECT_EQ(area->GetLocalClipRect()->height, c.height);
        // Already open: true, and nothing changes.
        EXPECT_TRUE(fpPDA->SetPanel(LString(c.id)));
    }
    // The clip: the log's first entry (x 15) shows inside the area, the
    // background just outside it.
    Frames(600, 10);
    EXPECT_EQ(DrawnPixel(100 + 165, 100 + 100), 0x303840u);
}

TEST_F(PDATest, PanelPressesAreGuardedAndNeedACaseButForTheMap)
{
    OpenAtOnce();
    PressMenu(0); // "map"
    QZIPDAPanel* map = fpPDA->GetPanel(LString(u"map"));
    EXPECT_EQ(fpPDA->GetCurrentPanel(), map);
    PressMenu(3); // "log" within 0.5 s: ignored
    EXPECT_EQ(fpPDA->GetCurrentPanel(), map);
    Frames(600, 10);
    PressMenu(0); // the open panel's own button does nothing
    EXPECT_EQ(fpPDA->GetCurrentPanel(), map);
    EXPECT_FALSE(fpPDA->IsInputGuarded());

    SelectCase(0.0f);
    PressMenu(3); // "log" without a case: nothing, and the PDA answers at once
    EXPECT_EQ(fpPDA->GetCurrentPanel(), map);
    EXPECT_FALSE(fpPDA->IsInputGuarded());
}

TEST_F(PDATest, TheHandleDragsThePDAByTheMouseMovement)
{
    OpenAtOnce();
    LMouse* mouse = LMouse::Get();
    mouse->MoveTo(LVector2(150.0f, 110.0f));
    mouse->ButtonDown(1);
    EXPECT_TRUE(fpPDA->IsDragging());
    mouse->MoveTo(LVector2(170.0f, 140.0f));
    EXPECT_EQ(fpPDA->GetGroup()->GetLocalPosition(), LVector2(120.0f, 130.0f));
    mouse->ButtonUp(2);
    EXPECT_TRUE(fpPDA->IsDragging());
    mouse->MoveTo(LVector2(100.0f, 60.0f));
    mouse->ButtonUp(1);
    EXPECT_FALSE(fpPDA->IsDragging());
    EXPECT_EQ(fpPDA->GetGroup()->GetLocalPosition(), LVector2(50.0f, 50.0f));
}

TEST_F(PDATest, MenuStoresThePlayersPlaceAndBringsTheMainMenu)
{
    OpenAtOnce();
    ASSERT_NE(fpScene->GetAudio(), nullptr);
    PressMenu(4); // "menu"
    LStateManager* states = LStateManager::Get();
    for (const char16_t* id : {u"sta_playerpos_x", u"sta_playerpos_z", u"sta_playerdir_x", u"sta_playerdir_z"}) {
        LIState* state = states->GetState(LString(id));
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetType(), LIState::TYPE_NUMBER);
    }
    const LVector3& position = fpScene->GetPlayer()->GetPosition();
    EXPECT_EQ(*static_cast<float*>(states->GetState(LString(u"sta_playerpos_x"))->GetValue()), position.x);
    EXPECT_EQ(*static_cast<float*>(states->GetState(LString(u"sta_playerpos_z"))->GetValue()), position.z);
    LIState* menu = states->GetState(LString(u"sta_mainmenu_active"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(*static_cast<bool*>(menu->GetValue()));
    EXPECT_EQ(fpScene->GetAudio(), nullptr);
    EXPECT_FALSE(fpPDA->IsOpen());
}

TEST_F(PDATest, TheBarDragsWithinItsBoundsBlinksWithItsSoundAndFlashesNewItems)
{
    LMouse* mouse = LMouse::Get();
    mouse->MoveTo(sceneplaces::OnBar(u"move"));
    mouse->ButtonDown(1);
    mouse->MoveTo(LVector2(2000.0f, 2000.0f));
    EXPECT_EQ(fpBar->GetRestPosition(), LVector2(630.0f, 492.0f));
    mouse->MoveTo(LVector2(-2000.0f, -2000.0f));
    EXPECT_EQ(fpBar->GetRestPosition(), LVector2(0.0f, 5.0f));
    mouse->ButtonUp(1);
    EXPECT_FALSE(fpBar->IsDragging());

    ASSERT_TRUE(fpBar->Blink(1, 4.0f, 0.8f));
    ASSERT_NE(fpBar->GetFlashPlayer(), nullptr);
    EXPECT_GT(Loudness(200), 0.01);
    LIDisplayObject* phone = fpBar->GetIcon(1);
    EXPECT_TRUE(phone->IsLocalVisible());
    Frames(700, 10); // 0.9 s: one toggle
    EXPECT_FALSE(phone->IsLocalVisible());
    Frames(800, 10);
    EXPECT_TRUE(phone->IsLocalVisible());

    // A flash during the blink: the blink goes on after it.
    LPropertyList entry;
    ASSERT_TRUE(entry.Parse(LString(u"sprite\n\tid=brasskey\n\ttexture=item_brasskey.tga\n\ttexturecoords=0|0|53|44\n")));
    fpBar->ShowNewItem(&entry);
    ASSERT_NE(fpBar->GetNewItemSprite(), nullptr);
    EXPECT_EQ(fpBar->GetNewItemSprite()->GetLocalPosition(), LVector2(73.0f, 27.0f));
    EXPECT_FLOAT_EQ(fpBar->GetNewItemSprite()->GetLocalBlend(), 0.7f);
    Frames(1400, 10);
    EXPECT_FALSE(fpBar->IsFlashing());
    EXPECT_EQ(fpBar->GetNewItemSprite(), nullptr);
    EXPECT_TRUE(fpBar->IsBlinking());
    Frames(3000, 10);
    EXPECT_FALSE(fpBar->IsBlinking());
    EXPECT_FALSE(phone->IsLocalVisible());
}

TEST_F(PDATest, AMaximizeDuringAFlashFinishesItsGrow)
{
    LPropertyList entry;
    ASSERT_TRUE(entry.Parse(LString(u"sprite\n\tid=brasskey\n\ttexture=item_brasskey.tga\n")));
    fpBar->ShowNewItem(&entry);
    Click(sceneplaces::OnBar(u"maximize"));
    Frames(2000, 10);
    EXPECT_TRUE(fpPDA->IsOpen());
    EXPECT_EQ(fRecorder->codes, (std::vector<int>{2, 4, 3}));
    // Open: a new item shows nothing on the bar.
    fpBar->ShowNewItem(&entry);
    EXPECT_EQ(fpBar->GetNewItemSprite(), nullptr);
}

TEST_F(PDATest, WithOptionFlagOneNoBarShowsAndARightReleaseOpens)
{
    QZOptions::Get()->SetOption(1, 1);
    fpBar->Show();
    EXPECT_FALSE(fpBar->IsVisible());
    Click(400.0f, 300.0f, 2);
    Frames(400, 10);
    EXPECT_TRUE(fpPDA->IsOpen());
    fRecorder->codes.clear();
    Frames(600, 10);
    PressMenu(5); // "exit"
    EXPECT_EQ(fRecorder->codes, (std::vector<int>{5, 1}));
    // Hidden by a covering screen, the bar no longer opens the PDA.
    fpBar->Hide();
    Click(400.0f, 300.0f, 2);
    Frames(400, 10);
    EXPECT_FALSE(fpPDA->IsOpen());
    QZOptions::Get()->SetOption(1, 0);
}

TEST_F(PDATest, MaximizeDoesNothingDuringAnInterviewPose)
{
    ASSERT_NE(QZInterviewManager::Get()->GetInterview(LString(u"int_riverbank_witness")), nullptr);
    ASSERT_EQ(fpScene->StartInterview(), 1);
    Click(sceneplaces::OnBar(u"maximize"));
    Frames(400, 10);
    EXPECT_FALSE(fpPDA->IsOpen());
    EXPECT_TRUE(fRecorder->codes.empty());
}

// The log of case 1 with the tests' entries: l01 state-only, l02 and t1 on
// evt_witness_intro_done, l03 the rope, l04 the knife, l05 script[e[rope]&e[knife]],
// t2 the same unwrapped (timed by the knife alone), t3 and the others never.
TEST_F(PDATest, TheLogListsHoldingEntriesByTimeAndScrollsWithTheWheel)
{
    LEventManager* events = LEventManager::Get();
    LGameClock* clock = LGameClock::Get();
    clock->AdvanceTime(10.0f, false);
    events->AddEvent(LString(u"evt_witness_intro_done"), 0, false);
    clock->AdvanceTime(10.0f, false); // 20
    events->AddEvent(LString(u"evt_knife_seen"), 0, false);
    clock->AdvanceTime(10.0f, false); // 30
    events->AddEvent(LString(u"evt_rope_seen"), 0, false);
    OpenAtOnce();
    ASSERT_TRUE(fpPDA->SetPanel(LString(u"log")));
    QZLogPanel* log = static_cast<QZLogPanel*>(fpPDA->GetPanel(LString(u"log")));
    LDisplayGroup* group = log->GetLogGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(fpPDA->GetScrollContentGroup(), group);
    // l01 (0), l02 and t1 (10), l04 and t2 (knife: 20), l03 and l05 (rope: 30).
    const char* starts[] = {"Case opened", "Met the witness", "Filed the same hour", "Venn found a knife",
                            "Both seen, timed", "Venn handed over his mooring rope", "Rope and knife"};
    ASSERT_EQ(group->GetMemberCount(), 7);
    float y = 10.0f;
    for (int i = 0; i < 7; ++i) {
        auto* area = dynamic_cast<LTextArea*>(group->GetMember(LString(u"logentry_") + i));
        ASSERT_NE(area, nullptr) << i;
        const std::string text = Narrow(area->GetText());
        EXPECT_EQ(text.rfind(starts[i], 0), 0u) << text;
        EXPECT_EQ(area->GetLocalPosition(), LVector2(15.0f, y));
        EXPECT_EQ(area->GetFont(), LFontManager::Get()->GetFont(LString(u"tahoma10black")));
        y += area->GetTextHeight() + 10.0f;
    }
    LScrollBar* bar = fpPDA->GetScrollBar();
    if (bar->GetScrollRange() > 0) {
        LMouse::Get()->Wheel(-1.0f);
        // One increment of 10, or the whole range when it is shorter.
        EXPECT_EQ(bar->GetContentOffset(), std::min(10, bar->GetScrollRange()));
        LMouse::Get()->Wheel(0.0f);
        EXPECT_EQ(bar->GetContentOffset(), 0);
    }
    EXPECT_TRUE(Logged("NYI."));

    // Case 2 reads only its own list; reopening rebuilds the log.
    SelectCase(2.0f);
    fpPDA->Hide();
    fpBar->Maximize(false);
    ASSERT_NE(log->GetLogGroup(), nullptr);
    EXPECT_EQ(log->GetLogGroup()->GetMemberCount(), 1);
}

QZMenuButton* FindButton(LDisplayGroup* apGroup, const LString& aId)
{
    for (int i = 0; apGroup != nullptr && i < apGroup->GetMemberCount(); ++i) {
        LIDisplayObject* member = apGroup->GetMemberAt(i);
        if (auto* button = dynamic_cast<QZMenuButton*>(member); button != nullptr && member->GetId() == aId)
            return button;
        if (QZMenuButton* inner = FindButton(dynamic_cast<LDisplayGroup*>(member), aId))
            return inner;
    }
    return nullptr;
}

// From the riverbank the PDA's "menu" leads to the main menu, where the game
// can be saved.
TEST_F(PDATest, MenuLeadsToTheMainMenuWithSaveEnabled)
{
    QZMainMenu* menu = QZMainMenu::Get();
    ASSERT_NE(menu, nullptr);
    OpenAtOnce();
    const LVector3 stood = fpScene->GetPlayer()->GetPosition();
    PressMenu(4); // "menu"
    Frames(800, 10);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), menu);
    QZMenuButton* save = FindButton(menu->GetLayout(), LString(u"save_game"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->IsLocalEnabled());

    // The position states the load screen reads are in place for the save.
    LIState* x = LStateManager::Get()->GetState(LString(u"sta_playerpos_x"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(*static_cast<float*>(x->GetValue()), stood.x);
}

// A save typed on the save screen of the main menu the PDA led to, and a
// load through the load screen, put the player back where he stood (the
// saves go to the test's own run folder).
TEST_F(PDATest, ASaveAndALoadFromTheMenuPutThePlayerBack)
{
    LRestoreManager* restore = LRestoreManager::Get();
    restore->AddRestorable(LEventManager::Get());
    restore->AddRestorable(LStateManager::Get());
    restore->AddRestorable(LGameClock::Get());
    QZMainMenu* menu = QZMainMenu::Get();
    OpenAtOnce();
    const LVector3 stood = fpScene->GetPlayer()->GetPosition();
    PressMenu(4); // "menu"
    Frames(800, 10);
    ASSERT_EQ(QZScreenManager::Get()->GetTopScreen(), menu);

    QZMenuButton* save = FindButton(menu->GetLayout(), LString(u"save_game"));
    ASSERT_NE(save, nullptr);
    LVector2 at = save->GetPosition();
    Click(at.x + 100.0f, at.y + 20.0f);
    Frames(1000, 10);
    ASSERT_EQ(QZScreenManager::Get()->GetTopScreen(), QZSaveScreen::Get());
    // The field has the keyboard at once: "river", then the save button.
    constexpr int kR = 19, kI = 23, kV = 47, kE = 18;
    for (int key : {kR, kI, kV, kE, kR}) {
        LKeyboard::Get()->KeyDown(key);
        Frames(20, 10);
        LKeyboard::Get()->KeyUp(key);
        Frames(20, 10);
    }
    Click(300.0f + 100.0f, 400.0f + 20.0f); // "save"
    Frames(1000, 10);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), menu);
    const std::string run = sampledata::RunFolder() + "/game/";
    EXPECT_TRUE(std::filesystem::exists(run + "game1.dat"));
    EXPECT_FALSE(std::filesystem::exists(sampledata::Folder() + "/game/game1.dat"));
    LPropertyList list;
    ASSERT_TRUE(list.LoadFromFile(LString(u"//dataroot/game/.filelist"), true));
    LPropertyList* entry = list.GetList(LString(u"game1"));
    ASSERT_NE(entry, nullptr);
    bool found = false;
    EXPECT_EQ(Narrow(entry->GetString(LString(u"description"), &found)), "river");
    // The picture of the place: the riverbank's first viewpoint, where
    // nothing stands open yet.
    EXPECT_EQ(Narrow(entry->GetString(LString(u"thumbnail"), &found)), "case01_riverbank_vp01.bmp");
    QZSceneManager::Get()->SetPlayerPosition(LVector2(stood.x + 50.0f, stood.z + 50.0f));

    QZMenuButton* load = FindButton(menu->GetLayout(), LString(u"load_game"));
    ASSERT_NE(load, nullptr);
    at = load->GetPosition();
    Click(at.x + 100.0f, at.y + 20.0f);
    Frames(1000, 10);
    ASSERT_EQ(QZScreenManager::Get()->GetTopScreen(), QZLoadScreen::Get());
    Click(25.0f + 80.0f, 65.0f + 60.0f); // the first slot
    Click(660.0f, 560.0f);               // "load"
    Frames(2000, 10);
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), scene);
    const LVector3 back = scene->GetPlayer()->GetPosition();
    EXPECT_NEAR(back.x, stood.x, 0.01f);
    EXPECT_NEAR(back.z, stood.z, 0.01f);
}

class CodeList : public QZPDAListener
{
public:
    void OnPDAEvent(int aCode) override { codes.push_back(aCode); }
    std::vector<int> codes;
};

// The PDA and its bar over no scene at all (no current scene, so no player,
// close-up or navigation): opening, "menu", closing and the bar's maximize
// skip what is missing and still tell their codes.
class PDAWithoutSceneTest : public ScreenTest
{
protected:
    void TearDown() override
    {
        if (QZPDA* pda = QZPDA::GetExisting())
            pda->RemoveListener(&fCodes);
        ScreenTest::TearDown();
    }
    CodeList fCodes;
};

TEST_F(PDAWithoutSceneTest, OpensLeadsToTheMenuAndClosesWithoutAScene)
{
    SelectCase(1.0f);
    ASSERT_EQ(QZSceneManager::Get()->GetCurrentScene(), nullptr);
    QZPDA* pda = QZPDA::Get();
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    ASSERT_NE(pda, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(pda->SetListener(&fCodes));
    bar->Show();

    bar->Maximize(true);
    Frames(600, 10);
    EXPECT_TRUE(pda->IsOpen());
    EXPECT_EQ(fCodes.codes, (std::vector<int>{2, 4, 3}));
    fCodes.codes.clear();
    EXPECT_TRUE(pda->Hide());
    EXPECT_EQ(fCodes.codes, (std::vector<int>{1, 5}));

    fCodes.codes.clear();
    bar->Maximize(false);
    EXPECT_TRUE(pda->IsOpen());
    EXPECT_EQ(fCodes.codes, (std::vector<int>{4, 2}));
    Frames(600, 10); // past the input guard
    pda->OnButtonEvent(LString(u"menu"), 0); // pressed
    Frames(600, 10);
    EXPECT_FALSE(pda->IsOpen());
    LStateManager* states = LStateManager::Get();
    // No player: no place to store.
    EXPECT_EQ(states->GetState(LString(u"sta_playerpos_x")), nullptr);
    LIState* menu = states->GetState(LString(u"sta_mainmenu_active"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(*static_cast<bool*>(menu->GetValue()));
    EXPECT_TRUE(bar->IsVisible());
}

// A PDA layout whose background group took the scroll area's id keeps the
// area out: the PDA builds, opens and goes without an area nobody owns.
TEST_F(PDAWithoutSceneTest, ABackgroundNamedLikeTheScrollAreaKeepsItOutAndLeavesNothing)
{
    // The sample textures, but a background group of that id.
    const std::filesystem::path sample = std::filesystem::absolute(sampledata::Folder() + "/textures");
    std::filesystem::create_directories("pdatextures");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sample)) {
        const std::filesystem::path to = "pdatextures" / std::filesystem::relative(entry.path(), sample);
        if (entry.is_directory())
            std::filesystem::create_directories(to);
        else
            std::filesystem::create_symlink(entry.path(), to);
    }
    std::stringstream layout;
    layout << std::ifstream(sample / "pda/pda_layout.txt").rdbuf();
    std::string text = layout.str();
    const std::string background = "\t\tid=background";
    const std::size_t at = text.find(background);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, background.size(), "\t\tid=pdascrollarea");
    std::filesystem::remove("pdatextures/pda/pda_layout.txt");
    std::ofstream("pdatextures/pda/pda_layout.txt", std::ios::binary) << text;
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//textures"),
                                           LString(std::filesystem::absolute("pdatextures").string().c_str())));
    SelectCase(1.0f);

    long long blocks = 0;
    // The first round fills the caches (textures, fonts).
    for (int round = 0; round < 2; ++round) {
        if (round == 1)
            blocks = LiveBlocks();
        testlog::Clear();
        QZPDA* pda = QZPDA::Get();
        ASSERT_NE(pda, nullptr);
        EXPECT_TRUE(Logged("Add member failure. ID duplication: pdascrollarea"));
        LIDisplayObject* area = pda->GetGroup()->GetMember(LString(u"pdascrollarea"));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->GetLocalClipRect(), nullptr) << "the background, not the clipped scroll area";
        EXPECT_TRUE(pda->Show());
        for (const char16_t* panel : {u"map", u"inventory", u"log", u"phone"})
            pda->SetPanel(LString(panel));
        EXPECT_TRUE(pda->Hide());
        LCleaner::Get()->RemoveInstance(pda);
        delete pda;
    }
    EXPECT_EQ(LiveBlocks(), blocks);
}

} // namespace VEXA_FILE_NAMESPACE
