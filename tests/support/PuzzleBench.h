// The puzzle test bench: the real program started in process as its entry
// starts it, headless, on a mirror of the sample data, with the riverbank
// scene current and faded in. The manual clock drives the frames and the
// mixer (so a voice line ends after its length); the tests open a puzzle by
// setting its state, drive it with compat's synthetic mouse and read back
// the pixels of a frame drawn for the read (the frames run in between are not
// drawn: LazyDrawing.h); a test may ask for the real clock instead. Header only: it is compiled with the game's tests,
// which link the game layer.
//
// The mirror copies the player's folder, "meshes", "sounds", "scenes" and
// "textures/puzzles" (tests may change them) and links the rest of data/.
#pragma once

#include "Entry.h"
#include "GraphicsFixture.h"
#include "LazyDrawing.h"
#include "QZApp.h"
#include "QZScreenManager.h"
#include "SampleData.h"
#include "ScenePlaces.h"
#include "TestLog.h"
#include "TextReading.h"
#include "testing.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "Render/LGraphicsDX9.h"
#include "memory/LMemoryManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "menu/QZMainMenu.h"
#include "multicursor/QZMultiCursor.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LStateManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LITimer.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformWindow.h"
#include "ui/QZScreenFader.h"
#include "ui/QZSubtitle.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class PuzzleBench : public LogTest
{
protected:
    // Frames of the manual clock, in milliseconds.
    static constexpr int kFrameMs = 20;
    static constexpr unsigned kSeed = 52;

    void SetUp() override
    {
        LogTest::SetUp();
        // Frames are drawn only for a pixel read, which draws a frame of its
        // own (Pixel).
        lazydrawing::Start();
        Mirror(sampledata::Folder(), "data", "");
        if (!fRealClock) {
            compat::testing::SetManualTime(1000);
            compat::testing::RunMixerOnManualClock(true);
        }
        RegisterCreators();
        MountDataRoots();
        fpPlatform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
        ASSERT_NE(fpPlatform, nullptr);
        LPlatformParams params = ProgramParams();
        ASSERT_TRUE(fpPlatform->Init(params));
        fpPlatform->SetApp(QZApp::Get());
        ASSERT_TRUE(fpPlatform->Initialize(nullptr));
        // Puzzles that shuffle seeded the generator with the time at start-up.
        compat::testing::HoldRandomSeed(kSeed);
        QZOptions::Get()->SetSkill(1);
        // The logo is skipped as a player skips it; the main menu then
        // leaves for the riverbank, entered at once.
        Run(0.8f);
        compat::testing::KeyDown(Window(), "Space");
        compat::testing::KeyUp(Window(), "Space");
        for (int i = 0; i < 250 && (Top() != QZMainMenu::Get() || QZScreenManager::Get()->IsBusy()); ++i)
            Frame();
        ASSERT_EQ(Top(), QZMainMenu::Get());
        ASSERT_EQ(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), true, true), 1);
        Settle();
        ASSERT_FALSE(QZScreenManager::Get()->IsBusy());
        // The start-up's own lines (the first start's missing options file)
        // are not the tests' business.
        testlog::Clear();
    }

    void TearDown() override
    {
        // As the program ends: the platform, then the game's and the engine's
        // singletons.
        delete fpPlatform;
        fpPlatform = nullptr;
        delete QZCleaner::Get();
        delete LCleaner::Get();
        // The window class goes with the process; the next test makes its own.
        compat::testing::EndWindows();
        compat::testing::RunMixerOnManualClock(false);
        compat::testing::UseSystemTime();
    }

    // One pass of the main loop after the clock moved on by aMilliseconds
    // (on the real clock: after sleeping that long).
    void Frame(int aMilliseconds = kFrameMs)
    {
        if (fRealClock)
            std::this_thread::sleep_for(std::chrono::milliseconds(aMilliseconds));
        else
            compat::testing::AdvanceManualTime(aMilliseconds);
        Pass(true);
    }
    void Frames(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            Frame();
    }
    // Frames for about aSeconds of the clock.
    void Run(float aSeconds) { Frames(int(std::ceil(aSeconds * 1000.0f / kFrameMs))); }
    // Frames until no screen fade runs and the picture is clear (at most 3 s).
    void Settle()
    {
        for (int i = 0; i < 150 && (QZScreenManager::Get()->IsBusy() || !QZScreenFader::Get()->IsClear()); ++i)
            Frame();
        Frames(2);
    }

    // Frames until the condition holds, at most aSeconds; whether it held.
    template <class Condition> bool FramesUntil(Condition aCondition, float aSeconds = 10.0f)
    {
        for (int i = 0; i * kFrameMs < aSeconds * 1000.0f; ++i) {
            if (aCondition())
                return true;
            Frame();
        }
        return aCondition();
    }

    // Sets a boolean state with notification.
    static void SetState(const char16_t* apId, bool aValue)
    {
        LStateManager::Get()->SetState(LString(apId), LString(u"boolean"), LString(aValue ? u"true" : u"false"),
                                       true);
    }
    // Sets the puzzle's activation state true and lets the fades end.
    void Open(const char16_t* apState)
    {
        SetState(apState, true);
        Settle();
    }

    static QZScreen* Top() { return QZScreenManager::Get()->GetTopScreen(); }

    // The synthetic mouse: the pointer moves to (x, y) over one frame; a
    // press or release takes effect with the next frame. Each helper also
    // takes the step to run in place of a drawn frame (a pass of the main
    // loop that draws nothing, say).
    HWND Window() const { return fpPlatform->GetWindow()->GetHandle(); }
    // The synthetic pointer carries on from where an earlier test in the
    // process left it, so a move is repeated until the mouse is there.
    void MoveTo(float aX, float aY) { MoveTo(aX, aY, [this] { Frame(); }); }
    void MoveTo(float aX, float aY, const std::function<void()>& aStep)
    {
        for (int i = 0; i < 3; ++i) {
            const LVector2 at = LMouse::Get()->GetPosition();
            const int dx = int(std::lround(aX - at.x));
            const int dy = int(std::lround(aY - at.y));
            if (i > 0 && dx == 0 && dy == 0)
                return;
            compat::testing::MoveMouse(Window(), dx, dy);
            aStep();
        }
    }
    // A press soon after another would be a double click: it waits. With
    // aOnTheSpot it waits only after a press within 3 pixels, the mouse's
    // double-click distance, so that a quick press elsewhere stays quick.
    void Press(compat::testing::MouseButton aButton = compat::testing::MouseButton::Left)
    {
        Press(aButton, [this] { Frame(); });
    }
    void Press(compat::testing::MouseButton aButton, const std::function<void()>& aStep, bool aOnTheSpot = false)
    {
        const LVector2 at = LMouse::Get()->GetPosition();
        const bool onTheSpot = std::fabs(at.x - fLastPressAt.x) <= 3.0f && std::fabs(at.y - fLastPressAt.y) <= 3.0f;
        while (LITimer::Get()->GetTime() - fLastPress < 0.3f && (!aOnTheSpot || onTheSpot))
            aStep();
        compat::testing::PressButton(Window(), aButton);
        aStep();
        fLastPress = LITimer::Get()->GetTime();
        fLastPressAt = at;
    }
    void Release(compat::testing::MouseButton aButton = compat::testing::MouseButton::Left)
    {
        Release(aButton, [this] { Frame(); });
    }
    void Release(compat::testing::MouseButton aButton, const std::function<void()>& aStep)
    {
        compat::testing::ReleaseButton(Window(), aButton);
        aStep();
    }
    void Click(float aX, float aY)
    {
        MoveTo(aX, aY);
        Press();
        Release();
    }
    // A left press at the start, moves in steps of at most 10 pixels, and
    // the release of aDrop (another button is pressed and released while
    // the left one is held, then the left one is let go).
    void Drag(float aFromX, float aFromY, float aToX, float aToY,
              compat::testing::MouseButton aDrop = compat::testing::MouseButton::Left)
    {
        MoveTo(aFromX, aFromY);
        Press();
        const int steps = std::max(1, int(std::ceil(std::hypot(aToX - aFromX, aToY - aFromY) / 10.0f)));
        for (int i = 1; i <= steps; ++i)
            MoveTo(aFromX + (aToX - aFromX) * i / steps, aFromY + (aToY - aFromY) * i / steps);
        if (aDrop != compat::testing::MouseButton::Left) {
            Press(aDrop);
            Release(aDrop);
        }
        Release();
    }

    // A click on the current viewpoint's hotspot of that id, in the middle of
    // where the data places it, then on "use" of the action cursor.
    void UseHotspot(const char* apId)
    {
        const LVector2 at = sceneplaces::Middle(apId);
        UseHotspot(at.x, at.y);
    }
    // A click on the current viewpoint's hotspot at (x, y), then on "use" of
    // the action cursor once it has opened (after the walk to the thing,
    // which from the landing's top stair runs down the steps and along the
    // wall).
    void UseHotspot(float aX, float aY)
    {
        Click(aX, aY);
        QZMultiCursor* cursor = QZMultiCursor::Get();
        ASSERT_TRUE(FramesUntil([cursor] { return cursor->IsOpen() && cursor->GetBlend() >= 1.0f; }, 40.0f));
        LButton* use = cursor->GetButton(1);
        ASSERT_NE(use, nullptr);
        const LVector2 at = use->GetGlobalPosition();
        Click(at.x + 10.0f, at.y + 10.0f);
    }

    // Starts the riverbank witness's interview over the scene and lets its
    // opening lines end: its interface is up and takes the player's choice.
    QZInterview* StartWitnessInterview()
    {
        QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"int_riverbank_witness"));
        EXPECT_NE(interview, nullptr);
        if (interview == nullptr)
            return nullptr;
        EXPECT_EQ(QZSceneManager::Get()->GetCurrentScene()->StartInterview(), 1);
        EXPECT_TRUE(FramesUntil([interview] {
            return !interview->IsPlayingSequence() && interview->GetInterfaceGroup() != nullptr &&
                   interview->GetInterfaceGroup()->IsLocalActive();
        }));
        return interview;
    }
    // Picks the topic and the mode as their buttons report a click.
    static void Answer(QZInterview* apInterview, const char16_t* apTopic, const char16_t* apMode)
    {
        apInterview->OnButtonEvent(LString(apTopic), 4);
        apInterview->OnButtonEvent(LString(apMode), 4);
    }

    // Pixel (x, y) as 0xRRGGBB of a frame drawn now, the clock kept.
    uint32_t Pixel(int aX, int aY)
    {
        lazydrawing::Drawn([this] { Pass(false); });
        return PixelReader::Pixel(aX, aY);
    }

    // What keeps a text on the screen from being read (textreading::Faults)
    // on frames drawn now, the clock kept; a subtitle still fading in, or
    // fading out after its line, is left out.
    std::vector<std::string> TextFaults()
    {
        const std::function<void()> draw = [this] { lazydrawing::Drawn([this] { Pass(false); }); };
        return textreading::Faults(draw, [](LTextArea* apArea) {
            for (LIDisplayObject* object = apArea; object != nullptr; object = object->GetGroup())
                if (auto* bar = dynamic_cast<QZSubtitle*>(object))
                    return !bar->IsShowing() || !bar->IsShown();
            return false;
        });
    }

    // Log lines that contain the text.
    std::vector<std::string> LinesWith(const std::string& aText) const
    {
        std::vector<std::string> found;
        for (const std::string& line : LogLines())
            if (line.find(aText) != std::string::npos)
                found.push_back(line);
        return found;
    }

    // ERROR and ASSERT FAILURE lines, but the frame manager's line for a
    // sound player deleted after its end (the player is off the frame
    // manager by then, and its destructor removes it again).
    std::vector<std::string> Failures() const
    {
        std::vector<std::string> found;
        for (const std::string& line : LogLines())
            if ((line.rfind("ERROR: ", 0) == 0 || line.rfind("ASSERT FAILURE: ", 0) == 0) &&
                line.find("Remove listener error.") == std::string::npos)
                found.push_back(line);
        return found;
    }

    // A file of the mirror (a path under data/) read and written whole.
    static std::string ReadData(const std::string& aPath)
    {
        std::ifstream in("data/" + aPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteData(const std::string& aPath, const std::string& aText)
    {
        std::ofstream("data/" + aPath, std::ios::binary | std::ios::trunc) << aText;
    }

    LPlatformPCDX9* fpPlatform = nullptr;
    // Set before SetUp by a test of real time: the system's clock drives the
    // frames and the mixer instead of the manual one.
    bool fRealClock = false;

private:
    float fLastPress = -1.0f;
    LVector2 fLastPressAt;

    struct PixelReader : GraphicsTest {
        using GraphicsTest::Pixel;
        void TestBody() override {}
    };

    // What the main loop does in one pass; the picture is presented only
    // when asked, so a pixel read sees the frame just drawn.
    void Pass(bool aPresent)
    {
        fpPlatform->GetWindow()->PumpMessages();
        fpPlatform->GetGraphics()->BeginScene();
        fpPlatform->PollInput();
        fpPlatform->Update();
        fpPlatform->GetGraphics()->EndScene();
        if (aPresent)
            fpPlatform->GetGraphics()->Present();
    }

    static bool Copied(const std::string& aPath)
    {
        static const char* const kCopies[] = {"game", "meshes", "sounds", "scenes", "textures/puzzles"};
        for (const char* copy : kCopies)
            if (aPath == copy)
                return true;
        return false;
    }
    static bool HoldsCopy(const std::string& aPath) { return aPath == "textures"; }

    static void Mirror(const std::string& aFrom, const std::string& aTo, const std::string& aRelative)
    {
        std::filesystem::create_directory(aTo);
        for (const auto& entry : std::filesystem::directory_iterator(aFrom)) {
            const std::string name = entry.path().filename().string();
            const std::string relative = aRelative.empty() ? name : aRelative + "/" + name;
            const std::string target = aTo + "/" + name;
            if (Copied(relative))
                std::filesystem::copy(entry.path(), target, std::filesystem::copy_options::recursive);
            else if (HoldsCopy(relative))
                Mirror(entry.path().string(), target, relative);
            else if (entry.is_directory())
                std::filesystem::create_directory_symlink(entry.path(), target);
            else
                std::filesystem::create_symlink(entry.path(), target);
        }
    }
};
