/*
 * Sends moves, button presses and wheel steps to the mouse service and compares the trace its
 * listeners write with the calls expected. Ordinary listeners are called by priority until one
 * consumes, whereas lock holders take events away from them. Several tests change registrations,
 * or destroy a listener, in the middle of a dispatch. The double-click tests set a manual clock
 * before each press, because the result depends on the time and place of the press before.
 */
#include "Input/LMouse.h"

#include "Input/LMouseListener.h"
#include "container/LString.h"
#include "object/LRegistry.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LITimer.h"
#include "stdlib/LTimerWinCreator.h"
#include "memory/LMemoryManager.h"

#include "ServiceTest.h"
#include "TestText.h"
#include "testing.h"

#include <functional>
#include <sstream>
#include <string>

namespace VEXA_FILE_NAMESPACE {

using ::testing::MatchesRegex;

const char* kSource = "vexa/Input/LMouse.cpp";

// Writes each call it receives into a shared trace as "<name><event>",
// events d(own), m(ove), u(p), 2 (double click), w(heel), then runs its
// action, if any.
struct Listener : LMouseListener
{
    // Keeps only the pointer, so the trace must outlive the listener.
    Listener(std::string* apTrace, const char* apName) : fpTrace(apTrace), fName(apName) {}
    void OnDoubleClick(int aButton) override { Note("2", aButton); }
    void OnButtonDown(int aButton) override { Note("d", aButton); }
    void OnMouseMove(const LVector2& aPosition) override
    {
        // Stored before Note, whose action may do anything, even delete this listener.
        fLastPosition = aPosition;
        Note("m", 0);
    }
    void OnButtonUp(int aButton) override { Note("u", aButton); }
    void OnWheel(float aDelta) override
    {
        fLastWheel = aDelta;
        Note("w", 0);
    }
    // Button 0 is left out of the entry, so moves and wheel steps read "Am " and "Aw ", while a
    // press of button 1 reads "Ad1 ".
    void Note(const char* apEvent, int aButton)
    {
        *fpTrace += fName + apEvent + (aButton != 0 ? std::to_string(aButton) : std::string()) + " ";
        // Must stay the last step: one test deletes the listener inside its own action, so no
        // member may be read after the call.
        if (fAction)
            fAction();
    }
    std::string* fpTrace;
    std::string fName;
    std::function<void()> fAction;
    LVector2 fLastPosition;
    float fLastWheel = 0.0f;
};

class LMouseTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        fpMouse = LMouse::Get();
        ASSERT_NE(fpMouse, nullptr);
    }
    void TearDown() override
    {
        delete LCleaner::Get();
        // Some tests set a manual time, so the system time is put back after each test, whether it
        // was changed or not.
        compat::testing::UseSystemTime();
    }
    // The trace so far, emptied.
    std::string Take()
    {
        std::string trace = fTrace;
        fTrace.clear();
        return trace;
    }

    LMouse* fpMouse = nullptr;
    std::string fTrace;
};

TEST_F(LMouseTest, ListenersAreCalledInAscendingPriorityUntilOneConsumes)
{
    Listener a(&fTrace, "A"), b(&fTrace, "B"), c(&fTrace, "C");
    EXPECT_TRUE(fpMouse->AddListener(&b, 10.0f));
    EXPECT_TRUE(fpMouse->AddListener(&a, 5.0f));
    EXPECT_TRUE(fpMouse->AddListener(&c, 10.0f)); // after B, which has the same priority
    EXPECT_TRUE(fpMouse->AddListener(&a, 20.0f)); // already there: keeps 5
    // Had the second registration of A moved it to priority 20, the trace would be "Bd1 Cd1 Ad1 ".
    fpMouse->ButtonDown(1);
    EXPECT_EQ(Take(), "Ad1 Bd1 Cd1 ");

    a.fAction = [this] { fpMouse->Consume(); };
    fpMouse->ButtonUp(1);
    EXPECT_EQ(Take(), "Au1 ");
    a.fAction = nullptr;
    fpMouse->Wheel(-120.0f);
    EXPECT_EQ(Take(), "Aw Bw Cw ") << "the next event reaches everybody again";
    EXPECT_EQ(c.fLastWheel, -120.0f);
    // Adding A twice was no error here; the keyboard refuses and logs the same thing.
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LMouseTest, ChangesDuringADispatchApplyToTheRightEvents)
{
    Listener a(&fTrace, "A"), b(&fTrace, "B"), late(&fTrace, "L");
    fpMouse->AddListener(&a, 1.0f);
    fpMouse->AddListener(&b, 2.0f);
    // Runs on A's turn. B, still waiting, is dropped at once, while L, whose priority 0 puts it
    // ahead of A, is first heard at the next event.
    a.fAction = [&] {
        fpMouse->RemoveListener(&b);
        fpMouse->AddListener(&late, 0.0f);
    };
    fpMouse->MoveTo(LVector2(3.0f, 4.0f));
    EXPECT_EQ(Take(), "Am ") << "B removed, L added during the dispatch";
    a.fAction = nullptr;
    fpMouse->MoveTo(LVector2(5.0f, 6.0f));
    EXPECT_EQ(Take(), "Lm Am ");
    EXPECT_EQ(a.fLastPosition.x, 5.0f);
    EXPECT_TRUE(fpMouse->RemoveListener(&b)) << "not registered: still true";

    // Disabling inside a callback stops the dispatch.
    late.fAction = [this] { fpMouse->SetEnabled(false); };
    // L is first in line and disables the mouse during its call, so A gets nothing.
    fpMouse->ButtonDown(2);
    EXPECT_EQ(Take(), "Ld2 ");
}

TEST_F(LMouseTest, ConsumeOutsideADispatchSwallowsTheNextEvent)
{
    Listener a(&fTrace, "A"), holder(&fTrace, "H");
    fpMouse->AddListener(&a, 0.0f);
    // No dispatch is running, so the consume waits and costs exactly one event: the press is lost,
    // the release arrives.
    fpMouse->Consume();
    fpMouse->ButtonDown(1);
    EXPECT_EQ(Take(), "");
    fpMouse->ButtonUp(1);
    EXPECT_EQ(Take(), "Au1 ");

    // A lock holder's event neither uses nor clears a pending consume.
    fpMouse->Consume();
    fpMouse->Lock(&holder);
    fpMouse->ButtonDown(1);
    EXPECT_EQ(Take(), "Hd1 ");
    // A null argument releases the lock without naming a holder. The consume made before the lock
    // is still pending, so it swallows the release below and not the press after it.
    fpMouse->Unlock(nullptr);
    fpMouse->ButtonUp(1);
    EXPECT_EQ(Take(), "");
    fpMouse->ButtonDown(1);
    EXPECT_EQ(Take(), "Ad1 ");
}

TEST_F(LMouseTest, LockHoldersAloneReceiveEvents)
{
    Listener a(&fTrace, "A"), first(&fTrace, "F"), second(&fTrace, "S");
    fpMouse->AddListener(&a, 0.0f);
    EXPECT_TRUE(fpMouse->Lock(&first));
    // Adds a second holder next to the first, where Lock would replace it.
    EXPECT_TRUE(fpMouse->AddLock(&second));
    fpMouse->SetEnabled(false);
    first.fAction = [this] { fpMouse->Consume(); };
    // Holders are served even while the mouse is disabled, and the first one's consume does not
    // keep the event from the second. The button state is also kept up to date.
    fpMouse->ButtonDown(3);
    EXPECT_EQ(Take(), "Fd3 Sd3 ") << "disabled and consumed, the holders still get it";
    EXPECT_FALSE(fpMouse->IsButtonDown(1));
    EXPECT_TRUE(fpMouse->IsButtonDown(3));

    // Only the first holder can end the lock by name, so this call changes nothing and both still
    // hear the release.
    fpMouse->Unlock(&second); // not the first holder
    fpMouse->ButtonUp(3);
    EXPECT_EQ(Take(), "Fu3 Su3 ");
    EXPECT_FALSE(fpMouse->IsButtonDown(3));
    // This ends the lock for the second holder too: the move sent on enabling goes to A and not to
    // S.
    fpMouse->Unlock(&first);
    fpMouse->SetEnabled(true);
    EXPECT_EQ(Take(), "Am ") << "enabling tells the listeners the position";
    fpMouse->SetEnabled(true);
    EXPECT_EQ(Take(), "") << "already enabled";
    // Sends a move without changing the position. Had the holder's consume stayed pending, A would
    // miss it.
    fpMouse->FireMouseEvent(LMouse::kMove, 0);
    EXPECT_EQ(Take(), "Am ") << "the holder's consume ended with its dispatch";
}

TEST_F(LMouseTest, HoldersMayUnlockOrLockDuringTheirDispatch)
{
    Listener a(&fTrace, "A"), second(&fTrace, "S"), third(&fTrace, "T");
    fpMouse->AddListener(&a, 0.0f);
    // The first holder lives on the heap and goes away during its call.
    Listener* first = new Listener(&fTrace, "F");
    // The delete must come last. The lambda is stored in the listener it deletes, so its captures
    // are gone afterwards.
    first->fAction = [&] {
        fpMouse->Unlock(first);
        fpMouse->Consume();
        delete first;
    };
    fpMouse->Lock(first);
    fpMouse->AddLock(&second);
    // Unlocking ends the dispatch for the remaining holder, and this event does not pass on to A
    // either. The consume made in the callback ends with it, as A hears the next move.
    fpMouse->MoveTo(LVector2(1.0f, 1.0f));
    EXPECT_EQ(Take(), "Fm ") << "S lost the lock before its turn";
    fpMouse->MoveTo(LVector2(2.0f, 2.0f));
    EXPECT_EQ(Take(), "Am ");

    fpMouse->Lock(&second);
    // Lock replaces S with T while S is being served, so T gets nothing from the current event and
    // is alone for the next.
    second.fAction = [&] { fpMouse->Lock(&third); };
    fpMouse->Wheel(1.0f);
    EXPECT_EQ(Take(), "Sw ") << "the new holder starts with the next event";
    fpMouse->Wheel(2.0f);
    EXPECT_EQ(Take(), "Tw ");
}

TEST_F(LMouseTest, DestroyedListenersAndHoldersAreNeverCalledAgain)
{
    Listener a(&fTrace, "A"), holder(&fTrace, "H");
    Listener* gone = new Listener(&fTrace, "G");
    fpMouse->AddListener(&a, 1.0f);
    fpMouse->AddListener(gone, 0.0f);
    // G is now a listener and the first holder, and is added as a holder once more below, so its
    // destruction has to clear several entries.
    fpMouse->Lock(gone);
    fpMouse->AddLock(&holder);
    fpMouse->AddLock(gone);
    // Deleted without RemoveListener or Unlock: destruction alone must take it out of both lists.
    // H stays a holder, so the lock goes on.
    delete gone;
    fpMouse->ButtonDown(1);
    EXPECT_EQ(Take(), "Hd1 ");
    fpMouse->Unlock(nullptr);

    // The only holder goes: the listeners hear the mouse again.
    gone = new Listener(&fTrace, "G");
    fpMouse->Lock(gone);
    // With its last holder gone the lock ends by itself, with no Unlock call.
    delete gone;
    fpMouse->ButtonUp(1);
    EXPECT_EQ(Take(), "Au1 ");
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LMouseTest, FailuresReportAndLeaveTheRegistrationsAlone)
{
    Listener a(&fTrace, "A");
    // The event number is checked only when there is someone to call, so this neither fails nor
    // logs. That is why A is added before the same call is expected to fail.
    EXPECT_TRUE(fpMouse->FireMouseEvent(9, 0)) << "nobody listens: nothing to check";
    EXPECT_FALSE(fpMouse->AddListener(nullptr, 0.0f));
    EXPECT_FALSE(fpMouse->AddLock(nullptr));
    EXPECT_FALSE(fpMouse->Lock(nullptr));
    fpMouse->AddListener(&a, 0.0f);
    EXPECT_FALSE(fpMouse->FireMouseEvent(9, 0));
    fpMouse->MoveTo(LVector2(0.0f, 0.0f));
    EXPECT_EQ(Take(), "Am ");
    // In the order of the failing calls. The first FireMouseEvent has no line here.
    const char* kMessages[] = {
        "Add member failure. apListener == NULL.",
        "AddLock failure. NULL arg.",
        "Lock failure. NULL arg.",
        "Invalid mouse event: 9",
    };
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), std::size(kMessages));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_THAT(lines[i], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, kMessages[i])));
    EXPECT_THAT(Narrow(fpMouse->ToString()), MatchesRegex("\\[LMouse <[0-9a-f]+>\\]"));
}

// Double clicks need the timer: the creators are registered as at start-up,
// and the timer counts from the manual clock.
class LMouseDoubleClickTest : public LMouseTest
{
protected:
    void SetUp() override
    {
        LMouseTest::SetUp();
        compat::testing::SetManualTime(0);
        LRegistry::Get()->AddCreator(LNEW LTimerWinCreator());
        fpMouse->AddListener(&fListener, 0.0f);
        fpMouse->SetDoubleClickEnabled(true);
    }
    // Sets the clock, moves, then presses and releases. One call leaves "m d1 u1 " in the trace,
    // or "m 21 u1 " when the press counts as a double click, which takes the place of the button
    // down.
    void PressAt(int aButton, unsigned int aMilliseconds, float aX, float aY)
    {
        compat::testing::SetManualTime(aMilliseconds);
        fpMouse->MoveTo(LVector2(aX, aY));
        fpMouse->ButtonDown(aButton);
        fpMouse->ButtonUp(aButton);
    }
    // The empty name leaves bare events such as "d1 " in the trace. The trace belongs to the base
    // class, so it exists before this member takes its address.
    Listener fListener{&fTrace, ""};
};

TEST_F(LMouseDoubleClickTest, APressNearTheLastInTimeAndPlaceIsADoubleClick)
{
    PressAt(1, 10000, 100.0f, 100.0f);
    PressAt(2, 10100, 300.0f, 300.0f); // another button's press
    // Button 1 was last pressed 200 ms earlier, 3 pixels away on x and 2 on y, which is still near
    // enough. The press of button 2 in between does not disturb this.
    PressAt(1, 10200, 103.0f, 98.0f);
    // Compared with the press just before it, although that was itself a double click, so a quick
    // third press is one too.
    PressAt(1, 10300, 103.0f, 98.0f);   // a third quick press
    PressAt(1, 10550, 103.0f, 98.0f);   // 0.25 s later: too late
    PressAt(1, 10600, 107.0f, 98.0f);   // 4 pixels away on x
    PressAt(1, 10700, 107.0f, 102.0f);  // 4 pixels away on y
    // The presses alone: button downs (d) and double clicks (2).
    std::string presses;
    // Splits the trace at the blanks. Since the listener has no name, the first character is the
    // event.
    std::istringstream calls(fTrace);
    for (std::string call; calls >> call;)
        if (call[0] == 'd' || call[0] == '2')
            presses += call + " ";
    EXPECT_EQ(presses, "d1 d2 21 21 d1 d1 d1 ");
}

TEST_F(LMouseDoubleClickTest, TheFirstPressCountsFromTimeZeroAtTheOrigin)
{
    LITimer::Get(); // the timer starts at manual time 0
    // With no earlier press, the last one counts as made at time 0 at (0, 0). At 200 ms and 3
    // pixels off on both axes this is a double click, while button 2 at x = 4 is too far away.
    PressAt(1, 200, 3.0f, 3.0f);
    PressAt(2, 200, 4.0f, 0.0f);
    EXPECT_EQ(fTrace, "m 21 u1 m d2 u2 ");
}

TEST_F(LMouseDoubleClickTest, OffEveryPressIsAButtonDown)
{
    // Undoes the setting made in SetUp. The two presses are 10 ms apart in one place and would
    // otherwise be a double click.
    fpMouse->SetDoubleClickEnabled(false);
    PressAt(1, 10000, 0.0f, 0.0f);
    PressAt(1, 10010, 0.0f, 0.0f);
    EXPECT_EQ(fTrace, "m d1 u1 m d1 u1 ");
}

// Uses the plain fixture because the other one registers the timer's creator in SetUp.
TEST_F(LMouseTest, WithoutATimerNoPressIsADoubleClickAndTheTimerIsFetchedWhenNeeded)
{
    Listener a(&fTrace, "");
    fpMouse->AddListener(&a, 0.0f);
    fpMouse->SetDoubleClickEnabled(true);
    compat::testing::SetManualTime(0);
    fpMouse->ButtonDown(1); // no "timer" creator yet
    fpMouse->ButtonDown(1);
    EXPECT_EQ(Take(), "d1 d1 ");

    // The timer made after the mouse is used from then on (it starts at the
    // first press, away from the origin).
    LRegistry::Get()->AddCreator(LNEW LTimerWinCreator());
    compat::testing::SetManualTime(10000);
    fpMouse->MoveTo(LVector2(50.0f, 50.0f));
    fpMouse->ButtonDown(1);
    // 100 ms after the last press and in the same place, so this one is a double click now that a
    // timer exists.
    compat::testing::SetManualTime(10100);
    fpMouse->ButtonDown(1);
    EXPECT_EQ(Take(), "m d1 21 ");
}

} // namespace VEXA_FILE_NAMESPACE
