// QZPlacard: the title card shown on the first visit of a scene that has one
// in "//scenes/scenes.txt": black with the place's name and address lines
// centred, while a chime plays; when the chime has ended the card loads the
// scene under itself and fades over to it. Each scene's card shows once: Show
// raises the scene id + "_placard" event.
#pragma once

#include "QZScreen.h"
#include "Sound/LSoundListener.h"
#include "container/LString.h"
#include "container/LVectorString.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LDisplayGroup;
class LISoundPlayer;
class LPropertyList;

class QZPlacard : public LBase, public QZScreen, public LSoundListener, public LFrameListener
{
public:
    // Made on first call (reads "//scenes/scenes.txt"; when it cannot be read
    // no scene has a card) and handed to QZCleaner.
    static QZPlacard* Get();

    // Leaves the frame manager; deletes the card, the scene list and the chime.
    ~QZPlacard() override;

    // 1 when the card is pushed for that scene (its "_placard" event raised;
    // it fades in when its turn comes); 0 when the scene has no card, or when
    // the card is on its way for another scene: the caller then loads the
    // scene itself.
    int Show(const LString& aSceneId);

    void Deactivate() override {}
    // Builds the card, joins the frame manager and starts the chime.
    void Enter() override;
    // Takes the card off the display and deletes it.
    void Exit() override;

    // The chime has ended: the cursor is hidden and the scene loads on the
    // next frame.
    void OnSoundDone(const LString& aId) override;
    void OnFrame() override;

    LString ToString() const override;

    // What the card holds, for callers that need to look.
    LDisplayGroup* GetCard() const { return fpCard; }
    const LString& GetSceneId() const { return fSceneId; }
    LISoundPlayer* GetChime() const { return fpChime; }

private:
    QZPlacard();
    void ListenToFrames(bool aListen);

    LDisplayGroup* fpCard;
    LString fSceneId;
    LVectorString fLocationLines;
    LVectorString fAddressLines;
    LPropertyList* fpScenes;
    LISoundPlayer* fpChime;
    bool fChimeFinished;
    bool fOnFrames;

    static QZPlacard* sInstance;
};
