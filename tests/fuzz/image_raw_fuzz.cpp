// The raw image record: read it, read its pixels and write it back.
#include "FuzzSupport.h"

#include "LImage.h"
#include "stdlib/LMemoryStream.h"

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(aSize), apData);
    LImage image;
    if (!image.Read(stream))
        return;
    for (int y = 0; y < image.GetHeight() && y < 64; ++y)
        for (int x = 0; x < image.GetWidth() && x < 64; ++x)
            image.GetPixel(x, y);
    LMemoryStream written(64, -1);
    image.Write(written);
}

} // namespace

VEXA_FUZZ_TARGET(Step)
