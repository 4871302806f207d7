// QZSubtitle: the one subtitle bar: a translucent strip with one or two blocks
// of wrapped text, faded in by Show and out by Hide. It stays in the display
// tree for the whole run; the subtitles option (flag 0) suppresses showing.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFader.h"
#include "Gdi/LFaderListener.h"

class LIFont;
class LTextArea;

class QZSubtitle : public LDisplayGroup, public LFaderListener
{
public:
    // Made on first call ("subtitle", set up, relative z 1000) and handed to
    // QZCleaner; null after "QZSubtitle creation failure." when it cannot be.
    static QZSubtitle* Get();

    ~QZSubtitle() override;

    // Builds the background and text groups and the faders; false when a
    // piece (the background texture included) is missing.
    bool Setup();
    // Replaces both text blocks by one with aText.
    bool SetText(const LString& aText, LIFont* apFont);
    // Adds or replaces the second block, 40 units below the first.
    bool AppendText(const LString& aText, LIFont* apFont);
    // Fades the bar in unless subtitles are off; always true.
    bool Show();
    // Fades the bar out, or only consumes a pending SkipNextHide.
    void Hide();
    // Invisible at once; faders and the showing flag are left alone.
    void HideNow();
    bool IsShown() const { return fShown; }
    // From Show until Hide: the bar is meant to be seen (also while it
    // fades in).
    bool IsShowing() const { return fShowing; }
    void SkipNextHide() { fSkipNextHide = true; }

    void OnFaderEvent(const LString& aFaderId, int aEvent) override;
    LString ToString() const override;

private:
    QZSubtitle();
    LTextArea* MakeText(const LString& aId, const LString& aText, LIFont* apFont, float aY);

    LDisplayGroup* fpBackground;
    LDisplayGroup* fpTextGroup;
    LTextArea* fpText;
    LTextArea* fpAppended;
    LFader fBackgroundFader;
    LFader fTextFader;
    bool fShowing;
    bool fShown;
    bool fSkipNextHide;

    static QZSubtitle* sInstance;
};
