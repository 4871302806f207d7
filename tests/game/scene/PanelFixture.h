// Fixture of the PDA panels' tests: the sample riverbank entered with case 1
// selected, the PDA opened at once (its group at (100, 100)) past its input
// guard, and helpers to click, pick a panel, find a map tag and read a text
// area.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "ScreenFixture.h"
#include "TestText.h"
#include "event/LEventManager.h"
#include "pda/QZMapPanel.h"
#include "pda/QZMapTag.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"

#include <gtest/gtest.h>

#include <string>

class PanelTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        SelectCase(1.0f);
        fpScene = EnterScene(u"case01/riverbank");
        ASSERT_NE(fpScene, nullptr);
        ASSERT_TRUE(fpScene->IsEntered());
        fpPDA = QZPDA::Get();
        fpBar = QZPDAMinimized::Get();
    }
    static void Raise(const char16_t* apEvent) { LEventManager::Get()->AddEvent(LString(apEvent), 0, true); }
    static void Click(float aX, float aY, int aButton = 1)
    {
        LMouse::Get()->MoveTo(LVector2(aX, aY));
        LMouse::Get()->ButtonDown(aButton);
        LMouse::Get()->ButtonUp(aButton);
    }
    static void Click(const LVector2& aAt) { Click(aAt.x, aAt.y); }
    // Clicks the middle of a display object's first 10 x 10 pixels.
    static void ClickOn(LIDisplayObject* apObject)
    {
        ASSERT_NE(apObject, nullptr);
        const LVector2 at = apObject->GetGlobalPosition();
        Click(at.x + 5.0f, at.y + 5.0f);
    }
    void OpenPanel(const char16_t* apId)
    {
        fpBar->Maximize(false);
        ASSERT_TRUE(fpPDA->IsOpen());
        ASSERT_TRUE(fpPDA->SetPanel(LString(apId)));
        Frames(600, 10); // past the input guard
    }
    // The map panel's tag of that id, or null.
    QZMapTag* Tag(const char* apId)
    {
        auto* map = static_cast<QZMapPanel*>(fpPDA->GetPanel(LString(u"map")));
        for (QZMapTag* tag : map->GetTags())
            if (Narrow(tag->GetId()) == apId)
                return tag;
        return nullptr;
    }
    static std::string TextOf(LDisplayGroup* apGroup, const char16_t* apId)
    {
        auto* area = apGroup != nullptr ? dynamic_cast<LTextArea*>(apGroup->GetMember(LString(apId))) : nullptr;
        return area != nullptr ? Narrow(area->GetText()) : std::string("<none>");
    }
    QZScene* fpScene = nullptr;
    QZPDA* fpPDA = nullptr;
    QZPDAMinimized* fpBar = nullptr;
};
