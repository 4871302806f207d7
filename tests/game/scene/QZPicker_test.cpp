// The picker's reports when it has nothing to pick in. Walks from real
// clicks are shown by the scene's frame tests.
#include "GraphicsFixture.h"
#include "TestLog.h"

#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LCamera.h"
#include "object/LRegistry.h"
#include "memory/LMemoryManager.h"
#include "scene/QZNavigation.h"
#include "scene/QZPicker.h"
#include "util/QZCleaner.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

class PickerTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        testlog::Clear();
    }
    void TearDown() override
    {
        delete QZCleaner::Get();
        GraphicsTest::TearDown();
    }
};

TEST_F(PickerTest, ANullCameraIsReportedAndThePickerStillMade)
{
    QZPicker picker(nullptr);
    EXPECT_EQ(picker.GetCamera(), nullptr);
    EXPECT_THAT(LogLines(), ::testing::Contains(MatchesRegex(
                                testlog::LinePattern("ERROR: ", "game/scene/QZPicker.cpp", "QZPicker: NULL arg."))));
}

TEST_F(PickerTest, WithoutAMeshTreeAPickIsAMiss)
{
    // No viewpoint has been set up: the walk controller has no tree of the
    // scene's meshes, so nothing can be hit.
    ASSERT_NE(QZNavigation::Get(), nullptr);
    ASSERT_EQ(QZNavigation::Get()->GetMeshOctree(), nullptr);
    LCamera* camera = LNEW LCamera();
    QZPicker picker(camera);
    testlog::Clear();
    EXPECT_FALSE(picker.Pick(400, 300, false));
    EXPECT_FALSE(picker.Pick(400, 300, true));
    const std::string miss = testlog::LinePattern("ASSERT FAILURE: ", "game/scene/QZPicker.cpp", "Pick failure.");
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(miss), MatchesRegex(miss)));
    delete camera;
}

} // namespace VEXA_FILE_NAMESPACE
