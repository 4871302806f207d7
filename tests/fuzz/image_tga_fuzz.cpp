// TGA files: read the bytes as a file of that size, then read every pixel
// and cut a sub-image, as sprites do.
#include "FuzzSupport.h"

#include "LImageTGA.h"
#include "LRectangle.h"
#include "stdlib/LMemoryStream.h"

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    LMemoryStream file(4, -1);
    file.CreateFromBuffer(static_cast<int>(aSize), apData);
    LImageTGA image;
    if (!image.Create(file, static_cast<int>(aSize)))
        return;
    for (int y = 0; y < image.GetHeight() && y < 64; ++y)
        for (int x = 0; x < image.GetWidth() && x < 64; ++x)
            image.GetPixel(x, y);
    LImage tile;
    const int width = image.GetWidth() < 8 ? image.GetWidth() : 8;
    const int height = image.GetHeight() < 8 ? image.GetHeight() : 8;
    image.GetSubImage(LRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), width, height, tile);
}

} // namespace

VEXA_FUZZ_TARGET(Step)
