#include "pda/QZMapPanel.h"

#include "Gdi/LButton.h"
#include "Gdi/LScrollBar.h"

#include "LazyDrawing.h"
#include "LiveBlocks.h"
#include "PanelFixture.h"
#include "TextReading.h"
#include "container/LPropertyList.h"
#include "container/LVectorString.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZMapTag.h"
#include "pda/QZPhoneDirectoryPanel.h"
#include "pda/QZPhonePanel.h"
#include "time/LGameClock.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

class MapTest : public PanelTest
{
protected:
    QZMapPanel* Map() { return static_cast<QZMapPanel*>(fpPDA->GetPanel(LString(u"map"))); }
    static bool Set(const char16_t* apEvent) { return LEventManager::Get()->IsEventSet(LString(apEvent)); }
    static float Clock() { return LGameClock::Get()->GetTime(); }
    // The tag's button on screen: the map's scroll area stands at (271, 170).
    void ClickTag(const char* apId)
    {
        QZMapTag* tag = Tag(apId);
        ASSERT_NE(tag, nullptr);
        ClickOn(tag->GetButton());
    }
};

TEST_F(MapTest, NewTagsPulseThroughTheirFaderUntilClickedAndShowOnlyWhileTheirConditionHolds)
{
    fpBar->Maximize(false);
    ASSERT_TRUE(fpPDA->SetPanel(LString(u"map")));
    ASSERT_EQ(Map()->GetTags().size(), 3u);
    EXPECT_EQ(fpPDA->GetScrollContentGroup(), Map()->GetMapGroup());
    QZMapTag* river = Tag("tag_riverbank");
    ASSERT_NE(river, nullptr);
    EXPECT_TRUE(river->IsShown());
    EXPECT_TRUE(river->IsNew());
    EXPECT_TRUE(LStateManager::Get()->HasState(LString(u"maptag_tag_riverbank_visible")));
    // Not met the witness yet: the precinct stays hidden and unrecorded.
    EXPECT_FALSE(Tag("tag_precinct")->IsShown());
    EXPECT_FALSE(LStateManager::Get()->HasState(LString(u"maptag_tag_precinct_visible")));

    // The tag's picture at row 14 (below its label): (321, 208); the top
    // left pixel of its label's first letter: (295, 198).
    const uint32_t full = DrawnPixel(321, 208);
    EXPECT_NEAR(Red(full), 200, 6);
    struct Step { int ms; int state; float blend; };
    const Step steps[] = {{400, QZMapTag::PULSE_PAUSE, 1.0f}, {350, QZMapTag::PULSE_DOWN, 0.6f},
                          {250, QZMapTag::PULSE_DOWN, 0.2f}, {250, QZMapTag::PULSE_UP, 0.6f},
                          {450, QZMapTag::PULSE_PAUSE, 1.0f}, {550, QZMapTag::PULSE_DOWN, 0.63f}};
    int at = 0;
    for (const Step& step : steps) {
        Frames(step.ms, 10);
        at += step.ms;
        SCOPED_TRACE(at);
        EXPECT_EQ(river->GetPulseState(), step.state);
        EXPECT_NEAR(river->GetGroup()->GetLocalBlend(), step.blend, 0.06f);
        // Near the bottom the name printed on the map under the tag shows
        // through, its pale plate and its letters the tag's: the name reads
        // at every blend.
        const uint32_t plate = DrawnPixel(321, 208);
        if (at == 1000)
            EXPECT_GT(Red(plate), 215);
        EXPECT_GE(textreading::Contrast(Pixel(295, 198), plate), 4.5); // the same frame
    }

    // A click outside the scroll area's clip does nothing.
    LMouse::Get()->MoveTo(LVector2(700.0f, 20.0f));
    river->OnButtonEvent(river->GetId(), 4);
    EXPECT_TRUE(river->IsNew());
    EXPECT_FALSE(Set(u"evt_maptag_tag_riverbank"));
}

// A tag hidden in the middle of its pulse, whose place is then reached
// another way, is drawn whole when the map shows it again.
TEST_F(MapTest, ATagHiddenMidPulseAndUsedMeanwhileShowsWholeAgain)
{
    fpBar->Maximize(false);
    ASSERT_TRUE(fpPDA->SetPanel(LString(u"map")));
    QZMapTag* river = Tag("tag_riverbank");
    ASSERT_NE(river, nullptr);
    const uint32_t full = DrawnPixel(321, 208);
    Frames(750, 10); // fading down
    ASSERT_EQ(river->GetPulseState(), QZMapTag::PULSE_DOWN);
    ASSERT_LT(river->GetGroup()->GetLocalBlend(), 0.9f);
    ASSERT_TRUE(fpPDA->SetPanel(LString(u"log")));
    Raise(u"evt_maptag_tag_riverbank");
    ASSERT_TRUE(fpPDA->SetPanel(LString(u"map")));
    Frames(1500, 10);
    EXPECT_TRUE(river->IsShown());
    EXPECT_FALSE(river->IsNew());
    EXPECT_EQ(river->GetGroup()->GetLocalBlend(), 1.0f);
    EXPECT_EQ(DrawnPixel(321, 208), full);
}

// Case 1's map is no taller than the PDA's screen: its down arrow, held as a
// hand holds it, and the wheel leave the map where it opened, with its
// heading whole and its tags in place, and so does the PDA opened again.
TEST_F(MapTest, AMapNoTallerThanThePDAsScreenDoesNotScroll)
{
    OpenPanel(u"map");
    LScrollBar* bar = fpPDA->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetContentHeight(), 152);
    EXPECT_EQ(bar->GetScrollRange(), 0);
    auto* down = dynamic_cast<LButton*>(fpPDA->GetGroup()->GetMember(LString(u"scrollbar.down")));
    ASSERT_NE(down, nullptr);
    const LVector2 arrow = down->GetGlobalPosition() + LVector2(5.0f, 5.0f);
    // The map's screen stands at (271, 170); its heading "MAP" fills the
    // rows above the first tag's, which starts 24 down.
    const LVector2 top = Map()->GetMapGroup()->GetGlobalPosition();
    EXPECT_EQ(top, LVector2(271.0f, 170.0f));
    auto heading = [] {
        LMouse::Get()->MoveTo(LVector2(790.0f, 590.0f));
        lazydrawing::Drawn([] { Frame(10); });
        const textreading::Screen screen = textreading::ReadBackBuffer();
        std::vector<uint32_t> rows;
        for (int y = 170; y < 170 + 22; ++y)
            for (int x = 271; x < 271 + 248; ++x)
                rows.push_back(screen.pixels.empty() ? 0u : screen.At(x, y));
        return rows;
    };
    const std::vector<uint32_t> whole = heading();
    ASSERT_GE(std::set<uint32_t>(whole.begin(), whole.end()).size(), 2u) << "no heading drawn";
    const LVector2 river = Tag("tag_riverbank")->GetButton()->GetGlobalPosition();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        LMouse::Get()->MoveTo(arrow);
        Frames(40, 10);
        LMouse::Get()->ButtonDown(1);
        Frames(100, 10);
        LMouse::Get()->ButtonUp(1);
        LMouse::Get()->Wheel(-1.0f);
        Frames(300, 10);
        EXPECT_EQ(bar->GetContentOffset(), 0);
        EXPECT_EQ(Map()->GetMapGroup()->GetGlobalPosition(), top);
        EXPECT_EQ(Tag("tag_riverbank")->GetButton()->GetGlobalPosition(), river);
        EXPECT_TRUE(heading() == whole) << "the heading moved";
        fpBar->Minimize(false);
        Frames(600, 10);
        fpBar->Maximize(false);
        Frames(600, 10);
        ASSERT_EQ(fpPDA->GetScrollContentGroup(), Map()->GetMapGroup());
    }
}

// The scroll bar's buttons are drawn greyed and take no press while the map
// fits the PDA's screen, as every case's map does, and lit and working once
// the content is taller (but the up arrow, greyed while the page stands at
// its top); so on every page, whatever the page before had: the
// empty inventory, the phone's menu, its directory and its messages, the
// log; and the inventory once its items fill three rows. The phone reopens
// on the part it showed.
TEST_F(MapTest, TheScrollButtonsAreGreyedWhileAPageFitsAndLitWhileItDoesNot)
{
    OpenPanel(u"map");
    LScrollBar* bar = fpPDA->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    std::vector<LButton*> buttons;
    for (const char16_t* id : {u"scrollbar.up", u"scrollbar.down", u"scrollbar.bar"}) {
        buttons.push_back(dynamic_cast<LButton*>(fpPDA->GetGroup()->GetMember(LString(id))));
        ASSERT_NE(buttons.back(), nullptr);
    }
    // A pixel of each button's face, inside its top-left corner, in one
    // drawn frame.
    auto faces = [&] {
        LMouse::Get()->MoveTo(LVector2(790.0f, 590.0f));
        Frame(0);
        std::vector<uint32_t> pixels;
        for (LButton* button : buttons) {
            const LVector2 at = button->GetGlobalPosition() + LVector2(1.0f, 1.0f);
            pixels.push_back(Pixel(static_cast<int>(at.x), static_cast<int>(at.y)));
        }
        return pixels;
    };
    const auto grey = [](uint32_t aPixel) {
        return std::abs(Red(aPixel) - Green(aPixel)) < 12 && std::abs(Green(aPixel) - Blue(aPixel)) < 12;
    };
    const auto lit = [](uint32_t aPixel) { return Green(aPixel) > Red(aPixel) + 40 && Green(aPixel) > Blue(aPixel) + 40; };
    struct Step
    {
        int contentHeight;  // 0: as the map opened
        bool enabled;
    };
    const Step steps[] = {{0, false}, {409, true}, {152, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.contentHeight);
        if (step.contentHeight != 0)
            ASSERT_TRUE(fpPDA->SetScrollContentHeight(step.contentHeight));
        const std::vector<uint32_t> pixels = faces();
        for (size_t i = 0; i < buttons.size(); ++i) {
            const bool on = step.enabled && i != 0;
            EXPECT_EQ(buttons[i]->IsEnabled(), on) << i;
            EXPECT_TRUE(on ? lit(pixels[i]) : grey(pixels[i])) << i << ": " << std::hex << pixels[i];
        }
        // A press on the down arrow, held as a hand holds it (apart from
        // the last press, so that it is no double click), scrolls only
        // content taller than the screen.
        if (&step != steps)
            Frames(600, 10);
        LMouse::Get()->MoveTo(buttons[1]->GetGlobalPosition() + LVector2(5.0f, 5.0f));
        Frames(40, 10);
        LMouse::Get()->ButtonDown(1);
        Frames(100, 10);
        LMouse::Get()->ButtonUp(1);
        Frames(100, 10);
        EXPECT_EQ(bar->GetContentOffset() > 0, step.enabled);
        EXPECT_EQ(buttons[0]->IsEnabled(), step.enabled) << "off its top, the page can go up";
        fpPDA->ResetScrollBar();
    }

    auto* phone = static_cast<QZPhonePanel*>(fpPDA->GetPanel(LString(u"phone")));
    ASSERT_NE(phone, nullptr);
    auto part = [phone](const char16_t* apId) {
        ClickOn(phone->GetPhoneGroup()->GetMember(LString(u"phonemenu.") + apId));
    };
    auto evidence = [this](int aCount) {
        for (const char16_t* id : {u"knife", u"matchbook", u"rope", u"brasskey", u"1cn05", u"1cs03", u"3tc07",
                                   u"3tc08", u"3tc09"})
            if (aCount-- > 0)
                ASSERT_TRUE(fpPDA->GetInventoryPanel()->AddItem(LString(id)));
    };
    std::string reopened;
    struct Page
    {
        const char* name;
        std::function<void()> act;
        bool lit;
    };
    const Page pages[] = {
        {"inventory, one row", [&] { fpPDA->SetPanel(LString(u"inventory")); evidence(4); }, false},
        {"inventory, three rows", [&] { evidence(9); }, true},
        {"phone's menu", [&] { fpPDA->SetPanel(LString(u"phone")); }, false},
        {"directory", [&] { part(u"directory"); }, false},
        {"messages", [&] { part(u"messages"); }, false},
        {"directory reopened", [&] {
             part(u"directory");
             fpPDA->Hide();
             fpBar->Maximize(false);
             reopened = TextOf(phone->GetDirectory()->GetContent(), u"name_0");
         }, false},
        {"log", [&] { fpPDA->SetPanel(LString(u"log")); }, false},
        {"inventory again", [&] { fpPDA->SetPanel(LString(u"inventory")); }, true},
        {"inventory emptied", [&] { fpPDA->GetInventoryPanel()->Clear(); }, false},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        page.act();
        const std::vector<uint32_t> pixels = faces();
        for (size_t i = 0; i < buttons.size(); ++i) {
            const bool on = page.lit && i != 0;
            EXPECT_EQ(buttons[i]->IsEnabled(), on) << i;
            EXPECT_TRUE(on ? lit(pixels[i]) : grey(pixels[i])) << i << ": " << std::hex << pixels[i];
        }
    }
    // The directory came back with the PDA, listing its entries.
    EXPECT_EQ(reopened, "Chief Marlow");
}

TEST_F(MapTest, ATripRaisesTheTagsEventAdvancesTheClockAndMovesThePlayer)
{
    // Both places were seen before: no title cards.
    Raise(u"case01/riverbank_placard");
    Raise(u"case01/harbour_placard");
    Raise(u"evt_harbour_arrival_seen"); // the harbour's cut scene was seen
    // From the landing, the riverbank's tag leads to the yard.
    ASSERT_EQ(fpScene->SetViewpoint(LString(u"vp02")), 1);
    OpenPanel(u"map");
    const float start = Clock();

    ClickTag("tag_riverbank"); // gotoviewpoint case01/riverbank vp01
    EXPECT_TRUE(Set(u"evt_maptag_tag_riverbank"));
    EXPECT_FLOAT_EQ(Clock(), start + 7.0f);
    EXPECT_FALSE(fpPDA->IsOpen());
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Narrow(scene->GetViewpoint()), "vp01");
    EXPECT_TRUE(scene->IsEntered());
    EXPECT_EQ(Tag("tag_riverbank")->GetGroup()->GetLocalBlend(), 1.0f);
    EXPECT_FALSE(Tag("tag_riverbank")->IsNew());

    fpBar->Maximize(false); // the map comes back with the same tags
    Frames(600, 10);
    ClickTag("tag_harbour"); // gotoscene case01/harbour
    EXPECT_TRUE(Set(u"evt_maptag_tag_harbour"));
    EXPECT_FLOAT_EQ(Clock(), start + 14.0f);
    scene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Narrow(scene->GetSceneId()), "case01/harbour");
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), scene);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
}

TEST_F(MapTest, TheSameCaseKeepsItsTagsAnotherRebuildsThemAndACutScenePlacePlaysItsMovie)
{
    OpenPanel(u"map");
    const std::vector<QZMapTag*> first = Map()->GetTags();
    fpPDA->SetPanel(LString(u"log"));
    Frames(600, 10);
    fpPDA->SetPanel(LString(u"map"));
    EXPECT_EQ(Map()->GetTags(), first);

    // Case 2 has its own two tags: its first scene and the precinct.
    SelectCase(2.0f);
    fpPDA->SetPanel(LString(u"log"));
    fpPDA->SetPanel(LString(u"map"));
    ASSERT_EQ(Map()->GetTags().size(), 2u);
    EXPECT_EQ(Narrow(Map()->GetTags()[0]->GetId()), "tag_hotel");
    EXPECT_EQ(Narrow(Map()->GetTags()[1]->GetId()), "tag_precinct");
    EXPECT_EQ(Map()->GetMapGroup()->GetMember(LString(u"tag_riverbank")), nullptr);
    SelectCase(1.0f);
    fpPDA->SetPanel(LString(u"log"));
    Frames(600, 10);
    fpPDA->SetPanel(LString(u"map"));
    Frames(600, 10);
    ASSERT_EQ(Map()->GetTags().size(), 3u);
    // Reopened while a tag fades, the pulse starts over cleanly.
    EXPECT_FALSE(Logged("Invalid state."));
    EXPECT_FALSE(Logged("Fade already started."));

    // The harbour's first trip plays its cut scene instead; the tag's event
    // is not raised by the click (the movie's done events raise it).
    const float start = Clock();
    ClickTag("tag_harbour");
    EXPECT_FALSE(Set(u"evt_maptag_tag_harbour"));
    EXPECT_FLOAT_EQ(Clock(), start + 7.0f);
    EXPECT_FALSE(fpPDA->IsOpen());
    Frames(400, 10); // the movie starts at black
    EXPECT_EQ(Narrow(QZCutScenePlayer::Get()->GetPlaying()), "boat_ride.bik");
    EXPECT_EQ(Narrow(QZCutScenePlayer::Get()->GetTargetScene()), "case01/harbour");
}

// A tag used once pulses no more when the map opens again: after a trip to
// a viewpoint, and after the harbour's first trip, which plays the arrival
// cut scene instead; the sample's cut-scene table raises the tag's event
// among the movie's done events.
TEST_F(MapTest, AUsedTagPulsesNoMoreAfterItsFirstTrip)
{
    Raise(u"case01/riverbank_placard");
    Raise(u"case01/harbour_placard");
    ASSERT_EQ(fpScene->SetViewpoint(LString(u"vp02")), 1);
    QZScreenManager* screens = QZScreenManager::Get();
    QZCutScenePlayer* movies = QZCutScenePlayer::Get();
    for (const char* id : {"tag_riverbank", "tag_harbour"}) {
        SCOPED_TRACE(id);
        OpenPanel(u"map");
        ASSERT_TRUE(Tag(id)->IsNew());
        ClickTag(id);
        // The harbour's movie ends there.
        if (FramesUntil([&] { return screens->GetTopScreen() == movies && movies->GetMovie() != nullptr; }, 1000))
            movies->Finish();
        ASSERT_TRUE(FramesUntil([&] {
            QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
            return scene != nullptr && screens->GetTopScreen() == scene && scene->IsEntered() && screens->IsIdle();
        }));
        OpenPanel(u"map");
        QZMapTag* tag = Tag(id);
        ASSERT_NE(tag, nullptr);
        EXPECT_TRUE(tag->IsShown());
        EXPECT_FALSE(tag->IsNew());
        float lowest = 1.0f;
        for (int t = 0; t < 1500; t += 10) {
            Frames(10, 10);
            lowest = std::min(lowest, tag->GetGroup()->GetLocalBlend());
        }
        EXPECT_EQ(lowest, 1.0f);
        ASSERT_TRUE(fpPDA->Close());
        Frames(600, 10);
    }
    EXPECT_TRUE(Set(u"evt_harbour_arrival_seen"));
}

// A tag whose id another tag of the list already uses cannot join the map
// group: it is dropped with its group, and building the map again leaves no
// block behind.
TEST_F(MapTest, ATagWhoseIdIsTakenIsDroppedWithItsGroup)
{
    LPropertyList layout;
    ASSERT_TRUE(layout.LoadFromFile(LString(u"//textures/pda/map_layout.txt"), true));
    LPropertyList* tags = layout.GetList(LString(u"groups.maptags.groups.case1.buttons"));
    ASSERT_NE(tags, nullptr);
    ASSERT_GE(tags->GetCount(), 1);
    LString text;
    ASSERT_TRUE(tags->GetListAt(0)->SaveToString(text));
    LPropertyList* copy = LNEW LPropertyList();
    ASSERT_TRUE(copy->Parse(text));
    ASSERT_TRUE(tags->AddList(LString(u"again"), copy));
    const int listed = tags->GetCount();

    QZMapPanel map;
    map.Setup(&layout);
    EXPECT_EQ(static_cast<int>(map.GetTags().size()), listed - 1);
    const long long blocks = LiveBlocks();
    map.Setup(&layout);
    EXPECT_EQ(static_cast<int>(map.GetTags().size()), listed - 1);
    EXPECT_EQ(LiveBlocks(), blocks);
}

// A first visit shows the title card, which loads the scene itself later:
// the trip stops there and sets no viewpoint.
TEST_F(MapTest, AViewpointTripToAPlaceWithATitleCardStopsAtTheCard)
{
    ASSERT_EQ(fpScene->SetViewpoint(LString(u"vp02")), 1);
    OpenPanel(u"map");
    const float start = Clock();
    ClickTag("tag_riverbank");
    EXPECT_TRUE(Set(u"evt_maptag_tag_riverbank"));
    EXPECT_FLOAT_EQ(Clock(), start + 7.0f);
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(QZScreenManager::Get()->GetTopScreen(), scene);
    EXPECT_EQ(Narrow(scene->GetViewpoint()), "vp02"); // untouched by the trip
    EXPECT_TRUE(Logged("the title card comes first; no viewpoint set in:case01/riverbank"));
}

// Runs the logic through a tag of its own, built from an entry that holds
// only it (not on a map), the tag's id "t".
void RunTrip(const char16_t* apLogic)
{
    LPropertyList entry;
    ASSERT_TRUE(entry.Parse(LString(u"id=t\nshow=script[true]\nstates\n\tst01\n\t\tstatetype=n\n"
                                    u"\t\tobjecttype=sprite\n\t\tid=t_n\n\t\ttexture=pda/tag_harbour.tga\n"
                                    u"targets\n\tt1\n\t\tcondition=script[true]\n\t\tlogic=")
                            + apLogic + u"\n"));
    QZMapTag tag;
    ASSERT_TRUE(tag.Create(&entry));
    LVectorString logic;
    LString(apLogic).Split(LString(u"|"), logic);
    tag.ExecuteLogic(logic);
    delete tag.GetGroup(); // a map group would own it
}

// Without a current scene a trip skips the close-up step and still goes.
TEST_F(ScreenTest, ASceneTripWithoutACurrentSceneLoadsTheScene)
{
    ASSERT_EQ(QZSceneManager::Get()->GetCurrentScene(), nullptr);
    const float start = LGameClock::Get()->GetTime();
    RunTrip(u"gotoscene|precinct");
    EXPECT_FLOAT_EQ(LGameClock::Get()->GetTime(), start + 7.0f);
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Narrow(scene->GetSceneId()), "precinct");
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_maptag_t")));
}

// A viewpoint trip to a place already seen sets the viewpoint it names, not
// the place's first one.
TEST_F(MapTest, AViewpointTripTakesTheViewpointItNames)
{
    Raise(u"case01/riverbank_placard");
    RunTrip(u"gotoviewpoint|case01/riverbank|vp02");
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Narrow(scene->GetSceneId()), "case01/riverbank");
    EXPECT_EQ(Narrow(scene->GetViewpoint()), "vp02");
    EXPECT_TRUE(scene->IsEntered());
}

// How the screens are fading when the tag is clicked: the drawer's close-up
// leaving by its back button or by its state going false, or coming in over
// the scene by its state going true.
enum class Fade { kBack, kStateFalse, kStateTrue };

struct FadeRoad
{
    Fade fade;
    const char* tag;
    const char* scene;
    const char* viewpoint;
};

class MapFadeTest : public MapTest
{
protected:
    // The riverbank at vp01 (the drawer open unless it is to come in), the
    // map open over it, then the fade started and run for 0.1 s.
    void StartFadeOverTheMap(Fade aFade, QZScene*& aRiverbank)
    {
        QZScreenManager* screens = QZScreenManager::Get();
        ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), LString(u"vp01")), 0);
        aRiverbank = QZSceneManager::Get()->GetCurrentScene();
        QZScene* riverbank = aRiverbank;
        ASSERT_TRUE(FramesUntil([&] { return riverbank->IsInputEnabled() && screens->IsIdle(); }));
        // Each opening is a first one: it raises its events anew.
        for (const char16_t* id : {u"evt_cu_drawer_opened", u"evt_cu_drawer_vo_sounddone"}) {
            LEvent* raised = nullptr;
            if (Set(id) && LEventManager::Get()->RemoveEvent(LString(id), &raised))
                delete raised;
        }
        if (aFade != Fade::kStateTrue) {
            SetDrawer(true);
            ASSERT_TRUE(FramesUntil([&] { return riverbank->GetCurrentCloseUp() != nullptr && screens->IsIdle(); }));
        }
        OpenPanel(u"map");
        ASSERT_TRUE(screens->IsIdle());

        if (aFade == Fade::kBack)
            Click(770.0f, 70.0f);
        else
            SetDrawer(aFade == Fade::kStateTrue);
        Frame(100);
        ASSERT_TRUE(screens->IsBusy());
    }
    static void SetDrawer(bool aOpen)
    {
        LStateManager::Get()->SetState(LString(u"sta_cu_drawer_open"), aOpen ? u"true" : u"false", true);
    }
};

// A tag clicked while the screens fade waits for the fade to end: the
// close-up that leaves (or comes) is exited or closed in its turn, and the
// trip then takes the player to the place, faded in and taking input.
TEST_F(MapFadeTest, ATripClickedDuringAFadeWaitsForItAndArrivesFadedIn)
{
    Raise(u"case01/riverbank_placard");
    Raise(u"case01/harbour_placard");
    Raise(u"evt_harbour_arrival_seen");
    const FadeRoad roads[] = {
        {Fade::kBack, "tag_harbour", "case01/harbour", "vp01"},
        {Fade::kBack, "tag_riverbank", "case01/riverbank", "vp01"},
        {Fade::kStateFalse, "tag_harbour", "case01/harbour", "vp01"},
        {Fade::kStateFalse, "tag_riverbank", "case01/riverbank", "vp01"},
        {Fade::kStateTrue, "tag_harbour", "case01/harbour", "vp01"},
        {Fade::kStateTrue, "tag_riverbank", "case01/riverbank", "vp01"},
    };
    QZScreenManager* screens = QZScreenManager::Get();
    for (const FadeRoad& road : roads) {
        SCOPED_TRACE(std::to_string(static_cast<int>(road.fade)) + " " + road.tag);
        QZScene* riverbank = nullptr;
        StartFadeOverTheMap(road.fade, riverbank);
        if (HasFatalFailure())
            return;
        const float clock = Clock();
        ClickTag(road.tag);
        // Nothing has moved yet: the trip waits, and a trip asked for by
        // another tag meanwhile is dropped.
        EXPECT_TRUE(Tag(road.tag)->IsTripWaiting());
        ClickTag(road.tag == std::string("tag_harbour") ? "tag_riverbank" : "tag_harbour");
        EXPECT_EQ(QZSceneManager::Get()->GetCurrentScene(), riverbank);
        EXPECT_EQ(Clock(), clock);

        // The trip moves the game clock on as it loads the place; the scene
        // it leaves is deleted then, and the one it loads may take the same
        // address, so only the clock tells that the trip was taken.
        ASSERT_TRUE(FramesUntil([&] {
            QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
            return Clock() != clock && scene != nullptr && screens->IsIdle() && scene->IsInputEnabled();
        }, 3000));
        QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
        EXPECT_EQ(Narrow(scene->GetSceneId()), road.scene);
        EXPECT_EQ(Narrow(scene->GetViewpoint()), road.viewpoint);
        EXPECT_EQ(scene->GetCurrentCloseUp(), nullptr);
        EXPECT_EQ(screens->GetTopScreen(), scene);
        EXPECT_EQ(screens->GetCount(), 1);
        EXPECT_TRUE(scene->IsEntered());
        EXPECT_TRUE(QZScreenFader::Get()->IsClear());
        EXPECT_FALSE(fpPDA->IsOpen());
        EXPECT_FLOAT_EQ(Clock(), clock + 7.0f);
        // Faded in: the scene's picture, not the fader's black.
        EXPECT_NE(DrawnPixel(400, 300), 0x000000u);
    }
}

// The harbour's first trip asked for while the close-up fades out plays the
// boat ride once the fade is over, instead of going there without it.
TEST_F(MapFadeTest, APlaceWithACutSceneAskedForDuringAFadePlaysItAfterwards)
{
    Raise(u"case01/harbour_placard");
    QZScene* riverbank = nullptr;
    StartFadeOverTheMap(Fade::kBack, riverbank);
    if (HasFatalFailure())
        return;
    ClickTag("tag_harbour");
    QZCutScenePlayer* movies = QZCutScenePlayer::Get();
    ASSERT_TRUE(FramesUntil([movies] { return movies->GetMovie() != nullptr; }, 3000));
    EXPECT_EQ(Narrow(movies->GetPlaying()), "boat_ride.bik");
    EXPECT_EQ(Narrow(movies->GetTargetScene()), "case01/harbour");
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), movies);
}

// Every case's map shows only the places its tags lead to: where a place of
// another case lies, the drawn map holds no name (the spot is one colour),
// and every tag it shows answers a click by moving on (the PDA goes and the
// tag's trip or its cut scene starts).
TEST_F(MapTest, EveryCasesMapShowsOnlyPlacesItsTagsLeadToAndEveryTagMovesOn)
{
    // Every tag of every case, by id: where its spot lies on the map.
    std::map<std::string, LVector2> spots;
    for (float number : {1.0f, 2.0f, 3.0f, 4.0f}) {
        SelectCase(number);
        OpenPanel(u"map");
        for (QZMapTag* tag : Map()->GetTags())
            spots[Narrow(tag->GetId())] = tag->GetButton()->GetLocalPosition();
        fpBar->Minimize(false);
        Frames(600, 10);
    }
    ASSERT_GE(spots.size(), 6u);
    for (float number : {1.0f, 2.0f, 3.0f, 4.0f}) {
        SCOPED_TRACE("case " + std::to_string(int(number)));
        SelectCase(number);
        fpScene = EnterScene(u"case01/riverbank");
        ASSERT_NE(fpScene, nullptr);
        OpenPanel(u"map");
        std::vector<std::string> ids;
        for (QZMapTag* tag : Map()->GetTags())
            ids.push_back(Narrow(tag->GetId()));
        ASSERT_FALSE(ids.empty());
        // The drawn map, the pointer aside: no tag of the case covers a spot
        // of another.
        LMouse::Get()->MoveTo(LVector2(790.0f, 590.0f));
        lazydrawing::Drawn([] { Frame(10); });
        const textreading::Screen screen = textreading::ReadBackBuffer();
        ASSERT_FALSE(screen.pixels.empty());
        const LVector2 origin = Map()->GetMapGroup()->GetGlobalPosition();
        for (const auto& [id, at] : spots) {
            if (std::find(ids.begin(), ids.end(), id) != ids.end())
                continue;
            std::set<uint32_t> colours;
            for (int y = 0; y < 18; ++y)
                for (int x = 0; x < 84; ++x)
                    colours.insert(screen.At(int(origin.x + at.x) + x, int(origin.y + at.y) + y));
            EXPECT_EQ(colours.size(), 1u) << id << ": another case's place is shown on the map";
        }
        // Every tag shown moves on.
        for (const std::string& id : ids) {
            SCOPED_TRACE(id);
            fpScene = EnterScene(u"case01/riverbank");
            ASSERT_NE(fpScene, nullptr);
            OpenPanel(u"map");
            QZMapTag* tag = Tag(id.c_str());
            ASSERT_NE(tag, nullptr);
            if (!tag->GetGroup()->IsLocalActive())
                continue; // not shown yet in this case
            const float start = Clock();
            ClickTag(id.c_str());
            EXPECT_FALSE(fpPDA->IsOpen());
            EXPECT_FLOAT_EQ(Clock(), start + 7.0f);
            Frames(1500, 10);
        }
    }
}

} // namespace VEXA_FILE_NAMESPACE
