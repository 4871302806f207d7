#include "LImageTGA.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFileStream.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kHeaderSize = 18;
constexpr unsigned char kTopFirst = 0x20;
constexpr unsigned char kRunPacket = 0x80;
constexpr long long kMaxPacket = 128;

// Writes pixels in file order (file row by file row) into the image's rows.
// The place of the next pixel is kept as it moves: a pixel costs a copy of
// its bytes, not a division.
class PixelCursor
{
public:
    PixelCursor(unsigned char* apPixels, int aWidth, int aHeight, int aBytesPerPixel, bool aTopFirst)
        : fpPixels(apPixels), fWidth(aWidth), fHeight(aHeight), fBytesPerPixel(aBytesPerPixel),
          fTopFirst(aTopFirst), fNext(0), fTotal(static_cast<long long>(aWidth) * aHeight), fColumn(0),
          fpAt(RowStart(0))
    {
    }
    bool Done() const { return fNext >= fTotal; }
    // Stores aCount pixels at the next places: the one pixel at apPixels
    // again and again when aRepeat, else aCount pixels one after another.
    // Pixels past the last are dropped. A row's span is copied at once.
    void Put(const unsigned char* apPixels, int aCount, bool aRepeat)
    {
        while (aCount > 0 && !Done())
        {
            const long long span = std::min<long long>(aCount, fWidth - fColumn);
            const long long bytes = span * fBytesPerPixel;
            if (!aRepeat)
            {
                std::memcpy(fpAt, apPixels, static_cast<size_t>(bytes));
                apPixels += bytes;
            }
            else
            {
                // The pixel once, then the filled part copied after itself,
                // doubling, until the span is full.
                std::memcpy(fpAt, apPixels, static_cast<size_t>(fBytesPerPixel));
                long long filled = fBytesPerPixel;
                while (filled < bytes)
                {
                    const long long copy = std::min(filled, bytes - filled);
                    std::memcpy(fpAt + filled, fpAt, static_cast<size_t>(copy));
                    filled += copy;
                }
            }
            aCount -= static_cast<int>(span);
            fNext += span;
            fColumn += span;
            if (fColumn == fWidth)
            {
                fColumn = 0;
                fpAt = Done() ? nullptr : RowStart(fNext / fWidth);
            }
            else
            {
                fpAt += bytes;
            }
        }
    }

private:
    // The first byte of the image row that file row aFileRow fills.
    unsigned char* RowStart(long long aFileRow) const
    {
        if (fTotal == 0)
            return nullptr;
        const long long row = fTopFirst ? aFileRow : fHeight - 1 - aFileRow;
        return fpPixels + row * fWidth * fBytesPerPixel;
    }

    unsigned char* fpPixels;
    long long fWidth;
    long long fHeight;
    int fBytesPerPixel;
    bool fTopFirst;
    long long fNext;
    long long fTotal;
    long long fColumn;
    unsigned char* fpAt;
};

} // namespace

LString LImageTGA::ToString() const
{
    return FormatDump("LImageTGA", this);
}

bool LImageTGA::Create(const LString& aPath)
{
    const int size = SymbolicFileSize(aPath);
    if (size == -1)
    {
        LERROR(LString(u"Create failure. size == -1:") + aPath);
        return false;
    }
    LFileStream stream(aPath, true);
    return Create(stream, size);
}

bool LImageTGA::Create(LIStream& aStream, int aSize)
{
    if (!OpenWholeStream(aStream, aSize))
        return false;
    LMemoryStream data(aSize, 0);
    if (!ReadWholeStream(aStream, aSize, data))
        return false;

    unsigned char header[kHeaderSize];
    if (!data.Read(kHeaderSize, header))
    {
        LERROR(u"Create failure. Could not read header.");
        return false;
    }
    const int idLength = header[0];
    const int colourMapType = header[1];
    const int imageType = header[2];
    const int width = header[12] | (header[13] << 8);
    const int height = header[14] | (header[15] << 8);
    const int depth = header[16];
    const bool topFirst = (header[17] & kTopFirst) != 0;
    if (colourMapType != 0 || (imageType != 2 && imageType != 10))
        return false;
    data.Skip(idLength);
    if (depth != 24 && depth != 32)
    {
        LERROR(u"Create failure. Bit depth not supported.");
        return false;
    }
    const int bytesPerPixel = depth / 8;
    if (!SizeFits(width, height, bytesPerPixel))
    {
        LERROR(u"Create failure. Invalid size.");
        return false;
    }
    // The pixels must be in the file before their buffer is made: all of
    // them uncompressed, and run-length data needs at least one packet of a
    // header and a pixel value per 128 pixels.
    const long long pixelCount = static_cast<long long>(width) * height;
    const long long needed = imageType == 2 ? pixelCount * bytesPerPixel
                                            : (pixelCount + kMaxPacket - 1) / kMaxPacket * (1 + bytesPerPixel);
    if (!data.CanRead(needed))
    {
        LERROR(u"Create failure. Could not read data.");
        return false;
    }
    unsigned char* pixels = LNEW unsigned char[pixelCount * bytesPerPixel];
    if (!pixels)
    {
        LERROR(u"Create failure. Out of memory.");
        return false;
    }

    PixelCursor cursor(pixels, width, height, bytesPerPixel, topFirst);
    // A packet holds at most kMaxPacket pixels; uncompressed data is read in
    // packets of that size too.
    unsigned char packetPixels[kMaxPacket * 4];
    long long left = pixelCount;
    bool complete = true;
    bool reported = false;
    while (complete && !cursor.Done())
    {
        int count = static_cast<int>(std::min(left, kMaxPacket));
        bool run = false;
        if (imageType == 10)
        {
            char packet = 0;
            if (!data.ReadByte(packet))
            {
                // The caller names the file.
                complete = false;
                reported = true;
                break;
            }
            run = (static_cast<unsigned char>(packet) & kRunPacket) != 0;
            count = (packet & 0x7F) + 1;
        }
        complete = data.Read((run ? 1 : count) * bytesPerPixel, packetPixels);
        if (complete)
            cursor.Put(packetPixels, count, run);
        left -= count;
    }
    if (!complete)
    {
        delete[] pixels;
        if (!reported)
            LERROR(u"Create failure. Could not read data.");
        return false;
    }
    Adopt(pixels, width, height, depth == 32 ? 1 : 3);
    return true;
}
