// Shapes: the vertices each kind builds, when it builds them, the colour
// textures, Bezier point counts, and rectangles drawn and read back.
#include "GdiFixture.h"
#include "TestText.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LRenderer.h"
#include "Gdi/LSBezier.h"
#include "Gdi/LSPolygon.h"
#include "Gdi/LSRectangle.h"
#include "LSpline.h"
#include "Render/LITexture.h"
#include "Render/LVertexBuffer.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "object/LRegistry.h"
#include "stdlib/LIPlatform.h"

#include "d3d9/d3d9.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Colours are written 0xRRGGBB without alpha, the form the pixel checks below compare against.
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00;

// The buffer's vertices as (x, y, z).
std::vector<std::vector<float>> Vertices(LVertexBuffer* apBuffer)
{
    std::vector<std::vector<float>> out;
    // A shape that has built nothing gives an empty list, so a comparison fails with a message
    // instead of reading through a null pointer.
    if (apBuffer == nullptr)
        return out;
    for (int i = 0; i < apBuffer->GetCount(); ++i) {
        // Each vertex begins with its position as three floats; whatever follows them in the
        // vertex is not looked at.
        const float* v = static_cast<const float*>(apBuffer->GetItem(i));
        out.push_back({v[0], v[1], v[2]});
    }
    return out;
}

::testing::Matcher<std::vector<float>> Near(std::vector<float> aExpected)
{
    // One matcher per component, each allowing 0.001 either way, because curve samples are
    // computed and need not be exact. The list must also have the same length as the expected one.
    std::vector<::testing::Matcher<float>> each;
    for (float value : aExpected)
        each.push_back(::testing::FloatNear(value, 1e-3f));
    return ElementsAreArray(each);
}

// The four bytes of a 1 x 1 texture.
std::vector<int> TexelBytes(LITexture* apTexture)
{
    D3DLOCKED_RECT locked;
    // A missing texture or a refused lock gives an empty list, which no four-byte expectation
    // matches. Nothing has been locked on that path, so there is nothing to unlock.
    if (apTexture == nullptr || apTexture->GetNativeTexture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return {};
    const unsigned char* p = static_cast<const unsigned char*>(locked.pBits);
    // The bytes are copied out before the unlock because the locked pointer is valid only until
    // then.
    std::vector<int> bytes(p, p + 4);
    apTexture->GetNativeTexture()->UnlockRect(0);
    return bytes;
}

LSRectangle* Rectangle(float aX, float aY, float aWidth, float aHeight)
{
    LSRectangle* shape = new LSRectangle();
    shape->SetId(LString(u"rect"));
    // The corner goes into the vertices themselves, not into the shape's position, so a later
    // scale moves the corner as well as stretching the sides.
    shape->SetRectangle(LRectangle(aX, aY, aWidth, aHeight));
    return shape;
}

using ShapeTest = DrawTest;

TEST_F(ShapeTest, FilledRectangleBuildsItsOutlineAndTwoTriangles)
{
    LSRectangle* shape = Rectangle(10, 20, 30, 40);
    shape->SetFilled(true);
    shape->SetFillColor(LColor(1.0f, 1.0f, 0.0f, 0.0f));
    LDisplayManager::Get()->AddMember(shape);
    ASSERT_TRUE(DrawFrame());

    // Vertices carry y negated: the top edge at 20 becomes -20 and the bottom at 20 + 40 becomes
    // -60. The outline repeats its first corner to close, so five vertices make four lines.
    EXPECT_EQ(Vertices(shape->GetStrokeVertexBuffer()),
              (std::vector<std::vector<float>>{{10, -20, 0}, {40, -20, 0}, {40, -60, 0}, {10, -60, 0}, {10, -20, 0}}));
    // Six vertices form two separate triangles, lower left then upper right, sharing the diagonal
    // from (10, -20) to (40, -60). Both wind clockwise with y pointing up; keep that order if the
    // corners are rearranged.
    EXPECT_EQ(Vertices(shape->GetFillVertexBuffer()),
              (std::vector<std::vector<float>>{
                  {10, -60, 0}, {10, -20, 0}, {40, -60, 0}, {40, -60, 0}, {10, -20, 0}, {40, -20, 0}}));
    EXPECT_EQ(shape->GetTriangleCount(), 2);
    EXPECT_EQ(shape->GetLineCount(), 4);
    // Drawing built the buffers and cleared the dirty flag; the test itself makes no call to
    // UpdateShape.
    EXPECT_FALSE(shape->IsShapeDirty());
    // The outline's corners fall on pixel corners, and a line on the edge
    // between two rows or columns lights the row above or the column to the
    // left, as Direct3D's line rule does: the white frame spans columns
    // 9..39 and rows 19..59, its top-left corner pixel (9, 19) left out, and
    // covers the fill's last column and row.
    EXPECT_EQ(Find(kWhite, 0, 0, 60, 80), (Box{9, 19, 39, 59}));
    // The frame is 31 columns by 41 rows. Two rows and two columns count each of the four corners
    // twice, hence the 4, and the unlit corner takes off 1 more: 62 + 82 - 5 = 139.
    EXPECT_EQ(CountPixels(kWhite, 0, 0, 60, 80), 2 * 31 + 2 * 41 - 4 - 1);
    EXPECT_EQ(Pixel(9, 19), kBlack);
    EXPECT_EQ(Pixel(10, 19), kWhite);
    EXPECT_EQ(Pixel(9, 20), kWhite);
    EXPECT_EQ(Pixel(39, 19), kWhite);
    EXPECT_EQ(Pixel(9, 59), kWhite);
    EXPECT_EQ(Find(kRed, 0, 0, 60, 80), (Box{10, 20, 38, 58}));

    // Without the outline the fill covers exactly the interior's pixels.
    shape->SetStroked(false);
    // Switching the outline off shows at the next draw with no InvalidateShape here, since the
    // fill's vertices are already built.
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(kRed, 0, 0, 60, 80), (Box{10, 20, 39, 59}));
    EXPECT_EQ(CountPixels(kRed, 0, 0, 60, 80), 30 * 40);
}

TEST_F(ShapeTest, ShapeIsDrawnUnderItsGlobalMatrixAndBlend)
{
    LDisplayGroup* group = new LDisplayGroup();
    group->SetId(LString(u"panel"));
    group->SetPosition(100, 50);
    // Half of 255 is 127.5, which arrives in the frame as 127, the 0x7F looked for below.
    group->SetBlend(0.5f);
    LSRectangle* shape = Rectangle(10, 20, 30, 40);
    // In x the left edge becomes 10 * 2 + 100 = 120 and the width 60, so columns 120 to 179. In y
    // the scale is 1: 20 + 50 = 70 with height 40, so rows 70 to 109.
    shape->SetScale(2.0f, 1.0f);
    shape->SetFilled(true);
    // The first argument of LColor is alpha, so this outline is fully transparent. It is still
    // switched on, but it must not disturb the pixel count of the fill.
    shape->SetStrokeColor(LColor(0.0f, 0.0f, 0.0f, 0.0f));
    shape->SetFillColor(LColor(1.0f, 1.0f, 0.0f, 0.0f));
    group->AddMember(shape, true);
    LDisplayManager::Get()->AddMember(group);
    ASSERT_TRUE(DrawFrame());
    // Scaled about its own origin, placed at the group's position, at half
    // the group's opacity over black.
    EXPECT_EQ(Find(0x7F0000, 0, 0, 300, 200), (Box{120, 70, 179, 109}));
    EXPECT_EQ(CountPixels(0x7F0000, 0, 0, 300, 200), 60 * 40);
}

TEST_F(ShapeTest, NewRectangleDrawsAWhiteOutlineOnly)
{
    LSRectangle* shape = Rectangle(100, 100, 20, 10);
    LDisplayManager::Get()->AddMember(shape);
    ASSERT_TRUE(DrawFrame());
    // An unfilled shape gets no fill buffer at all when it is built.
    EXPECT_EQ(shape->GetFillVertexBuffer(), nullptr);
    // Outlines lie half a pixel up and left: the top edge is row 99.
    EXPECT_EQ(Pixel(110, 99), kWhite);
    EXPECT_EQ(Pixel(110, 105), kBlack);

    // Filling after the first draw shows nothing until the shape is dirty.
    shape->SetFilled(true);
    shape->SetFillColor(LColor(1.0f, 0.0f, 1.0f, 0.0f));
    // Neither setter marks the shape dirty, so this draw reuses the buffers of the first one,
    // among which there is no fill.
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Pixel(110, 105), kBlack);
    shape->InvalidateShape();
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Pixel(110, 105), kGreen);
}

TEST_F(ShapeTest, ColourTexturesHoldTheTruncatedBytes)
{
    // The textures are there as soon as the shape is constructed, white and opaque, without any
    // draw.
    LSRectangle shape;
    EXPECT_EQ(TexelBytes(shape.GetStrokeTexture()), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(TexelBytes(shape.GetFillTexture()), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_TRUE(shape.SetFillColor(LColor(1.0f, 0.5f, 0.0f, 0.0f)));
    // Bytes lie in the order blue, green, red, alpha, while LColor takes alpha, red, green, blue.
    // Red 0.5 * 255 = 127.5 is cut to 127, not rounded to 128.
    EXPECT_EQ(TexelBytes(shape.GetFillTexture()), (std::vector<int>{0, 0, 127, 255}));
    EXPECT_TRUE(shape.SetStrokeColor(LColor(0.5f, 0.0f, 0.2f, 1.0f)));
    // All four channels differ here, so a swapped pair would show: blue 1.0 gives 255, green 0.2
    // gives 51, red gives 0 and alpha 0.5 gives 127.
    EXPECT_EQ(TexelBytes(shape.GetStrokeTexture()), (std::vector<int>{255, 51, 0, 127}));
    // Setting colours builds no vertices, so a shape that has not been updated is still dirty.
    EXPECT_TRUE(shape.IsShapeDirty());
}

TEST_F(ShapeTest, PolygonOutlineFollowsItsPointsWithoutFill)
{
    const LVector2 points[] = {{100, 100}, {150, 100}, {100, 150}};
    struct Case
    {
        bool closed;
        int vertices;
        int lines;
    };
    // Closing appends the first point again: three points give 4 vertices and 3 lines closed, 3
    // vertices and 2 lines open. The line count is one less than the vertex count.
    for (const Case& c : {Case{true, 4, 3}, Case{false, 3, 2}}) {
        LSPolygon shape;
        shape.SetPoints(points, 3, c.closed);
        shape.SetFilled(true);
        EXPECT_TRUE(shape.UpdateShape());
        EXPECT_EQ(Vertices(shape.GetStrokeVertexBuffer()).size(), size_t(c.vertices));
        EXPECT_EQ(shape.GetLineCount(), c.lines);
        // SetFilled is accepted, yet a polygon produces no triangles.
        EXPECT_EQ(shape.GetTriangleCount(), 0);
        EXPECT_EQ(Vertices(shape.GetStrokeVertexBuffer())[1], (std::vector<float>{150, -100, 0}));
    }

    // A filled polygon draws its outline alone.
    LSPolygon* shape = new LSPolygon();
    shape->SetId(LString(u"triangle"));
    shape->SetPoints(points, 3, true);
    shape->SetFilled(true);
    shape->SetStrokeColor(LColor(1.0f, 0.0f, 1.0f, 0.0f));
    LDisplayManager::Get()->AddMember(shape);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Pixel(125, 99), kGreen);
    // This pixel lies inside the triangle, left of the slanted edge where x + y = 250, so a fill
    // would have coloured it.
    EXPECT_EQ(Pixel(110, 110), kBlack);
    EXPECT_THAT(Narrow(shape->ToString()), ::testing::StartsWith("[LSPolygon <"));
}

TEST_F(ShapeTest, PolygonWithoutPointsStaysDirtyAndReportsEachDraw)
{
    LSPolygon* shape = new LSPolygon();
    shape->SetId(LString(u"empty"));
    shape->SetPoints(nullptr, 0, true);
    LDisplayManager::Get()->AddMember(shape);
    // Cleared after the set-up, so the count below covers the two draws alone.
    testlog::Clear();
    DrawFrame();
    DrawFrame();
    const std::string failure =
        testlog::LinePattern("ASSERT FAILURE: ", "vexa/Gdi/LSPolygon.cpp", "UpdateShape failure.");
    int failures = 0;
    // Matching lines are counted instead of comparing the whole log, so other messages from the
    // failed draws do not matter.
    for (const std::string& line : LogLines())
        failures += ::testing::Matches(MatchesRegex(failure))(line) ? 1 : 0;
    EXPECT_EQ(failures, 2);
    // A failed update leaves the flag set, which is why the second draw tries again and reports
    // again.
    EXPECT_TRUE(shape->IsShapeDirty());
    EXPECT_EQ(shape->GetLineCount(), 0);
}

TEST_F(ShapeTest, FilledShapeWithoutStrokeBufferDrawsNothing)
{
    LSRectangle shape;
    shape.SetFilled(true);
    // The shape was not updated first, so it has no stroke buffer, and the renderer refuses it
    // even though it is marked filled.
    EXPECT_FALSE(LRenderer::Get()->RenderShape(&shape));
    // Without a rectangle nothing is built.
    EXPECT_FALSE(shape.UpdateShape());
    EXPECT_EQ(shape.GetStrokeVertexBuffer(), nullptr);
}

// A shape made before the device exists gets no colour textures.
class ShapeWithoutTextureTest : public DrawTest
{
protected:
    // Replaces the set-up of DrawTest, leaving the device closed until the test calls OpenDevice.
    void SetUp() override { SetUpGraphics(false); }
    void OpenDevice()
    {
        fpPlatform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
        // A failed ASSERT returns from this helper only; the test body that called it carries on.
        ASSERT_NE(fpPlatform, nullptr);
        ASSERT_TRUE(fpPlatform->Init(fParams));
        LRegistry::Get()->AddCreator(new LMatrixUtilDX9Creator());
    }
};

TEST_F(ShapeWithoutTextureTest, PartWithoutColourTextureIsNotDrawn)
{
    // Must come before OpenDevice: the textures are attempted at construction, and without a
    // device both stay null.
    LSRectangle* shape = Rectangle(10, 10, 20, 20);
    EXPECT_EQ(shape->GetStrokeTexture(), nullptr);
    EXPECT_EQ(shape->GetFillTexture(), nullptr);
    OpenDevice();
    shape->SetFilled(true);
    // Setting a colour creates the missing texture now that the device is open. The stroke colour
    // is deliberately not set, so its texture remains null.
    EXPECT_TRUE(shape->SetFillColor(LColor(1.0f, 1.0f, 0.0f, 0.0f)));
    ASSERT_NE(shape->GetFillTexture(), nullptr);
    LDisplayManager::Get()->AddMember(shape);
    // The draw reports failure for the outline, but the frame still holds the fill, as the pixels
    // show.
    EXPECT_FALSE(DrawFrame());
    // The fill is drawn; the outline, which has no colour, is not.
    EXPECT_EQ(Pixel(20, 20), kRed);
    EXPECT_EQ(Pixel(20, 10), kRed);
    // The fill covers columns 10 to 29, so column 30 is the first one outside it.
    EXPECT_EQ(Pixel(30, 20), kBlack);
}

TEST_F(ShapeTest, BezierCountsAndPath)
{
    std::vector<LVector2> points;
    // A zigzag, (0, 0), (10, 20), (20, 0) and so on, with enough points for the largest count in
    // the table.
    for (int i = 0; i < 8; ++i)
        points.emplace_back(float(i * 10), float(i % 2 == 0 ? 0 : 20));
    struct Case
    {
        int count;
        bool joined;
        bool ok;
        int segments;
    };
    // Joined segments share end points, so a valid count is 3n + 1: 4 gives one segment, 7 gives
    // two, 1 gives none. Separate segments need 4 points each. A refused count keeps the previous
    // path, so 5 and 6 still report the 2 segments of the case before; the order of the cases
    // therefore matters.
    const Case cases[] = {{4, true, true, 1}, {7, true, true, 2}, {5, true, false, 2}, {8, false, true, 2},
                          {6, false, false, 2}, {0, false, true, 0}, {1, true, true, 0}, {0, true, false, 0},
                          {8, false, true, 2}};
    LSBezier bezier;
    for (const Case& c : cases) {
        testlog::Clear();
        EXPECT_EQ(bezier.Create(c.count, points.data(), c.joined), c.ok) << c.count;
        EXPECT_EQ(bezier.GetSegmentCount(), c.segments) << c.count;
        if (!c.ok) {
            EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern(
                                        "ASSERT FAILURE: ", "vexa/Gdi/LSBezier.cpp", "Create failure. Bad point count."))));
        }
    }
    // The last case left two segments, with indices 0 and 1; an index outside them gives null.
    EXPECT_NE(bezier.GetSegment(1), nullptr);
    EXPECT_EQ(bezier.GetSegment(2), nullptr);
    EXPECT_EQ(bezier.GetSegment(-1), nullptr);

    // Seven joined points: two segments, 201 shared samples, 7 control points.
    ASSERT_TRUE(bezier.Create(7, points.data(), true));
    EXPECT_TRUE(bezier.UpdateShape());
    // Each segment has 101 samples, and the joint is stored once: 2 * 101 - 1 = 201.
    EXPECT_EQ(bezier.GetStrokeVertexBuffer()->GetCount(), 201);
    EXPECT_EQ(bezier.GetLineCount(), 200);
    EXPECT_THAT(Vertices(bezier.GetStrokeVertexBuffer()).back(), Near({60, 0, 0}));
    // Sample 100 is the joint, the fourth point (30, 20), with y negated as in other vertices.
    EXPECT_THAT(Vertices(bezier.GetStrokeVertexBuffer())[100], Near({30, -20, 0}));

    // A new path after drawing is built anew.
    ASSERT_TRUE(bezier.Create(4, points.data(), true));
    EXPECT_TRUE(bezier.UpdateShape());
    EXPECT_EQ(bezier.GetLineCount(), 100);
    // Back to two segments, which the path and control point checks below rely on.
    ASSERT_TRUE(bezier.Create(7, points.data(), true));

    // Must be null on entry: the call allocates the array and the caller frees it with delete[].
    LVector3* path = nullptr;
    int count = 0;
    ASSERT_TRUE(bezier.GetPathPoints(&path, &count));
    EXPECT_EQ(count, 202);
    // The shared end point appears twice.
    EXPECT_NEAR(path[100].x, path[101].x, 1e-4);
    EXPECT_NEAR(path[100].y, path[101].y, 1e-4);
    delete[] path;

    LVector3* control = nullptr;
    bezier.GetControlPoints(&control, &count);
    ASSERT_EQ(count, 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(control[i].x, points[i].x);
        // Control points come back as they were given, with y not negated, unlike the vertices.
        EXPECT_EQ(control[i].y, points[i].y);
        EXPECT_EQ(control[i].z, 0.0f);
    }

    // Arrays already given are refused.
    testlog::Clear();
    // control still holds the array from above, and that is what makes both calls refuse. They
    // must leave it alone, since it is freed below.
    EXPECT_FALSE(bezier.GetPathPoints(&control, &count));
    bezier.GetControlPoints(&control, &count);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Gdi/LSBezier.cpp",
                                                                          "GetPathPoints failure. NULL arg.")),
                                        MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", "vexa/Gdi/LSBezier.cpp",
                                                                          "GetControlPoints failure. Invalid arg."))));
    delete[] control;

    bezier.Clear();
    EXPECT_EQ(bezier.GetSegmentCount(), 0);
    // Null again so that the call is not refused, and -1 so that the zero it writes can be seen. A
    // cleared path allocates nothing, so there is nothing to free.
    control = nullptr;
    count = -1;
    bezier.GetControlPoints(&control, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(control, nullptr);
}

TEST_F(ShapeTest, ThreeDimensionalBezierKeepsItsDepth)
{
    const LVector3 points[] = {{0, 0, 1}, {10, 10, 2}, {20, 10, 3}, {30, 0, 4}};
    LSBezier bezier;
    ASSERT_TRUE(bezier.Create(4, points, true));
    ASSERT_TRUE(bezier.UpdateShape());
    // The curve passes through its first and last control points, so their z values, 1 and 4, must
    // appear unchanged at the two ends.
    EXPECT_THAT(Vertices(bezier.GetStrokeVertexBuffer()).front(), Near({0, 0, 1}));
    EXPECT_THAT(Vertices(bezier.GetStrokeVertexBuffer()).back(), Near({30, 0, 4}));
    EXPECT_THAT(Narrow(bezier.ToString()), ::testing::StartsWith("[LSBezier <"));
}

} // namespace VEXA_FILE_NAMESPACE
