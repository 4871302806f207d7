#include "InterviewFixture.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LSprite.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewMeter.h"
#include "event/LEventManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "time/LGameClock.h"

#include <cmath>

namespace VEXA_FILE_NAMESPACE {

class MeterTest : public InterviewTest
{
protected:
    void SetUp() override
    {
        InterviewTest::SetUp();
        WriteFixtureInterviews(Topic("t1"));
        ASSERT_TRUE(QZInterviewManager::Get()->GetInterface(&fpGroup, nullptr, &fpMeter, nullptr));
    }

    // Shows the shared interface where the manager put it: the meter's
    // gauges are centred 2 units right of its place, (519, 300) on screen.
    void Show()
    {
        LDisplayManager::Get()->AddMember(fpGroup);
        fpGroup->SetActive(true);
    }

    // Shows the gauges at these values in a drawn frame, which At reads.
    void Draw(float aGood, float aBad)
    {
        fpMeter->SetValues(aGood, aBad);
        Frame(0);
    }
    // The pixel at a radius and a clockwise angle from twelve o'clock, in
    // the frame drawn last.
    static uint32_t At(float aRadius, float aDegrees)
    {
        const float turn = aDegrees * 3.14159265f / 180.0f;
        return Pixel(static_cast<int>(std::lround(519.0f + aRadius * std::sin(turn))),
                          static_cast<int>(std::lround(300.0f - aRadius * std::cos(turn))));
    }
    static bool Good(uint32_t aPixel) { return aPixel == 0x00C800; }
    static bool Bad(uint32_t aPixel) { return aPixel == 0xC80000; }
    // The meter's dark background: no gauge there.
    static bool Empty(uint32_t aPixel) { return aPixel == 0x1E1E1E; }

    void RunFrames(int aCount, int aMilliseconds)
    {
        for (int i = 0; i < aCount; ++i)
            Frame(aMilliseconds);
    }

    LDisplayGroup* fpGroup = nullptr;
    QZInterviewMeter* fpMeter = nullptr;
};

// A gauge value v shows v x 0.4 whole segments of 9 degrees, clockwise
// from twelve o'clock; the good ring spans radius 21.7 to 31.
TEST_F(MeterTest, TheGoodRingShowsWholeSegments)
{
    Show();
    Draw(2.4f, 0.0f);
    EXPECT_TRUE(Empty(At(26.0f, 4.5f))) << std::hex << At(26.0f, 4.5f);
    Draw(2.5f, 0.0f);
    EXPECT_TRUE(Good(At(26.0f, 4.5f))) << std::hex << At(26.0f, 4.5f);
    EXPECT_TRUE(Empty(At(26.0f, 13.5f)));
    EXPECT_TRUE(Empty(At(26.0f, 355.0f)));

    Draw(25.0f, 0.0f);
    for (float angle : {3.0f, 45.0f, 87.0f})
        EXPECT_TRUE(Good(At(26.0f, angle))) << angle;
    for (float angle : {93.0f, 135.0f, 225.0f, 315.0f})
        EXPECT_TRUE(Empty(At(26.0f, angle))) << angle;
    // Inside and outside the band.
    EXPECT_TRUE(Good(At(23.0f, 45.0f)));
    EXPECT_TRUE(Good(At(30.0f, 45.0f)));
    EXPECT_TRUE(Empty(At(20.0f, 45.0f)));
    EXPECT_FALSE(Good(At(32.5f, 45.0f)));

    Draw(100.0f, 0.0f);
    for (float angle : {4.0f, 100.0f, 190.0f, 280.0f, 356.0f})
        EXPECT_TRUE(Good(At(26.0f, angle))) << angle;
}

TEST_F(MeterTest, TheBadDiscFillsFromTheCentre)
{
    Show();
    Draw(0.0f, 50.0f);
    EXPECT_TRUE(Bad(At(10.0f, 90.0f)));
    EXPECT_TRUE(Bad(At(17.0f, 170.0f)));
    EXPECT_TRUE(Empty(At(10.0f, 270.0f)));
    EXPECT_TRUE(Empty(At(26.0f, 90.0f)));
    Draw(0.0f, 0.0f);
    EXPECT_TRUE(Empty(At(10.0f, 90.0f)));
}

// Each step adds one point, at most one a frame and only more than 0.02 s
// after the last; a gauge that reaches its target below 100 stops.
TEST_F(MeterTest, AGaugeClimbsOnePointAStep)
{
    Show();
    EXPECT_EQ(fpMeter->AddGood(50.0f), 50.0f);
    EXPECT_TRUE(fpMeter->IsFrameListening());
    Frame(15);
    EXPECT_EQ(fpMeter->GetGoodValue(), 0.0f);
    Frame(15);
    EXPECT_EQ(fpMeter->GetGoodValue(), 1.0f);
    Frame(15);
    EXPECT_EQ(fpMeter->GetGoodValue(), 1.0f);
    RunFrames(10, 100);
    EXPECT_EQ(fpMeter->GetGoodValue(), 11.0f);
    RunFrames(38, 30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 49.0f);
    EXPECT_TRUE(fpMeter->IsFrameListening());
    Frame(30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 50.0f);
    EXPECT_FALSE(fpMeter->IsFrameListening());
    RunFrames(5, 30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 50.0f);
}

TEST_F(MeterTest, TargetsAboveNinetyEightBecomeAHundred)
{
    Show();
    const std::pair<float, float> cases[] = {{98.0f, 98.0f}, {98.5f, 100.0f}, {250.0f, 100.0f}};
    for (const auto& [amount, target] : cases) {
        fpMeter->SetValues(0.0f, 0.0f);
        EXPECT_EQ(fpMeter->AddGood(amount), target) << amount;
        EXPECT_EQ(fpMeter->AddBad(amount), target) << amount;
    }
    // Both climb; the good gauge, full first, blinks and the bad one waits.
    RunFrames(100, 30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 100.0f);
    EXPECT_EQ(fpMeter->GetBadValue(), 99.0f);
    EXPECT_TRUE(fpMeter->IsBlinking());
}

// Hidden with its interface (the surveillance tapes over the talk), the
// meter waits where it is, blink and end included; shown again it goes on
// from there.
TEST_F(MeterTest, AHiddenMeterWaitsAndGoesOnOnceShown)
{
    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
    ASSERT_NE(interview, nullptr);
    Show();
    fpMeter->AddGood(100.0f);
    fpMeter->SetInterview(interview);
    RunFrames(10, 30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 10.0f);
    fpGroup->SetActive(false);
    RunFrames(200, 30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 10.0f);
    EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(u"evt_intervieww1_complete")));
    fpGroup->SetActive(true);
    RunFrames(90, 30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 100.0f);
    EXPECT_TRUE(fpMeter->IsBlinking());
    fpGroup->SetActive(false);
    RunFrames(200, 30);
    EXPECT_TRUE(fpMeter->IsBlinking());
    EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(u"evt_intervieww1_complete")));
    fpGroup->SetActive(true);
    RunFrames(150, 30);
    EXPECT_FALSE(fpMeter->IsBlinking());
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_intervieww1_complete")));
}

// Points for the bad gauge while the good one climbs leave the good gauge
// climbing on to its target; points for a gauge still on its way add to
// where it was heading, so quick answers lose none.
TEST_F(MeterTest, PointsForOneGaugeLeaveTheOtherClimbing)
{
    Show();
    fpMeter->AddGood(50.0f);
    RunFrames(10, 30);
    EXPECT_EQ(fpMeter->GetBadTarget(), 0.0f);
    EXPECT_EQ(fpMeter->AddBad(5.0f), 5.0f);
    RunFrames(20, 30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 30.0f);
    EXPECT_EQ(fpMeter->GetBadValue(), 5.0f);
    EXPECT_EQ(fpMeter->AddGood(20.0f), 70.0f);
    RunFrames(50, 30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 70.0f);
    EXPECT_FALSE(fpMeter->IsFrameListening());
    EXPECT_EQ(fpMeter->AddGood(10.0f), 80.0f); // from the value shown once stopped
}

// Two halves fill the good gauge; its glow then shows three times, about
// 0.5 s on and 0.5 s off, and 3 s after filling the meter stops and ends
// its interview with success.
TEST_F(MeterTest, AFullGaugeBlinksThreeTimesAndEndsTheInterview)
{
    Show();
    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
    ASSERT_NE(interview, nullptr);
    fpMeter->AddGood(50.0f);
    RunFrames(50, 30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 50.0f);
    EXPECT_EQ(fpMeter->AddGood(50.0f), 100.0f);
    fpMeter->SetInterview(interview);
    RunFrames(49, 30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 99.0f);
    Frame(30);
    EXPECT_EQ(fpMeter->GetGoodValue(), 100.0f);
    EXPECT_TRUE(fpMeter->IsBlinking());

    LSprite* glow = fpMeter->GetGreenGlow();
    ASSERT_NE(glow, nullptr);
    int shown = 0;
    int elapsed = 0;
    bool wasVisible = false;
    std::vector<int> changes;
    while (fpMeter->IsFrameListening() && elapsed < 5000) {
        Frame(50);
        elapsed += 50;
        if (glow->IsLocalVisible() != wasVisible) {
            wasVisible = glow->IsLocalVisible();
            shown += wasVisible ? 1 : 0;
            changes.push_back(elapsed);
        }
    }
    EXPECT_EQ(shown, 3);
    ASSERT_EQ(changes.size(), 6u);
    for (size_t i = 0; i < changes.size(); ++i)
        EXPECT_NEAR(changes[i], 550 * (i + 1), 100) << i;
    EXPECT_NEAR(elapsed, 3300, 300);
    EXPECT_FALSE(glow->IsLocalVisible());
    EXPECT_FALSE(fpMeter->IsBlinking());
    // Ended with success: the witness has nothing more to say.
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_intervieww1_complete")));
    EXPECT_EQ(*static_cast<bool*>(LStateManager::Get()->GetState(LString(u"noinfo_w1"))->GetValue()), true);
    EXPECT_FALSE(fpMeter->GetRedGlow()->IsLocalVisible());
    delete interview;
}

// A filled bad gauge ends with failure; the meter forgets an interview
// deleted before it ends.
TEST_F(MeterTest, AFullBadGaugeEndsInFailure)
{
    Show();
    QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"w1"));
    ASSERT_NE(interview, nullptr);
    interview->AttachInterface();
    LGameClock::Get()->AdvanceTime(12.0f, false);
    fpMeter->AddBad(100.0f);
    fpMeter->SetInterview(interview);
    RunFrames(100, 30);
    EXPECT_TRUE(fpMeter->IsBlinking());
    RunFrames(100, 50);
    // Ended in failure: the refusal counts from the game clock's time.
    EXPECT_EQ(*static_cast<float*>(LStateManager::Get()->GetState(LString(u"denialtime_w1"))->GetValue()),
              LGameClock::Get()->GetTime());
    EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(u"evt_intervieww1_complete")));

    // The end took the interface down; shown again for the next gauge.
    fpGroup->SetActive(true);
    fpMeter->SetValues(0.0f, 0.0f);
    fpMeter->AddBad(100.0f);
    fpMeter->SetInterview(interview);
    delete interview;
    EXPECT_EQ(fpMeter->GetInterview(), nullptr);
    LGameClock::Get()->AdvanceTime(5.0f, false);
    RunFrames(250, 50);
    EXPECT_FALSE(fpMeter->IsFrameListening());
    EXPECT_EQ(*static_cast<float*>(LStateManager::Get()->GetState(LString(u"denialtime_w1"))->GetValue()), 12.0f);
}

} // namespace VEXA_FILE_NAMESPACE
