// LImageTGA: an image read from a TGA file, uncompressed (type 2) or
// run-length (type 10) true colour at 24 or 32 bits per pixel, into image
// format 3 or 1 (the file's byte order is the image's). Rows stored bottom
// first are turned top first. A run-length packet that crosses the end of a
// row continues on the next row; nothing is written past the last pixel.
#pragma once

#include "LImage.h"

class LImageTGA : public LImage
{
public:
    LString ToString() const override;

    // Reads a TGA file of aSize bytes from aStream; false, the image empty,
    // when the file is not one this reader takes or is damaged.
    bool Create(LIStream& aStream, int aSize);
    // The file at a symbolic path.
    bool Create(const LString& aPath);
    using LImage::Create;
};
