// Mesh-file bytes written by hand from the record tables, for the tests of
// the mesh readers: little-endian numbers, 1-byte bools, strings as a unit
// count, the UTF-16 units and a zero unit, matrices row by row.
#pragma once

#include "stdlib/LMemoryStream.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace meshbytes {

struct Bytes
{
    std::vector<uint8_t> data;

    Bytes& Raw(const void* apData, size_t aSize)
    {
        const uint8_t* p = static_cast<const uint8_t*>(apData);
        data.insert(data.end(), p, p + aSize);
        return *this;
    }
    Bytes& U32(uint32_t aValue) { return Raw(&aValue, 4); }
    Bytes& I32(int32_t aValue) { return Raw(&aValue, 4); }
    Bytes& F32(float aValue) { return Raw(&aValue, 4); }
    Bytes& Bool(bool aValue)
    {
        data.push_back(aValue ? 1 : 0);
        return *this;
    }
    Bytes& Str(const std::u16string& aText)
    {
        U32(static_cast<uint32_t>(aText.size()));
        for (char16_t unit : aText)
            Raw(&unit, 2);
        const char16_t zero = 0;
        return Raw(&zero, 2);
    }
    // Older-format name: a length, then that many 8-bit bytes.
    Bytes& ByteName(const std::string& aBytes)
    {
        U32(static_cast<uint32_t>(aBytes.size()));
        return Raw(aBytes.data(), aBytes.size());
    }
    Bytes& Matrix(const std::vector<float>& aSixteen)
    {
        for (float value : aSixteen)
            F32(value);
        return *this;
    }
    Bytes& Append(const Bytes& aOther) { return Raw(aOther.data.data(), aOther.data.size()); }
    size_t Size() const { return data.size(); }
};

inline std::vector<float> Translation(float aX, float aY, float aZ)
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, aX, aY, aZ, 1};
}

inline std::vector<float> Identity()
{
    return Translation(0, 0, 0);
}

// HashString (text, 7, case kept).
inline uint32_t NameHash(const std::u16string& aText)
{
    uint32_t hash = 0;
    for (char16_t unit : aText)
        hash = ((hash << 7) | (hash >> 25)) + unit;
    return hash;
}

// Vertex-buffer record; stride, count and byte size follow the data unless
// given (-1 for "as the data says").
inline Bytes VertexRecord(int aFormat, int aStride, const std::vector<float>& aFloats, int aCount = -1,
                          int aByteSize = -1)
{
    Bytes b;
    const int bytes = static_cast<int>(aFloats.size() * 4);
    b.I32(aFormat).I32(aStride).I32(aCount >= 0 ? aCount : (aStride > 0 ? bytes / aStride : 0));
    b.I32(aByteSize >= 0 ? aByteSize : bytes);
    for (float value : aFloats)
        b.F32(value);
    return b;
}

// Index-buffer record of 16-bit (format 1) or 32-bit (format 2) indices.
inline Bytes IndexRecord(int aFormat, const std::vector<uint32_t>& aIndices, int aIndexSize = -1, int aCount = -1,
                         int aByteSize = -1)
{
    Bytes b;
    const int size = aFormat == 1 ? 2 : 4;
    const int count = static_cast<int>(aIndices.size());
    b.I32(aFormat).I32(aIndexSize >= 0 ? aIndexSize : size).I32(aCount >= 0 ? aCount : count);
    b.I32(aByteSize >= 0 ? aByteSize : size * count);
    for (uint32_t index : aIndices) {
        if (size == 2) {
            const uint16_t narrow = static_cast<uint16_t>(index);
            b.Raw(&narrow, 2);
        } else {
            b.U32(index);
        }
    }
    return b;
}

// Material record: ambient, diffuse, emissive (r, g, b, a), power, specular,
// texture name.
inline Bytes MaterialRecord(const std::u16string& aTexture = u"", float aPower = 4.0f)
{
    Bytes b;
    for (float v : {0.1f, 0.2f, 0.3f, 0.4f})
        b.F32(v); // ambient
    for (float v : {0.5f, 0.6f, 0.7f, 0.8f})
        b.F32(v); // diffuse
    for (float v : {0.9f, 0.0f, 0.25f, 1.0f})
        b.F32(v); // emissive
    b.F32(aPower);
    for (float v : {0.75f, 0.5f, 0.25f, 0.125f})
        b.F32(v); // specular
    b.Str(aTexture);
    return b;
}

inline LMemoryStream* Stream(const Bytes& aBytes)
{
    LMemoryStream* stream = new LMemoryStream(static_cast<int>(aBytes.Size()), 16);
    stream->CreateFromBuffer(static_cast<int>(aBytes.Size()), aBytes.data.data());
    return stream;
}

// The bytes a stream holds after writing from its start.
inline std::vector<uint8_t> Written(LMemoryStream& aStream)
{
    const uint8_t* data = reinterpret_cast<const uint8_t*>(aStream.GetData());
    return std::vector<uint8_t>(data, data + aStream.GetPosition());
}

} // namespace meshbytes
