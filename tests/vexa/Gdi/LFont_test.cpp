// Raster fonts: the marker rows decoded into advances and glyph rectangles,
// widths and their failures, text drawn and read back from the back buffer,
// and the font manager loading the sample data's font lists.
#include "GdiFixture.h"
#include "SampleData.h"
#include "TestText.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LFontRaster.h"
#include "Gdi/LRenderer.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "LImage.h"
#include "Render/LVertexBuffer.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

const char* kRaster = "vexa/Gdi/LFontRaster.cpp";
const char* kManager = "vexa/Gdi/LFontManager.cpp";
constexpr uint32_t kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr uint32_t W = 0xFFFFFFFF, B = 0xFF000000, O = 0x00000000;

// An image whose first row is the marker row given and whose other rows are
// glyph pixels from aGlyph(x, y).
LImage* FontImage(const std::vector<uint32_t>& aMarkers, int aHeight,
                  const std::function<uint32_t(int, int)>& aGlyph = nullptr)
{
    return MakeImage(int(aMarkers.size()), aHeight, [&](int x, int y) {
        if (y == 0)
            return aMarkers[x];
        return aGlyph ? aGlyph(x, y) : O;
    });
}

// The marker row of the two-glyph example: A's advance of 5, then B with
// three columns reaching back and two past its advance of 3.
const std::vector<uint32_t> kExample = {W, W, W, W, W, O, B, O, O, W, W, W, B, B, O};

// Glyph pixels of the example: A red, B's left overhang blue, the rest of B
// green; the separators clear.
uint32_t ExampleGlyph(int aX, int)
{
    if (aX <= 4)
        return 0xFF000000u | kRed;
    if (aX >= 6 && aX <= 8)
        return 0xFF000000u | kBlue;
    if (aX >= 9 && aX <= 13)
        return 0xFF000000u | kGreen;
    return O;
}

// The glyph quad as x, y, u, v per vertex.
std::vector<std::vector<float>> Quad(LSprite* apSprite)
{
    std::vector<std::vector<float>> quad;
    for (int i = 0; apSprite != nullptr && i < apSprite->GetVertexBuffer()->GetCount(); ++i) {
        const float* v = static_cast<const float*>(apSprite->GetVertexBuffer()->GetItem(i));
        quad.push_back({v[0], v[1], v[3], v[4]});
    }
    return quad;
}

std::string Error(const char* apFile, const std::string& aMessage)
{
    return testlog::LinePattern("ERROR: ", apFile, aMessage);
}

std::string Assertion(const char* apFile, const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", apFile, aMessage);
}

class FontTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        ASSERT_TRUE(sampledata::MountRoots());
        testlog::Clear();
    }
};

TEST_F(FontTest, MarkerRowGivesAdvancesGlyphRectanglesAndCentres)
{
    LImage* image = FontImage(kExample, 4, ExampleGlyph);
    LFontRaster font(LString(u"example"), LString(u"AB"), image, 4);
    delete image;
    EXPECT_FLOAT_EQ(font.GetSize(), 3.0f);
    EXPECT_FLOAT_EQ(font.GetCharWidth(u'A'), 5.0f);
    EXPECT_FLOAT_EQ(font.GetCharWidth(u'B'), 3.0f);
    EXPECT_FLOAT_EQ(font.GetStringWidth(LString(u"ABA")), 13.0f);

    // A: columns 0..4 of rows 1..3; B: columns 6..13, its pen 3 columns in.
    const float row = 1.0f / 4.0f;
    EXPECT_EQ(Quad(font.GetGlyph(u'A')),
              (std::vector<std::vector<float>>{{0, -3, 0, 1}, {0, 0, 0, row}, {5, -3, 5 / 15.0f, 1},
                                               {5, 0, 5 / 15.0f, row}}));
    EXPECT_EQ(Quad(font.GetGlyph(u'B')),
              (std::vector<std::vector<float>>{{0, -3, 6 / 15.0f, 1}, {0, 0, 6 / 15.0f, row},
                                               {8, -3, 14 / 15.0f, 1}, {8, 0, 14 / 15.0f, row}}));
    EXPECT_EQ(font.GetGlyph(u'A')->GetCenter(), LVector2(0, 0));
    EXPECT_EQ(font.GetGlyph(u'B')->GetCenter(), LVector2(3, 0));
    EXPECT_THAT(LogLines(), IsEmpty());

    font.SetScale(2.0f);
    EXPECT_FLOAT_EQ(font.GetCharWidth(u'A'), 10.0f);
    EXPECT_THAT(Narrow(font.ToString()), ::testing::StartsWith("[LFontRaster <"));
}

TEST_F(FontTest, TextAreaDrawsTheGlyphPixelsAtTheirColumns)
{
    LImage* image = FontImage(kExample, 4, ExampleGlyph);
    LFontRaster font(LString(u"example"), LString(u"AB"), image, 4);
    delete image;
    LTextArea* area = new LTextArea();
    area->SetId(LString(u"label"));
    ASSERT_TRUE(area->Create(&font));
    area->SetText(u"AB");
    area->SetPosition(100, 50);
    LDisplayManager::Get()->AddMember(area);
    ASSERT_TRUE(DrawFrame());
    // A at the pen 100; B's pen at 105, its image from 102 (over A's last
    // columns), its advance part from 105 to 109.
    for (int y = 50; y <= 52; ++y) {
        std::vector<uint32_t> row;
        for (int x = 99; x <= 110; ++x)
            row.push_back(Pixel(x, y));
        EXPECT_THAT(row, ElementsAre(kBlack, kRed, kRed, kBlue, kBlue, kBlue, kGreen, kGreen, kGreen, kGreen, kGreen,
                                     kBlack))
            << "row " << y;
    }
    EXPECT_EQ(Pixel(100, 49), kBlack);
    EXPECT_EQ(Pixel(100, 53), kBlack);

    // An unknown character ends the line there; what came before is drawn.
    area->SetText(u"AC");
    EXPECT_FALSE(DrawFrame());
    EXPECT_EQ(Pixel(100, 50), kRed);
    EXPECT_EQ(Pixel(106, 50), kBlack);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Error(kRaster, "Render failure. Could not find sprite for char: 67"))));
}

TEST_F(FontTest, MissingGlyphsAreReportedWhenMeasuredOrDrawn)
{
    LImage* image = FontImage(kExample, 4, ExampleGlyph);
    LFontRaster font(LString(u"example"), LString(u"AB"), image, 4);
    delete image;
    EXPECT_FLOAT_EQ(font.GetStringWidth(LString()), 0.0f);
    EXPECT_THAT(LogLines(), IsEmpty());
    EXPECT_FLOAT_EQ(font.GetCharWidth(u'x'), 0.0f);
    EXPECT_FLOAT_EQ(font.GetStringWidth(LString(u"AxB")), 0.0f);
    EXPECT_FALSE(font.Render(LRenderer::Get(), LString(u"AB\nA")));
    EXPECT_FALSE(font.Render(LRenderer::Get(), u'\n'));
    EXPECT_TRUE(font.Render(LRenderer::Get(), u'A'));
    EXPECT_EQ(font.GetAlignment(), 0);
    EXPECT_FALSE(font.SetAlignment(1));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Error(kRaster, "Could not find aspect for char: 120")),
                                        MatchesRegex(Error(kRaster, "Could not find width for char: 120")),
                                        MatchesRegex(Error(kRaster, "Render failure. Could not find sprite for char: 10")),
                                        MatchesRegex(Error(kRaster, "Render failure. Could not find sprite for char: 10")),
                                        MatchesRegex(Error(kRaster, "GetAlignment not yet implemented.")),
                                        MatchesRegex(Error(kRaster, "SetAlignment not yet implemented."))));
}

TEST_F(FontTest, RepeatsNextRowsAndShortImages)
{
    // Text row 0: runs at 0..1 and 3..5; row 1: no white; row 2: a run at
    // 1..3. The image ends before a fourth glyph.
    const int width = 6, rowHeight = 3;
    const std::vector<std::vector<uint32_t>> markers = {{W, W, O, W, W, W}, {O, B, O, O, O, O}, {O, W, W, W, O, O}};
    LImage* image = MakeImage(width, 3 * rowHeight, [&](int x, int y) {
        return y % rowHeight == 0 ? markers[y / rowHeight][x] : 0xFF000000u | kRed;
    });
    LFontRaster font(LString(u"rows"), LString(u"AABC"), image, rowHeight);
    delete image;
    // The second A takes the second run but keeps the first glyph.
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Error(kRaster, "Add failure."))));
    EXPECT_FLOAT_EQ(font.GetCharWidth(u'A'), 2.0f);
    EXPECT_FLOAT_EQ(font.GetCharWidth(u'B'), 3.0f);
    EXPECT_EQ(font.GetGlyph(u'C'), nullptr);
    // B comes from text row 2: texel rows 7 and 8.
    const std::vector<std::vector<float>> quad = Quad(font.GetGlyph(u'B'));
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_FLOAT_EQ(quad[1][3], 7.0f / 9.0f);
    EXPECT_FLOAT_EQ(quad[0][3], 1.0f);
    EXPECT_FLOAT_EQ(quad[1][2], 1.0f / 6.0f);
}

TEST_F(FontTest, SampleFontsLoadUnderEveryIdTheScreensUse)
{
    LFontManager* fonts = LFontManager::Get();
    ASSERT_TRUE(fonts->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                   LString(u"//dataroot/textures/fonts/")));
    EXPECT_EQ(Narrow(fonts->GetRoot()), "");
    const char16_t* ids[] = {u"tahoma10",      u"tahoma10black",  u"tahoma10sys", u"TW_CEN_MT16",
                             u"TW_CEN_MT16_BLUE", u"twcenmt14white", u"cenmt14white", u"cenmt12white",
                             u"comic18",       u"comic18_blue",    u"OCRA18",      u"frizquadrata24"};
    for (const char16_t* id : ids) {
        LIFont* font = fonts->GetFont(LString(id));
        ASSERT_NE(font, nullptr) << Narrow(LString(id));
        EXPECT_GT(font->GetCharWidth(u'o'), 0.0f) << Narrow(LString(id));
        EXPECT_GT(font->GetCharWidth(u'~'), 0.0f) << Narrow(LString(id));
    }
    // Its rows are 17 high: blank rows under every line keep lines apart.
    EXPECT_FLOAT_EQ(fonts->GetFont(LString(u"tahoma10"))->GetSize(), 16.0f);
    EXPECT_FLOAT_EQ(fonts->GetFont(LString(u"tahoma10"))->GetCharWidth(u'A'), 8.0f);
    EXPECT_THAT(LogLines(), IsEmpty());

    // "A" in tahoma10 (design 5 x 10 at a pixel a dot, its second and
    // seventh rows two, a column right of the pen and a row below the top,
    // inside a one-pixel black edge): its top row spans the three middle
    // columns, with the edge above it, and its legs end ten rows down.
    LTextArea* area = new LTextArea();
    area->SetId(LString(u"sample"));
    ASSERT_TRUE(area->Create(LString(u"tahoma10")));
    area->SetText(u"A");
    area->SetPosition(200, 100);
    LDisplayManager::Get()->AddMember(area);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(0xFFFFFF, 190, 90, 220, 120), (Box{201, 101, 205, 110}));
    EXPECT_EQ(Pixel(202, 100), kBlack);
    EXPECT_EQ(Pixel(202, 101), 0xFFFFFFu);
}

TEST_F(FontTest, FontListEntriesFailOneByOne)
{
    LFontManager* fonts = LFontManager::Get();
    EXPECT_FALSE(fonts->CreateFonts(LString(u"//dataroot/textures/test/fonts/fonts.txt"),
                                    LString(u"//dataroot/textures/test/fonts/")));
    const std::vector<std::string> lines = LogLines();
    EXPECT_THAT(lines, Contains(MatchesRegex(Error(kManager, "CreateFont failure. Duplicate id exists:ab"))));
    EXPECT_THAT(lines, Contains(MatchesRegex(Error(kManager, "CreateFont failure. Bad row height: 1"))));
    EXPECT_THAT(lines, Contains(MatchesRegex(Assertion(kManager, "'id' not found."))));
    // The entry without an id goes on with the empty id, which is stored
    // (and deleted once, with the manager).
    EXPECT_NE(fonts->GetFont(LString()), nullptr);
    // The first "ab" stays; the flat font was not added.
    LIFont* ab = fonts->GetFont(LString(u"ab"));
    ASSERT_NE(ab, nullptr);
    EXPECT_FLOAT_EQ(ab->GetCharWidth(u'A'), 4.0f);
    testlog::Clear();
    EXPECT_EQ(fonts->GetFont(LString(u"flat")), nullptr);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Error(kManager, "GetFont failure. ID not found:flat"))));
    // A font whose image holds fewer glyphs than characters still loads.
    LIFont* whole = fonts->GetFont(LString(u"whole"));
    ASSERT_NE(whole, nullptr);
    EXPECT_GT(whole->GetCharWidth(u' '), 0.0f);
    testlog::Clear();
    EXPECT_FLOAT_EQ(whole->GetCharWidth(u'C'), 0.0f);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Error(kRaster, "Could not find aspect for char: 67"))));

    // Row heights below 2 are refused before the image is read.
    testlog::Clear();
    EXPECT_FALSE(fonts->CreateFont(LString(u"zero"), LString(u"//dataroot/textures/test/fonts/ab.tga"), 0, nullptr));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Error(kManager, "CreateFont failure. Bad row height: 0"))));
}

TEST_F(FontTest, ListAndRootFailures)
{
    LFontManager* fonts = LFontManager::Get();
    struct Case
    {
        const char16_t* path;
        bool ok;
        const char* root;
    };
    const Case cases[] = {{u"//textures", true, "//textures/"},
                          {u"//a//b/", true, "//a/b/"},
                          {u"textures", false, "//a/b/"},
                          {u"/x", false, "//a/b/"}};
    for (const Case& c : cases) {
        testlog::Clear();
        EXPECT_EQ(fonts->SetRoot(LString(c.path)), c.ok);
        EXPECT_EQ(Narrow(fonts->GetRoot()), c.root);
        if (!c.ok) {
            EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assertion(kManager, "SetRoot failure. Invalid arg."))));
        }
    }

    testlog::Clear();
    EXPECT_FALSE(fonts->CreateFonts(LString(u"//dataroot/textures/fonts/none.txt")));
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(Assertion(kManager, "CreateFonts failure."))));
    testlog::Clear();
    EXPECT_FALSE(fonts->CreateFonts(LString(u"//dataroot/scenes/scenes.txt")));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assertion(kManager, "'fonts' undefined."))));
    testlog::Clear();
    EXPECT_FALSE(fonts->CreateFont(nullptr));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assertion(kManager, "CreateFont failure."))));
}

TEST_F(FontTest, ExistingTextureUnderTheIdIsReused)
{
    unsigned int handle = Texture("example", MakeImage(4, 4, [](int, int) { return 0xFF00FF00u; }));
    ASSERT_NE(handle, 0u);
    LImage* image = FontImage(kExample, 4, ExampleGlyph);
    LFontRaster font(LString(u"example"), LString(u"AB"), image, 4);
    delete image;
    EXPECT_EQ(font.GetTextureHandle(), handle);
    // The glyph rectangles still come from the font's own image.
    EXPECT_FLOAT_EQ(font.GetCharWidth(u'B'), 3.0f);
}

TEST_F(FontTest, ManagerIsGoneAfterShutDown)
{
    ASSERT_NE(LFontManager::Get(), nullptr);
    ShutDown();
    EXPECT_EQ(LFontManager::Get(), nullptr);
}

} // namespace VEXA_FILE_NAMESPACE
