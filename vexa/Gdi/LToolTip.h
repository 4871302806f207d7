// LToolTip: a one-line label with an optional coloured box behind it that
// fades its own blend in and out, a display group placed directly under the
// display manager's root by LToolTipManager. It holds the group
// "tooltipgroup" with the text area "tooltiptext" at (2, 2) and, once a
// colour is set, the box "tooltip_bg" (font size + 4 high, text width + 4
// wide) drawn before the text.
//
// A fade takes the fade length (0.25 s unless set); FadeIn during a fade-out
// and FadeOut during a fade-in turn the fade round at the blend reached. The
// tooltip is registered with the frame manager only while it fades.
// Deleting it takes it out of the root and, when the manager holds this
// tooltip under its id, out of the manager's table.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "stdlib/LFrameListener.h"

class LColor;
class LIFont;
class LITimer;
class LSRectangle;
class LTextArea;

class LToolTip : public LDisplayGroup, public LFrameListener
{
public:
    LToolTip();
    ~LToolTip() override;

    // Builds the inner group and the text; true when the inner group joined.
    bool Create(LIFont* apFont);
    bool CreateText(LIFont* apFont);
    bool SetText(const LString& aText);
    // Each makes the box when there is none yet.
    bool SetBackgroundColor(const LColor& aColour);
    bool SetBorderColor(const LColor& aColour);
    // Refused while fading.
    bool SetFadeLength(float aSeconds);
    bool FadeIn();
    // True, doing nothing, when the tooltip is not visible.
    bool FadeOut();
    // Ends any fade; invisible at the blend reached.
    bool Hide();
    void OnFrame() override;

    bool IsFadingIn() const { return fFadingIn; }
    bool IsFadingOut() const { return fFadingOut; }
    LDisplayGroup* GetInnerGroup() const { return fpInner; }
    LTextArea* GetTextArea() const { return fpText; }
    LSRectangle* GetBackground() const { return fpBackground; }

private:
    float Now() const;
    // Turns a running fade round at the blend it has reached.
    void Reverse();
    void MakeBackground();
    // The box for the stored text: (0, 0, text width + 4, font size + 4).
    LRectangle BoxRect();
    void Unregister();

    LDisplayGroup* fpInner;
    LTextArea* fpText;
    LIFont* fpFont;
    LString fText;
    float fBlend;
    float fStartTime;
    float fFadeLength;
    float fEndTime;
    bool fFadingIn;
    bool fFadingOut;
    LITimer* fpTimer;
    LSRectangle* fpBackground;
};
