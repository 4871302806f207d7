// LImageBMP: an image read from a 24-bit uncompressed BMP file into image
// format 3 (the file's byte order is the image's). Rows are stored bottom
// first and padded to a multiple of 4 bytes; files stored top first
// (negative height) are refused.
#pragma once

#include "LImage.h"

class LImageBMP : public LImage
{
public:
    LString ToString() const override;

    // Reads a BMP file of aSize bytes from aStream; false, the image empty,
    // when the file is not one this reader takes or is damaged.
    bool Create(LIStream& aStream, int aSize);
    // The file at a symbolic path.
    bool Create(const LString& aPath);
    using LImage::Create;
};
