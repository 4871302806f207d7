// How a reader sees text on the screen, read back from the back buffer: the
// contrast of the letters against the pixels round them and against the
// ground they stand on (the relative luminance contrast ratio of sRGB
// colours, 1 to 21), the rows of background between one line and the next,
// and whether the whole text shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class LIFont;
class LTextArea;

namespace textreading {

// Relative luminance of a 0xRRGGBB pixel, 0 (black) to 1 (white).
double Luminance(uint32_t aPixel);
// Contrast ratio of two pixels: (lighter + 0.05) / (darker + 0.05).
double Contrast(uint32_t aA, uint32_t aB);

// A drawn frame, 800 x 600 pixels as 0xRRGGBB, top row first.
struct Screen
{
    std::vector<uint32_t> pixels;
    uint32_t At(int aX, int aY) const { return pixels[size_t(aY) * 800u + size_t(aX)]; }
};
// The back buffer as it is now; empty (and a failure) when the frame was not
// drawn.
Screen ReadBackBuffer();

struct Reading {
    // Pixels of the letters' colour that the text drew, and all the pixels
    // it changed.
    int letterPixels = 0;
    int drawnPixels = 0;
    // The worst pair: the letter pixel nearest the surrounding colours
    // against the pixel touching a letter (sides or corners) nearest the
    // letters' colour.
    double contrast = 0.0;
    // The same against the ground: the pixels of the lines' boxes (each
    // line as wide as its letters and as high as the font) that lie two
    // pixels or more from every letter, where a dark edge drawn round the
    // letters no longer counts and whatever lies behind the text shows.
    // 0 when the boxes hold no such pixel.
    double ground = 0.0;
    // Runs of screen rows [first, last] that hold letter pixels, top
    // first: one for each line whose letters stand apart from the next.
    std::vector<std::pair<int, int>> lines;
    // The fewest rows without letter pixels between two of those runs; -1
    // with fewer than two.
    int gap = -1;

    std::string Describe() const;
};

// Reads the text areas where they stand: aDraw draws a frame of no time
// (the fixture's) and is run twice, with the areas and with them hidden.
// Letter pixels are pixels of aLetter's colour (each channel within 8) that
// the text drew; the rows read run from a little above the first line to a
// little below the last line of every area.
Reading Read(const std::vector<LTextArea*>& aAreas, uint32_t aLetter, const std::function<void()>& aDraw);
// The same from two frames already read: one with the areas drawn, one
// without them.
Reading Compare(const std::vector<LTextArea*>& aAreas, uint32_t aLetter, const Screen& aWith,
                const Screen& aWithout);

// The colour of a font's letters, from its picture in the sample's font list
// ("//textures/fonts/fonts.txt": the commonest opaque colour of its glyphs
// other than black, black when it has no other); 0 when the font is not in
// the list.
uint32_t LetterColour(LIFont* apFont);

// Every text area with text that the display tree draws now (it and every
// group holding it active, visible and not faded out), in drawing order,
// each with its path of ids from the root. The pointer's group is left out.
std::vector<std::pair<LTextArea*, std::string>> DrawnAreas();

// What keeps a text from being read, for every text area drawn now: aShot
// draws a frame and reads it back, and runs twice, with every area drawn
// and with them all hidden, the pointer (which lies over what it points at)
// hidden in both. One line per fault: "<path> '<text>': " and the
// fault: letters under 4.5:1 against the pixels touching them or against
// their ground, lines less than two rows apart, a one-line text cut short by
// its width, letters off the screen, a text that changes the picture but
// shows no pixel in its letters' colour (blurred, tinted). A text that
// changes nothing (the screen drawn over the one it belongs to hides it) is
// not read.
// With VEXA_TEXT_READINGS set in the environment every area read is listed
// on the standard output. aLeaveOut, when given, names areas not to read (a
// line that is over and fades out).
std::vector<std::string> Faults(const std::function<Screen()>& aShot,
                                const std::function<bool(LTextArea*)>& aLeaveOut = {});
// The same on a fixture's frames: aDraw draws a frame of no time.
std::vector<std::string> Faults(const std::function<void()>& aDraw,
                                const std::function<bool(LTextArea*)>& aLeaveOut = {});

} // namespace textreading
