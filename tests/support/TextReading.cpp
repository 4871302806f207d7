/*
 * Measures how readable drawn text is by comparing two frames, one drawn with the text areas and
 * one with them hidden. Pixels that differ were drawn by the text, and those near the font's
 * letter colour count as letters. Faults collects the areas from the display tree, takes both
 * frames through the caller's drawing function, measures each area with Compare and turns poor
 * readings into messages; Read does the same for areas the caller names. Visibility changed for
 * the second frame is put back before anything is measured. The graphics device must exist, and
 * the frames must really be drawn.
 */
#include "TextReading.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontRaster.h"
#include "Gdi/LIFont.h"
#include "Gdi/LTextArea.h"
#include "LImage.h"
#include "LRectangle.h"
#include "LVector2.h"
#include "Render/LGraphicsDX9.h"
#include "Render/LTextureManager.h"
#include "TestText.h"
#include "container/LColor.h"
#include "container/LPropertyList.h"
#include "stdlib/LIFileSystem.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

namespace textreading {

namespace {

// Screen::At has the row width 800 written into it, so a change here must be made there too, or
// pixels are fetched from the wrong rows.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Columns and rows read round the lines' boxes: a letter's edge may reach
// past its advance, and the pixels touching a letter lie a row above or
// below its line.
constexpr int kMarginX = 3;
constexpr int kMarginY = 1;
// The least contrast a text must keep, and the fewest rows between lines.
constexpr double kLeastContrast = 4.5;
constexpr int kLeastGap = 2;
// Below this blend a text shows nothing a player can see.
constexpr float kUnseen = 0.02f;

// Turns one 0 to 255 sRGB channel into linear light, 0 to 1. The curve is straight near black: 10
// gives 0.039 and is divided by 12.92, while 11 gives 0.043 and takes the power branch.
double Channel(int aValue)
{
    const double c = aValue / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Compares the three colour bytes one by one and ignores the top byte. The tolerance is inclusive:
// with 8, 0xFFFFFF is near 0xF7F7F7 (255 - 247 = 8) but not near 0xF6FFFF.
bool Near(uint32_t aA, uint32_t aB, int aTolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((aA >> shift) & 0xFF) - int((aB >> shift) & 0xFF)) > aTolerance)
            return false;
    return true;
}

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
};

// Keeps pixel lookups inside the frame. A box wholly off the screen comes out inverted, not
// zeroed: left 810, right 850 becomes left 810, right 800, and loops from left to right then run
// no times.
Box Clip(Box aBox)
{
    aBox.left = std::max(aBox.left, 0);
    aBox.top = std::max(aBox.top, 0);
    aBox.right = std::min(aBox.right, kScreenWidth);
    aBox.bottom = std::min(aBox.bottom, kScreenHeight);
    return aBox;
}

// The boxes of an area's lines on the screen, each as wide as its letters
// and as high as the font, not clipped.
std::vector<Box> LineBoxes(LTextArea* apArea)
{
    std::vector<Box> boxes;
    LIFont* font = apArea->GetFont();
    if (font == nullptr)
        return boxes;
    // Laid out before the lines are read below, since the boxes are built from the area's broken
    // lines and not from its raw text.
    apArea->LayoutText();
    const LVector2 at = apArea->GetGlobalPosition();
    const LVectorString& lines = apArea->GetLines();
    for (int i = 0; i < lines.GetCount(); ++i) {
        // Rounded outwards so that no partly covered pixel is lost: with y 10.5, line height 20
        // and font size 16, the second line spans 30.5 to 46.5 and its box runs from row 30 up to,
        // not including, 47.
        const float top = at.y + i * apArea->GetLineHeight();
        boxes.push_back({int(std::floor(at.x)), int(std::floor(top)),
                         int(std::ceil(at.x + font->GetStringWidth(lines[i]))),
                         int(std::ceil(top + font->GetSize()))});
    }
    return boxes;
}

Box Around(const std::vector<LTextArea*>& aAreas)
{
    // Starts inside out so that the first line sets all four sides. With no lines at all it stays
    // inverted (left 800, right 0), which Compare recognises as nothing to read.
    Box block{kScreenWidth, kScreenHeight, 0, 0};
    for (LTextArea* area : aAreas) {
        if (area == nullptr)
            continue;
        for (const Box& line : LineBoxes(area)) {
            block.left = std::min(block.left, line.left - kMarginX);
            block.top = std::min(block.top, line.top - kMarginY);
            block.right = std::max(block.right, line.right + kMarginX);
            block.bottom = std::max(block.bottom, line.bottom + kMarginY);
        }
    }
    return Clip(block);
}

// Records each area's own visibility before hiding it, because some may already be hidden. The
// list must hold no null, and Show needs the same list in the same order to put the flags back.
void Hide(const std::vector<LTextArea*>& aAreas, std::vector<bool>& aShown)
{
    aShown.clear();
    for (LTextArea* area : aAreas) {
        aShown.push_back(area->IsLocalVisible());
        area->SetVisible(false);
    }
}

void Show(const std::vector<LTextArea*>& aAreas, const std::vector<bool>& aShown)
{
    for (size_t i = 0; i < aAreas.size(); ++i)
        aAreas[i]->SetVisible(aShown[i]);
}

// The list must not be empty, as the found element is dereferenced at once; Compare checks this
// before each call.
uint32_t WorstOf(const std::vector<uint32_t>& aPixels, bool aLightest)
{
    auto byLuminance = [](uint32_t a, uint32_t b) { return Luminance(a) < Luminance(b); };
    return aLightest ? *std::max_element(aPixels.begin(), aPixels.end(), byLuminance)
                     : *std::min_element(aPixels.begin(), aPixels.end(), byLuminance);
}

// A text in a group that clips what it draws (a scroll area) is read when
// it stands wholly inside the clip; one that is scrolled out of the view,
// even in part, waits for the player to scroll it in.
void Walk(LIDisplayObject* apObject, const std::string& aPath, const LRectangle* apClip,
          std::vector<std::pair<LTextArea*, std::string>>& aFound)
{
    // An object that is not drawn ends the walk here, so nothing below it is looked at either.
    if (apObject == nullptr || !apObject->IsActive() || !apObject->IsVisible() || apObject->GetBlend() <= kUnseen)
        return;
    const std::string path = aPath.empty() ? Narrow(apObject->GetId()) : aPath + "/" + Narrow(apObject->GetId());
    // The path is compared, not the id, so only a direct member of the root is left out; a group
    // of that id deeper in the tree has a longer path and is still walked.
    if (path == "cursorgroup")
        return;
    LRectangle own;
    // An object's own clip replaces the one handed down rather than being intersected with it. The
    // pointer to the local rectangle stays valid because it is used only in this call and the
    // calls nested in it.
    const LRectangle* clip = apObject->GetClipRect(own) ? &own : apClip;
    if (auto* area = dynamic_cast<LTextArea*>(apObject)) {
        if (area->GetFont() == nullptr || area->GetText().GetLength() == 0)
            return;
        // One line sticking out leaves out the whole area. With a clip at y 100 and height 50, a
        // line whose bottom is 150 still fits and one at 151 does not.
        for (const Box& line : LineBoxes(area))
            if (clip != nullptr && (line.left < clip->x || line.top < clip->y || line.right > clip->x + clip->width ||
                                    line.bottom > clip->y + clip->height))
                return;
        aFound.emplace_back(area, path);
        return;
    }
    auto* group = dynamic_cast<LDisplayGroup*>(apObject);
    for (int i = 0; group != nullptr && i < group->GetMemberCount(); ++i)
        Walk(group->GetMemberAt(i), path, clip, aFound);
}

std::string Trimmed(std::string aText)
{
    while (!aText.empty() && (aText.back() == ' ' || aText.back() == '\t'))
        aText.pop_back();
    return aText;
}

} // namespace

// The three weights add up to 1, so white gives 1 and black 0. Green counts about ten times as
// much as blue.
double Luminance(uint32_t aPixel)
{
    return 0.2126 * Channel((aPixel >> 16) & 0xFF) + 0.7152 * Channel((aPixel >> 8) & 0xFF) +
           0.0722 * Channel(aPixel & 0xFF);
}

// The order of the two pixels does not matter. White against black gives 1.05 / 0.05 = 21, equal
// colours give 1, and the added 0.05 keeps the divisor above zero.
double Contrast(uint32_t aA, uint32_t aB)
{
    const double a = Luminance(aA), b = Luminance(aB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Screen ReadBackBuffer()
{
    Screen screen;
    // With drawing skipped the buffer holds no picture of this frame, and comparing it would give
    // meaningless readings, so the test fails here.
    if (compat::testing::DrawingSkipped()) {
        ADD_FAILURE() << "text read from a frame that was not drawn";
        return screen;
    }
    IDirect3DSurface9* surface = LGraphicsDX9::Get()->GetBackBuffer();
    RECT rect{0, 0, kScreenWidth, kScreenHeight};
    D3DLOCKED_RECT locked;
    // A missing or unlockable surface returns an empty screen without failing the test; callers
    // have to check for empty pixels, since At does no range check.
    if (surface == nullptr || FAILED(surface->LockRect(&locked, &rect, D3DLOCK_READONLY)))
        return screen;
    screen.pixels.resize(size_t(kScreenWidth) * size_t(kScreenHeight));
    for (int row = 0; row < kScreenHeight; ++row) {
        // Each row starts at a multiple of the pitch, which can be larger than 800 * 4 bytes when
        // rows are padded.
        const BYTE* p = static_cast<const BYTE*>(locked.pBits) + size_t(row) * size_t(locked.Pitch);
        // Four bytes per pixel, blue first: bytes 10, 20, 30 (hex) become 0x302010. The fourth
        // byte is dropped, so two frames never differ by it alone.
        for (int column = 0; column < kScreenWidth; ++column, p += 4)
            screen.pixels[size_t(row) * size_t(kScreenWidth) + size_t(column)] =
                uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    surface->UnlockRect();
    return screen;
}

std::string Reading::Describe() const
{
    std::ostringstream out;
    out << letterPixels << " letter pixels of " << drawnPixels << " drawn, contrast " << contrast << ", ground " << ground << ", lines";
    for (const auto& line : lines)
        out << " " << line.first << "-" << line.second;
    out << ", gap " << gap;
    return out.str();
}

Reading Compare(const std::vector<LTextArea*>& aAreas, uint32_t aLetter, const Screen& aWith,
                const Screen& aWithout)
{
    Reading reading;
    const Box block = Around(aAreas);
    // The reading returned here holds its defaults: no pixels, contrast 0 and gap -1.
    if (block.right <= block.left || block.bottom <= block.top || aWith.pixels.empty() || aWithout.pixels.empty())
        return reading;

    // A text pixel that matches what lies behind it exactly does not count as drawn, so text in
    // the colour of its background yields no letter pixels.
    auto drawn = [&](int aX, int aY) { return aWith.At(aX, aY) != aWithout.At(aX, aY); };
    const int width = block.right - block.left;
    std::vector<char> isLetter(size_t(width) * size_t(block.bottom - block.top), 0);
    // Answers false outside the block, so the loops below can ask about neighbours of edge pixels.
    // The index is relative to the block: with left 97, top 49 and width 50, pixel (100, 50) is at
    // 1 * 50 + 3 = 53.
    auto letter = [&](int aX, int aY) {
        return aX >= block.left && aY >= block.top && aX < block.right && aY < block.bottom &&
               isLetter[size_t(aY - block.top) * size_t(width) + size_t(aX - block.left)] != 0;
    };
    for (int y = block.top; y < block.bottom; ++y)
        for (int x = block.left; x < block.right; ++x) {
            if (!drawn(x, y))
                continue;
            // Counted before the colour test, so blended edges and outlines are in this number as
            // well. That lets Faults tell a hidden text (nothing drawn) from one in the wrong
            // colour.
            ++reading.drawnPixels;
            if (Near(aWith.At(x, y), aLetter, 8))
                isLetter[size_t(y - block.top) * size_t(width) + size_t(x - block.left)] = 1;
        }

    // Letter pixels and the pixels touching them; which side is lighter
    // decides which of each is the worst.
    std::vector<uint32_t> letters, around;
    // A second pass, because a pixel's right and lower neighbours are flagged only once the first
    // has finished.
    for (int y = block.top; y < block.bottom; ++y)
        for (int x = block.left; x < block.right; ++x) {
            if (!letter(x, y))
                continue;
            letters.push_back(aWith.At(x, y));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < block.left || ny < block.top || nx >= block.right || ny >= block.bottom)
                        continue;
                    // A pixel is added once for each letter pixel it touches, so one beside the
                    // middle of a straight stem is added three times. This weights the average
                    // below but leaves the lightest and darkest unchanged.
                    if (!letter(nx, ny))
                        around.push_back(aWith.At(nx, ny));
                }
        }
    reading.letterPixels = int(letters.size());
    // Leaving here keeps WorstOf and the averages below from working on an empty list.
    if (letters.empty())
        return reading;

    // The ground: the lines' boxes but for the letters and the pixels
    // touching them.
    std::vector<uint32_t> ground;
    for (LTextArea* area : aAreas) {
        if (area == nullptr)
            continue;
        // These boxes have no margins, unlike the block, so the ground is taken only from behind
        // the lines themselves. They still need clipping before pixels are fetched.
        for (Box line : LineBoxes(area)) {
            line = Clip(line);
            for (int y = line.top; y < line.bottom; ++y)
                for (int x = line.left; x < line.right; ++x) {
                    bool near = false;
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        for (int dx = -1; dx <= 1 && !near; ++dx)
                            near = letter(x + dx, y + dy);
                    if (!near)
                        ground.push_back(aWith.At(x, y));
                }
        }
    }
    if (!around.empty()) {
        double letterSum = 0.0, aroundSum = 0.0;
        for (uint32_t p : letters)
            letterSum += Luminance(p);
        for (uint32_t p : around)
            aroundSum += Luminance(p);
        // Averages decide which side is lighter, so a few stray pixels do not turn the comparison
        // round.
        const bool lightLetters = letterSum / letters.size() >= aroundSum / around.size();
        // For light letters the worst case is the darkest letter pixel against the lightest one
        // around. With luminances 0.80 and 0.12 that is 0.85 / 0.17 = 5.0. Dark letters take the
        // opposite ends.
        const uint32_t worstLetter = WorstOf(letters, !lightLetters);
        reading.contrast = Contrast(worstLetter, WorstOf(around, lightLetters));
        if (!ground.empty())
            reading.ground = Contrast(worstLetter, WorstOf(ground, lightLetters));
    }

    // Rows that hold letter pixels, gathered into runs.
    for (int y = block.top; y < block.bottom; ++y) {
        bool any = false;
        for (int x = block.left; x < block.right && !any; ++x)
            any = letter(x, y);
        if (!any)
            continue;
        // A row directly below the last run extends it, any other starts a new one: letter rows
        // 10, 11, 12, 20, 21 become the runs 10-12 and 20-21.
        if (!reading.lines.empty() && reading.lines.back().second == y - 1)
            reading.lines.back().second = y;
        else
            reading.lines.emplace_back(y, y);
    }
    for (size_t i = 1; i < reading.lines.size(); ++i) {
        // Counts only the rows between the runs: 10-12 and 20-21 are 20 - 12 - 1 = 7 apart. The
        // starting value -1 means no gap yet, so it must not enter the minimum.
        const int gap = reading.lines[i].first - reading.lines[i - 1].second - 1;
        reading.gap = reading.gap < 0 ? gap : std::min(reading.gap, gap);
    }
    return reading;
}

Reading Read(const std::vector<LTextArea*>& aAreas, uint32_t aLetter, const std::function<void()>& aDraw)
{
    // Null areas and areas without a font are dropped first, because Hide and Show use each entry
    // unchecked.
    std::vector<LTextArea*> areas;
    for (LTextArea* area : aAreas)
        if (area != nullptr && area->GetFont() != nullptr)
            areas.push_back(area);
    aDraw();
    const Screen with = ReadBackBuffer();
    std::vector<bool> shown;
    Hide(areas, shown);
    aDraw();
    // Shown again before the buffer is read, which is fine because this draws nothing: the buffer
    // still holds the frame without the areas.
    Show(areas, shown);
    const Screen without = ReadBackBuffer();
    return Compare(areas, aLetter, with, without);
}

uint32_t LetterColour(LIFont* apFont)
{
    // Kept for the life of the process and keyed by the texture's id. Only a colour worked out
    // from a picture is stored; a failed lookup returns 0 and is tried again on the next call.
    static std::map<std::string, uint32_t> known;
    auto* raster = dynamic_cast<LFontRaster*>(apFont);
    LTextureManager* textures = LTextureManager::Get();
    LString id;
    if (raster == nullptr || textures == nullptr || !textures->GetId(raster->GetTextureHandle(), id))
        return 0;
    const auto found = known.find(Narrow(id));
    if (found != known.end())
        return found->second;

    // The fonts' folder through the textures' root, which a test that
    // mounts the data root elsewhere (the save games' tests) keeps.
    LString folder;
    LIFileSystem* files = LIFileSystem::Get();
    // The first folder that holds the list wins, since the length test skips the second once one
    // is found.
    for (const char16_t* candidate : {u"//textures/fonts/", u"//dataroot/textures/fonts/"})
        if (folder.GetLength() == 0 && files != nullptr && files->FileExists(LString(candidate) + u"fonts.txt", true))
            folder = LString(candidate);
    LPropertyList list;
    if (folder.GetLength() == 0 || !list.LoadFromFile(folder + u"fonts.txt", true))
        return 0;
    LPropertyList* fonts = list.GetList(LString(u"fonts"));
    for (int i = 0; fonts != nullptr && i < fonts->GetCount(); ++i) {
        LPropertyList* entry = fonts->GetListAt(i);
        bool found = false;
        if (entry == nullptr || entry->GetString(LString(u"id"), &found) != id)
            continue;
        const int rowHeight = entry->GetInt(LString(u"rowheight"), &found);
        LImage* image = nullptr;
        // Heights below 2 are refused: 0 would divide by zero in the loop below, and 1 would skip
        // every row of the picture.
        if (rowHeight < 2 ||
            !LImage::CreateImage(folder + entry->GetString(LString(u"texture"), &found),
                                 &image) ||
            image == nullptr)
            return 0;
        std::map<uint32_t, int> counts;
        for (int y = 0; y < image->GetHeight(); ++y) {
            // The first pixel row of every glyph row is not counted: with a row height of 20, rows
            // 0, 20, 40 and so on.
            if (y % rowHeight == 0)
                continue;
            for (int x = 0; x < image->GetWidth(); ++x) {
                const uint32_t argb = image->GetPixel(x, y).ToARGB();
                if (argb >> 24 == 0xFF)
                    ++counts[argb & 0xFFFFFFu];
            }
        }
        delete image;
        uint32_t colour = 0;
        int most = 0;
        // The map runs in rising colour order and only a larger count replaces the choice, so a
        // tie goes to the lower value and the result is the same on every run. Black is passed
        // over and remains the answer when nothing else was counted.
        for (const auto& [pixel, count] : counts)
            if (pixel != 0 && count > most) {
                colour = pixel;
                most = count;
            }
        known[Narrow(id)] = colour;
        return colour;
    }
    return 0;
}

std::vector<std::pair<LTextArea*, std::string>> DrawnAreas()
{
    std::vector<std::pair<LTextArea*, std::string>> found;
    LDisplayManager* display = LDisplayManager::Get();
    LDisplayGroup* root = display != nullptr ? display->GetRoot() : nullptr;
    // Starts at the root's members with an empty path, so the root's own id never appears in a
    // path.
    for (int i = 0; root != nullptr && i < root->GetMemberCount(); ++i)
        Walk(root->GetMemberAt(i), "", nullptr, found);
    return found;
}

std::vector<std::string> Faults(const std::function<Screen()>& aShot,
                                const std::function<bool(LTextArea*)>& aLeaveOut)
{
    std::vector<std::string> faults;
    std::vector<std::pair<LTextArea*, std::string>> found = DrawnAreas();
    if (aLeaveOut)
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [&](const std::pair<LTextArea*, std::string>& aFound) {
                                       return aLeaveOut(aFound.first);
                                   }),
                    found.end());
    // Returns before any frame is drawn, so aShot is not called when there is nothing to read.
    if (found.empty())
        return faults;
    std::vector<LTextArea*> areas;
    for (const auto& entry : found)
        areas.push_back(entry.first);
    // The pointer lies over what it points at: it is left out of both.
    LDisplayManager* display = LDisplayManager::Get();
    LIDisplayObject* pointer =
        display != nullptr && display->GetRoot() != nullptr ? display->GetRoot()->GetMember(LString(u"cursorgroup"))
                                                            : nullptr;
    // Remembered so that a pointer which was already hidden stays hidden afterwards.
    const bool pointerShown = pointer != nullptr && pointer->IsLocalVisible();
    if (pointer != nullptr)
        pointer->SetVisible(false);
    const Screen with = aShot();
    std::vector<bool> shown;
    Hide(areas, shown);
    const Screen without = aShot();
    Show(areas, shown);
    if (pointer != nullptr)
        pointer->SetVisible(pointerShown);
    // Reported as a fault, because an empty list would look like a screen on which every text is
    // readable.
    if (with.pixels.empty() || without.pixels.empty())
        return {"the screen could not be read"};

    const bool list = std::getenv("VEXA_TEXT_READINGS") != nullptr;
    for (const auto& [area, path] : found) {
        const std::string text = Narrow(area->GetText());
        const std::string name = path + " '" + text + "': ";
        // All areas were hidden together, so one pair of frames serves them all; Compare looks
        // only at the block round this one area.
        const Reading reading = Compare({area}, LetterColour(area->GetFont()), with, without);
        if (list)
            std::cout << "text " << name << reading.Describe() << "\n";
        // A text of nothing but spaces and tabs has no letters to find and would otherwise be
        // reported as having none in its colour.
        bool blank = true;
        for (char c : text)
            blank = blank && (c == ' ' || c == '\t');
        if (blank)
            continue;
        // A text that something drawn after it hides whole (the screen
        // pushed over the one it belongs to) is not on the screen to read.
        if (reading.drawnPixels == 0)
            continue;
        if (reading.letterPixels == 0) {
            faults.push_back(name + "no pixel in its letters' colour");
            continue;
        }
        if (reading.contrast < kLeastContrast)
            faults.push_back(name + "letters at " + std::to_string(reading.contrast) + ":1 against their edge");
        // A ground of 0 means that no such pixel was found, not that the contrast is bad, so it is
        // no fault.
        if (reading.ground > 0.0 && reading.ground < kLeastContrast)
            faults.push_back(name + "letters at " + std::to_string(reading.ground) + ":1 against their ground");
        // Three laid-out lines that give only two runs of rows must touch somewhere. Otherwise the
        // narrowest gap decides; as neighbouring rows join into one run, a measured gap is at
        // least 1, so 1 is the only value that fails.
        if (area->GetLines().GetCount() > 1 && reading.lines.size() < size_t(area->GetLines().GetCount()))
            faults.push_back(name + "lines touch: " + reading.Describe());
        else if (reading.gap >= 0 && reading.gap < kLeastGap)
            faults.push_back(name + "lines " + std::to_string(reading.gap) + " rows apart");
        // Compares the first laid-out line with the whole text. Blanks at the end are ignored on
        // both sides, since losing them cuts off nothing visible.
        if (area->IsFitToWidth() && !area->IsMultiLine() && area->GetLines().GetCount() > 0 &&
            Trimmed(Narrow(area->GetLines()[0])) != Trimmed(text))
            faults.push_back(name + "cut to '" + Narrow(area->GetLines()[0]) + "'");
        // Uses the unclipped boxes, as clipped ones could never lie outside. One message is enough
        // for each area, however many lines stick out.
        for (const Box& line : LineBoxes(area))
            if (line.left < 0 || line.top < 0 || line.right > kScreenWidth || line.bottom > kScreenHeight) {
                faults.push_back(name + "letters off the screen");
                break;
            }
    }
    return faults;
}

std::vector<std::string> Faults(const std::function<void()>& aDraw,
                                const std::function<bool(LTextArea*)>& aLeaveOut)
{
    // The type is spelled out because a bare lambda returning a Screen would also convert to the
    // void() form, making the call below ambiguous. Holding aDraw by reference is enough, as the
    // shot is used only during this call.
    const std::function<Screen()> shot = [&aDraw] {
        aDraw();
        return ReadBackBuffer();
    };
    return Faults(shot, aLeaveOut);
}

} // namespace textreading
