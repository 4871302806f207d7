// LScrollExtent: the one rule that lights or greys a scroll control. A
// content scrolls through its window only while it is longer than the
// window, and then from offset 0 (its start in view) to the range, content -
// window (its end in view), never past either. A control that cannot move
// the content is disabled, so it draws its greyed picture and takes no
// click: every control while the content fits, the arrow toward the start
// while the start is in view and the arrow toward the end while the end is.
// Every scroll control of the game goes through it: the scroll bars of the
// PDA and the interviews, and the pages of the load screen.
//
// The owner hands it its controls once and then the lengths, the window's
// and the content's, whenever the content changes, and the offset whenever
// the content moves. Lengths are in whatever unit the owner measures its
// content in (screen units along a scroll bar, rows of saves on the load
// screen's pages). The controls are display objects (engine or menu
// buttons), not owned; they must outlive the extent or be replaced first.
#pragma once

class LIDisplayObject;

class LScrollExtent
{
public:
    LScrollExtent() = default;

    // How far a content scrolls through a window: content - window, 0 or
    // less when it fits.
    static int Range(int aContentLength, int aWindowLength) { return aContentLength - aWindowLength; }

    // Replaces the controls: the arrow toward the start, the arrow toward
    // the end and a bar that is lit while there is anything to scroll; null
    // ones are left out.
    void SetControls(LIDisplayObject* apToStart, LIDisplayObject* apToEnd, LIDisplayObject* apBar = nullptr);
    // Takes the two lengths and where the window stands on the content, and
    // lights or greys every control by them. The range.
    int Fit(int aContentLength, int aWindowLength, int aOffset);
    // Where the window stands, clamped to 0..range (0 without a range), and
    // the controls lit or greyed by it. The offset kept.
    int SetOffset(int aOffset);
    int GetRange() const { return Range(fContentLength, fWindowLength); }
    int GetOffset() const { return fOffset; }
    bool Scrolls() const { return GetRange() > 0; }

private:
    void Light();

    LIDisplayObject* fpToStart = nullptr;
    LIDisplayObject* fpToEnd = nullptr;
    LIDisplayObject* fpBar = nullptr;
    int fContentLength = 0;
    int fWindowLength = 0;
    int fOffset = 0;
};
