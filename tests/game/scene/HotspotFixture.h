// The hotspots' tests: the program's services on the offscreen device with
// the sample data mounted, the manual clock (which also runs the mixer),
// the real cursor manager and radial action cursor, and the doubles of the
// interviews and the PDA. Hotspots are made from entries written in a test
// or from the sample riverbank scene, driven by synthetic mouse input.
#pragma once

#include "Doubles.h"
#include "GraphicsFixture.h"
#include "LazyDrawing.h"
#include "SampleData.h"
#include "TestLog.h"
#include "TestText.h"
#include "TextReading.h"

#include "Input/LMouse.h"
#include "LVector2.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LTextureManager.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "Video/LMovieManagerBinkCreator.h"
#include "container/LPropertyList.h"
#include "container/LVector.h"
#include "event/LEventManager.h"
#include "event/LEventManagerCreator.h"
#include "Gdi/LButton.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LTextArea.h"
#include "Gdi/LDisplayManager.h"
#include "Render/LIRasterizer.h"
#include "Render/LNodeManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewTopicArea.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "scene/QZHotspot.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LStateManager.h"
#include "state/LStateManagerCreator.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"
#include "time/LGameClock.h"
#include "time/LGameClockCreator.h"
#include "ui/QZCursor.h"
#include "ui/QZSubtitle.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include "testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

class HotspotTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        compat::testing::SetManualTime(10000);
        GraphicsTest::SetUp();
        LRegistry* registry = LRegistry::Get();
        registry->AddCreator(LNEW LMatrixUtilDX9Creator());
        registry->AddCreator(LNEW LSoundManagerFMODCreator());
        registry->AddCreator(LNEW LMovieManagerBinkCreator());
        registry->AddCreator(LNEW LEventManagerCreator());
        registry->AddCreator(LNEW LStateManagerCreator());
        registry->AddCreator(LNEW LGameClockCreator());
        compat::testing::RunMixerOnManualClock(true);
        ASSERT_TRUE(sampledata::MountRoots());
        // The player's shadow cache is written under "//meshes": a copy in
        // the test's own folder keeps the sample data as generated.
        std::filesystem::copy(sampledata::Folder() + "/meshes", "meshes", std::filesystem::copy_options::recursive);
        ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//meshes"),
                                               LString(std::filesystem::absolute("meshes").string().c_str())));
        LTextureManager::Get()->SetRoot(LString(u"//textures"));
        QZOptions::Get()->SetSkill(1);
        QZOptions::Get()->volume = 1.0f;
        doubles::Calls().clear();
        testlog::Clear();
    }
    void TearDown() override
    {
        fHotspots.clear();
        delete QZCleaner::Get();
        GraphicsTest::TearDown();
        compat::testing::RunMixerOnManualClock(false);
        compat::testing::UseSystemTime();
    }

    // A hotspot made by the factory from the entry's text (TAB-indented).
    QZHotspot* Make(const std::string& aText)
    {
        LPropertyList entry;
        entry.Parse(LString(aText.c_str()));
        QZHotspot* hotspot = QZHotspot::Create(&entry);
        if (hotspot != nullptr)
            fHotspots.emplace_back(hotspot);
        return hotspot;
    }

    // Whether a log line ends with the message.
    static bool Logged(const std::string& aMessage)
    {
        for (const std::string& line : testlog::Lines())
            if (line.size() >= aMessage.size() && line.compare(line.size() - aMessage.size(), aMessage.size(),
                                                               aMessage) == 0)
                return true;
        return false;
    }
    static int CountCalls(const std::string& aCall)
    {
        return static_cast<int>(std::count(doubles::Calls().begin(), doubles::Calls().end(), aCall));
    }
    // How often the manager started the interview: its started event, then
    // one refused duplicate of it per later start.
    static int InterviewStarts(const std::string& aName)
    {
        const std::string event = "evt_interview" + aName + "_started";
        LString id;
        id += event.c_str();
        if (!LEventManager::Get()->IsEventSet(id))
            return 0;
        const std::string refused = "AddEvent failure. ID duplication: " + event;
        int starts = 1;
        for (const std::string& line : testlog::Lines())
            starts += line.size() >= refused.size() &&
                              line.compare(line.size() - refused.size(), refused.size(), refused) == 0
                          ? 1
                          : 0;
        return starts;
    }
    static bool EventSet(const char16_t* apId) { return LEventManager::Get()->IsEventSet(LString(apId)); }
    // Whether the interview's topic row is offered where the player sees
    // it: shown, enabled and opaque in the list's band, without scrolling.
    static bool RowOffered(QZInterview* apInterview, const std::string& aTopic)
    {
        QZInterviewTopicArea* area = apInterview->GetTopicArea();
        for (int i = 0; area != nullptr && i < area->GetTopicCount(); ++i) {
            LButton* row = area->GetButton(i);
            if (row != nullptr && Narrow(row->GetId()) == aTopic)
                return row->IsVisible() && row->IsButtonEnabled() && row->GetBlend() >= 1.0f;
        }
        return false;
    }

    // One frame: the clock moves on, the frame listeners run, the scene
    // moves and updates its characters.
    static void Frame(int aMilliseconds = 20)
    {
        compat::testing::AdvanceManualTime(static_cast<DWORD>(aMilliseconds));
        LFrameManager::Get()->NotifyListeners();
        QZSceneManager::Get()->Update();
    }
    static void Frames(int aTotal, int aStep = 20)
    {
        for (int t = 0; t < aTotal; t += aStep)
            Frame(aStep);
    }
    // Draws the screen as the application's frame does, without moving the
    // clock: the scene, the 3-D node groups and the 2-D layer over them.
    static void DrawScreen()
    {
        lazydrawing::Drawn([] {
            LIRasterizer::Get()->Clear();
            LIRasterizer::Get()->SetAlphaBlendEnable(true);
            QZSceneManager::Get()->Render();
            LNodeManager::Get()->Render();
            LDisplayManager::Get()->Render();
        });
    }

    // The subtitle bar's line, fully shown, as the player reads it over the
    // screen: its white letters at 4.5:1 or more against every pixel
    // touching them. Then a line too long for the strip in the same font,
    // over the same screen: it breaks onto two lines parted by rows of the
    // strip, and reads as well. The bar keeps that long line.
    // The sample's fonts, which the subtitles are drawn in.
    static void LoadFonts()
    {
        ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                     LString(u"//dataroot/textures/fonts/")));
    }
    static void ExpectReadableSubtitle()
    {
        QZSubtitle* bar = QZSubtitle::Get();
        ASSERT_TRUE(bar->IsShown());
        auto* line = dynamic_cast<LTextArea*>(bar->GetMember(LString(u"textGroup.subtitle")));
        ASSERT_TRUE(line != nullptr && line->GetFont() != nullptr);
        textreading::Reading reading = textreading::Read({line}, 0xFFFFFFu, DrawScreen);
        EXPECT_GT(reading.letterPixels, 100) << reading.Describe();
        EXPECT_GE(reading.contrast, 4.5) << reading.Describe();
        EXPECT_EQ(reading.lines.size(), 1u) << reading.Describe();

        LString text = line->GetText();
        while (line->GetFont()->GetStringWidth(text) < 900.0f)
            text += LString(u" ") + line->GetText();
        ASSERT_TRUE(bar->SetText(text, line->GetFont()));
        line = dynamic_cast<LTextArea*>(bar->GetMember(LString(u"textGroup.subtitle")));
        ASSERT_NE(line, nullptr);
        reading = textreading::Read({line}, 0xFFFFFFu, DrawScreen);
        EXPECT_GE(reading.contrast, 4.5) << reading.Describe();
        EXPECT_EQ(reading.lines.size(), 2u) << reading.Describe();
        EXPECT_GE(reading.gap, 3) << reading.Describe();
    }

    static void MoveTo(float aX, float aY) { LMouse::Get()->MoveTo(LVector2(aX, aY)); }
    static void Press(float aX, float aY)
    {
        MoveTo(aX, aY);
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
    }
    static void DoubleClick(float aX, float aY)
    {
        MoveTo(aX, aY);
        LMouse::Get()->FireMouseEvent(LMouse::kDoubleClick, 1);
    }
    static QZCursor* Cursor() { return QZCursor::Get(); }
    static LString CursorName() { return Cursor()->StateName(Cursor()->GetCurrentKind()); }

    std::vector<std::unique_ptr<QZHotspot>> fHotspots;
};

// The hotspots' tests over the sample riverbank scene, loaded and entered
// at its default viewpoint "vp01".
class RiverbankTest : public HotspotTest
{
protected:
    void SetUp() override
    {
        HotspotTest::SetUp();
        ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), LString()), 0);
        fpScene = QZSceneManager::Get()->GetCurrentScene();
        ASSERT_NE(fpScene, nullptr);
        Frames(100);
    }
    QZHotspot* Find(const char* apId) const
    {
        LVector* hotspots = fpScene->GetHotspots();
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
            auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
            if (Narrow(hotspot->GetId()) == apId)
                return hotspot;
        }
        return nullptr;
    }
    // Frames until the condition holds, at most aLimit milliseconds.
    template <class Condition> static bool FramesUntil(Condition aCondition, int aLimit = 20000)
    {
        for (int t = 0; t < aLimit; t += 20) {
            if (aCondition())
                return true;
            Frame(20);
        }
        return aCondition();
    }

    QZScene* fpScene = nullptr;
};
