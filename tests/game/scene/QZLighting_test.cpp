// Scene lighting: the lights of "lights_low.txt" as a lit quad's read-back
// colour shows them, the selection per camera, the global light and the
// shadow caster, and the file's failures.
#include "GraphicsFixture.h"
#include "SampleData.h"
#include "LMatrix.h"
#include "TestLog.h"
#include "Render/LIRasterizer.h"
#include "Render/LLightDesc.h"
#include "Render/LMaterial.h"
#include "Render/LVertexBuffer.h"
#include "scene/QZLighting.h"
#include "stdlib/LIFileSystem.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Builds a pattern for an assertion logged from QZLighting.cpp, to be used with MatchesRegex. A
// failure raised in another source, such as the Normalize one in FileFailures, needs its own
// LinePattern call.
std::string Assert(const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", "game/scene/QZLighting.cpp", aMessage);
}

// A light entry; colours are the diffuse colour, specular and ambient black.
std::string Directional(const std::string& aName, const std::string& aDiffuse, const std::string& aExtra)
{
    // The direction has length 2 on purpose, so that a test can see it normalised to 1. It points
    // along +z, straight at a quad whose normal is -z, so the diffuse colour arrives undimmed.
    return aName + "\n\ttype=directional\n\tdiffuse=" + aDiffuse + "\n\tspecular=0|0|0\n\tambient=0|0|0\n"
        "\tdirection=0|0|2\n" + aExtra;
}

// Fixes every drawing state except the lights, so that a pixel's colour depends on the lighting
// alone. A test loads a text with Load, selects a camera's lights and then reads the result
// through DrawQuad.
class LightingTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // Load writes to the working directory by a relative name and reads the file back through
        // this mount, so both must mean the same directory.
        LIFileSystem::Get()->Mount(LString(u"//work"), LString(std::filesystem::current_path().string().c_str()));
        fpRasterizer = LIRasterizer::Get();
        ASSERT_NE(fpRasterizer, nullptr);
        // x, y in pixels (y downwards); the quad faces the viewer (normal -z).
        fpRasterizer->SetTransform(LTS_PROJECTION,
            LMatrix(2.0f / 800, 0, 0, 0, 0, -2.0f / 600, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1));
        const LMatrix identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        fpRasterizer->SetTransform(LTS_VIEW, identity);
        fpRasterizer->SetTransform(LTS_WORLD, identity);
        fpRasterizer->SetCullMode(LCULL_NONE);
        fpRasterizer->ClearTexture();
        // With white diffuse and everything else black, the quad's colour is the plain sum of the
        // diffuse light that reaches it.
        LMaterial material;
        material.fDiffuse = LColor(1.0f, 1.0f, 1.0f);
        material.fAmbient = LColor(0.0f, 0.0f, 0.0f);
        material.fSpecular = LColor(0.0f, 0.0f, 0.0f);
        material.fEmissive = LColor(0.0f, 0.0f, 0.0f);
        fpRasterizer->SetMaterial(material);
        fpRasterizer->SetClearColor(LColor(0.0f, 0.0f, 0.0f));
        // Starts each test with an empty log, since several tests expect no lines at all or
        // exactly one.
        testlog::Clear();
    }

    int Load(QZLighting& aLighting, const std::string& aText)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is loaded. Opening it truncates it, so each call replaces the
        // previous text.
        std::ofstream("lights_low.txt", std::ios::binary) << aText;
        return aLighting.CreateFromFile(LString(u"//work/lights_low.txt"), true);
    }

    // The lit quad's colour at its centre as 0xRRGGBB.
    uint32_t DrawQuad()
    {
        fpRasterizer->Clear();
        // The projection set in SetUp lets these be pixels: x = 100 becomes 100 * 2 / 800 - 1 =
        // -0.75, and y = 100 becomes 1 - 100 * 2 / 600 = 0.667.
        const float l = 100, t = 100, r = 300, b = 300, z = 0.5f;
        // Six floats per vertex, position then normal, for two triangles that share the diagonal
        // from top right to bottom left.
        const float vertices[] = {l, t, z, 0, 0, -1, r, t, z, 0, 0, -1, l, b, z, 0, 0, -1,
                                  r, t, z, 0, 0, -1, r, b, z, 0, 0, -1, l, b, z, 0, 0, -1};
        LVertexBuffer quad;
        EXPECT_TRUE(quad.Create(7, vertices, 6));
        EXPECT_TRUE(fpRasterizer->SetVertexBuffer(&quad));
        EXPECT_TRUE(fpRasterizer->DrawPrimitive(LPT_TRIANGLELIST, 0, 2));
        return Pixel(200, 200);
    }

    // Compares channel by channel with a tolerance of 2, as 0.125 * 255 = 31.875 need not be read
    // back as exactly 0x20. Against 0xA04080, 0x9F4080 passes and 0xA34080 fails. Bits above the
    // red channel are ignored.
    static ::testing::AssertionResult Near(uint32_t aActual, uint32_t aExpected)
    {
        for (int shift : {16, 8, 0})
            if (std::abs(int((aActual >> shift) & 0xFF) - int((aExpected >> shift) & 0xFF)) > 2)
                return ::testing::AssertionFailure() << std::hex << aActual << " is not near " << aExpected;
        return ::testing::AssertionSuccess();
    }

    LIRasterizer* fpRasterizer = nullptr;
};

// Each light adds its own share: red 0x20 and 0x80, green 0x40 (0x80 more
// from the ignored fifth light), blue 0x80 from the global light.
const std::string kScene =
    Directional("all_red", "0.125|0|0", "\ton=true\n\tcameras=all\n")
    + Directional("all_green", "0|0.25|0", "\tON=1\n\tcameras=all\n")
    + "cam01_point\n\tTYPE=Point\n\tdiffuse=0.5|0|0\n\tspecular=0|0|0\n\tambient=0|0|0\n"
      "\tposition=200|200|-100000\n\tstartrange=1000000\n\tendrange=1\n\ton=true\n\tcameras=cam02|cam01\n"
    + Directional("sun", "0|0|0.5", "\tglobal=true\n\ton=true\n\tcameras=all\n\tshadowblend=0.4\n")
    + Directional("late", "0|0.5|0", "\ton=true\n\tcameras=cam01\n")
    + Directional("off", "0.5|0.5|0.5", "\tcameras=all\n")
    + Directional("upper", "0.5|0.5|0.5", "\ton=true\n\tcameras=All|cam03\n");

TEST_F(LightingTest, SelectedLightsLightTheQuad)
{
    QZLighting lighting;
    ASSERT_EQ(Load(lighting, kScene), 1);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(lighting.GetLightCount(), 7);
    EXPECT_EQ(lighting.GetGlobalLight(), 3);
    EXPECT_FLOAT_EQ(lighting.GetRecord(3).shadowBlend, 0.4f);
    EXPECT_FLOAT_EQ(lighting.GetDescription(0)->fDirection.z, 1.0f); // normalised
    EXPECT_EQ(lighting.GetDescription(2)->fType, LLightDesc::kPoint);
    // The range expected is startrange, not endrange=1: the light stands 100000 in front of the
    // quad and could not reach it with a range of 1.
    EXPECT_FLOAT_EQ(lighting.GetDescription(2)->fRange, 1000000.0f);

    // In selected, -1 marks an empty place. For cam01 the red is 0x20 from "all_red" plus 0x80
    // from the point light, giving 0xA0; "other" is named by no light, so only those with "all"
    // match and red stays 0x20.
    struct Case { const char* camera; int selected[4]; uint32_t colour; };
    const Case cases[] = {
        // The global light takes a place but lights only as light 0; "late"
        // is the fifth match; "off" is never on; "All" is not "all".
        {"cam01", {0, 1, 2, 3}, 0xA04080},
        {"other", {0, 1, 3, -1}, 0x204080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        lighting.SelectLights(LString(c.camera));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(lighting.GetSelected(k), c.selected[k]);
        // DrawQuad does not touch the lighting object, so the colour is right only if SelectLights
        // has already handed the lights to the rasterizer.
        EXPECT_TRUE(Near(DrawQuad(), c.colour));
    }
}

TEST_F(LightingTest, GlobalLightOffOrUnsupportedLeavesLightZeroOff)
{
    QZLighting lighting;
    // Loading still returns 1 here: the global light has to be present in the file, not switched
    // on.
    ASSERT_EQ(Load(lighting, Directional("sun", "0|0|0.5", "\tglobal=true\n\ton=false\n")
                                 + Directional("fill", "0|0.25|0", "\ton=true\n\tcameras=cam01\n")),
              1);
    lighting.SelectLights(LString(u"cam01"));
    EXPECT_TRUE(Near(DrawQuad(), 0x004000));

    // A global light of another type has no description: nothing is handed
    // to the rasterizer for it, and the other lights still shine.
    QZLighting spot;
    // Drops the lines of the first half, as ElementsAre below accepts exactly one line.
    testlog::Clear();
    ASSERT_EQ(Load(spot, "lamp\n\ttype=spot\n\tglobal=true\n\ton=true\n\tcameras=all\n"
                         + Directional("fill", "0|0.25|0", "\ton=true\n\tcameras=cam01\n")),
              1);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assert("Spot lights not yet supported."))));
    // The unsupported light keeps its index with a null description, so callers must check the
    // pointer before using it.
    EXPECT_EQ(spot.GetDescription(0), nullptr);
    spot.SelectLights(LString(u"cam01"));
    EXPECT_EQ(spot.Apply(), 1);
    EXPECT_TRUE(Near(DrawQuad(), 0x004000));
}

TEST_F(LightingTest, FileFailures)
{
    QZLighting missing;
    EXPECT_EQ(missing.CreateFromFile(LString(u"//work/nothere/lights_low.txt"), true), 0);
    EXPECT_THAT(LogLines(), ::testing::Contains(MatchesRegex(Assert("CreateFromFile failure."))));
    // The load goes on to the global light check after the file fails to open, so this assertion
    // is the last line.
    EXPECT_THAT(LogLines().back(), MatchesRegex(Assert("Global light not found.")));

    // The result depends on a global light being found: none gives 0, while a second one, or a
    // missing direction that cannot be normalised, is logged and still gives 1.
    struct Case { std::string text; int result; std::vector<std::string> lines; };
    const Case cases[] = {
        {"", 0, {Assert("Global light not found.")}},
        {Directional("a", "1|1|1", ""), 0, {Assert("Global light not found.")}},
        {Directional("a", "1|1|1", "\tglobal=true\n") + Directional("b", "1|1|1", "\tglobal=true\n"), 1,
         {Assert("Found more than 1 global light.")}},
        {"a\n\ttype=directional\n\tdiffuse=1|1|1\n\tspecular=0|0|0\n\tambient=0|0|0\n\tglobal=true\n", 1,
         {Assert(""), testlog::LinePattern("ASSERT FAILURE: ", "vexa/LVector3.cpp", "Normalize failure.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testlog::Clear();
        QZLighting lighting;
        EXPECT_EQ(Load(lighting, c.text), c.result);
        // The expected lines are only looked for, so further lines in the log do not fail a case.
        const std::vector<std::string> seen = LogLines();
        for (const std::string& line : c.lines)
            EXPECT_THAT(seen, ::testing::Contains(MatchesRegex(line)));
    }
}

TEST_F(LightingTest, ShadowCasterByExactName)
{
    QZLighting lighting;
    ASSERT_EQ(Load(lighting, kScene), 1);
    // A global light alone does not make a shadow caster; one has to be set by name.
    EXPECT_EQ(lighting.GetShadowCaster(), nullptr);
    EXPECT_EQ(lighting.SetShadowCaster(LString(u"sun")), 1);
    EXPECT_EQ(lighting.GetShadowCaster(), lighting.GetDescription(3));
    EXPECT_EQ(lighting.SetShadowCaster(LString(u"Sun")), 0);
    EXPECT_EQ(lighting.SetShadowCaster(LString(u"nolight")), 0);
    // The two failed calls leave the earlier caster in place.
    EXPECT_EQ(lighting.GetShadowCaster(), lighting.GetDescription(3));
}

TEST_F(LightingTest, SampleSceneLights)
{
    ASSERT_TRUE(sampledata::MountRoots());
    QZLighting lighting;
    ASSERT_EQ(lighting.CreateFromFile(LString(u"//scenes/case01/riverbank/lights_low.txt"), true), 1);
    EXPECT_EQ(lighting.GetGlobalLight(), 0);
    lighting.SelectLights(LString(u"cam01"));
    // Places are filled by the cameras a light lists: the global light is light 0, yet the first
    // place for cam01 holds light 1.
    EXPECT_EQ(lighting.GetSelected(0), 1);
    lighting.SelectLights(LString(u"cam02"));
    // Places fill from the front, so -1 in the first one means that cam02 selects no light.
    EXPECT_EQ(lighting.GetSelected(0), -1);
    EXPECT_EQ(lighting.SetShadowCaster(LString(u"sun")), 1);
    EXPECT_TRUE(LogLines().empty());
}

} // namespace VEXA_FILE_NAMESPACE
