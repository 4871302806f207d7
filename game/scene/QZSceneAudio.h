// QZSceneAudio: the ambient sound and music scheduler of one scene, read from
// the scene folder's "audio.txt". Scene-wide entries play in every viewpoint,
// viewpoint entries while their viewpoint is set; looping entries start at
// once, the others are queued on the timer and start at most one per frame.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LHashKeyList;
class LPropertyList;
class LVectorFloat;
class LVectorString;
class QZSceneAudioItem;

class QZSceneAudio : public LBase, public LFrameListener
{
public:
    QZSceneAudio();
    ~QZSceneAudio() override;

    // 1 when aFolder + "audio.txt" was read; 0 otherwise (delete the object).
    int Load(const LString& aFolder);
    // Rebuilds the schedule, starts the looping entries and joins the frame
    // manager. Always 1.
    int Start();
    // Swaps the viewpoint entries for those of aViewpoint: a non-looping
    // sound that plays is left to end, the others stop. Always 1.
    int SetViewpoint(const LString& aViewpoint);
    // Leaves the frame manager: nothing new starts. Always 1.
    int Stop();
    void OnFrame() override;
    // Told by an item whose sound ended.
    void Reschedule(const LString& aId);
    // Told by an item whose sound ended: a finishing item is deleted (the
    // item must not be used after), any other is rescheduled by its id.
    void OnItemDone(QZSceneAudioItem* apItem);

    LString ToString() const override;

    // The scene or viewpoint item of aId, or null.
    QZSceneAudioItem* FindActive(const LString& aId) const;
    int GetQueueCount() const;
    int GetFinishingCount() const;

private:
    void Schedule(QZSceneAudioItem* apItem);
    static void DeleteItems(LHashKeyList* apTable);

    LPropertyList* fpAudioList;
    LHashKeyList* fpSceneItems;
    LHashKeyList* fpViewpointItems;
    LHashKeyList* fpFinishingItems;
    LVectorString* fpQueueIds;
    LVectorFloat* fpQueueTimes;
    // Whether it is the frame manager's listener.
    bool fListening;
};
