// LFontRaster: a bitmap font. One image holds the glyphs of a list of
// characters in text rows of equal height; the top pixel row of each text
// row is a marker row whose runs of white pixels give each glyph's advance
// and whose black pixels give the parts of its image that reach past the
// advance on either side. The markers are decoded once; the image becomes
// one texture (registered under the font's id) and each character one
// sprite cut from it, which the font places and draws itself.
//
// A character without a glyph (none in the list, no marker left, or the
// texture could not be made) is reported whenever it is measured or drawn.
#pragma once

#include "Gdi/LIFont.h"
#include "container/LTableUInt.h"

class LImage;
class LSprite;

class LFontRaster : public LIFont
{
public:
    // The image stays the caller's; the font keeps only its texture.
    LFontRaster(const LString& aId, const LString& aCharacters, LImage* apImage, int aRowHeight);
    // Deletes the sprites (releasing their locks on the texture) and the
    // advances.
    ~LFontRaster() override;

    // "[LFontRaster <address>]"
    LString ToString() const override;

    // Not implemented: logs "GetAlignment not yet implemented.", 0.
    int GetAlignment() override;
    float GetBlend() override { return fBlend; }
    LVector2 GetScale() override { return fScale; }
    // Row height - 1 once decoded; 12 before.
    float GetSize() override { return fSize; }
    float GetStringWidth(const LString& aText) override;
    float GetCharWidth(char16_t aChar) override;
    bool Render(LRenderer* apRenderer, const LString& aText) override;
    bool Render(LRenderer* apRenderer, char16_t aChar) override;
    // Not implemented: logs "SetAlignment not yet implemented.", false.
    bool SetAlignment(int aAlignment) override;
    bool SetBlend(float aBlend) override;
    bool SetPosition(const LVector2& aPosition) override;
    bool SetPosition(float aX, float aY) override;
    bool SetScale(const LVector2& aScale) override;
    bool SetScale(float aX, float aY) override;
    bool SetScale(float aScale) override;

    // The texture registered under the id (or one made from the image under
    // it), then the glyphs; false when there is no texture.
    bool Setup(const LString& aId, LImage* apImage, int aRowHeight);
    // Decodes the marker rows into advances and glyph sprites. Always true;
    // a row height below 2 decodes nothing.
    bool CreateGlyphs(LImage* apImage, int aRowHeight);

    const LString& GetCharacters() const { return fCharacters; }
    unsigned int GetTextureHandle() const { return fTexture; }
    // The glyph's sprite, or null.
    LSprite* GetGlyph(char16_t aChar) const;
    const LVector2& GetPosition() const { return fPosition; }

private:
    // The advance / size of the character; false when it has none.
    bool Aspect(char16_t aChar, float& aOut) const;

    LTableUInt fAspects;
    LTableUInt fSprites;
    LString fCharacters;
    float fSize;
    LVector2 fPosition;
    unsigned int fTexture;
};
