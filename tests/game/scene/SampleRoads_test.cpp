// The roads of the sample case beyond the riverbank's first viewpoint,
// driven through the real scenes, hotspots, characters and close-ups on the
// committed data (interviews and the inventory doubled): the exits between
// the riverbank, the harbour and the warehouse, the boat's cut scene and
// use line, the mooring's and the boathouse's items, the harbour master's
// bargaining and unseated talk, the ledger's close-up, extra characters,
// lights for every camera, the cut's conditional decal, timed sounds and
// the precinct.
#include "HotspotFixture.h"
#include "ScenePlaces.h"

#include "Gdi/LButton.h"
#include "Input/LKeyboard.h"
#include "LVector3.h"
#include "QZScreenManager.h"
#include "Render/LIRasterizer.h"
#include "Render/LNavigationRKV.h"
#include "Sound/LISoundPlayer.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewSequence.h"
#include "container/LPropertyList.h"
#include "menu/QZSaveGame.h"
#include "object/LRestoreManager.h"
#include "time/LGameClock.h"
#include "multicursor/QZMultiCursor.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZHotspotInterview.h"
#include "scene/QZHotspotNavigate.h"
#include "scene/QZHotspotNavigateData.h"
#include "scene/QZLighting.h"
#include "scene/QZNavigation.h"
#include "scene/QZObjectOfInterest.h"
#include "scene/QZPlacard.h"
#include "scene/QZSceneAudio.h"
#include "scene/QZSceneAudioItem.h"
#include "state/LState.h"
#include "stdlib/LITimer.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZSubtitle.h"

#include <cmath>
#include <string>

namespace VEXA_FILE_NAMESPACE {

class SampleRoadTest : public HotspotTest
{
protected:
    void SetUp() override
    {
        HotspotTest::SetUp();
        // A case is being played: cut scenes enter the scene they load.
        LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    }
    bool fCardShown = false;
    // Loads the scene at the viewpoint (empty: its default), entered at once.
    void Load(const char16_t* apScene, const char16_t* apViewpoint = u"")
    {
        ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(apScene), LString(apViewpoint)), 0);
        Frames(100);
        ASSERT_TRUE(FramesUntil([] { return Scene() != nullptr && Scene()->IsInputEnabled(); }));
    }
    static QZScene* Scene() { return QZSceneManager::Get()->GetCurrentScene(); }
    // The manager's current interview (the one the hotspot names) stands
    // where the hotspot places it.
    static void ExpectInterviewAt(float aX, float aY)
    {
        QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
        ASSERT_NE(interview, nullptr);
        EXPECT_EQ(interview->GetPosition().x, aX);
        EXPECT_EQ(interview->GetPosition().y, aY);
    }
    static std::string SceneId() { return Scene() != nullptr ? Narrow(Scene()->GetSceneId()) : std::string(); }
    static QZHotspot* Find(const char* apId)
    {
        LVector* hotspots = Scene() != nullptr ? Scene()->GetHotspots() : nullptr;
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
            auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
            if (Narrow(hotspot->GetId()) == apId)
                return hotspot;
        }
        return nullptr;
    }
    static QZCharacter* Player() { return Scene()->GetPlayer(); }
    static LVector3 Position() { return QZNavigation::Get()->GetNavigation()->GetPosition(); }
    static void Click(const LVector2& aAt)
    {
        MoveTo(aAt.x, aAt.y);
        Press(aAt.x, aAt.y);
    }
    // Clicks the hotspot holding the item: the held-item cursor is over it.
    static void Give(const char16_t* apItem, const LVector2& aAt)
    {
        Cursor()->SetHeldItem(LString(apItem));
        MoveTo(5, 595);
        Click(aAt);
    }
    template <class Condition> static bool FramesUntil(Condition aCondition, int aLimit = 30000)
    {
        for (int t = 0; t < aLimit; t += 20) {
            if (aCondition())
                return true;
            Frame(20);
        }
        return aCondition();
    }
    static bool BoolState(const char16_t* apId)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apId));
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN &&
               *static_cast<const bool*>(state->GetValue());
    }
    // Waits until the action cursor is fully open, then clicks the action's
    // button.
    static void Choose(int aAction)
    {
        ASSERT_TRUE(FramesUntil([] { return Multi()->IsOpen() && Multi()->GetBlend() >= 1.0f; }));
        LButton* button = Multi()->GetButton(aAction);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsButtonEnabled()) << aAction;
        const LVector2 at = button->GetGlobalPosition();
        Press(at.x + 10, at.y + 10);
    }
    static QZMultiCursor* Multi() { return QZMultiCursor::Get(); }
    // How many of the item the inventory holds.
    static int Items(const std::string& aId) { return doubles::Held(aId); }
    static float Clock() { return LITimer::Get()->GetTime(); }
    // The line a hotspot plays lasts long enough to read its subtitle.
    static void ExpectLegibleLine(QZHotspot* apHotspot, const char* apName)
    {
        LISoundPlayer* line = apHotspot->GetVoicePlayer();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(Narrow(line->GetName()), apName);
        EXPECT_GE(line->GetLength(), 2.5f);
    }
    // Waits for the movie, lets it play a while and skips it with the space
    // bar; notes whether a title card followed.
    void SkipMovie(const char* apMovie)
    {
        QZCutScenePlayer* movies = QZCutScenePlayer::Get();
        ASSERT_TRUE(FramesUntil([movies] { return movies->GetMovie() != nullptr; }));
        EXPECT_EQ(Narrow(movies->GetPlaying()), apMovie);
        Frames(600);
        LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
        LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
        fCardShown = false;
        FramesUntil([this, movies] {
            fCardShown = fCardShown || QZPlacard::Get()->GetCard() != nullptr;
            return movies->GetMovie() == nullptr && !QZScreenManager::Get()->IsBusy() &&
                   QZPlacard::Get()->GetCard() == nullptr && Scene() != nullptr && Scene()->IsEntered();
        });
    }
    bool CardShown() const { return fCardShown; }
    // Saves the game and loads it back, as the save and load screens do: the
    // events and states are those of the save once it is loaded. A scratch
    // event raised after the save is gone.
    static void SaveAndLoad()
    {
        LRestoreManager* restore = LRestoreManager::Get();
        restore->AddRestorable(LEventManager::Get());
        restore->AddRestorable(LStateManager::Get());
        restore->AddRestorable(LGameClock::Get());
        // The number the save takes: the first free one.
        LPropertyList* list = QZSaveGame::LoadList();
        ASSERT_NE(list, nullptr);
        LPropertyList copy;
        const int number = QZSaveGame::NextNumber(*list, copy);
        delete list;
        ASSERT_TRUE(QZSaveGame::Save(LString(u"road"), LString()));
        LEventManager::Get()->AddEvent(LString(u"evt_scratch"), 0, false);
        ASSERT_TRUE(QZSaveGame::Load(number));
        restore->RemoveRestorable(LGameClock::Get());
        restore->RemoveRestorable(LStateManager::Get());
        restore->RemoveRestorable(LEventManager::Get());
        EXPECT_FALSE(EventSet(u"evt_scratch"));
    }
    static bool EnteredAt(const char* apScene, const char* apViewpoint)
    {
        QZScene* scene = Scene();
        return scene != nullptr && SceneId() == apScene && Narrow(scene->GetViewpoint()) == apViewpoint &&
               scene->IsInputEnabled() && QZScreenManager::Get()->GetTopScreen() == scene &&
               !QZScreenManager::Get()->IsBusy();
    }
};

// A point inside the current viewpoint's hotspot, where the data places it.
LVector2 Spot(const char* apId) { return sceneplaces::Middle(apId); }
// The colours of the open boathouse's inside and of the paper in the open
// safe (sample data).
constexpr uint32_t kBoathouseInside = 0x161412;
constexpr uint32_t kSafePaper = 0xECE6D4;
// The dark inside of the warehouse behind its open door (sample data).
constexpr uint32_t kWarehouseInside = 0x161412;

// The exits between the riverbank and the harbour walk the player to their
// walk target, fade out, load the other scene and enter it at its "vp01",
// the player beside the exit that leads back (at its walk target), not at
// the viewpoint's start. The riverbank's exit says its line while the
// player walks.
TEST_F(SampleRoadTest, ExitsJoinTheRiverbankAndTheHarbour)
{
    struct Road
    {
        const char* from;
        const char* exit;
        const char* to;
        const char* back;
    };
    const Road roads[] = {
        {"case01/riverbank", "exit_harbour", "case01/harbour", "exit_riverbank"},
        {"case01/harbour", "exit_riverbank", "case01/riverbank", "exit_harbour"},
    };
    Load(u"case01/riverbank");
    for (const Road& road : roads) {
        ASSERT_EQ(SceneId(), road.from);
        Click(Spot(road.exit));
        if (std::string(road.exit) == "exit_harbour")
            ExpectLegibleLine(Find("exit_harbour"), "deniedNav");
        ASSERT_TRUE(FramesUntil([&] { return EnteredAt(road.to, "vp01"); }, 40000)) << road.to;
        auto* back = dynamic_cast<QZHotspotNavigate*>(Find(road.back));
        ASSERT_NE(back, nullptr) << road.back;
        ASSERT_NE(back->GetNavigateData(), nullptr);
        ASSERT_NE(back->GetNavigateData()->fpWalkTarget, nullptr);
        const LVector2 door = *back->GetNavigateData()->fpWalkTarget;
        const LVector3 at = Position();
        EXPECT_LE(std::hypot(at.x - door.x, at.y - door.y), 60.0f) << road.to << " at " << at.x << ", " << at.y;
    }
}

// One click on a hotspot walks the detective to its point of interest and
// then opens the action cursor: in the alley to its table (the floor safe,
// the lock box), from the landing to the harp behind the bench, up to the
// witness on the yard and back to the bench (the crime lab's radio set), in the yard
// across to the wall (the RIVER sign, the painting) and along it to the hotel
// window, and in case 3's hallway to the letterboxes. The cursor is closed
// by a click beside it before the next.
TEST_F(SampleRoadTest, AClickOnAHotspotWalksTheDetectiveToIt)
{
    struct Stop
    {
        const char16_t* scene;
        const char16_t* viewpoint;
        const char* hotspot;
    };
    const Stop stops[] = {
        {u"case01/riverbank", u"vp03", "floorsafe"}, {nullptr, nullptr, "lockbox"},
        {u"case01/riverbank", u"vp02", "harp"},      {nullptr, nullptr, "witness"},
        {nullptr, nullptr, "expert_cl"},             {u"case01/riverbank", u"vp01", "sign"},
        {nullptr, nullptr, "painting"},              {nullptr, nullptr, "hotelwindow"},
        {u"case03/brownstone", u"", "letterbox"},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.hotspot);
        if (stop.scene != nullptr)
            ASSERT_NO_FATAL_FAILURE(Load(stop.scene, stop.viewpoint));
        QZHotspot* hotspot = Find(stop.hotspot);
        ASSERT_NE(hotspot, nullptr);
        const QZObjectOfInterest* interest = hotspot->GetObjectOfInterest();
        ASSERT_NE(interest, nullptr);
        const auto away = [interest] {
            const LVector3 at = Position();
            return std::hypot(at.x - interest->fGroundPoint.x, at.y - interest->fGroundPoint.y);
        };
        ASSERT_GT(away(), interest->fRadius) << "he starts out of its reach";
        Click(Spot(stop.hotspot));
        EXPECT_FALSE(Multi()->IsOpen()) << "the cursor waits for the walk";
        ASSERT_TRUE(FramesUntil([] { return Multi()->IsOpen() && Multi()->GetBlend() >= 1.0f; }));
        EXPECT_LT(away(), 5.0f) << "the walk ends at its ground point";
        Click(LVector2(400.0f, 5.0f));
        ASSERT_TRUE(FramesUntil([] { return !Multi()->IsOpen() && Scene()->IsInputEnabled(); }));
    }
}

// While a look line plays the scene takes no input and its hotspots none:
// a click on the exit then is dropped, not kept for later; once the line
// has ended the exit takes the click.
TEST_F(SampleRoadTest, AnExitClickedDuringALookLineIsDropped)
{
    Load(u"case01/riverbank");
    QZHotspot* drawer = Find("drawer");
    QZHotspot* exit = Find("exit_harbour");
    ASSERT_TRUE(drawer != nullptr && exit != nullptr);
    Click(Spot("drawer"));
    Choose(QZHotspot::kActionLook);
    ASSERT_TRUE(drawer->IsVoicePlaying());
    Click(Spot("exit_harbour"));
    EXPECT_FALSE(exit->IsHovered());
    EXPECT_EQ(exit->GetVoicePlayer(), nullptr);
    EXPECT_NE(QZNavigation::Get()->GetListener(), exit);
    ASSERT_TRUE(FramesUntil([drawer] { return !drawer->IsVoicePlaying(); }));
    Frames(1000);
    EXPECT_EQ(SceneId(), "case01/riverbank");
    EXPECT_EQ(exit->GetVoicePlayer(), nullptr);

    Click(Spot("exit_harbour"));
    EXPECT_EQ(QZNavigation::Get()->GetListener(), exit);
    EXPECT_TRUE(FramesUntil([] { return EnteredAt("case01/harbour", "vp01"); }, 40000));
}

// A look line's subtitle over the riverbank reads clearly, and a line long
// enough to break stands apart from the next (ExpectReadableSubtitle).
TEST_F(SampleRoadTest, ALookLinesSubtitleReadsClearlyOverTheScene)
{
    LoadFonts();
    Load(u"case01/riverbank");
    QZHotspot* drawer = Find("drawer");
    ASSERT_NE(drawer, nullptr);
    Click(Spot("drawer"));
    Choose(QZHotspot::kActionLook);
    ASSERT_TRUE(drawer->IsVoicePlaying());
    ASSERT_TRUE(FramesUntil([] { return QZSubtitle::Get()->IsShown(); }, 1000));
    ExpectReadableSubtitle();
    ASSERT_TRUE(FramesUntil([drawer] { return !drawer->IsVoicePlaying(); }));
}

// The boat at the riverbank's vp02: using it says its line; looking at it
// plays the ride, whose end enters the harbour (its title card first) with
// the ride's event set; a second ride goes straight to the harbour.
TEST_F(SampleRoadTest, TheBoatSaysItsLineAndRidesToTheHarbour)
{
    Load(u"case01/riverbank", u"vp02");
    QZHotspot* boat = Find("boat");
    ASSERT_NE(boat, nullptr);
    Click(Spot("boat"));
    Choose(QZHotspot::kActionUse);
    ASSERT_TRUE(boat->IsVoicePlaying());
    ExpectLegibleLine(boat, "hotspotSound");
    EXPECT_TRUE(EventSet(u"evt_boat_boat_use_played"));
    ASSERT_TRUE(FramesUntil([] { return Scene()->IsInputEnabled(); }));

    for (int ride = 0; ride < 2; ++ride) {
        if (ride > 0)
            Load(u"case01/riverbank", u"vp02");
        Click(Spot("boat"));
        Choose(QZHotspot::kActionLook);
        SkipMovie("boat_ride.bik");
        EXPECT_EQ(CardShown(), ride == 0);
        ASSERT_TRUE(FramesUntil([] { return EnteredAt("case01/harbour", "vp01"); }, 40000)) << ride;
        EXPECT_TRUE(EventSet(u"evt_boat_ridden"));
    }
}

// The harbour's warehouse door plays its cut scene into the warehouse (its
// title card first); the warehouse's exit leads back to the harbour, where
// the door stands open as the cut scene left it, and still does after the
// game is saved and loaded.
TEST_F(SampleRoadTest, TheWarehouseIsReachedThroughItsDoorAndLeftByItsExit)
{
    // A point of the door's opening on the screen (sample picture).
    const int doorX = 153, doorY = 230;
    Load(u"case01/harbour");
    DrawScreen();
    EXPECT_NE(Pixel(doorX, doorY), kWarehouseInside) << "shut at first";
    Click(Spot("warehouse_door"));
    Choose(QZHotspot::kActionUse);
    SkipMovie("warehouse_door.bik");
    EXPECT_TRUE(CardShown());
    ASSERT_TRUE(FramesUntil([] { return EnteredAt("case01/warehouse", "vp01"); }, 40000));
    EXPECT_TRUE(EventSet(u"evt_warehouse_door_used"));
    const LVector2 start = sceneplaces::StartWaypoint(u"vp01");
    EXPECT_NEAR(Position().x, start.x, 1.0f);
    EXPECT_NEAR(Position().y, start.y, 1.0f);

    Click(Spot("exit_harbour"));
    ASSERT_TRUE(FramesUntil([] { return EnteredAt("case01/harbour", "vp01"); }, 40000));
    DrawScreen();
    EXPECT_EQ(Pixel(doorX, doorY), kWarehouseInside) << "open once its cut scene has played";

    SaveAndLoad();
    EXPECT_FALSE(EventSet(u"evt_scratch"));
    Load(u"case01/harbour");
    DrawScreen();
    EXPECT_EQ(Pixel(doorX, doorY), kWarehouseInside) << "open after a load";
}

// The riverbank's small stand-ins of the puzzles stand open once each puzzle
// is solved (its event raised): the lids raised, the post box and the
// painting open, the photos' drawer out, the keypad lit, the harp's panel
// open; shut before, and still open after the game is saved and loaded
// (sample pictures: a point of each opened thing, at the viewpoint that
// shows it, and its colour).
TEST_F(SampleRoadTest, ThePuzzlesStandInsStandOpenOnceSolved)
{
    struct Opened
    {
        const char16_t* viewpoint;
        const char* thing;
        const char16_t* solved;
        int x, y;
        uint32_t colour;
    };
    const Opened things[] = {
        {u"vp03", "lockbox", u"evt_cu_1fd03_opened", 225, 420, 0x5A5A6C},
        {u"vp04", "tolmebox", u"evt_cu_2ls16c_opened", 365, 425, 0x161412},
        {u"vp03", "floorsafe", u"evt_floorsafe_solved", 410, 413, 0x161412},
        {u"vp04", "pobox", u"evt_poboxpuzzle_solved", 72, 216, 0x161412},
        {u"vp01", "painting", u"evt_cu_1cs08_opened", 280, 180, 0xE8C478},
        {u"vp03", "photos", u"evt_selbreyphotopuzzle_solved", 667, 248, 0x161412},
        {u"vp03", "keypad", u"evt_1cs10_solved", 481, 208, 0x78EB8C},
        {u"vp02", "harp", u"evt_harppuzzle_solved", 216, 412, 0xE8C478},
    };
    // Each thing as the viewpoint that shows it draws it.
    const auto expect = [this, &things](bool aOpen, const char* aWhen) {
        for (const char16_t* viewpoint : {u"vp01", u"vp02", u"vp03", u"vp04"}) {
            Load(u"case01/riverbank", viewpoint);
            DrawScreen();
            for (const Opened& o : things) {
                if (std::u16string(o.viewpoint) != viewpoint)
                    continue;
                if (aOpen)
                    EXPECT_EQ(Pixel(o.x, o.y), o.colour) << o.thing << aWhen;
                else
                    EXPECT_NE(Pixel(o.x, o.y), o.colour) << o.thing << aWhen;
            }
        }
    };
    expect(false, " shut at first");
    for (const Opened& o : things)
        LEventManager::Get()->AddEvent(LString(o.solved), 0, true);
    expect(true, " open once solved");

    SaveAndLoad();
    expect(true, " open after a load");
}

// Post box 1207 on the store's wall stands open once its puzzle is solved
// (its cut scene leads here), after a load too, and looked at says so.
TEST_F(SampleRoadTest, ThePostBoxStandsOpenOnceItsPuzzleIsSolved)
{
    // A point of the parcel inside the open box (sample picture).
    const int boxX = 310, boxY = 215;
    constexpr uint32_t kParcel = 0xB08858;
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"4"), false);
    Load(u"case04/upsstore");
    DrawScreen();
    EXPECT_NE(Pixel(boxX, boxY), kParcel) << "shut at first";
    EXPECT_FALSE(Find("box1207")->IsEnabled());
    LEventManager::Get()->AddEvent(LString(u"evt_poboxpuzzle_solved"), 0, true);
    DrawScreen();
    EXPECT_EQ(Pixel(boxX, boxY), kParcel) << "open once solved";

    SaveAndLoad();
    Load(u"case04/upsstore");
    DrawScreen();
    EXPECT_EQ(Pixel(boxX, boxY), kParcel) << "open after a load";
    QZHotspot* box = Find("box1207");
    ASSERT_TRUE(box != nullptr && box->IsEnabled());
    Click(Spot("box1207"));
    Choose(QZHotspot::kActionLook);
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_box1207_box1207_open_played"); }));
    ExpectLegibleLine(box, "hotspotSound");
}

// A thing taken in a close-up is no longer drawn there: the drawer's letter
// (case 1) and the glass by the body (case 2), at once, when the close-up
// opens again, and after the game is saved and loaded. Until then the
// close-up shows it; once taken its hotspot no longer lights.
TEST_F(SampleRoadTest, AThingTakenInACloseUpIsGoneFromIt)
{
    struct Take
    {
        int selectedCase;
        const char16_t* scene;
        const char16_t* viewpoint;
        const char16_t* trigger;  // the close-up's trigger state
        const char* thing;        // its hotspot
        const char16_t* taken;    // the take's event
        int x, y;                 // a point of the thing (sample picture)
        uint32_t thingColour, underColour;
    };
    const Take takes[] = {
        {1, u"case01/riverbank", u"vp01", u"sta_cu_drawer_open", "cu_letter", u"evt_letter_taken", 630, 100,
         0xF0E8D0, 0x9A7850},
        {2, u"case02/hotel_room", u"vp_dead_body", u"sta_cu_2st07_visible", "glass", u"evt_tumbler_taken", 630, 385,
         0xB0C8D8, 0x601010},
    };
    for (const Take& take : takes) {
        SCOPED_TRACE(take.thing);
        LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"),
                                       LString() + take.selectedCase, false);
        const auto open = [&take] {
            LStateManager::Get()->SetState(LString(take.trigger), LString(u"boolean"), LString(u"true"), true);
            ASSERT_TRUE(FramesUntil([] {
                QZCloseUp* closeUp = Scene()->GetCurrentCloseUp();
                return closeUp != nullptr && QZScreenManager::Get()->GetTopScreen() == closeUp &&
                       !QZScreenManager::Get()->IsBusy() && closeUp->GetVoiceOverPlayer() == nullptr;
            }));
        };
        const auto close = [] {
            Click(LVector2(770, 70));
            ASSERT_TRUE(FramesUntil([] {
                return Scene()->GetCurrentCloseUp() == nullptr && !QZScreenManager::Get()->IsBusy();
            }));
        };
        ASSERT_NO_FATAL_FAILURE(Load(take.scene, take.viewpoint));
        ASSERT_NO_FATAL_FAILURE(open());
        DrawScreen();
        EXPECT_EQ(Pixel(take.x, take.y), take.thingColour) << "shown before it is taken";
        Click(LVector2(static_cast<float>(take.x), static_cast<float>(take.y)));
        Choose(QZHotspot::kActionCollect);
        ASSERT_TRUE(FramesUntil([&take] { return EventSet(take.taken); }));
        Frames(200);
        DrawScreen();
        EXPECT_EQ(Pixel(take.x, take.y), take.underColour) << "gone at once";
        MoveTo(static_cast<float>(take.x), static_cast<float>(take.y));
        EXPECT_NE(Cursor()->GetCurrentKind(), 2) << "nothing left to point at";
        ASSERT_NO_FATAL_FAILURE(close());
        ASSERT_NO_FATAL_FAILURE(open());
        DrawScreen();
        EXPECT_EQ(Pixel(take.x, take.y), take.underColour) << "gone when opened again";
        ASSERT_NO_FATAL_FAILURE(close());

        SaveAndLoad();
        ASSERT_NO_FATAL_FAILURE(Load(take.scene, take.viewpoint));
        ASSERT_NO_FATAL_FAILURE(open());
        DrawScreen();
        EXPECT_EQ(Pixel(take.x, take.y), take.underColour) << "gone after a load";
        ASSERT_NO_FATAL_FAILURE(close());
    }
}

// Items given to the targets at vp02: the mooring takes the rope with one
// line and refuses anything else with another; the boathouse takes the key
// and plays its cut scene, after which the player is back at vp02 with the
// boathouse open: its shut door takes nothing more, its open doors show
// and, looked at, say why the detective goes no further.
TEST_F(SampleRoadTest, TheMooringAndTheBoathouseTakeTheirItems)
{
    struct Try
    {
        const char* at;
        const char16_t* item;
        const char* target;
        const char16_t* line;  // the played event of the line, or null
        const char16_t* done;  // the target's done event, or null
    };
    const Try tries[] = {
        {"mooring", u"knife", "mooring", u"evt_mooring_mooring_wrong_played", nullptr},
        {"mooring", u"rope", "mooring", u"evt_mooring_mooring_tied_played", u"evt_mooring_tied"},
        {"boathouse", u"brasskey", "boathouse", nullptr, u"evt_boathouse_opened"},
    };
    Load(u"case01/riverbank", u"vp02");
    for (const Try& attempt : tries) {
        const std::string what = Narrow(LString(attempt.item)) + " on " + attempt.target;
        Give(attempt.item, Spot(attempt.at));
        if (attempt.line != nullptr) {
            ASSERT_TRUE(FramesUntil([&] { return EventSet(attempt.line); })) << what;
            ExpectLegibleLine(Find(attempt.target), "hotspotSound");
        }
        if (attempt.line == nullptr)
            SkipMovie("boathouse_open.bik");
        ASSERT_TRUE(FramesUntil([] { return EnteredAt("case01/riverbank", "vp02"); }, 40000)) << what;
        if (attempt.done != nullptr) {
            EXPECT_TRUE(FramesUntil([&] { return EventSet(attempt.done); })) << what;
        }
        EXPECT_EQ(Cursor()->GetDefaultKind(), 0) << what;
    }
    EXPECT_TRUE(BoolState(u"sta_boathouse_open"));
    QZHotspot* shut = Find("boathouse");
    QZHotspot* open = Find("boathouse_open");
    ASSERT_TRUE(shut != nullptr && open != nullptr && open->GetDisplayMember() != nullptr);
    EXPECT_FALSE(shut->IsEnabled());
    EXPECT_TRUE(open->IsEnabled());
    EXPECT_TRUE(open->GetDisplayMember()->IsLocalActive());
    // The dark inside between the open leaves (as its cut scene shows it).
    DrawScreen();
    const LVector2 door = open->GetDisplayMember()->GetGlobalPosition();
    EXPECT_EQ(Pixel(static_cast<int>(door.x) + 20, static_cast<int>(door.y) + 30), kBoathouseInside);
    Click(Spot("boathouse_open"));
    Choose(QZHotspot::kActionLook);
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_boathouse_open_boathouse_inside_played"); }));
    ExpectLegibleLine(open, "hotspotSound");
}

// The hand's item counts when the walk or the turn toward a target ends,
// wherever the pointer rests by then: here over the boat, whose hover
// cursor is not the held item's. The detective acts where he stands before
// the thing: the boathouse's ground point lies at the landing's far end,
// which he walks along, not down the stairs.
TEST_F(SampleRoadTest, ATargetTakesTheHeldItemWhileThePointerRestsElsewhere)
{
    struct Try
    {
        const char* target;
        const char16_t* item;
        const char16_t* used;
        const char16_t* done;
    };
    const Try tries[] = {
        {"mooring", u"rope", u"evt_used_rope_mooring", u"evt_mooring_tied"},
        {"boathouse", u"brasskey", u"evt_used_brasskey_boathouse", u"evt_boathouse_opened"},
    };
    Load(u"case01/riverbank", u"vp02");
    for (const Try& attempt : tries) {
        Give(attempt.item, Spot(attempt.target));
        Frame(20);
        MoveTo(Spot("boat").x, Spot("boat").y);
        EXPECT_EQ(Cursor()->GetCurrentKind(), 2) << attempt.target;
        ASSERT_TRUE(FramesUntil([&] { return EventSet(attempt.used); })) << attempt.target;
        const QZObjectOfInterest* poi = Find(attempt.target)->GetObjectOfInterest();
        ASSERT_NE(poi, nullptr);
        EXPECT_LE(std::hypot(Position().x - poi->fGroundPoint.x, Position().y - poi->fGroundPoint.y), poi->fRadius)
            << attempt.target;
        if (attempt.done == std::u16string(u"evt_boathouse_opened"))
            SkipMovie("boathouse_open.bik");
        EXPECT_TRUE(FramesUntil([&] { return EventSet(attempt.done); })) << attempt.target;
        ASSERT_TRUE(FramesUntil([] { return EnteredAt("case01/riverbank", "vp02"); }, 40000)) << attempt.target;
        EXPECT_EQ(Cursor()->GetDefaultKind(), 0) << attempt.target;
    }
}

// The wall safe in the alley (vp03) takes the brass key held over it: it
// opens (its event and state), and its shut door is no longer shown. A
// folded paper lies inside: looking says what it is, taking it adds the
// mooring permit, after which the safe stands open and empty and offers
// nothing more.
TEST_F(SampleRoadTest, TheWallSafeOpensWithTheBrassKey)
{
    Load(u"case01/riverbank", u"vp03");
    QZHotspot* safe = Find("safe");
    ASSERT_TRUE(safe != nullptr && safe->GetDisplayMember() != nullptr);
    EXPECT_TRUE(safe->GetDisplayMember()->IsLocalActive());
    Give(u"brasskey", Spot("safe"));
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_safe_opened"); }));
    EXPECT_TRUE(BoolState(u"sta_safe_open"));
    EXPECT_TRUE(FramesUntil([safe] { return !safe->GetDisplayMember()->IsLocalActive(); }));
    EXPECT_TRUE(FramesUntil([] { return Scene()->IsInputEnabled(); }));
    EXPECT_EQ(Cursor()->GetDefaultKind(), 0);

    QZHotspot* open = Find("safe_open");
    ASSERT_TRUE(open != nullptr && open->GetDisplayMember() != nullptr);
    EXPECT_TRUE(open->IsEnabled());
    EXPECT_TRUE(open->GetDisplayMember()->IsLocalActive());
    DrawScreen();
    const LVector2 paper = open->GetDisplayMember()->GetGlobalPosition();
    EXPECT_EQ(Pixel(static_cast<int>(paper.x) + 1, static_cast<int>(paper.y) + 1), kSafePaper);
    Click(Spot("safe_open"));
    Choose(QZHotspot::kActionLook);
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_safe_open_safe_inside_played"); }));
    ExpectLegibleLine(open, "hotspotSound");
    ASSERT_TRUE(FramesUntil([open] { return !open->IsVoicePlaying() && Scene()->IsInputEnabled(); }));
    EXPECT_EQ(Items("permit"), 0);
    Click(Spot("safe_open"));
    Choose(QZHotspot::kActionCollect);
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_safe_emptied"); }));
    EXPECT_EQ(Items("permit"), 1);
    EXPECT_TRUE(FramesUntil([open] { return !open->IsEnabled() && !open->GetDisplayMember()->IsLocalActive(); }));
    EXPECT_TRUE(FramesUntil([] { return Scene()->IsInputEnabled(); }));
}

// The alley's wall holds the MAP note at its far end (vp04), where it opens
// its close-up, and the safe by the yard (vp03), which, shut, takes the
// brass key; neither shows from the yard or the landing.
TEST_F(SampleRoadTest, TheAlleysNoteAndSafeWork)
{
    for (const char16_t* viewpoint : {u"vp01", u"vp02"}) {
        Load(u"case01/riverbank", viewpoint);
        EXPECT_EQ(Find("map_note"), nullptr);
        EXPECT_EQ(Find("safe"), nullptr);
    }
    Load(u"case01/riverbank", u"vp04");
    QZHotspot* note = Find("map_note");
    ASSERT_NE(note, nullptr);
    Click(Spot("map_note"));
    Choose(QZHotspot::kActionUse);
    ASSERT_TRUE(FramesUntil([] { return Scene()->GetCurrentCloseUp() != nullptr; }));
    EXPECT_EQ(Narrow(Scene()->GetCurrentCloseUp()->GetId()), "cu_map_note");
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_cu_map_note_opened"); }));
    Load(u"case01/riverbank", u"vp03");

    QZHotspot* safe = Find("safe");
    ASSERT_TRUE(safe != nullptr && safe->GetDisplayMember() != nullptr);
    EXPECT_TRUE(safe->GetDisplayMember()->IsLocalActive());
    Give(u"brasskey", Spot("safe"));
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_safe_opened"); }));
    EXPECT_TRUE(FramesUntil([safe] { return !safe->GetDisplayMember()->IsLocalActive(); }));
    EXPECT_TRUE(FramesUntil([] { return Scene()->IsInputEnabled(); }));
}

// The harbour master bargains for the matchbook alone: without an item his
// no-item line plays and no cursor opens; another item starts the interview
// without the solved event, the matchbook with it. Outside bargaining, talk
// starts his interview standing.
TEST_F(SampleRoadTest, TheHarbourMasterBargainsForOneItemAndTalksStanding)
{
    Load(u"case01/harbour");
    QZHotspot* hale = Find("hale");
    ASSERT_NE(hale, nullptr);
    // He speaks his greeting (or his answer to the bargain) holding the
    // mouse; the player then leaves by the exit button.
    const auto endInterview = [] {
        QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
        ASSERT_NE(interview, nullptr);
        ASSERT_TRUE(FramesUntil([interview] {
            return !interview->IsRunning() || (!interview->IsBusy() && interview->GetInterfaceGroup() != nullptr &&
                                               interview->GetInterfaceGroup()->IsLocalActive());
        }));
        if (interview->IsRunning())
            interview->OnButtonEvent(LString(u"btn_exit"), 4);
        ASSERT_TRUE(FramesUntil([interview] { return !interview->IsRunning() && !interview->IsBusy(); }));
        ASSERT_TRUE(FramesUntil([] { return Scene()->IsInputEnabled(); }));
    };

    Click(Spot("hale"));
    Choose(QZHotspot::kActionTalk);
    ASSERT_TRUE(FramesUntil([] { return InterviewStarts("int_harbour_master") == 1; }));
    ExpectInterviewAt(40.0f, 120.0f);
    EXPECT_FALSE(Player()->IsSeated());
    EXPECT_NE(Player()->GetRequestedActionCode(), QZCharacter::kActionSitDown);
    endInterview();

    LStateManager::Get()->SetState(LString(u"bargaining_int_harbour_master_active"), LString(u"boolean"),
                                   LString(u"true"), true);
    Click(Spot("hale"));
    ASSERT_TRUE(FramesUntil([hale] { return hale->GetVoicePlayer() != nullptr; }));
    ExpectLegibleLine(hale, "bargainVO");
    EXPECT_FALSE(Multi()->IsOpen());
    ASSERT_TRUE(FramesUntil([hale] { return hale->GetVoicePlayer() == nullptr; }));

    Give(u"knife", Spot("hale"));
    ASSERT_TRUE(FramesUntil([] { return InterviewStarts("int_harbour_master") == 2; }));
    EXPECT_FALSE(EventSet(u"evt_hale_matchbook"));
    endInterview();

    Give(u"matchbook", Spot("hale"));
    ASSERT_TRUE(FramesUntil([] { return InterviewStarts("int_harbour_master") == 3; }));
    EXPECT_TRUE(EventSet(u"evt_hale_matchbook"));
    EXPECT_EQ(Cursor()->GetDefaultKind(), 0);
    // The same talk answers the matchbook: his solved line, then "The
    // ledger", which it opens, offered in the list's band.
    QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
    ASSERT_NE(interview->GetSequence(), nullptr);
    EXPECT_EQ(Narrow(interview->GetSequence()->GetName()), "bargainingsolved_int_harbour_master_done");
    EXPECT_TRUE(FramesUntil([] { return QZSubtitle::Get()->IsShown(); }, 1000));
    ASSERT_TRUE(FramesUntil([interview] { return interview->GetInterfaceGroup()->IsLocalActive(); }));
    EXPECT_TRUE(RowOffered(interview, "h3"));
}

// The ledger's close-up picks the hint at skill 0 and the plain line at
// the others. Opened, it shows without a fade and speaks its line; its back
// button leaves it for the bare scene, and the harbour master's interview
// starts over the ledger.
TEST_F(SampleRoadTest, TheLedgersCloseUp)
{
    struct Case
    {
        int skill;
        const char* voiceOver;
    };
    for (const Case& c : {Case{1, "cu_ledger_vo"}, Case{0, "cu_ledger_hint"}}) {
        QZOptions::Get()->SetSkill(c.skill);
        Load(u"case01/harbour");
        LVector* closeUps = Scene()->GetCloseUps();
        ASSERT_TRUE(closeUps != nullptr && closeUps->GetCount() == 1);
        const LVectorString& voiceOvers = static_cast<QZCloseUp*>((*closeUps)[0])->GetVoiceOvers();
        ASSERT_EQ(voiceOvers.GetCount(), 1);
        EXPECT_EQ(Narrow(voiceOvers[0]), c.voiceOver);
    }

    Click(Spot("ledger"));
    Choose(QZHotspot::kActionUse);
    ASSERT_TRUE(FramesUntil([] { return Scene()->GetCurrentCloseUp() != nullptr; }));
    QZCloseUp* closeUp = Scene()->GetCurrentCloseUp();
    EXPECT_EQ(Narrow(closeUp->GetId()), "cu_ledger");
    // No fade: the close-up is on top at once.
    Frame();
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), closeUp);
    EXPECT_FALSE(QZScreenManager::Get()->IsBusy());
    ASSERT_NE(closeUp->GetVoiceOverPlayer(), nullptr);
    EXPECT_GE(closeUp->GetVoiceOverPlayer()->GetLength(), 2.5f);
    Frames(200);

    Click(LVector2(770, 70));
    ASSERT_TRUE(FramesUntil([] {
        return QZScreenManager::Get()->GetTopScreen() == Scene() && !QZScreenManager::Get()->IsBusy() &&
               Scene()->GetCurrentCloseUp() == nullptr;
    }));
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    EXPECT_TRUE(FramesUntil([] { return InterviewStarts("int_harbour_master") > 0; }));
    ExpectInterviewAt(40.0f, 120.0f);
}

// Extra characters are hidden while option flag 2 is set; the others stay,
// the dock hand among them, since his interview closes the first case.
TEST_F(SampleRoadTest, ExtraCharactersFollowOptionFlag2)
{
    struct Character
    {
        const char16_t* scene;
        const char16_t* name;
        bool extra;
    };
    const Character characters[] = {
        {u"precinct", u"rook", true},
        {u"case01/harbour", u"wade", false},
        {u"case01/harbour", u"hale", false},
    };
    for (int flag : {0, 1}) {
        QZOptions::Get()->SetOption(2, flag);
        for (const Character& c : characters) {
            Load(c.scene);
            QZCharacter* character = Scene()->FindCharacter(LString(c.name));
            ASSERT_NE(character, nullptr) << Narrow(LString(c.name));
            EXPECT_EQ(character->IsCharacterActive(), flag == 0 || !c.extra) << Narrow(LString(c.name)) << flag;
        }
    }
}

// The harbour's "lamp_all" lights every camera, the cut's as well. The
// cut's stamp shows once the matchbook was given: its condition is read
// when the viewpoint builds its cuts, and again at every drawing.
TEST_F(SampleRoadTest, TheHarbourLampLightsEveryCameraAndTheStampShowsAfterTheMatchbook)
{
    Load(u"case01/harbour");
    QZLighting* lighting = Scene()->GetLighting();
    ASSERT_NE(lighting, nullptr);
    const auto lampSelected = [lighting](const char16_t* apCamera) {
        lighting->SelectLights(LString(apCamera));
        for (int slot = 0; slot < QZLighting::kSelectedCount; ++slot) {
            const int index = lighting->GetSelected(slot);
            if (index >= 0 && Narrow(lighting->GetRecord(index).name) == "lamp_all")
                return true;
        }
        return false;
    };
    EXPECT_TRUE(lampSelected(u"cam01"));
    EXPECT_TRUE(lampSelected(u"cam_cut01"));
    EXPECT_TRUE(lampSelected(u"any_camera"));

    const auto draw = [] {
        LIRasterizer::Get()->Clear();
        EXPECT_EQ(Scene()->Render(), 1);
        return Pixel(108, 108);
    };
    const uint32_t stamp = 0xC0C020;
    ASSERT_EQ(Scene()->SetCut(LString(u"cut_hale")), 1);
    EXPECT_NE(draw(), stamp);
    LEventManager::Get()->AddEvent(LString(u"evt_hale_matchbook"), 0, true);
    Scene()->SetViewpoint(LString(u"vp01"));
    ASSERT_EQ(Scene()->SetCut(LString(u"cut_hale")), 1);
    EXPECT_EQ(draw(), stamp);
    Scene()->SetCut(LString(u"-"));
    EXPECT_NE(draw(), stamp);
}

// Timed sounds: the harbour's gull plays, and after its end pauses 4 to 6 s
// before it plays again; the precinct's phone likewise, 6 to 9 s. The
// looping sounds of both scenes play throughout.
TEST_F(SampleRoadTest, TimedSoundsPauseBetweenPlays)
{
    struct Timed
    {
        const char16_t* scene;
        const char16_t* loop;
        const char16_t* timed;
        float low, high;
    };
    for (const Timed& t : {Timed{u"case01/harbour", u"water", u"gull", 4.0f, 6.0f},
                           Timed{u"precinct", u"hum", u"phone", 6.0f, 9.0f}}) {
        Load(t.scene);
        QZSceneAudio* audio = Scene()->GetAudio();
        ASSERT_NE(audio, nullptr);
        const auto playing = [audio](const char16_t* apId) {
            QZSceneAudioItem* item = audio->FindActive(LString(apId));
            return item != nullptr && item->IsPlaying();
        };
        EXPECT_TRUE(playing(t.loop));
        ASSERT_TRUE(FramesUntil([&] { return playing(t.timed); }, 12000)) << Narrow(LString(t.timed));
        ASSERT_TRUE(FramesUntil([&] { return !playing(t.timed); }, 12000));
        const float ended = Clock();
        ASSERT_TRUE(FramesUntil([&] { return playing(t.timed); }, 12000));
        EXPECT_GE(Clock() - ended, t.low - 0.1f);
        EXPECT_LE(Clock() - ended, t.high + 0.1f);
        EXPECT_TRUE(playing(t.loop));
    }
}

// Cases 2 to 4 open in scenes of their own: the title card first, then the
// scene, a thing to look at there (its line said legibly) and a door on.
TEST_F(SampleRoadTest, EachLaterCaseOpensAtItsCardAThingToLookAtAndADoorOn)
{
    struct Opening
    {
        const char16_t* scene;
        const char* look;  // a hotspot whose look line plays, or null
        const char* door;  // the way on
        const char* next;  // the scene and the viewpoint it leads to
        const char* viewpoint;
    };
    const Opening openings[] = {
        {u"case02/hotel_room", nullptr, "to_vp_dead_body", "case02/hotel_room", "vp_dead_body"},
        {u"case03/brownstone", "letterbox", "exit_selbrey", "case03/selbrey", "vp_kitbath"},
        {u"case04/victimshotel", "guestbook", "exit_upsstore", "case04/upsstore", "vp_mailboxesleft"},
    };
    for (const Opening& o : openings) {
        const std::string scene = Narrow(LString(o.scene));
        ASSERT_EQ(QZSceneManager::Get()->LoadScene(LString(o.scene), false, false), 1) << scene;
        bool card = false;
        ASSERT_TRUE(FramesUntil([&] {
            card = card || QZPlacard::Get()->GetCard() != nullptr;
            return EnteredAt(scene.c_str(), "vp01");
        }, 40000)) << scene;
        EXPECT_TRUE(card) << scene;
        if (o.look != nullptr) {
            Click(Spot(o.look));
            Choose(QZHotspot::kActionLook);
            ExpectLegibleLine(Find(o.look), "hotspotSound");
            ASSERT_TRUE(FramesUntil([] { return Scene()->IsInputEnabled(); })) << scene;
        }
        Click(Spot(o.door));
        ASSERT_TRUE(FramesUntil([&] { return EnteredAt(o.next, o.viewpoint); }, 40000)) << scene;
    }
}

// The precinct: the player at his start waypoint, the desk officer, and the
// notice board's legible look line.
TEST_F(SampleRoadTest, ThePrecinctsBoardSaysItsLine)
{
    Load(u"precinct");
    const LVector3 at = Position();
    const LVector2 start = sceneplaces::StartWaypoint(u"vp01");
    EXPECT_NEAR(at.x, start.x, 1.0f);
    EXPECT_NEAR(at.y, start.y, 1.0f);
    EXPECT_NE(Scene()->FindCharacter(LString(u"rook")), nullptr);
    QZHotspot* board = Find("noticeboard");
    ASSERT_NE(board, nullptr);
    Click(Spot("noticeboard"));
    Choose(QZHotspot::kActionLook);
    ASSERT_TRUE(board->IsVoicePlaying());
    ExpectLegibleLine(board, "hotspotSound");
    EXPECT_TRUE(EventSet(u"evt_noticeboard_precinct_board_played"));
    EXPECT_TRUE(QZSubtitle::Get()->IsShown() || FramesUntil([] { return QZSubtitle::Get()->IsShown(); }, 1000));
}

} // namespace VEXA_FILE_NAMESPACE
