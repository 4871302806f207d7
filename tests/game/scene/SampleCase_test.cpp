// The program run in process on the sample data with the real scene: a new
// game from the main menu, the opening movie skipped, the case selection over
// the precinct, the first case chosen and its movie skipped, the riverbank's
// title card, then the riverbank itself, played with synthetic input on the
// manual clock until the window is closed.
#include "Entry.h"
#include "GraphicsFixture.h"
#include "SampleData.h"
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
#include "multicursor/QZMultiCursor.h"
#include "scene/QZCharacter.h"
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

namespace {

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
    float startDistance = 1.0e9f;
    bool walked = false;
    bool turned = false;
    bool cursorOpened = false;
    bool linePlayed = false;
    bool witnessIdles = false;
    bool witnessGestured = false;
    std::string viewpoint;
    uint32_t vp02Pixel = 0;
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
// the frame is drawn, and plays the game through synthetic input.
class Player : public LIDisplayObject
{
public:
    Player() { SetId(LString(u"player_of_the_test")); }

    bool Render(LRenderer*) override
    {
        compat::testing::AdvanceManualTime(20);
        ++fFrames;
        if (fPendingRelease) {
            fPendingRelease = false;
            compat::testing::ReleaseButton(Window(), compat::testing::MouseButton::Left);
            return true;
        }
        if (fPendingPress) {
            fPendingPress = false;
            compat::testing::PressButton(Window(), compat::testing::MouseButton::Left);
            fPendingRelease = true;
            return true;
        }
        if (fFrames > 6000) { // 2 minutes of game time: give up where it stands
            Close();
            return true;
        }
        Step();
        return true;
    }

private:
    void Next(const char* apStep)
    {
        gSeen.steps.push_back(apStep);
        ++fStep;
        fSince = Now();
    }
    float Elapsed() const { return Now() - fSince; }
    // The pointer goes there now; the button is pressed and released on the
    // next two frames.
    void Click(float aX, float aY)
    {
        const LVector2 at = LMouse::Get()->GetPosition();
        compat::testing::MoveMouse(Window(), int(std::lround(aX - at.x)), int(std::lround(aY - at.y)));
        fPendingPress = true;
    }
    void Space()
    {
        compat::testing::KeyDown(Window(), "Space");
        compat::testing::KeyUp(Window(), "Space");
    }
    void Close()
    {
        if (!fClosed)
            compat::testing::RequestClose(Window());
        fClosed = true;
    }
    QZScreen* Top() { return QZScreenManager::Get()->GetTopScreen(); }

    void Step()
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
        case 7: // faded in at vp01: the player at his start waypoint
            if (Scene() != nullptr && Scene()->IsEntered() && Elapsed() > 1.0f) {
                gSeen.vp01Pixel = PixelReader::Pixel(5, 5);
                const LVector3 at = NavigationPosition();
                gSeen.startDistance = std::hypot(at.x - -400.0f, at.y - 400.0f);
                fStart = at;
                fFacing = Facing();
                Click(160.0f, 450.0f); // the drawer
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
                LButton* look = cursor->GetButton(5);
                if (look == nullptr)
                    break;
                LPolygon boundary;
                LVector2 centre = look->GetGlobalPosition();
                if (look->GetBoundaryPolygon(boundary) && boundary.GetNumPoints() > 0) {
                    LVector2 sum;
                    for (int i = 0; i < boundary.GetNumPoints(); ++i)
                        sum = sum + boundary.GetPoint(i);
                    centre = LVector2(sum.x / boundary.GetNumPoints(), sum.y / boundary.GetNumPoints());
                }
                Click(centre.x, centre.y);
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
                Click(770.0f, 300.0f);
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
                Next("vp02");
                Close();
            }
            break;
        default:
            break;
        }
    }

    int fFrames = 0;
    int fStep = 0;
    float fSince = 0.0f;
    bool fPendingPress = false;
    bool fPendingRelease = false;
    bool fClosed = false;
    LVector3 fStart;
    LVector3 fFacing;
};

class AddPlayer : public LFrameListener
{
public:
    void OnFrame() override
    {
        if (fpPlayer == nullptr) {
            fpPlayer = new Player();
            fpPlayer->SetRelativeZ(1.0e7f);
            LDisplayManager::Get()->AddMember(fpPlayer);
        }
    }
    Player* fpPlayer = nullptr;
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
        // The program's own files (options, saves, shadow caches) go to a
        // copy; the rest is the sample data as it is.
        std::filesystem::create_directory("data");
        for (const auto& entry : std::filesystem::directory_iterator(sampledata::Folder())) {
            const std::string name = entry.path().filename().string();
            if (name == "game" || name == "meshes")
                std::filesystem::copy(entry.path(), "data/" + name, std::filesystem::copy_options::recursive);
            else
                std::filesystem::create_directory_symlink(entry.path(), "data/" + name);
        }
        compat::testing::SetManualTime(1000);
        compat::testing::RunMixerOnManualClock(true);
    }
    void TearDown() override
    {
        compat::testing::RunMixerOnManualClock(false);
        compat::testing::UseSystemTime();
        LogTest::TearDown();
    }
};

} // namespace

TEST_F(SampleCaseTest, NewGameToTheRiverbankAndThroughIt)
{
    AddPlayer adder;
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
    EXPECT_EQ(gSeen.vp01Pixel, 0x60A0E0u);
    EXPECT_LT(gSeen.startDistance, 0.01f);
    EXPECT_TRUE(gSeen.walked);
    EXPECT_TRUE(gSeen.turned);
    EXPECT_TRUE(gSeen.cursorOpened);
    EXPECT_TRUE(gSeen.linePlayed);
    EXPECT_TRUE(gSeen.witnessIdles);
    EXPECT_TRUE(gSeen.witnessGestured);
    EXPECT_EQ(gSeen.viewpoint, "vp02");
    EXPECT_EQ(gSeen.vp02Pixel, 0x80C0F0u);

    // What the engine and the game allocated and still hold after the
    // shut-down is only what they keep for the program's life: the tooltip
    // manager with its table (never destroyed) and the property lists'
    // default delimiter (a static). Blocks of the system's libraries (the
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
    LPropertyList list;
    const std::vector<const void*> kept = {LToolTipManager::Get(), list.GetDelimiter().GetChars()};
    const std::vector<const Block*> reachable = Reachable(made, kept);
    EXPECT_NE(Holding(made, LToolTipManager::Get()), nullptr);
    for (const Block& block : made) {
        if (std::find(reachable.begin(), reachable.end(), &block) != reachable.end())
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
