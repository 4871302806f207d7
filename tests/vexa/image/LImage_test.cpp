// The in-memory image: creation checks, pixel access, sub-images, the raw
// image record and the loader that picks a reader by extension.
#include "LImage.h"
#include "LRectangle.h"
#include "LVector2.h"
#include "container/LString.h"
#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFileStream.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LMemoryStream.h"

#include "ImageTest.h"
#include "SampleData.h"

#include <gmock/gmock.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Each byte holds its offset plus one, so a value read back names the byte it came from: with rows
// of 8 bytes and 4 bytes per pixel, pixel (x, y) starts at value 8y + 4x + 1.
constexpr unsigned char kTwoByTwo[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Reads in binary mode so no line ending is translated; the empty braces stand for the
// end-of-stream iterator. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ImageCreateTest : public ImageTest {};

TEST_F(ImageCreateTest, RefusesWhatTheBufferCannotHold)
{
    struct Case
    {
        // byteSize is the length passed for the pixel buffer, not one worked out from the other
        // fields. Two rows of 8 bytes need 16, so the second case fails by a single byte.
        int width, height, rowBytes, format;
        bool pixels;
        int byteSize;
        bool accepted;
    } cases[] = {
        {2, 2, 8, 1, true, 16, true},
        {2, 2, 8, 1, true, 15, false},
        // Rows longer than width times bytes per pixel are allowed.
        {1, 2, 8, 4, true, 16, true},
        // Rows shorter than the pixels they hold.
        {4, 2, 8, 1, true, 16, false},
        {2, 2, 5, 3, true, 10, false},
        // Formats outside 1..4.
        {2, 2, 8, 0, true, 16, false},
        {2, 2, 8, 5, true, 16, false},
        {2, 2, 8, -1, true, 16, false},
        {2, 2, 8, 1, false, 16, false},
        {0, 2, 8, 1, true, 16, false},
        {2, -2, -8, 1, true, 16, false},
        {2, 2, 8, 1, true, 0, false},
    };
    for (const Case& c : cases)
    {
        // The log is emptied for each case, so the lines checked below belong to this Create call
        // alone.
        testlog::Clear();
        LImage image;
        EXPECT_EQ(image.Create(c.width, c.height, c.rowBytes, c.format, c.pixels ? kTwoByTwo : nullptr, c.byteSize),
                  c.accepted)
            << c.width << "x" << c.height << " row " << c.rowBytes << " format " << c.format;
        if (c.accepted)
        {
            EXPECT_TRUE(LogLines().empty());
            EXPECT_EQ(image.GetRowBytes(), c.rowBytes);
            // The whole buffer is compared, row padding included: in the 1 x 2 case with 8-byte
            // rows and one byte per pixel, the 7 spare bytes of each row must be copied too.
            EXPECT_EQ(std::memcmp(image.GetPixels(), kTwoByTwo, c.byteSize), 0);
        }
        else
        {
            EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Pattern("ERROR", "LImage.cpp", "Invalid arg(s)."))));
            EXPECT_EQ(image.GetPixels(), nullptr);
        }
    }
}

TEST_F(ImageCreateTest, PixelsReadByFormat)
{
    LImage image;
    ASSERT_TRUE(image.Create(2, 2, 8, 1, kTwoByTwo, 16));
    // Pixel (1, 0) is bytes 5..8: blue 5, green 6, red 7, alpha 8.
    const LColor pixel = image.GetPixel(LVector2(1.9f, 0.2f));
    // The cast on the first argument selects the byte constructor over the float one. Its order is
    // alpha, red, green, blue, the reverse of the bytes in memory.
    EXPECT_EQ(pixel, LColor(static_cast<unsigned char>(8), 7, 6, 5));
    EXPECT_EQ(image.GetPixel(0, 1), LColor(static_cast<unsigned char>(12), 11, 10, 9));

    const unsigned char bgr[] = {10, 20, 30};
    LImage rgb;
    ASSERT_TRUE(rgb.Create(1, 1, 3, 3, bgr, 3));
    const LColor colour = rgb.GetPixel(0, 0);
    // Format 3 has three bytes per pixel, blue first. It stores no alpha, so the pixel must read
    // as fully opaque.
    EXPECT_FLOAT_EQ(colour.r, 30 / 255.0f);
    EXPECT_FLOAT_EQ(colour.g, 20 / 255.0f);
    EXPECT_FLOAT_EQ(colour.b, 10 / 255.0f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);

    const unsigned char alpha[] = {51};
    LImage mask;
    ASSERT_TRUE(mask.Create(1, 1, 1, 4, alpha, 1));
    // Format 4 has one byte per pixel: 51 / 255 gives 0.2 in the first component, and the other
    // three stay zero.
    EXPECT_EQ(mask.GetPixel(0, 0), LColor(0.2f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ImageCreateTest, PositionsOutsideAreRefused)
{
    LImage image;
    ASSERT_TRUE(image.Create(2, 2, 8, 1, kTwoByTwo, 16));
    const LColor zero(0.0f, 0.0f, 0.0f, 0.0f);
    // The first two are one past the last column and row, and -1.5 truncates to -1. The last two
    // do not fit an int, where a plain conversion is undefined, yet they must be refused like the
    // others.
    const LVector2 outside[] = {{2, 0}, {0, 2}, {-1, 0}, {-1.5f, 0}, {1e20f, 0}, {0, -3e9f}};
    for (const LVector2& position : outside)
    {
        testlog::Clear();
        EXPECT_EQ(image.GetPixel(position), zero) << position.x << ", " << position.y;
        EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Pattern("ERROR", "LImage.cpp", "Index out of bounds."))));
    }
    // Truncation toward zero keeps -0.5 in the first column.
    testlog::Clear();
    EXPECT_EQ(image.GetPixel(LVector2(-0.5f, 0.0f)), image.GetPixel(0, 0));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ImageCreateTest, SubImageFillsTheRestWithZeros)
{
    // A 4 x 3 picture of format 3 whose bytes count up from 1.
    unsigned char bytes[36];
    for (int i = 0; i < 36; ++i)
        bytes[i] = static_cast<unsigned char>(i + 1);
    LImage source;
    ASSERT_TRUE(source.Create(4, 3, 12, 3, bytes, 36));

    LImage target;
    // The corner truncates to column 1, row 1, and the size is 3 x 2 pixels. With 12-byte rows the
    // copy starts at offset 12 + 3 = 15, which holds 16. The call returns its target argument by
    // reference.
    EXPECT_EQ(&source.GetSubImage(LRectangle(1.7f, 1.2f, 3.0f, 2.0f), 4, 4, target), &target);
    ASSERT_EQ(target.GetWidth(), 4);
    ASSERT_EQ(target.GetHeight(), 4);
    EXPECT_EQ(target.GetFormat(), 3);
    EXPECT_EQ(target.GetRowBytes(), 12);
    // Rows 1 and 2 of the source from column 1, then zeros.
    EXPECT_EQ(Bytes(target), "16 17 18 19 20 21 22 23 24 0 0 0 "
                             "28 29 30 31 32 33 34 35 36 0 0 0 "
                             "0 0 0 0 0 0 0 0 0 0 0 0 "
                             "0 0 0 0 0 0 0 0 0 0 0 0");

    // A rectangle that leaves the source is cut to the part inside it.
    LImage clipped;
    // The rectangle covers columns -1 to 1 and rows 2 to 4, of which the source has columns 0 and
    // 1 of row 2. The surviving pixels keep their place within the rectangle, so the column left
    // of the source stays zero and the copy starts one pixel in.
    source.GetSubImage(LRectangle(-1.0f, 2.0f, 3.0f, 3.0f), 3, 2, clipped);
    EXPECT_EQ(Bytes(clipped), "0 0 0 25 26 27 28 29 30 0 0 0 0 0 0 0 0 0");
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ImageCreateTest, RawRecordRoundTrip)
{
    LImage image;
    ASSERT_TRUE(image.Create(2, 2, 8, 1, kTwoByTwo, 16));
    LMemoryStream stream(4, -1);
    ASSERT_TRUE(image.Write(stream));
    // Five 4-byte integers make 20 bytes of header, followed by the 16 bytes of pixels.
    EXPECT_EQ(stream.GetPosition(), 36);
    // The order in the record is width, height, bytes per row, format and byte size of the pixels.
    const int header[5] = {2, 2, 8, 1, 16};
    EXPECT_EQ(std::memcmp(stream.GetData(), header, 20), 0);

    // Writing left the position at the end of the record, and Read starts from the current
    // position.
    stream.SetPosition(0);
    LImage copy;
    ASSERT_TRUE(copy.Read(stream));
    EXPECT_EQ(copy.GetWidth(), 2);
    EXPECT_EQ(copy.GetHeight(), 2);
    EXPECT_EQ(copy.GetRowBytes(), 8);
    EXPECT_EQ(copy.GetFormat(), 1);
    EXPECT_EQ(Bytes(copy), Bytes(image));

    LImage empty;
    EXPECT_FALSE(empty.Write(stream));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Pattern("ERROR", "LImage.cpp", "Write failure. No pixels."))));
}

TEST_F(ImageCreateTest, RawFixtureReadsTheGradient)
{
    LFileStream file(LString(u"//textures/test/gradient3x2.raw"), true);
    LImage image;
    ASSERT_TRUE(image.Read(file));
    EXPECT_EQ(image.GetFormat(), 1);
    std::string expected;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            expected += GradientPixel(x, y, 4);
    // The comparison takes in the length as well as the bytes, so the rows must follow each other
    // from the top without padding.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.GetPixels()), image.GetByteSize()), expected);
    EXPECT_TRUE(LogLines().empty());
}

// Damaged raw records: the header is checked before anything is allocated,
// and the image is empty afterwards.
TEST_F(ImageCreateTest, DamagedRawRecordsAreRefused)
{
    // The first four records are refused for what their header says. The last two get past that
    // check and fail when the pixels are read, hence the shorter message.
    struct Case
    {
        const char16_t* path;
        const char* message;
    } cases[] = {
        {u"//textures/test/damaged/size_mismatch.raw", "Read failure. Invalid header."},
        {u"//textures/test/damaged/short_rows.raw", "Read failure. Invalid header."},
        {u"//textures/test/damaged/bad_format.raw", "Read failure. Invalid header."},
        {u"//textures/test/damaged/huge.raw", "Read failure. Invalid header."},
        {u"//textures/test/damaged/cut_pixels.raw", "Read failure."},
        {u"//textures/test/damaged/promises_2gb.raw", "Read failure."},
    };
    for (const Case& c : cases)
    {
        testlog::Clear();
        LImage image;
        // The image starts out with pixels, so the empty state checked after the failure is the
        // work of Read and not just that of a new object.
        ASSERT_TRUE(image.Create(2, 2, 8, 1, kTwoByTwo, 16));
        LFileStream file(LString(c.path), true);
        // The peak is a high mark, so it also shows memory that Read allocated and released again
        // before returning; the current byte count would miss that.
        const int peak = LMemoryManager::GetCurrentHeap()->GetPeakBytes();
        EXPECT_FALSE(image.Read(file)) << c.message;
        // Nothing near what a damaged header promises was allocated.
        EXPECT_LT(LMemoryManager::GetCurrentHeap()->GetPeakBytes() - peak, 1 << 20);
        EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Pattern("ERROR", "LImage.cpp", c.message))));
        EXPECT_EQ(image.GetPixels(), nullptr);
        EXPECT_EQ(image.GetWidth(), 0);
        EXPECT_EQ(image.GetFormat(), 0);
    }
}

TEST_F(ImageCreateTest, LoaderPicksTheReaderByExtension)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // copy before the loader opens it. The upper-case name checks that the extension is matched
    // without regard to case.
    std::ofstream(std::string("PIC.TGA"), std::ios::binary)
        << FileBytes(sampledata::FixtureFolder() + "/textures/test/gradient24_top.tga");
    LIFileSystem::Get()->Mount(LString(u"//work"), LString(u"."));

    LImage* image = nullptr;
    ASSERT_TRUE(LImage::CreateImage(LString(u"//work/PIC.TGA"), &image));
    const LString dump = image->ToString();
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test;
    // the text shows which reader class was made.
    EXPECT_EQ(std::u16string(dump.GetChars()).rfind(u"[LImageTGA <", 0), 0u);
    EXPECT_EQ(image->GetFormat(), 3);
    // The caller owns the image that CreateImage hands back.
    delete image;

    // The pointer must be null again before the next call, since CreateImage refuses one that
    // already holds something, as the end of this test shows.
    image = nullptr;
    ASSERT_TRUE(LImage::CreateImage(LString(u"//textures/test/gradient3x2.bmp"), &image));
    EXPECT_EQ(image->GetFormat(), 3);
    delete image;
    EXPECT_TRUE(LogLines().empty());

    image = nullptr;
    EXPECT_FALSE(LImage::CreateImage(LString(u"//textures/test/picture.png"), &image));
    EXPECT_EQ(image, nullptr);
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(Pattern("ERROR", "LImage.cpp", "Image format not supported:png"))));

    testlog::Clear();
    LImage other;
    // An output pointer that already refers to an image is refused even though the file is
    // readable, and so is a missing output pointer. Each refusal logs one line.
    LImage* held = &other;
    EXPECT_FALSE(LImage::CreateImage(LString(u"//textures/test/gradient3x2.bmp"), &held));
    EXPECT_FALSE(LImage::CreateImage(LString(u"//textures/test/gradient3x2.bmp"), nullptr));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Pattern("ERROR", "LImage.cpp", "Invalid arg.")),
                                        MatchesRegex(Pattern("ERROR", "LImage.cpp", "Invalid arg."))));
}

} // namespace VEXA_FILE_NAMESPACE
