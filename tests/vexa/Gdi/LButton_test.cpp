// Buttons: event sequences from the mouse, states and their fallbacks, the
// state object shown (drawn and read back), and failures.
#include "GdiFixture.h"
#include "TestText.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// The source path that the expected log lines must carry.
const char* kSource = "vexa/Gdi/LButton.cpp";

// Keeps what the button reports, in order; entry i of ids and entry i of events come from the same
// call.
class Recorder : public LButtonListener
{
public:
    void OnButtonEvent(const LString& aButtonId, int aEvent) override
    {
        ids.push_back(Narrow(aButtonId));
        events.push_back(aEvent);
    }
    std::vector<std::string> ids;
    std::vector<int> events;
};

// A state object covering (0, 0) to (20, 10) of the button.
Probe* StateObject(const char* apId)
{
    Probe* probe = new Probe(apId);
    // In the button's own coordinates: with the button at (100, 100) this covers (100, 100) to
    // (120, 110) on the screen.
    const LRectangle area(0, 0, 20, 10);
    probe->SetBoundary(&area);
    return probe;
}

// One button with a normal state object only, inside a group and attached to the mouse. Events are
// driven through the mouse or the button and checked in fListener; nothing is drawn, so Shown has
// to bring the state object up to date itself.
class ButtonTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        fpButton = new LButton();
        fpButton->SetId(LString(u"ok"));
        fpButton->SetPosition(100, 100);
        fpButton->AddButtonStateObject(XBTNSTATE_NORMAL, StateObject("n"));
        fpGroup = new LDisplayGroup();
        fpGroup->SetId(LString(u"screen"));
        // The group deletes the button along with itself, which is why TearDown deletes only the
        // group.
        fpGroup->AddMember(fpButton, true);
        ASSERT_TRUE(fpButton->AttachMouse(&fListener, 0.0f));
        fpMouse = LMouse::Get();
    }
    void TearDown() override
    {
        // Tests that delete the group themselves set the pointer to null, which makes this delete
        // do nothing.
        delete fpGroup;
        DisplayTest::TearDown();
    }
    // The middle of the state object's area, 10 right and 5 down from the button's position; Leave
    // goes far outside it.
    void Enter() { fpMouse->MoveTo(LVector2(110, 105)); }
    void Leave() { fpMouse->MoveTo(LVector2(300, 300)); }
    // The id of the object the button shows now.
    std::string Shown()
    {
        fpButton->UpdateStateObject();
        LIDisplayObject* object = fpButton->GetObject();
        return object != nullptr ? Narrow(object->GetId()) : "";
    }

    LButton* fpButton = nullptr;
    LDisplayGroup* fpGroup = nullptr;
    LMouse* fpMouse = nullptr;
    Recorder fListener;
};

// Runs each row's steps on the same button and compares the whole list of events, so a surplus
// event fails as well as a missing one.
TEST_F(ButtonTest, EventSequencesFollowThePointerAndTheLeftButton)
{
    struct Case
    {
        const char* name;
        std::vector<char> steps; // e enter, l leave, p press, r release, R right press and release
        std::vector<int> events;
    };
    // A click needs both press and release over the button, though the pointer may leave in
    // between. A press outside is not taken, so the later release over the button reports nothing,
    // and repeated moves or presses report once.
    const Case cases[] = {
        {"click", {'e', 'p', 'r'}, {XBTNEVENT_ENTERED, XBTNEVENT_PRESSED, XBTNEVENT_CLICKED}},
        {"off and on again", {'e', 'p', 'l', 'e', 'r'},
         {XBTNEVENT_ENTERED, XBTNEVENT_PRESSED, XBTNEVENT_LEFT, XBTNEVENT_ENTERED, XBTNEVENT_CLICKED}},
        {"released outside", {'e', 'p', 'l', 'r'},
         {XBTNEVENT_ENTERED, XBTNEVENT_PRESSED, XBTNEVENT_LEFT, XBTNEVENT_RELEASED_OUTSIDE}},
        {"right button", {'e', 'R'}, {XBTNEVENT_ENTERED}},
        {"press outside", {'p', 'e', 'r'}, {XBTNEVENT_ENTERED}},
        {"second press", {'e', 'p', 'p', 'r'}, {XBTNEVENT_ENTERED, XBTNEVENT_PRESSED, XBTNEVENT_CLICKED}},
        {"moves inside", {'e', 'e', 'l', 'l'}, {XBTNEVENT_ENTERED, XBTNEVENT_LEFT}},
    };
    for (const Case& c : cases) {
        fListener.events.clear();
        Leave();
        fpButton->ResetMouseState();
        // Cleared after Leave, because a row that ended over the button, such as "click", makes
        // that move report a leaving that is not part of the next row.
        fListener.events.clear();
        for (char step : c.steps) {
            switch (step) {
            case 'e': Enter(); break;
            case 'l': Leave(); break;
            // Called on the button directly, so in "press outside" the button itself has to refuse
            // a press while the pointer is at (300, 300).
            case 'p': fpButton->OnButtonDown(1); break;
            case 'r': fpMouse->ButtonUp(1); break;
            // Buttons 2 and 3 are both tried with the pointer over the button, and neither may add
            // an event.
            case 'R':
                fpMouse->ButtonDown(2);
                fpMouse->ButtonUp(2);
                fpMouse->ButtonDown(3);
                fpMouse->ButtonUp(3);
                break;
            }
        }
        EXPECT_EQ(fListener.events, c.events) << c.name;
    }
    // The ids are not cleared between rows, so this covers the events of all of them.
    EXPECT_THAT(fListener.ids, ::testing::Each(std::string("ok")));
}

// A button put under a pointer that has not moved since (built, shown or
// attached there) takes a left press: it looks where the pointer is first
// and reports its entering before the press.
TEST_F(ButtonTest, APressUnderAStillPointerCounts)
{
    // Taken off the mouse's list, the button does not notice the move that follows; that is how
    // the pointer comes to rest over it unseen.
    fpMouse->RemoveListener(fpButton);
    Enter();
    ASSERT_FALSE(fpButton->IsOver());
    // A null listener leaves the one from SetUp in place, so the events below still reach
    // fListener.
    ASSERT_TRUE(fpButton->AttachMouse(nullptr, 0.0f));
    fListener.events.clear();
    fpMouse->ButtonDown(1);
    fpMouse->ButtonUp(1);
    EXPECT_EQ(fListener.events, (std::vector<int>{XBTNEVENT_ENTERED, XBTNEVENT_PRESSED, XBTNEVENT_CLICKED}));
}

// Walks one button through its flags and checks the state after each change. The steps build on
// each other: pressed, over, hilighted and enabled carry over from one check to the next.
TEST_F(ButtonTest, StatesFollowTheFlags)
{
    // Working the state out first must not leave the button without an
    // object to hit.
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_NORMAL);
    Enter();
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_OVER);
    fpMouse->ButtonDown(1);
    // Down needs both flags, pressed and over; the next move takes one of them away.
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_DOWN);
    Leave();
    // Pressed but not over: normal.
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_NORMAL);
    fpMouse->ButtonUp(1);
    fpButton->SetHilighted(true);
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_HILIGHTED);
    Enter();
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_HILIGHTED_OVER);
    // The pointer is still over the button, yet the result is the plain hilighted state: being
    // disabled takes away the over variant.
    fpButton->SetEnabled(false);
    // Hilighted wins over disabled.
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_HILIGHTED);
    fpButton->SetHilighted(false);
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_DISABLED);
    // Reset does not mark the state: it follows at the next change.
    fpButton->SetEnabled(true);
    // Enabling again has cleared the over flag, so a move to the same point is needed for the
    // button to count as entered.
    Enter();
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_OVER);
    fpButton->ResetMouseState();
    // Still the state worked out before the reset, although the flags behind it are already
    // cleared.
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_OVER);
    fpButton->SetHilighted(true);
    // Hilighted rather than hilighted-over, which shows that the reset did clear the over flag.
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_HILIGHTED);
}

// Adds state objects one at a time, from the least specific to the most specific, and checks which
// one stands in while the better match is missing.
TEST_F(ButtonTest, StateObjectsFallBack)
{
    // Only "n": shown in every state.
    EXPECT_EQ(Shown(), "n");
    Enter();
    fpMouse->ButtonDown(1);
    EXPECT_EQ(fpButton->GetState(), XBTNSTATE_DOWN);
    EXPECT_EQ(Shown(), "n");
    fpButton->SetEnabled(false);
    EXPECT_EQ(Shown(), "n");
    fpButton->SetEnabled(true);
    // Ends the press, so that the part below starts from a button that is not pressed.
    fpMouse->ButtonUp(1);

    // Hilighted and over: "ho", else "h", else "n".
    fpButton->SetHilighted(true);
    // Needed although the pointer has not moved away: disabling and enabling above cleared the
    // over flag.
    Enter();
    ASSERT_EQ(fpButton->GetState(), XBTNSTATE_HILIGHTED_OVER);
    EXPECT_EQ(Shown(), "n");
    // The state stays the same here; only the set of objects changes, and the choice must follow
    // it.
    fpButton->AddButtonStateObject(XBTNSTATE_HILIGHTED, StateObject("h"));
    EXPECT_EQ(Shown(), "h");
    fpButton->AddButtonStateObject(XBTNSTATE_HILIGHTED_OVER, StateObject("ho"));
    EXPECT_EQ(Shown(), "ho");
    // Only the shown object is active.
    EXPECT_TRUE(fpButton->GetStateObject(XBTNSTATE_HILIGHTED_OVER)->IsLocalActive());
    EXPECT_FALSE(fpButton->GetStateObject(XBTNSTATE_HILIGHTED)->IsLocalActive());
    EXPECT_FALSE(fpButton->GetStateObject(XBTNSTATE_NORMAL)->IsLocalActive());
    // Standing in for a missing state object is normal and writes nothing to the log, as long as
    // the normal object exists.
    EXPECT_THAT(LogLines(), IsEmpty());
}

// The state changes at each event but the object is not brought up to date by a draw. A hit test
// against an object that no longer fits the state would show up as extra entered or left events.
TEST_F(ButtonTest, MovesBeforeTheNextDrawHitTheObjectTheStateWillShow)
{
    // Every state has its own object; nothing is drawn between the events.
    fpButton->AddButtonStateObject(XBTNSTATE_OVER, StateObject("o"));
    fpButton->AddButtonStateObject(XBTNSTATE_DOWN, StateObject("d"));
    ASSERT_EQ(Shown(), "n");
    Enter();
    Enter();
    fpMouse->ButtonDown(1);
    // A move that stays inside the area while pressed, from (110, 105) to (112, 106): it must not
    // report leaving or entering.
    fpMouse->MoveTo(LVector2(112, 106));
    fpMouse->ButtonUp(1);
    EXPECT_EQ(fListener.events, (std::vector<int>{XBTNEVENT_ENTERED, XBTNEVENT_PRESSED, XBTNEVENT_CLICKED}));
    // Released with the pointer still inside, so the over object follows, not the normal one.
    EXPECT_EQ(Shown(), "o");
}

TEST_F(ButtonTest, RemovingTheFallbackObjectChoosesTheShownObjectAgain)
{
    // Hilighted with the pointer over: "h" stands in for the missing "ho".
    fpButton->AddButtonStateObject(XBTNSTATE_HILIGHTED, StateObject("h"));
    fpButton->SetHilighted(true);
    Enter();
    ASSERT_EQ(Shown(), "h");
    LIDisplayObject* taken = nullptr;
    ASSERT_TRUE(fpButton->RemoveButtonStateObject(XBTNSTATE_HILIGHTED, &taken));
    // A removed object belongs to the caller, and the button must not touch it from here on.
    delete taken;
    // Asked before Shown, which would bring the object up to date itself; the hit test has to find
    // the normal object on its own.
    EXPECT_TRUE(fpButton->IsPointOver(LVector2(110, 105)));
    EXPECT_EQ(Shown(), "n");
    EXPECT_TRUE(fpButton->GetStateObject(XBTNSTATE_NORMAL)->IsLocalActive());
    EXPECT_THAT(LogLines(), IsEmpty());
}

// Disabling keeps the pressed flag and enabling clears both pressed and over, so a press begun
// before the button was disabled cannot end as a click afterwards.
TEST_F(ButtonTest, DisablingWhilePressedAndEnablingAgain)
{
    Enter();
    fpMouse->ButtonDown(1);
    fListener.events.clear();
    EXPECT_TRUE(fpButton->SetEnabled(false));
    EXPECT_TRUE(fpButton->IsPressed());
    // Disabling twice succeeds but reports once, as the list at the end shows.
    EXPECT_TRUE(fpButton->SetEnabled(false));
    EXPECT_TRUE(fpButton->SetEnabled(true));
    EXPECT_FALSE(fpButton->IsPressed());
    EXPECT_FALSE(fpButton->IsOver());
    EXPECT_EQ(fListener.events, (std::vector<int>{XBTNEVENT_DISABLED, XBTNEVENT_ENABLED}));
}

// The button's own flags are untouched; only its group is disabled, then made inactive. The over
// flag staying true, with the pointer at (300, 300), shows that the moves were ignored.
TEST_F(ButtonTest, DisabledOrInactiveParentIgnoresTheMouse)
{
    Enter();
    ASSERT_TRUE(fpButton->IsOver());
    fListener.events.clear();
    fpGroup->SetEnabled(false);
    Leave();
    fpMouse->ButtonDown(1);
    EXPECT_TRUE(fpButton->IsOver());
    // Enabled again before it is made inactive, so that the second half tests the inactive group
    // alone.
    fpGroup->SetEnabled(true);
    fpGroup->SetActive(false);
    Leave();
    EXPECT_TRUE(fpButton->IsOver());
    EXPECT_THAT(fListener.events, IsEmpty());
}

// Each refused call must leave the button as it was and say so in the log; the second part then
// takes away the normal object, on which the fallbacks rest.
TEST_F(ButtonTest, Failures)
{
    Probe* second = StateObject("n2");
    EXPECT_FALSE(fpButton->AddButtonStateObject(XBTNSTATE_NORMAL, second));
    // A refused object stays with the caller, so the test deletes it.
    delete second;

    LIDisplayObject* taken = fpButton->GetStateObject(XBTNSTATE_NORMAL);
    // The variable that receives the object must be null beforehand. Here it already holds one, so
    // the call is refused and the object stays with the button.
    EXPECT_FALSE(fpButton->RemoveButtonStateObject(XBTNSTATE_NORMAL, &taken));
    EXPECT_EQ(fpButton->GetStateObject(XBTNSTATE_NORMAL), taken);
    LIDisplayObject* none = nullptr;
    EXPECT_FALSE(fpButton->RemoveButtonStateObject(XBTNSTATE_OVER, &none));

    Recorder other;
    // The listener from SetUp is still set, so another one is refused; a null listener is refused
    // as well.
    EXPECT_FALSE(fpButton->SetListener(&other));
    EXPECT_FALSE(fpButton->SetListener(nullptr));
    // Six lines from five refused calls, in call order: the two removals write three lines between
    // them.
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ", kSource,
                                                              "AddButtonStateObject failed. aState already defined: 4")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Invalid argument.")),
                            MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource, "")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "RemoveButtonStateObject failure.")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", kSource,
                                                              "SetListener failure. Listener already defined. Remove first.")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", kSource,
                                                              "SetListener failure. apListener not defined."))));

    // Without a normal object: reported each time the state is worked out,
    // nothing shown, never over.
    ASSERT_TRUE(fpButton->RemoveButtonStateObject(XBTNSTATE_NORMAL, &none));
    // Drops the lines checked above, so that the next check sees only what the two calls below
    // write.
    testlog::Clear();
    EXPECT_EQ(fpButton->GetObject(), nullptr);
    EXPECT_FALSE(fpButton->IsPointOver(LVector2(110, 105)));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern(
                                "ERROR: ", kSource, "GetObject failure. XBTNSTATE_NORMAL object undefined."))));
    // The text form must also work while the button has no object to show.
    EXPECT_THAT(Narrow(fpButton->ToString()), ::testing::StartsWith("[LButton <"));
}

TEST_F(ButtonTest, DestroyedAfterTheMouseDoesNotMakeItAgain)
{
    // Shut-down deletes the mouse before the screen that holds the button.
    ShutDown();
    // GetExisting answers null instead of making a mouse, so the check cannot itself bring one
    // back.
    ASSERT_EQ(LMouse::GetExisting(), nullptr);
    delete fpGroup;
    fpGroup = nullptr;
    // Detaching from the mouse in the button's destructor must not create a new one when none is
    // left.
    EXPECT_EQ(LMouse::GetExisting(), nullptr);
}

TEST_F(ButtonTest, DestroyedButtonStopsListening)
{
    // Deletes the button while it is still attached; fListener belongs to the fixture and outlives
    // it, so a late event would be seen.
    delete fpGroup;
    fpGroup = nullptr;
    // The mouse no longer calls the deleted button.
    Enter();
    fpMouse->ButtonDown(1);
    EXPECT_THAT(fListener.events, IsEmpty());
}

using ButtonDrawTest = DrawTest;

// Gives each state a sprite of its own plain colour, so the colour read back tells which state
// object was drawn.
TEST_F(ButtonDrawTest, ShowsTheObjectOfTheCurrentState)
{
    LButton* button = new LButton();
    button->SetId(LString(u"play"));
    button->SetPosition(50, 40);
    struct Look
    {
        int state;
        const char* id;
        uint32_t rgb;
    };
    for (const Look& look : {Look{XBTNSTATE_NORMAL, "normal", 0xFF0000u}, Look{XBTNSTATE_OVER, "over", 0x00FF00u},
                             Look{XBTNSTATE_DOWN, "down", 0x0000FFu}}) {
        LSprite* sprite = new LSprite();
        sprite->SetId(LString(look.id));
        ASSERT_TRUE(sprite->SetTexture(
            Texture(look.id, MakeImage(8, 4, [&](int, int) { return 0xFF000000u | look.rgb; })), nullptr, nullptr));
        button->AddButtonStateObject(look.state, sprite);
    }
    LDisplayManager::Get()->AddMember(button);
    // No listener is needed for the state to follow the mouse.
    ASSERT_TRUE(button->AttachMouse(nullptr, 0.0f));
    ASSERT_TRUE(DrawFrame());
    // The 8 by 4 sprite at (50, 40) ends at 50 + 8 - 1 = 57 and 40 + 4 - 1 = 43. The search area
    // is larger on every side, so a misplaced or oversized sprite would change the box.
    EXPECT_EQ(Find(0xFF0000, 40, 30, 70, 50), (Box{50, 40, 57, 43}));
    EXPECT_EQ(Find(0x00FF00, 40, 30, 70, 50), Box{});

    LMouse::Get()->MoveTo(LVector2(52, 41));
    // Nothing but the draw itself brings the state object up to date here, unlike in the tests
    // that call Shown.
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(0x00FF00, 40, 30, 70, 50), (Box{50, 40, 57, 43}));
    // The normal sprite must be gone, not merely covered in part by the new one.
    EXPECT_EQ(Find(0xFF0000, 40, 30, 70, 50), Box{});

    LMouse::Get()->ButtonDown(1);
    ASSERT_TRUE(DrawFrame());
    // The pointer is still inside and the button is held, so the down sprite shows; its top left
    // pixel is enough to tell the colour.
    EXPECT_EQ(Pixel(50, 40), 0x0000FFu);
}

} // namespace VEXA_FILE_NAMESPACE
