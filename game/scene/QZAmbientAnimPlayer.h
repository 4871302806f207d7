// QZAmbientAnimPlayer: the ambient movies of one viewpoint, in two layers:
// the background layer drawn over the background picture and under the
// characters, the foreground layer drawn over the characters. The scene
// makes a new player at every viewpoint set-up and every Enter, so the
// movies start afresh each time.
//
// Callers may rely on: each layer draws its items in file order; the player
// owns its items.
#pragma once

#include "container/LVector.h"
#include "object/LBase.h"

class LPropertyList;
class LRenderer;
class QZAmbientAnimItem;

class QZAmbientAnimPlayer : public LBase
{
public:
    // The player of a viewpoint: made from the entry "viewpoints.<id>" of the
    // scene's "animations.txt" and read; null without the list, without that
    // entry, or while option flag 2 (no ambient animations) is set.
    static QZAmbientAnimPlayer* CreateForViewpoint(const LPropertyList* apList, const LString& aViewpointId);

    QZAmbientAnimPlayer();
    // Deletes the items of both layers.
    ~QZAmbientAnimPlayer() override;
    QZAmbientAnimPlayer(const QZAmbientAnimPlayer&) = delete;
    QZAmbientAnimPlayer& operator=(const QZAmbientAnimPlayer&) = delete;

    // Makes one item of every entry of the viewpoint entry's "background"
    // list, then of its "foreground" list. Always true.
    bool Read(const LPropertyList& aViewpointEntry);
    // Each item of the layer draws itself or starts when due, in order. True
    // when every item drew.
    bool RenderBackground(LRenderer* apRenderer);
    bool RenderForeground(LRenderer* apRenderer);

    // "[QZAmbientAnimPlayer <address>]"
    LString ToString() const override;

    int GetBackgroundCount() const { return fBackground.GetCount(); }
    int GetForegroundCount() const { return fForeground.GetCount(); }
    // Null outside 0..count - 1.
    QZAmbientAnimItem* GetBackgroundItem(int aIndex) const;
    QZAmbientAnimItem* GetForegroundItem(int aIndex) const;

private:
    static void ReadLayer(const LPropertyList* apLayer, LVector& aItems);
    static bool RenderLayer(const LVector& aItems, LRenderer* apRenderer);
    static void DeleteLayer(LVector& aItems);

    LVector fForeground;
    LVector fBackground;
};
