/*
 * Joins the platform's callbacks to the engine's singletons, whose pointers the constructor takes
 * once for the life of the object. A mouse press passes the device test and the screen fader's
 * judgement before it reaches LMouse; fDroppedButtons carries that verdict over to the release, so
 * LMouse sees both halves of a click or neither. Initialize has to come before the first useful
 * frame, since it loads the fonts and ends by pushing the intro, which gives the screen stack its
 * first entry. From then on OnFrame does the work, one pass per call.
 */
#include "QZApp.h"

#include "QZScreenManager.h"
#include "menu/QZIntro.h"
#include "ui/QZCursor.h"
#include "ui/QZScreenFader.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "Render/LIDeviceCapabilities.h"
#include "Render/LIRasterizer.h"
#include "Render/LNodeManager.h"
#include "container/LColor.h"
#include "container/LString.h"
#include "event/LEventManager.h"
#include "interview/QZInterviewManager.h"
#include "memory/LMemoryManager.h"
#include "menu/QZCaseControl.h"
#include "menu/QZCaseSelection.h"
#include "object/LRestoreManager.h"
#include "pda/QZPDA.h"
#include "pda/QZPhone.h"
#include "profiler/QZProfilingComputer.h"
#include "puzzles/baseballbat/QZBaseballBatPuzzle.h"
#include "puzzles/cigarband/QZCigarBandPuzzle.h"
#include "puzzles/combination/QZCombinationLockPuzzle.h"
#include "puzzles/crossword/QZCrossWordPuzzle.h"
#include "puzzles/floorsafe/QZFloorSafePuzzle.h"
#include "puzzles/harppuzzle/QZHarpPuzzle.h"
#include "puzzles/hotelwindow/QZHotelWindowPuzzle.h"
#include "puzzles/map_puzzle/QZMapPuzzle.h"
#include "puzzles/painting/QZPaintingPuzzle.h"
#include "puzzles/pc_desktop/QZPCDesktopPuzzle.h"
#include "puzzles/pobox/QZPOBoxPuzzle.h"
#include "puzzles/receipt/QZReceiptPuzzle.h"
#include "puzzles/roomservice/QZRoomServicePuzzle.h"
#include "puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.h"
#include "puzzles/slidebox/QZSlideBoxPuzzle.h"
#include "puzzles/surveillancetape/QZSurveillanceTapePuzzle.h"
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"
#include "puzzles/vorstane/QZVorstanePuzzle.h"
#include "scene/QZSceneManager.h"
#include "state/LStateManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "time/LGameClock.h"
#include "ui/QZCutScenePlayer.h"

#include <cstring>

QZApp* QZApp::sInstance = nullptr;

namespace {

// An exact, case-sensitive comparison. The loop stops at the first difference or at the end of
// apDevice, and the names are equal only if both have ended there: "mouse2" stops at '2' against
// the terminator, "mou" at the terminator against 's', and both give false.
bool IsDevice(const char16_t* apDevice, const char16_t* apName)
{
    if (apDevice == nullptr)
        return false;
    while (*apDevice != 0 && *apDevice == *apName)
        ++apDevice, ++apName;
    return *apDevice == *apName;
}

} // namespace

QZApp* QZApp::Get()
{
    // A failed creation leaves sInstance null, so the next call tries again and callers must be
    // ready for null.
    if (sInstance == nullptr) {
        sInstance = LNEW QZApp();
        if (sInstance == nullptr)
            LERROR(u"QZApp creation failure.");
    }
    return sInstance;
}

void QZApp::TestAddOn()
{
    Log(u"Test Add-On.");
}

// A singleton that is null at this moment stays null for this object even if it is made later,
// which is why the methods below test the pointers at each use.
QZApp::QZApp()
    : fpMouse(LMouse::Get()), fpKeyboard(LKeyboard::Get()), fpRasterizer(LIRasterizer::Get()),
      fpFrameManager(LFrameManager::Get()), fpNodeManager(LNodeManager::Get()), fpFontManager(LFontManager::Get()),
      fpSceneManager(QZSceneManager::Get()), fpDisplayManager(LDisplayManager::Get()), fLastWheel(0.0f),
      fDroppedButtons(0), fFrameResult(false)
{
}

QZApp::~QZApp()
{
    if (sInstance == this)
        sInstance = nullptr;
}

void QZApp::OnButtonDown(const char16_t* apDevice, int aButton)
{
    if (!IsDevice(apDevice, u"mouse") || fpMouse == nullptr)
        return;
    // A press made while a change of screen is under way (the picture fading
    // to black, black, or fading in) is dropped, and its release with it:
    // the player cannot see, or has hardly seen, what it would act on, and
    // the screen shown next must not take a click made before it was wholly
    // shown. The moment the press was made decides, not the moment it is
    // read: a press made during a long frame is read after it.
    const unsigned bit = aButton >= 0 && aButton < 32 ? 1u << aButton : 0u;
    if (!MadeOnAShownPicture()) {
        fDroppedButtons |= bit;
        TellWatcher(false);
        return;
    }
    // A dropped press whose release never arrived would leave its bit set; without this the
    // release of the present, accepted press would be swallowed and LMouse would keep the button
    // down.
    fDroppedButtons &= ~bit;
    // The watcher hears of the press before anything that the mouse sets off in answer to it.
    TellWatcher(true);
    fpMouse->ButtonDown(aButton);
}

// The time reported is that of the input event if it is known, else the timer's present time, else
// 0 without a timer. GetExisting is used so that watching never creates a timer.
void QZApp::TellWatcher(bool aHandedOn) const
{
    if (fpPressWatcher == nullptr)
        return;
    float madeAt = 0.0f;
    if (!GetInputTime(madeAt)) {
        LITimer* timer = LITimer::GetExisting();
        madeAt = timer != nullptr ? timer->GetTime() : 0.0f;
    }
    fpPressWatcher->OnPress(madeAt, aHandedOn);
}

bool QZApp::MadeOnAShownPicture() const
{
    // GetExisting does not make a fader just to ask it; without one no change of screen can hide
    // the picture.
    QZScreenFader* fader = QZScreenFader::GetExisting();
    if (fader == nullptr)
        return true;
    float madeAt = 0.0f;
    // With a known time the fader is asked about that moment. A press made during a fade but read
    // after it is thus still refused; only without a time does the fader's present state decide.
    if (GetInputTime(madeAt))
        return fader->ShowedPictureAt(madeAt);
    return fader->ShowsPicture();
}

void QZApp::OnButtonUp(const char16_t* apDevice, int aButton)
{
    if (!IsDevice(apDevice, u"mouse") || fpMouse == nullptr)
        return;
    // Button 2 gives the mask 4. Numbers outside 0..31 give 0, since such a shift is undefined in
    // C++, and a mask of 0 never matches a dropped press.
    const unsigned bit = aButton >= 0 && aButton < 32 ? 1u << aButton : 0u;
    // The release follows its press, not the fader's state now. A press dropped during a fade
    // takes its release along even if that comes on a clear picture, and the release of an
    // accepted press goes through even during a fade, so no button stays held.
    if ((fDroppedButtons & bit) != 0) {
        fDroppedButtons &= ~bit;
        return;
    }
    fpMouse->ButtonUp(aButton);
}

void QZApp::OnAxisMove(const char16_t* apDevice, LVector2& aValue)
{
    if (IsDevice(apDevice, u"mouse")) {
        // The last pixel of the 800 x 600 screen, not one past it.
        if (aValue.y > 599.0f)
            aValue.y = 599.0f;
        else if (aValue.y < 0.0f)
            aValue.y = 0.0f;
        if (aValue.x > 799.0f)
            aValue.x = 799.0f;
        else if (aValue.x < 0.0f)
            aValue.x = 0.0f;
        if (fpMouse != nullptr)
            fpMouse->MoveTo(aValue);
    } else if (IsDevice(apDevice, u"wheel")) {
        // The device reports a running total: reports of 120, 240 and 120 hand on 120, 120 and
        // -120.
        const float delta = aValue.y - fLastWheel;
        fLastWheel = aValue.y;
        if (fpMouse != nullptr)
            fpMouse->Wheel(delta);
    }
}

void QZApp::Initialize()
{
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(0, LString());

    // A missing font manager and a failed load end in the same error line, and the start goes on
    // in both cases.
    if (fpFontManager == nullptr
        || !fpFontManager->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                       LString(u"//dataroot/textures/fonts/")))
        LERROR(u"Font setup failure.");

    if (fpRasterizer != nullptr) {
        fpRasterizer->SetClearColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
        fpRasterizer->SetCullMode(0);
    }

    if (LIDeviceCapabilities* caps = LIDeviceCapabilities::Get()) {
        const bool pow2 = caps->RequiresPow2Textures();
        const bool square = caps->RequiresSquareTextures();
        const int width = static_cast<int>(caps->GetMaxTextureWidth());
        const int height = static_cast<int>(caps->GetMaxTextureHeight());
        const bool twoSided = caps->SupportsTwoSidedStencil();
        caps->GetProcessorSpeed();
        Report(LString(u"") + u"Device requires pow2 textures: " + LString(pow2 ? u"true" : u"false"));
        Report(LString(u"") + u"Device requires square textures: " + LString(square ? u"true" : u"false"));
        LString line(u"Device max texture width: ");
        line += width;
        Report(line);
        line = LString(u"Device max texture height: ");
        line += height;
        Report(line);
        Report(LString(u"") + u"Device supports two-sided stencils: " + LString(twoSided ? u"true" : u"false"));
    }

    // The order of the save game's records.
    if (LRestoreManager* restore = LRestoreManager::Get()) {
        restore->AddRestorable(LEventManager::Get());
        restore->AddRestorable(LStateManager::Get());
        restore->AddRestorable(LGameClock::Get());
    }

    // The results are dropped because Get is called here only to have each object made before the
    // intro is shown.
    QZInterviewManager::Get();
    QZPDA::Get();
    QZProfilingComputer::Get();
    QZCaseSelection::Get();
    MakePuzzles();
    QZCaseControl::Get();
    QZCutScenePlayer::Get();
    QZPhone::Get();

    // The stack is empty: the intro is entered at once and fades in from
    // black.
    QZIntro* intro = QZIntro::Get();
    // Should the intro be null, PushFade refuses it with an assertion line and the stack stays
    // empty.
    if (QZScreenManager* screens = QZScreenManager::Get())
        screens->PushFade(intro);
}

// Uses no member, so it can run without an application object.
void QZApp::MakePuzzles()
{
    QZCigarBandPuzzle::Get();
    QZPaintingPuzzle::Get();
    QZCombinationLockPuzzle::Get();
    QZSlideBoxPuzzle::Get();
    QZFloorSafePuzzle::Get();
    QZMapPuzzle::Get();
    QZCrossWordPuzzle::Get();
    QZReceiptPuzzle::Get();
    QZTolmeBoxPuzzle::Get();
    QZRoomServicePuzzle::Get();
    QZBaseballBatPuzzle::Get();
    QZPCDesktopPuzzle::Get();
    QZHarpPuzzle::Get();
    QZVorstanePuzzle::Get();
    QZSelbreyPhotoPuzzle::Get();
    QZHotelWindowPuzzle::Get();
    QZPOBoxPuzzle::Get();
    QZSurveillanceTapePuzzle::Get();
}

void QZApp::OnKeyDown(int aScanCode)
{
    // Keys are not judged by the fader: unlike mouse presses, they are passed on during a change
    // of screen too.
    if (fpKeyboard != nullptr)
        fpKeyboard->KeyDown(aScanCode);
}

void QZApp::OnKeyUp(int aScanCode)
{
    if (fpKeyboard != nullptr)
        fpKeyboard->KeyUp(aScanCode);
}

void QZApp::OnFrame()
{
    if (fpRasterizer != nullptr) {
        fpRasterizer->Clear();
        fpRasterizer->SetAlphaBlendEnable(true);
    }
    // The listeners run before anything is drawn. QZScreenManager hears its frames this way and
    // may exit one screen and enter another inside this call, so the drawing below comes after the
    // change.
    if (fpFrameManager != nullptr)
        fpFrameManager->NotifyListeners();
    if (fpSceneManager != nullptr) {
        // Updated before it is rendered, so the picture shows this frame's state and not the last
        // one's.
        fpSceneManager->Update();
        fpSceneManager->Render();
    }
    if (fpNodeManager != nullptr)
        fpNodeManager->Render();
    // The 2-D display comes last, after the scene and the node groups. Without a display manager
    // the result is false.
    fFrameResult = fpDisplayManager != nullptr && fpDisplayManager->Render();
}
