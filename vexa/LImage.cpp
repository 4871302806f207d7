/*
 * Holds one block of pixels with its layout, and loads, saves, samples and crops it. Pixels enter
 * by copy through Create or by handover through Adopt, and the image frees them in either case.
 * Sizes are checked in 64-bit arithmetic before memory is allocated, because the stored sizes are
 * ints. CreateImage picks a loader by file extension. For reading a file whole, SymbolicFileSize
 * gives the size, OpenWholeStream must come next, and ReadWholeStream then fills the memory and
 * closes the stream.
 */
#include "LImage.h"

#include "LImageBMP.h"
#include "LImageTGA.h"
#include "LRectangle.h"
#include "LVector2.h"
#include "container/LString.h"
#include "container/LVectorString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LIStream.h"
#include "stdlib/LMemoryStream.h"
#include "stdlib/LLog.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Indexed by format 1 to 4; entry 0 stands for no format. BytesPerPixelOf does the range check, so
// look sizes up through it.
const int kBytesPerPixel[] = {0, 4, 4, 3, 1};

// Truncation toward zero; a value that is not a number or beyond the int
// range becomes -1, which every bounds test refuses.
int Truncate(float aValue)
{
    // The test is negated because comparisons with a not-a-number value are false, which sends it
    // to -1. The limit is the largest float below 2^31, so the cast cannot overflow.
    if (!(std::fabs(aValue) < 2147483520.0f))
        return -1;
    return static_cast<int>(aValue);
}

} // namespace

// Rows may be padded: a 3 x 2 image of format 3 needs at least 9 bytes a row, and 12 with a byte
// size of 24 is accepted. Since the total must equal the int aByteSize, it also fits an int.
bool LImage::IsValidLayout(int aWidth, int aHeight, int aRowBytes, int aFormat, int aByteSize)
{
    const int bytesPerPixel = BytesPerPixelOf(aFormat);
    return bytesPerPixel != 0 && aWidth > 0 && aHeight > 0 && aByteSize > 0
           && static_cast<long long>(aRowBytes) >= static_cast<long long>(aWidth) * bytesPerPixel
           && static_cast<long long>(aHeight) * aRowBytes == aByteSize;
}

LImage::LImage()
    : fpPixels(nullptr), fByteSize(0), fBytesPerPixel(0), fWidth(0), fHeight(0), fRowBytes(0), fFormat(0)
{
}

LImage::~LImage()
{
    delete[] fpPixels;
}

LString LImage::ToString() const
{
    return FormatDump("LImage", this);
}

int LImage::BytesPerPixelOf(int aFormat)
{
    return aFormat >= 1 && aFormat <= 4 ? kBytesPerPixel[aFormat] : 0;
}

// Dividing the limit avoids the third multiplication. For 30000 x 30000 at 4 bytes, 900000000
// exceeds 536870911, so the size is refused.
bool LImage::SizeFits(int aWidth, int aHeight, int aBytesPerPixel)
{
    // Two positive ints multiply within a long long; a third factor may not.
    return aWidth > 0 && aHeight > 0 && aBytesPerPixel > 0
           && static_cast<long long>(aWidth) * aHeight <= INT_MAX / aBytesPerPixel;
}

// Returns to the constructor's empty state. Repeating it is harmless, since deleting null does
// nothing.
void LImage::Release()
{
    delete[] fpPixels;
    fpPixels = nullptr;
    fByteSize = fBytesPerPixel = fWidth = fHeight = fRowBytes = fFormat = 0;
}

// Takes ownership without copying, so apPixels must come from new[] and must not be the current
// buffer, which is freed first. Rows are taken as unpadded. The products are not checked here; the
// caller must have made sure that they fit, as SizeFits does.
void LImage::Adopt(unsigned char* apPixels, int aWidth, int aHeight, int aFormat)
{
    delete[] fpPixels;
    fpPixels = apPixels;
    fFormat = aFormat;
    fBytesPerPixel = BytesPerPixelOf(aFormat);
    fWidth = aWidth;
    fHeight = aHeight;
    fRowBytes = aWidth * fBytesPerPixel;
    fByteSize = fRowBytes * aHeight;
}

bool LImage::Create(int aWidth, int aHeight, int aRowBytes, int aFormat, const void* apPixels, int aByteSize)
{
    if (!apPixels || !IsValidLayout(aWidth, aHeight, aRowBytes, aFormat, aByteSize))
    {
        LERROR(u"Invalid arg(s).");
        return false;
    }
    // The copy is complete before the old pixels go. A failure up to here leaves the image as it
    // was, and apPixels may even point into this image's own buffer.
    unsigned char* pixels = LNEW unsigned char[aByteSize];
    if (!pixels)
        return false;
    std::memcpy(pixels, apPixels, aByteSize);
    delete[] fpPixels;
    fpPixels = pixels;
    fWidth = aWidth;
    fHeight = aHeight;
    fByteSize = aByteSize;
    fFormat = aFormat;
    fBytesPerPixel = BytesPerPixelOf(aFormat);
    fRowBytes = aRowBytes;
    return true;
}

LColor LImage::GetPixel(const LVector2& aPosition) const
{
    return GetPixel(Truncate(aPosition.x), Truncate(aPosition.y));
}

LColor LImage::GetPixel(int aX, int aY) const
{
    // An image without pixels normally stops here too, because its width and height are 0.
    if (aX < 0 || aY < 0 || aX >= fWidth || aY >= fHeight)
    {
        LERROR(u"Index out of bounds.");
        return LColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (!fpPixels)
    {
        LERROR(u"GetPixel failure. No pixels.");
        return LColor(0u);
    }
    // The row step is fRowBytes, not width times pixel size, so padding is skipped. With 12-byte
    // rows of format 3, pixel (2, 1) starts at 12 + 6 = 18.
    const unsigned char* pixel = fpPixels + static_cast<long long>(aY) * fRowBytes + static_cast<long long>(aX) * fBytesPerPixel;
    switch (fFormat)
    {
    case 1:
    case 2:
        return LColor(pixel[3], pixel[2], pixel[1], pixel[0]);
    // With no fourth byte stored, 255 takes its place. The cast keeps all four arguments unsigned
    // char, as in the case above.
    case 3:
        return LColor(static_cast<unsigned char>(255), pixel[2], pixel[1], pixel[0]);
    case 4:
        return LColor(pixel[0], static_cast<unsigned char>(0), static_cast<unsigned char>(0),
                      static_cast<unsigned char>(0));
    default:
        LERROR(u"GetPixel failure. Invalid or no format.");
        return LColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

// Builds an aWidth x aHeight image in this image's format from the part of aRectangle that
// overlaps it. On failure aTarget is returned too, so the return value does not tell the outcome.
// Working in a separate buffer allows aTarget to be this image.
LImage& LImage::GetSubImage(const LRectangle& aRectangle, int aWidth, int aHeight, LImage& aTarget) const
{
    if (!SizeFits(aWidth, aHeight, fBytesPerPixel))
    {
        LERROR(u"GetSubImage failure. Invalid arg(s).");
        return aTarget;
    }
    const int rowBytes = aWidth * fBytesPerPixel;
    const int byteSize = rowBytes * aHeight;
    unsigned char* buffer = LNEW unsigned char[byteSize];
    if (!buffer)
        return aTarget;
    // Areas of the target that the source does not cover stay zero.
    std::memset(buffer, 0, byteSize);
    const long long rx = Truncate(aRectangle.x);
    const long long ry = Truncate(aRectangle.y);
    // The columns and rows that lie inside this image and inside the target.
    const long long firstColumn = rx < 0 ? -rx : 0;
    // With a source 10 wide, rx = -2, a rectangle width of 6 and aWidth = 8, firstColumn is 2 and
    // lastColumn is min(6, 8, 12) = 6, so target columns 2 to 5 receive source columns 0 to 3.
    const long long lastColumn = std::min<long long>({Truncate(aRectangle.width), aWidth, fWidth - rx});
    const long long rows = std::min<long long>(Truncate(aRectangle.height), aHeight);
    if (fpPixels && lastColumn > firstColumn)
    {
        for (long long i = 0; i < rows; ++i)
        {
            // With ry = -1, target row 0 has no source and is skipped, and target row 1 takes
            // source row 0.
            const long long sourceRow = ry + i;
            if (sourceRow < 0 || sourceRow >= fHeight)
                continue;
            std::memcpy(buffer + i * rowBytes + firstColumn * fBytesPerPixel,
                        fpPixels + sourceRow * fRowBytes + (rx + firstColumn) * fBytesPerPixel,
                        (lastColumn - firstColumn) * fBytesPerPixel);
        }
    }
    // Create copies the buffer, so it is still ours to delete.
    aTarget.Create(aWidth, aHeight, rowBytes, fFormat, buffer, byteSize);
    delete[] buffer;
    return aTarget;
}

bool LImage::Read(LIStream& aStream)
{
    if (!aStream.Open())
    {
        LERROR(u"Read failure. Couldn't open stream.");
        return false;
    }
    // The old image survives a stream that does not open. From here on, a failure leaves this
    // image empty.
    Release();
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    int format = 0;
    int byteSize = 0;
    // This order is the record's layout and must match Write; the first failed read stops the
    // chain.
    if (!aStream.ReadInt(width) || !aStream.ReadInt(height) || !aStream.ReadInt(rowBytes)
        || !aStream.ReadInt(format) || !aStream.ReadInt(byteSize))
    {
        LERROR(u"Read failure.");
        return false;
    }
    // A damaged record must not make us allocate what it cannot describe.
    if (!IsValidLayout(width, height, rowBytes, format, byteSize))
    {
        LERROR(u"Read failure. Invalid header.");
        return false;
    }
    // Nor more than the stream still holds.
    if (!aStream.CanRead(byteSize))
    {
        LERROR(u"Read failure.");
        return false;
    }
    unsigned char* pixels = LNEW unsigned char[byteSize];
    if (!pixels)
        return false;
    if (!aStream.Read(byteSize, pixels))
    {
        delete[] pixels;
        LERROR(u"Read failure.");
        return false;
    }
    const bool created = Create(width, height, rowBytes, format, pixels, byteSize);
    delete[] pixels;
    if (!created)
    {
        LERROR(u"Create failure.");
        return false;
    }
    return true;
}

bool LImage::Write(LIStream& aStream)
{
    // Tested before opening, so an image without pixels does not touch the stream.
    if (!fpPixels)
    {
        LERROR(u"Write failure. No pixels.");
        return false;
    }
    if (!aStream.Open())
    {
        LERROR(u"Write failure. Couldn't open stream.");
        return false;
    }
    if (!aStream.WriteInt(fWidth) || !aStream.WriteInt(fHeight) || !aStream.WriteInt(fRowBytes)
        || !aStream.WriteInt(fFormat) || !aStream.WriteInt(fByteSize) || !aStream.Write(fByteSize, fpPixels))
    {
        LERROR(u"Write failure.");
        return false;
    }
    return true;
}

bool LImage::CreateImage(const LString& aPath, LImage** oppImage)
{
    // The caller's pointer must be null on entry, which keeps an image it already holds from being
    // overwritten. It is set only on success, and the caller then owns the image.
    if (!oppImage || *oppImage)
    {
        LERROR(u"Invalid arg.");
        return false;
    }
    LVectorString pieces;
    aPath.Split(LString(u"."), pieces);
    // The last piece counts, so "a.b.TGA" selects the TGA loader, whatever the letter case.
    const LString extension = pieces.GetCount() > 0 ? pieces[pieces.GetCount() - 1] : LString();
    LImage* image = nullptr;
    bool loaded = false;
    if (extension.EqualsIgnoreCase(u"bmp"))
    {
        LImageBMP* bmp = LNEW LImageBMP();
        image = bmp;
        loaded = bmp && bmp->Create(aPath);
    }
    else if (extension.EqualsIgnoreCase(u"tga"))
    {
        LImageTGA* tga = LNEW LImageTGA();
        image = tga;
        loaded = tga && tga->Create(aPath);
    }
    else
    {
        LERROR(LString(u"Image format not supported:") + extension);
        return false;
    }
    if (!loaded)
    {
        LERROR(LString(u"Image creation failure:") + aPath);
        // Covers a failed allocation as well, since deleting null does nothing.
        delete image;
        return false;
    }
    *oppImage = image;
    return true;
}

bool LImage::OpenWholeStream(LIStream& aStream, int aSize)
{
    if (!aStream.Open())
    {
        LERROR(u"Create failure. Could not open stream.");
        return false;
    }
    Release();
    // A size of -1 from SymbolicFileSize is refused here. The stream is closed on this path but
    // stays open on success, ready for ReadWholeStream.
    if (aSize < 0 || !aStream.CanRead(aSize))
    {
        aStream.Close();
        LERROR(u"Create failure. Could not read file.");
        return false;
    }
    return true;
}

bool LImage::ReadWholeStream(LIStream& aStream, int aSize, LMemoryStream& aMemory)
{
    // aMemory must already hold at least aSize bytes; null data counts as a failed read. The
    // stream is closed either way.
    const bool read = aMemory.GetData() && aStream.Read(aSize, aMemory.GetData());
    aStream.Close();
    if (!read)
        LERROR(u"Create failure. Could not read file.");
    return read;
}

// Without a file system the answer is -1, which OpenWholeStream turns into a failure.
int LImage::SymbolicFileSize(const LString& aPath)
{
    LIFileSystem* fileSystem = LIFileSystem::Get();
    return fileSystem ? fileSystem->GetFileSize(aPath, true) : -1;
}
