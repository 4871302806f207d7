/*
 * Sets the scale and blend that concrete fonts start from.
 */
#include "Gdi/LIFont.h"

LIFont::LIFont() : fScale(1.0f, 1.0f), fBlend(1.0f) {}

LIFont::~LIFont() = default;
