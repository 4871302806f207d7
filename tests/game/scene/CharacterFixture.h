// The scene characters' tests: the sample player "Tarno" and the witness
// "Venn" on the manual clock, with the real clip store, the real mixer on the
// manual clock, the real walk controller's navigation and steering of the
// loaded sample scene, and the device for read-back pixels.
#pragma once

#include "CharacterDoubles.h"
#include "SceneFixture.h"
#include "SampleData.h"
#include "TestLog.h"
#include "TestText.h"

#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LAnimationSlot.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "Render/LTextureManager.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspot.h"
#include "scene/QZNavigation.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "stdlib/LITimer.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include "testing.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>

class SceneCharacterTest : public SceneTest
{
protected:
    static constexpr DWORD kStart = 100000;

    void SetUp() override
    {
        SceneTest::SetUp();
        compat::testing::SetManualTime(kStart);
        ASSERT_TRUE(LTextureManager::Get()->SetRoot(LString(u"//textures")));
        QZOptions::Get()->volume = 1.0f;
        // The walk controller builds its navigation and steering for the
        // scene's viewpoint; the tests' own player takes that steering over.
        ASSERT_EQ(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), false, true), 1);
        // The scene's ambient sounds would mix into the footsteps heard.
        QZSceneManager::Get()->GetCurrentScene()->StopAudio();
        fpNavigation = QZNavigation::Get()->GetNavigation();
        fpSteering = QZNavigation::Get()->GetSteering();
        ASSERT_NE(fpNavigation, nullptr);
        ASSERT_NE(fpSteering, nullptr);
        characterdoubles::ClearHotspotCalls();
        fpHotspot.reset(new characterdoubles::RecordingHotspot());
        testlog::Clear();
    }
    void TearDown() override
    {
        fpPlayer.reset();
        fpWitness.reset();
        fpHotspot.reset();
        SceneTest::TearDown();
    }

    // A character of a sample description under a name.
    static std::unique_ptr<QZCharacter> Sample(const char16_t* apFile, const char16_t* apName)
    {
        LPropertyList description;
        EXPECT_TRUE(description.LoadFromFile(LString(u"//characters/") + apFile, true));
        description.AddProperty(LString(u"name"), LString(apName));
        std::unique_ptr<QZCharacter> character(new QZCharacter());
        EXPECT_TRUE(character->Create(description, nullptr));
        return character;
    }
    // A character of a description written out here.
    static std::unique_ptr<QZCharacter> Made(const std::string& aText)
    {
        LPropertyList description;
        description.Parse(LString(aText.c_str()));
        std::unique_ptr<QZCharacter> character(new QZCharacter());
        EXPECT_TRUE(character->Create(description, nullptr));
        return character;
    }
    // The sample player, linked with the steering both ways as the scene
    // links them, facing +z on the walking plane at the origin.
    QZCharacter& Player()
    {
        if (!fpPlayer) {
            fpPlayer = Sample(u"tarno.txt", u"Tarno");
            fpPlayer->SetIsPlayer(true);
            fpPlayer->SetSteering(fpSteering);
            fpSteering->SetCharacter(fpPlayer.get());
            fpSteering->SetDirection(LVector2(0.0f, 1.0f));
            fpNavigation->SetPosition(LVector3(0.0f, 0.0f, 0.0f));
            fpPlayer->UpdateFromSteering();
        }
        return *fpPlayer;
    }
    QZCharacter& Witness()
    {
        if (!fpWitness)
            fpWitness = Sample(u"venn.txt", u"Venn");
        return *fpWitness;
    }

    static void Wait(int aMilliseconds) { compat::testing::AdvanceManualTime(static_cast<DWORD>(aMilliseconds)); }
    static float Now() { return LITimer::Get()->GetTime(); }
    // One frame of aMilliseconds for the player, as the scene runs it: the
    // steering's place and facing are copied before the update.
    void Frame(int aMilliseconds = 10)
    {
        Wait(aMilliseconds);
        Player().UpdateFromSteering();
        Player().Update();
    }
    static LAnimationSlot* SlotOf(QZCharacter& aCharacter, const LAnimation* apClip)
    {
        return apClip != nullptr ? aCharacter.GetAnimationCtrl()->FindSlot(apClip) : nullptr;
    }
    static LAnimation* Primary(QZCharacter& aCharacter) { return aCharacter.GetAnimationCtrl()->GetSlot(0)->clip; }
    // The clip key a slot stands at.
    static int Key(const LAnimationSlot& aSlot)
    {
        return static_cast<int>(
            std::floor(aSlot.time / aSlot.clip->GetDuration() * static_cast<float>(aSlot.clip->GetKeyCount())));
    }
    static std::string Name(const LAnimation* apClip)
    {
        return apClip != nullptr ? Narrow(apClip->GetName()) : std::string("(none)");
    }

    LNavigationRKV* fpNavigation = nullptr;
    LSteeringRKV* fpSteering = nullptr;
    std::unique_ptr<QZCharacter> fpPlayer;
    std::unique_ptr<QZCharacter> fpWitness;
    // Made once the services it fetches exist.
    std::unique_ptr<characterdoubles::RecordingHotspot> fpHotspot;
};
