// The name-entry overlay in the program on the sample data: laid over the
// scene without the screen stack, holding the mouse lock and the keys; the
// fields filled letter by letter; the name that solves; the lines of the
// openings; and closing by the back button, by a false state and by the end
// of the solved line.
#include "PuzzleBench.h"
#include "TestText.h"

#include "Doubles.h"
#include "Gdi/LButton.h"
#include "Gdi/LCursor.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Sound/LISoundPlayer.h"
#include "event/LEventManager.h"
#include "Input/LMouseListener.h"
#include "puzzles/vorstane/QZVorstanePuzzle.h"
#include "scene/QZScene.h"
#include "ui/QZSubtitle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kState = u"sta_vorstanepuzzle_active";
constexpr const char* kLayout = "textures/puzzles/vorstane/layout.txt";
// Colours and places of the sample's overlay: field v's box lies at
// (220 + 45 v, 300), 34 x 34, its mark a frame 3 wide over its white edge
// 2 wide; the panel fills (200, 220)-(600, 380).
constexpr uint32_t kScreen = 0x103038;
constexpr uint32_t kHardPanel = 0x205060;
constexpr uint32_t kEasyPanel = 0x206050;
constexpr uint32_t kMark = 0xF0C020;
constexpr float kBackX = 760.0f;
constexpr float kBackY = 40.0f;

class VorstaneTest : public PuzzleBench
{
protected:
    static QZVorstanePuzzle* Puzzle() { return QZVorstanePuzzle::Get(); }
    static bool IsSet(const char16_t* apEvent) { return LEventManager::Get()->IsEventSet(LString(apEvent)); }
    static void Set(const char16_t* apEvent)
    {
        if (!IsSet(apEvent))
            LEventManager::Get()->AddEvent(LString(apEvent), 0, false);
    }
    // Opens the overlay with its opening lines heard before.
    void OpenQuietly()
    {
        Set(u"evt_2re22_le_played");
        Set(u"evt_2re22c_le_played");
        SetState(kState, true);
        Run(0.5f);
        ASSERT_NE(Puzzle()->GetRoot(), nullptr);
    }
    void ClickField(int aField) { Click(220.0f + 45.0f * aField + 17.0f, 317.0f); }
    void Type(const char* apKey)
    {
        compat::testing::KeyDown(Window(), apKey);
        Frame();
        compat::testing::KeyUp(Window(), apKey);
        Frame();
    }
    void TypeAll(const std::vector<const char*>& aKeys)
    {
        for (const char* key : aKeys)
            Type(key);
    }
    static std::string Fields()
    {
        std::string text;
        for (int v = 0; v < QZVorstanePuzzle::kFieldCount; ++v) {
            LTextArea* field = Puzzle()->GetField(v);
            text += field == nullptr ? "#" : field->GetText().GetLength() == 0 ? "." : Narrow(field->GetText());
        }
        return text;
    }
    static std::string VoiceName()
    {
        LISoundPlayer* voice = Puzzle()->GetVoicePlayer();
        return voice != nullptr ? Narrow(voice->GetName()) : "<none>";
    }
    static LTextArea* Bar()
    {
        return dynamic_cast<LTextArea*>(QZSubtitle::Get()->GetMember(LString(u"textGroup.subtitle")));
    }
    static int Held(const std::string& aItem)
    {
        int count = 0;
        for (const doubles::InventoryItem& item : doubles::Inventory(3))
            count += item.id == aItem ? 1 : 0;
        return count;
    }
    // Whether a click reaches the mouse's listeners: a probe that hears
    // them before anyone else counts the presses.
    bool ListenersHearClicks()
    {
        struct Probe : LMouseListener {
            int presses = 0;
            void OnButtonDown(int) override { ++presses; }
            void OnMouseMove(const LVector2&) override {}
            void OnButtonUp(int) override {}
        } probe;
        // The scene is kept from walking there.
        QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
        scene->SetInputEnabled(false);
        LMouse::Get()->AddListener(&probe, -1000.0f);
        Click(250.0f, 560.0f);
        LMouse::Get()->RemoveListener(&probe);
        scene->SetInputEnabled(true);
        return probe.presses > 0;
    }
    // The failure lines but the text areas' "SetHeight not yet
    // implemented." (a field's height is asked for, as for every text area).
    std::vector<std::string> FailuresButHeight() const
    {
        std::vector<std::string> found;
        for (const std::string& line : Failures())
            if (line.find("SetHeight not yet implemented.") == std::string::npos)
                found.push_back(line);
        return found;
    }
};

TEST_F(VorstaneTest, TheStateLaysTheOverlayOverTheSceneAndHoldsTheMouse)
{
    QZScreen* scene = Top();
    const int screens = QZScreenManager::Get()->GetCount();
    OpenQuietly();
    LDisplayGroup* root = Puzzle()->GetRoot();
    EXPECT_EQ(Narrow(root->GetId()), "vorstane_layout");
    EXPECT_EQ(root->GetGroup(), LDisplayManager::Get()->GetRoot());
    EXPECT_EQ(Top(), scene);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), screens);
    EXPECT_EQ(Pixel(100, 450), kScreen);
    EXPECT_EQ(Pixel(210, 300), kHardPanel);
    EXPECT_EQ(Fields(), "........");
    for (int v = 0; v < QZVorstanePuzzle::kFieldCount; ++v)
        EXPECT_EQ(Narrow(Puzzle()->GetField(v)->GetId()), "entry_" + std::to_string(v));

    // Clicks beside the buttons reach nobody; the cursor still follows.
    EXPECT_FALSE(ListenersHearClicks());
    EXPECT_EQ(LCursor::Get()->GetCursorGroup()->GetLocalPosition().x, 250.0f);
    // True again changes nothing.
    SetState(kState, true);
    EXPECT_EQ(Puzzle()->GetRoot(), root);

    // The back button takes it down and gives the mouse back.
    Click(kBackX, kBackY);
    EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
    EXPECT_EQ(Top(), scene);
    EXPECT_TRUE(ListenersHearClicks());
    EXPECT_THAT(FailuresButHeight(), ::testing::IsEmpty());
}

TEST_F(VorstaneTest, TheNameTypedIntoTheFieldsSolvesAndItsLineCloses)
{
    QZScreen* scene = Top();
    OpenQuietly();
    ClickField(0);
    EXPECT_EQ(Puzzle()->GetSelected(), 0);
    EXPECT_EQ(Pixel(221, 318), kMark);
    TypeAll({"V", "O", "R", "S", "T", "A", "N"});
    EXPECT_EQ(Fields(), "VORSTAN.");
    EXPECT_EQ(Puzzle()->GetSelected(), 7);
    EXPECT_EQ(Pixel(221, 318), 0xFFFFFFu); // the field's own edge
    EXPECT_FALSE(IsSet(u"evt_vorstanepuzzle_solved"));
    Type("E");
    EXPECT_EQ(Fields(), "VORSTANE");
    EXPECT_EQ(Puzzle()->GetSelected(), -1);
    EXPECT_TRUE(IsSet(u"evt_vorstanepuzzle_solved"));
    EXPECT_EQ(Held("2ls08_re"), 1);
    EXPECT_EQ(VoiceName(), "solvedAudio");
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Narrow(Bar()->GetText()), "Vorstane, as on the plate. The records go to your PDA.");
    EXPECT_EQ(Bar()->GetFont(), LFontManager::Get()->GetFont(LString(u"TW_CEN_MT16_BLUE")));

    // Letters after the name change nothing and solve nothing again.
    ClickField(1);
    Type("X");
    EXPECT_EQ(Fields(), "VORSTANE");
    EXPECT_EQ(Held("2ls08_re"), 1);

    ASSERT_TRUE(FramesUntil([] { return Puzzle()->GetRoot() == nullptr; }, 4.0f));
    EXPECT_EQ(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_EQ(Top(), scene);
    EXPECT_TRUE(ListenersHearClicks());
    EXPECT_THAT(FailuresButHeight(), ::testing::IsEmpty());
}

TEST_F(VorstaneTest, OnlyLettersFillTheSelectedField)
{
    OpenQuietly();
    // Nothing selected: nothing filled.
    Type("A");
    EXPECT_EQ(Fields(), "........");
    ClickField(2);
    TypeAll({"1", "Space", "Backspace", "Return"});
    EXPECT_EQ(Fields(), "........");
    EXPECT_EQ(Puzzle()->GetSelected(), 2);
    Type("Q");
    ClickField(2);
    Type("W");
    EXPECT_EQ(Fields(), "..W.....");
    // Filled in any order; past the last field the selection is gone.
    ClickField(7);
    Type("E");
    EXPECT_EQ(Puzzle()->GetSelected(), -1);
    Type("E");
    EXPECT_EQ(Fields(), "..W....E");
    ClickField(0);
    TypeAll({"V", "O", "R", "S", "T", "A", "N"});
    EXPECT_TRUE(IsSet(u"evt_vorstanepuzzle_solved"));
    EXPECT_THAT(FailuresButHeight(), ::testing::IsEmpty());
}

TEST_F(VorstaneTest, EasyOpeningsPlayTheLineThenTheHintAndLaterTheSecondLine)
{
    QZOptions::Get()->SetSkill(0);
    SetState(kState, true);
    Run(0.5f);
    EXPECT_EQ(Pixel(210, 300), kEasyPanel);
    EXPECT_EQ(VoiceName(), "puzzleVO");
    EXPECT_EQ(Narrow(Bar()->GetText()), "Type the surname from the plate and I will pull its records.");
    EXPECT_EQ(Bar()->GetFont(), LFontManager::Get()->GetFont(LString(u"TW_CEN_MT16_BLUE")));
    // The hint waits until the opening line has been read at full
    // brightness, even when the opening's sound ends first.
    float leftToRead = 0.0f;
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (VoiceName() == "puzzleHint")
                return true;
            leftToRead = QZSubtitle::Get()->GetTimeToRead();
            return false;
        },
        6.0f));
    EXPECT_LE(leftToRead, 0.05f);
    EXPECT_EQ(Narrow(Bar()->GetText()), "Click a box, then type the letters one by one.");
    ASSERT_TRUE(FramesUntil([] { return Puzzle()->GetVoicePlayer() == nullptr; }, 4.0f));
    EXPECT_NE(Puzzle()->GetRoot(), nullptr);

    Click(kBackX, kBackY);
    SetState(kState, true);
    Run(0.5f);
    EXPECT_EQ(VoiceName(), "puzzleHint");
    EXPECT_EQ(Narrow(Bar()->GetText()), "The surname starts with a V and ends with an E.");
    ASSERT_TRUE(FramesUntil([] { return Puzzle()->GetVoicePlayer() == nullptr; }, 4.0f));
    Click(kBackX, kBackY);
    SetState(kState, true);
    Run(0.5f);
    EXPECT_EQ(VoiceName(), "<none>");
    EXPECT_THAT(FailuresButHeight(), ::testing::IsEmpty());
}

TEST_F(VorstaneTest, AFalseStateClosesTheOverlayAndNeverPopsAScreen)
{
    QZScreen* scene = Top();
    // Closed: false leaves the scene where it is.
    SetState(kState, false);
    Settle();
    EXPECT_EQ(Top(), scene);

    OpenQuietly();
    SetState(kState, false);
    Settle();
    EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
    EXPECT_EQ(Top(), scene);
    EXPECT_TRUE(ListenersHearClicks());
    EXPECT_THAT(FailuresButHeight(), ::testing::IsEmpty());
}

TEST_F(VorstaneTest, ALineEndingAfterTheBackButtonDoesNothing)
{
    QZOptions::Get()->SetSkill(0);
    SetState(kState, true);
    Run(0.5f);
    ASSERT_EQ(VoiceName(), "puzzleVO");
    Click(kBackX, kBackY);
    ASSERT_EQ(Puzzle()->GetRoot(), nullptr);
    ASSERT_TRUE(FramesUntil([] { return Puzzle()->GetVoicePlayer() == nullptr; }, 4.0f));
    Run(0.5f);
    // No hint over the scene below, and the mouse stays free.
    EXPECT_EQ(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_TRUE(ListenersHearClicks());
    EXPECT_THAT(FailuresButHeight(), ::testing::IsEmpty());
}

TEST_F(VorstaneTest, OnlyTheFieldsOfTheLayoutAreBuilt)
{
    // The layout keeps its first three fields.
    std::string text = ReadData(kLayout);
    const size_t from = text.find("\tf3\r\n");
    const size_t to = text.find("backbutton\r\n");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    text.erase(from, to - from);
    WriteData(kLayout, text);
    OpenQuietly();
    EXPECT_EQ(Fields(), "...#####");
    EXPECT_EQ(Puzzle()->GetMark(3), nullptr);
    ClickField(1);
    TypeAll({"A", "B", "C", "D"});
    EXPECT_EQ(Fields(), ".AB#####");
    EXPECT_EQ(Puzzle()->GetSelected(), -1);
    EXPECT_THAT(FailuresButHeight(), ::testing::IsEmpty());
}

TEST_F(VorstaneTest, ANewGameForgetsTheSolution)
{
    OpenQuietly();
    ClickField(0);
    TypeAll({"V", "O", "R", "S", "T", "A", "N", "E"});
    ASSERT_TRUE(FramesUntil([] { return Puzzle()->GetRoot() == nullptr; }, 4.0f));

    // A new game clears the events; its first opening line ends and the
    // overlay stays.
    LEventManager::Get()->RemoveAllEvents();
    QZOptions::Get()->SetSkill(1);
    SetState(kState, true);
    Run(0.5f);
    EXPECT_EQ(VoiceName(), "puzzleVO");
    EXPECT_FALSE(Puzzle()->IsSolved());
    ASSERT_TRUE(FramesUntil([] { return Puzzle()->GetVoicePlayer() == nullptr; }, 4.0f));
    EXPECT_NE(Puzzle()->GetRoot(), nullptr);
    EXPECT_THAT(FailuresButHeight(), ::testing::IsEmpty());
}

TEST_F(VorstaneTest, TheRiverbanksNoteOpensTheOverlay)
{
    OpenQuietly();
    Click(kBackX, kBackY);
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("vorstane"));
    Settle();
    ASSERT_NO_FATAL_FAILURE(UseHotspot("vorstane"));
    EXPECT_TRUE(FramesUntil([] { return Puzzle()->GetRoot() != nullptr; }));
    Run(0.5f);
    EXPECT_EQ(Pixel(100, 450), kScreen);
}

} // namespace VEXA_FILE_NAMESPACE
