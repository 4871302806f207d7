/*
 * Breaks a text into lines and draws them one below the other with a font. Changes of text, width
 * or fitting mode only mark the layout as stale; Render calls LayoutText, which rebuilds the lines
 * once and keeps them for later frames. LayoutText calls BuildLine repeatedly, each call starting
 * where the last one ended. Create has to supply the font before anything can be drawn.
 */
#include "Gdi/LTextArea.h"

#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "stdlib/LLog.h"

#include <cmath>

LTextArea::LTextArea()
    : fFitToWidth(false), fMultiLine(false), fpFont(nullptr), fLineHeight(0.0f), fHeight(0.0f), fWidth(0.0f),
      fLayoutDirty(true)
{
}

LTextArea::~LTextArea() = default;

LString LTextArea::ToString() const
{
    return FormatDump("LTextArea", this);
}

// Resets layout settings and character sets but keeps a text set earlier. The line height is
// worked out once from the scale of this moment: size 12 at a vertical scale of 1.5 gives 18, and
// a later change of scale does not alter it.
bool LTextArea::Create(LIFont* apFont)
{
    if (apFont == nullptr) {
        LERROR(u"Create failure. NULL arg.");
        return false;
    }
    fpFont = apFont;
    fFitToWidth = false;
    fMultiLine = false;
    LVector2 scale;
    GetLocalScale(scale);
    fLineHeight = fpFont->GetSize() * scale.y;
    fHeight = fLineHeight;
    fWidth = 100.0f;
    fLayoutDirty = true;
    fWhitespace = LString(u" \t");
    fBreakChars = LString(u"-/\\");
    fExtraBreakChars = LString();
    return true;
}

bool LTextArea::Create(const LString& aFontId)
{
    LFontManager* fonts = LFontManager::Get();
    LIFont* font = fonts != nullptr ? fonts->GetFont(aFontId) : nullptr;
    // Should execution go on after the assertion, Create gets a null font, logs the failure and
    // returns false.
    if (font == nullptr)
        LASSERT_FAILURE(u"Create failure. Font not found.");
    return Create(font);
}

// The position names the centre point, so the centre is subtracted to reach the top-left corner:
// position (100, 50) with centre (10, 5) starts at (90, 45). The size is the area's own width and
// height, not the extent of the text.
LRectangle LTextArea::GetGlobalRect()
{
    const LVector2 position = GetGlobalPosition();
    return LRectangle(position.x - GetCenter().x, position.y - GetCenter().y, fWidth, fHeight);
}

LRectangle LTextArea::GetLocalRect()
{
    const LVector2 position = GetPosition();
    return LRectangle(position.x - GetCenter().x, position.y - GetCenter().y, fWidth, fHeight);
}

bool LTextArea::AppendText(const char16_t* apText)
{
    fText.Append(apText);
    fLayoutDirty = true;
    return true;
}

bool LTextArea::AppendText(const LString& aText)
{
    fText.Append(aText);
    fLayoutDirty = true;
    return true;
}

bool LTextArea::ClearText()
{
    fText.Clear();
    fLayoutDirty = true;
    return true;
}

LIFont* LTextArea::GetFont()
{
    return fpFont;
}

float LTextArea::GetHeight()
{
    return fHeight;
}

float LTextArea::GetLineHeight()
{
    return fLineHeight;
}

LString LTextArea::GetText()
{
    return fText;
}

bool LTextArea::GetText(LString& aOut)
{
    aOut = fText;
    return true;
}

// Counts the lines of the latest layout, so after a change of text the old height stands until
// LayoutText has run. Three lines of 18 give 54.
float LTextArea::GetTextHeight()
{
    return static_cast<float>(fLines.GetCount()) * fLineHeight;
}

float LTextArea::GetWidth()
{
    return fWidth;
}

bool LTextArea::SetWhitespaceChars(const LString& aChars)
{
    fWhitespace = aChars;
    return true;
}

bool LTextArea::SetBreakChars(const LString& aChars)
{
    fBreakChars = aChars;
    return true;
}

bool LTextArea::SetExtraBreakChars(const LString& aChars)
{
    fExtraBreakChars = aChars;
    return true;
}

bool LTextArea::SetFitToWidth(bool aFit)
{
    if (fFitToWidth != aFit)
        fLayoutDirty = true;
    fFitToWidth = aFit;
    return true;
}

bool LTextArea::SetHeight(float)
{
    LERROR(u"SetHeight not yet implemented.");
    return false;
}

// No new layout is needed: lines are broken by width alone, and Render reads the line height
// afresh for each step down.
bool LTextArea::SetLineHeight(float aHeight)
{
    fLineHeight = aHeight;
    return true;
}

bool LTextArea::SetText(const char16_t* apText)
{
    // Null is taken as an empty text.
    fText.Assign(apText != nullptr ? apText : u"");
    fLayoutDirty = true;
    return true;
}

bool LTextArea::SetText(const LString& aText)
{
    fText = aText;
    fLayoutDirty = true;
    return true;
}

bool LTextArea::SetWidth(float aWidth)
{
    fWidth = aWidth;
    fLayoutDirty = true;
    return true;
}

bool LTextArea::SetMultiLine(bool aMultiLine)
{
    if (fMultiLine != aMultiLine)
        fLayoutDirty = true;
    fMultiLine = aMultiLine;
    return true;
}

// Positions outside the text give 0, which IsIn never matches, so the search for a break may look
// past either end.
char16_t LTextArea::CharAt(int aPosition) const
{
    if (aPosition < 0 || aPosition >= fText.GetLength())
        return 0;
    return fText.GetChars()[aPosition];
}

float LTextArea::WidthAt(int aPosition) const
{
    if (aPosition < 0 || aPosition >= fText.GetLength())
        return 0.0f;
    return fpFont->GetCharWidth(fText.GetChars()[aPosition]);
}

bool LTextArea::IsIn(const LString& aSet, char16_t aChar)
{
    if (aChar == 0)
        return false;
    const char16_t* chars = aSet.GetChars();
    for (int i = 0; i < aSet.GetLength(); ++i)
        if (chars[i] == aChar)
            return true;
    return false;
}

// Without fitting, the whole text becomes one line, however long. With fitting but without
// multi-line, only the first line is kept. The layout counts as done even after a failure, so a
// text that cannot be broken is not tried again in each frame.
bool LTextArea::LayoutText()
{
    if (!fLayoutDirty)
        return true;
    fLines.Clear();
    if (fpFont == nullptr) {
        fLayoutDirty = false;
        return false;
    }
    if (!fFitToWidth) {
        fLines.Add(fText);
        fLayoutDirty = false;
        return true;
    }
    const int length = fText.GetLength();
    int start = 0;
    bool ok = true;
    while (true) {
        int next = start;
        // False means the line took no characters; going on would build the same empty line
        // forever.
        if (!BuildLine(start, next)) {
            ok = false;
            break;
        }
        start = next;
        if (!fMultiLine || start >= length)
            break;
    }
    fLayoutDirty = false;
    return ok;
}

// Finds the end of the line that starts at aStart: guess a length, correct it by character widths,
// then look for a place to break. aNext receives the start of the following line.
bool LTextArea::BuildLine(int aStart, int& aNext)
{
    const int length = fText.GetLength();
    const int s = aStart;

    // Estimate how many characters fit from the width of "o"; a font whose
    // "o" has no width gives no estimate and the line grows from its start.
    const float oWidth = fpFont->GetCharWidth(u'o');
    int k = 0;
    if (oWidth > 0.0f && fWidth > 0.0f) {
        // With a width of 100 and an "o" of 8 the guess is 12 characters. It is compared with the
        // remaining length while still a float, so a huge quotient is never converted to int.
        const float estimate = std::floor(fWidth / oWidth);
        k = estimate < static_cast<float>(length - s) ? static_cast<int>(estimate) : length - s;
    }
    float w = fpFont->GetStringWidth(fText.Substring(s, k, 0));
    int p = s + k;
    bool atEnd = false;

    // Grow: the character at s + k itself is not measured.
    while (w < fWidth) {
        ++p;
        // The rest of the text fits, so it becomes the last line and needs no break.
        if (p >= length) {
            p = length;
            atEnd = true;
            break;
        }
        w += WidthAt(p);
    }
    // Shrink.
    while (w > fWidth) {
        w -= WidthAt(p);
        --p;
        if (p <= s) {
            p = s;
            break;
        }
    }

    bool whitespaceBreak = false;
    if (!atEnd) {
        bool found = false;
        // The character just past the fitted part is tried first: when it is whitespace or an
        // extra break character, the word before it is complete. Ordinary break characters count
        // only in the backward search.
        if (p + 1 < length)
            ++p;
        if (IsIn(fWhitespace, CharAt(p))) {
            whitespaceBreak = true;
            found = true;
        } else if (IsIn(fExtraBreakChars, CharAt(p))) {
            found = true;
        }
        if (!found) {
            if (p - 1 >= s)
                --p;
            // Walks back to the nearest break. In "the quick", starting from the "u", it stops at
            // the blank at index 3: the line is "the" and the next one starts at index 4. In
            // "well-known" it stops at the hyphen, and the line is "well-".
            while (true) {
                const char16_t c = CharAt(p);
                if (IsIn(fWhitespace, c)) {
                    whitespaceBreak = true;
                    break;
                }
                if (IsIn(fExtraBreakChars, c) || IsIn(fBreakChars, c))
                    break;
                --p;
                if (p <= s) {
                    p = s;
                    break;
                }
            }
        }
        // A break character stays on its line; with no break at all the
        // line holds the single character at s.
        if (!whitespaceBreak)
            ++p;
    }

    const int count = atEnd ? length - s : p - s;
    fLines.Add(count > 0 ? fText.Substring(s, count, 0) : LString());
    if (count <= 0) {
        aNext = p;
        return false;
    }
    // Exactly one whitespace character is swallowed at the break; of two blanks, the second opens
    // the next line.
    if (whitespaceBreak)
        ++p;
    aNext = p;
    return true;
}

bool LTextArea::Render(LRenderer* apRenderer)
{
    UpdateForRender();
    if (!IsActive() || !IsVisible())
        return true;
    // LayoutText is still called so that lines from an earlier layout are dropped.
    if (fpFont == nullptr) {
        LayoutText();
        return false;
    }
    const float previousBlend = fpFont->GetBlend();
    fpFont->SetBlend(GetBlend());
    if (!LayoutText()) {
        LERROR(u"Render failure. Probable deadlock.");
        return false;
    }
    LVector2 point = GetGlobalPosition();
    // Cuts the fraction towards zero, (10.7, -3.2) becoming (10, -3). Only the starting point is
    // cut; the line height is added as it is.
    if (IsPixelSnap())
        point.Set(std::trunc(point.x), std::trunc(point.y));
    // The lines are read in place: a frame copies no text.
    using LineItems = LVectorCore<LString*, const LString&, LVectorString>;
    const LineItems& lines = fLines;
    const int count = fLines.GetCount();
    for (int i = 0; i < count; ++i) {
        const LString* line = lines[i];
        fpFont->SetPosition(point);
        if (line == nullptr || !fpFont->Render(apRenderer, *line))
            return false;
        point.y += fLineHeight;
    }
    fpFont->SetBlend(previousBlend);
    return true;
}
