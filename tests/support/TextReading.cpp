#include "TextReading.h"

#include "Gdi/LIFont.h"
#include "Gdi/LTextArea.h"
#include "LVector2.h"
#include "Render/LGraphicsDX9.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace textreading {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Rows and columns read round the lines' boxes: a letter's edge may reach
// past its advance and above its line.
constexpr int kMargin = 3;

double Channel(int aValue)
{
    const double c = aValue / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

bool Near(uint32_t aA, uint32_t aB, int aTolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((aA >> shift) & 0xFF) - int((aB >> shift) & 0xFF)) > aTolerance)
            return false;
    return true;
}

struct Block {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int aX, int aY) const { return pixels[size_t(aY - y) * size_t(width) + size_t(aX - x)]; }
};

// One read of the back buffer for the whole block.
bool ReadBlock(Block& aBlock)
{
    if (compat::testing::DrawingSkipped()) {
        ADD_FAILURE() << "text read from a frame that was not drawn";
        return false;
    }
    IDirect3DSurface9* surface = LGraphicsDX9::Get()->GetBackBuffer();
    RECT rect{aBlock.x, aBlock.y, aBlock.x + aBlock.width, aBlock.y + aBlock.height};
    D3DLOCKED_RECT locked;
    if (surface == nullptr || FAILED(surface->LockRect(&locked, &rect, D3DLOCK_READONLY)))
        return false;
    aBlock.pixels.resize(size_t(aBlock.width) * size_t(aBlock.height));
    for (int row = 0; row < aBlock.height; ++row) {
        const BYTE* p = static_cast<const BYTE*>(locked.pBits) + size_t(row) * size_t(locked.Pitch);
        for (int column = 0; column < aBlock.width; ++column, p += 4)
            aBlock.pixels[size_t(row) * size_t(aBlock.width) + size_t(column)] =
                uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    surface->UnlockRect();
    return true;
}

} // namespace

double Luminance(uint32_t aPixel)
{
    return 0.2126 * Channel((aPixel >> 16) & 0xFF) + 0.7152 * Channel((aPixel >> 8) & 0xFF) +
           0.0722 * Channel(aPixel & 0xFF);
}

double Contrast(uint32_t aA, uint32_t aB)
{
    const double a = Luminance(aA), b = Luminance(aB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::string Reading::Describe() const
{
    std::ostringstream out;
    out << letterPixels << " letter pixels, contrast " << contrast << ", lines";
    for (const auto& line : lines)
        out << " " << line.first << "-" << line.second;
    out << ", gap " << gap;
    return out.str();
}

Reading Read(const std::vector<LTextArea*>& aAreas, uint32_t aLetter, const std::function<void()>& aDraw)
{
    Reading reading;
    int left = kScreenWidth, top = kScreenHeight, right = 0, bottom = 0;
    for (LTextArea* area : aAreas) {
        LIFont* font = area != nullptr ? area->GetFont() : nullptr;
        if (font == nullptr)
            continue;
        area->LayoutText();
        const LVector2 at = area->GetGlobalPosition();
        const LVectorString& lines = area->GetLines();
        float width = 0.0f;
        for (int i = 0; i < lines.GetCount(); ++i)
            width = std::max(width, font->GetStringWidth(lines[i]));
        const float height = (lines.GetCount() - 1) * area->GetLineHeight() + font->GetSize();
        left = std::min(left, int(std::floor(at.x)) - kMargin);
        top = std::min(top, int(std::floor(at.y)) - kMargin);
        right = std::max(right, int(std::ceil(at.x + width)) + kMargin);
        bottom = std::max(bottom, int(std::ceil(at.y + height)) + kMargin);
    }
    Block with, without;
    with.x = without.x = std::max(left, 0);
    with.y = without.y = std::max(top, 0);
    with.width = without.width = std::min(right, kScreenWidth) - with.x;
    with.height = without.height = std::min(bottom, kScreenHeight) - with.y;
    if (with.width <= 0 || with.height <= 0)
        return reading;

    aDraw();
    if (!ReadBlock(with))
        return reading;
    std::vector<bool> shown;
    for (LTextArea* area : aAreas) {
        shown.push_back(area->IsLocalVisible());
        area->SetVisible(false);
    }
    aDraw();
    for (size_t i = 0; i < aAreas.size(); ++i)
        aAreas[i]->SetVisible(shown[i]);
    if (!ReadBlock(without))
        return reading;

    auto drawn = [&](int aX, int aY) { return with.At(aX, aY) != without.At(aX, aY); };
    auto letter = [&](int aX, int aY) { return drawn(aX, aY) && Near(with.At(aX, aY), aLetter, 8); };

    // Letter pixels and the pixels touching them; which side is lighter
    // decides which of each is the worst.
    std::vector<uint32_t> letters, around;
    for (int y = with.y; y < with.y + with.height; ++y)
        for (int x = with.x; x < with.x + with.width; ++x) {
            if (!letter(x, y))
                continue;
            letters.push_back(with.At(x, y));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < with.x || ny < with.y || nx >= with.x + with.width || ny >= with.y + with.height)
                        continue;
                    if (!letter(nx, ny))
                        around.push_back(with.At(nx, ny));
                }
        }
    reading.letterPixels = int(letters.size());
    if (!letters.empty() && !around.empty()) {
        double letterSum = 0.0, aroundSum = 0.0;
        for (uint32_t p : letters)
            letterSum += Luminance(p);
        for (uint32_t p : around)
            aroundSum += Luminance(p);
        const bool lightLetters = letterSum / letters.size() >= aroundSum / around.size();
        auto byLuminance = [](uint32_t a, uint32_t b) { return Luminance(a) < Luminance(b); };
        const uint32_t worstLetter = lightLetters ? *std::min_element(letters.begin(), letters.end(), byLuminance)
                                                  : *std::max_element(letters.begin(), letters.end(), byLuminance);
        const uint32_t worstAround = lightLetters ? *std::max_element(around.begin(), around.end(), byLuminance)
                                                  : *std::min_element(around.begin(), around.end(), byLuminance);
        reading.contrast = Contrast(worstLetter, worstAround);
    }

    // Rows the text drew on, gathered into runs.
    for (int y = with.y; y < with.y + with.height; ++y) {
        bool any = false;
        for (int x = with.x; x < with.x + with.width && !any; ++x)
            any = drawn(x, y);
        if (!any)
            continue;
        if (!reading.lines.empty() && reading.lines.back().second == y - 1)
            reading.lines.back().second = y;
        else
            reading.lines.emplace_back(y, y);
    }
    for (size_t i = 1; i < reading.lines.size(); ++i) {
        const int gap = reading.lines[i].first - reading.lines[i - 1].second - 1;
        reading.gap = reading.gap < 0 ? gap : std::min(reading.gap, gap);
    }
    return reading;
}

} // namespace textreading
