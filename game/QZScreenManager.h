// QZScreenManager: the stack of full screens, bottom first. PushFade and
// PopFade switch screens under a fade to black through QZScreenFader: the
// old top's Deactivate runs before the fade, its Exit and the new top's
// Enter at black in one frame, then the picture fades back in. A faded
// switch is refused (false, no message) while one runs. PushScreen,
// PopScreen, RemoveScreen and Clear change the stack at once and call no
// screen. The stack never owns or deletes a screen; one that is removed
// (or deleted, which removes it) while a faded switch runs is forgotten by
// that switch: it gets no Exit at black, and Enter goes to whatever is on
// top then. The picture fades in at black all the same.
#pragma once

#include "QZScreenFaderListener.h"
#include "object/LBase.h"

class LVector;
class QZScreen;
class QZScreenFader;

class QZScreenManager : public LBase, public QZScreenFaderListener
{
public:
    // Made on first call (the fader before it) and handed to QZCleaner; null
    // (after "QZScreenManager creation failure.") when it cannot be made.
    static QZScreenManager* Get();
    // The manager when it exists; never makes one (for destructors at shut-down).
    static QZScreenManager* GetExisting() { return sInstance; }

    ~QZScreenManager() override;

    bool PushScreen(QZScreen* apScreen);
    bool PopScreen(QZScreen** oppScreen);
    // Removes the screen's first place in the stack (false when it has
    // none); a faded switch that still had to exit it forgets it.
    bool RemoveScreen(QZScreen* apScreen);
    void Clear();
    QZScreen* GetTopScreen() const;
    // 0 is the bottom; -1 when absent.
    int FindScreen(QZScreen* apScreen) const;
    // On an empty stack the screen is entered at once and faded in from
    // black.
    bool PushFade(QZScreen* apScreen);
    // *oppScreen must be null; receives the screen that leaves.
    bool PopFade(QZScreen** oppScreen);
    bool IsBusy() const { return fBusy; }
    // Neither a faded switch of the stack nor any other fade of the screen
    // fader runs: a scene or viewpoint may be loaded now.
    bool IsIdle() const;
    // IsIdle of the manager; true when there is none (nothing fades then).
    static bool ScreensIdle() { return sInstance == nullptr || sInstance->IsIdle(); }
    int GetCount() const;

    void OnFade(int aCode) override;
    LString ToString() const override;

private:
    QZScreenManager();

    LVector* fpStack;
    QZScreenFader* fpFader;
    QZScreen* fpOutgoing;
    bool fBusy;
    // From the start of a switch's fade-out to black, whether or not its
    // outgoing screen is still known.
    bool fFadingOut;

    static QZScreenManager* sInstance;
};
