// The program run in process on the sample data with the real scene: a new
// game from the main menu, the opening movie skipped, the case selection over
// the precinct, the first case chosen and its movie skipped, the riverbank's
// title card, then the riverbank itself, played with synthetic input on the
// manual clock until the window is closed.
#include "Entry.h"
#include "GraphicsFixture.h"
#include "SampleData.h"
#include "ScenePlaces.h"
#include "pda/QZPhone.h"
#include "TestLog.h"
#include "TestText.h"
#include "testing.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LToolTipManager.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "LPolygon.h"
#include "LVector3.h"
#include "LIMatrixUtil.h"
#include "LMatrix.h"
#include "Render/LCamera.h"
#include "QZScreenManager.h"
#include "Render/LAnimationSlot.h"
#include "Render/LINavigation.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "Render/LISteering.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"
#include "menu/QZCaseSelection.h"
#include "menu/QZMainMenu.h"
#include "menu/QZSaveScreen.h"
#include "menu/QZLoadScreen.h"
#include "multicursor/QZMultiCursor.h"
#include "interview/QZInterview.h"
#include "pda/QZPDA.h"
#include "pda/QZPhoneDirectoryPanel.h"
#include "pda/QZPhonePanel.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZHotspot.h"
#include "scene/QZNavigation.h"
#include "scene/QZPlacard.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformWindow.h"
#include "ui/QZCutScenePlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

struct PixelReader : GraphicsTest {
    using GraphicsTest::Pixel;
    void TestBody() override {}
};

// What the run saw, copied out before the program shuts down.
struct Seen {
    std::vector<std::string> steps;
    bool precinctUnderSelection = false;
    bool cardShown = false;
    uint32_t cardPixel = 0xFFFFFFFF;
    bool sceneEnteredAtBlack = false;
    uint32_t vp01Pixel = 0;
    uint32_t vp01Background = 1;
    float startDistance = 1.0e9f;
    bool walked = false;
    bool turned = false;
    bool cursorOpened = false;
    bool linePlayed = false;
    bool witnessIdles = false;
    bool witnessGestured = false;
    std::string viewpoint;
    uint32_t vp02Pixel = 0;
    uint32_t vp02Background = 1;
    // The journey.
    float walkLength = 0.0f;
    float stopDistance = 1.0e9f;
    uint32_t floorBefore = 0;
    uint32_t floorAfter = 0;
    bool collected = false;
    bool closeUpShown = false;
    bool saveWritten = false;
    float loadDistance = 1.0e9f;
} gSeen;

HWND Window()
{
    auto* platform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
    return platform != nullptr && platform->GetWindow() != nullptr ? platform->GetWindow()->GetHandle() : nullptr;
}

float Now()
{
    return LITimer::Get() != nullptr ? LITimer::Get()->GetTime() : 0.0f;
}

QZScene* Scene()
{
    return QZSceneManager::Get() != nullptr ? QZSceneManager::Get()->GetCurrentScene() : nullptr;
}

bool IsScene(const char16_t* apId)
{
    QZScene* scene = Scene();
    return scene != nullptr && scene->GetSceneId() == LString(apId);
}

LVector3 NavigationPosition()
{
    QZNavigation* navigation = QZNavigation::GetExisting();
    return navigation != nullptr && navigation->GetNavigation() != nullptr ? navigation->GetNavigation()->GetPosition()
                                                                          : LVector3();
}

LVector3 Facing()
{
    QZNavigation* navigation = QZNavigation::GetExisting();
    return navigation != nullptr && navigation->GetSteering() != nullptr ? navigation->GetSteering()->GetDirection()
                                                                        : LVector3();
}

std::string StateText(const char16_t* apId)
{
    LIState* state = LStateManager::Get()->GetState(LString(apId));
    if (state == nullptr || state->GetType() != LIState::TYPE_STRING || state->GetValue() == nullptr)
        return std::string();
    return Narrow(*static_cast<const LString*>(state->GetValue()));
}

// Drawn last in every frame: moves the manual clock on, reads pixels once
// the frame is drawn, and plays the game through synthetic input. The
// opening (logo, new game, case selection, title card) is the same for
// every run; Play takes over once the riverbank is loaded. Only the frames
// of the steps that read a pixel are drawn on the device (ReadsPixels).
class Driver : public LIDisplayObject
{
public:
    explicit Driver(int aFrameLimit) : fFrameLimit(aFrameLimit) { SetId(LString(u"player_of_the_test")); }

    bool Render(LRenderer*) override
    {
        Drive();
        // The step the frame ends in decides whether the next is drawn.
        compat::testing::DrawFrames(ReadsPixels(fStep));
        return true;
    }

protected:
    static constexpr int kOpeningSteps = 7;

    // Whether Play may read a pixel in the step.
    virtual bool ReadsPixels(int aStep) const { return aStep == 6; }

private:
    void Drive()
    {
        compat::testing::AdvanceManualTime(20);
        // A window made after an earlier run's in the same process gets the
        // focus its input devices need, and the synthetic pointer keeps its
        // place from that run: a motion of nothing tells the new mouse where
        // it is, so that the clicks below, made relative to it, land.
        if (++fFrames == 1) {
            compat::testing::GiveFocus(Window());
            compat::testing::MoveMouse(Window(), 0, 0);
            return;
        }
        if (!fPendingKey.empty()) {
            compat::testing::KeyUp(Window(), fPendingKey.c_str());
            fPendingKey.clear();
            return;
        }
        if (fPendingRelease) {
            fPendingRelease = false;
            compat::testing::ReleaseButton(Window(), compat::testing::MouseButton::Left);
            return;
        }
        if (fPendingPress) {
            fPendingPress = false;
            compat::testing::PressButton(Window(), compat::testing::MouseButton::Left);
            fPendingRelease = true;
            return;
        }
        if (fFrames > fFrameLimit) { // give up where it stands
            Close();
            return;
        }
        if (fStep < kOpeningSteps)
            Opening();
        else
            Play();
    }

protected:
    virtual void Play() = 0;

    void Next(const char* apStep)
    {
        gSeen.steps.push_back(apStep);
        ++fStep;
        fSince = Now();
    }
    float Elapsed() const { return Now() - fSince; }
    // The middle of the current viewpoint's hotspot, where the data places it.
    static LVector2 Spot(const char* apId) { return sceneplaces::Middle(apId); }
    void Click(const LVector2& aAt) { Click(aAt.x, aAt.y); }
    // The pointer goes there now; the button is pressed and released on the
    // next two frames.
    void Click(float aX, float aY)
    {
        const LVector2 at = LMouse::Get()->GetPosition();
        compat::testing::MoveMouse(Window(), int(std::lround(aX - at.x)), int(std::lround(aY - at.y)));
        fPendingPress = true;
    }
    // Clicks the middle of the open action cursor's button of the action.
    bool ClickAction(int aAction)
    {
        LButton* button = QZMultiCursor::Get()->GetButton(aAction);
        if (button == nullptr)
            return false;
        LPolygon boundary;
        LVector2 centre = button->GetGlobalPosition();
        if (button->GetBoundaryPolygon(boundary) && boundary.GetNumPoints() > 0) {
            LVector2 sum;
            for (int i = 0; i < boundary.GetNumPoints(); ++i)
                sum = sum + boundary.GetPoint(i);
            centre = LVector2(sum.x / boundary.GetNumPoints(), sum.y / boundary.GetNumPoints());
        }
        Click(centre.x, centre.y);
        return true;
    }
    // The key goes down now and up on the next frame, as a hand holds it.
    void Key(const char* apName)
    {
        compat::testing::KeyDown(Window(), apName);
        fPendingKey = apName;
    }
    void Space() { Key("Space"); }
    void Close()
    {
        if (!fClosed)
            compat::testing::RequestClose(Window());
        fClosed = true;
    }
    // Waits aSeconds at most for the condition; otherwise notes the step
    // that failed and closes the window.
    bool Until(bool aCondition, float aSeconds, const char* apFailed)
    {
        if (aCondition)
            return true;
        if (Elapsed() > aSeconds) {
            Next(apFailed);
            Close();
        }
        return false;
    }
    QZScreen* Top() { return QZScreenManager::Get()->GetTopScreen(); }
    bool Idle() { return !QZScreenManager::Get()->IsBusy(); }

    void Opening()
    {
        QZCutScenePlayer* cutScenes = QZCutScenePlayer::Get();
        switch (fStep) {
        case 0: // the logo, skipped
            if (Elapsed() > 0.7f) {
                Space();
                Next("logo");
            }
            break;
        case 1: // the main menu, faded in: new game
            if (Top() == QZMainMenu::Get() && Elapsed() > 1.0f) {
                Click(400.0f, 170.0f);
                Next("new_game");
            }
            break;
        case 2: // the opening movie, skipped
            if (Top() == cutScenes && cutScenes->GetPlaying() == LString(u"000_all.bik") && Elapsed() > 0.8f) {
                Space();
                Next("000_all");
            }
            break;
        case 3: // the precinct under the case selection: the first case
            // Clicks are ignored while the screen still fades in.
            if (IsScene(u"precinct") && Top() == QZCaseSelection::Get() && !QZScreenManager::Get()->IsBusy() &&
                QZCaseSelection::Get()->GetLayout() != nullptr) {
                gSeen.precinctUnderSelection = QZScreenManager::Get()->FindScreen(Scene()) == 0;
                LIDisplayObject* button = QZCaseSelection::Get()->GetLayout()->GetMember(LString(u"case1_select"));
                if (button == nullptr)
                    break;
                const LVector2 at = button->GetGlobalPosition();
                Click(at.x + 60.0f, at.y + 20.0f);
                Next("case1_select");
            }
            break;
        case 4: // the case's movie, skipped
            if (Top() == cutScenes && cutScenes->GetPlaying() == LString(u"152_all.bik") && Elapsed() > 0.8f) {
                Space();
                Next("152_all");
            }
            break;
        case 5: // the title card
            if (Top() == QZPlacard::Get() && QZPlacard::Get()->GetCard() != nullptr) {
                if (Elapsed() > 0.1f && !gSeen.cardShown) {
                    gSeen.cardShown = true;
                    Next("card");
                }
            }
            break;
        case 6:
            if (Elapsed() > 0.35f && gSeen.cardPixel == 0xFFFFFFFF)
                gSeen.cardPixel = PixelReader::Pixel(5, 5);
            if (IsScene(u"case01/riverbank") && Top() == Scene()) {
                gSeen.sceneEnteredAtBlack = !Scene()->IsEntered();
                Next("riverbank_loaded");
            }
            break;
        default:
            break;
        }
    }

    int fFrames = 0;
    int fFrameLimit;
    int fStep = 0;
    float fSince = 0.0f;
    bool fPendingPress = false;
    bool fPendingRelease = false;
    std::string fPendingKey;
    bool fClosed = false;
};

// The first road: the drawer looked at, the witness idling and gesturing,
// the way to vp02.
class Player : public Driver
{
public:
    Player() : Driver(6000) {}

private:
    bool ReadsPixels(int aStep) const override { return aStep == 7 || aStep == 12 || Driver::ReadsPixels(aStep); }

    void Play() override
    {
        switch (fStep) {
        case 7: // faded in at vp01: the player at his start waypoint
            if (Scene() != nullptr && Scene()->IsEntered() && Elapsed() > 1.0f) {
                gSeen.vp01Pixel = PixelReader::Pixel(5, 5);
                gSeen.vp01Background = sceneplaces::PicturePixel(u"//scenes/case01/riverbank/bg_vp01.tga", 5, 5);
                const LVector3 at = NavigationPosition();
                gSeen.startDistance = std::hypot(at.x - -400.0f, at.y - 400.0f);
                fStart = at;
                fFacing = Facing();
                Click(Spot("drawer"));
                Next("drawer");
            }
            break;
        case 8: { // the walk and the turn, then the action cursor
            const LVector3 at = NavigationPosition();
            if (std::hypot(at.x - fStart.x, at.y - fStart.y) > 0.1f)
                gSeen.walked = true;
            const LVector3 facing = Facing();
            if (std::fabs(facing.x - fFacing.x) + std::fabs(facing.y - fFacing.y) + std::fabs(facing.z - fFacing.z) >
                0.05f)
                gSeen.turned = true;
            QZMultiCursor* cursor = QZMultiCursor::Get();
            if (cursor->IsOpen() && Elapsed() > 0.5f) {
                gSeen.cursorOpened = true;
                if (!ClickAction(5))
                    break;
                Next("look");
            } else if (Elapsed() > 15.0f) {
                Next("no_cursor");
                Close();
            }
            break;
        }
        case 9: // the look line
            if (LEventManager::Get()->IsEventSet(LString(u"evt_drawer_drawer01_played"))) {
                gSeen.linePlayed = true;
                Next("line");
            } else if (Elapsed() > 5.0f) {
                Next("no_line");
                Close();
            }
            break;
        case 10: { // the witness idles, and gestures within its interval
            QZCharacter* witness = Scene()->FindCharacter(LString(u"venn"));
            if (witness == nullptr) {
                Next("no_witness");
                Close();
                break;
            }
            LAnimationSlot* primary = witness->GetAnimationSlot(0);
            if (primary != nullptr && primary->clip == witness->GetIdleAnimation())
                gSeen.witnessIdles = true;
            for (int i = 1; i < 7; ++i) {
                LAnimationSlot* slot = witness->GetAnimationSlot(i);
                if (slot != nullptr && slot->clip != nullptr)
                    gSeen.witnessGestured = true;
            }
            // The exit is clicked once the 3-second look line is over: a
            // click while it plays does not take the player to the exit.
            if ((gSeen.witnessGestured && Elapsed() > 3.5f) || Elapsed() > 6.0f) {
                // The exit opens once the table was searched.
                LEventManager::Get()->AddEvent(LString(u"evt_table_collected"), 0, true);
                Click(Spot("exit_vp02"));
                Next("exit");
            }
            break;
        }
        case 11: // faded over to vp02
            if (StateText(u"sta_currentviewpoint") == "vp02" && Elapsed() > 0.2f) {
                fSince = Now();
                ++fStep;
            } else if (Elapsed() > 20.0f) {
                Next("no_vp02");
                Close();
            }
            break;
        case 12:
            if (Elapsed() > 1.5f) {
                gSeen.viewpoint = StateText(u"sta_currentviewpoint");
                gSeen.vp02Pixel = PixelReader::Pixel(5, 5);
                gSeen.vp02Background = sceneplaces::PicturePixel(u"//scenes/case01/riverbank/bg_vp02.tga", 5, 5);
                Next("vp02");
                Close();
            }
            break;
        default:
            break;
        }
    }

    LVector3 fStart;
    LVector3 fFacing;
};

// The whole journey: a floor click across the room, the table collected
// with the camera, the drawer's close-up opened and left, the harbour and
// back, a save and a load through the PDA's "menu", and quit.
class Journey : public Driver
{
public:
    Journey() : Driver(15000) {}

private:
    // A point of the riverbank's floor far from the start, and the height
    // of the standing player's chest over it.
    static constexpr float kFloorX = 0.0f, kFloorZ = -300.0f, kChest = 120.0f;

    // Where a point of the scene shows on the screen.
    static LVector2 Project(float aX, float aY, float aZ)
    {
        LMatrix viewProjection;
        MatrixMultiply(&viewProjection, &Scene()->GetCamera()->GetView(), &Scene()->GetCamera()->GetProjection());
        const LVector3 point(aX, aY, aZ);
        LVector3 clip;
        Vec3TransformCoord(&clip, &viewProjection, &point);
        return LVector2((clip.x + 1.0f) * 400.0f, (1.0f - clip.y) * 300.0f);
    }
    static uint32_t ChestPixel()
    {
        const LVector2 at = Project(kFloorX, kChest, kFloorZ);
        return PixelReader::Pixel(int(std::lround(at.x)), int(std::lround(at.y)));
    }
    static bool HotspotTakesClicks(const char* apId)
    {
        LVector* hotspots = Scene() != nullptr ? Scene()->GetHotspots() : nullptr;
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
            auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
            if (Narrow(hotspot->GetId()) == apId)
                return hotspot->IsMouseRegistered();
        }
        return false;
    }

    bool SceneTakesInput(const char16_t* apId)
    {
        return IsScene(apId) && Top() == Scene() && Scene()->IsEntered() && Scene()->IsInputEnabled() && Idle();
    }
    void OpenPDAMenu()
    {
        Click(sceneplaces::OnBar(u"maximize"));
    }
    void ClickPDAMenu()
    {
        const LVector2 at = QZPDA::Get()->GetGroup()->GetLocalPosition();
        Click(at.x + 30.0f, at.y + 80.0f + 34.0f * 4); // "menu"
    }
    bool MenuShown() { return Top() == QZMainMenu::Get() && Idle() && Elapsed() > 1.5f; }

    bool ReadsPixels(int aStep) const override { return aStep == 7 || aStep == 8 || Driver::ReadsPixels(aStep); }

    void Play() override
    {
        switch (fStep) {
        case 7: // faded in at vp01: a floor click across the room
            if (Until(SceneTakesInput(u"case01/riverbank") && Elapsed() > 1.0f, 10.0f, "no_riverbank")) {
                gSeen.floorBefore = ChestPixel();
                fStart = NavigationPosition();
                const LVector2 floor = Project(kFloorX, 0.0f, kFloorZ);
                Click(floor.x, floor.y);
                Next("floor");
            }
            break;
        case 8: { // he walks there and stands still
            const LVector3 at = NavigationPosition();
            const float moved = std::hypot(at.x - fLast.x, at.y - fLast.y);
            fLast = at;
            fStill = moved < 0.01f ? fStill + 1 : 0;
            if (Until(Elapsed() > 1.0f && fStill > 25, 20.0f, "no_stop")) {
                const LVector3 target = QZNavigation::Get()->GetNavigation()->GetTarget();
                gSeen.stopDistance = std::hypot(at.x - target.x, at.y - target.y);
                gSeen.walkLength = std::hypot(at.x - fStart.x, at.y - fStart.y);
                gSeen.floorAfter = ChestPixel();
                Click(Spot("table"));
                Next("table");
            }
            break;
        }
        case 9: // the action cursor: collect
            if (Until(QZMultiCursor::Get()->IsOpen() && Elapsed() > 0.8f, 20.0f, "no_table_cursor") &&
                ClickAction(2))
                Next("collect");
            break;
        case 10: // the camera is used on the table; the hotspots come back
            if (Until(LEventManager::Get()->IsEventSet(LString(u"evt_table_collected")) &&
                          SceneTakesInput(u"case01/riverbank") && HotspotTakesClicks("drawer") && Elapsed() > 0.5f,
                      15.0f, "not_collected")) {
                gSeen.collected = true;
                Click(Spot("drawer"));
                Next("drawer");
            }
            break;
        case 11: // the action cursor: use
            if (Until(QZMultiCursor::Get()->IsOpen() && Elapsed() > 0.8f, 20.0f, "no_drawer_cursor") &&
                ClickAction(1))
                Next("use");
            break;
        case 12: // the close-up, shown, then left by its back button
            if (Until(dynamic_cast<QZCloseUp*>(Top()) != nullptr && Idle() && Elapsed() > 1.5f, 10.0f,
                      "no_closeup")) {
                gSeen.closeUpShown = true;
                Click(770.0f, 70.0f);
                Next("closeup");
            }
            break;
        case 13: // back in the riverbank: the exit to the harbour
            if (Until(SceneTakesInput(u"case01/riverbank") && HotspotTakesClicks("exit_harbour") && Elapsed() > 0.5f,
                      10.0f, "closeup_not_left")) {
                Click(Spot("exit_harbour"));
                Next("to_harbour");
            }
            break;
        case 14: // in the harbour: the exit back
            if (Until(SceneTakesInput(u"case01/harbour") && HotspotTakesClicks("exit_riverbank") && Elapsed() > 0.5f,
                      30.0f, "no_harbour")) {
                Click(Spot("exit_riverbank"));
                Next("to_riverbank");
            }
            break;
        case 15: // back in the riverbank: the PDA
            if (Until(SceneTakesInput(u"case01/riverbank") && Elapsed() > 0.5f, 30.0f, "no_way_back")) {
                fStood = NavigationPosition();
                OpenPDAMenu();
                Next("pda");
            }
            break;
        case 16: // its "menu", once it is open and takes clicks
            if (Elapsed() > 6.0f && QZPDA::Get()->IsOpen()) {
                ClickPDAMenu();
                Next("menu");
            }
            break;
        case 17: // the main menu: save
            if (Until(MenuShown(), 15.0f, "no_menu")) {
                Click(400.0f, 320.0f);
                Next("save");
            }
            break;
        case 18: // the save screen: a name and "save"
            if (Until(Top() == QZSaveScreen::Get() && Idle() && Elapsed() > 1.0f, 10.0f, "no_save_screen")) {
                Key("A");
                fSince = Now();
                ++fStep;
            }
            break;
        case 19:
            if (Elapsed() > 0.2f) {
                Key("B");
                fSince = Now();
                ++fStep;
            }
            break;
        case 20:
            if (Elapsed() > 0.2f) {
                Click(400.0f, 420.0f);
                Next("saved");
            }
            break;
        case 21: // back in the main menu: load
            if (Until(MenuShown(), 15.0f, "no_menu_after_save")) {
                gSeen.saveWritten = std::filesystem::exists("data/game/game1.dat");
                Click(400.0f, 270.0f);
                Next("load");
            }
            break;
        case 22: // the load screen: the first save
            if (Until(Top() == QZLoadScreen::Get() && Idle() && Elapsed() > 1.0f, 10.0f, "no_load_screen")) {
                Click(105.0f, 125.0f);
                Next("slot");
            }
            break;
        case 23:
            if (Elapsed() > 0.3f) {
                Click(660.0f, 560.0f);
                Next("loading");
            }
            break;
        case 24: // the riverbank again, the player where he stood
            if (Until(SceneTakesInput(u"case01/riverbank") && Elapsed() > 1.0f, 30.0f, "not_loaded")) {
                const LVector3 at = NavigationPosition();
                gSeen.loadDistance = std::hypot(at.x - fStood.x, at.y - fStood.y);
                OpenPDAMenu();
                Next("loaded");
            }
            break;
        case 25:
            if (Elapsed() > 6.0f && QZPDA::Get()->IsOpen()) {
                ClickPDAMenu();
                Next("menu_again");
            }
            break;
        case 26: // quit, and yes
            if (Until(MenuShown(), 15.0f, "no_menu_to_quit")) {
                LIDisplayObject* quit = QZMainMenu::Get()->GetLayout()->GetMember(LString(u"mainmenu_buttons.quit"));
                if (quit == nullptr) {
                    Next("no_quit_button");
                    Close();
                    break;
                }
                const LVector2 at = quit->GetPosition();
                Click(at.x + 100.0f, at.y + 20.0f);
                Next("quit");
            }
            break;
        case 27:
            if (Elapsed() > 1.0f) {
                Click(271.0f + 30.0f + 40.0f, 199.0f + 162.0f + 12.0f); // "yes"
                Next("yes");
            }
            break;
        case 28: // the program ends by itself
            Until(false, 10.0f, "still_running");
            break;
        default:
            break;
        }
    }

    LVector3 fStart;
    LVector3 fLast;
    LVector3 fStood;
    int fStill = 0;
};

// A call from the PDA's directory to the riverbank's witness: the PDA
// opened through the bar, the phone's directory, the witness's call
// button; the PDA shrunk into the corner under the phone interview, the
// interview left by its exit button, the PDA grown back and the list shown
// again, each read back from the drawn frame.
struct CallSeen {
    LVector2 before;
    LVector2 shrunk;
    LVector2 grown;
    float shrunkScale = 0.0f;
    float grownScale = 0.0f;
    uint32_t caseBefore = 0;
    uint32_t caseShrunk = 0;
    uint32_t oldPlaceShrunk = 0;
    uint32_t caseGrown = 0;
    bool phoneCall = false;
    bool startedEvent = true;
    bool listed = false;
} gCall;

class Caller : public Driver
{
public:
    Caller() : Driver(8000) {}

private:
    // The middle of case 1's picture, (320, 14) and 100 x 40 in the PDA.
    static LVector2 CaseMiddle(const LVector2& aPDA, float aScale)
    {
        return LVector2(aPDA.x + 370.0f * aScale, aPDA.y + 34.0f * aScale);
    }
    static uint32_t PixelAt(const LVector2& aAt) { return PixelReader::Pixel(int(aAt.x), int(aAt.y)); }
    static LDisplayGroup* PDAGroup() { return QZPDA::Get()->GetGroup(); }
    static QZPhonePanel* Phone() { return static_cast<QZPhonePanel*>(QZPDA::Get()->GetPanel(LString(u"phone"))); }
    static QZPhoneDirectoryPanel* Directory() { return Phone() != nullptr ? Phone()->GetDirectory() : nullptr; }
    static float ScaleOf(LIDisplayObject* apObject)
    {
        LVector2 scale;
        apObject->GetLocalScale(scale);
        return scale.x;
    }
    // Clicks a few pixels inside the object's top left corner.
    bool ClickInside(LIDisplayObject* apObject)
    {
        if (apObject == nullptr)
            return false;
        const LVector2 at = apObject->GetGlobalPosition();
        Click(at.x + 5.0f, at.y + 5.0f);
        return true;
    }

    bool ReadsPixels(int aStep) const override
    {
        return aStep == 10 || aStep == 11 || aStep == 13 || Driver::ReadsPixels(aStep);
    }

    void Play() override
    {
        QZPhoneDirectoryPanel* directory = Directory();
        switch (fStep) {
        case 7: // the riverbank takes input: the bar's "maximize"
            if (Until(IsScene(u"case01/riverbank") && Top() == Scene() && Scene()->IsInputEnabled() && Idle() &&
                          Elapsed() > 1.0f,
                      10.0f, "no_riverbank")) {
                Click(sceneplaces::OnBar(u"maximize"));
                Next("pda");
            }
            break;
        case 8: // the PDA's "phone", once it takes clicks
            if (Elapsed() > 6.0f && QZPDA::Get()->IsOpen()) {
                const LVector2 at = PDAGroup()->GetLocalPosition();
                Click(at.x + 30.0f, at.y + 80.0f + 34.0f * 2);
                Next("phone");
            }
            break;
        case 9: // the phone's menu: "directory"
            if (Until(QZPDA::Get()->GetCurrentPanel() == Phone() && Elapsed() > 0.5f, 5.0f, "no_phone") &&
                ClickInside(Phone()->GetPhoneGroup()->GetMember(LString(u"phonemenu.directory"))))
                Next("directory");
            break;
        case 10: // the witness's call button
            if (Until(directory->GetContent() != nullptr && Elapsed() > 0.5f, 5.0f, "no_directory")) {
                gCall.before = PDAGroup()->GetLocalPosition();
                gCall.caseBefore = PixelAt(CaseMiddle(gCall.before, 1.0f));
                if (ClickInside(directory->GetContent()->GetMember(LString(u"d_witness"))))
                    Next("call");
            }
            break;
        case 11: // rung, shrunk: the phone interview starts
            if (Until(directory->GetInterview() != nullptr, 5.0f, "no_interview")) {
                QZInterview* interview = directory->GetInterview();
                gCall.phoneCall = interview->IsPhoneCall();
                gCall.startedEvent = LEventManager::Get()->IsEventSet(LString(u"evt_interview") +
                                                                      interview->GetName() + u"_started");
                gCall.shrunk = PDAGroup()->GetLocalPosition();
                gCall.shrunkScale = ScaleOf(PDAGroup());
                gCall.caseShrunk = PixelAt(CaseMiddle(gCall.shrunk, gCall.shrunkScale));
                gCall.oldPlaceShrunk = PixelAt(CaseMiddle(gCall.before, 1.0f));
                Next("interview");
            }
            break;
        case 12: { // its interface is up: the exit button
            QZInterview* interview = directory->GetInterview();
            LDisplayGroup* face = interview != nullptr ? interview->GetInterfaceGroup() : nullptr;
            if (Until(face != nullptr && face->IsLocalActive() && !interview->IsBusy() && Elapsed() > 0.5f, 30.0f,
                      "no_interface") &&
                ClickInside(face->GetMember(LString(u"btn_exit"))))
                Next("exit");
            break;
        }
        case 13: // the exit line, then the grow: the list is back
            if (Until(directory->GetInterview() == nullptr && directory->GetContent() != nullptr &&
                          !directory->IsGrowing(),
                      30.0f, "not_grown")) {
                gCall.grown = PDAGroup()->GetLocalPosition();
                gCall.grownScale = ScaleOf(PDAGroup());
                gCall.caseGrown = PixelAt(CaseMiddle(gCall.grown, 1.0f));
                gCall.listed = directory->GetContent()->GetMember(LString(u"d_witness")) != nullptr;
                Next("grown");
                Close();
            }
            break;
        default:
            break;
        }
    }
};

template <class T> class AddPlayer : public LFrameListener
{
public:
    void OnFrame() override
    {
        if (fpPlayer == nullptr) {
            fpPlayer = new T();
            fpPlayer->SetRelativeZ(1.0e7f);
            LDisplayManager::Get()->AddMember(fpPlayer);
        }
    }
    T* fpPlayer = nullptr;
};

// A live block of the memory manager: its payload and size, and whether the
// engine's or the game's positioned allocation made it (the standard
// library, the platform stand-in and the system's libraries allocate
// through the plain operators).
struct Block {
    const char* at;
    std::uint32_t size;
    bool positioned;
};

std::vector<Block> LiveBlockList()
{
    std::vector<Block> blocks;
    long long count = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 256; ++i) {
            const LHeap* heap = LMemoryManager::GetHeap(i);
            if (heap == nullptr || !heap->IsActive())
                continue;
            for (const LBlockHeader* header = heap->GetNewestBlock(); header != nullptr; header = header->older) {
                if (pass == 0)
                    ++count;
                else
                    blocks.push_back({reinterpret_cast<const char*>(header + 1), header->size, header->positioned != 0});
            }
        }
        // The list's own buffer is made before the walk that fills it.
        if (pass == 0)
            blocks.reserve(static_cast<std::size_t>(count) + 16);
    }
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.at < b.at; });
    return blocks;
}

// Of the blocks, the one holding the address, or null.
const Block* Holding(const std::vector<Block>& aBlocks, const void* apAddress)
{
    const char* address = static_cast<const char*>(apAddress);
    auto next = std::upper_bound(aBlocks.begin(), aBlocks.end(), address,
                                 [](const char* a, const Block& b) { return a < b.at; });
    if (next == aBlocks.begin())
        return nullptr;
    const Block& block = *(next - 1);
    return address < block.at + std::max<std::uint32_t>(block.size, 1) ? &block : nullptr;
}

// The blocks reachable from the roots through pointers held in the blocks
// (any aligned word that points into one of them).
std::vector<const Block*> Reachable(const std::vector<Block>& aBlocks, const std::vector<const void*>& aRoots)
{
    std::vector<const Block*> found;
    std::vector<const Block*> work;
    auto visit = [&](const void* apAddress) {
        const Block* block = Holding(aBlocks, apAddress);
        if (block != nullptr && std::find(found.begin(), found.end(), block) == found.end()) {
            found.push_back(block);
            work.push_back(block);
        }
    };
    for (const void* root : aRoots)
        visit(root);
    while (!work.empty()) {
        const Block* block = work.back();
        work.pop_back();
        for (std::uint32_t offset = 0; offset + sizeof(void*) <= block->size; offset += sizeof(void*)) {
            const void* word = nullptr;
            std::memcpy(&word, block->at + offset, sizeof(word));
            visit(word);
        }
    }
    return found;
}

class SampleCaseTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        ASSERT_TRUE(sampledata::ProgramFolder());
        compat::testing::SetManualTime(1000);
        compat::testing::RunMixerOnManualClock(true);
    }
    void TearDown() override
    {
        compat::testing::RunMixerOnManualClock(false);
        compat::testing::UseSystemTime();
        // The program's window class ends with the process; the next test of
        // the same process registers its own.
        compat::testing::EndWindows();
        LogTest::TearDown();
    }
};

TEST_F(SampleCaseTest, NewGameToTheRiverbankAndThroughIt)
{
    gSeen = Seen();
    AddPlayer<Player> adder;
    LFrameManager::Get()->AddListener(&adder, 0.0f);

    const std::vector<Block> before = LiveBlockList();
    EXPECT_EQ(GameMain(nullptr, "", 1), 0);
    const std::vector<Block> after = LiveBlockList();

    const std::vector<std::string> expected = {"logo", "new_game", "000_all", "case1_select", "152_all", "card",
                                               "riverbank_loaded", "drawer", "look", "line", "exit", "vp02"};
    EXPECT_EQ(gSeen.steps, expected);
    EXPECT_TRUE(gSeen.precinctUnderSelection);
    EXPECT_TRUE(gSeen.cardShown);
    EXPECT_EQ(gSeen.cardPixel, 0x000000u);
    EXPECT_TRUE(gSeen.sceneEnteredAtBlack);
    EXPECT_EQ(gSeen.vp01Pixel, gSeen.vp01Background);
    EXPECT_LT(gSeen.startDistance, 0.01f);
    EXPECT_TRUE(gSeen.walked);
    EXPECT_TRUE(gSeen.turned);
    EXPECT_TRUE(gSeen.cursorOpened);
    EXPECT_TRUE(gSeen.linePlayed);
    EXPECT_TRUE(gSeen.witnessIdles);
    EXPECT_TRUE(gSeen.witnessGestured);
    EXPECT_EQ(gSeen.viewpoint, "vp02");
    EXPECT_EQ(gSeen.vp02Pixel, gSeen.vp02Background);

    // What the engine and the game allocated and still hold after the
    // shut-down is only what they keep for the program's life: the tooltip
    // manager with its table (never destroyed), the phone with its message
    // table (no cleaner owns it; it lives until the program ends) and the
    // property lists' default delimiter (a static). Blocks of the system's libraries (the
    // graphics driver's code generator), of the platform stand-in (the
    // window and its class end with the process) and of the standard
    // library come through the plain operators and are not looked at.
    std::vector<Block> made;
    for (const Block& block : after) {
        const bool old = std::binary_search(before.begin(), before.end(), block,
                                            [](const Block& a, const Block& b) { return a.at < b.at; });
        if (block.positioned && !old)
            made.push_back(block);
    }
    // What the kept objects hold is followed through every live block: an
    // earlier test of the same process may have made the tooltip manager
    // already, so that only its newer blocks are the session's.
    LPropertyList list;
    const std::vector<const void*> kept = {LToolTipManager::Get(), list.GetDelimiter().GetChars(),
                                           QZPhone::GetExisting()};
    const std::vector<const Block*> reachable = Reachable(after, kept);
    EXPECT_NE(Holding(after, LToolTipManager::Get()), nullptr);
    for (const Block& block : made) {
        const Block* live = Holding(after, block.at);
        if (std::find(reachable.begin(), reachable.end(), live) != reachable.end())
            continue;
        char bytes[3 * 16 + 1] = {};
        for (std::uint32_t i = 0; i < block.size && i < 16; ++i)
            std::snprintf(bytes + 3 * i, 4, "%02x ", static_cast<unsigned char>(block.at[i]));
        ADD_FAILURE() << "still allocated after shut-down: " << block.size << " bytes: " << bytes;
    }

    // The heap table and the leak report close the log.
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), ::testing::HasSubstr("Unavailable in release mode."));

    // The session writes no failure line but those the game prescribes for
    // what it meets on a first run: source file and message.
    const std::pair<std::string, std::string> prescribed[] = {
        // No options were saved yet.
        {"game/util/QZOptions.cpp", "Error opening .options file during load"},
        // The PDA's log panel has no set-up.
        {"game/pda/QZLogPanel.cpp", "NYI."},
        // Text areas of the interface ask for a height.
        {"vexa/Gdi/LTextArea.cpp", "SetHeight not yet implemented."},
        // Scene-graph nodes are restorables that are never registered.
        {"vexa/object/LRestoreManager.cpp", "RemoveRestorable failure. Not found."},
        // Sound players, faders, scroll bars and the debug console leave the
        // frame manager unconditionally when deleted.
        {"vexa/stdlib/LFrameManager.cpp", "Remove listener error."},
    };
    for (const std::string& line : lines) {
        if (line.find("ERROR") == std::string::npos && line.find("ASSERT FAILURE") == std::string::npos)
            continue;
        bool known = false;
        for (const auto& allowed : prescribed) {
            const std::string& message = allowed.second;
            known = known || (line.find(allowed.first + ", ") != std::string::npos && line.size() >= message.size() &&
                              line.compare(line.size() - message.size(), message.size(), message) == 0);
        }
        EXPECT_TRUE(known) << line;
    }
}

// The program's own entry on a copy of the sample data, played through to
// the end: every step taken, the player stopping where clicked (and seen
// there), a save and a load putting him back where he stood, quit with 0,
// and no failure line in the log.
TEST_F(SampleCaseTest, AJourneyThroughTheCaseSavedLoadedAndQuit)
{
    gSeen = Seen();
    AddPlayer<Journey> adder;
    LFrameManager::Get()->AddListener(&adder, 0.0f);

    EXPECT_EQ(GameMain(nullptr, "", 1), 0);

    const std::vector<std::string> expected = {
        "logo", "new_game", "000_all", "case1_select", "152_all", "card", "riverbank_loaded", "floor", "table",
        "collect", "drawer", "use", "closeup", "to_harbour", "to_riverbank", "pda", "menu", "save", "saved", "load",
        "slot", "loading", "loaded", "menu_again", "quit", "yes"};
    EXPECT_EQ(gSeen.steps, expected);
    EXPECT_GT(gSeen.walkLength, 300.0f);
    EXPECT_LE(gSeen.stopDistance, 4.0f);
    EXPECT_NE(gSeen.floorAfter, gSeen.floorBefore) << "the player stands over the clicked floor";
    EXPECT_TRUE(gSeen.collected);
    EXPECT_TRUE(gSeen.closeUpShown);
    EXPECT_TRUE(gSeen.saveWritten);
    EXPECT_LT(gSeen.loadDistance, 1.0f);

    // The failure lines the engine and the game are made to write on this
    // road: the first run has no options file, the first save finds no save
    // list (the save screen asks whether it exists), the title card's text areas
    // have no height, the PDA's log panel has no set-up, and 3-D nodes never
    // registered for saving say so when they are destroyed.
    // Besides, known faults being mended (frame listeners removed that were
    // never added, by sound players, faders, scroll bars and the debug
    // console when they are destroyed): drop an entry once its line is gone.
    // Each is a source position (or part of one) and a message.
    const std::pair<const char*, const char*> expectedFailures[] = {
        {"", "Error opening .options file during load"},
        {"", "SetHeight not yet implemented."},
        {"pda/QZLogPanel.cpp, ", "NYI."},
        {"", "RemoveRestorable failure. Not found."},
        {"stdlib/LFrameManager.cpp, 71: ", "Remove listener error."},
    };
    std::vector<std::string> failures;
    int missingFiles = 0;
    for (const std::string& line : LogLines()) {
        if (line.find("ERROR") == std::string::npos && line.find("ASSERT FAILURE") == std::string::npos)
            continue;
        // Only the save list is looked for and missing, once.
        if (line.find("FileExists failure. Error:2") != std::string::npos && ++missingFiles == 1)
            continue;
        bool expectedLine = false;
        for (const auto& [position, text] : expectedFailures)
            expectedLine = expectedLine || (line.find(position) != std::string::npos && line.find(text) != std::string::npos);
        if (!expectedLine)
            failures.push_back(line);
    }
    EXPECT_EQ(failures, std::vector<std::string>());
}

// The program on the sample data: a call to the witness from the PDA's
// directory, seen on screen from the ring to the list shown again.
TEST_F(SampleCaseTest, ACallFromThePDAsDirectoryToTheWitness)
{
    gSeen = Seen();
    gCall = CallSeen();
    AddPlayer<Caller> adder;
    LFrameManager::Get()->AddListener(&adder, 0.0f);

    EXPECT_EQ(GameMain(nullptr, "", 1), 0);

    const std::vector<std::string> expected = {"logo", "new_game", "000_all", "case1_select", "152_all", "card",
                                               "riverbank_loaded", "pda", "phone", "directory", "call",
                                               "interview", "exit", "grown"};
    EXPECT_EQ(gSeen.steps, expected);
    const uint32_t caseRed = 0x963C3Cu; // case 1's picture in the PDA
    EXPECT_EQ(gCall.caseBefore, caseRed);
    EXPECT_TRUE(gCall.phoneCall);
    EXPECT_FALSE(gCall.startedEvent);
    // Shrunk to 0.48, 4% of the way from (50, 50) back to where it stood.
    EXPECT_NEAR(gCall.shrunkScale, 0.48f, 1e-6f);
    EXPECT_EQ(gCall.shrunk, LVector2(float(int(50.0f + (gCall.before.x - 50.0f) * 0.04f)),
                                     float(int(50.0f + (gCall.before.y - 50.0f) * 0.04f))));
    EXPECT_EQ(gCall.caseShrunk, caseRed);
    EXPECT_NE(gCall.oldPlaceShrunk, caseRed);
    // Grown back to exactly where it stood.
    EXPECT_EQ(gCall.grownScale, 1.0f);
    EXPECT_EQ(gCall.grown, gCall.before);
    EXPECT_EQ(gCall.caseGrown, caseRed);
    EXPECT_TRUE(gCall.listed);
    // Neither the phone nor the interview had a failure to report.
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find("game/pda/QZPhone"), std::string::npos) << line;
        EXPECT_EQ(line.find("game/interview/"), std::string::npos) << line;
    }
}

} // namespace VEXA_FILE_NAMESPACE
