/*
 * Drives the debug console both by simulated key presses and by handing it whole command lines,
 * then looks at what changed in the rest of the game. The fixture creates the main menu, which
 * makes the console, and adds a second keyboard listener whose notes show which keys the console
 * let through. Effects are read from the typed line, the event manager, the clock, the log and the
 * call list kept by the doubles. That call list and the doubles' scene switch outlive a single
 * test, so the first is cleared during set-up and the second is turned off again by the tests that
 * turn it on.
 */
#include "Doubles.h"
#include "QZScreenManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LTextArea.h"
#include "Input/LKeyboard.h"
#include "Input/LKeyboardListener.h"
#include "ShellFixture.h"
#include "TestText.h"
#include "event/LEventManager.h"
#include "menu/QZMainMenu.h"
#include "state/LStateManager.h"
#include "time/LGameClock.h"
#include "util/QZDebugConsole.h"

#include <algorithm>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// Keeps downs and ups in one list so that their order can be compared too: a release is stored as
// the negated scan code, so pressing 28 reads 28, -28.
class KeyNotes : public LKeyboardListener
{
public:
    void OnKeyDown(int aScanCode) override { fKeys.push_back(aScanCode); }
    void OnKeyUp(int aScanCode) override { fKeys.push_back(-aScanCode); }
    std::vector<int> fKeys;
};

class DebugConsoleTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                     LString(u"//dataroot/textures/fonts/")));
        // Without this, a call recorded by an earlier test could satisfy Called().
        doubles::Calls().clear();
        // The menu's construction makes the console.
        ASSERT_NE(QZMainMenu::Get(), nullptr);
        fpConsole = QZDebugConsole::Get();
        ASSERT_NE(fpConsole, nullptr);
        LKeyboard::Get()->AddListener(&fNotes, 0.0f);
    }
    void TearDown() override
    {
        // The keyboard was given the address of a fixture member, so it has to be dropped before
        // the fixture goes away.
        LKeyboard::Get()->RemoveListener(&fNotes);
        ShellTest::TearDown();
    }
    static void Press(int aKey)
    {
        LKeyboard::Get()->KeyDown(aKey);
        LKeyboard::Get()->KeyUp(aKey);
    }
    LString Line() const { return fpConsole->GetTextArea()->GetText(); }
    // Matches the whole recorded string, arguments included, so the same function called with
    // other arguments does not count.
    bool Called(const std::string& aCall) const
    {
        const auto& calls = doubles::Calls();
        return std::find(calls.begin(), calls.end(), aCall) != calls.end();
    }
    QZDebugConsole* fpConsole = nullptr;
    KeyNotes fNotes;
};

TEST_F(DebugConsoleTest, ClosedConsoleLetsEveryKeyThrough)
{
    EXPECT_FALSE(fpConsole->IsOpen());
    // Among these are keys an open console acts on, such as Enter (28) and backspace (14); closed,
    // it must leave even those alone.
    const int keys[] = {28, 18, 57, 12, 53, 14, 1};
    for (int key : keys)
        Press(key);
    EXPECT_EQ(fNotes.fKeys, (std::vector<int>{28, -28, 18, -18, 57, -57, 12, -12, 53, -53, 14, -14, 1, -1}));
    EXPECT_FALSE(fpConsole->IsOpen());
}

TEST_F(DebugConsoleTest, OpenConsoleTypesTheLineAndConsumesEveryKey)
{
    ASSERT_TRUE(fpConsole->Open());
    // e, blank, v, shift+minus (underscore), minus, slash, 1, then x and backspace.
    const int keys[] = {18, 57, 47, 12};
    for (int key : keys)
        Press(key);
    EXPECT_EQ(Narrow(Line()), "e v-");
    // Shift stays down around one press only: 12 gives an underscore here where it gave a minus
    // above, and the slash that follows is typed unshifted.
    LKeyboard::Get()->KeyDown(LKeyboard::kLeftShift);
    Press(12);
    LKeyboard::Get()->KeyUp(LKeyboard::kLeftShift);
    Press(53);
    Press(2);
    Press(45);
    EXPECT_EQ(Narrow(Line()), "e v-_/1x");
    Press(14);
    Press(59); // F1: no character, consumed all the same
    EXPECT_EQ(Narrow(Line()), "e v-_/1");
    // Key downs never reach the later listener; key ups pass.
    for (int key : fNotes.fKeys)
        EXPECT_LT(key, 0) << key;
    LIFont* font = LFontManager::Get()->GetFont(LString(u"tahoma10sys"));
    // The caret stands 22 pixels plus the width of the typed text from the left, so an emptied
    // line puts it back at exactly 22.
    EXPECT_FLOAT_EQ(fpConsole->GetCaret()->GetPosition().x, font->GetStringWidth(Line()) + 22.0f);
    EXPECT_FLOAT_EQ(fpConsole->GetCaret()->GetPosition().y, 18.0f);

    // Enter runs the line: an event command resets it, the console stays.
    Press(14);
    Press(14);
    Press(14);
    // Three backspaces have taken off 1, slash and underscore, leaving "e v-"; 30 types the a.
    Press(30);
    EXPECT_EQ(Narrow(Line()), "e v-a");
    Press(28);
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"v-a")));
    EXPECT_TRUE(fpConsole->IsOpen());
    EXPECT_EQ(Line().GetLength(), 0);
    EXPECT_FLOAT_EQ(fpConsole->GetCaret()->GetPosition().x, 22.0f);
}

TEST_F(DebugConsoleTest, CaretBlinksEveryHalfSecond)
{
    ASSERT_TRUE(fpConsole->Open());
    // The starting state is read, not assumed, so the test holds whichever way the blink begins.
    const bool shown = fpConsole->GetCaret()->IsVisible();
    Frames(400, 100);
    EXPECT_EQ(fpConsole->GetCaret()->IsVisible(), shown);
    // 400 ms is short of the half second and changes nothing; 200 more make 600 ms, past one
    // change but short of a second one.
    Frames(200, 100);
    EXPECT_NE(fpConsole->GetCaret()->IsVisible(), shown);
}

TEST_F(DebugConsoleTest, EventCommandsAndEventList)
{
    ASSERT_TRUE(fpConsole->Open());
    testlog::Clear();
    // ExecuteCommand runs the line it is given, not the typed one, so the text is set by hand to
    // show whether the command resets it.
    fpConsole->GetTextArea()->SetText(u"showevents");
    fpConsole->ExecuteCommand(LString(u"showevents"));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(Narrow(Line()), "showevents");

    // The capital E works like e, one command sets several events, and the doubled blank between
    // the names does no harm.
    fpConsole->ExecuteCommand(LString(u"E evt_a  evt_b"));
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_a")));
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_b")));
    EXPECT_TRUE(fpConsole->IsOpen());
    EXPECT_EQ(Line().GetLength(), 0);

    testlog::Clear();
    fpConsole->ExecuteCommand(LString(u"show events"));
    const std::string dashes(40, '-');
    // The comparison is exact, so the two events set above must be the only ones in the manager.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{dashes, "- Events list start", dashes, "evt_a", "evt_b", dashes,
                                                    "- Events list end", dashes}));

    fpConsole->ExecuteCommand(LString(u"-e evt_a"));
    EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(u"evt_a")));
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_b")));

    // An unknown command leaves the line as typed.
    fpConsole->GetTextArea()->SetText(u"jump 3");
    fpConsole->ExecuteCommand(LString(u"jump 3"));
    EXPECT_EQ(Narrow(Line()), "jump 3");
}

TEST_F(DebugConsoleTest, TimeItemSceneAndViewpointCommands)
{
    ASSERT_TRUE(fpConsole->Open());
    // The command adds to the clock, so the check is made against the time read just before it.
    const float before = LGameClock::Get()->GetTime();
    fpConsole->ExecuteCommand(LString(u"t 2.5"));
    EXPECT_FLOAT_EQ(LGameClock::Get()->GetTime(), before + 2.5f);

    // Something has to stand in the line for the later length check to prove that the command
    // emptied it.
    fpConsole->GetTextArea()->SetText(u"i ");
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    fpConsole->ExecuteCommand(LString(u"i brasskey"));
    EXPECT_EQ(doubles::Inventory(1), (std::vector<doubles::InventoryItem>{{0, "brasskey"}}));
    EXPECT_EQ(Line().GetLength(), 0);

    // A scene without its scene.txt: nothing happens.
    fpConsole->ExecuteCommand(LString(u"scene x"));
    EXPECT_TRUE(fpConsole->IsOpen());
    EXPECT_FALSE(Called("QZSceneManager::LoadScene(x,1,0)"));

    doubles::SetSceneLoaded(true);
    fpConsole->ExecuteCommand(LString(u"vp vp_hall"));
    EXPECT_FALSE(fpConsole->IsOpen());
    // Closing gives up the text area, so Line() must not be used from here until the console is
    // opened again.
    EXPECT_EQ(fpConsole->GetTextArea(), nullptr);
    EXPECT_TRUE(Called("QZScene::SetViewpoint(vp_hall)"));
    doubles::SetSceneLoaded(false);
}

// The counterpart of the jump above: with no scene loaded the command still closes the console,
// but no viewpoint call is made.
TEST_F(DebugConsoleTest, ViewpointWithoutSceneOnlyCloses)
{
    ASSERT_TRUE(fpConsole->Open());
    doubles::SetSceneLoaded(false);
    fpConsole->ExecuteCommand(LString(u"vp vp_hall"));
    EXPECT_FALSE(fpConsole->IsOpen());
    EXPECT_FALSE(Called("QZScene::SetViewpoint(vp_hall)"));
}

// While the screens fade, a jump would load under the fade: the command is
// refused and stays open; once the fade is over it runs.
TEST_F(DebugConsoleTest, SceneAndViewpointJumpsAreRefusedWhileTheScreensFade)
{
    std::vector<std::string> notes;
    NotedScreen first("first", &notes);
    NotedScreen second("second", &notes);
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_TRUE(screens->PushFade(&first));
    Frames(400, 50);
    ASSERT_TRUE(screens->PushFade(&second));
    ASSERT_TRUE(fpConsole->Open());
    // With a scene loaded, the viewpoint jump can be refused only on account of the fade, not for
    // want of a scene.
    doubles::SetSceneLoaded(true);
    // No frame runs between the second push and these commands, so the fade is still under way for
    // both.
    for (const char16_t* line : {u"scene case01/riverbank", u"vp vp_hall"}) {
        fpConsole->ExecuteCommand(LString(line));
        EXPECT_TRUE(fpConsole->IsOpen());
    }
    EXPECT_FALSE(Called("QZSceneManager::LoadScene(case01/riverbank,1,0)"));
    EXPECT_FALSE(Called("QZScene::SetViewpoint(vp_hall)"));

    Frames(800, 50);
    // Checked before the retry, so that the same scene line now succeeding can be put down to the
    // finished fade.
    ASSERT_TRUE(screens->IsIdle());
    fpConsole->ExecuteCommand(LString(u"scene case01/riverbank"));
    EXPECT_FALSE(fpConsole->IsOpen());
    EXPECT_TRUE(Called("QZSceneManager::LoadScene(case01/riverbank,1,0)"));
    doubles::SetSceneLoaded(false);
}

} // namespace VEXA_FILE_NAMESPACE
