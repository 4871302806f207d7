// QZHotspotNavigate: an exit to another viewpoint of the scene or to another
// scene. Shows its direction cursor while hovered; a click tests the exit's
// condition (false: the denial line, if any, and nothing more), walks the
// player toward the exit and, once he is within 40 units or the walk ends,
// advances the game clock by 2.0 and moves him on: within the scene through
// the scene's own fade, to another scene under a fade to black.
#pragma once

#include "QZScreenWork.h"
#include "scene/QZHotspot.h"
#include "stdlib/LFrameListener.h"

class QZHotspotNavigateData;

class QZHotspotNavigate : public QZHotspot, public QZScreenWork, public LFrameListener
{
public:
    QZHotspotNavigate();
    // Hides the subtitle bar when a line was played and stops the speaker's
    // lip sync before the common clean-up.
    ~QZHotspotNavigate() override;

    using QZHotspot::Read;

    // QZHotspot::Read, then "typedata.navigate"; true.
    bool Read(const LPropertyList& aEntry) override;
    // The direction cursor with this hotspot as owner while hovered.
    void UpdateCursor() override;
    // Not supported: "Read NYI." / "Write NYI.", false.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    void OnSoundDone(const LString& aId) override;
    // Both start the transition.
    void OnWalkDone(const LString& aId) override;
    void OnWalkNear(const LString& aId) override;
    // At the black of the move to another scene: loads it and shows it.
    void AtBlack(int aTag) override;
    // While the move waits for the screens: starts it once the scene is
    // shown alone.
    void OnFrame() override;

    // The click: aDoubleClick runs.
    void Navigate(bool aDoubleClick);
    bool IsTransitionStarted() const { return fTransitionStarted; }

    QZHotspotNavigateData* GetNavigateData() const;

    // The cursor kind of a direction ("go_" + direction, any case), -1 when
    // it names none.
    static int CursorKindOf(const LString& aDirection);

private:
    // Plays a line of the exit (line id, optional speaker); a denial line
    // also takes the scene's input until it ends. False when no sound player
    // could be made.
    bool PlayLine(const LVectorString& aLine, bool aDenial);
    void StartTransition();

    // Set while the move waits for the screen stack (a frame listener).
    bool fWaiting;
};
