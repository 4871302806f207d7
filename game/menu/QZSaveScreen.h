// QZSaveScreen: the screen on which the player names and writes a save. It
// shows the thumbnail of the viewpoint where the player stands, a save-name
// field that has the keyboard at once, and the buttons "save" and "cancel".
// A save with an empty or blank name does nothing; a written save (or
// cancel) pops the screen under a fade. Clicks count only while the screen
// manager is idle.
#pragma once

#include "Gdi/LButtonListener.h"
#include "QZScreen.h"
#include "object/LBase.h"

class LDisplayGroup;
class LPropertyList;
class QZSaveField;

class QZSaveScreen : public LBase, public QZScreen, public LButtonListener
{
public:
    // Made on first use and handed to QZCleaner.
    static QZSaveScreen* Get();
    // Deletes the layout and the list.
    ~QZSaveScreen() override;

    void Deactivate() override;
    void Exit() override;
    void Enter() override;
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;

    LDisplayGroup* GetLayout() const { return fpLayout; }
    QZSaveField* GetField() const { return fpField; }
    const LString& GetThumbnailName() const { return fThumbnail; }

    // The thumbnail of the current scene and viewpoint in the list
    // "//textures/menu/thumbnails/thumbs.txt", with what is drawn over it
    // as the game now stands (QZThumbnail), or "none".
    static LString LookUpThumbnail();

    LString ToString() const override;

private:
    QZSaveScreen();

    LDisplayGroup* fpLayout;
    QZSaveField* fpField;
    LPropertyList* fpList;
    LString fThumbnail;

    static QZSaveScreen* sInstance;
};
