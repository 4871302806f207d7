/*
 * Plays one movie and then replaces the screen stack with the main menu. Enter starts the movie,
 * locks the mouse and listens to frames; OnFrame adds the keyboard a little later. Two paths end
 * it: OnMovieDone when the movie reports its end, and a key release that only sets fSkipRequested
 * for the next OnFrame to act on. Both delete the movie, release the mouse and drop the listeners
 * before ShowMainMenu runs.
 */
#include "menu/QZIntro.h"

#include "Gdi/LCursor.h"
#include "Gdi/LDisplayManager.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "Video/LIMovieManager.h"
#include "Video/LIMoviePlayer.h"
#include "memory/LMemoryManager.h"
#include "menu/QZMainMenu.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "ui/QZCursor.h"
#include "util/QZCleaner.h"
#include "util/QZListenerSwitch.h"
#include "util/QZOptions.h"

namespace {

float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

} // namespace

QZIntro* QZIntro::sInstance = nullptr;

QZIntro* QZIntro::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZIntro();
        if (sInstance != nullptr) {
            if (QZCleaner* cleaner = QZCleaner::Get())
                cleaner->AddInstance(sInstance);
        }
    }
    return sInstance;
}

QZIntro::QZIntro() : fKeyTime(0.0f), fSkipRequested(false), fpMovie(nullptr), fOnFrames(false), fOnKeys(false) {}

QZIntro::~QZIntro()
{
    ListenToFrames(false);
    ListenToKeys(false);
    if (LMouse* mouse = LMouse::GetExisting()) {
        mouse->Unlock(this);
        mouse->RemoveListener(this);
    }
    delete fpMovie;
    fpMovie = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

void QZIntro::ListenToFrames(bool aListen)
{
    QZSwitchListener(&LFrameManager::Get, this, fOnFrames, aListen);
}

void QZIntro::ListenToKeys(bool aListen)
{
    QZSwitchListener(&LKeyboard::Get, this, fOnKeys, aListen);
}

void QZIntro::ShowMainMenu()
{
    if (QZScreenManager* screens = QZScreenManager::Get()) {
        screens->Clear();
        screens->PushFade(QZMainMenu::Get());
    }
}

void QZIntro::Enter()
{
    LIMovieManager* movies = LIMovieManager::Get();
    fpMovie = movies != nullptr
                  ? movies->CreateFullScreenMovie(LString(u"intro"), LString(u"//dataroot/movies/Dovrek_Logo.bik"))
                  : nullptr;
    if (fpMovie == nullptr) {
        ShowMainMenu();
        // Nothing has been locked or registered yet, so there is nothing to undo.
        return;
    }
    fSkipRequested = false;
    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpMovie);
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(15, LString());
    fpMovie->SetListener(this);
    if (QZOptions* options = QZOptions::Get())
        fpMovie->SetVolume(options->volume);
    fpMovie->SetRelativeZ(1000.0f);
    fpMovie->Play();

    // Started at 10.0, the intro hears keys from the first frame after 10.5. An earlier release of
    // the key goes unnoticed.
    fKeyTime = Now() + 0.5f;
    ListenToFrames(true);
    if (LMouse* mouse = LMouse::Get())
        mouse->Lock(this);
}

void QZIntro::OnMouseMove(const LVector2& aPosition)
{
    // The lock keeps every other listener from the mouse, so the pointer is
    // moved from here.
    if (LCursor* cursor = LCursor::Get())
        cursor->OnMouseMove(aPosition);
    if (LMouse* mouse = LMouse::Get())
        mouse->Consume();
}

void QZIntro::OnKeyUp(int aScanCode)
{
    if (aScanCode != LKeyboard::kSpace)
        return;
    // Withdrawn at once, so a second release cannot ask again. The movie is only paused here;
    // OnFrame deletes it.
    ListenToKeys(false);
    if (fpMovie != nullptr)
        fpMovie->Pause();
    fSkipRequested = true;
}

void QZIntro::OnFrame()
{
    if (fKeyTime > 0.0f && Now() > fKeyTime) {
        // A negative time disarms the test, so the keyboard is registered once per entry.
        fKeyTime = -1.0f;
        ListenToKeys(true);
    }
    if (!fSkipRequested)
        return;
    fSkipRequested = false;
    ListenToFrames(false);
    delete fpMovie; // takes it off the display
    fpMovie = nullptr;
    if (LMouse* mouse = LMouse::Get())
        mouse->Unlock(this);
    ShowMainMenu();
}

void QZIntro::OnMovieDone(LString)
{
    delete fpMovie;
    fpMovie = nullptr;
    // The lock must be released before the menu comes up, or its listeners would get no mouse
    // input.
    if (LMouse* mouse = LMouse::Get())
        mouse->Unlock(this);
    // The keyboard may not be registered yet if the movie was shorter than half a second; the
    // remembered flag covers that case.
    ListenToKeys(false);
    ListenToFrames(false);
    ShowMainMenu();
}

LString QZIntro::ToString() const
{
    return FormatDump("QZIntro", this);
}
