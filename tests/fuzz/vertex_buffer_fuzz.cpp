// Vertex-buffer records as meshes embed them: read one, address its
// vertices within its data, as the mesh code does, and write it back.
#include "FuzzSupport.h"

#include "Render/LVertexBuffer.h"
#include "stdlib/LMemoryStream.h"

#include <cstring>

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(aSize), apData);
    LVertexBuffer buffer;
    if (!buffer.Read(stream))
        return;
    const int stride = LVertexBuffer::StrideOf(buffer.GetFormat());
    if (stride > 0 && buffer.GetByteSize() > 0) {
        const int vertices = buffer.GetByteSize() / stride;
        for (int i = 0; i < vertices && i < 256; ++i) {
            float position[3];
            std::memcpy(position, buffer.GetItem(i), sizeof position);
        }
    }
    LMemoryStream written(64, -1);
    buffer.Write(written);
}

} // namespace

VEXA_FUZZ_TARGET(Step)
