/*
 * Cuts a font image into one sprite and one aspect per character, then measures and draws text
 * from these two tables. The constructor runs Setup, which finds or makes the texture and passes
 * the image on to CreateGlyphs. An aspect is the advance divided by fSize, so a width on screen is
 * aspect x fSize x fScale.x, and measuring and drawing must both keep to that formula. The sprites
 * are shared by all drawing calls, which set position, scale and blend anew each time.
 */
#include "Gdi/LFontRaster.h"

#include "Gdi/LRenderer.h"
#include "Gdi/LSprite.h"
#include "LImage.h"
#include "Render/LTextureManager.h"
#include "container/LFloat.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

namespace {

// Glyph tables are keyed by character code; with this many slots every
// printable ASCII character has a slot of its own.
constexpr int kGlyphSlots = 128;
constexpr float kUndecodedSize = 12.0f;

// Other covers every pixel that is neither marker colour; it ends a run and is passed over in the
// search for the next glyph.
enum class Marker
{
    White,
    Black,
    Other,
};

Marker MarkerAt(const LImage& aImage, int aX, int aY)
{
    const LColor colour = aImage.GetPixel(aX, aY);
    // The comparisons are exact: a slightly transparent or off-white pixel counts as Other and
    // would cut a run short.
    if (colour.a != 1.0f)
        return Marker::Other;
    if (colour.r == 1.0f && colour.g == 1.0f && colour.b == 1.0f)
        return Marker::White;
    if (colour.r == 0.0f && colour.g == 0.0f && colour.b == 0.0f)
        return Marker::Black;
    return Marker::Other;
}

// T must be the type the values were added as, because the table keeps only untyped pointers. The
// array of pointers is freed here as well, and stays null for an empty table.
template <typename T>
void DeleteValues(LTableUInt& aTable)
{
    void** values = nullptr;
    const int count = aTable.GetCount();
    if (count > 0 && aTable.GetArrayOfData(&values)) {
        for (int i = 0; i < count; ++i)
            delete static_cast<T*>(values[i]);
    }
    delete[] values;
    aTable.Clear();
}

} // namespace

LFontRaster::LFontRaster(const LString& aId, const LString& aCharacters, LImage* apImage, int aRowHeight)
    : fAspects(kGlyphSlots), fSprites(kGlyphSlots), fCharacters(aCharacters), fSize(kUndecodedSize),
      fPosition(0.0f, 0.0f), fTexture(0)
{
    Setup(aId, apImage, aRowHeight);
    // fBlend is inherited, so it cannot be set in the initializer list.
    fBlend = 1.0f;
}

LFontRaster::~LFontRaster()
{
    DeleteValues<LSprite>(fSprites);
    DeleteValues<LFloat>(fAspects);
}

LString LFontRaster::ToString() const
{
    return FormatDump("LFontRaster", this);
}

bool LFontRaster::Setup(const LString& aId, LImage* apImage, int aRowHeight)
{
    LTextureManager* textures = LTextureManager::Get();
    if (textures != nullptr) {
        // A texture already registered under the id is reused, but the markers are still decoded
        // from apImage, so the two must have the same layout.
        fTexture = textures->GetHandle(aId);
        if (fTexture == 0 && apImage != nullptr)
            fTexture = textures->CreateTexture(aId, apImage);
    }
    if (fTexture == 0) {
        LERROR(u"LFontRaster setup failure.");
        return false;
    }
    return CreateGlyphs(apImage, aRowHeight);
}

bool LFontRaster::CreateGlyphs(LImage* apImage, int aRowHeight)
{
    // A row needs its marker row and at least one glyph row.
    if (apImage == nullptr || aRowHeight < 2)
        return true;
    // The marker row is not part of the glyph: a row height of 17 gives a size of 16.
    fSize = static_cast<float>(aRowHeight - 1);
    const int width = apImage->GetWidth();
    const int height = apImage->GetHeight();
    // The scan position lives outside the loop and only moves forward, so the characters must be
    // listed in the order of their glyphs in the image. These start values make the first pass
    // step to row 0 and column 0.
    int x = -1;
    int row = -1;
    bool nextRow = true;
    for (int i = 0; i < fCharacters.GetLength(); ++i) {
        const char16_t code = fCharacters.GetChars()[i];
        int start = -1;
        int y = 0;
        // Find the glyph's white run, from this row on.
        bool found = false;
        // Each pass scans the rest of one text row. Reaching the right edge asks for the next row,
        // and running past the bottom leaves found false, which ends the decoding and leaves the
        // remaining characters without a glyph.
        while (!found) {
            if (nextRow) {
                nextRow = false;
                x = -1;
                ++row;
            }
            y = row * aRowHeight;
            if (y >= height)
                break;
            start = -1;
            while (true) {
                ++x;
                if (x >= width) {
                    nextRow = true;
                    break;
                }
                const Marker marker = MarkerAt(*apImage, x, y);
                if (marker == Marker::Black) {
                    start = x;
                } else if (marker == Marker::White) {
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            break;

        const int left = x;
        if (start < 0)
            start = left;
        // The width test comes first so that no pixel beyond the row is read; a run touching the
        // right edge ends at width.
        while (x < width && MarkerAt(*apImage, x, y) == Marker::White)
            ++x;
        const int right = x;
        while (x < width && MarkerAt(*apImage, x, y) == Marker::Black)
            ++x;
        // Example for row height 17 in row 0, with black at column 4, white at 5 to 9, black at 10
        // and 11: start is 4, left 5, right 10 and end 12. The aspect is 5 / 16 = 0.3125, the
        // corners are (4, 1) and (11, 16), both inside the glyph, and the centre is (1, 0). The
        // next search begins at column 13, so one column must separate neighbouring glyphs.
        const int end = x;

        LFloat* aspect = LNEW LFloat(static_cast<float>(right - left) / fSize);
        if (aspect == nullptr || !fAspects.Add(code, aspect)) {
            LERROR(u"Add failure.");
            delete aspect;
            // The markers of this character are already consumed, so going on keeps the following
            // characters matched to their own glyphs.
            continue;
        }
        LSprite* sprite = LNEW LSprite();
        if (sprite == nullptr)
            continue;
        const char16_t id[2] = {code, 0};
        sprite->SetId(LString(id));
        const LVector2 topLeft(static_cast<float>(start), static_cast<float>(y + 1));
        const LVector2 bottomRight(static_cast<float>(end - 1), static_cast<float>(y + aRowHeight - 1));
        sprite->SetTexture(fTexture, &topLeft, &bottomRight);
        sprite->SetCenter(static_cast<float>(left - start), 0.0f);
        if (!fSprites.Add(code, sprite)) {
            LERROR(u"Add failure.");
            delete sprite;
        }
    }
    return true;
}

bool LFontRaster::Aspect(char16_t aChar, float& aOut) const
{
    void* value = nullptr;
    if (!fAspects.Get(aChar, &value) || value == nullptr)
        return false;
    aOut = static_cast<LFloat*>(value)->value;
    return true;
}

LSprite* LFontRaster::GetGlyph(char16_t aChar) const
{
    void* value = nullptr;
    if (!fSprites.Get(aChar, &value))
        return nullptr;
    return static_cast<LSprite*>(value);
}

int LFontRaster::GetAlignment()
{
    LERROR(u"GetAlignment not yet implemented.");
    return 0;
}

bool LFontRaster::SetAlignment(int)
{
    LERROR(u"SetAlignment not yet implemented.");
    return false;
}

float LFontRaster::GetCharWidth(char16_t aChar)
{
    float aspect = 0.0f;
    if (!Aspect(aChar, aspect)) {
        LERROR(LString(u"Could not find aspect for char: ") + static_cast<int>(aChar));
        return 0.0f;
    }
    // An aspect of 0.3125 at size 16 and x scale 2 gives 10.
    return aspect * fSize * fScale.x;
}

float LFontRaster::GetStringWidth(const LString& aText)
{
    float width = 0.0f;
    const char16_t* chars = aText.GetChars();
    for (int i = 0; i < aText.GetLength(); ++i) {
        float aspect = 0.0f;
        if (!Aspect(chars[i], aspect)) {
            LERROR(LString(u"Could not find width for char: ") + static_cast<int>(chars[i]));
            // One unknown character makes the whole width 0, not the sum so far.
            return 0.0f;
        }
        width += aspect * fSize * fScale.x;
    }
    return width;
}

bool LFontRaster::Render(LRenderer* apRenderer, const LString& aText)
{
    // The pen is a copy, so drawing leaves fPosition alone and the next call starts at the same
    // place.
    LVector2 pen = fPosition;
    const char16_t* chars = aText.GetChars();
    for (int i = 0; i < aText.GetLength(); ++i) {
        const char16_t code = chars[i];
        LSprite* sprite = GetGlyph(code);
        if (sprite == nullptr) {
            LERROR(LString(u"Render failure. Could not find sprite for char: ") + static_cast<int>(code));
            // Characters before the failing one have already been rendered by now.
            return false;
        }
        // A repeated character uses the same sprite again, so it has to be placed and rendered
        // within one pass of the loop.
        sprite->SetPosition(pen);
        sprite->SetScale(fScale);
        float aspect = 0.0f;
        if (!Aspect(code, aspect)) {
            LERROR(LString(u"Render failure. Could not find aspect for char: ") + static_cast<int>(code));
            return false;
        }
        sprite->SetBlend(fBlend);
        if (!sprite->Render(apRenderer)) {
            LERROR(u"Render failure.");
            return false;
        }
        // The pen moves by the advance, not by the sprite's width, so overhanging parts may
        // overlap the neighbours.
        pen.x += aspect * fSize * fScale.x;
    }
    return true;
}

bool LFontRaster::Render(LRenderer* apRenderer, char16_t aChar)
{
    LSprite* sprite = GetGlyph(aChar);
    if (sprite == nullptr) {
        LERROR(LString(u"Render failure. Could not find sprite for char: ") + static_cast<int>(aChar));
        return false;
    }
    sprite->SetPosition(fPosition);
    sprite->SetScale(fScale);
    sprite->SetBlend(fBlend);
    // A single character needs no aspect, since no pen moves on after it.
    return apRenderer != nullptr && apRenderer->RenderSprite(sprite);
}

bool LFontRaster::SetBlend(float aBlend)
{
    // Blend, position and scale are only stored by the setters; they reach a sprite when it is
    // next drawn, while measuring uses a new x scale at once.
    fBlend = aBlend;
    return true;
}

bool LFontRaster::SetPosition(const LVector2& aPosition)
{
    fPosition = aPosition;
    return true;
}

bool LFontRaster::SetPosition(float aX, float aY)
{
    fPosition.Set(aX, aY);
    return true;
}

bool LFontRaster::SetScale(const LVector2& aScale)
{
    fScale = aScale;
    return true;
}

bool LFontRaster::SetScale(float aX, float aY)
{
    fScale.Set(aX, aY);
    return true;
}

bool LFontRaster::SetScale(float aScale)
{
    fScale.Set(aScale, aScale);
    return true;
}
