// QZScreenFader: the one full-screen fade to black, a black sprite over every
// other 2-D object whose blend an LFader drives over 0.3 s. It has one
// listener at a time: whoever starts a fade makes itself the listener first,
// and RemoveListener clears it only for that owner; a listener replaced while
// a fade runs is told 1 (its fade was stopped for it). The picture is black
// from creation until the first FadeIn. The game fades only through
// QZScreenManager, whose requests wait for each other; other code that
// fades here directly must expect the manager to let its fade end first.
//
// The fader keeps when the picture was wholly shown and when not, in the
// timer's time, so that an input event read late is judged by the picture
// at the moment it was made.
#pragma once

#include "Gdi/LFaderListener.h"
#include "object/LBase.h"

class LColor;
class LDisplayGroup;
class LFader;
class LSprite;
class QZScreenFaderListener;

class QZScreenFader : public LBase, public LFaderListener
{
public:
    // Made on first call, initialized and handed to QZCleaner; null (after
    // "QZScreenFader creation failure.") when it cannot be allocated.
    static QZScreenFader* Get();
    // The fader when it exists; never makes one (for destructors at shut-down).
    static QZScreenFader* GetExisting() { return sInstance; }

    // Clears the listener; deletes the group (with the sprite) and the fader.
    ~QZScreenFader() override;

    // The black sprite and the fader; the AND of their results.
    bool Initialize();
    // A 1 x 1 texture of the colour stretched over the screen in the group
    // "qzscreenfader" at relative z 100000, added to the display root.
    bool CreateSprite(const LColor& aColour);
    // Clear over the fade time; the listener hears 0 at once and 2 on the
    // frame after the picture is clear.
    bool FadeIn();
    // Black over the fade time; when the picture is black already, no fade
    // runs and the listener hears 2 at once.
    bool FadeOut();
    // Null is refused with "SetListener failure. NULL arg.". A different
    // listener replaced while a fade runs hears OnFade(1), after the change.
    bool SetListener(QZScreenFaderListener* apListener);
    // Clears the listener only when it is apListener; true when it was.
    bool RemoveListener(QZScreenFaderListener* apListener);
    // 0 clear, 1 black, at once; SetValue also makes the group active.
    void SetValue(float aValue);
    void SetTargetValue(float aValue);
    void SetActive(bool aActive);

    bool IsClear() const { return fClear != 0; }
    // The picture is wholly shown: no fade is under way (to black, at black
    // or fading in) and no black stands over it. A fade-in's picture counts
    // from the frame after the one that drew it clear: from its end.
    bool ShowsPicture();
    // What ShowsPicture answered just before that time of the timer
    // (LITimer::GetTime), from the last changes kept; a time older than them
    // counts as not shown.
    bool ShowedPictureAt(float aTime) const;
    // A fade in either direction runs (until its end has been reported).
    bool IsFading() const;
    QZScreenFaderListener* GetListener() const { return fpListener; }

    void OnFaderEvent(const LString& aFaderId, int aEvent) override;
    LString ToString() const override;

private:
    struct Change
    {
        float time;
        bool shown;
    };
    static constexpr int kChanges = 16;

    QZScreenFader();
    // Keeps the time when ShowsPicture changes its answer.
    void NoteChange();

    LFader* fpFader;
    QZScreenFaderListener* fpListener;
    LSprite* fpSprite;
    LDisplayGroup* fpGroup;
    float fFadeTime;
    int fClear;
    // The last changes, oldest first; the first one made stands for all the
    // time before it.
    Change fChanges[kChanges];
    int fChangeCount;

    static QZScreenFader* sInstance;
};
