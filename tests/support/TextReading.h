// How a reader sees text on the screen, read back from the back buffer: the
// contrast of the letters against the pixels round them (the relative
// luminance contrast ratio of sRGB colours, 1 to 21) and the rows of
// background between one line and the next.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class LTextArea;

namespace textreading {

// Relative luminance of a 0xRRGGBB pixel, 0 (black) to 1 (white).
double Luminance(uint32_t aPixel);
// Contrast ratio of two pixels: (lighter + 0.05) / (darker + 0.05).
double Contrast(uint32_t aA, uint32_t aB);

struct Reading {
    // Pixels of the letters' colour that the text drew.
    int letterPixels = 0;
    // The worst pair: the letter pixel nearest the surrounding colours
    // against the pixel touching a letter (sides or corners) nearest the
    // letters' colour.
    double contrast = 0.0;
    // Runs of screen rows [first, last] in which the text changed the
    // picture, top first: one for each line that stands apart.
    std::vector<std::pair<int, int>> lines;
    // The fewest rows of background (the picture as it is without the text)
    // between two of those runs; -1 with fewer than two.
    int gap = -1;

    std::string Describe() const;
};

// Reads the text areas where they stand: aDraw draws a frame of no time
// (the fixture's) and is run twice, with the areas and with them hidden.
// Letter pixels are pixels of aLetter's colour (each channel within 8) that
// the text drew; the rows read run from a little above the first line to a
// little below the last line of every area.
Reading Read(const std::vector<LTextArea*>& aAreas, uint32_t aLetter, const std::function<void()>& aDraw);

} // namespace textreading
