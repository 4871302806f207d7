// LTextArea: the display object that shows one text in one font, either as
// a single line or broken into lines no wider than its width. Lines break
// after a whitespace character (which is dropped; one per break), after a
// break character (which stays at the end of its line) or before an extra
// break character. The layout is rebuilt only after a setter that moves it
// ran, never per frame; GetTextHeight reports the last layout.
//
// Create must run before anything else. The font is not owned. Without a
// font the text area lays out no lines and draws nothing.
#pragma once

#include "Gdi/LIDisplayObject.h"
#include "container/LVectorString.h"

class LIFont;

class LTextArea : public LIDisplayObject
{
public:
    LTextArea();
    ~LTextArea() override;

    // "[LTextArea <address>]"
    LString ToString() const override;
    // Draws the lines from the global position, one line height apart, with
    // the font's blend set to the text area's for the duration. False when
    // a line could not be drawn, and when the layout produced an empty line
    // ("Render failure. Probable deadlock.", logged once per such text).
    bool Render(LRenderer* apRenderer) override;

    // Sets the font and the defaults: one line, not fitted, width 100, line
    // height the font's size times the own y scale, whitespace " \t", break
    // characters "-/\". A null font is refused.
    bool Create(LIFont* apFont);
    // The font of that id from the font manager.
    bool Create(const LString& aFontId);
    // (global x - centre x, global y - centre y, width, height).
    LRectangle GetGlobalRect();
    // The same from the position in the parent.
    LRectangle GetLocalRect();

    virtual bool AppendText(const char16_t* apText);
    virtual bool AppendText(const LString& aText);
    virtual bool ClearText();
    virtual LIFont* GetFont();
    virtual float GetHeight();
    virtual float GetLineHeight();
    virtual LString GetText();
    virtual bool GetText(LString& aOut);
    // Lines of the last layout times the line height.
    virtual float GetTextHeight();
    virtual float GetWidth();
    // Lays the text out when the layout is dirty; false when a line came out
    // empty (the lines so far are kept, the layout counts as done).
    virtual bool LayoutText();
    // These three act at the next layout; they do not start one.
    virtual bool SetWhitespaceChars(const LString& aChars);
    virtual bool SetBreakChars(const LString& aChars);
    virtual bool SetExtraBreakChars(const LString& aChars);
    virtual bool SetFitToWidth(bool aFit);
    // Not implemented: "SetHeight not yet implemented.", false.
    virtual bool SetHeight(float aHeight);
    // Drawing only; the layout stays.
    virtual bool SetLineHeight(float aHeight);
    virtual bool SetText(const char16_t* apText);
    virtual bool SetText(const LString& aText);
    // Lays the text out again even for the same width.
    virtual bool SetWidth(float aWidth);
    virtual bool SetMultiLine(bool aMultiLine);

    const LVectorString& GetLines() const { return fLines; }
    bool IsLayoutDirty() const { return fLayoutDirty; }
    bool IsFitToWidth() const { return fFitToWidth; }
    bool IsMultiLine() const { return fMultiLine; }

private:
    // The width of the character at the position; 0 at or past the end.
    float WidthAt(int aPosition) const;
    // The code at the position; 0 (in no character set) at or past the end.
    char16_t CharAt(int aPosition) const;
    static bool IsIn(const LString& aSet, char16_t aChar);
    // One line from aStart: appends it and gives the next line's start;
    // false when the line is empty.
    bool BuildLine(int aStart, int& aNext);

    bool fFitToWidth;
    bool fMultiLine;
    LIFont* fpFont;
    float fLineHeight;
    LString fText;
    float fHeight;
    float fWidth;
    bool fLayoutDirty;
    LVectorString fLines;
    LString fWhitespace;
    LString fBreakChars;
    LString fExtraBreakChars;
};
