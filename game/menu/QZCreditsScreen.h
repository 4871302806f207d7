// QZCreditsScreen: over black, pictures and pages of centred lines from
// "//textures/menu/credits.txt" cross-fade in an endless loop (twenty steps
// of at least 0.03 s, then 5 s shown; the first one 1 s after entry) to the
// credits music. Any key returns to the main menu; clicks do nothing. Each
// visit starts from the first picture and page again.
#pragma once

#include "Input/LKeyboardListener.h"
#include "QZScreen.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

#include <vector>

class LDisplayGroup;
class LISoundPlayer;
class LPropertyList;
class LSprite;

class QZCreditsScreen : public LBase, public QZScreen, public LKeyboardListener, public LFrameListener
{
public:
    // Made on first use and handed to QZCleaner.
    static QZCreditsScreen* Get();

    // Withdraws its listeners and frees what Exit frees.
    ~QZCreditsScreen() override;

    void Deactivate() override {}
    void Enter() override;
    void Exit() override;

    void OnKeyDown(int aScanCode) override;
    void OnKeyUp(int) override {}
    void OnFrame() override;

    LDisplayGroup* GetLayout() const { return fpLayout; }
    LISoundPlayer* GetMusic() const { return fpMusic; }
    int GetPictureIndex() const { return fPictureIndex; }
    int GetPageIndex() const { return fPageIndex; }
    bool IsFading() const { return fFading; }
    int GetPictureCount() const { return static_cast<int>(fPictures.size()); }
    int GetPageCount() const { return static_cast<int>(fPages.size()); }

    LString ToString() const override;

private:
    QZCreditsScreen();
    void BuildPage(const LPropertyList* apEntries, LDisplayGroup* apPage);
    void Listen(bool aListen);
    void FreeAll();

    LDisplayGroup* fpLayout;
    LPropertyList* fpCredits;
    std::vector<LSprite*> fPictures;
    std::vector<LDisplayGroup*> fPages;
    LISoundPlayer* fpMusic;
    int fPictureIndex;
    int fPageIndex;
    float fNextSwitch;
    float fLastStep;
    float fFadeValue;
    LSprite* fpOutPicture;
    LSprite* fpInPicture;
    LDisplayGroup* fpOutPage;
    LDisplayGroup* fpInPage;
    bool fFading;
    bool fListening;

    static QZCreditsScreen* sInstance;
};
