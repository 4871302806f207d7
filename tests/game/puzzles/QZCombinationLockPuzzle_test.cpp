// The door keypad in the program on the sample data: keys pressed with the
// mouse fill the display (read back as pixels), enter checks the digits,
// the lock sound's real end starts the door's cut scene towards its scene.
#include "SequenceBench.h"

#include "Gdi/LSprite.h"
#include "Sound/LISoundPlayer.h"
#include "event/LEventManager.h"
#include "puzzles/combination/QZCombinationDisplay.h"
#include "puzzles/combination/QZCombinationLockPuzzle.h"
#include "stdlib/LITimer.h"
#include "ui/QZCutScenePlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kKeypadState = u"sta_keypadpuzzle_active";
constexpr const char16_t* kSolvedEvent = u"evt_1cs10_solved";
constexpr const char16_t* kViewedEvent = u"evt_combinationpuzzle_viewed";
constexpr uint32_t kDigit = 0x30E060;
constexpr uint32_t kDisplay = 0x081008;
constexpr uint32_t kKeyFace = 0x505870;
constexpr uint32_t kKeyPressed = 0xE0A030;

// Top-left corners of the keys, 80 x 60 each.
const std::map<std::string, std::pair<float, float>> kKeys = {
    {"1", {280, 200}}, {"2", {370, 200}}, {"3", {460, 200}},     {"4", {280, 270}},
    {"5", {370, 270}}, {"6", {460, 270}}, {"7", {280, 340}},     {"8", {370, 340}},
    {"9", {460, 340}}, {"clear", {280, 410}}, {"0", {370, 410}}, {"enter", {460, 410}},
};

class KeypadTest : public SequenceBench
{
protected:
    static QZCombinationLockPuzzle* Keypad() { return QZCombinationLockPuzzle::Get(); }
    static std::string Text() { return Narrow(Keypad()->GetDisplay()->GetText()); }
    static bool Solved() { return LEventManager::Get()->IsEventSet(LString(kSolvedEvent)); }
    // Opens the keypad with its first-open line already heard.
    void OpenKeypad()
    {
        LEventManager::Get()->AddEvent(LString(kViewedEvent), 0, false);
        Open(kKeypadState);
        ASSERT_EQ(Top(), Keypad());
    }
    void Key(const std::string& aKey)
    {
        const auto& corner = kKeys.at(aKey);
        Click(corner.first + 40.0f, corner.second + 30.0f);
    }
    void Keys(const std::string& aDigits)
    {
        for (char digit : aDigits)
            Key(std::string(1, digit));
    }
    // Inside the digit picture at display position 1 to 7, clear of its label.
    uint32_t DisplayPixel(int aPosition) { return Pixel(262 + (aPosition - 1) * 41 + 4, 112); }
    static std::string SoundName() { return NameOf(Keypad()->GetVoicePlayer()); }
    static bool CutSceneStarted() { return QZCutScenePlayer::Get()->GetPlaying() == LString(u"Secret_Apt_Door.bik"); }
    static bool DoorTargetSet()
    {
        return QZCutScenePlayer::Get()->GetTargetScene() == LString(u"case01/quellardsecretapt");
    }
    static bool InDoorScene() { return InScene(u"case01/quellardsecretapt"); }
};

TEST_F(KeypadTest, PressedDigitsFillTheDisplayAndAnEighthIsIgnored)
{
    OpenKeypad();
    EXPECT_EQ(Pixel(300, 230), kKeyFace);
    for (int p = 1; p <= 7; ++p)
        EXPECT_EQ(DisplayPixel(p), kDisplay) << p;
    // A held key shows its pressed face and fires at the release.
    MoveTo(410.0f, 300.0f);
    Press();
    EXPECT_EQ(Pixel(375, 275), kKeyPressed);
    EXPECT_EQ(Text(), "");
    Release();
    EXPECT_EQ(Pixel(375, 275), kKeyFace);
    EXPECT_EQ(Text(), "5");
    Keys("180956");
    EXPECT_EQ(Text(), "5180956");
    for (int p = 1; p <= 7; ++p)
        EXPECT_EQ(DisplayPixel(p), kDigit) << p;
    // Each position shows the sprite of its own digit.
    LDisplayGroup* display = Keypad()->GetDisplay();
    EXPECT_TRUE(display->GetMember(LString(u"dsp_03_8"))->IsLocalVisible());
    EXPECT_FALSE(display->GetMember(LString(u"dsp_03_5"))->IsLocalVisible());
    Key("3");
    EXPECT_EQ(Text(), "5180956");
    EXPECT_FALSE(display->GetMember(LString(u"dsp_07_3"))->IsLocalVisible());
    Key("clear");
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(DisplayPixel(1), kDisplay);
    EXPECT_EQ(SoundName(), "<none>"); // only the key clicks sound
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(KeypadTest, OnlyTheKeyThatTookThePressFiresWhereverItIsReleased)
{
    OpenKeypad();
    MoveTo(410.0f, 300.0f); // key 5
    Press();
    MoveTo(60.0f, 560.0f);
    Release();
    EXPECT_EQ(Text(), "5");
    // Between keys and outside the keypad nothing fires.
    Click(365.0f, 300.0f);
    Click(60.0f, 560.0f);
    EXPECT_EQ(Text(), "5");
    // Key 9's release over key 1 fires 9.
    MoveTo(500.0f, 370.0f);
    Press();
    MoveTo(320.0f, 230.0f);
    Release();
    EXPECT_EQ(Text(), "59");
}

struct WrongCase {
    const char* digits;
};

TEST_F(KeypadTest, AWrongEnterBuzzesAndEmptiesTheDisplay)
{
    OpenKeypad();
    const WrongCase cases[] = {{""}, {"518095"}, {"5180957"}, {"1234567"}};
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(c.digits);
        Keys(c.digits);
        Key("enter");
        EXPECT_EQ(SoundName(), "buzz");
        EXPECT_EQ(Text(), "");
        EXPECT_EQ(DisplayPixel(1), kDisplay);
        EXPECT_FALSE(Solved());
        EXPECT_FALSE(Keypad()->IsSolved());
    }
    // The buzz has no listener: its player stays held after its end.
    Run(1.0f);
    EXPECT_EQ(SoundName(), "buzz");
    // Key ids: any case of enter and clear; anything else is a digit.
    Keypad()->OnKey(LString(u"A"));
    EXPECT_EQ(Text(), "A");
    Keypad()->OnKey(LString(u"Clear"));
    EXPECT_EQ(Text(), "");
    for (const char16_t* digit : {u"5", u"1", u"8", u"0", u"9", u"5", u"6"})
        Keypad()->OnKey(LString(digit));
    Keypad()->OnKey(LString(u"ENTER"));
    EXPECT_TRUE(Solved());
    EXPECT_EQ(SoundName(), "buzz");
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(KeypadTest, TheCombinationPlaysTheLockThenTheDoorsCutScene)
{
    OpenKeypad();
    Keys("5180956");
    Key("enter");
    const float pressed = LITimer::Get()->GetTime();
    EXPECT_TRUE(Solved());
    EXPECT_TRUE(Keypad()->IsSolved());
    EXPECT_EQ(SoundName(), "buzz");
    EXPECT_FALSE(Keypad()->GetRoot()->IsEnabled());
    // The back button no longer reacts, nor does a second enter: the door
    // is opened once (a second solution would raise the event again).
    Click(kBackX, kBackY);
    Keypad()->OnKey(LString(u"enter"));
    Run(0.1f);
    EXPECT_EQ(Top(), Keypad());
    EXPECT_FALSE(QZScreenManager::Get()->IsBusy());
    // The lock sounds for 0.6 s before the door opens over the keypad.
    EXPECT_FALSE(DoorTargetSet());
    ASSERT_TRUE(FramesUntil([] { return DoorTargetSet(); }, 2.0f));
    EXPECT_GT(LITimer::Get()->GetTime() - pressed, 0.55f);
    EXPECT_EQ(Narrow(QZCutScenePlayer::Get()->GetTargetViewpoint()), "vp_start");
    EXPECT_GE(QZScreenManager::Get()->FindScreen(Keypad()), 0); // the cut scene goes over it
    ASSERT_TRUE(FramesUntil([] { return CutSceneStarted(); }, 2.0f));
    ASSERT_TRUE(FramesUntil([] { return InDoorScene(); }));
    EXPECT_EQ(Narrow(QZSceneManager::Get()->GetCurrentScene()->GetViewpoint()), "vp_start");
    EXPECT_EQ(Keypad()->GetRoot(), nullptr);
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());
}

TEST_F(KeypadTest, WithoutTheLockSoundTheCutSceneStartsAtOnce)
{
    std::remove("data/sounds/entry.mp2");
    OpenKeypad();
    Keys("5180956");
    testlog::Clear();
    Key("enter");
    EXPECT_TRUE(Solved());
    EXPECT_TRUE(DoorTargetSet());
    EXPECT_TRUE(QZScreenManager::Get()->IsBusy());
    // The sound manager reports the missing file; nothing else fails.
    for (const std::string& line : Failures())
        EXPECT_THAT(line, ::testing::HasSubstr("entry.mp2"));
}

TEST_F(KeypadTest, ANewGamesFirstOpeningHearsItsLineWithoutOpeningTheDoor)
{
    OpenKeypad();
    Keys("5180956");
    Key("enter");
    ASSERT_TRUE(FramesUntil([] { return InDoorScene(); }));
    // A new game clears the events; the first opening plays the hint line
    // (skill 0), whose end only ends the line.
    LEventManager::Get()->RemoveAllEvents();
    QZOptions::Get()->SetSkill(0);
    ASSERT_EQ(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), true, true), 1);
    Settle();
    QZCutScenePlayer::Get()->SetTarget(LString(), LString());
    Open(kKeypadState);
    ASSERT_EQ(Top(), Keypad());
    EXPECT_FALSE(Keypad()->IsSolved());
    EXPECT_EQ(SoundName(), "hintAudio");
    EXPECT_EQ(BarText(), "Seven digits open the door. ENT tries them, CLR starts again.");
    EXPECT_EQ(Text(), "");
    ASSERT_TRUE(FramesUntil([] { return SoundName() == "<none>"; }, 3.0f));
    Run(0.5f);
    EXPECT_EQ(Top(), Keypad());
    EXPECT_TRUE(Keypad()->GetRoot()->IsEnabled());
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());
}

TEST_F(KeypadTest, TheRiverbanksKeypadOpensThePuzzle)
{
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("keypad"));
    Settle();
    ASSERT_TRUE(OpenByHotspot("keypad", Keypad()));
    EXPECT_EQ(Pixel(300, 230), kKeyFace);
}

} // namespace VEXA_FILE_NAMESPACE
