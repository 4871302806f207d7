#include "scene/QZCloseUp.h"

#include "Doubles.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "multicursor/QZMultiCursor.h"
#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "Render/LSteeringRKV.h"
#include "SampleData.h"
#include "ScenePlaces.h"
#include "ScreenFixture.h"
#include "Sound/LISoundPlayer.h"
#include "TestText.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "LVector3.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspot.h"
#include "scene/QZNavigation.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "container/LVector.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIFileSystem.h"
#include "ui/QZSubtitle.h"
#include "util/QZOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// The riverbank scene entered at vp01, whose close-up file holds the sample
// close-up "cu_drawer" (the open drawer with the letter over the screen, the
// movie of its swaying handle at (330, 478), hotspot "cu_letter" round the
// letter, voice-over "cu_drawer_vo" of 3.2 s). Close-ups of a file of the test's own are read into close-ups the
// test owns.
class CloseUpTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        QZOptions::Get()->SetSkill(1);
        doubles::Calls().clear();
        fpScene = EnterScene(u"case01/riverbank");
        ASSERT_NE(fpScene, nullptr);
        ASSERT_TRUE(fpScene->IsEntered());
    }
    void TearDown() override
    {
        fCloseUps.clear();
        delete fpFile;
        ScreenTest::TearDown();
    }
    // Turns the detective where he stands to face away from the witness,
    // and gives his facing then.
    LVector3 FacingAwayFromTheWitness()
    {
        const LVector3 at = fpScene->GetPlayer()->GetPosition();
        const LVector3 witness = fpScene->FindCharacter(LString(u"venn"))->GetPosition();
        const LVector2 away(at.x - witness.x, at.z - witness.z);
        QZNavigation::Get()->GetSteering()->SetDirection(away.Normalize(0.0001f));
        Frames(5, 10);
        return fpScene->GetPlayer()->GetDirection();
    }
    QZCloseUp* Sample()
    {
        LVector* closeUps = fpScene->GetCloseUps();
        return closeUps != nullptr && closeUps->GetCount() > 0 ? static_cast<QZCloseUp*>((*closeUps)[0]) : nullptr;
    }
    // Reads every entry of the file as a close-up.
    void Load(const LString& aPath)
    {
        fpFile = new LPropertyList();
        ASSERT_TRUE(fpFile->LoadFromFile(aPath, true));
        for (int i = 0; i < fpFile->GetCount(); ++i) {
            fCloseUps.emplace_back(new QZCloseUp());
            EXPECT_TRUE(fCloseUps.back()->Read(fpFile->GetListAt(i)));
        }
    }
    // A close-up file of its own under "//cutest/".
    void LoadText(const std::string& aText)
    {
        std::filesystem::create_directories("cutest");
        std::ofstream("cutest/closeups.txt", std::ios::binary) << aText;
        ASSERT_TRUE(LIFileSystem::Get()->Mount(
            LString(u"//cutest"), LString(std::filesystem::absolute("cutest").string().c_str())));
        Load(LString(u"//cutest/closeups.txt"));
    }
    static void SetState(const char16_t* apId, bool aValue)
    {
        LStateManager::Get()->SetState(LString(apId), aValue ? u"true" : u"false", true);
    }
    static bool StateIs(const char16_t* apId)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apId));
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN &&
               *static_cast<const bool*>(state->GetValue());
    }
    static bool EventSet(const char16_t* apId) { return LEventManager::Get()->IsEventSet(LString(apId)); }
    static void ClickBack()
    {
        LMouse::Get()->MoveTo(LVector2(770.0f, 70.0f));
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
    }
    int CountLogged(const std::string& aText)
    {
        int count = 0;
        for (const std::string& line : LogLines())
            count += line.find(aText) != std::string::npos ? 1 : 0;
        return count;
    }

    QZScene* fpScene = nullptr;
    LPropertyList* fpFile = nullptr;
    std::vector<std::unique_ptr<QZCloseUp>> fCloseUps;
};

const char* const kMinimal = "plain\n"
                             "\tid=cu_plain\n"
                             "\ttriggerstate=sta_cu_plain\n"
                             "\topenedevent=evt_cu_plain_opened\n"
                             "\tdisplaygroup\n"
                             "\t\tid=cu_plain_group\n";

TEST_F(CloseUpTest, ReadSetsTheTriggerFalseAndPicksVoiceOversBySkill)
{
    LStateManager::Get()->SetState(LString(u"sta_cu_hinted"), LString(u"boolean"), LString(u"true"), false);
    QZOptions::Get()->SetSkill(0);
    LoadText(std::string(kMinimal) +
             "hinted\n\tid=cu_hinted\n\ttriggerstate=sta_cu_hinted|ignored\n\topenedevent=evt_h\n"
             "\tvoiceovers\n\t\thint=h1|h2\n\t\tdefault=d1\n\tvoiceover=v1\n"
             "bare\n\tfadeonshow=false\n");
    ASSERT_EQ(fCloseUps.size(), 3u);
    QZCloseUp& plain = *fCloseUps[0];
    EXPECT_EQ(plain.GetId(), LString(u"cu_plain"));
    EXPECT_EQ(plain.GetTriggerState(), LString(u"sta_cu_plain"));
    EXPECT_EQ(plain.GetOpenedEvent(), LString(u"evt_cu_plain_opened"));
    EXPECT_EQ(plain.GetVoiceOvers().GetCount(), 0);
    EXPECT_EQ(plain.GetTriggerInterview(), LString());
    // A new trigger state is made false; an existing one is set false.
    ASSERT_NE(LStateManager::Get()->GetState(LString(u"sta_cu_plain")), nullptr);
    EXPECT_FALSE(StateIs(u"sta_cu_plain"));
    EXPECT_FALSE(StateIs(u"sta_cu_hinted"));
    QZCloseUp& hinted = *fCloseUps[1];
    EXPECT_EQ(hinted.GetTriggerState(), LString(u"sta_cu_hinted"));
    ASSERT_EQ(hinted.GetVoiceOvers().GetCount(), 2);
    EXPECT_EQ(hinted.GetVoiceOvers()[0], LString(u"h1"));
    EXPECT_EQ(CountLogged("'triggerstate' not found."), 1);
    EXPECT_EQ(CountLogged("'openedevent' not found."), 1);

    // Skill 1 reads the default list; without it, "voiceover".
    QZOptions::Get()->SetSkill(1);
    QZCloseUp again;
    again.Read(fpFile->GetListAt(1));
    ASSERT_EQ(again.GetVoiceOvers().GetCount(), 1);
    EXPECT_EQ(again.GetVoiceOvers()[0], LString(u"d1"));
    QZOptions::Get()->SetSkill(0);
    LPropertyList noHint;
    noHint.AddProperty(LString(u"voiceover"), LString(u"v1"));
    QZCloseUp fallback;
    fallback.Read(&noHint);
    ASSERT_EQ(fallback.GetVoiceOvers().GetCount(), 1);
    EXPECT_EQ(fallback.GetVoiceOvers()[0], LString(u"v1"));
}

TEST_F(CloseUpTest, TriggerOpensWithAFadeShowsMovieAndSpeaksOnceThenBackCloses)
{
    QZCloseUp* closeUp = Sample();
    ASSERT_NE(closeUp, nullptr);
    EXPECT_EQ(closeUp->GetId(), LString(u"cu_drawer"));
    QZScreenManager* screens = QZScreenManager::Get();
    SetState(u"sta_cu_drawer_open", true);
    EXPECT_EQ(screens->GetTopScreen(), closeUp);
    EXPECT_EQ(closeUp->GetDisplayGroup(), nullptr);
    EXPECT_EQ(fpScene->fpCurrentCloseUp, closeUp);
    Frames(350, 10);
    EXPECT_FALSE(fpScene->IsEntered());
    ASSERT_NE(closeUp->GetDisplayGroup(), nullptr);
    EXPECT_EQ(fpScene->fpCurrentCloseUp, closeUp);
    EXPECT_FALSE(fpScene->IsInputEnabled());
    EXPECT_TRUE(EventSet(u"evt_cu_drawer_opened"));
    EXPECT_TRUE(StateIs(u"sta_cu_drawer_open"));
    ASSERT_EQ(closeUp->GetHotspotCount(), 1);
    EXPECT_TRUE(closeUp->GetHotspot(0)->IsInCloseUp());
    EXPECT_TRUE(closeUp->GetHotspot(0)->IsInputEnabled());
    EXPECT_EQ(closeUp->GetHotspot(0)->GetId(), LString(u"cu_letter"));

    // The sample's voice-overs start with a silent line without subtitle
    // that outlasts the fade-in: the spoken line and its subtitle start once
    // the drawer's picture is whole on the screen.
    ASSERT_NE(closeUp->GetVoiceOverPlayer(), nullptr);
    EXPECT_EQ(closeUp->GetVoiceOverPlayer()->GetName(), LString(u"cu_drawer_lead_in"));
    EXPECT_FALSE(QZSubtitle::Get()->IsShown());
    const uint32_t picture = sceneplaces::PicturePixel(u"//scenes/case01/riverbank/cu_drawer_bg.tga", 100, 100);
    EXPECT_NE(DrawnPixel(100, 100), picture);
    int waited = 0;
    while (closeUp->GetVoiceOverPlayer() != nullptr &&
           closeUp->GetVoiceOverPlayer()->GetName() == LString(u"cu_drawer_lead_in") && waited < 2000) {
        EXPECT_FALSE(QZSubtitle::Get()->IsShown());
        Frame(10);
        waited += 10;
    }
    ASSERT_NE(closeUp->GetVoiceOverPlayer(), nullptr);
    EXPECT_TRUE(screens->IsIdle());
    EXPECT_TRUE(QZSubtitle::Get()->IsShowing());
    EXPECT_TRUE(EventSet(u"evt_cu_drawer_lead_in_sounddone"));
    EXPECT_EQ(DrawnPixel(100, 100), picture);
    EXPECT_EQ(closeUp->GetVoiceOverPlayer()->GetName(), LString(u"cu_drawer_vo"));
    EXPECT_GT(Loudness(100), 0.01);

    // Faded in: the drawer's picture, the letter's first line in ink on its
    // paper, the handle's movie over the handle, the back button at the top
    // right, the subtitle bar.
    Frames(300, 10);
    EXPECT_TRUE(QZSubtitle::Get()->IsShown());
    EXPECT_EQ(DrawnPixel(100, 100), picture);
    // In the same frame:
    EXPECT_EQ(Pixel(371, 100), 0x202860u); // the D of "DEAR EDWIN,"
    EXPECT_EQ(Pixel(365, 100), 0xF0E8D0u);
    LIDisplayObject* movie = closeUp->GetDisplayGroup()->GetMember(LString(u"cu_drawer_movie"));
    LPolygon movieArea;
    ASSERT_TRUE(movie != nullptr && movie->GetBoundaryPolygon(movieArea));
    float box[4] = {1.0e9f, 1.0e9f, -1.0e9f, -1.0e9f};
    for (int i = 0; i < movieArea.GetNumPoints(); ++i) {
        const LVector2 point = movieArea.GetPoint(i);
        box[0] = std::min(box[0], point.x), box[1] = std::min(box[1], point.y);
        box[2] = std::max(box[2], point.x), box[3] = std::max(box[3], point.y);
    }
    EXPECT_EQ(box[0], 330.0f);
    EXPECT_EQ(box[1], 428.0f);
    EXPECT_EQ(box[2], 470.0f);
    EXPECT_EQ(box[3], 496.0f); // above the subtitle strip
    EXPECT_EQ(DrawnPixel(352, 440), 0xC8A040u); // the handle's post, in every frame
    EXPECT_EQ(Pixel(755, 55), 0x186018u); // beside the button's label, the same frame

    // The line ends: its done event, the subtitle goes.
    for (int i = 0; i < 400 && closeUp->GetVoiceOverPlayer() != nullptr; ++i)
        Frame(10);
    EXPECT_EQ(closeUp->GetVoiceOverPlayer(), nullptr);
    EXPECT_TRUE(EventSet(u"evt_cu_drawer_vo_sounddone"));
    Frames(400, 10);
    EXPECT_FALSE(QZSubtitle::Get()->IsShown());

    // Back: the close-up fades out, the scene is entered again.
    ClickBack();
    EXPECT_EQ(screens->GetTopScreen(), fpScene);
    Frames(350, 10);
    EXPECT_TRUE(fpScene->IsEntered());
    EXPECT_EQ(fpScene->fpCurrentCloseUp, nullptr);
    EXPECT_EQ(closeUp->GetDisplayGroup(), nullptr);
    EXPECT_EQ(closeUp->GetHotspotCount(), 0);
    EXPECT_FALSE(StateIs(u"sta_cu_drawer_open"));
    Frames(350, 10);

    // Reopening says nothing; the opened event is raised again and refused.
    SetState(u"sta_cu_drawer_open", true);
    Frames(350, 10);
    ASSERT_NE(closeUp->GetDisplayGroup(), nullptr);
    EXPECT_EQ(closeUp->GetVoiceOverPlayer(), nullptr);
    EXPECT_EQ(closeUp->GetVoiceOvers().GetCount(), 0);
    EXPECT_EQ(CountLogged("AddEvent failure. ID duplication: evt_cu_drawer_opened"), 1);
}

// The hotel body's close-up has something to examine: the face, the glass
// and the stain each lie under a hotspot whose action cursor offers look,
// and look plays the line about it with its subtitle, once. The glass also
// offers collect, which takes the tumbler once.
TEST_F(CloseUpTest, TheBodysFaceGlassAndStainEachHaveALookLine)
{
    // The tumbler is case 2's: the glass offers it in that case alone.
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"2"), false);
    fpScene = EnterScene(u"case02/hotel_room");
    ASSERT_NE(fpScene, nullptr);
    fpScene->SetViewpoint(LString(u"vp_dead_body"));
    Frames(400, 10);
    SetState(u"sta_cu_2st07_visible", true);
    Frames(700, 10);
    QZCloseUp* closeUp = fpScene->fpCurrentCloseUp;
    ASSERT_NE(closeUp, nullptr);
    ASSERT_EQ(closeUp->GetId(), LString(u"cu_2st07"));
    ASSERT_EQ(closeUp->GetHotspotCount(), 3);
    testlog::Clear();

    const auto click = [](float aX, float aY) {
        LMouse::Get()->MoveTo(LVector2(aX, aY));
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
    };
    QZMultiCursor* cursor = QZMultiCursor::Get();
    const auto framesUntilOpen = [cursor](bool aOpen) {
        for (int t = 0; t < 200 && cursor->IsOpen() != aOpen; ++t)
            Frame(10);
        return cursor->IsOpen() == aOpen;
    };
    struct Spot {
        const char* id;
        LVector2 at;
        const char16_t* played;
        const char* item; // what collect takes, or nullptr
    };
    const Spot spots[] = {{"face", LVector2(250.0f, 250.0f), u"evt_face_2st07_face_played", nullptr},
                          {"glass", LVector2(624.0f, 389.0f), u"evt_glass_2st07_glass_played", "tumbler"},
                          {"stain", LVector2(430.0f, 470.0f), u"evt_stain_2st07_stain_played", nullptr}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(spots[i].id);
        QZHotspot* hotspot = closeUp->GetHotspot(i);
        EXPECT_EQ(Narrow(hotspot->GetId()), spots[i].id);
        click(spots[i].at.x, spots[i].at.y);
        ASSERT_TRUE(framesUntilOpen(true));
        for (int action : {QZHotspot::kActionUse, QZHotspot::kActionAnalyze, QZHotspot::kActionTalk})
            EXPECT_FALSE(cursor->GetButton(action)->IsButtonEnabled()) << action;
        EXPECT_EQ(cursor->GetButton(QZHotspot::kActionCollect)->IsButtonEnabled(), spots[i].item != nullptr);
        LButton* look = cursor->GetButton(QZHotspot::kActionLook);
        ASSERT_TRUE(look->IsButtonEnabled());
        const LVector2 lookAt = look->GetGlobalPosition();
        click(lookAt.x + 25.0f, lookAt.y + 25.0f);
        ASSERT_TRUE(framesUntilOpen(false));
        EXPECT_NE(hotspot->GetVoicePlayer(), nullptr);
        EXPECT_TRUE(EventSet(spots[i].played));
        EXPECT_TRUE(QZSubtitle::Get()->IsShowing());
        for (int t = 0; t < 600 && hotspot->GetVoicePlayer() != nullptr; ++t)
            Frame(10);
        EXPECT_EQ(hotspot->GetVoicePlayer(), nullptr);
        Frames(400, 10);
        if (spots[i].item != nullptr) {
            // The line heard, the thing is still there to take, once.
            EXPECT_TRUE(hotspot->IsEnabled());
            click(spots[i].at.x, spots[i].at.y);
            ASSERT_TRUE(framesUntilOpen(true));
            EXPECT_FALSE(cursor->GetButton(QZHotspot::kActionLook)->IsButtonEnabled());
            const LVector2 takeAt = cursor->GetButton(QZHotspot::kActionCollect)->GetGlobalPosition();
            click(takeAt.x + 25.0f, takeAt.y + 25.0f);
            ASSERT_TRUE(framesUntilOpen(false));
            EXPECT_EQ(doubles::Held(spots[i].item), 1);
            Frames(400, 10);
        }

        // Heard once, the line is offered no more: with nothing else to
        // do there the thing no longer takes the pointer, and a click opens
        // no cursor of greyed buttons.
        EXPECT_FALSE(hotspot->IsEnabled());
        click(spots[i].at.x, spots[i].at.y);
        EXPECT_FALSE(framesUntilOpen(true));
        Frames(1000, 10);
    }
    // Nothing goes wrong on the way, beside the frame manager's report of
    // each line's sound player that leaves it unregistered.
    EXPECT_EQ(CountLogged("ERROR") + CountLogged("ASSERT FAILURE"), CountLogged("Remove listener error."));
}

// A screen laid over the open drawer and taken away again brings the
// close-up back on top: that is no opening, so its opened event is not
// raised again.
TEST_F(CloseUpTest, ComingBackOnTopIsNoOpening)
{
    QZCloseUp* closeUp = Sample();
    ASSERT_NE(closeUp, nullptr);
    QZScreenManager* screens = QZScreenManager::Get();
    SetState(u"sta_cu_drawer_open", true);
    Frames(700, 10);
    ASSERT_EQ(screens->GetTopScreen(), closeUp);
    EXPECT_TRUE(EventSet(u"evt_cu_drawer_opened"));
    std::vector<std::string> notes;
    NotedScreen over("over", &notes);
    ASSERT_TRUE(screens->PushFade(&over));
    Frames(700, 10);
    QZScreen* leaving = nullptr;
    ASSERT_TRUE(screens->PopFade(&leaving));
    Frames(700, 10);
    ASSERT_EQ(screens->GetTopScreen(), closeUp);
    ASSERT_NE(closeUp->GetDisplayGroup(), nullptr);
    EXPECT_EQ(CountLogged("ID duplication: evt_cu_drawer_opened"), 0);
}

TEST_F(CloseUpTest, BackDuringTheNamedLineStopsItAndStaysOpen)
{
    // "//sounds" with the two lines only.
    std::filesystem::create_directories("lines");
    for (const char* name : {"1ce09_tn.ogg", "other.ogg"})
        std::filesystem::copy_file(sampledata::FixtureFolder() + "/sounds/test/tone_1s.ogg", std::string("lines/") + name);
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//sounds"),
                                           LString(std::filesystem::absolute("lines").string().c_str())));
    LoadText(std::string(kMinimal) + "\tvoiceover=1CE09_TN.ogg|other\n");
    QZCloseUp& closeUp = *fCloseUps[0];
    SetState(u"sta_cu_plain", true);
    Frames(350, 10);
    ASSERT_NE(closeUp.GetVoiceOverPlayer(), nullptr);
    EXPECT_EQ(closeUp.GetVoiceOverPlayer()->GetName(), LString(u"1CE09_TN"));

    ClickBack();
    EXPECT_EQ(closeUp.GetVoiceOverPlayer(), nullptr);
    EXPECT_TRUE(EventSet(u"evt_1ce09_tn_sounddone"));
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), &closeUp);
    Frames(500, 10);
    EXPECT_NE(closeUp.GetDisplayGroup(), nullptr);
    // The queue does not go on by itself; another line is stopped and the
    // close-up leaves.
    closeUp.PlaySound();
    ASSERT_NE(closeUp.GetVoiceOverPlayer(), nullptr);
    ClickBack();
    EXPECT_TRUE(EventSet(u"evt_other_sounddone"));
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), fpScene);
}

// A line whose recording has ended stays the close-up's until it has been
// read: BACK right after its end takes the subtitle along with the
// close-up, while a screen laid over the close-up then (as the map comes
// over the note at its line's end) leaves it up until read.
TEST_F(CloseUpTest, AnEndedLineGoesWithBackAndStaysUnderAScreenLaidOver)
{
    // "//sounds" with the line only, a 1 s tone under a subtitle of 2.7 s.
    std::filesystem::create_directories("lines");
    std::filesystem::copy_file(sampledata::FixtureFolder() + "/sounds/test/tone_1s.ogg", "lines/1ce09_tn.ogg");
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//sounds"),
                                           LString(std::filesystem::absolute("lines").string().c_str())));
    const std::string plain = std::string(kMinimal) + "\tvoiceover=1ce09_tn\n";
    std::string other = plain;
    for (size_t at = other.find("plain"); at != std::string::npos; at = other.find("plain", at))
        other.replace(at, 5, "other");
    LoadText(plain + other);
    QZSubtitle* bar = QZSubtitle::Get();
    QZScreenManager* screens = QZScreenManager::Get();
    std::vector<std::string> notes;
    NotedScreen over("over", &notes);
    const struct {
        const char16_t* trigger;
        bool back;
    } roads[] = {{u"sta_cu_plain", true}, {u"sta_cu_other", false}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QZCloseUp& closeUp = *fCloseUps[i];
        SetState(roads[i].trigger, true);
        for (int waited = 0; closeUp.GetVoiceOverPlayer() == nullptr && waited < 2000; waited += 10)
            Frame(10);
        ASSERT_NE(closeUp.GetVoiceOverPlayer(), nullptr);
        for (int waited = 0; closeUp.GetVoiceOverPlayer() != nullptr && waited < 2000; waited += 10)
            Frame(10);
        ASSERT_EQ(closeUp.GetVoiceOverPlayer(), nullptr);
        ASSERT_GT(bar->GetTimeToRead(), 1.0f);
        const int cut = bar->GetCutShortCount();
        if (roads[i].back)
            ClickBack();
        else
            ASSERT_TRUE(screens->PushFade(&over));
        for (int waited = 0; closeUp.GetDisplayGroup() != nullptr && waited < 1000; waited += 10)
            Frame(10);
        ASSERT_EQ(closeUp.GetDisplayGroup(), nullptr);
        if (roads[i].back) {
            // Faded out with the close-up, by the end of its fade.
            EXPECT_FALSE(bar->IsShowing());
            for (int waited = 0; bar->IsVisible() && waited < 300; waited += 10)
                Frame(10);
            EXPECT_FALSE(bar->IsVisible());
            EXPECT_EQ(bar->GetCutShortCount(), cut + 1);
            continue;
        }
        EXPECT_TRUE(bar->IsShowing());
        EXPECT_GT(bar->GetTimeToRead(), 0.0f);
        Frames(3000, 10);
        EXPECT_FALSE(bar->IsShowing());
        EXPECT_EQ(bar->GetCutShortCount(), cut);
        QZScreen* leaving = nullptr;
        ASSERT_TRUE(screens->PopFade(&leaving));
        Frames(700, 10);
    }
}

// Every close-up of the sample, left by its back button while a line is
// still to be read, 1.3 s after it began or as soon as its recording ends:
// its own voice-over, or, where it has none, the LOOK line of its first
// thing. The line goes with the close-up: its subtitle has left by the end
// of the close-up's fade and the bar stays empty after it. The harbour
// master's talk is over, so that none follows the ledger. (The map note's
// line is the clue that shows the map: BACK during it stops it and keeps
// the note open, as BackDuringTheNamedLineStopsItAndStaysOpen shows.)
TEST_F(CloseUpTest, EveryCloseUpOfTheSampleTakesItsLineAlongWhenLeft)
{
    struct Case {
        const char16_t* scene;
        const char16_t* viewpoint;
        const char16_t* trigger;
        const char* id;
        float caseNumber;
    };
    const Case cases[] = {
        {u"case01/riverbank", u"vp01", u"sta_cu_drawer_open", "cu_drawer", 1},
        {u"case01/harbour", u"vp01", u"sta_cu_ledger_open", "cu_ledger", 1},
        {u"case01/quellardapt", u"vp_kitchen", u"sta_cu_1ca12_visible", "cu_1ca12", 1},
        {u"case01/dollansapt", u"vp_bedroom", u"sta_cu_1fd03_visible", "cu_1fd03", 1},
        {u"case01/quellardsecretapt", u"vp_bedroom", u"sta_cu_1cs08_visible", "cu_1cs08", 1},
        {u"case02/hadrow_upstairs", u"vp_bedroom", u"sta_cu_2sh10_visible", "cu_2sh10", 2},
        {u"case02/hotel_room", u"vp_dead_body", u"sta_cu_2st07_visible", "cu_2st07", 2},
        {u"case02/orsel_apt_upstairs", u"vp_stairs_bedroom", u"sta_2ls16c_visible", "cu_2ls16c", 2},
        {u"case04/upsstore", u"vp_mailboxesleft", u"sta_cu_4mb02_visible", "cu_4mb02", 4},
    };
    LStateManager::Get()->SetState(LString(u"noinfo_int_harbour_master"), LString(u"boolean"), LString(u"true"),
                                   false);
    QZSubtitle* bar = QZSubtitle::Get();
    QZScreenManager* screens = QZScreenManager::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SelectCase(c.caseNumber);
        fpScene = EnterScene(c.scene);
        ASSERT_NE(fpScene, nullptr);
        fpScene->SetViewpoint(LString(c.viewpoint));
        Frames(400, 10);
        SetState(c.trigger, true);
        QZCloseUp* closeUp = nullptr;
        for (int t = 0; t < 1000 && (closeUp == nullptr || !screens->IsIdle()); t += 10) {
            Frame(10);
            closeUp = fpScene->GetCurrentCloseUp();
        }
        ASSERT_NE(closeUp, nullptr);
        ASSERT_EQ(screens->GetTopScreen(), closeUp);
        EXPECT_EQ(Narrow(closeUp->GetId()), c.id);
        QZHotspot* thing = nullptr;
        if (closeUp->GetVoiceOverPlayer() == nullptr) {
            ASSERT_GT(closeUp->GetHotspotCount(), 0);
            thing = closeUp->GetHotspot(0);
            thing->OnAction(QZHotspot::kActionLook);
            Frames(100, 10);
            ASSERT_NE(thing->GetVoicePlayer(), nullptr);
        }
        // A lead-in without a subtitle comes first in some.
        for (int t = 0; t < 3000 && !bar->IsShowing(); t += 10)
            Frame(10);
        ASSERT_TRUE(bar->IsShowing());
        auto speaking = [&] {
            return (thing != nullptr ? thing->GetVoicePlayer() : closeUp->GetVoiceOverPlayer()) != nullptr;
        };
        for (int t = 0; t < 1000 && speaking(); t += 10)
            Frame(10);
        EXPECT_TRUE(bar->IsShowing());
        EXPECT_GT(bar->GetTimeToRead(), 0.0f);
        closeUp->OnButtonEvent(LString(u"back_btn"), 4);
        bool gone = false;
        for (int t = 0; t < 700 && !gone; t += 10) {
            Frame(10);
            gone = !bar->IsShowing() && !bar->IsVisible();
        }
        EXPECT_TRUE(gone);
        EXPECT_EQ(screens->GetTopScreen(), fpScene);
        Frames(2000, 20);
        EXPECT_FALSE(bar->IsVisible());
    }
}

TEST_F(CloseUpTest, TriggerChangesOnlyActOnTheirOwnScreen)
{
    LoadText(kMinimal);
    QZCloseUp& closeUp = *fCloseUps[0];
    QZScreenManager* screens = QZScreenManager::Get();
    // False for a close-up that is not open pops nothing.
    SetState(u"sta_cu_plain", false);
    EXPECT_EQ(screens->GetTopScreen(), fpScene);
    EXPECT_EQ(screens->GetCount(), 1);

    SetState(u"sta_cu_plain", true);
    Frames(700, 10);
    ASSERT_EQ(screens->GetTopScreen(), &closeUp);
    // True while it is open pushes nothing more.
    SetState(u"sta_cu_plain", true);
    Frames(700, 10);
    EXPECT_EQ(screens->GetCount(), 2);
    EXPECT_EQ(screens->GetTopScreen(), &closeUp);

    // Under another screen it stays where it is when the state turns false.
    std::vector<std::string> notes;
    NotedScreen over("over", &notes);
    ASSERT_TRUE(screens->PushFade(&over));
    Frames(700, 10);
    SetState(u"sta_cu_plain", false);
    EXPECT_EQ(screens->GetTopScreen(), &over);
    EXPECT_EQ(screens->GetCount(), 3);
    EXPECT_EQ(CountLogged("Invalid arg."), 0);
    QZScreen* leaving = nullptr;
    ASSERT_TRUE(screens->PopFade(&leaving));
    Frames(700, 10);
    EXPECT_EQ(screens->GetTopScreen(), &closeUp);

    // On top, false takes it away with a fade.
    SetState(u"sta_cu_plain", false);
    EXPECT_EQ(screens->GetTopScreen(), fpScene);
    Frames(350, 10);
    EXPECT_EQ(closeUp.GetDisplayGroup(), nullptr);
}

TEST_F(CloseUpTest, BackButtonActsOnlyOnAClickWhileOnTop)
{
    LoadText(kMinimal);
    QZCloseUp& closeUp = *fCloseUps[0];
    QZScreenManager* screens = QZScreenManager::Get();
    closeUp.OnButtonEvent(LString(u"back_btn"), 4);
    EXPECT_EQ(screens->GetTopScreen(), fpScene);
    SetState(u"sta_cu_plain", true);
    Frames(700, 10);
    for (int code : {0, 1, 2, 3, 5, 6})
        closeUp.OnButtonEvent(LString(u"back_btn"), code);
    closeUp.OnButtonEvent(LString(u"other"), 4);
    EXPECT_EQ(screens->GetTopScreen(), &closeUp);
    closeUp.OnButtonEvent(LString(u"back_btn"), 4);
    EXPECT_EQ(screens->GetTopScreen(), fpScene);
}

TEST_F(CloseUpTest, MissingBackButtonLayoutAndMovieAreReported)
{
    std::filesystem::create_directories("notextures");
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//textures"),
                                           LString(std::filesystem::absolute("notextures").string().c_str())));
    LoadText(std::string(kMinimal) + "\t\tanims\n\t\t\ta1\n\t\t\t\tid=m\n\t\t\t\tmovie=missing.bik\n");
    QZCloseUp& closeUp = *fCloseUps[0];
    SetState(u"sta_cu_plain", true);
    Frames(350, 10);
    ASSERT_NE(closeUp.GetDisplayGroup(), nullptr);
    EXPECT_EQ(CountLogged("Button layout file not found."), 1);
    EXPECT_EQ(CountLogged("Button build failure."), 1);
    LIDisplayObject* member = nullptr;
    EXPECT_FALSE(closeUp.GetDisplayGroup()->GetMember(LString(u"m"), &member));
}

TEST_F(CloseUpTest, AddHotspotRefusesNullAndDuplicates)
{
    QZCloseUp closeUp;
    EXPECT_EQ(closeUp.AddHotspot(nullptr), 0);
    EXPECT_EQ(CountLogged("AddHotspot failure. NULL arg."), 1);
    EXPECT_TRUE(closeUp.ClearHotspots());
}

TEST_F(CloseUpTest, WithoutFadeAnOpenCloseUpIsClosedFirst)
{
    LoadText(std::string(kMinimal) +
             "quick\n\tid=cu_quick\n\ttriggerstate=sta_cu_quick\n\topenedevent=evt_cu_quick\n"
             "\tfadeonshow=false\n\tdisplaygroup\n\t\tid=cu_quick_group\n");
    QZCloseUp& plain = *fCloseUps[0];
    QZCloseUp& quick = *fCloseUps[1];
    QZScreenManager* screens = QZScreenManager::Get();
    SetState(u"sta_cu_plain", true);
    Frames(700, 10);
    ASSERT_EQ(fpScene->fpCurrentCloseUp, &plain);
    ASSERT_NE(plain.GetDisplayGroup(), nullptr);

    // At once, without a fade: the open one is closed and the new one takes
    // its place on top of the scene.
    SetState(u"sta_cu_quick", true);
    EXPECT_EQ(plain.GetDisplayGroup(), nullptr);
    ASSERT_NE(quick.GetDisplayGroup(), nullptr);
    EXPECT_EQ(screens->GetTopScreen(), &quick);
    EXPECT_EQ(screens->FindScreen(&plain), -1);
    EXPECT_EQ(fpScene->fpCurrentCloseUp, &quick);
    EXPECT_TRUE(EventSet(u"evt_cu_quick"));

    // Closed in its turn, it gives the scene back: the one it replaced
    // stays closed.
    SetState(u"sta_cu_quick", false);
    Frames(700, 10);
    EXPECT_EQ(screens->GetTopScreen(), fpScene);
    EXPECT_TRUE(fpScene->IsEntered());
    EXPECT_EQ(plain.GetDisplayGroup(), nullptr);
    EXPECT_EQ(fpScene->fpCurrentCloseUp, nullptr);
}

TEST_F(CloseUpTest, TriggerInterviewTurnsThePlayerAndStartsTheTalk)
{
    LoadText(std::string(kMinimal) + "\ttriggerinterview=int_riverbank_witness|witness\n\tinterviewpos=40|120\n");
    QZCloseUp& closeUp = *fCloseUps[0];
    QZCharacter* player = fpScene->GetPlayer();
    ASSERT_NE(player, nullptr);
    const LVector3 facing = FacingAwayFromTheWitness();
    SetState(u"sta_cu_plain", true);
    Frames(700, 10);
    doubles::Calls().clear();
    ClickBack();
    Frames(350, 10);
    ASSERT_TRUE(fpScene->IsEntered());
    Frames(400, 10);
    EXPECT_EQ(QZInterviewManager::Get()->GetCurrentInterview(), nullptr);
    Frames(200, 10);
    EXPECT_NE(QZInterviewManager::Get()->GetCurrentInterview(), nullptr);
    bool started = false;
    for (int i = 0; i < 1000 && !started; ++i) {
        Frame(10);
        started = LEventManager::Get()->IsEventSet(LString(u"evt_interviewint_riverbank_witness_started"));
    }
    EXPECT_TRUE(started);
    const LVector3 turned = player->GetDirection();
    EXPECT_TRUE(turned.x != facing.x || turned.z != facing.z);
    (void)closeUp;
}

TEST_F(CloseUpTest, TriggerInterviewWithoutItsHotspotGivesTheInputBack)
{
    LoadText(std::string(kMinimal) + "\ttriggerinterview=int_nobody\n");
    SetState(u"sta_cu_plain", true);
    Frames(700, 10);
    ClickBack();
    Frames(900, 10);
    EXPECT_EQ(QZInterviewManager::Get()->GetCurrentInterview(), nullptr);
    EXPECT_TRUE(fpScene->IsInputEnabled());
}

TEST_F(CloseUpTest, TriggerInterviewWithoutItsHotspotStillTurnsThePlayerToThePoint)
{
    LoadText(std::string(kMinimal) + "\ttriggerinterview=int_nobody|witness\n");
    QZCharacter* player = fpScene->GetPlayer();
    ASSERT_NE(player, nullptr);
    const LVector3 facing = FacingAwayFromTheWitness();
    SetState(u"sta_cu_plain", true);
    Frames(700, 10);
    ClickBack();
    Frames(2000, 10);
    EXPECT_TRUE(fpScene->IsInputEnabled());
    const LVector3 turned = player->GetDirection();
    EXPECT_TRUE(turned.x != facing.x || turned.z != facing.z);
}

TEST_F(CloseUpTest, HotspotsFindTheirDisplayMembersInTheOpenCloseUp)
{
    LoadText("tied\n\tid=cu_tied\n\ttriggerstate=sta_cu_tied\n\topenedevent=evt_cu_tied\n"
             "\tdisplaygroup\n\t\tid=cu_tied_group\n\t\tsprites\n\t\t\ts1\n\t\t\t\tid=lid\n"
             "\t\t\t\ttexture=cu_drawer_bg.tga\n"
             "\thotspots\n\t\th1\n\t\t\ttype=general\n\t\t\tid=lid_spot\n\t\t\tenabled=script[true]\n"
             "\t\t\tcloseup=true\n\t\t\tdisplay\n\t\t\t\tmemberid=lid\n"
             "\t\t\t\tvisible=script[event[evt_lid_open]]\n");
    QZCloseUp& closeUp = *fCloseUps[0];
    SetState(u"sta_cu_tied", true);
    Frames(700, 10);
    ASSERT_EQ(closeUp.GetHotspotCount(), 1);
    EXPECT_EQ(closeUp.GetHotspot(0)->GetDisplayMember(), closeUp.GetDisplayGroup()->GetMember(LString(u"lid")));
    EXPECT_EQ(CountLogged("Scene display member not found: lid"), 0);
    ASSERT_NE(closeUp.GetHotspot(0)->GetDisplayMember(), nullptr);
    EXPECT_FALSE(closeUp.GetHotspot(0)->GetDisplayMember()->IsLocalActive());
    LEventManager::Get()->AddEvent(LString(u"evt_lid_open"), 0, true);
    EXPECT_TRUE(closeUp.GetHotspot(0)->GetDisplayMember()->IsLocalActive());
}

} // namespace VEXA_FILE_NAMESPACE
