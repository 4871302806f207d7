/*
 * Turns a 24-bit BMP file into a top-first image. The path overload finds the file size and makes
 * a stream for the stream overload, which copies the whole file into memory, checks the headers
 * and fills a new pixel buffer row by row. Adopt comes last, so a refusal after the stream has
 * opened leaves the image empty.
 */
#include "LImageBMP.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFileStream.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

int ReadLittle32(const unsigned char* apBytes)
{
    // The lowest byte comes first: 2, 1, 0, 0 gives 2 + 1 * 256 = 258. The bytes are made unsigned
    // so that the top one can be shifted by 24 without overflowing an int.
    return static_cast<int>(static_cast<unsigned int>(apBytes[0]) | static_cast<unsigned int>(apBytes[1]) << 8
                            | static_cast<unsigned int>(apBytes[2]) << 16
                            | static_cast<unsigned int>(apBytes[3]) << 24);
}

} // namespace

LString LImageBMP::ToString() const
{
    return FormatDump("LImageBMP", this);
}

bool LImageBMP::Create(const LString& aPath)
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

bool LImageBMP::Create(LIStream& aStream, int aSize)
{
    if (!OpenWholeStream(aStream, aSize))
        return false;
    LMemoryStream data(aSize, 0);
    if (!ReadWholeStream(aStream, aSize, data))
        return false;

    unsigned char fileHeader[kFileHeaderSize];
    if (!data.Read(kFileHeaderSize, fileHeader))
    {
        LERROR(u"Create failure. Could not read file header.");
        return false;
    }
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
    {
        LERROR(u"Create failure. Bad format.");
        return false;
    }
    const int pixelOffset = ReadLittle32(fileHeader + 10);
    unsigned char info[kInfoHeaderSize];
    if (!data.Read(kInfoHeaderSize, info))
    {
        LERROR(u"Create failure. Could not read info header.");
        return false;
    }
    if (ReadLittle32(info) != kInfoHeaderSize)
    {
        LERROR(u"Create failure. Bad format.");
        return false;
    }
    const int width = ReadLittle32(info + 4);
    const int height = ReadLittle32(info + 8);
    const int bitsPerPixel = info[14] | (info[15] << 8);
    if (bitsPerPixel != 24)
    {
        LERROR(u"Create failure. Only 24-bit files supported.");
        return false;
    }
    // Also refuses the top-first files of negative height.
    if (!SizeFits(width, height, 3))
    {
        LERROR(u"Create failure. Invalid size.");
        return false;
    }
    const int rowBytes = width * 3;
    // Width 5 gives 15 bytes and 1 of padding; width 4 gives 12, where the outer % 4 turns 4 into
    // 0.
    const int padding = (4 - rowBytes % 4) % 4;
    // Every stored row must be in the file before the pixel buffer is made;
    // the last row needs no padding after it.
    data.SetPosition(pixelOffset);
    // 5 x 2 pixels need (15 + 1) * 2 - 1 = 31 bytes. SizeFits did not count the padding, so the
    // product is made in 64 bits.
    if (!data.CanRead((static_cast<long long>(rowBytes) + padding) * height - padding))
    {
        LERROR(u"Create failure. Could not read data.");
        return false;
    }
    unsigned char* pixels = LNEW unsigned char[static_cast<long long>(rowBytes) * height];
    if (!pixels)
    {
        LERROR(u"Create failure. Out of memory.");
        return false;
    }
    for (int row = height - 1; row >= 0; --row)
    {
        if (!data.Read(rowBytes, pixels + static_cast<long long>(row) * rowBytes))
        {
            delete[] pixels;
            LERROR(u"Create failure. Could not read data.");
            return false;
        }
        // The result is not checked, since the last row may end the file without padding.
        data.Skip(padding);
    }
    Adopt(pixels, width, height, 3);
    return true;
}
