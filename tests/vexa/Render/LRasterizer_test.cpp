// The Direct3D 9 rasterizer on the device: sprites drawn with the global
// opacity, texture binding, vertex and index uploads, refused numbers and
// buffers, and the service's life cycle. Pixels are read from the back buffer.
#include "GraphicsFixture.h"

#include "LImage.h"
#include "LiveBlocks.h"
#include "LMatrix.h"
#include "Render/LGraphicsDX9.h"
#include "Render/LITexture.h"
#include "Render/LIndexBuffer.h"
#include "Render/LLightDesc.h"
#include "Render/LMaterial.h"
#include "Render/LRasterizerDX9.h"
#include "Render/LRasterizerDX9Creator.h"
#include "Render/LTextureDX9.h"
#include "Render/LTextureManager.h"
#include "Render/LVertexBuffer.h"
#include "SampleData.h"
#include "stdlib/LMemoryStream.h"
#include "testing.h"

#include <gmock/gmock.h>

#include <cmath>
#include <new>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

const char* kSource = "vexa/Render/LRasterizerDX9.cpp";

// Texels of the quadrants fixture as 0xRRGGBB: top-left, top-right,
// bottom-left, bottom-right.
const uint32_t kTopLeft = 0xE04020, kTopRight = 0x50D030, kBottomLeft = 0x1060C0, kBottomRight = 0xF0F0F0;
const uint32_t kClear = 0x0000FF;

// x, y in pixels (y downwards) to the device's clip space.
LMatrix PixelProjection()
{
    return LMatrix(2.0f / 800, 0, 0, 0, 0, -2.0f / 600, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1);
}

LMatrix Identity()
{
    return LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

// A quad of two clockwise triangles in vertex format 3 over (100, 100) to
// (300, 300): each texel of the 2 x 2 texture covers 100 x 100 pixels.
LVertexBuffer* SpriteQuad()
{
    const float l = 100, t = 100, r = 300, b = 300, z = 0.5f;
    const float vertices[] = {l, t, z, 0, 0, r, t, z, 1, 0, l, b, z, 0, 1, r, t, z, 1, 0, r, b, z, 1, 1, l, b, z, 0, 1};
    LVertexBuffer* buffer = new LVertexBuffer();
    buffer->Create(3, vertices, 6);
    return buffer;
}

// A texel drawn with alpha a over the clear colour.
uint32_t Over(uint32_t aTexel, float aAlpha)
{
    auto mix = [&](int aShift) {
        float value = ((aTexel >> aShift) & 0xFF) * aAlpha + ((kClear >> aShift) & 0xFF) * (1 - aAlpha);
        return uint32_t(std::lround(value)) << aShift;
    };
    return mix(16) | mix(8) | mix(0);
}

::testing::AssertionResult Near(uint32_t aActual, uint32_t aExpected)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int((aActual >> shift) & 0xFF) - int((aExpected >> shift) & 0xFF)) > 2)
            return ::testing::AssertionFailure() << std::hex << aActual << " is not near " << aExpected;
    return ::testing::AssertionSuccess();
}

class RasterizerTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ASSERT_TRUE(sampledata::MountRoots());
        fpRasterizer = LIRasterizer::Get();
        ASSERT_NE(fpRasterizer, nullptr);
        LTextureManager* textures = LTextureManager::Get();
        ASSERT_TRUE(textures->SetRoot(LString(u"//textures")));
        fQuadrants = textures->CreateTexture(LString(u"test/quadrants2x2.tga"));
        ASSERT_NE(fQuadrants, 0u);
        fpRasterizer->SetTransform(LTS_PROJECTION, PixelProjection());
        fpRasterizer->SetTransform(LTS_VIEW, Identity());
        fpRasterizer->SetTransform(LTS_WORLD, Identity());
        fpRasterizer->SetLightingEnable(false);
        fpRasterizer->SetCullMode(LCULL_NONE);
        fpRasterizer->SetAlphaBlendEnable(true);
        fpRasterizer->SetBlendFunc(LBLEND_SRCALPHA, LBLEND_INVSRCALPHA);
        fpRasterizer->SetTextureFilter(LTF_MAGFILTER, LTEXF_POINT);
        fpRasterizer->SetTextureFilter(LTF_MINFILTER, LTEXF_POINT);
        // Alpha 0: the clear is opaque all the same.
        fpRasterizer->SetClearColor(LColor(0.0f, 0.0f, 0.0f, 1.0f));
        fpRasterizer->Clear();
    }

    // Draws the sprite quad as it is now set up and clears before.
    bool DrawSprite()
    {
        fpRasterizer->Clear();
        LVertexBuffer* quad = SpriteQuad();
        bool set = fpRasterizer->SetVertexBuffer(quad);
        delete quad;
        return set && fpRasterizer->DrawPrimitive(LPT_TRIANGLELIST, 0, 2);
    }

    std::vector<uint32_t> Quadrants()
    {
        return {Pixel(150, 150), Pixel(250, 150), Pixel(150, 250), Pixel(250, 250)};
    }

    void ExpectQuadrants(float aAlpha)
    {
        std::vector<uint32_t> seen = Quadrants();
        const uint32_t texels[] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(seen[i], Over(texels[i], aAlpha))) << "quadrant " << i << " alpha " << aAlpha;
        EXPECT_EQ(Pixel(50, 50), kClear);
    }

    LIRasterizer* fpRasterizer = nullptr;
    unsigned int fQuadrants = 0;
};

TEST_F(RasterizerTest, SpriteIsDrawnWithTheGlobalOpacity)
{
    ASSERT_TRUE(fpRasterizer->SetTextureByHandle(fQuadrants));
    // Opacity 0 as the very first call programs the stage: nothing shows.
    ASSERT_TRUE(fpRasterizer->SetBlend(0.0f));
    ASSERT_TRUE(DrawSprite());
    ExpectQuadrants(0.0f);

    ASSERT_TRUE(fpRasterizer->SetBlend(0.5f));
    ASSERT_TRUE(DrawSprite());
    // The factor is 127 in the alpha byte.
    ExpectQuadrants(127.0f / 255.0f);

    ASSERT_TRUE(fpRasterizer->SetBlend(1.0f));
    ASSERT_TRUE(DrawSprite());
    ExpectQuadrants(1.0f);

    // 1.5 is clamped and behaves as 1.0; -1 as 0.
    ASSERT_TRUE(fpRasterizer->SetBlend(0.25f));
    ASSERT_TRUE(fpRasterizer->SetBlend(1.5f));
    ASSERT_TRUE(DrawSprite());
    ExpectQuadrants(1.0f);
    ASSERT_TRUE(fpRasterizer->SetBlend(-1.0f));
    ASSERT_TRUE(DrawSprite());
    ExpectQuadrants(0.0f);
}

TEST_F(RasterizerTest, TextureBindingSkipsTheBoundTexture)
{
    fpRasterizer->SetBlend(1.0f);
    LITexture* texture = LTextureManager::Get()->GetTexture(fQuadrants);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(fpRasterizer->SetTexture(texture));
    ASSERT_TRUE(DrawSprite());
    ExpectQuadrants(1.0f);

    // Unbound behind the rasterizer's back: binding the same texture again
    // makes no device call, so the quad is drawn untextured (white).
    LGraphicsDX9::Get()->GetDevice()->SetTexture(0, nullptr);
    ASSERT_TRUE(fpRasterizer->SetTexture(texture));
    ASSERT_TRUE(DrawSprite());
    EXPECT_EQ(Pixel(150, 150), 0xFFFFFFu);

    // After ClearTexture the same texture is bound again.
    ASSERT_TRUE(fpRasterizer->ClearTexture());
    ASSERT_TRUE(fpRasterizer->SetTexture(texture));
    ASSERT_TRUE(DrawSprite());
    ExpectQuadrants(1.0f);

    // A material without a texture keeps the bound one.
    LMaterial material;
    material.fDiffuse = LColor(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(fpRasterizer->SetMaterial(material));
    ASSERT_TRUE(DrawSprite());
    ExpectQuadrants(1.0f);
}

TEST_F(RasterizerTest, TextureMadeWhereTheBoundOneWasIsBound)
{
    // Textures made and deleted one after the other (as for one-colour
    // shapes) often take the same memory; the rasterizer must not take the
    // new one for the deleted one it bound last.
    fpRasterizer->SetBlend(1.0f);
    alignas(LTextureDX9) unsigned char storage[sizeof(LTextureDX9)];
    auto make = [&](uint32_t aColour) {
        LTextureDX9* texture = ::new (storage) LTextureDX9();
        const unsigned char pixel[4] = {static_cast<unsigned char>(aColour), static_cast<unsigned char>(aColour >> 8),
            static_cast<unsigned char>(aColour >> 16), 0xFF};
        LImage image;
        EXPECT_TRUE(image.Create(1, 1, 4, 1, pixel, 4));
        EXPECT_TRUE(texture->Initialize(nullptr));
        EXPECT_TRUE(texture->CreateTexture(&image));
        return texture;
    };
    for (uint32_t colour : {0xC02010u, 0x20C040u}) {
        LTextureDX9* texture = make(colour);
        ASSERT_TRUE(fpRasterizer->SetTexture(texture));
        ASSERT_TRUE(DrawSprite());
        EXPECT_EQ(Pixel(150, 150), colour);
        EXPECT_EQ(Pixel(250, 250), colour);
        texture->~LTextureDX9();
    }
}

TEST_F(RasterizerTest, MissingTexturesBindNothing)
{
    fpRasterizer->SetBlend(1.0f);
    ASSERT_TRUE(fpRasterizer->SetTextureByHandle(fQuadrants));
    testlog::Clear();
    EXPECT_FALSE(fpRasterizer->SetTexture(nullptr));
    EXPECT_THAT(LogLines().at(0), MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource, "Invalid arg.")));

    // A handle the manager does not hold, by itself or through a material.
    const unsigned int stranger = (120u << 24) | 0xABCDEF;
    EXPECT_FALSE(fpRasterizer->SetTextureByHandle(stranger));
    LMaterial material;
    material.fTextureHandle = stranger;
    EXPECT_FALSE(fpRasterizer->SetMaterial(material));
    ASSERT_TRUE(DrawSprite());
    ExpectQuadrants(1.0f);

    // A removed texture's handle binds nothing either.
    ASSERT_TRUE(LTextureManager::Get()->RemoveTexture(fQuadrants));
    EXPECT_FALSE(fpRasterizer->SetTextureByHandle(fQuadrants));
}

TEST_F(RasterizerTest, UnknownNumbersAreRefusedWithoutDeviceCalls)
{
    LMatrix matrix = Identity();
    LLightDesc light(3);
    // Drawing passes the stencil test only while the reference stays 0, so
    // a refused stencil function that set its reference shows below.
    ASSERT_TRUE(fpRasterizer->SetStencilEnable(true));
    ASSERT_TRUE(fpRasterizer->SetStencilFunc(LCMP_EQUAL, false, 0, 0xFF));
    struct Case
    {
        const char* name;
        bool result;
    };
    testlog::Clear();
    const Case cases[] = {
        {"primitive", fpRasterizer->DrawPrimitive(6, 0, 1)},
        {"indexed primitive", fpRasterizer->DrawIndexedPrimitive(-1, 1, 3, 0, 0)},
        {"compare", fpRasterizer->SetStencilFunc(8, false, 1, 0xFF)},
        {"compare ccw", fpRasterizer->SetStencilFuncCCW(-1, true, 1, 0xFF)},
        {"stencil op", fpRasterizer->SetStencilOpFail(8)},
        {"stencil op ccw", fpRasterizer->SetStencilOpZFailCCW(9)},
        {"blend source", fpRasterizer->SetBlendFunc(15, LBLEND_ZERO)},
        {"blend destination", fpRasterizer->SetBlendFunc(LBLEND_ONE, 15)},
        {"cull", fpRasterizer->SetCullMode(3)},
        {"fill", fpRasterizer->SetFillMode(3)},
        {"shade", fpRasterizer->SetShadeMode(2)},
        {"transform", fpRasterizer->SetTransform(3, matrix)},
        {"get transform", fpRasterizer->GetTransform(-1, matrix)},
        {"filter kind", fpRasterizer->SetTextureFilter(3, LTEXF_POINT)},
        {"filter", fpRasterizer->SetTextureFilter(LTF_MAGFILTER, 3)},
        {"coordinate", fpRasterizer->SetTextureAddress(3, LTADDRESS_WRAP)},
        {"address", fpRasterizer->SetTextureAddress(LTC_U, 3)},
        {"light type", fpRasterizer->SetLight(0, light)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.result) << c.name;
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (const std::string& line : lines)
        EXPECT_THAT(line, ::testing::AllOf(StartsWith(std::string("ASSERT FAILURE: ") + kSource + ", "),
            MatchesRegex(".*: Invalid [a-z ]+: -?[0-9]+")));

    // The refused destination factor left the blend state alone: the sprite
    // still blends source alpha over inverse source alpha; and the refused
    // stencil functions left the reference at 0.
    fpRasterizer->SetTextureByHandle(fQuadrants);
    fpRasterizer->SetBlend(0.5f);
    ASSERT_TRUE(DrawSprite());
    ExpectQuadrants(127.0f / 255.0f);
}

TEST_F(RasterizerTest, VertexAndIndexUploads)
{
    // Format 2 carries float colours a, r, g, b; drawn indexed through
    // 16-bit and then 32-bit indices.
    const float red[] = {1, 1, 0, 0};
    std::vector<float> vertices;
    const float corners[4][2] = {{400, 100}, {600, 100}, {600, 300}, {400, 300}};
    for (const auto& corner : corners) {
        vertices.insert(vertices.end(), {corner[0], corner[1], 0.5f});
        vertices.insert(vertices.end(), std::begin(red), std::end(red));
    }
    LVertexBuffer quad;
    ASSERT_TRUE(quad.Create(2, vertices.data(), 4));
    const unsigned short indices16[] = {0, 1, 3, 1, 2, 3};
    const unsigned int indices32[] = {0, 1, 3, 1, 2, 3};
    for (int format : {1, 2}) {
        LIndexBuffer indices;
        ASSERT_TRUE(format == 1 ? indices.Create(1, indices16, 6) : indices.Create(2, indices32, 6));
        fpRasterizer->Clear();
        ASSERT_TRUE(fpRasterizer->ClearTexture());
        ASSERT_TRUE(fpRasterizer->SetVertexBuffer(&quad));
        ASSERT_TRUE(fpRasterizer->SetIndexBuffer(&indices));
        ASSERT_TRUE(fpRasterizer->DrawIndexedPrimitive(LPT_TRIANGLELIST, 2, 4, 0, 0));
        EXPECT_EQ(Pixel(500, 200), 0xFF0000u) << format;
        EXPECT_EQ(Pixel(350, 200), kClear) << format;
    }
}

TEST_F(RasterizerTest, RefusedBuffersDrawNothing)
{
    fpRasterizer->SetBlend(1.0f);
    fpRasterizer->SetTextureByHandle(fQuadrants);
    ASSERT_TRUE(DrawSprite());
    ExpectQuadrants(1.0f);

    // Formats 0 and 8: reported, refused.
    LVertexBuffer empty;
    LMemoryStream record(16, 16);
    for (int field : {8, 20, 0, 0})
        record.WriteInt(field);
    record.SetPosition(0);
    LVertexBuffer format8;
    ASSERT_TRUE(format8.Read(record));
    testlog::Clear();
    EXPECT_FALSE(fpRasterizer->SetVertexBuffer(&empty));
    EXPECT_FALSE(fpRasterizer->SetVertexBuffer(&format8));
    EXPECT_FALSE(fpRasterizer->SetVertexBuffer(nullptr));
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource, "Invalid format.")));
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource, "Invalid format.")));
    // The refusals left the device as it was: the sprite's vertices are
    // still the current stream.
    fpRasterizer->Clear();
    ASSERT_TRUE(fpRasterizer->DrawPrimitive(LPT_TRIANGLELIST, 0, 2));
    ExpectQuadrants(1.0f);

    // 257 sprite vertices do not fit the 256 of format 3: refused, and the
    // draw that follows shows nothing.
    std::vector<float> many(257 * 5, 0.0f);
    LVertexBuffer large;
    ASSERT_TRUE(large.Create(3, many.data(), 257));
    testlog::Clear();
    EXPECT_FALSE(fpRasterizer->SetVertexBuffer(&large));
    EXPECT_THAT(LogLines().at(0), MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource,
        "Vertex data too large: 5140")));
    fpRasterizer->Clear();
    fpRasterizer->DrawPrimitive(LPT_TRIANGLELIST, 0, 2);
    EXPECT_EQ(Pixel(150, 150), kClear);

    // 40001 indices do not fit either; the index format must be 1 or 2.
    std::vector<unsigned short> lots(40001, 0);
    LIndexBuffer tooMany;
    ASSERT_TRUE(tooMany.Create(1, lots.data(), 40001));
    testlog::Clear();
    EXPECT_FALSE(fpRasterizer->SetIndexBuffer(&tooMany));
    EXPECT_THAT(LogLines().at(0), MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource,
        "Index data too large: 80002")));
    LIndexBuffer none;
    EXPECT_FALSE(fpRasterizer->SetIndexBuffer(&none));
    EXPECT_THAT(LogLines().back(), MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource,
        "Format not supported.")));

    // The largest batch of a format still fits.
    std::vector<float> full(256 * 5, 0.0f);
    LVertexBuffer fits;
    ASSERT_TRUE(fits.Create(3, full.data(), 256));
    EXPECT_TRUE(fpRasterizer->SetVertexBuffer(&fits));
}

TEST_F(RasterizerTest, EachDeviceBufferTakesItsCapacityAndNoMore)
{
    struct Case
    {
        int format; // 1..7 vertices, then -1 and -2 for 16-bit and 32-bit indices
        int capacity;
    };
    const Case cases[] = {{1, 100000}, {2, 256}, {3, 256}, {4, 256}, {5, 10000}, {6, 10000}, {7, 10000},
        {-1, 40000}, {-2, 40000}};
    std::vector<unsigned char> zeros(100001 * 12, 0);
    for (const Case& c : cases) {
        for (int count : {c.capacity, c.capacity + 1}) {
            bool taken = false;
            if (c.format > 0) {
                LVertexBuffer vertices;
                ASSERT_TRUE(vertices.Create(c.format, zeros.data(), count));
                taken = fpRasterizer->SetVertexBuffer(&vertices);
            } else {
                LIndexBuffer indices;
                ASSERT_TRUE(indices.Create(-c.format, zeros.data(), count));
                taken = fpRasterizer->SetIndexBuffer(&indices);
            }
            EXPECT_EQ(taken, count == c.capacity) << "format " << c.format << ", " << count;
        }
    }
}

TEST_F(RasterizerTest, ClearColourChannelsAreRoundedAndLimited)
{
    struct Case
    {
        float a, r, g, b;
        uint32_t pixel;
    };
    // Each channel x 255 rounded to the nearest, limited to 0..255; the
    // colour's alpha plays no part.
    const Case cases[] = {
        {0.0f, 0.5f, 0.25f, 0.1f, 0x80401A},
        {0.3f, 1.5f, -0.5f, 1.0f, 0xFF00FF},
        {1.0f, 0.999f, 0.002f, 0.0f, 0xFF0100},
    };
    for (const Case& c : cases) {
        LColor colour;
        colour.Set(c.a, c.r, c.g, c.b);
        ASSERT_TRUE(fpRasterizer->SetClearColor(colour));
        ASSERT_TRUE(fpRasterizer->Clear());
        EXPECT_EQ(Pixel(400, 300), c.pixel) << std::hex << c.pixel;
    }
}

TEST_F(RasterizerTest, ViewportsAndTransformsRoundTrip)
{
    ASSERT_TRUE(fpRasterizer->SetViewport(10, 20, 300, 200, 0.0f, 1.0f));
    LViewport viewport{};
    ASSERT_TRUE(fpRasterizer->GetViewport(viewport));
    EXPECT_EQ(viewport.x, 10u);
    EXPECT_EQ(viewport.height, 200u);
    // From edges with y upwards: height is top - bottom, truncated.
    ASSERT_TRUE(fpRasterizer->SetViewportEdges(99, 5.7f, 405.2f, 300.9f, 0.5f, 0.0f, 1.0f));
    ASSERT_TRUE(fpRasterizer->GetViewport(viewport));
    EXPECT_EQ(viewport.x, 5u);
    EXPECT_EQ(viewport.y, 300u);
    EXPECT_EQ(viewport.width, 399u);
    EXPECT_EQ(viewport.height, 300u);

    LMatrix projection;
    ASSERT_TRUE(fpRasterizer->GetTransform(LTS_PROJECTION, projection));
    EXPECT_FLOAT_EQ(projection.m22, -2.0f / 600);
    EXPECT_FLOAT_EQ(projection.m41, -1.0f);
}

TEST_F(RasterizerTest, UnimplementedOperationsReport)
{
    testlog::Clear();
    EXPECT_FALSE(fpRasterizer->DrawIndexedPrimitive());
    EXPECT_FALSE(fpRasterizer->DrawPrimitive());
    EXPECT_TRUE(fpRasterizer->SetClipRect(nullptr));
    EXPECT_FALSE(fpRasterizer->SetColor(LColor()));
    EXPECT_FALSE(fpRasterizer->SetLineWidth(2.0f));
    EXPECT_FALSE(fpRasterizer->SetTextureUnit(1));
    const char* messages[] = {"DrawIndexedPrimitive NYI.", "DrawPrimitive not yet implemented.",
        "SetClipRect() Not yet implemented.", "SetColor not yet implemented.",
        "SetLineWidth not yet implemented.", "SetTextureUnit not yet implemented."};
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_THAT(lines[i], MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource, messages[i])));
}

TEST_F(RasterizerTest, ServiceEndsWithTheCleaner)
{
    EXPECT_EQ(LIRasterizer::Get(), fpRasterizer);
    LRasterizerCreatorDX9 creator;
    char* dump = nullptr;
    creator.ToString().ToAnsi(&dump);
    EXPECT_THAT(std::string(dump), StartsWith("[LRasterizerCreatorDX9 <"));
    delete[] dump;
    testlog::Clear();
    ShutDown();
    EXPECT_THAT(LogLines(), ::testing::Contains("~LIRasterizer"));
    EXPECT_EQ(LIRasterizer::Get(), nullptr);
}

TEST(LightDescTest, Defaults)
{
    LLightDesc light(LLightDesc::kDirectional);
    EXPECT_EQ(light.fType, 2);
    EXPECT_EQ(light.fDirection.y, -1.0f);
    EXPECT_EQ(light.fRange, 1000.0f);
    EXPECT_TRUE(light.fDiffuse == LColor(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(light.fInnerCone, 0.52358997f);
    light.SetInnerCone(90.0f);
    EXPECT_FLOAT_EQ(light.fInnerCone, 1.57077f);
}

class RasterizerCreationTest : public GraphicsTest
{
protected:
    void SetUp() override { SetUpGraphics(false); }
};

TEST_F(RasterizerCreationTest, NoDeviceOrNoBufferMeansNoRasterizer)
{
    // Without a device; asking again, as the renderer does every frame,
    // leaves nothing behind.
    EXPECT_EQ(LIRasterizer::Get(), nullptr);
    EXPECT_THAT(LogLines().back(), MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Render/LIRasterizer.cpp",
        "Get failure. Could not create rasterizer.")));
    const long long blocks = LiveBlocks();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(LIRasterizer::Get(), nullptr);
    EXPECT_EQ(LiveBlocks(), blocks);

    // With a device whose first buffer cannot be made: still none.
    fpPlatform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
    ASSERT_NE(fpPlatform, nullptr);
    ASSERT_TRUE(fpPlatform->Init(fParams));
    compat::testing::RefuseBufferCreations(1);
    testlog::Clear();
    EXPECT_EQ(LIRasterizer::Get(), nullptr);
    EXPECT_THAT(LogLines().back(), HasSubstr("Get failure. Could not create rasterizer."));

    // The next call tries again and succeeds.
    EXPECT_NE(LIRasterizer::Get(), nullptr);
}

} // namespace VEXA_FILE_NAMESPACE
