// The TGA and BMP readers on the fixtures of the sample-data generator's
// image module, and on its damaged copies.
#include "LImage.h"
#include "LImageBMP.h"
#include "LImageTGA.h"
#include "container/LString.h"
#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LMemoryStream.h"

#include "ImageTest.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::MatchesRegex;

class ImageReaderTest : public ImageTest
{
protected:
    // Loads //textures/test/<aName> through the loader; null when it fails.
    LImage* Load(const std::string& aName)
    {
        LImage* image = nullptr;
        // The image belongs to the caller, who must delete it. It starts as null, so a failed load
        // that leaves the pointer alone still returns null.
        LImage::CreateImage(LString(("//textures/test/" + aName).c_str()), &image);
        return image;
    }
};

// Returns the raw bytes of one pixel; the image must have pixels, and the coordinates are not
// checked. In a 3 x 2 image of 24 bits, column 2 of row 1 starts at 1 * 9 + 2 * 3 = 15. The length
// is passed to the string, so zero bytes inside a pixel are kept.
std::string PixelAt(const LImage& aImage, int aX, int aY)
{
    const int bytesPerPixel = aImage.GetBytesPerPixel();
    const unsigned char* pixel = aImage.GetPixels() + aY * aImage.GetRowBytes() + aX * bytesPerPixel;
    return std::string(reinterpret_cast<const char*>(pixel), bytesPerPixel);
}

struct GradientCase
{
    const char* file;
    int width;
    int height;
    int format;
    int bytesPerPixel;
};

TEST_F(ImageReaderTest, GradientsDecodeTopRowFirst)
{
    // The bottom-first and top-first files must decode to the same pixels, so one table of
    // expectations serves both. In this table format 3 goes with 3 bytes per pixel and format 1
    // with 4.
    const GradientCase cases[] = {
        {"gradient24_bottom.tga", 3, 2, 3, 3}, {"gradient24_top.tga", 3, 2, 3, 3},
        {"gradient32_bottom.tga", 3, 2, 1, 4}, {"gradient32_top.tga", 3, 2, 1, 4},
        {"gradient24_id.tga", 3, 2, 3, 3},     {"gradient3x2.bmp", 3, 2, 3, 3},
        {"gradient4x3_gap.bmp", 4, 3, 3, 3},
    };
    for (const GradientCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        LImage* image = Load(c.file);
        // Ends the test here on a failed load; the lines below dereference the pointer.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetWidth(), c.width);
        EXPECT_EQ(image->GetHeight(), c.height);
        EXPECT_EQ(image->GetFormat(), c.format);
        EXPECT_EQ(image->GetBytesPerPixel(), c.bytesPerPixel);
        // Decoded rows are packed. A BMP row of three 24-bit pixels takes 12 bytes in the file,
        // padding included, but only 9 in the image.
        EXPECT_EQ(image->GetRowBytes(), c.width * c.bytesPerPixel);
        EXPECT_EQ(image->GetByteSize(), c.width * c.height * c.bytesPerPixel);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(PixelAt(*image, x, y), GradientPixel(x, y, c.bytesPerPixel)) << x << ", " << y;
        delete image;
    }
    EXPECT_TRUE(LogLines().empty());
}

// The run-length pictures hold, in stored order, A B C C / C C D E / F F F F;
// the run of four C crosses the end of the first stored row.
std::string RunPixel(char aLetter, int aBytesPerPixel)
{
    // None of the bytes is zero, so building each string from a literal does not cut it short. The
    // fourth byte is the alpha, which substr drops for 24-bit images.
    static const std::map<char, std::string> kColours = {
        {'A', "\x01\x02\x03\xFF"}, {'B', "\x11\x12\x13\xEE"}, {'C', "\x21\x22\x23\xDD"},
        {'D', "\x31\x32\x33\xCC"}, {'E', "\x41\x42\x43\xBB"}, {'F', "\x51\x52\x53\xAA"},
    };
    return kColours.at(aLetter).substr(0, aBytesPerPixel);
}

TEST_F(ImageReaderTest, RunsContinueAcrossRowEnds)
{
    // Rows in file order; whether the first is the top or the bottom of the picture depends on the
    // file.
    const char* stored[] = {"ABCC", "CCDE", "FFFF"};
    const struct
    {
        const char* file;
        int bytesPerPixel;
        int format;
        bool topFirst;
    } cases[] = {
        {"runs24_top.tga", 3, 3, true},
        {"runs24_bottom.tga", 3, 3, false},
        {"runs32_top.tga", 4, 1, true},
        {"runs32_bottom.tga", 4, 1, false},
        // The last run covers 128 pixels where 4 remain: the rest is dropped.
        {"runs24_overlong.tga", 3, 3, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        LImage* image = Load(c.file);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->GetWidth(), 4);
        ASSERT_EQ(image->GetHeight(), 3);
        EXPECT_EQ(image->GetFormat(), c.format);
        for (int storedRow = 0; storedRow < 3; ++storedRow)
        {
            // In a bottom-first file stored row 0 is image row 2. The run of C therefore continues
            // into the row above it in the picture, and a reader that followed image order would
            // misplace it.
            const int row = c.topFirst ? storedRow : 2 - storedRow;
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(PixelAt(*image, x, row), RunPixel(stored[storedRow][x], c.bytesPerPixel))
                    << "stored row " << storedRow << " column " << x;
        }
        delete image;
    }
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ImageReaderTest, DumpTextsNameTheReader)
{
    LImageTGA tga;
    LImageBMP bmp;
    // rfind with start position 0 can only match at the very beginning, so this is a prefix test;
    // what follows '<' is left open.
    EXPECT_EQ(std::u16string(tga.ToString().GetChars()).rfind(u"[LImageTGA <", 0), 0u);
    EXPECT_EQ(std::u16string(bmp.ToString().GetChars()).rfind(u"[LImageBMP <", 0), 0u);
}

// Each damaged copy is refused with the reader's line (none where the reader
// leaves the report to the loader), then the loader's line naming the file;
// the image is deleted and nothing is read or written outside a buffer.
struct DamagedCase
{
    const char* file;
    // Null when the loader's line is the only one expected.
    const char* reader;
    const char* message;
};

const DamagedCase kDamaged[] = {
    {"cut_header.tga", "LImageTGA.cpp", "Create failure. Could not read header."},
    {"cut_pixels.tga", "LImageTGA.cpp", "Create failure. Could not read data."},
    {"cut_runs.tga", "LImageTGA.cpp", "Create failure. Could not read data."},
    {"cut_packet.tga", nullptr, nullptr},
    {"colour_mapped.tga", nullptr, nullptr},
    {"depth16.tga", "LImageTGA.cpp", "Create failure. Bit depth not supported."},
    {"zero_width.tga", "LImageTGA.cpp", "Create failure. Invalid size."},
    {"huge.tga", "LImageTGA.cpp", "Create failure. Invalid size."},
    {"huge_runs.tga", "LImageTGA.cpp", "Create failure. Invalid size."},
    {"cut_file_header.bmp", "LImageBMP.cpp", "Create failure. Could not read file header."},
    {"not_bm.bmp", "LImageBMP.cpp", "Create failure. Bad format."},
    {"cut_info.bmp", "LImageBMP.cpp", "Create failure. Could not read info header."},
    {"info12.bmp", "LImageBMP.cpp", "Create failure. Bad format."},
    {"bits8.bmp", "LImageBMP.cpp", "Create failure. Only 24-bit files supported."},
    {"top_first.bmp", "LImageBMP.cpp", "Create failure. Invalid size."},
    {"zero_height.bmp", "LImageBMP.cpp", "Create failure. Invalid size."},
    {"huge.bmp", "LImageBMP.cpp", "Create failure. Invalid size."},
    {"cut_pixels.bmp", "LImageBMP.cpp", "Create failure. Could not read data."},
    {"far_offset.bmp", "LImageBMP.cpp", "Create failure. Could not read data."},
    {"promises_2gb.tga", "LImageTGA.cpp", "Create failure. Could not read data."},
    {"promises_2gb_runs.tga", "LImageTGA.cpp", "Create failure. Could not read data."},
    {"promises_2gb.bmp", "LImageBMP.cpp", "Create failure. Could not read data."},
    {"overflowing_size.bmp", "LImageBMP.cpp", "Create failure. Invalid size."},
};

class DamagedImageTest : public ImageReaderTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedImageTest, IsRefusedWithItsLine)
{
    const DamagedCase& c = GetParam();
    const std::string path = std::string("//textures/test/damaged/") + c.file;
    LImage* image = nullptr;
    // The baseline for the allocation check: the peak, unlike the current use, still shows a large
    // buffer that was freed again before the call returned.
    const int peak = LMemoryManager::GetCurrentHeap()->GetPeakBytes();
    EXPECT_FALSE(LImage::CreateImage(LString(path.c_str()), &image));
    EXPECT_EQ(image, nullptr);
    // Nothing near what a damaged header promises was allocated.
    EXPECT_LT(LMemoryManager::GetCurrentHeap()->GetPeakBytes() - peak, 1 << 20);
    std::vector<::testing::Matcher<std::string>> expected;
    // The reader's line must come before the loader's, because the matcher below compares the
    // number and the order of the lines as well as their text.
    if (c.reader)
        expected.push_back(MatchesRegex(Pattern("ERROR", c.reader, c.message)));
    expected.push_back(MatchesRegex(Pattern("ERROR", "LImage.cpp", "Image creation failure:" + path)));
    EXPECT_THAT(LogLines(), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedImageTest, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<DamagedCase>& aInfo) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. Keeping the extension keeps them unique: cut_pixels.tga and
                             // cut_pixels.bmp become cut_pixels_tga and cut_pixels_bmp.
                             std::string name = aInfo.param.file;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(ImageReaderTest, MissingFileIsReportedBySizeQuery)
{
    LImage* image = nullptr;
    EXPECT_FALSE(LImage::CreateImage(LString(u"//textures/test/absent.tga"), &image));
    const auto lines = LogLines();
    // A missing file gives three lines, one before the reader's; only the last two are compared
    // here. Asserting the count first keeps the indexing below in range.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[1], MatchesRegex(Pattern("ERROR", "LImageTGA.cpp", "Create failure. size == -1://textures/test/absent.tga")));
    EXPECT_THAT(lines[2], MatchesRegex(Pattern("ERROR", "LImage.cpp", "Image creation failure://textures/test/absent.tga")));
}

TEST_F(ImageReaderTest, StreamFormReadsOnlyTheBytesItIsGiven)
{
    // The stream holds a whole picture, but the size says 20 bytes: the
    // reader must fail on the header's promise, not read on.
    LImage* whole = Load("gradient24_top.tga");
    ASSERT_NE(whole, nullptr);
    delete whole;
    LMemoryStream source(64, -1);
    // An uncompressed (type 2) true-colour header: 3 x 2 pixels of 24 bits, with 0x20 marking the
    // top row as first.
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0x20};
    source.Write(18, header);
    // The 3 * 2 * 3 = 18 pixel bytes really are in the stream, so only the size argument can make
    // the reader stop.
    for (int i = 0; i < 18; ++i)
        source.WriteByte(static_cast<char>(i));
    // Writing left the position at the end; the reader starts from the current one.
    source.SetPosition(0);
    LImageTGA image;
    // Of the 20 bytes, 18 are the header, which leaves 2 for pixels that need 18.
    EXPECT_FALSE(image.Create(source, 20));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Pattern("ERROR", "LImageTGA.cpp", "Create failure. Could not read data."))));
    // The refused image must not hold a partly filled buffer.
    EXPECT_EQ(image.GetPixels(), nullptr);
}

// Files whose pixel data is exactly as long as their pixels need: the check
// made before the pixel buffer must not refuse any of them.
TEST_F(ImageReaderTest, DataExactlyAsLongAsThePixelsNeedLoads)
{
    // Builds the 18-byte header with the top row first. Width and height are 16-bit values with
    // the low byte first, so 256 becomes 0, 1. Type 10 is run-length coded and type 2
    // uncompressed.
    auto tga = [](int aType, int aWidth, int aHeight, int aDepth) {
        std::vector<unsigned char> bytes = {0, 0, static_cast<unsigned char>(aType), 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            static_cast<unsigned char>(aWidth & 0xFF),
                                            static_cast<unsigned char>(aWidth >> 8),
                                            static_cast<unsigned char>(aHeight & 0xFF),
                                            static_cast<unsigned char>(aHeight >> 8),
                                            static_cast<unsigned char>(aDepth), 0x20};
        return bytes;
    };
    auto append = [](std::vector<unsigned char>& aBytes, std::initializer_list<unsigned char> aMore) {
        aBytes.insert(aBytes.end(), aMore);
    };
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
        bool bmp;
        int width;
        int height;
    };
    std::vector<Case> cases;

    // 256 pixels in two full run packets: 10 bytes of data.
    std::vector<unsigned char> runs32 = tga(10, 256, 1, 32);
    // In a packet's first byte the high bit marks a run and the low seven bits hold its length
    // minus one, so 0xFF is a run of 128. Ten bytes stand for 1024 bytes of pixels; a check that
    // compared the data with the decoded size would wrongly refuse the file.
    append(runs32, {0xFF, 1, 2, 3, 4, 0xFF, 1, 2, 3, 4});
    cases.push_back({"two full runs, 32-bit", runs32, false, 256, 1});
    // 129 pixels over two rows of a 24-bit image: a full run and a run of one.
    std::vector<unsigned char> runs24 = tga(10, 43, 3, 24);
    // 43 * 3 = 129 pixels need one run of 128 and one more packet: 0x80 is a run of one. These 4 +
    // 4 bytes are the shortest data that can cover them, so a bound that rounds the wrong way
    // fails here.
    append(runs24, {0xFF, 1, 2, 3, 0x80, 1, 2, 3});
    cases.push_back({"a full run and a run of one, 24-bit", runs24, false, 43, 3});
    std::vector<unsigned char> plain = tga(2, 2, 1, 24);
    // 2 * 1 * 3 = 6 bytes, with nothing to spare.
    append(plain, {1, 2, 3, 1, 2, 3});
    cases.push_back({"uncompressed", plain, false, 2, 1});

    // A 3 x 2 BMP whose last row has no padding after it.
    std::vector<unsigned char> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0,
                                      0, 1, 0, 24, 0};
    // The headers take 14 + 40 = 54 bytes, which is also the pixel offset stored at byte 10. The
    // zeros added here include the compression field, where 0 means uncompressed.
    bmp.resize(54, 0);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 3; ++i)
            append(bmp, {1, 2, 3});
        // A row has 9 bytes and is padded to a multiple of four, 12. With the padding only after
        // the first row the data is 12 + 9 = 21 bytes, so a check that asked for 24 would refuse
        // the file.
        if (row == 0)
            append(bmp, {0, 0, 0});
    }
    cases.push_back({"BMP without padding after its last row", bmp, true, 3, 2});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LMemoryStream stream(64, -1);
        stream.Write(static_cast<int>(c.bytes.size()), c.bytes.data());
        stream.SetPosition(0);
        LImageTGA tgaImage;
        LImageBMP bmpImage;
        // Both readers live until the end of the pass, so the reference stays valid whichever one
        // it names.
        LImage& image = c.bmp ? static_cast<LImage&>(bmpImage) : tgaImage;
        const bool created = c.bmp ? bmpImage.Create(stream, static_cast<int>(c.bytes.size()))
                                   : tgaImage.Create(stream, static_cast<int>(c.bytes.size()));
        ASSERT_TRUE(created);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        // Only the three colour bytes are compared, since the 32-bit case has an alpha byte as
        // well. All pixels have the same colour, so the row order of a file does not matter here.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(PixelAt(image, x, y).substr(0, 3), "\x01\x02\x03") << x << "," << y;
    }
    EXPECT_TRUE(LogLines().empty());
}

} // namespace VEXA_FILE_NAMESPACE
