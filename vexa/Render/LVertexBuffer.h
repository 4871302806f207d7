// LVertexBuffer: the engine's typed vertex array in system memory, in one of
// seven vertex formats. Every format starts a vertex with its position (three
// floats), so code that walks vertices reads the position at the vertex start.
//
// Formats and strides: 1 position (12), 2 position, colour (28), 3 position,
// texture coordinates (20), 4 position, normal, colour (40), 5 position,
// normal, texture coordinates (32), 6 position, normal, colour, texture
// coordinates (48), 7 position, normal (24); 0 means none.
#pragma once

#include "object/LIObject.h"

class LVertexBuffer : public LIObject
{
public:
    static constexpr int kFormatCount = 8;

    LVertexBuffer();
    ~LVertexBuffer() override;
    LVertexBuffer(const LVertexBuffer&) = delete;
    LVertexBuffer& operator=(const LVertexBuffer&) = delete;

    // Copies aCount vertices of aFormat from apData. A null pointer, a count
    // below 1 or a format outside 1..7 is reported and keeps the contents.
    bool Create(int aFormat, const void* apData, int aCount);
    // Sets format, stride, count and byte size and replaces the data by an
    // uninitialised block, filled through GetBuffer.
    bool Allocate(int aFormat, int aCount);
    // Changes only the vertex count; byte size and data stay.
    bool SetCount(int aCount);
    // The data; null with a report when there is none.
    void* GetBuffer();
    // The vertex at aIndex (not compared with the count); null when the
    // format is not 1..7 or there is no data.
    void* GetItem(int aIndex);
    int GetFormat() const { return fFormat; }
    int GetStride() const { return fStride; }
    int GetCount() const { return fCount; }
    int GetByteSize() const { return fByteSize; }

    // Bytes per vertex of a format; 0 outside 1..7.
    static int StrideOf(int aFormat);
    // The device's flexible-vertex-format code of a format (position 0x002,
    // normal 0x010, diffuse colour 0x040, one texture coordinate pair
    // 0x100); 0 outside 1..7.
    static unsigned int LayoutOf(int aFormat);

    // Record: format, stride, count, byte size (signed 32-bit each), then the
    // byte-size data bytes. Read takes the fields as they come.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    LString ToString() const override;

private:
    int fFormat;
    int fStride;
    int fCount;
    int fByteSize;
    char* fpData;
};
