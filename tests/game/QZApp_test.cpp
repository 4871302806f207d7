#include "Doubles.h"
#include "Input/LMouse.h"
#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "QZApp.h"
#include "QZScreenManager.h"
#include "ServiceTest.h"
#include "ShellFixture.h"
#include "stdlib/LITimer.h"
#include "ui/QZScreenFader.h"

#include <utility>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

class MouseRecorder : public LMouseListener
{
public:
    void OnMouseMove(const LVector2& aPosition) override { moves.push_back({aPosition.x, aPosition.y}); }
    void OnWheel(float aDelta) override { wheels.push_back(aDelta); }
    void OnButtonDown(int aButton) override { downs.push_back(aButton); }
    void OnButtonUp(int aButton) override { ups.push_back(aButton); }

    std::vector<std::pair<float, float>> moves;
    std::vector<float> wheels;
    std::vector<int> downs;
    std::vector<int> ups;
};

class QZAppTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        fpApp = QZApp::Get();
        ASSERT_NE(fpApp, nullptr);
        LMouse::Get()->AddListener(&fRecorder, 0.0f);
    }
    void TearDown() override
    {
        LMouse::Get()->RemoveListener(&fRecorder);
        delete fpApp;
        ServiceTest::TearDown();
    }

    QZApp* fpApp = nullptr;
    MouseRecorder fRecorder;
};

TEST_F(QZAppTest, MousePositionsAreClampedToTheLastPixelInPlace)
{
    struct Case {
        float x, y, wantX, wantY;
    };
    const Case cases[] = {
        {820, -5, 799, 0}, {400, 300, 400, 300}, {799.5f, 599.5f, 799, 599}, {-1, 700, 0, 599}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        LVector2 value(c.x, c.y);
        fpApp->OnAxisMove(u"mouse", value);
        EXPECT_EQ(value.x, c.wantX);
        EXPECT_EQ(value.y, c.wantY);
        ASSERT_FALSE(fRecorder.moves.empty());
        EXPECT_EQ(fRecorder.moves.back(), std::make_pair(c.wantX, c.wantY)) << c.x << "," << c.y;
        EXPECT_EQ(LMouse::Get()->GetPosition().x, c.wantX);
    }
}

TEST_F(QZAppTest, WheelTotalsBecomeDeltasAndOtherDevicesAreIgnored)
{
    for (float total : {120.0f, 240.0f, 120.0f}) {
        LVector2 value(0, total);
        fpApp->OnAxisMove(u"wheel", value);
    }
    EXPECT_EQ(fRecorder.wheels, (std::vector<float>{120.0f, 120.0f, -120.0f}));

    LVector2 value(5, 5);
    fpApp->OnAxisMove(u"joystick", value);
    fpApp->OnAxisMove(u"Mouse", value); // the device name is case-sensitive
    fpApp->OnButtonDown(u"wheel", 1);
    fpApp->OnButtonDown(u"mouse", 2);
    EXPECT_TRUE(fRecorder.moves.empty());
    EXPECT_EQ(fRecorder.wheels.size(), 3u);
    EXPECT_EQ(fRecorder.downs, (std::vector<int>{2}));
}

TEST_F(QZAppTest, TheAddOnCallbackWritesItsLine)
{
    testlog::Clear();
    QZApp::TestAddOn();
    EXPECT_THAT(LogLines(), ::testing::ElementsAre("Test Add-On."));
}

class QZAppFadeTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        fpApp = QZApp::Get();
        ASSERT_NE(fpApp, nullptr);
        LMouse::Get()->AddListener(&fRecorder, 0.0f);
        ASSERT_TRUE(QZScreenManager::Get()->PushFade(&fA));
        ASSERT_TRUE(FramesUntil([] { return QZScreenManager::Get()->IsIdle(); }));
    }
    void TearDown() override
    {
        LMouse::Get()->RemoveListener(&fRecorder);
        delete fpApp;
        ShellTest::TearDown();
    }

    QZApp* fpApp = nullptr;
    MouseRecorder fRecorder;
    std::vector<std::string> fNotes;
    NotedScreen fA{"A", &fNotes};
    NotedScreen fB{"B", &fNotes};
};

// A press made while a change of screens is under way (the picture fading
// to black, black, or fading in) is dropped, and its release with it,
// whenever it is let go; one made once the next screen is wholly shown
// reaches the mouse. A press made before a fade keeps its release. Each case
// times a press from the start of a faded change of screens (0.3 s out, 0.3
// s in, each ended a frame after its last step).
TEST_F(QZAppFadeTest, PressesDuringAChangeOfScreensAreDroppedWithTheirReleases)
{
    struct Case
    {
        int pressAt;   // ms after the change was asked
        int releaseAt; // ms after the press
        bool delivered;
    };
    const Case cases[] = {
        {0, 0, false},   {0, 100, false},  {150, 120, false}, {280, 200, false}, {290, 600, false},
        {420, 0, false}, {420, 100, false}, {550, 100, false}, {700, 10, true},   {800, 100, true},
        {-100, 200, true},
    };
    QZScreenManager* screens = QZScreenManager::Get();
    for (const Case& c : cases) {
        fRecorder.downs.clear();
        fRecorder.ups.clear();
        QZScreen* shown = &fB;
        if (c.pressAt < 0) {
            fpApp->OnButtonDown(u"mouse", 1);
            ASSERT_TRUE(screens->PushFade(shown));
            Frames(c.releaseAt + c.pressAt, 10);
        } else {
            ASSERT_TRUE(screens->PushFade(shown));
            Frames(c.pressAt, 10);
            fpApp->OnButtonDown(u"mouse", 1);
            Frames(c.releaseAt, 10);
        }
        fpApp->OnButtonUp(u"mouse", 1);
        const std::vector<int> want = c.delivered ? std::vector<int>{1} : std::vector<int>{};
        EXPECT_EQ(fRecorder.downs, want) << "a press " << c.pressAt << " ms into the change";
        EXPECT_EQ(fRecorder.ups, want) << "a press " << c.pressAt << " ms into the change, let go " << c.releaseAt
                                       << " ms later";
        EXPECT_FALSE(LMouse::Get()->IsButtonDown(1));
        ASSERT_TRUE(FramesUntil([screens] { return screens->IsIdle(); }));
        QZScreen* left = nullptr;
        ASSERT_TRUE(screens->PopScreen(&left));
        screens->ShowTop();
    }
    // Frame by frame through the fade-in: every press is dropped, the one
    // on the frame that draws the picture clear among them, until the fade
    // has ended; the first press after it reaches the mouse.
    ASSERT_TRUE(screens->PushFade(&fB));
    ASSERT_TRUE(FramesUntil([] { return QZScreenFader::Get()->IsClear(); }));
    QZScreenFader* fader = QZScreenFader::Get();
    int dropped = 0;
    for (bool last = false; !last;) {
        last = fader->ShowsPicture();
        fRecorder.downs.clear();
        fpApp->OnButtonDown(u"mouse", 1);
        fpApp->OnButtonUp(u"mouse", 1);
        EXPECT_EQ(fRecorder.downs, last ? std::vector<int>{1} : std::vector<int>{}) << dropped << " frames in";
        dropped += last ? 0 : 1;
        Frames(10, 10);
    }
    EXPECT_GE(dropped, 30);
    ASSERT_TRUE(FramesUntil([screens] { return screens->IsIdle(); }));
    QZScreen* left = nullptr;
    ASSERT_TRUE(screens->PopScreen(&left));
    screens->ShowTop();
    // The other buttons are not held back by a dropped left press.
    ASSERT_TRUE(screens->PushFade(&fB));
    Frames(100, 10);
    fpApp->OnButtonDown(u"mouse", 1);
    Frames(800, 10);
    fRecorder.downs.clear();
    fpApp->OnButtonDown(u"mouse", 2);
    fpApp->OnButtonUp(u"mouse", 2);
    EXPECT_EQ(fRecorder.downs, std::vector<int>{2});
}

// A press read late is judged by the time the platform says it was made:
// one made during the fade-in but read once the picture is shown is
// dropped, and one made just before a fade began but read during it reaches
// the mouse. Times at the very edges count as the state just before them.
TEST_F(QZAppFadeTest, APressReadLateIsJudgedByWhenItWasMade)
{
    QZScreenManager* screens = QZScreenManager::Get();
    QZScreenFader* fader = QZScreenFader::Get();
    LITimer* timer = LITimer::Get();
    ASSERT_TRUE(fader->ShowsPicture());
    Frames(10, 10);
    const float beforeFade = timer->GetTime();
    Frames(20, 10);
    const float fadeBegan = timer->GetTime();
    ASSERT_TRUE(screens->PushFade(&fB));
    Frames(400, 10);
    const float fadingIn = timer->GetTime();
    ASSERT_TRUE(FramesUntil([fader] { return fader->ShowsPicture(); }));
    const float shownFrom = timer->GetTime();
    Frames(30, 10);
    struct Case
    {
        float madeAt;
        bool delivered;
    };
    const Case cases[] = {
        {beforeFade, true}, {fadeBegan, true},  {fadeBegan + 0.001f, false}, {fadingIn, false},
        {shownFrom, false}, {shownFrom + 0.001f, true}, {timer->GetTime(), true},
    };
    for (const Case& c : cases) {
        fRecorder.downs.clear();
        fRecorder.ups.clear();
        fpApp->SetInputTime(c.madeAt);
        fpApp->OnButtonDown(u"mouse", 1);
        fpApp->ClearInputTime();
        fpApp->OnButtonUp(u"mouse", 1);
        const std::vector<int> want = c.delivered ? std::vector<int>{1} : std::vector<int>{};
        EXPECT_EQ(fRecorder.downs, want) << "made at " << c.madeAt << " (fade began " << fadeBegan << ", shown from "
                                         << shownFrom << ")";
        EXPECT_EQ(fRecorder.ups, want) << "made at " << c.madeAt;
    }
}

} // namespace VEXA_FILE_NAMESPACE
