#include "Doubles.h"
#include "Input/LMouse.h"
#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "QZApp.h"
#include "ServiceTest.h"

#include <utility>
#include <vector>

namespace {

class MouseRecorder : public LMouseListener
{
public:
    void OnMouseMove(const LVector2& aPosition) override { moves.push_back({aPosition.x, aPosition.y}); }
    void OnWheel(float aDelta) override { wheels.push_back(aDelta); }
    void OnButtonDown(int aButton) override { downs.push_back(aButton); }
    void OnButtonUp(int) override {}

    std::vector<std::pair<float, float>> moves;
    std::vector<float> wheels;
    std::vector<int> downs;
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

} // namespace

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
