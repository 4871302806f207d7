// QZSubtitle: the one subtitle bar: a translucent strip with one or two blocks
// of wrapped text, faded in by Show and out by Hide. It stays in the display
// tree for the whole run; the subtitles option (flag 0) suppresses showing.
//
// Every text stays up long enough to be read, however short its recording:
// 0.5 s plus 0.05 s a character at full brightness, counted from the end of
// the bar's fade-in (or from the moment the text was put into a bar already
// up). A Hide that comes sooner waits until then; voice lines that would put
// the next text in its place ask GetTimeToRead first. While a text is still
// to be read the screen's fade to black does not dim it: the bar stands above
// the fader's black whenever that fades or is black, and goes back below it
// once its texts have been read (a fade-out of the bar begun above the black
// ends there).
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFader.h"
#include "Gdi/LFaderListener.h"
#include "stdlib/LFrameListener.h"

class LIFont;
class LTextArea;
class QZScreen;

class QZSubtitle : public LDisplayGroup, public LFaderListener, public LFrameListener
{
public:
    // Made on first call ("subtitle", set up, relative z 1000) and handed to
    // QZCleaner; null after "QZSubtitle creation failure." when it cannot be.
    static QZSubtitle* Get();
    // The bar when it exists; never makes one.
    static QZSubtitle* GetExisting() { return sInstance; }

    ~QZSubtitle() override;

    // Builds the background and text groups and the faders; false when a
    // piece (the background texture included) is missing.
    bool Setup();
    // Seconds a text of aLength characters stays up at the least.
    static float ReadingTime(int aLength);

    // Replaces both text blocks by one with aText. A new text cancels a
    // Hide still waiting for the old one.
    bool SetText(const LString& aText, LIFont* apFont);
    // Adds or replaces the second block, 40 units below the first.
    bool AppendText(const LString& aText, LIFont* apFont);
    // Fades the bar in unless subtitles are off; always true.
    bool Show();
    // Shows the bar unless it is up or coming up already, so that a line
    // put into a shown bar does not fade in again; a bar fading out, or
    // hidden at once, is shown again.
    bool KeepShown();
    // Fades the bar out once its text has been up long enough to be read
    // (at once when it has), or only consumes a pending SkipNextHide. A bar
    // that is not showing is left alone.
    void Hide();
    // Fades the bar out now, read or not: the player has left the screen
    // whose line it was (a pending SkipNextHide is consumed instead).
    void HideUnread();
    // Invisible at once, also before the text's reading time; faders and the
    // showing flag are left alone.
    void HideNow();
    // The screen whose line the bar holds: the screen shown when the text
    // was put up, unless the one that put it up names itself (an overlay
    // that is no screen of the stack). Only compared, never called.
    const QZScreen* GetOwner() const { return fpOwner; }
    void SetOwner(const QZScreen* apOwner) { fpOwner = apOwner; }
    // The player left the screen: the line it put up goes now, read or not,
    // whatever hide was asked before; a line of another screen stays.
    void EndLinesOf(const QZScreen* apScreen);
    // How many texts were taken away before they had been read: by
    // HideUnread, or by HideNow on a bar still to be read.
    int GetCutShortCount() const { return fCutShortCount; }
    // The bar stands above the screen fader's black (a text still to be read
    // while the screen fades or is black).
    bool IsOverScreenFade() const { return fOverFade; }
    // Seconds until the bar's texts have been up long enough to be read; 0
    // when the bar is not showing (subtitles off among the reasons).
    float GetTimeToRead() const;
    // The same for the second block alone (0 without one).
    float GetTimeToReadAppended() const;
    bool IsHidePending() const { return fHidePending; }
    bool IsShown() const { return fShown; }
    // From Show until Hide: the bar is meant to be seen (also while it
    // fades in).
    bool IsShowing() const { return fShowing; }
    void SkipNextHide() { fSkipNextHide = true; }

    void OnFaderEvent(const LString& aFaderId, int aEvent) override;
    // Runs a waiting Hide once the text's reading time is over, and keeps
    // a text still to be read above the screen's fade.
    void OnFrame() override;
    LString ToString() const override;

private:
    QZSubtitle();
    LTextArea* MakeText(const LString& aId, const LString& aText, LIFont* apFont, float aY);
    void FadeOut();
    void CancelPendingHide();
    // Hears frames while the bar shows, a Hide waits or it stands over the
    // screen's fade.
    void UpdateFrames();
    // Above or below the screen fader's black, as the text and the fade ask.
    void UpdateOverFade();
    void NoteCutShort();
    float TimeLeft(int aLength, float aSince) const;
    float Now() const;

    LDisplayGroup* fpBackground;
    LDisplayGroup* fpTextGroup;
    LTextArea* fpText;
    LTextArea* fpAppended;
    LFader fBackgroundFader;
    LFader fTextFader;
    bool fShowing;
    bool fShown;
    bool fSkipNextHide;
    // The texts' lengths and when each was put up on a showing bar.
    int fTextLength;
    int fAppendedLength;
    float fTextSince;
    float fAppendedSince;
    // When the bar's fade-in ended; while it fades in, when it will end.
    float fFullSince;
    bool fHidePending;
    bool fOverFade;
    int fCutShortCount;
    bool fFrameListening;
    const QZScreen* fpOwner;

    static QZSubtitle* sInstance;
};
