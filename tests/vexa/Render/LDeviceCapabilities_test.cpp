// Device capabilities: the stand-in's values through the service, the
// processor speed from the registry, and the missing-key message box.
#include "GraphicsFixture.h"

#include "Render/LDeviceCapabilitiesDX9Creator.h"
#include "Render/LIDeviceCapabilities.h"
#include "testing.h"

#include <gmock/gmock.h>

#include <fstream>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

using DeviceCapabilitiesTest = GraphicsTest;

TEST_F(DeviceCapabilitiesTest, ReportsTheDevice)
{
    LIDeviceCapabilities* caps = LIDeviceCapabilities::Get();
    ASSERT_NE(caps, nullptr);
    // The service is made once; later calls give the same object.
    EXPECT_EQ(LIDeviceCapabilities::Get(), caps);
    // Start at -1, so that a first query that answers true without writing its results would fail
    // the checks.
    int major = -1, minor = -1;
    EXPECT_TRUE(caps->GetPixelShaderVersion(major, minor));
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 0);
    EXPECT_TRUE(caps->GetVertexShaderVersion(major, minor));
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 0);
    EXPECT_FALSE(caps->RequiresPow2Textures());
    EXPECT_FALSE(caps->RequiresSquareTextures());
    EXPECT_GE(caps->GetMaxTextureWidth(), 2048u);
    EXPECT_EQ(caps->GetMaxTextureHeight(), caps->GetMaxTextureWidth());
    EXPECT_EQ(caps->GetMaxVertexIndex(), 0xFFFFFFFFu);
    EXPECT_TRUE(caps->SupportsTwoSidedStencil());
}

TEST_F(DeviceCapabilitiesTest, ProcessorSpeedFromTheRegistry)
{
    LIDeviceCapabilities* caps = LIDeviceCapabilities::Get();
    ASSERT_NE(caps, nullptr);
    // The first "cpu MHz" line counts and its fraction is cut off: 2893.204 gives 2893, and the
    // 1200 after it is ignored. A missing line or a value that is no number gives 0.
    struct Case
    {
        const char* cpuinfo;
        unsigned int speed;
    };
    const Case cases[] = {
        {"processor\t: 0\ncpu MHz\t\t: 2893.204\ncpu MHz\t\t: 1200.000\n", 2893},
        {"processor\t: 0\nBogoMIPS\t: 50.00\n", 0},
        {"cpu MHz\t\t: nonsense\n", 0},
    };
    for (const Case& c : cases) {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the speed is read.
        std::ofstream("cpuinfo") << c.cpuinfo;
        compat::testing::SetCpuInfoPath("cpuinfo");
        EXPECT_EQ(caps->GetProcessorSpeed(), c.speed) << c.cpuinfo;
    }
    // A speed of 0 from an unusable value raises no message box; only the missing key does that.
    EXPECT_TRUE(compat::testing::TakeMessageBoxes().empty());

    // A machine without the key: one message box per call, and 0.
    compat::testing::SetProcessorKeyPresent(false);
    EXPECT_EQ(caps->GetProcessorSpeed(), 0u);
    EXPECT_EQ(caps->GetProcessorSpeed(), 0u);
    // Key and path are settings outside the fixture's members, so they are put back before the
    // last check.
    compat::testing::SetProcessorKeyPresent(true);
    compat::testing::SetCpuInfoPath(nullptr);
    EXPECT_THAT(compat::testing::TakeMessageBoxes(),
        ElementsAre("Error: The system cannot find the file specified.\r\n",
            "Error: The system cannot find the file specified.\r\n"));
}

// Replaces the base set-up to start the graphics without a device; the capabilities object can
// then still be made but has nothing to ask.
class DeviceCapabilitiesAccessorTest : public GraphicsTest
{
protected:
    void SetUp() override { SetUpGraphics(false); }
};

TEST_F(DeviceCapabilitiesAccessorTest, NoDeviceAndNoCreator)
{
    // Made without a device, it answers nothing of the device.
    LIDeviceCapabilities* caps = LIDeviceCapabilities::Get();
    ASSERT_NE(caps, nullptr);
    int major = 0, minor = 0;
    EXPECT_FALSE(caps->GetPixelShaderVersion(major, minor));
    EXPECT_EQ(caps->GetMaxTextureWidth(), 0u);
    EXPECT_FALSE(caps->SupportsTwoSidedStencil());
    LDeviceCapabilitiesDX9Creator creator;
    char* dump = nullptr;
    // ToAnsi allocates the text with new[] and the caller owns it, hence the delete[] below.
    creator.ToString().ToAnsi(&dump);
    EXPECT_THAT(std::string(dump), ::testing::StartsWith("[LDeviceCapabilitiesDX9Creator <"));
    delete[] dump;
}

// Built on the plain service fixture, where no creator for the capabilities is registered.
class DeviceCapabilitiesWithoutCreatorTest : public ServiceTest {};

TEST_F(DeviceCapabilitiesWithoutCreatorTest, CreationFailureIsReported)
{
    // Without a creator Get() returns null and logs the reason, so callers have to check the
    // pointer. Only the last log line is compared, as others may come before it.
    EXPECT_EQ(LIDeviceCapabilities::Get(), nullptr);
    EXPECT_THAT(LogLines().back(), MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ",
        "vexa/Render/LIDeviceCapabilities.cpp", "Unable to create Device Caps object")));
}

} // namespace VEXA_FILE_NAMESPACE
