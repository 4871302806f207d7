// LScrollExtent: the one rule that lights or greys a scroll control. A
// content scrolls through its window only while it is longer than the
// window; until then every control that scrolls it (arrows, a bar) is
// disabled, so it draws its greyed picture and takes no click, and once the
// content is longer they are all enabled. Every scroll control of the game
// goes through it: the scroll bars of the PDA and the interviews, and the
// pages of the load screen.
//
// The owner hands it its controls once and then only the lengths: the
// window's and the content's, whenever the content changes. Lengths are in
// whatever unit the owner measures its content in (screen units along a
// scroll bar, saves on the load screen's pages). The controls are display
// objects (engine or menu buttons), not owned; they must outlive the extent
// or be replaced first.
#pragma once

class LIDisplayObject;

class LScrollExtent
{
public:
    static constexpr int kMaxControls = 3;

    LScrollExtent() = default;

    // Replaces the controls; null ones are left out.
    void SetControls(LIDisplayObject* apFirst, LIDisplayObject* apSecond = nullptr, LIDisplayObject* apThird = nullptr);
    // Takes the two lengths and enables the controls while there is
    // something to scroll, disables them otherwise. The range.
    int Fit(int aContentLength, int aWindowLength);
    // How far the content scrolls: content - window, 0 or less when it fits.
    int GetRange() const { return fContentLength - fWindowLength; }
    bool Scrolls() const { return GetRange() > 0; }

private:
    LIDisplayObject* fpControls[kMaxControls] = {};
    int fContentLength = 0;
    int fWindowLength = 0;
};
