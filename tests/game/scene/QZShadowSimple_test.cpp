// The round blob shadow on the offscreen device: a camera straight above the
// ground, the blob drawn over a light grey clear and read back.
#include "GraphicsFixture.h"
#include "LiveBlocks.h"
#include "SampleData.h"
#include "TestLog.h"

#include "LImage.h"
#include "LMatrix.h"
#include "LVector3.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LCamera.h"
#include "Render/LIRasterizer.h"
#include "Render/LIndexBuffer.h"
#include "Render/LMesh.h"
#include "Render/LMeshSubset.h"
#include "Render/LTextureManager.h"
#include "Render/LVertexBuffer.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "scene/QZShadowSimple.h"
#include "stdlib/LIFileSystem.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

namespace VEXA_FILE_NAMESPACE {

constexpr int kFloor = 200;

class ShadowSimpleTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        ASSERT_TRUE(sampledata::MountRoots());
        fpRasterizer = LIRasterizer::Get();
        fpRasterizer->SetClearColor(LColor(1.0f, kFloor / 255.0f, kFloor / 255.0f, kFloor / 255.0f));
        fpRasterizer->SetCullMode(LCULL_NONE);
        fpRasterizer->SetLightingEnable(false);
        fpCamera = LNEW LCamera();
        // Straight above the point (100, 0, -40), world x to the right and
        // world z up the screen.
        fpCamera->SetPosition(100.0f, 300.0f, -40.0f);
        fpCamera->SetTarget(100.0f, 0.0f, -40.0f);
        fpCamera->SetUp(0.0f, 0.0f, 1.0f);
        fpCamera->SetHorizontalFov(0.8f, 1.0f, 1000.0f);
        testlog::Clear();
    }
    void TearDown() override
    {
        delete fpCamera;
        GraphicsTest::TearDown();
    }
    // Where a world point lands on the screen.
    void Project(float aX, float aY, float aZ, int& oX, int& oY) const
    {
        LMatrix viewProjection;
        MatrixMultiply(&viewProjection, &fpCamera->GetView(), &fpCamera->GetProjection());
        const LVector3 point(aX, aY, aZ);
        LVector3 clip;
        Vec3TransformCoord(&clip, &viewProjection, &point);
        oX = static_cast<int>(std::lround((clip.x + 1.0f) * 400.0f));
        oY = static_cast<int>(std::lround((1.0f - clip.y) * 300.0f));
    }
    uint32_t At(float aX, float aZ) const
    {
        int x = 0;
        int y = 0;
        Project(aX, 1.0f, aZ, x, y);
        return Pixel(x, y);
    }
    void Draw(QZShadowSimple& aShadow)
    {
        fpRasterizer->Clear();
        ASSERT_TRUE(fpCamera->Apply());
        EXPECT_EQ(aShadow.Render(), 1);
    }

    LIRasterizer* fpRasterizer = nullptr;
    LCamera* fpCamera = nullptr;
};

// The shade the blob leaves on the floor where its texture is opaque.
constexpr uint32_t Shaded()
{
    return 0x010101u * 120u;
}

bool Near(uint32_t aPixel, uint32_t aExpected)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((aPixel >> shift) & 0xFF) - int((aExpected >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

TEST_F(ShadowSimpleTest, TheSquareAndItsTextures)
{
    QZShadowSimple shadow;
    EXPECT_EQ(shadow.GetPosition().x, 0.0f);
    EXPECT_EQ(shadow.GetPosition().y, 0.0f);
    EXPECT_EQ(shadow.GetPosition().z, 0.0f);
    // The circle is loaded from the texture root, which the blob sets.
    LTextureManager* textures = LTextureManager::Get();
    EXPECT_EQ(textures->GetRoot(), LString(u"//textures/"));
    ASSERT_NE(shadow.GetCircleTexture(), 0u);
    EXPECT_EQ(textures->GetHandle(LString(u"shadow_circle.tga")), shadow.GetCircleTexture());

    LMesh* mesh = shadow.GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetFlags() & (LMesh::kIndexed | LMesh::kWireframe), LMesh::kIndexed);
    ASSERT_NE(mesh->GetVertexBuffer(), nullptr);
    EXPECT_EQ(mesh->GetVertexBuffer()->GetFormat(), 3);
    EXPECT_EQ(mesh->GetVertexBuffer()->GetCount(), 4);
    ASSERT_EQ(mesh->GetSubsetCount(), 1);
    LMeshSubset* subset = mesh->GetSubset(0);
    EXPECT_EQ(subset->GetFaceCount(), 2u);
    EXPECT_EQ(subset->GetVertexCount(), 4u);
    LIndexBuffer* indices = subset->GetIndexBuffer();
    ASSERT_NE(indices, nullptr);
    ASSERT_EQ(indices->GetCount(), 6);
    const int expected[] = {0, 3, 2, 1, 3, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(indices->GetIndex(i), expected[i]) << i;
    EXPECT_EQ(subset->GetMaterial().fTextureHandle, textures->GetHandle(LString(u"simpleshadow")));
    EXPECT_NE(subset->GetMaterial().fTextureHandle, 0u);
    EXPECT_THAT(LogLines(), ::testing::IsEmpty());
}

TEST_F(ShadowSimpleTest, DestroyingTheBlobReleasesTheCircle)
{
    LTextureManager* textures = LTextureManager::Get();
    unsigned int circle = 0;
    {
        QZShadowSimple shadow;
        circle = shadow.GetCircleTexture();
        ASSERT_NE(textures->GetTexture(circle), nullptr);
    }
    EXPECT_EQ(textures->GetTexture(circle), nullptr);
    // The square's own texture stays registered for the next blob.
    EXPECT_NE(textures->GetHandle(LString(u"simpleshadow")), 0u);
    // A blob leaves nothing behind, not even the image its texture was made
    // from.
    const long long before = LiveBlocks();
    delete LNEW QZShadowSimple();
    EXPECT_EQ(LiveBlocks(), before);
}

TEST_F(ShadowSimpleTest, DrawnAtFortyPercentOverThirtyUnitsSquare)
{
    QZShadowSimple shadow;
    // Without a scene the blob stays where it is.
    EXPECT_EQ(shadow.Update(), 1);
    EXPECT_EQ(shadow.GetPosition().x, 0.0f);
    // Seen from straight above the origin, where the blob still lies.
    fpCamera->SetPosition(0.0f, 300.0f, 0.0f);
    fpCamera->SetTarget(0.0f, 0.0f, 0.0f);
    Draw(shadow);
    // 40 percent of black over the floor where the circle is opaque, the
    // floor untouched beyond the square and in its transparent corners.
    const struct
    {
        float x, z;
        bool shaded;
    } cases[] = {{0, 0, true}, {-13, 0, true}, {13, 0, true}, {0, -13, true}, {0, 13, true},
                 {-17, 0, false}, {17, 0, false}, {0, -17, false}, {0, 17, false}, {-14, -14, false},
                 {14, 14, false}};
    for (const auto& c : cases) {
        const uint32_t pixel = At(c.x, c.z);
        EXPECT_TRUE(Near(pixel, c.shaded ? Shaded() : 0x010101u * kFloor))
            << c.x << ", " << c.z << ": " << std::hex << pixel;
    }
}

TEST_F(ShadowSimpleTest, WithoutTheCircleImageTheBlobNeverMoves)
{
    std::filesystem::create_directories("empty");
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//textures"),
                                           LString(std::filesystem::absolute("empty").string().c_str())));
    QZShadowSimple shadow;
    EXPECT_EQ(shadow.GetCircleTexture(), 0u);
    EXPECT_EQ(shadow.Update(), 0);
    EXPECT_EQ(shadow.GetPosition().x, 0.0f);
    // Still drawn: the untextured square at the origin, 40 percent of white.
    fpCamera->SetPosition(0.0f, 300.0f, 0.0f);
    fpCamera->SetTarget(0.0f, 0.0f, 0.0f);
    fpRasterizer->ClearTexture();
    Draw(shadow);
    EXPECT_TRUE(Near(At(0, 0), 0x010101u * (kFloor + (255 - kFloor) * 2 / 5)))
        << std::hex << At(0, 0);
    EXPECT_TRUE(Near(At(20, 0), 0x010101u * kFloor));
}

} // namespace VEXA_FILE_NAMESPACE
