#include "profiler/QZProfilingComputer.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "ScreenFixture.h"
#include "Sound/LISoundPlayer.h"
#include "TestText.h"
#include "TextReading.h"
#include "TestLog.h"
#include "container/LPropertyList.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "container/LVector.h"
#include "scene/QZHotspot.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "time/LGameClock.h"
#include "ui/QZCursor.h"
#include "util/QZOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// The analysis slot's middle, the analyze button's and the back button's.
const float kSlotX = 310.0f, kSlotY = 70.0f;
const float kAnalyzeX = 319.0f, kAnalyzeY = 138.0f;
const float kBackX = 70.0f, kBackY = 575.0f;

// Case 1 of the sample: ten entries in three categories (4, 3, 3), the
// witness "venn" with the tests "script[e[evt_rope_seen]&e[evt_knife_seen]]"
// (90) and "evt_witness_intro_done" (75).
const char* const kEvidence[10] = {"knife",     "rope",    "knife_cl", "photo",        "matchbook",
                                   "rope_re",   "photo_su", "brasskey", "matchbook_cl", "brasskey_re"};

class ProfilerTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        SelectCase(1.0f);
        QZScreenManager::Get()->Clear();
        ASSERT_TRUE(QZScreenManager::Get()->PushFade(&fBase));
        Frames(400, 10);
        fpComputer = QZProfilingComputer::Get();
        ASSERT_NE(fpComputer, nullptr);
    }
    static void Click(float aX, float aY)
    {
        LMouse::Get()->MoveTo(LVector2(aX, aY));
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
    }
    static void Raise(const char* apId)
    {
        ASSERT_TRUE(LEventManager::Get()->AddEvent(LString(apId), 0, true)) << apId;
    }
    static bool IsSet(const std::string& aId) { return LEventManager::Get()->IsEventSet(LString(aId.c_str())); }
    // Sets the state as the game does and lets the fade run.
    void Open()
    {
        ASSERT_TRUE(LStateManager::Get()->SetState(LString(u"sta_profiler_active"), LString(u"boolean"),
                                                   LString(u"true"), true));
        // Out to black and in again.
        Frames(700, 10);
        ASSERT_NE(fpComputer->GetRoot(), nullptr);
    }
    // The item held on the cursor, dropped into the slot and analysed.
    void Analyze(const char* apItem)
    {
        ASSERT_TRUE(QZCursor::Get()->SetHeldItem(LString(apItem))) << apItem;
        Click(kSlotX, kSlotY);
        ASSERT_NE(fpComputer->GetPlacedSprite(), nullptr) << apItem;
        Click(kAnalyzeX, kAnalyzeY);
    }
    std::string Playing() const
    {
        LISoundPlayer* player = fpComputer->GetSoundPlayer();
        return player != nullptr ? Narrow(player->GetName()) : "";
    }
    // Frames until no sound plays (at most 3 s); the milliseconds it took.
    int UntilQuiet()
    {
        int waited = 0;
        while (fpComputer->GetSoundPlayer() != nullptr && waited < 3000) {
            Frame(10);
            waited += 10;
        }
        return waited;
    }
    static bool Visible(LIDisplayObject* apObject) { return apObject != nullptr && apObject->IsVisible(); }
    std::string Header(int aRow) const
    {
        LTextArea* area = fpComputer->GetHeader(aRow);
        return area != nullptr ? Narrow(area->GetText()) : "<none>";
    }
    std::string Viability() const { return Narrow(fpComputer->GetViability()->GetText()); }

    QZProfilingComputer* fpComputer = nullptr;
    std::vector<std::string> fNotes;
    // The screen under the computer.
    NotedScreen fBase{"base", &fNotes};
};

TEST(ProfilerStrength, RatiosGiveTheirStrengthWithTheBoundsExclusive)
{
    const struct
    {
        float ratio;
        int strength;
    } cases[] = {{0.0f, 0}, {0.15f, 0}, {0.16f, 1}, {0.35f, 1}, {0.36f, 2}, {0.55f, 2}, {0.7f, 2},
                 {0.75f, 2}, {0.76f, 3}, {0.85f, 3}, {17.0f / 20.0f, 3}, {0.86f, 4}, {1.0f, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(QZProfilingComputer::StrengthOf(c.ratio), c.strength) << c.ratio;
}

TEST_F(ProfilerTest, CollectsOnlyTheFirstFourEntriesEarliestAnalysisFirst)
{
    LPropertyList category;
    ASSERT_TRUE(category.Parse(LString(u"a\r\n\theading=A\r\nb\r\n\theading=B\r\nc\r\n\theading=C\r\n"
                                       u"d\r\n\theading=D\r\ne\r\n\theading=E\r\n")));
    LGameClock* clock = LGameClock::Get();
    // d first, then b and a at one time (file order between them), e past the fourth.
    Raise("e_profiler");
    Raise("d_profiler");
    clock->AdvanceTime(1.0f, false);
    Raise("b_profiler");
    Raise("a_profiler");
    LVectorString keys;
    QZProfilingComputer::CollectProfiled(&category, keys);
    std::vector<std::string> got;
    for (int i = 0; i < keys.GetCount(); ++i)
        got.push_back(Narrow(keys[i]));
    EXPECT_EQ(got, (std::vector<std::string>{"d", "a", "b"}));
}

TEST_F(ProfilerTest, OpensOnceOverAScreenShowsTheSlotsAndTheBackButtonLeaves)
{
    // A new state is announced twice, and the game may set it again while
    // the screen is up: one push.
    Open();
    ASSERT_TRUE(LStateManager::Get()->SetState(LString(u"sta_profiler_active"), LString(u"true"), true));
    Frames(700, 10);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 2);
    EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), 1);

    // Medium skill: the slots show how many entries each category has.
    for (int row = 0; row < QZProfilingComputer::kRowCount; ++row)
        EXPECT_EQ(Visible(fpComputer->GetSlot(row)), row != 7 && row != 11) << row;
    EXPECT_EQ(fpComputer->GetStrength(), 0);
    EXPECT_TRUE(Visible(fpComputer->GetStrengthSprite(0)));
    EXPECT_TRUE(IsSet("evt_profiler_case01_"));
    // The drawn layout: the slot's yellow frame, the first item slot's frame.
    const uint32_t frame = DrawnPixel(271, 60);
    EXPECT_GT(Red(frame), 200);
    EXPECT_GT(Green(frame), 180);
    EXPECT_LT(Blue(frame), 100);
    const uint32_t slot = DrawnPixel(21, 220);
    EXPECT_GT(Blue(slot), 150);

    Click(kBackX, kBackY);
    Frames(700, 10);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), &fBase);
    EXPECT_EQ(fpComputer->GetRoot(), nullptr);
    EXPECT_EQ(QZCursor::Get()->GetDefaultKind(), 0);
    EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), 0);
}

TEST_F(ProfilerTest, ThePrecinctTerminalOpensItOverTheSceneWhoseAudioPlaysOn)
{
    QZSceneManager* scenes = QZSceneManager::Get();
    ASSERT_EQ(scenes->LoadScene(LString(u"precinct"), false, true), 1);
    QZScene* scene = scenes->GetCurrentScene();
    QZScreenManager::Get()->Clear();
    ASSERT_TRUE(QZScreenManager::Get()->PushFade(scene));
    Frames(700, 10);
    ASSERT_TRUE(scene->IsEntered());
    QZHotspot* terminal = nullptr;
    LVector* hotspots = scene->GetHotspots();
    for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
        auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
        if (Narrow(hotspot->GetId()) == "terminal")
            terminal = hotspot;
    }
    ASSERT_NE(terminal, nullptr);
    terminal->OnAction(QZHotspot::kActionUse);
    terminal->OnActionPoint();
    Frames(700, 10);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), fpComputer);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 2);
    ASSERT_NE(fpComputer->GetRoot(), nullptr);
    // The scene's looping hum plays on under the screen.
    EXPECT_GT(Loudness(200), 0.01);
}

TEST_F(ProfilerTest, AnItemIsPlacedOnlyInTheSlotAndASecondReplacesTheFirst)
{
    Open();
    ASSERT_TRUE(QZCursor::Get()->SetHeldItem(LString(u"knife")));
    Click(600.0f, 300.0f);
    EXPECT_EQ(fpComputer->GetPlacedSprite(), nullptr);
    EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), 1);

    ASSERT_TRUE(QZCursor::Get()->SetHeldItem(LString(u"knife")));
    Click(kSlotX, kSlotY);
    ASSERT_NE(fpComputer->GetPlacedSprite(), nullptr);
    const int members = fpComputer->GetRoot()->GetMemberCount();
    EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), 1);
    // The knife's picture stands at (273, 60), the shaded edge of its blade
    // 20 across and 25 down (left of the pointer).
    const uint32_t knife = DrawnPixel(293, 85);
    EXPECT_EQ(Red(knife), 150);
    EXPECT_EQ(Blue(knife), 168);

    ASSERT_TRUE(QZCursor::Get()->SetHeldItem(LString(u"rope")));
    Click(kSlotX, kSlotY);
    EXPECT_EQ(Narrow(fpComputer->GetPlacedId()), "rope");
    EXPECT_EQ(fpComputer->GetRoot()->GetMemberCount(), members);
    EXPECT_EQ(fpComputer->GetRoot()->GetMember(LString(u"knife")), nullptr);
    // The rope's coil, 25 across and 8 down.
    const uint32_t rope = DrawnPixel(298, 68);
    EXPECT_EQ(Red(rope), 176);

    // Analyze with an empty slot only empties the viability text.
    Click(kAnalyzeX, kAnalyzeY);
    Click(kAnalyzeX, kAnalyzeY);
    EXPECT_EQ(fpComputer->GetPlacedSprite(), nullptr);
    UntilQuiet();
    Click(kAnalyzeX, kAnalyzeY);
    EXPECT_EQ(fpComputer->GetSoundPlayer(), nullptr);
}

TEST_F(ProfilerTest, AnalysisWaitsForTheAnalyzeSoundThenMatchesOrBuzzes)
{
    Open();
    Analyze("knife");
    EXPECT_TRUE(IsSet("knife_profiler"));
    EXPECT_EQ(fpComputer->GetPlacedSprite(), nullptr);
    EXPECT_EQ(Playing(), "analyze");
    EXPECT_TRUE(Visible(fpComputer->GetPhrase(0)));
    EXPECT_GT(Loudness(100), 0.01);
    // The row waits for the sound's end in the mixer (0.6 s).
    EXPECT_EQ(Header(0), "");
    const int waited = UntilQuiet() + 100;
    EXPECT_GE(waited, 400);
    EXPECT_EQ(Header(0), "Right-handed");
    EXPECT_FALSE(Visible(fpComputer->GetPhrase(0)));
    EXPECT_EQ(fpComputer->GetMatchedCount(), 1);
    // The knife's icon at its slot + (17, 17).
    LIDisplayObject* icon = fpComputer->GetIcons()->GetMember(LString(u"knife_cicon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetLocalPosition().x, 37.0f);
    EXPECT_EQ(icon->GetLocalPosition().y, 207.0f);
    EXPECT_EQ(Red(DrawnPixel(37 + 44, 207 + 20)), 104);

    // The same item again adds nothing: s01 and the buzz after the analyze sound.
    Analyze("knife");
    EXPECT_EQ(Playing(), "analyze");
    for (int t = 0; t < 3000 && Playing() == "analyze"; t += 10)
        Frame(10);
    EXPECT_EQ(Playing(), "match");
    EXPECT_TRUE(Visible(fpComputer->GetPhrase(1)));
    UntilQuiet();
    EXPECT_FALSE(Visible(fpComputer->GetPhrase(1)));
    EXPECT_EQ(fpComputer->GetMatchedCount(), 1);

    // Nothing of it was a failure, but for the missing options file of a
    // first start and the frame manager's line for each ended player deleted.
    for (const std::string& line : testlog::Lines()) {
        if (line.find(".options") == std::string::npos && line.find("Remove listener error.") == std::string::npos) {
            EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
            EXPECT_EQ(line.find("ASSERT FAILURE"), std::string::npos) << line;
        }
    }
}

TEST_F(ProfilerTest, RowsFillInAnalysisOrderAndAtHardSkillOnlyFilledSlotsShow)
{
    QZOptions::Get()->SetSkill(2);
    Open();
    for (int row = 0; row < QZProfilingComputer::kRowCount; ++row)
        EXPECT_FALSE(Visible(fpComputer->GetSlot(row))) << row;
    Analyze("rope");
    UntilQuiet();
    LGameClock::Get()->AdvanceTime(3.0f, false);
    Analyze("knife");
    UntilQuiet();
    EXPECT_EQ(Header(0), "Strong hands");
    EXPECT_EQ(Header(1), "Right-handed");
    for (int row = 0; row < QZProfilingComputer::kRowCount; ++row)
        EXPECT_EQ(Visible(fpComputer->GetSlot(row)), row < 2) << row;
}

// Every row of a full profile reads on the screen: its heading and its
// entry, whose lines (three for the longest) stand two rows or more apart.
TEST_F(ProfilerTest, EveryRowOfAFullProfileReads)
{
    for (const char* item : kEvidence)
        Raise((std::string(item) + "_profiler").c_str());
    Open();
    EXPECT_EQ(Header(4), "Smoker");
    const std::function<void()> draw = [] { Frame(0); };
    EXPECT_THAT(textreading::Faults(draw), ::testing::IsEmpty());
    LTextArea* entry = fpComputer->GetEntry(4);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->LayoutText());
    EXPECT_EQ(entry->GetTextHeight(), 3 * entry->GetLineHeight());
}

TEST_F(ProfilerTest, SevenOfTenAreModerateAndAWeakProfileRejectsTheWitness)
{
    for (int i = 0; i < 7; ++i)
        Raise((std::string(kEvidence[i]) + "_profiler").c_str());
    Open();
    EXPECT_EQ(fpComputer->GetStrength(), 2);
    EXPECT_TRUE(Visible(fpComputer->GetStrengthSprite(2)));
    EXPECT_FALSE(Visible(fpComputer->GetStrengthSprite(0)));
    EXPECT_TRUE(IsSet("evt_profiler_case01_moderate"));
    EXPECT_EQ(Header(4), "Smoker");

    Raise("evt_witness_intro_done");
    Analyze("venn");
    EXPECT_EQ(Playing(), "match");
    EXPECT_TRUE(Visible(fpComputer->GetPhrase(2)));
    EXPECT_FALSE(Visible(fpComputer->GetPhrase(0)));
    EXPECT_EQ(fpComputer->GetPlacedSprite(), nullptr);
    EXPECT_FALSE(IsSet("venn_profiler"));
    UntilQuiet();
    EXPECT_EQ(Viability(), "");
}

TEST_F(ProfilerTest, AStrongProfileShowsTheFirstHoldingViabilityAfterTheAnalyzeSound)
{
    const struct
    {
        std::vector<const char*> events;
        const char* viability;
        bool done;
    } cases[] = {
        {{"evt_witness_intro_done"}, "75%", false},
        {{"evt_witness_intro_done", "evt_rope_seen", "evt_knife_seen"}, "90%", true},
        {{}, "", false},
    };
    for (const auto& c : cases) {
        LEventManager::Get()->RemoveAllEvents();
        for (int i = 0; i < 8; ++i)
            Raise((std::string(kEvidence[i]) + "_profiler").c_str());
        for (const char* event : c.events)
            Raise(event);
        Open();
        EXPECT_EQ(fpComputer->GetStrength(), 3);
        EXPECT_TRUE(IsSet("evt_profiler_case01_strong"));
        Analyze("venn");
        EXPECT_EQ(Playing(), "analyze");
        EXPECT_EQ(Viability(), "");
        UntilQuiet();
        EXPECT_EQ(Viability(), c.viability);
        EXPECT_EQ(IsSet("evt_profiler_venn_suspect"), c.done) << c.viability;
        Click(kBackX, kBackY);
        Frames(700, 10);
        ASSERT_EQ(fpComputer->GetRoot(), nullptr);
    }
}

TEST_F(ProfilerTest, ACaseWithoutEntriesIsStrengthZeroAndNoWitnessOutsideTheFourCases)
{
    SelectCase(2.0f);
    Open();
    EXPECT_EQ(fpComputer->GetStrength(), 0);
    EXPECT_TRUE(IsSet("evt_profiler_case02_"));
    for (int row = 0; row < QZProfilingComputer::kRowCount; ++row)
        EXPECT_FALSE(Visible(fpComputer->GetSlot(row))) << row;

    Raise("evt_witness_intro_done");
    SelectCase(5.0f);
    fpComputer->UpdateViability(LString(u"venn"));
    EXPECT_EQ(Viability(), "");
    SelectCase(1.0f);
    fpComputer->UpdateViability(LString(u"venn"));
    EXPECT_EQ(Viability(), "75%");
}

} // namespace VEXA_FILE_NAMESPACE
