// Cameras and pick rays: the new camera, the horizontal field of view, rays
// of screen pixels in view and world space, the nearest picked triangle, and
// a mesh drawn through the node manager where the camera projects it.
#include "GraphicsFixture.h"
#include "PositionMesh.h"

#include "LMatrix.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LCamera.h"
#include "Render/LIRasterizer.h"
#include "Render/LNode.h"
#include "Render/LNodeGroup.h"
#include "Render/LNodeManager.h"
#include "Render/LPickRay.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"

#include <gmock/gmock.h>

#include <cmath>

namespace VEXA_FILE_NAMESPACE {

using namespace meshbytes;

class CameraTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        fpRasterizer = LIRasterizer::Get();
        ASSERT_NE(fpRasterizer, nullptr);
        testlog::Clear();
    }

    LIRasterizer* fpRasterizer = nullptr;
};

void ExpectVector(const LVector3& aActual, float aX, float aY, float aZ, float aTolerance = 1e-5f)
{
    EXPECT_NEAR(aActual.x, aX, aTolerance);
    EXPECT_NEAR(aActual.y, aY, aTolerance);
    EXPECT_NEAR(aActual.z, aZ, aTolerance);
}

TEST_F(CameraTest, NewCameraAndItsProjection)
{
    LCamera camera;
    ExpectVector(camera.GetPosition(), 0, 0, -10);
    ExpectVector(camera.GetTarget(), 0, 0, 0);
    ExpectVector(camera.GetUp(), 0, 1, 0);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 0.785f);
    EXPECT_FLOAT_EQ(camera.GetNear(), 0.05f);
    EXPECT_FLOAT_EQ(camera.GetFar(), 10000.0f);
    char* text = nullptr;
    camera.ToString().ToAnsi(&text);
    EXPECT_THAT(std::string(text), ::testing::StartsWith("[LCamera <"));
    delete[] text;
    // Left-handed, looking along +z: the origin lies 10 units ahead.
    EXPECT_FLOAT_EQ(camera.GetView().m43, 10.0f);
    EXPECT_FLOAT_EQ(camera.GetView().m11, 1.0f);
    EXPECT_NEAR(camera.GetProjection().m22, 1.0f / std::tan(0.785f / 2), 1e-5f);

    EXPECT_TRUE(camera.SetHorizontalFov(1.0f, 0.05f, 10000.0f));
    EXPECT_NEAR(camera.GetFieldOfView(), 0.7777f, 1e-4f);
    EXPECT_NEAR(camera.GetProjection().m22, 1.0f / std::tan(camera.GetFieldOfView() / 2), 1e-5f);

    // Apply hands world, projection and view to the device.
    camera.SetPosition(1, 2, -3);
    ASSERT_TRUE(camera.Apply());
    LMatrix view, projection;
    ASSERT_TRUE(fpRasterizer->GetTransform(LTS_VIEW, view));
    ASSERT_TRUE(fpRasterizer->GetTransform(LTS_PROJECTION, projection));
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ((&view.m11)[i], (&camera.GetView().m11)[i]) << i;
        EXPECT_FLOAT_EQ((&projection.m11)[i], (&camera.GetProjection().m11)[i]) << i;
    }
}

TEST_F(CameraTest, RaysOfPixels)
{
    LCamera camera;
    const LMatrix& p = camera.GetProjection();
    struct Case
    {
        int x, y;
        float dx, dy;
    };
    const Case cases[] = {
        {400, 300, 0, 0},
        {0, 0, -1 / p.m11, 1 / p.m22},
        {800, 600, 1 / p.m11, -1 / p.m22},
    };
    for (const Case& c : cases) {
        LPickRay ray(&camera, c.x, c.y);
        EXPECT_EQ(ray.GetSpace(), LPickRay::kViewSpace);
        ExpectVector(ray.GetOrigin(), 0, 0, 0);
        ExpectVector(ray.GetDirection(), c.dx, c.dy, 1);
    }

    // To world space: from the camera's position; a world ray is copied.
    LPickRay ray(&camera, 400, 300), world(&camera), copy(&camera);
    ASSERT_TRUE(ray.ToWorld(world));
    EXPECT_EQ(world.GetSpace(), LPickRay::kWorldSpace);
    ExpectVector(world.GetOrigin(), 0, 0, -10, 1e-4f);
    ExpectVector(world.GetDirection(), 0, 0, 1);
    ASSERT_TRUE(world.ToWorld(copy));
    ExpectVector(copy.GetOrigin(), 0, 0, -10, 1e-4f);

    // A corner ray turns with the camera and is normalised.
    LPickRay corner(&camera, 0, 0), cornerWorld(&camera);
    ASSERT_TRUE(corner.ToWorld(cornerWorld));
    EXPECT_NEAR(cornerWorld.GetDirection().Length(), 1.0f, 1e-5f);
    EXPECT_LT(cornerWorld.GetDirection().x, 0.0f);
    EXPECT_GT(cornerWorld.GetDirection().y, 0.0f);

    // Without a camera nothing is computed.
    testlog::Clear();
    LPickRay none(nullptr, 400, 300), out(nullptr);
    EXPECT_FALSE(none.CalculateRay(1, 1));
    EXPECT_FALSE(none.ToWorld(out));
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Render/LPickRay.cpp",
        "LPickRay(): NULL arg.")));
}

// Two squares facing the camera across x and y from -1 to 1: the far one at
// z -5 in the first subset, the near one at z -7 in the second.
PositionMesh TwoSquares()
{
    PositionMesh mesh;
    for (float z : {-5.0f, -7.0f})
        mesh.positions.insert(mesh.positions.end(), {-1, -1, z, -1, 1, z, 1, 1, z, 1, -1, z});
    mesh.subsets = {{0, 1, 2, 0, 2, 3}, {4, 5, 6, 4, 6, 7}};
    return mesh;
}

TEST_F(CameraTest, PickFindsTheNearestTriangle)
{
    std::unique_ptr<LDrawElement> element = TwoSquares().Element(Identity());
    ASSERT_NE(element, nullptr);
    element->Update(LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    LCamera camera;
    LPickRay view(&camera, 400, 300), ray(&camera);
    ASSERT_TRUE(view.ToWorld(ray));
    LVector3 hit(9, 9, 9);
    ASSERT_TRUE(ray.Pick(element.get(), hit));
    ExpectVector(hit, 0, 0, -7, 1e-4f);

    // The element's frame moves the squares: 3 up, the ray misses them and
    // leaves the point alone.
    element->Update(LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 3, 0, 1));
    hit = LVector3(9, 9, 9);
    EXPECT_FALSE(ray.Pick(element.get(), hit));
    ExpectVector(hit, 9, 9, 9);

    testlog::Clear();
    EXPECT_FALSE(ray.Pick(nullptr, hit));
    EXPECT_THAT(LogLines(), ::testing::ElementsAre(::testing::MatchesRegex(testlog::LinePattern(
        "ASSERT FAILURE: ", "vexa/Render/LPickRay.cpp", "Pick failure. NULL arg."))));
}

TEST_F(CameraTest, MeshInARegisteredGroupAppearsWhereTheCameraProjectsIt)
{
    // A white square around (2, 0, 0) in a node of the scene group.
    PositionMesh square;
    square.positions = {1.5f, -0.5f, 0, 1.5f, 0.5f, 0, 2.5f, 0.5f, 0, 2.5f, -0.5f, 0};
    square.subsets = {{0, 1, 2, 0, 2, 3}};
    LNode* node = new LNode();
    LDrawElement* element = square.Element(Identity()).release();
    ASSERT_NE(element, nullptr);
    element->Update(LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    ASSERT_TRUE(node->AddElement(element));
    node->SetName(LString(u"square"));
    LNodeGroup group;
    group.SetName(LString(u"scenegroup"));
    ASSERT_TRUE(group.AddMember(node));
    ASSERT_TRUE(LNodeManager::Get()->AddGroup(&group));

    LCamera camera;
    fpRasterizer->SetClearColor(LColor(0.0f, 0.0f, 0.0f, 1.0f));
    fpRasterizer->Clear();
    fpRasterizer->SetLightingEnable(false);
    fpRasterizer->SetCullMode(LCULL_NONE);
    ASSERT_TRUE(camera.Apply());
    ASSERT_TRUE(LNodeManager::Get()->Render());

    // Where the camera projects the centre, and its mirror image.
    auto seen = [&camera](float aX, float aY) {
        const LVector3 point(aX, aY, 0);
        LVector3 view, clip;
        Vec3TransformCoord(&view, &camera.GetView(), &point);
        Vec3TransformCoord(&clip, &camera.GetProjection(), &view);
        return Pixel(int((clip.x + 1) * 400), int((1 - clip.y) * 300));
    };
    EXPECT_EQ(seen(2, 0), 0xFFFFFFu);
    EXPECT_EQ(seen(2.4f, 0.4f), 0xFFFFFFu);
    // The clear colour (a 0, r 0, g 0, b 1).
    EXPECT_EQ(seen(-2, 0), 0x0000FFu);
    EXPECT_EQ(seen(2.7f, 0), 0x0000FFu);

    LNodeGroup* out = nullptr;
    ASSERT_TRUE(LNodeManager::Get()->RemoveGroup(LString(u"scenegroup"), &out));
    LINodeObject* member = nullptr;
    group.RemoveMember(LString(u"square"), &member);
    delete node;
}

} // namespace VEXA_FILE_NAMESPACE
