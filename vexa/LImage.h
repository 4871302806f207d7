// LImage: the engine's in-memory picture, a block of pixel bytes with its
// width, height, row length and pixel format, top row first. Filled by
// Create from a caller's buffer, by the TGA and BMP readers, or from the raw
// image record of a stream, and handed to the texture back end, which copies
// it.
//
// Image formats (bytes of a pixel in memory order): 1 blue, green, red,
// alpha; 2 blue, green, red and a byte without meaning; 3 blue, green, red;
// 4 alpha. 0 while the image is empty.
//
// Raw image record (little-endian): width, height, row bytes, format, byte
// size (signed 32-bit each), then the byte-size pixel bytes as held in memory.
#pragma once

#include "container/LColor.h"
#include "object/LBase.h"
#include "stdlib/LISerializable.h"

class LMemoryStream;
class LRectangle;
class LString;
class LVector2;

class LImage : public LBase, public LISerializable
{
public:
    LImage();
    ~LImage() override;
    LImage(const LImage&) = delete;
    LImage& operator=(const LImage&) = delete;

    LString ToString() const override;

    // Fills the image with a copy of aByteSize bytes from apPixels (the
    // caller keeps its buffer). Refused with "Invalid arg(s)." when the
    // format is outside 1..4, the pointer is null, a size is not positive,
    // the rows are shorter than width times bytes per pixel, or height times
    // row bytes differs from the byte size.
    virtual bool Create(int aWidth, int aHeight, int aRowBytes, int aFormat, const void* apPixels, int aByteSize);
    virtual int GetFormat() const { return fFormat; }
    virtual int GetHeight() const { return fHeight; }
    virtual int GetRowBytes() const { return fRowBytes; }
    // The pixel at the position truncated toward zero.
    virtual LColor GetPixel(const LVector2& aPosition) const;
    // A position outside the image logs "Index out of bounds." and gives a
    // colour of all zeros, as does an image without pixels.
    virtual LColor GetPixel(int aX, int aY) const;
    // Copies the rectangle (truncated toward zero) into aTarget as an image
    // of aWidth x aHeight in this image's format, the rest zero; the parts of
    // the rectangle outside this image or beyond aWidth x aHeight are left
    // out. Answers aTarget.
    virtual LImage& GetSubImage(const LRectangle& aRectangle, int aWidth, int aHeight, LImage& aTarget) const;
    virtual const unsigned char* GetPixels() const { return fpPixels; }
    // The same buffer, for filling in place.
    virtual unsigned char* GetPixels() { return fpPixels; }
    virtual int GetWidth() const { return fWidth; }

    int GetByteSize() const { return fByteSize; }
    int GetBytesPerPixel() const { return fBytesPerPixel; }

    // The raw image record. Read checks the header before it allocates and
    // leaves the image empty on any failure.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    // Loads a TGA or BMP file, chosen by the extension of the symbolic path
    // (ignoring case), into a new image for the caller. *oppImage must be
    // null on entry.
    static bool CreateImage(const LString& aPath, LImage** oppImage);

    // Bytes per pixel of a format; 0 outside 1..4.
    static int BytesPerPixelOf(int aFormat);
    // Whether the numbers describe a buffer: a format of 1..4, positive
    // sizes, rows that hold their pixels and height x row bytes = byte size.
    static bool IsValidLayout(int aWidth, int aHeight, int aRowBytes, int aFormat, int aByteSize);
    // Whether width x height pixels of aBytesPerPixel bytes fit in a buffer
    // whose size is a positive signed 32-bit number.
    static bool SizeFits(int aWidth, int aHeight, int aBytesPerPixel);

protected:
    // The common first steps of the file readers, each false after the
    // reader's failure line. OpenWholeStream opens aStream and, once it is
    // open, empties the image and checks that the stream holds aSize bytes,
    // so no buffer is made for bytes a file does not have. ReadWholeStream
    // then copies them into aMemory (made with capacity aSize) and closes
    // the stream.
    bool OpenWholeStream(LIStream& aStream, int aSize);
    static bool ReadWholeStream(LIStream& aStream, int aSize, LMemoryStream& aMemory);
    // The size of the file at a symbolic path; -1 when it cannot be told.
    static int SymbolicFileSize(const LString& aPath);
    // Back to the empty image.
    void Release();
    // Takes over a new[] buffer laid out as width x bytes per pixel rows.
    void Adopt(unsigned char* apPixels, int aWidth, int aHeight, int aFormat);

private:
    unsigned char* fpPixels;
    int fByteSize;
    int fBytesPerPixel;
    int fWidth;
    int fHeight;
    int fRowBytes;
    int fFormat;
};
