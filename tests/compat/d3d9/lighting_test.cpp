// Fixed-function lighting in world space: directional, point and spot
// lights, materials, ambient, emissive and vertex colours.
#include "DeviceFixture.h"

#include <cmath>
#include <cstdlib>

namespace VEXA_FILE_NAMESPACE {

constexpr float kPi = 3.14159265f;

class LightingTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        D3DMATRIX projection = PixelProjection();
        fpDevice->SetTransform(D3DTS_PROJECTION, &projection);
        D3DMATERIAL9 material{};
        material.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
        fpDevice->SetMaterial(&material);
    }
    // A 4 x 4 square at (100, 100), depth 0.5, facing the viewer (normal -z),
    // with an optional vertex colour (a, r, g, b) and normal length.
    uint32_t LitSquare(const float* apColour = nullptr, float aNormalLength = 1)
    {
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
        std::vector<float> vertices;
        for (auto corner : {std::pair<float, float>{100, 100}, {104, 100}, {100, 104}, {104, 104}})
        {
            vertices.insert(vertices.end(), {corner.first, corner.second, 0.5f, 0, 0, -aNormalLength});
            if (apColour != nullptr)
                vertices.insert(vertices.end(), apColour, apColour + 4);
        }
        EXPECT_EQ(Draw(apColour != nullptr ? kFvfNormalColour : kFvfNormal, vertices, D3DPT_TRIANGLESTRIP, 2), D3D_OK);
        return Pixel(102, 102);
    }
    void Light(const D3DLIGHT9& aLight)
    {
        fpDevice->SetLight(0, &aLight);
        fpDevice->LightEnable(0, TRUE);
    }
};

D3DLIGHT9 Directional(float aX, float aY, float aZ)
{
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    light.Direction = D3DVECTOR{aX, aY, aZ};
    return light;
}

// A light 2 units off the square's centre in x, y and z, equally far from
// its four corners.
D3DLIGHT9 Positional(D3DLIGHTTYPE aType)
{
    D3DLIGHT9 light{};
    light.Type = aType;
    light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    light.Position = D3DVECTOR{102, 102, -1.5f};
    light.Direction = D3DVECTOR{0, 0, 1};
    light.Range = 100;
    light.Attenuation0 = 1;
    light.Falloff = 1;
    return light;
}

void ExpectGrey(uint32_t aPixel, double aLevel)
{
    EXPECT_LE(std::abs(Red(aPixel) - aLevel), 1.0) << std::hex << aPixel;
    EXPECT_EQ(Red(aPixel), Green(aPixel));
    EXPECT_EQ(Red(aPixel), Blue(aPixel));
}

TEST_F(LightingTest, DirectionalLightFollowsNDotL)
{
    for (float degrees : {0.0f, 60.0f, 90.0f, 120.0f})
    {
        SCOPED_TRACE(degrees);
        float angle = degrees * kPi / 180;
        Light(Directional(std::sin(angle), 0, std::cos(angle)));
        ExpectGrey(LitSquare(), 255 * std::max(0.0f, std::cos(angle)));
    }
    // Lights live in world space: moving the camera does not change the shading.
    Light(Directional(std::sin(kPi / 3), 0, std::cos(kPi / 3)));
    D3DMATRIX view = Translation(50, 0, 0);
    fpDevice->SetTransform(D3DTS_VIEW, &view);
    LitSquare();
    ExpectGrey(Pixel(152, 102), 127.5);
}

TEST_F(LightingTest, PointAndSpotLightsWithRangeAttenuationAndCone)
{
    const float nDotL = 1 / std::sqrt(3.0f); // light at (2, 2, 2) from every corner
    D3DLIGHT9 point = Positional(D3DLIGHT_POINT);
    Light(point);
    ExpectGrey(LitSquare(), 255 * nDotL);

    point.Attenuation0 = 0;
    point.Attenuation1 = 1; // 1 / distance
    Light(point);
    ExpectGrey(LitSquare(), 255 * nDotL / std::sqrt(12.0f));

    point.Attenuation1 = 0;
    point.Attenuation2 = 0.25f; // 1 / (0.25 x 12)
    Light(point);
    ExpectGrey(LitSquare(), 255 * nDotL / 3);
    point.Attenuation0 = 1;
    point.Attenuation1 = 0.5f;
    point.Attenuation2 = 0.25f; // 1 / (1 + 0.5 x 3.46 + 3)
    Light(point);
    ExpectGrey(LitSquare(), 255 * nDotL / (1 + 0.5f * std::sqrt(12.0f) + 3));
    point.Attenuation1 = point.Attenuation2 = 0;

    point.Range = 3; // the corners are 3.46 away
    Light(point);
    ExpectGrey(LitSquare(), 0);

    // The corners are 54.7 degrees off the spot's axis.
    D3DLIGHT9 spot = Positional(D3DLIGHT_SPOT);
    struct Cone
    {
        float fTheta, fPhi, fFalloff, fFactor;
    };
    const float cosTheta = std::cos(kPi / 6), cosPhi = std::cos(kPi * 75 / 180);
    // Between the cones the factor is ((rho - cos(phi/2)) / (cos(theta/2) - cos(phi/2))) ^ falloff.
    const float between = (nDotL - cosPhi) / (cosTheta - cosPhi);
    for (Cone c : {Cone{120, 150, 1, 1}, Cone{60, 150, 1, between}, Cone{60, 90, 1, 0},
             Cone{60, 150, 2, between * between}, Cone{60, 150, 0.5f, std::sqrt(between)},
             Cone{120, 150, 4, 1}})
    {
        SCOPED_TRACE(c.fPhi + c.fFalloff / 10);
        spot.Theta = c.fTheta * kPi / 180;
        spot.Phi = c.fPhi * kPi / 180;
        spot.Falloff = c.fFalloff;
        Light(spot);
        ExpectGrey(LitSquare(), 255 * nDotL * c.fFactor);
    }
}

TEST_F(LightingTest, MaterialAmbientEmissiveAndVertexColours)
{
    Light(Directional(0, 0, 1));
    const float red[4] = {1, 1, 0, 0};
    EXPECT_EQ(LitSquare(red), 0xFF0000u);
    fpDevice->SetRenderState(D3DRS_COLORVERTEX, FALSE);
    EXPECT_EQ(LitSquare(red), 0xFFFFFFu);

    fpDevice->LightEnable(0, FALSE);
    D3DMATERIAL9 material{};
    material.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    material.Ambient = D3DCOLORVALUE{1, 0.5f, 0, 1};
    material.Emissive = D3DCOLORVALUE{0, 0, 0.5f, 1};
    fpDevice->SetMaterial(&material);
    fpDevice->SetRenderState(D3DRS_AMBIENT, 0x00404040);
    uint32_t pixel = LitSquare();
    EXPECT_EQ(Red(pixel), 0x40);
    EXPECT_NEAR(Green(pixel), 0x20, 1);
    EXPECT_NEAR(Blue(pixel), 128, 1);
}

TEST_F(LightingTest, LightAmbientIsAddedWithTheLightsAttenuation)
{
    D3DMATERIAL9 material{};
    material.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    material.Ambient = D3DCOLORVALUE{1, 1, 0.5f, 1};
    fpDevice->SetMaterial(&material);
    fpDevice->SetRenderState(D3DRS_AMBIENT, 0x00202020);

    // A directional light behind the square adds no diffuse, only its ambient.
    D3DLIGHT9 behind = Directional(0, 0, -1);
    behind.Ambient = D3DCOLORVALUE{0.5f, 0.25f, 1, 1};
    Light(behind);
    uint32_t pixel = LitSquare();
    EXPECT_NEAR(Red(pixel), 0x20 + 127.5, 1);
    EXPECT_NEAR(Green(pixel), 0x20 + 63.75, 1);
    EXPECT_NEAR(Blue(pixel), (0x20 + 255) * 0.5, 1);

    // A point light's ambient is attenuated like its diffuse colour (1 / d).
    D3DLIGHT9 point = Positional(D3DLIGHT_POINT);
    point.Diffuse = D3DCOLORVALUE{0, 0, 0, 0};
    point.Ambient = D3DCOLORVALUE{1, 1, 1, 1};
    point.Attenuation0 = 0;
    point.Attenuation1 = 1;
    Light(point);
    pixel = LitSquare();
    EXPECT_NEAR(Red(pixel), 0x20 + 255 / std::sqrt(12.0f), 1);
    EXPECT_NEAR(Blue(pixel), (0x20 + 255 / std::sqrt(12.0f)) * 0.5, 1);
}

// Normals are used as transformed, without renormalising (NORMALIZENORMALS is off by default).
TEST_F(LightingTest, NormalsAreNotRenormalised)
{
    struct Case
    {
        float fLength, fLightLevel, fExpected;
    };
    for (Case c : {Case{0.5f, 1, 127.5f}, Case{2, 0.25f, 127.5f}, Case{1, 0.25f, 63.75f}})
    {
        SCOPED_TRACE(c.fLength);
        D3DLIGHT9 light = Directional(0, 0, 1);
        light.Diffuse = D3DCOLORVALUE{c.fLightLevel, c.fLightLevel, c.fLightLevel, 1};
        Light(light);
        ExpectGrey(LitSquare(nullptr, c.fLength), c.fExpected);
    }
}

TEST_F(LightingTest, ColoursAreLitPerVertexAndInterpolated)
{
    // Left corners face the light, right corners are edge-on to it.
    Light(Directional(0, 0, 1));
    std::vector<float> vertices = {100, 100, 0.5f, 0, 0, -1, 200, 100, 0.5f, 1, 0, 0, 100, 110, 0.5f, 0, 0, -1,
        200, 110, 0.5f, 1, 0, 0};
    ASSERT_EQ(Draw(kFvfNormal, vertices, D3DPT_TRIANGLESTRIP, 2), D3D_OK);
    EXPECT_NEAR(Red(Pixel(100, 105)), 255, 2);
    EXPECT_NEAR(Red(Pixel(150, 105)), 128, 2);
    EXPECT_NEAR(Red(Pixel(199, 105)), 3, 2);

    // A light switched on before being set shines white along +z.
    fpDevice->LightEnable(0, FALSE);
    EXPECT_EQ(fpDevice->LightEnable(3, TRUE), D3D_OK);
    EXPECT_EQ(LitSquare(), 0xFFFFFFu);
}

} // namespace VEXA_FILE_NAMESPACE
