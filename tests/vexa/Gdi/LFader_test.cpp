// Faders on the manual clock: blends per frame, the finish one frame after
// the target blend, stops, refused settings, and shut-down.
#include "GdiFixture.h"
#include "TestText.h"
#include "testing.h"

#include "Gdi/LFader.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a fader by hand and compares the blend of one probe object and the recorded events after
// each frame. The fixture ties the fader to the object and to a recorder that keeps events in the
// order they arrive. A test sets the four fade values, starts the fade and then runs frames, each
// moving the clock before the frame manager's listeners are told. The record grows through a whole
// test, so later expectations also list the earlier events.
class Events : public LFaderListener
{
public:
    void OnFaderEvent(const LString& aFaderId, int aEvent) override
    {
        ids.push_back(Narrow(aFaderId));
        events.push_back(aEvent);
        // Works once per setting: the pointer is cleared after the restart, so the second fade's
        // own finish starts nothing. StartFade sends its start event from inside this call, so
        // OnFaderEvent is entered again here; that event is not a finish and is only recorded.
        if (fpOnFinish != nullptr && aEvent == XFADEREVENT_FINISHED) {
            restarted = fpOnFinish->StartFade();
            fpOnFinish = nullptr;
        }
    }
    std::vector<std::string> ids;
    std::vector<int> events;
    // Not owned. While null, events are recorded and nothing is restarted.
    LFader* fpOnFinish = nullptr;
    bool restarted = false;
};

class FaderTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        compat::testing::SetManualTime(10000);
        ASSERT_NE(LITimer::Get(), nullptr);
        fpFader = new LFader();
        // Starts inactive, so that a test finding it active after Arrange knows SetValue did it.
        fObject.SetActive(false);
        ASSERT_TRUE(fpFader->SetGroup(&fObject));
        ASSERT_TRUE(fpFader->SetListener(LString(u"subtitle"), &fEvents));
    }
    void TearDown() override
    {
        // Deleted before the base fixture shuts down, while the object and the recorder, which are
        // members, still exist. Null is fine here for a test that has already deleted the fader.
        delete fpFader;
        DisplayTest::TearDown();
    }
    // Moves the clock on and runs one frame.
    static void Frame(int aMilliseconds)
    {
        // The clock must move first, as listeners blend by the time they find. Frame(0) runs
        // another frame at the same time.
        compat::testing::AdvanceManualTime(aMilliseconds);
        LFrameManager::Get()->NotifyListeners();
    }
    // Also makes the object active, through SetValue. A failed ASSERT here returns from this
    // helper only, and the test goes on. The fade time is in seconds, while Frame takes
    // milliseconds.
    void Arrange(float aValue, float aTarget, int aDirection, float aTime)
    {
        ASSERT_TRUE(fpFader->SetValue(aValue));
        ASSERT_TRUE(fpFader->SetTargetValue(aTarget));
        ASSERT_TRUE(fpFader->SetDirection(aDirection));
        ASSERT_TRUE(fpFader->SetFadeTime(aTime));
    }

    Probe fObject{"object"};
    LFader* fpFader = nullptr;
    Events fEvents;
};

TEST_F(FaderTest, FadesOverItsTimeAndFinishesOnTheNextFrame)
{
    Arrange(0.0f, 1.0f, 1, 1.0f);
    EXPECT_TRUE(fObject.IsLocalActive());
    ASSERT_TRUE(fpFader->StartFade());
    EXPECT_THAT(fEvents.ids, ElementsAre("subtitle"));
    EXPECT_THAT(fEvents.events, ElementsAre(XFADEREVENT_STARTED));
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 0.0f);
    Frame(250);
    // 250 of 1000 ms: 0 + 1 x 0.25. The next frame brings the elapsed time to 750 ms.
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 0.25f);
    Frame(500);
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 0.75f);
    // The first frame at the fade time sets the target and sends nothing.
    Frame(250);
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 1.0f);
    EXPECT_THAT(fEvents.events, ElementsAre(XFADEREVENT_STARTED));
    EXPECT_TRUE(fpFader->IsFading());

    // The next one finishes; the listener may start the next fade at once.
    ASSERT_TRUE(fpFader->SetValue(1.0f));
    // Set while the first fade still awaits its finish, because the listener calls StartFade
    // inside the finish event and the new values must be in place by then.
    ASSERT_TRUE(fpFader->SetTargetValue(0.0f));
    ASSERT_TRUE(fpFader->SetDirection(-1));
    fEvents.fpOnFinish = fpFader;
    Frame(16);
    EXPECT_THAT(fEvents.events, ElementsAre(XFADEREVENT_STARTED, XFADEREVENT_FINISHED, XFADEREVENT_STARTED));
    EXPECT_TRUE(fEvents.restarted);
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 1.0f);
    // The second fade counts from the frame that finished the first, so 500 of 1000 ms gives 1 - 1
    // x 0.5.
    Frame(500);
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 0.5f);
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(FaderTest, EdgesOfTimeAndDirection)
{
    // Fade time 0: the target inside the call, after the start event.
    Arrange(0.0f, 0.4f, 1, 0.0f);
    ASSERT_TRUE(fpFader->StartFade());
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 0.4f);
    EXPECT_THAT(fEvents.events, ElementsAre(XFADEREVENT_STARTED));
    Frame(1);
    EXPECT_THAT(fEvents.events, ElementsAre(XFADEREVENT_STARTED, XFADEREVENT_FINISHED));
    EXPECT_FALSE(fpFader->IsFading());

    // Direction -1 from 0 up to 1: clamped at 0 by the object, then the target.
    Arrange(0.0f, 1.0f, -1, 1.0f);
    ASSERT_TRUE(fpFader->StartFade());
    Frame(500);
    // Half way the sum is 0 - 1 x 0.5 = -0.5, which the object holds at 0.
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 0.0f);
    Frame(500);
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 1.0f);

    // Direction 0 rests at the value until the end.
    Frame(1);
    // The frame just run finished the previous fade; until then StartFade would be refused.
    Arrange(0.3f, 0.9f, 0, 1.0f);
    ASSERT_TRUE(fpFader->StartFade());
    // One millisecond short of the fade time, so the target is not yet due.
    Frame(999);
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 0.3f);
    Frame(1);
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 0.9f);
}

TEST_F(FaderTest, StopBetweenTargetAndFinishLeavesTheFinishPending)
{
    Arrange(0.0f, 1.0f, 1, 1.0f);
    ASSERT_TRUE(fpFader->StartFade());
    Frame(1000);
    // The target blend is already set, so stopping leaves the object at 1 and sends the stop event
    // in place of the finish.
    ASSERT_TRUE(fpFader->StopFade());
    EXPECT_FALSE(fpFader->IsFading());
    Frame(16);
    EXPECT_THAT(fEvents.events, ElementsAre(XFADEREVENT_STARTED, XFADEREVENT_STOPPED));
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 1.0f);
    // Stopping an idle fader: true, no event.
    EXPECT_TRUE(fpFader->StopFade());
    EXPECT_EQ(fEvents.events.size(), 2u);

    // The next fade ends in its first frame at the fade time.
    Arrange(1.0f, 0.0f, -1, 0.5f);
    ASSERT_TRUE(fpFader->StartFade());
    // One frame brings both the target and the finish here, where an undisturbed fade needs a
    // second frame for the finish.
    Frame(500);
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 0.0f);
    EXPECT_THAT(fEvents.events, ElementsAre(XFADEREVENT_STARTED, XFADEREVENT_STOPPED, XFADEREVENT_STARTED,
                                            XFADEREVENT_FINISHED));
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(FaderTest, RefusedCallsChangeNothing)
{
    const char* kSource = "vexa/Gdi/LFader.cpp";
    Arrange(0.2f, 0.8f, 1, 2.0f);
    // Arrange made the object active. Switched off again, it shows below that a refused SetValue
    // does not activate it.
    fObject.SetActive(false);
    testlog::Clear();
    EXPECT_FALSE(fpFader->SetValue(1.5f));
    EXPECT_FALSE(fpFader->SetValue(-0.1f));
    EXPECT_FALSE(fpFader->SetTargetValue(1.25f));
    EXPECT_FALSE(fpFader->SetFadeTime(-1.0f));
    EXPECT_FALSE(fpFader->SetDirection(2));
    EXPECT_FALSE(fpFader->SetGroup(nullptr));
    EXPECT_FALSE(fpFader->SetListener(LString(u"x"), nullptr));
    EXPECT_FALSE(fpFader->SetListener(LString(), &fEvents));
    EXPECT_FLOAT_EQ(fpFader->GetValue(), 0.2f);
    EXPECT_FLOAT_EQ(fpFader->GetTargetValue(), 0.8f);
    EXPECT_FLOAT_EQ(fpFader->GetFadeTime(), 2.0f);
    EXPECT_EQ(fpFader->GetDirection(), 1);
    EXPECT_EQ(Narrow(fpFader->GetId()), "subtitle");
    EXPECT_FALSE(fObject.IsLocalActive());
    ASSERT_TRUE(fpFader->StartFade());
    Frame(1000);
    // Refused half way through the running fade, whose start time and values must stay as they
    // were.
    EXPECT_FALSE(fpFader->StartFade());
    EXPECT_TRUE(fpFader->IsFading());
    // 0.2 + 0.6 x 0.5, undisturbed by the refused start.
    Frame(0);
    EXPECT_FLOAT_EQ(fObject.GetLocalBlend(), 0.5f);
    std::vector<::testing::Matcher<std::string>> expected;
    // One message for each of the nine refused calls, in call order, since the matcher checks both
    // order and count.
    for (const char* message :
         {"SetValue failure. Value out of range:1.500000", "SetValue failure. Value out of range:-0.100000",
          "SetTargetValue failure. Value out of range:1.250000", "SetFadeTime failure. Value out of range: -1.000000",
          "SetDirection failure. Invalid arg:2", "SetGroup failure. NULL arg.", "SetListener failure. NULL arg.",
          "SetListener failure. Invalid id.", "StartFade failure. Fade already started."})
        expected.push_back(::testing::MatchesRegex(testlog::LinePattern("ERROR: ", kSource, message)));
    EXPECT_THAT(LogLines(), ::testing::ElementsAreArray(expected));
}

TEST_F(FaderTest, WithoutAnObjectOnlyTimeAndEventsRun)
{
    LFader bare;
    Events events;
    ASSERT_TRUE(bare.SetListener(LString(u"bare"), &events));
    // The value is stored; there is no object to make active.
    EXPECT_TRUE(bare.SetValue(0.5f));
    EXPECT_FLOAT_EQ(bare.GetValue(), 0.5f);
    ASSERT_TRUE(bare.SetFadeTime(0.1f));
    ASSERT_TRUE(bare.StartFade());
    // 0.1 s is 100 ms: this frame reaches the end and the next sends the finish.
    Frame(100);
    Frame(1);
    EXPECT_THAT(events.events, ElementsAre(XFADEREVENT_STARTED, XFADEREVENT_FINISHED));
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(FaderTest, DestroyedAfterTheFrameManagerMakesNoNewOne)
{
    Arrange(0.0f, 1.0f, 1, 1.0f);
    // Left running on purpose, so the fader is in mid-fade when the frame manager goes.
    ASSERT_TRUE(fpFader->StartFade());
    ShutDown();
    ASSERT_EQ(LFrameManager::GetExisting(), nullptr);
    delete fpFader;
    // Keeps TearDown from deleting the fader a second time.
    fpFader = nullptr;
    EXPECT_EQ(LFrameManager::GetExisting(), nullptr);
}

} // namespace VEXA_FILE_NAMESPACE
