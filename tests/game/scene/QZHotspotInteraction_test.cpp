// The click road on the sample riverbank scene: hover, the real player's
// walk and turn, the real action cursor and the actions, with the interview
// and the inventory doubled.
#include "HotspotFixture.h"
#include "ScenePlaces.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "interview/QZInterviewTopicArea.h"
#include "interview/QZInterviewScrollBar.h"
#include "Gdi/LScrollBar.h"
#include "Input/LKeyboard.h"
#include "Video/LIMoviePlayer.h"
#include "Gdi/LIDisplayObject.h"
#include "Render/LIRasterizer.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "Sound/LISoundPlayer.h"
#include "multicursor/QZMultiCursor.h"
#include "interview/QZInterviewSequence.h"
#include "pda/QZPDA.h"
#include "ui/QZSubtitle.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspotInterview.h"
#include "scene/QZHotspotNavigate.h"
#include "scene/QZHotspotNavigateData.h"
#include "scene/QZObjectOfInterest.h"
#include "scene/QZNavigation.h"
#include "state/LState.h"
#include "QZScreen.h"
#include "QZScreenManager.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <tuple>

namespace VEXA_FILE_NAMESPACE {

// Points inside the sample hotspots' hit areas, where the scene placed
// them, and one on the grass outside all.
LVector2 TableSpot() { return sceneplaces::Middle("table"); }
LVector2 WitnessSpot() { return sceneplaces::Middle("witness"); }
LVector2 ExitSpot() { return sceneplaces::Middle("exit_vp02"); }
LVector2 SafeSpot() { return sceneplaces::Middle("safe"); }
const LVector2 kAway(700, 580);

// A screen to push over the scene.
class BlankScreen : public QZScreen
{
public:
    void Deactivate() override {}
    void Exit() override {}
    void Enter() override {}
};

class HotspotRoadTest : public RiverbankTest
{
protected:
    static QZMultiCursor* Multi() { return QZMultiCursor::Get(); }
    QZCharacter* Player() { return fpScene->GetPlayer(); }
    // The player turns to face the ground point, so that a walk there starts
    // at once, without a turn into the walk.
    void Face(float aX, float aZ)
    {
        const LVector3 at = Player()->GetPosition();
        LVector2 direction(aX - at.x, aZ - at.z);
        const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        QZNavigation::Get()->GetSteering()->SetDirection(LVector2(direction.x / length, direction.y / length));
    }
    // The point of interest's ground point of the hotspot, where a walk to
    // it ends.
    LVector2 GroundPoint(const char* apId) const { return Find(apId)->GetObjectOfInterest()->fGroundPoint; }
    void FaceGroundPoint(const char* apId) { Face(GroundPoint(apId).x, GroundPoint(apId).y); }
    // The player stands at the table's ground point, within its radius.
    void StandAtTheTable()
    {
        const LVector2 at = GroundPoint("table");
        QZNavigation::Get()->GetNavigation()->SetPosition(LVector3(at.x, at.y, 0.0f));
        Frame();
    }
    // Waits until the action cursor is fully open, then clicks the button of
    // the action.
    void Choose(int aAction)
    {
        ASSERT_TRUE(FramesUntil([] { return Multi()->IsOpen() && Multi()->GetBlend() >= 1.0f; }));
        LButton* button = Multi()->GetButton(aAction);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsButtonEnabled()) << aAction;
        const LVector2 at = button->GetGlobalPosition();
        Press(at.x + 10, at.y + 10);
    }
    void OpenOn(const LVector2& aPoint)
    {
        MoveTo(aPoint.x, aPoint.y);
        Press(aPoint.x, aPoint.y);
        ASSERT_TRUE(FramesUntil([] { return Multi()->IsOpen(); }));
    }
    static float Clock() { return LGameClock::Get()->GetTime(); }
    static bool BoolState(const char16_t* apId)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apId));
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN &&
               *static_cast<const bool*>(state->GetValue());
    }
    static int Items(const std::string& aId) { return doubles::Held(aId); }
    // Talk on the witness: she turns, the player sits down and her
    // interview starts; its interface once it shows.
    QZInterview* TalkSeated()
    {
        FaceGroundPoint("witness");
        OpenOn(WitnessSpot());
        Choose(QZHotspot::kActionTalk);
        EXPECT_TRUE(FramesUntil([] { return InterviewStarts("int_riverbank_witness") > 0; }));
        QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
        EXPECT_NE(interview, nullptr);
        if (interview != nullptr)
            EXPECT_TRUE(FramesUntil([interview] { return interview->GetInterfaceGroup()->IsLocalActive(); }));
        return interview;
    }
    // Every one that has something to offer listens (the sign, its one
    // line heard, has nothing more).
    bool AllRegistered() const
    {
        for (const char* id : {"table", "sign", "witness", "exit_vp02", "drawer"})
            if (Find(id)->IsEnabled() && !Find(id)->IsMouseRegistered())
                return false;
        return true;
    }
    // "The rope" answered well has opened the PDA: the rope's use puts it in
    // the hand and a click on the witness gives it, which starts her talk
    // again.
    void GiveTheRopeBack()
    {
        ASSERT_TRUE(FramesUntil(
            [] { return BoolState(u"bargaining_int_riverbank_witness_active") && QZPDA::Get()->IsOpen(); }));
        Frames(1000);
        Cursor()->SetHeldItem(LString(u"rope"));
        QZPDA::Get()->Hide();
        ASSERT_TRUE(FramesUntil([this] { return fpScene->IsInputEnabled(); }));
        MoveTo(kAway.x, kAway.y);
        Press(WitnessSpot().x, WitnessSpot().y);
        ASSERT_TRUE(FramesUntil([] { return InterviewStarts("int_riverbank_witness") == 2; }));
    }
    bool NoneRegistered() const
    {
        for (const char* id : {"table", "sign", "witness", "exit_vp02", "drawer"})
            if (Find(id)->IsMouseRegistered())
                return false;
        return true;
    }
};

TEST_F(HotspotRoadTest, TheViewpointMakesItsHotspots)
{
    for (const char* id : {"table", "sign", "witness", "exit_vp02", "drawer"})
        ASSERT_NE(Find(id), nullptr) << id;
    EXPECT_TRUE(AllRegistered());
    EXPECT_NE(Find("table")->GetObjectOfInterest(), nullptr);
    EXPECT_EQ(Find("table")->GetObjectOfInterest()->fRadius, 100.0f);
    QZInterviewManager* interviews = QZInterviewManager::Get();
    EXPECT_EQ(interviews->GetCacheCount(), 1);
    EXPECT_NE(interviews->FindCached(LString(u"int_riverbank_witness")), nullptr);
    EXPECT_EQ(interviews->GetCurrentInterview(), nullptr);
    // The cut tables exist because the viewpoint has an interview hotspot.
    fpScene->SetCut(LString(u"cut01"));
    EXPECT_NE(fpScene->GetCutCamera(), nullptr);
    EXPECT_NE(fpScene->GetCutBackground(), nullptr);
}

// The cabinet at the yard's west edge is one thing to point at: its top drawer,
// where the letter lies, and the drawers below it light the same hotspot.
TEST_F(HotspotRoadTest, TheWholeCabinetLightsItsDrawer)
{
    QZHotspot* drawer = Find("drawer");
    ASSERT_NE(drawer, nullptr);
    // The top drawer's handle, the middle drawer, the bottom one, the side.
    for (const LVector2& at : {LVector2(135.0f, 531.0f), LVector2(141.0f, 553.0f), LVector2(147.0f, 572.0f),
                               LVector2(194.0f, 530.0f)}) {
        MoveTo(at.x, at.y);
        EXPECT_TRUE(drawer->IsHovered()) << at.x << ", " << at.y;
        EXPECT_EQ(Narrow(CursorName()), "rollover");
    }
    // The grass west of it.
    MoveTo(70.0f, 530.0f);
    EXPECT_FALSE(drawer->IsHovered());
}

TEST_F(HotspotRoadTest, HoverShowsTheRolloverAndLeavingRestoresIt)
{
    MoveTo(TableSpot().x, TableSpot().y);
    EXPECT_TRUE(Find("table")->IsHovered());
    EXPECT_EQ(Narrow(CursorName()), "rollover");
    MoveTo(kAway.x, kAway.y);
    EXPECT_FALSE(Find("table")->IsHovered());
    EXPECT_EQ(Narrow(CursorName()), "default");
    MoveTo(ExitSpot().x, ExitSpot().y);
    EXPECT_EQ(Narrow(CursorName()), "go_right");
    // The safe hangs in the alley.
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("safe"));
    MoveTo(SafeSpot().x, SafeSpot().y);
    EXPECT_EQ(Narrow(CursorName()), "target");
}

// The press beyond the radius walks with this hotspot as walk listener (a
// double click runs); the walk's end turns the player and opens the cursor.
TEST_F(HotspotRoadTest, APressWalksTurnsAndOpensTheActionCursor)
{
    QZHotspot* table = Find("table");
    FaceGroundPoint("table");
    DoubleClick(TableSpot().x, TableSpot().y);
    EXPECT_EQ(QZNavigation::Get()->GetSteering()->GetGait(), 2);
    EXPECT_EQ(QZNavigation::Get()->GetNavigation()->GetTarget().x, GroundPoint("table").x);
    EXPECT_EQ(QZNavigation::Get()->GetNavigation()->GetTarget().y, GroundPoint("table").y);
    ASSERT_TRUE(FramesUntil([] { return Multi()->IsOpen(); }));
    // At the hotspot's cursor position, no lower than the screen's middle.
    const LVector2* cursorAt = table->GetActionCursorPosition();
    EXPECT_EQ(Multi()->GetLocalPosition().x, cursorAt->x);
    EXPECT_EQ(Multi()->GetLocalPosition().y, std::min(cursorAt->y, 300.0f));
    EXPECT_TRUE(Multi()->GetButton(QZHotspot::kActionLook)->IsButtonEnabled());
    EXPECT_TRUE(Multi()->GetButton(QZHotspot::kActionCollect)->IsButtonEnabled());
    EXPECT_FALSE(Multi()->GetButton(QZHotspot::kActionUse)->IsButtonEnabled());
    EXPECT_FALSE(Multi()->GetButton(QZHotspot::kActionTalk)->IsButtonEnabled());
    EXPECT_TRUE(NoneRegistered());
    EXPECT_FALSE(table->IsMouseRegistered());

    // A click outside the cursor closes it and gives the hotspots back.
    Press(kAway.x, kAway.y);
    EXPECT_FALSE(Multi()->IsOpen());
    EXPECT_TRUE(AllRegistered());
}

TEST_F(HotspotRoadTest, TheInterviewHotspotOffersTalk)
{
    FaceGroundPoint("witness");
    OpenOn(WitnessSpot());
    EXPECT_TRUE(Multi()->GetButton(QZHotspot::kActionTalk)->IsButtonEnabled());
}

// Collect plays the table pick-up; its action point adds the item and
// applies the collect record once, however often the character reports it;
// the end of the action gives the hotspots back.
TEST_F(HotspotRoadTest, CollectPlaysTheActionAndAddsTheItemOnce)
{
    QZHotspot* table = Find("table");
    FaceGroundPoint("table");
    OpenOn(TableSpot());
    const float before = Clock();
    Choose(QZHotspot::kActionCollect);
    EXPECT_FLOAT_EQ(Clock(), before + 1.0f);
    EXPECT_EQ(Player()->GetRequestedActionCode(), QZCharacter::kActionCameraMiddle);
    EXPECT_EQ(Player()->GetListener(), table);
    EXPECT_TRUE(NoneRegistered());
    EXPECT_EQ(Items("brasskey"), 0);

    // The camera comes out into his hand for the picture.
    ASSERT_TRUE(FramesUntil([this] { return Player()->IsHandPropVisible(); }));
    EXPECT_NE(Player()->GetHandProp(), nullptr);
    ASSERT_TRUE(FramesUntil([this] { return Player()->GetListener() == nullptr; }));
    EXPECT_EQ(Player()->GetHandProp(), nullptr);
    EXPECT_EQ(Items("brasskey"), 1);
    EXPECT_TRUE(EventSet(u"evt_table_collected"));
    EXPECT_TRUE(BoolState(u"sta_table_searched"));
    EXPECT_TRUE(fpScene->IsInputEnabled());
    // Collected: the collect button is off now, the hotspot is back.
    EXPECT_TRUE(table->IsMouseRegistered());
    Frames(500);
    EXPECT_EQ(Items("brasskey"), 1);
}

TEST_F(HotspotRoadTest, TheActionPointActsOnce)
{
    QZHotspot* table = Find("table");
    table->OnAction(QZHotspot::kActionCollect);
    table->OnActionPoint();
    table->OnActionPoint();
    table->OnActionPoint();
    EXPECT_EQ(Items("brasskey"), 1);
    EXPECT_EQ(table->GetPendingAction(), -1);
    table->OnActionDone(QZCharacter::kActionPickTable);
    EXPECT_TRUE(AllRegistered());
}

// Analyze sends the item to the crime lab and to research once: the "_S"
// events at once, the "_R" events 16 game seconds later at skill 1 (24 for
// surveillance on the interview kind).
TEST_F(HotspotRoadTest, AnalyzeStartsTheExpertTimersOnce)
{
    QZHotspot* table = Find("table");
    FaceGroundPoint("table");
    OpenOn(TableSpot());
    Choose(QZHotspot::kActionAnalyze);
    EXPECT_TRUE(EventSet(u"brasskey_CL_S"));
    EXPECT_TRUE(EventSet(u"brasskey_RE_S"));
    const int triggers = LGameClock::Get()->GetTriggerCount();
    ASSERT_TRUE(FramesUntil([this] { return Player()->GetListener() == nullptr; }));
    EXPECT_TRUE(EventSet(u"evt_table_analyzed"));
    table->OnAction(QZHotspot::kActionAnalyze);
    EXPECT_EQ(LGameClock::Get()->GetTriggerCount(), triggers);

    LGameClock::Get()->AdvanceTime(15.9f, true);
    EXPECT_FALSE(EventSet(u"brasskey_CL_R"));
    LGameClock::Get()->AdvanceTime(0.2f, true);
    EXPECT_TRUE(EventSet(u"brasskey_CL_R"));
    EXPECT_TRUE(EventSet(u"brasskey_RE_R"));

    QZHotspot* photo = Make("type=interview\nid=photo\nenabled=script[true]\nboundary\n\ttype=rectangle\n"
                            "\tcoords=0|0|10|10\n\tposition=0|0\ndata\n\tmulticursor\n\t\tposition=0|0\n"
                            "\t\toperatingid=photo\ntypedata\n\tinterview\n\t\tenabled=script[true]\n");
    photo->OnAction(QZHotspot::kActionAnalyze);
    EXPECT_TRUE(EventSet(u"photo_SU_S"));
    EXPECT_TRUE(EventSet(u"photo_RE_S"));
    EXPECT_FALSE(EventSet(u"photo_CL_S"));
    LGameClock::Get()->AdvanceTime(23.9f, true);
    EXPECT_TRUE(EventSet(u"photo_RE_R"));
    EXPECT_FALSE(EventSet(u"photo_SU_R"));
    LGameClock::Get()->AdvanceTime(0.2f, true);
    EXPECT_TRUE(EventSet(u"photo_SU_R"));
}

// Talk turns the witness toward the player, seats the player and starts the
// interview at the hotspot's position.
TEST_F(HotspotRoadTest, TalkSeatsThePlayerAndStartsTheInterview)
{
    QZHotspot* witness = Find("witness");
    FaceGroundPoint("witness");
    OpenOn(WitnessSpot());
    Choose(QZHotspot::kActionTalk);
    EXPECT_FALSE(fpScene->IsInputEnabled());
    ASSERT_TRUE(FramesUntil([] { return InterviewStarts("int_riverbank_witness") > 0; }));
    EXPECT_TRUE(Player()->IsSeated() || Player()->GetRequestedActionCode() == QZCharacter::kActionSitDown);
    QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
    ASSERT_NE(interview, nullptr);
    EXPECT_EQ(interview, QZInterviewManager::Get()->FindCached(LString(u"int_riverbank_witness")));
    EXPECT_EQ(interview->GetPosition().x, 300.0f);
    EXPECT_EQ(interview->GetPosition().y, 150.0f);
    EXPECT_EQ(interview->GetListener(), fpScene);
    EXPECT_TRUE(EventSet(u"evt_interviewint_riverbank_witness_started"));
    EXPECT_EQ(interview->fpSeatHotspot, witness);

    // Deleting the hotspots clears the seat hotspot and every character's
    // reference to them.
    Player()->PlayAction(QZCharacter::kActionPickGround, Find("table"));
    fpScene->ClearHotspots();
    EXPECT_EQ(interview->fpSeatHotspot, nullptr);
    EXPECT_EQ(Player()->GetListener(), nullptr);
    Frames(3000);
}

// The seat lasts for the talk that the seated hotspot started: its end
// stands the player up and takes the seat, so a later call to the witness,
// as the phone's directory makes it, ends with the phone put away and the
// scene's input back, not with a second stand-up.
TEST_F(HotspotRoadTest, TheSeatLastsOnlyForTheTalkThatTookIt)
{
    QZInterview* interview = TalkSeated();
    ASSERT_NE(interview, nullptr);
    EXPECT_EQ(interview->fpSeatHotspot, Find("witness"));
    interview->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([this] { return Player()->GetRequestedActionCode() == QZCharacter::kActionStandUp; }));
    EXPECT_EQ(interview->fpSeatHotspot, nullptr);
    ASSERT_TRUE(FramesUntil([this] { return fpScene->IsInputEnabled(); }));

    interview->SetPhoneCall(true);
    ASSERT_TRUE(interview->Start());
    ASSERT_TRUE(FramesUntil([interview] { return interview->GetInterfaceGroup()->IsLocalActive(); }));
    interview->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsRunning(); }));
    EXPECT_EQ(Player()->GetRequestedActionCode(), QZCharacter::kActionPhoneIn);
    EXPECT_TRUE(fpScene->IsInputEnabled());
    EXPECT_TRUE(AllRegistered());
}

// A passage that bargains hands over to the PDA as a bargaining topic does:
// the seated player gets up, and the end of his stand-up leaves the scene's
// input and hotspots off under the PDA until it closes.
TEST_F(HotspotRoadTest, ASeatedPlayerGetsUpWhenAPassageBargains)
{
    QZInterview* interview = TalkSeated();
    ASSERT_NE(interview, nullptr);
    interview->OnButtonEvent(LString(u"t2"), 4);
    interview->OnButtonEvent(LString(u"mode_stra"), 4);
    ASSERT_TRUE(FramesUntil([] { return BoolState(u"bargaining_int_riverbank_witness_active"); }));
    EXPECT_TRUE(QZPDA::Get()->IsOpen());
    EXPECT_EQ(Player()->GetRequestedActionCode(), QZCharacter::kActionStandUp);
    EXPECT_EQ(interview->fpSeatHotspot, nullptr);
    Frames(3000);
    EXPECT_FALSE(Player()->IsSeated());
    EXPECT_FALSE(fpScene->IsInputEnabled());
    EXPECT_TRUE(NoneRegistered());
    QZPDA::Get()->Close();
    ASSERT_TRUE(FramesUntil([this] { return fpScene->IsInputEnabled(); }));
    EXPECT_TRUE(AllRegistered());
}

TEST_F(HotspotRoadTest, AnInterviewWithoutPositionOpensAtTheDefault)
{
    QZHotspot* hotspot = Make("type=interview\nid=w2\nenabled=script[true]\nboundary\n\ttype=rectangle\n"
                              "\tcoords=0|0|10|10\n\tposition=0|0\ndata\n\tmulticursor\n\t\tposition=0|0\n"
                              "typedata\n\tinterview\n\t\tenabled=script[true]\n\t\tinterviewid=int_riverbank_witness\n");
    EXPECT_TRUE(Logged("'type.interview.position' not found."));
    hotspot->OnAction(QZHotspot::kActionTalk);
    QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
    ASSERT_NE(interview, nullptr);
    EXPECT_EQ(interview->GetPosition().x, 20.0f);
    EXPECT_EQ(interview->GetPosition().y, 200.0f);
    EXPECT_EQ(InterviewStarts("int_riverbank_witness"), 1);
}

// Two-item bargaining (the sample's witness asks for one item, this
// hotspot for two): giving rope first raises its event and plays its line;
// giving knife then raises its event and the solved event and starts the
// interview. The hand is empty after each.
TEST_F(HotspotRoadTest, TwoItemBargaining)
{
    QZHotspot* witness = Make("type=interview\nid=twoitems\nenabled=script[true]\nboundary\n\ttype=rectangle\n"
                              "\tcoords=0|0|40|30\n\tposition=640|540\ndata\n\tmulticursor\n\t\tposition=600|500\n"
                              "typedata\n\tinterview\n\t\tenabled=script[true]\n"
                              "\t\tinterviewid=int_riverbank_witness\n\t\tposition=40|120\n\t\tbargaining\n"
                              "\t\t\titem=knife|rope\n\t\t\tsolvedevent=evt_witness_bargain_solved\n"
                              "\t\t\tevents=evt_witness_knife|evt_witness_rope\n"
                              "\t\t\tvoiceovers=witness_noitem|table_look|venn\n");
    ASSERT_NE(witness, nullptr);
    witness->SetInputEnabled(true);
    const LVector2 at(660, 555);
    LStateManager::Get()->SetState(LString(u"bargaining_int_riverbank_witness_active"), LString(u"boolean"),
                                   LString(u"true"), true);
    Cursor()->SetHeldItem(LString(u"rope"));
    MoveTo(at.x, at.y);
    EXPECT_EQ(Cursor()->GetCurrentKind(), QZCursor::kHeldItemHilight);
    Press(at.x, at.y);
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_witness_rope"); }));
    EXPECT_FALSE(EventSet(u"evt_witness_knife"));
    ASSERT_NE(witness->GetVoicePlayer(), nullptr);
    EXPECT_EQ(Narrow(witness->GetVoicePlayer()->GetName()), "bargainVO");
    EXPECT_EQ(Cursor()->GetDefaultKind(), 0);
    EXPECT_EQ(InterviewStarts("int_riverbank_witness"), 0);
    ASSERT_TRUE(FramesUntil([witness] { return witness->GetVoicePlayer() == nullptr; }, 4000));

    Cursor()->SetHeldItem(LString(u"knife"));
    MoveTo(kAway.x, kAway.y);
    MoveTo(at.x, at.y);
    Press(at.x, at.y);
    ASSERT_TRUE(FramesUntil([] { return InterviewStarts("int_riverbank_witness") > 0; }));
    EXPECT_TRUE(EventSet(u"evt_witness_knife"));
    EXPECT_TRUE(EventSet(u"evt_witness_bargain_solved"));
    EXPECT_EQ(Cursor()->GetDefaultKind(), 0);
}

TEST_F(HotspotRoadTest, BargainingWithoutAnItemPlaysTheNoItemLine)
{
    QZHotspot* witness = Find("witness");
    LStateManager::Get()->SetState(LString(u"bargaining_int_riverbank_witness_active"), LString(u"boolean"),
                                   LString(u"true"), true);
    MoveTo(WitnessSpot().x, WitnessSpot().y);
    EXPECT_EQ(Narrow(CursorName()), "target");
    static_cast<QZHotspotInterview*>(witness)->Bargain();
    ASSERT_NE(witness->GetVoicePlayer(), nullptr);
    EXPECT_FALSE(Multi()->IsOpen());
}

// The hand's item is given when the walk to the person ends, though the
// pointer has moved off him by then.
TEST_F(HotspotRoadTest, BargainingTakesTheHeldItemWhileThePointerRestsElsewhere)
{
    QZHotspot* witness = Find("witness");
    LStateManager::Get()->SetState(LString(u"bargaining_int_riverbank_witness_active"), LString(u"boolean"),
                                   LString(u"true"), true);
    Cursor()->SetHeldItem(LString(u"rope"));
    MoveTo(kAway.x, kAway.y);
    EXPECT_EQ(Cursor()->GetCurrentKind(), QZCursor::kHeldItem);
    static_cast<QZHotspotInterview*>(witness)->Bargain();
    EXPECT_EQ(witness->GetVoicePlayer(), nullptr);
    EXPECT_TRUE(EventSet(u"evt_witness_bargain_solved"));
    EXPECT_EQ(Cursor()->GetDefaultKind(), 0);
    EXPECT_TRUE(FramesUntil([] { return InterviewStarts("int_riverbank_witness") > 0; }));
}

// The exit to vp02 needs "evt_table_collected": before, a click plays the
// denial line with the scene's input off until it ends; after, the player
// walks to "targetpos" and, within 40, moves on to vp02, advancing the clock
// by 2.0.
TEST_F(HotspotRoadTest, TheExitDeniesThenMovesOnToTheOtherViewpoint)
{
    QZHotspot* exit = Find("exit_vp02");
    Press(ExitSpot().x, ExitSpot().y);
    ASSERT_NE(exit->GetVoicePlayer(), nullptr);
    EXPECT_TRUE(exit->IsVoicePlaying());
    EXPECT_FALSE(fpScene->IsInputEnabled());
    EXPECT_EQ(QZNavigation::Get()->GetListener(), nullptr);
    ASSERT_TRUE(FramesUntil([exit] { return exit->GetVoicePlayer() == nullptr; }, 4000));
    EXPECT_TRUE(fpScene->IsInputEnabled());
    EXPECT_TRUE(AllRegistered());

    LEventManager::Get()->AddEvent(LString(u"evt_table_collected"), 0, true);
    // Standing within 40 of the walk target, he moves on at the first frame.
    ASSERT_NE(static_cast<QZHotspotNavigate*>(exit)->GetNavigateData()->fpWalkTarget, nullptr);
    const LVector2 target = *static_cast<QZHotspotNavigate*>(exit)->GetNavigateData()->fpWalkTarget;
    QZNavigation::Get()->GetNavigation()->SetPosition(LVector3(target.x - 20.0f, target.y + 20.0f, 0.0f));
    Frame();
    Face(target.x, target.y);
    const float before = Clock();
    Press(ExitSpot().x, ExitSpot().y);
    EXPECT_EQ(QZNavigation::Get()->GetNavigation()->GetTarget().x, target.x);
    EXPECT_EQ(QZNavigation::Get()->GetNavigation()->GetTarget().y, target.y);
    Frame();
    EXPECT_FLOAT_EQ(Clock(), before + 2.0f);
    ASSERT_TRUE(FramesUntil([this] { return Narrow(fpScene->GetViewpoint()) == "vp02"; }, 5000));
    LIState* viewpoint = LStateManager::Get()->GetState(LString(u"sta_currentviewpoint"));
    ASSERT_NE(viewpoint, nullptr);
    EXPECT_EQ(Narrow(*static_cast<const LString*>(viewpoint->GetValue())), "vp02");
}

TEST_F(HotspotRoadTest, AFalseConditionWithoutADenialLineDoesNothing)
{
    QZHotspot* exit = Make("type=navigate\nid=gate\nenabled=script[true]\nboundary\n\ttype=rectangle\n"
                           "\tcoords=0|0|50|50\n\tposition=300|480\ndata\ntypedata\n\tnavigate\n"
                           "\t\tenabled=script[true]\n\t\tconditional\n\t\t\tcondition=script[false]\n"
                           "\t\tviewpointid=vp02\n\t\ttargetpos=0|0\n\t\tcursordirection=left\n");
    exit->SetInputEnabled(true);
    const float before = Clock();
    Press(320, 500);
    Frames(200);
    EXPECT_EQ(exit->GetVoicePlayer(), nullptr);
    EXPECT_EQ(QZNavigation::Get()->GetListener(), nullptr);
    EXPECT_FLOAT_EQ(Clock(), before);
    EXPECT_EQ(Narrow(fpScene->GetViewpoint()), "vp01");
}

// Every item tried on the safe raises its use event; brasskey is accepted:
// with no satisfied line its changes apply at once and the scene's input
// comes back. The hand is empty after any try.
TEST_F(HotspotRoadTest, ItemsTriedOnTheSafe)
{
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("safe"));
    QZHotspot* safe = Find("safe");
    LIDisplayObject* door = safe->GetDisplayMember();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->IsLocalActive());
    FaceGroundPoint("safe");

    Cursor()->SetHeldItem(LString(u"knife"));
    MoveTo(SafeSpot().x, SafeSpot().y);
    Press(SafeSpot().x, SafeSpot().y);
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_used_knife_safe"); }));
    EXPECT_FALSE(EventSet(u"evt_safe_opened"));
    EXPECT_EQ(Cursor()->GetDefaultKind(), 0);
    EXPECT_NE(Cursor()->GetCurrentKind(), QZCursor::kHeldItem);
    EXPECT_TRUE(fpScene->IsInputEnabled());
    EXPECT_FALSE(fpScene->IsMouseLocked());

    Cursor()->SetHeldItem(LString(u"brasskey"));
    MoveTo(kAway.x, kAway.y);
    MoveTo(SafeSpot().x, SafeSpot().y);
    Press(SafeSpot().x, SafeSpot().y);
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_used_brasskey_safe"); }));
    EXPECT_TRUE(EventSet(u"evt_safe_opened"));
    EXPECT_TRUE(BoolState(u"sta_safe_open"));
    EXPECT_EQ(Cursor()->GetDefaultKind(), 0);
    EXPECT_TRUE(fpScene->IsInputEnabled());
    EXPECT_FALSE(fpScene->IsMouseLocked());
    EXPECT_FALSE(door->IsLocalActive());
}

TEST_F(HotspotRoadTest, AGeneralHotspotIsDeadWhileItsOwnItemIsHeld)
{
    QZHotspot* table = Find("table");
    Cursor()->SetHeldItem(LString(u"brasskey"));
    fpScene->UpdateHotspots();
    EXPECT_FALSE(table->IsEnabled());
    EXPECT_FALSE(table->IsMouseRegistered());
    Cursor()->SetDefaultCursor(0);
    Cursor()->RestoreCursor(LString());
    fpScene->UpdateHotspots();
    EXPECT_TRUE(table->IsMouseRegistered());
}

// A click that asks for the action cursor while it still fades out finds no
// cursor to open and leaves the hotspots on.
TEST_F(HotspotRoadTest, AClickWhileTheCursorFadesOutLeavesTheHotspotsOn)
{
    FaceGroundPoint("table");
    OpenOn(TableSpot());
    ASSERT_TRUE(FramesUntil([] { return Multi()->GetBlend() >= 1.0f; }));
    Press(kAway.x, kAway.y);
    ASSERT_TRUE(Multi()->IsLocalVisible());
    ASSERT_TRUE(AllRegistered());
    MoveTo(TableSpot().x, TableSpot().y);
    Press(TableSpot().x, TableSpot().y);
    Frames(40);
    EXPECT_TRUE(AllRegistered());
    ASSERT_TRUE(FramesUntil([] { return !Multi()->IsLocalVisible(); }));
    Press(TableSpot().x, TableSpot().y);
    EXPECT_TRUE(FramesUntil([] { return Multi()->IsOpen(); }));
}

// Hotspots set up while the scene takes no input stay off until it does.
TEST_F(HotspotRoadTest, HotspotsOfAViewpointSetUpWithoutInputStayOff)
{
    fpScene->SetInputEnabled(false);
    fpScene->SetViewpoint(LString(u"vp01"));
    ASSERT_NE(Find("table"), nullptr);
    EXPECT_TRUE(NoneRegistered());
    fpScene->SetInputEnabled(true);
    EXPECT_TRUE(AllRegistered());
}

// The scene draws the hotspots' display members over its background while
// their conditions hold; a cut (there are cuts because an interview hotspot
// exists) shows its own background and camera instead.
TEST_F(HotspotRoadTest, DisplayMembersAndCutsAreDrawn)
{
    auto draw = [this](int aX, int aY) {
        LIRasterizer::Get()->Clear();
        EXPECT_EQ(fpScene->Render(), 1);
        return Pixel(aX, aY);
    };
    // The shut door's face (the picture "safe_door.tga") inside its edge,
    // over the open safe of the background.
    const uint32_t door = 0x787C84;
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("safe"));
    const LVector2 at = Find("safe")->GetDisplayMember()->GetGlobalPosition();
    const int x = int(at.x) + 4, y = int(at.y) + 4;
    EXPECT_EQ(draw(x, y), door);
    LEventManager::Get()->AddEvent(LString(u"evt_safe_opened"), 0, true);
    EXPECT_EQ(draw(x, y), sceneplaces::PicturePixel(u"//scenes/case01/riverbank/bg_vp03.tga", x, y));
    // The witness's cut is the yard's.
    fpScene->SetViewpoint(LString(u"vp01"));

    const uint32_t viewSky = draw(5, 5);
    fpScene->SetCut(LString(u"cut01"));
    ASSERT_NE(fpScene->GetCutCamera(), nullptr);
    const uint32_t cutSky = draw(5, 5);
    EXPECT_EQ(cutSky, sceneplaces::PicturePixel(u"//scenes/case01/riverbank/bg_cut01.tga", 5, 5));
    EXPECT_NE(cutSky, viewSky);
    fpScene->SetCut(LString(u"-"));
    EXPECT_EQ(draw(5, 5), viewSky);
}

// Exits made here, over the riverbank: the rectangle 0|0|50|50 at 300|480.
class ExitTest : public HotspotRoadTest
{
protected:
    QZHotspotNavigate* MakeExit(const std::string& aNavigate)
    {
        auto* exit = static_cast<QZHotspotNavigate*>(
            Make("type=navigate\nid=gate\nenabled=script[true]\nboundary\n\ttype=rectangle\n"
                 "\tcoords=0|0|50|50\n\tposition=300|480\ndata\ntypedata\n\tnavigate\n"
                 "\t\tenabled=script[true]\n\t\tcursordirection=bottom\n" +
                 aNavigate));
        exit->SetInputEnabled(true);
        MoveTo(320, 500);
        return exit;
    }
    // Within 50 of where the way to vp02 (from the yard's middle, wp_mid, to
    // wp_ramp up the foot of the steps) leaves cam01's area, about (190, -76).
    void StandNearTheEdge()
    {
        QZNavigation::Get()->GetNavigation()->SetPosition(LVector3(170.0f, -70.0f, 0.0f));
        Frame();
    }
};

// Without a walk target the player heads for the edge of the view; within
// 50 of it he moves on at once.
TEST_F(ExitTest, NearTheEdgeTheTransitionStartsAtOnce)
{
    QZHotspotNavigate* exit = MakeExit("\t\tviewpointid=vp02\n");
    StandNearTheEdge();
    const float before = Clock();
    Press(320, 500);
    EXPECT_TRUE(exit->IsTransitionStarted());
    EXPECT_FLOAT_EQ(Clock(), before + 2.0f);
    EXPECT_EQ(QZNavigation::Get()->GetListener(), nullptr);
    EXPECT_TRUE(FramesUntil([this] { return Narrow(fpScene->GetViewpoint()) == "vp02"; }, 5000));
}

// A holding condition with a satisfied line: the line plays while the player
// walks; the scene keeps its input.
TEST_F(ExitTest, TheSatisfiedLinePlaysWhileThePlayerWalks)
{
    QZHotspotNavigate* exit = MakeExit("\t\tviewpointid=vp02\n\t\ttargetpos=-400|300\n\t\tconditional\n"
                                       "\t\t\tcondition=script[true]\n\t\t\tsatisfied=exit_denied\n");
    Face(-400.0f, 300.0f);
    DoubleClick(320, 500);
    ASSERT_NE(exit->GetVoicePlayer(), nullptr);
    EXPECT_FALSE(exit->IsVoicePlaying());
    EXPECT_TRUE(fpScene->IsInputEnabled());
    EXPECT_EQ(QZNavigation::Get()->GetListener(), exit);
    EXPECT_EQ(QZNavigation::Get()->GetSteering()->GetGait(), 2);
}

// An exit to a scene fades to black, loads the scene (deleting the exit with
// the old one), sets the viewpoint with the player at its start waypoint, or
// at the exit's arrival point when it has one (beside the door back), and
// fades the new scene in.
class SceneExitTest : public ExitTest, public ::testing::WithParamInterface<std::tuple<const char*, float, float>>
{
};

TEST_P(SceneExitTest, AnExitToASceneLoadsItAtTheViewpoint)
{
    const auto [arrival, x, z] = GetParam();
    MakeExit(std::string("\t\tsceneid=case01/riverbank\n\t\tviewpointid=vp02\n\t\ttargetpos=-400|300\n") + arrival);
    Face(-400.0f, 300.0f);
    Press(320, 500);
    // The new scene may be made at the old one's address: it is told apart by
    // its viewpoint, which the old scene never shows.
    ASSERT_TRUE(FramesUntil(
        [] {
            QZScene* current = QZSceneManager::Get()->GetCurrentScene();
            return current != nullptr && Narrow(current->GetViewpoint()) == "vp02";
        },
        5000));
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    const LVector3 at = scene->GetPlayer()->GetPosition();
    EXPECT_NEAR(at.x, x, 0.05f);
    EXPECT_NEAR(at.z, z, 0.05f);
    fpScene = scene;
    EXPECT_TRUE(FramesUntil([scene] { return scene->IsInputEnabled(); }, 5000));
    EXPECT_NE(Find("exit_vp01"), nullptr);
}

// The landing's start waypoint, or the arrival point the exit gives.
INSTANTIATE_TEST_SUITE_P(Arrivals, SceneExitTest,
                         ::testing::Values(std::make_tuple("", 390.0f, -300.0f),
                                           std::make_tuple("\t\tarrivalpos=160|-470\n", 160.0f, -470.0f)));

// A press elsewhere while the player walks to a hotspot: that hotspot is no
// longer the walk's listener, so it will not act when the walk ends.
TEST_F(HotspotRoadTest, APressElsewhereDropsTheWalksListener)
{
    FaceGroundPoint("table");
    Press(TableSpot().x, TableSpot().y);
    ASSERT_EQ(QZNavigation::Get()->GetListener(), Find("table"));
    Press(kAway.x, kAway.y);
    EXPECT_EQ(QZNavigation::Get()->GetListener(), nullptr);
}

// Look, use and the look line's played event, on hotspots made here.
TEST_F(HotspotRoadTest, LookAndUse)
{
    QZHotspot* box = Make("type=general\nid=box\nenabled=script[true]\nboundary\n\ttype=rectangle\n"
                          "\tcoords=0|0|50|50\n\tposition=300|480\ndata\n\tmulticursor\n\t\tposition=100|100\n"
                          "\t\toperatingid=knife\n\t\tlook\n\t\t\tdoneevents=evt_box_seen\n"
                          "\t\tuse\n\t\t\tstatechanges=sta_box_used|boolean|true\n");
    // Look without a line or a cut scene applies its record at once and
    // gives the scene its input back.
    box->OnAction(QZHotspot::kActionLook);
    EXPECT_TRUE(EventSet(u"evt_box_seen"));
    EXPECT_TRUE(fpScene->IsInputEnabled());
    EXPECT_FALSE(fpScene->IsMouseLocked());
    // Use puts the operating item into the player's hand.
    box->OnAction(QZHotspot::kActionUse);
    EXPECT_EQ(Narrow(Cursor()->GetHeldItem()), "knife");
    EXPECT_EQ(Cursor()->GetDefaultKind(), QZCursor::kHeldItem);
    EXPECT_TRUE(BoolState(u"sta_box_used"));
    EXPECT_TRUE(fpScene->IsInputEnabled());
    Cursor()->SetDefaultCursor(0);
    Cursor()->RestoreCursor(LString());

    // The sign offers look until its look line has been heard once.
    LEventManager::Get()->AddEvent(LString(u"evt_sign_riverbank_sign_played"), 0, true);
    Find("sign")->OpenActionCursor();
    EXPECT_FALSE(Multi()->GetButton(QZHotspot::kActionLook)->IsButtonEnabled());
    EXPECT_EQ(Multi()->GetLocalPosition().x, Find("sign")->GetActionCursorPosition()->x);
}

// Within the radius the player does not walk: he turns toward the point of
// interest, and the end of the turn opens the cursor.
TEST_F(HotspotRoadTest, WithinTheRadiusThePlayerTurnsFirst)
{
    StandAtTheTable();
    // Facing +x; the table's point lies toward +z.
    Face(GroundPoint("table").x + 200.0f, GroundPoint("table").y);
    Press(TableSpot().x, TableSpot().y);
    EXPECT_EQ(QZNavigation::Get()->GetListener(), nullptr);
    EXPECT_TRUE(Player()->IsTurning());
    EXPECT_EQ(Player()->GetListener(), Find("table"));
    EXPECT_FALSE(Multi()->IsOpen());
    ASSERT_TRUE(FramesUntil([] { return Multi()->IsOpen(); }, 5000));
    EXPECT_FALSE(Player()->IsTurning());
}

// Hotspots deleted while the walk controller walks the player to one of them,
// while the player turns toward one, or while the action cursor is open for
// one: none of them calls back into a deleted hotspot.
TEST_F(HotspotRoadTest, DeletedHotspotsAreNotCalledBack)
{
    FaceGroundPoint("table");
    Press(TableSpot().x, TableSpot().y);
    ASSERT_EQ(QZNavigation::Get()->GetListener(), Find("table"));
    fpScene->ClearHotspots();
    EXPECT_EQ(QZNavigation::Get()->GetListener(), nullptr);
    Frames(3000);
    EXPECT_FALSE(Multi()->IsOpen());

    fpScene->SetViewpoint(LString(u"vp01"));
    ASSERT_TRUE(FramesUntil([this] { return fpScene->IsInputEnabled(); }, 5000));
    StandAtTheTable();
    Face(GroundPoint("table").x + 200.0f, GroundPoint("table").y);
    MoveTo(TableSpot().x, TableSpot().y);
    Press(TableSpot().x, TableSpot().y);
    ASSERT_TRUE(Player()->IsTurning());
    ASSERT_EQ(Player()->GetListener(), Find("table"));
    fpScene->ClearHotspots();
    EXPECT_EQ(Player()->GetListener(), nullptr);
    Frames(3000);
    EXPECT_FALSE(Multi()->IsOpen());

    fpScene->SetViewpoint(LString(u"vp01"));
    ASSERT_TRUE(FramesUntil([this] { return fpScene->IsInputEnabled(); }, 5000));
    StandAtTheTable();
    Face(Find("table")->GetObjectOfInterest()->fPosition.x, Find("table")->GetObjectOfInterest()->fPosition.z);
    OpenOn(TableSpot());
    ASSERT_TRUE(FramesUntil([] { return Multi()->GetBlend() >= 1.0f; }));
    fpScene->ClearHotspots();
    const LVector2 at = Multi()->GetButton(QZHotspot::kActionCollect)->GetGlobalPosition();
    Press(at.x + 10, at.y + 10);
    Frames(3000);
    EXPECT_EQ(Items("brasskey"), 0);
}

// The game shuts down while the player walks to a hotspot: the walk
// controller goes first, and the hotspot deleted later with the scene makes
// no new controller to leave.
TEST_F(HotspotRoadTest, ShuttingDownMidWalkMakesNoNewController)
{
    FaceGroundPoint("table");
    Press(TableSpot().x, TableSpot().y);
    ASSERT_EQ(QZNavigation::Get()->GetListener(), Find("table"));
    delete QZCleaner::Get();
    EXPECT_EQ(QZNavigation::GetExisting(), nullptr);
}

// The game shuts down while an exit waits for the fade to black: the exit
// deleted after the fader makes no new fader to leave.
TEST_F(ExitTest, ShuttingDownMidFadeMakesNoNewFader)
{
    QZHotspotNavigate* exit = MakeExit("\t\tsceneid=case01/riverbank\n\t\tviewpointid=vp02\n");
    StandNearTheEdge();
    Press(320, 500);
    ASSERT_TRUE(exit->IsTransitionStarted());
    delete QZCleaner::Get();
    fHotspots.clear();
    EXPECT_EQ(QZScreenFader::GetExisting(), nullptr);
}

// The end of a look line gives the scene's hotspots back only while the
// scene takes input: not while a screen pushed over it fades in or covers
// it, nor while its own viewpoint fade runs.
TEST_F(HotspotRoadTest, TheEndOfALineWakesNoHotspotUnderAnotherScreenOrAFade)
{
    BlankScreen cover;
    QZScreenManager* screens = QZScreenManager::Get();
    // The line plays to its end, or (before the viewpoint's new hotspots
    // replace the sign) is told at once that its sound is done.
    const auto lineEndsUnder = [&](const char* apWhat, const std::function<void()>& aCover, bool aEndNow = false) {
        QZHotspot* sign = Find("sign");
        ASSERT_NE(sign, nullptr) << apWhat;
        sign->OnAction(QZHotspot::kActionLook);
        ASSERT_TRUE(sign->IsVoicePlaying()) << apWhat;
        aCover();
        if (aEndNow)
            sign->OnSoundDone(LString());
        else
            ASSERT_TRUE(FramesUntil([sign] { return !sign->IsVoicePlaying(); })) << apWhat;
        EXPECT_TRUE(NoneRegistered()) << apWhat;
        EXPECT_FALSE(fpScene->IsInputEnabled()) << apWhat;
    };
    // A screen pushed with a fade: its line ends during the fade, and again
    // once the screen covers the scene.
    lineEndsUnder("fading", [&] { ASSERT_TRUE(screens->PushFade(&cover)); });
    ASSERT_TRUE(FramesUntil([&] { return !screens->IsBusy(); }));
    lineEndsUnder("covered", [] {});
    QZScreen* popped = nullptr;
    ASSERT_TRUE(screens->PopFade(&popped));
    ASSERT_TRUE(FramesUntil([&] { return !screens->IsBusy() && fpScene->IsInputEnabled(); }));
    EXPECT_TRUE(AllRegistered());
    EXPECT_FALSE(Find("sign")->IsEnabled());
    EXPECT_TRUE(Find("table")->IsMouseRegistered());

    // The scene's own fade to another viewpoint.
    lineEndsUnder("viewpoint fade", [this] { fpScene->GoToViewpoint(LString(u"vp01")); }, true);
    ASSERT_TRUE(FramesUntil([this] { return fpScene->IsInputEnabled(); }));
    EXPECT_TRUE(AllRegistered());
}

// An exit whose walk ends while a screen is pushed over the scene waits: the
// push keeps the fader, the screen is entered, and the exit moves on once
// the scene is shown alone again.
TEST_F(ExitTest, AnExitWaitsWhileAScreenIsPushedOverTheScene)
{
    QZHotspotNavigate* exit = MakeExit("\t\tviewpointid=vp02\n\t\ttargetpos=-4|3\n");
    Face(-4.0f, 3.0f);
    Press(320, 500);
    ASSERT_EQ(QZNavigation::Get()->GetListener(), exit);
    BlankScreen cover;
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_TRUE(screens->PushFade(&cover));
    Frame();
    ASSERT_TRUE(screens->IsBusy());
    exit->OnWalkDone(LString());
    EXPECT_EQ(QZScreenFader::Get()->GetListener(), screens);
    ASSERT_TRUE(FramesUntil([&] { return !screens->IsBusy(); }, 3000));
    EXPECT_EQ(screens->GetTopScreen(), &cover);
    EXPECT_EQ(Narrow(fpScene->GetViewpoint()), "vp01");

    QZScreen* popped = nullptr;
    ASSERT_TRUE(screens->PopFade(&popped));
    EXPECT_TRUE(FramesUntil([this] { return Narrow(fpScene->GetViewpoint()) == "vp02"; }, 5000));
    EXPECT_TRUE(FramesUntil([this] { return fpScene->IsInputEnabled(); }, 5000));
    EXPECT_FALSE(screens->IsBusy());
}

// An exit whose walk ends while another owner of the screen fader fades
// waits for that fade to end, so that the owner hears it; then it moves on.
TEST_F(ExitTest, AnExitWaitsOutAnotherOwnersFade)
{
    struct Owner : QZScreenFaderListener
    {
        void OnFade(int aCode) override { codes.push_back(aCode); }
        std::vector<int> codes;
    } owner;
    QZHotspotNavigate* exit = MakeExit("\t\tsceneid=case01/riverbank\n\t\tviewpointid=vp02\n\t\ttargetpos=-4|3\n");
    Face(-4.0f, 3.0f);
    Press(320, 500);
    ASSERT_EQ(QZNavigation::Get()->GetListener(), exit);
    QZScreenFader* fader = QZScreenFader::Get();
    ASSERT_TRUE(fader->SetListener(&owner));
    ASSERT_TRUE(fader->FadeOut());
    Frame();
    exit->OnWalkDone(LString());
    EXPECT_EQ(fader->GetListener(), &owner);

    ASSERT_TRUE(FramesUntil(
        [] {
            QZScene* current = QZSceneManager::Get()->GetCurrentScene();
            return current != nullptr && Narrow(current->GetViewpoint()) == "vp02" && current->IsInputEnabled();
        },
        5000));
    EXPECT_EQ(owner.codes, (std::vector<int>{0, 2}));
    fpScene = QZSceneManager::Get()->GetCurrentScene();
}

// An exit to a scene that cannot be loaded brings the player back to the
// scene and viewpoint he left, faded in and taking input, with one ERROR
// line naming the scene.
TEST_F(ExitTest, AnExitToASceneThatCannotLoadBringsThePlayerBack)
{
    MakeExit("\t\tsceneid=case02/nowhere\n\t\tviewpointid=vp02\n");
    StandNearTheEdge();
    testlog::Clear();
    Press(320, 500);
    Frames(1000);
    ASSERT_TRUE(FramesUntil(
        [] {
            QZScene* current = QZSceneManager::Get()->GetCurrentScene();
            return current != nullptr && current->IsInputEnabled() && !QZScreenManager::Get()->IsBusy();
        },
        5000));
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    EXPECT_EQ(Narrow(scene->GetSceneId()), "case01/riverbank");
    EXPECT_EQ(Narrow(scene->GetViewpoint()), "vp01");
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), scene);
    // The scene's and the manager's reports of the failed load, and no
    // report of the missing file itself.
    std::vector<std::string> errors;
    for (const std::string& line : testlog::Lines())
        if (line.find("nowhere") != std::string::npos)
            errors.push_back(line);
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("ERROR: "), ::testing::HasSubstr("ERROR: ")));
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("Load failure. id:case02/nowhere"),
                                               ::testing::HasSubstr("LoadScene failure. Load failed:case02/nowhere")));
    // The scene of the moment is still the one shown.
    LIState* current = LStateManager::Get()->GetState(LString(u"sta_currentscene"));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(Narrow(*static_cast<const LString*>(current->GetValue())), "case01/riverbank");
}

// A cut scene (as a case's opening plays it) whose target scene cannot be
// loaded ends back in the scene the player left.
TEST_F(HotspotRoadTest, ACutSceneToASceneThatCannotLoadEndsInTheSceneLeft)
{
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"2"), false);
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    player->SetTarget(LString(u"case02/nowhere"), LString());
    player->PlayMovie(LString(u"test/cut_lines.bik"));
    ASSERT_TRUE(FramesUntil([] { return QZCutScenePlayer::Get()->GetMovie() != nullptr; }));
    // Skipped (the space bar works from half a second on).
    Frames(600);
    LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
    LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
    ASSERT_TRUE(FramesUntil(
        [] {
            QZScene* current = QZSceneManager::Get()->GetCurrentScene();
            return current != nullptr && QZScreenManager::Get()->GetTopScreen() == current
                   && current->IsInputEnabled() && !QZScreenManager::Get()->IsBusy();
        },
        10000));
    QZScene* current = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(Narrow(current->GetSceneId()), "case01/riverbank");
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
}

// Setting a viewpoint up again restarts the scene audio without a second
// frame listener, and says nothing about listeners.
TEST_F(HotspotRoadTest, AViewpointSetUpLogsNoListenerFault)
{
    testlog::Clear();
    fpScene->SetViewpoint(LString(u"vp02"));
    fpScene->SetViewpoint(LString(u"vp01"));
    Frames(100);
    for (const std::string& line : testlog::Lines())
        EXPECT_EQ(line.find("istener"), std::string::npos) << line;
}

// Talk runs the witness's interview from its opening lines (the cut, the
// detective's badge and lip sync, both subtitles) over a topic answered in
// the interface drawn over the scene, to the exit line; the scene then has
// its input back and the pose ended.
TEST_F(HotspotRoadTest, TalkRunsTheWitnessInterviewToItsEnd)
{
    FaceGroundPoint("witness");
    OpenOn(WitnessSpot());
    Choose(QZHotspot::kActionTalk);
    ASSERT_TRUE(FramesUntil([] { return BoolState(u"sta_interview_wit_intro01"); }));
    QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
    ASSERT_NE(interview, nullptr);
    EXPECT_TRUE(interview->IsBusy());
    EXPECT_FALSE(fpScene->IsInputEnabled());
    ASSERT_TRUE(FramesUntil([this] { return fpScene->GetCutCamera() != nullptr; }));
    ASSERT_TRUE(FramesUntil([] { return BoolState(u"sta_interview_det_intro01"); }));
    EXPECT_FALSE(BoolState(u"sta_interview_wit_intro01"));
    EXPECT_TRUE(Player()->IsPocketPending());
    EXPECT_NE(Player()->GetLipSyncPlayer(), nullptr);
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_witness_intro_done"); }));
    ASSERT_TRUE(FramesUntil([interview] { return interview->GetInterfaceGroup()->IsLocalActive(); }));
    EXPECT_FALSE(interview->IsBusy());

    // The interface is drawn over the scene at the hotspot's position.
    LIRasterizer::Get()->Clear();
    fpScene->Render();
    LDisplayManager::Get()->Render();
    const LVector2 at = interview->GetInterfaceGroup()->GetGlobalPosition();
    EXPECT_EQ(Pixel(static_cast<int>(at.x) + 250, static_cast<int>(at.y) + 200), 0x3C342Cu);

    // A topic and a mode, clicked.
    LButton* row = interview->GetTopicArea()->GetButton(0);
    ASSERT_NE(row, nullptr);
    const LVector2 rowAt = row->GetGlobalPosition();
    Press(rowAt.x + 40, rowAt.y + 10);
    EXPECT_EQ(Narrow(interview->GetSelectedTopic()), "t1");
    LButton* conf = interview->GetModeButton(0);
    ASSERT_TRUE(conf->IsButtonEnabled());
    const float clock = Clock();
    Press(conf->GetGlobalPosition().x + 10, conf->GetGlobalPosition().y + 10);
    EXPECT_FLOAT_EQ(Clock() - clock, 3.0f);
    ASSERT_TRUE(FramesUntil([] { return EventSet(u"evt_witness_t1_done"); }));
    EXPECT_TRUE(BoolState(u"sta_witness_found_body"));
    EXPECT_EQ(Items("rope"), 1);
    EXPECT_FALSE(interview->IsBusy());

    LButton* exit = dynamic_cast<LButton*>(interview->GetInterfaceGroup()->GetMember(LString(u"btn_exit")));
    ASSERT_NE(exit, nullptr);
    Press(exit->GetGlobalPosition().x + 10, exit->GetGlobalPosition().y + 8);
    ASSERT_TRUE(FramesUntil([] { return BoolState(u"sta_interview_det_exit01"); }));
    ASSERT_TRUE(FramesUntil([this] { return fpScene->IsInputEnabled(); }));
    EXPECT_FALSE(fpScene->IsInterviewPose());
    EXPECT_FALSE(interview->GetInterfaceGroup()->IsLocalActive());
    EXPECT_EQ(fpScene->GetCutCamera(), nullptr);
}

// Talking to the witness again and leaving again: the second start is
// refused its started event and its interface's second place on the
// screen, one line each; the goodbye raises nothing, so leaving twice
// refuses nothing more.
TEST_F(HotspotRoadTest, TalkingAndLeavingAgainReportsOnlyTheRepeatedStart)
{
    FaceGroundPoint("witness");
    testlog::Clear();
    for (int talk = 0; talk < 2; ++talk) {
        SCOPED_TRACE(talk);
        OpenOn(WitnessSpot());
        Choose(QZHotspot::kActionTalk);
        ASSERT_TRUE(FramesUntil([] {
            QZInterview* current = QZInterviewManager::Get()->GetCurrentInterview();
            return current != nullptr && current->GetInterfaceGroup()->IsLocalActive();
        }));
        QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
        LButton* exit = dynamic_cast<LButton*>(interview->GetInterfaceGroup()->GetMember(LString(u"btn_exit")));
        ASSERT_NE(exit, nullptr);
        Press(exit->GetGlobalPosition().x + 10, exit->GetGlobalPosition().y + 8);
        ASSERT_TRUE(FramesUntil([this, interview] {
            return fpScene->IsInputEnabled() && !interview->GetInterfaceGroup()->IsLocalActive();
        }));
    }
    std::vector<std::string> refused;
    for (const std::string& line : testlog::Lines())
        if (line.find("ID duplication") != std::string::npos)
            refused.push_back(line.substr(line.find(": ", line.find(".cpp")) + 2));
    EXPECT_THAT(refused, ::testing::UnorderedElementsAre(
                              "Add member failure. ID duplication: interviewgroup",
                              "AddEvent failure. ID duplication: evt_interviewint_riverbank_witness_started"));
}

// Giving the rope back is answered in the talk it opens: the witness's
// solved line with its subtitle, then the topic list with "The owner"
// offered in the list's band, clickable without scrolling. The give comes
// as a player makes it: "The rope" answered well opens the PDA, the rope's
// use puts it in the hand, and a click on the witness gives it.
TEST_F(HotspotRoadTest, GivingTheRopeIsAnsweredInTheTalkItOpens)
{
    QZInterview* interview = TalkSeated();
    ASSERT_NE(interview, nullptr);
    for (const char16_t* topic : {u"t1", u"t6"}) {
        ASSERT_TRUE(FramesUntil([interview] { return !interview->IsBusy(); }));
        interview->OnButtonEvent(LString(topic), 4);
        interview->OnButtonEvent(LString(u"mode_conf"), 4);
    }
    GiveTheRopeBack();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(EventSet(u"evt_witness_bargain_solved"));
    EXPECT_FALSE(BoolState(u"bargaining_int_riverbank_witness_active"));
    ASSERT_NE(interview->GetSequence(), nullptr);
    EXPECT_EQ(Narrow(interview->GetSequence()->GetName()), "bargainingsolved_int_riverbank_witness_done");
    EXPECT_TRUE(FramesUntil([] { return QZSubtitle::Get()->IsShown(); }, 1000));
    ASSERT_TRUE(FramesUntil([interview] { return interview->GetInterfaceGroup()->IsLocalActive(); }));
    EXPECT_TRUE(interview->IsRunning());
    EXPECT_TRUE(RowOffered(interview, "t9"));
}

// Every open topic of the witness's list is reached with the scroll bar's
// arrows clicked at a player's pace (quicker than the scene's double click),
// in the talk that first offers "The tapes" and in the one that follows the
// rope's return; that talk opens on its first row although the first was
// left scrolled.
TEST_F(HotspotRoadTest, TheArrowsReachEveryTopicAndATalkOpensOnItsFirstRow)
{
    QZInterview* interview = TalkSeated();
    ASSERT_NE(interview, nullptr);
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsBusy(); }));
    auto row = [interview](const char* apId) {
        QZInterviewTopicArea* area = interview->GetTopicArea();
        for (int i = 0; i < area->GetTopicCount(); ++i)
            if (Narrow(area->GetButton(i)->GetId()) == apId)
                return area->GetButton(i);
        return static_cast<LButton*>(nullptr);
    };
    auto click = [](LButton* apButton) {
        const LVector2 at = apButton->GetGlobalPosition();
        Press(at.x + 40, at.y + 10);
        Frames(400);
    };
    // Clicks on the down arrow, 0.24 s apart, until the row is offered in the
    // band; how many it took, or -1.
    auto scrollTo = [interview](const char* apId) {
        LButton* down = dynamic_cast<LButton*>(
            interview->GetScrollBar()->GetGroup()->GetMember(LString(u"btnarrowdn")));
        for (int clicks = 0; down != nullptr && clicks <= 12; ++clicks) {
            if (RowOffered(interview, apId))
                return clicks;
            const LVector2 at = down->GetGlobalPosition();
            MoveTo(at.x + 5, at.y + 5);
            Frames(48, 16);
            LMouse::Get()->ButtonDown(1);
            Frames(96, 16);
            LMouse::Get()->ButtonUp(1);
            Frames(96, 16);
        }
        return -1;
    };
    click(row("t1"));
    click(interview->GetModeButton(0));
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsBusy() && EventSet(u"evt_witness_t1_done"); }));
    // Eight rows: "The tapes" lies below "The rope", 30 under the band.
    EXPECT_FALSE(RowOffered(interview, "t8"));
    EXPECT_EQ(scrollTo("t8"), 3);
    click(row("t6"));
    click(interview->GetModeButton(0));
    GiveTheRopeBack();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([interview] { return interview->GetInterfaceGroup()->IsLocalActive(); }));

    // Nine rows, "The owner" first at the band's top.
    EXPECT_EQ(interview->GetTopicArea()->GetScrollBar()->GetContentOffset(), 0);
    EXPECT_TRUE(RowOffered(interview, "t9"));
    EXPECT_EQ(row("t9")->GetGlobalPosition().y, interview->GetTopicArea()->GetGlobalPosition().y);
    // 12 units a click: five bring "The tapes", 240 down the list, to the
    // band's foot.
    EXPECT_EQ(scrollTo("t8"), 5);
    click(row("t8"));
    EXPECT_EQ(Narrow(interview->GetSelectedTopic()), "t8");
    // The scene has its double clicks back once the talk is over.
    EXPECT_FALSE(LMouse::Get()->IsDoubleClickEnabled());
    interview->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([this] { return fpScene->IsInputEnabled(); }));
    EXPECT_TRUE(LMouse::Get()->IsDoubleClickEnabled());
}

} // namespace VEXA_FILE_NAMESPACE
