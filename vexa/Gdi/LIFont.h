// LIFont: the font that text areas and tooltips draw through. A font draws
// one line of text from its position, glyph after glyph, each advanced by
// the character's width; scale multiplies glyph sizes and advances, blend
// is given to every glyph drawn. Position, scale and blend stay as last
// set: callers set them right before each Render.
#pragma once

#include "LVector2.h"
#include "container/LString.h"
#include "object/LBase.h"

class LRenderer;

class LIFont : public LBase
{
public:
    // Scale (1, 1), blend 1.
    LIFont();
    ~LIFont() override;

    virtual int GetAlignment() = 0;
    virtual float GetBlend() = 0;
    virtual LVector2 GetScale() = 0;
    // The glyph height in pixels.
    virtual float GetSize() = 0;
    // The advance of the whole text.
    virtual float GetStringWidth(const LString& aText) = 0;
    // The advance of one character.
    virtual float GetCharWidth(char16_t aChar) = 0;
    // Draws one line from the position; false at the first character that
    // cannot be drawn (those before it stay drawn).
    virtual bool Render(LRenderer* apRenderer, const LString& aText) = 0;
    virtual bool Render(LRenderer* apRenderer, char16_t aChar) = 0;
    virtual bool SetAlignment(int aAlignment) = 0;
    // Stored as given, without clamping.
    virtual bool SetBlend(float aBlend) = 0;
    virtual bool SetPosition(const LVector2& aPosition) = 0;
    virtual bool SetPosition(float aX, float aY) = 0;
    virtual bool SetScale(const LVector2& aScale) = 0;
    virtual bool SetScale(float aX, float aY) = 0;
    virtual bool SetScale(float aScale) = 0;

protected:
    LVector2 fScale;
    float fBlend;
};
