// Recording doubles of the subsystems the shell reaches but that are not built
// yet: each accessor notes its first call, and the operations the frame and
// the main menu call note themselves. The scene manager holds no scene: tests
// put their own screens on the stack where a scene would be.
#include "Doubles.h"

#include "interview/QZInterviewManager.h"
#include "menu/QZCaseControl.h"
#include "menu/QZCaseSelection.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "pda/QZPhone.h"
#include "profiler/QZProfilingComputer.h"
#include "puzzles/baseballbat/QZBaseballBatPuzzle.h"
#include "puzzles/cigarband/QZCigarBandPuzzle.h"
#include "puzzles/combinationlock/QZCombinationLockPuzzle.h"
#include "puzzles/crossword/QZCrossWordPuzzle.h"
#include "puzzles/floorsafe/QZFloorSafePuzzle.h"
#include "puzzles/harp/QZHarpPuzzle.h"
#include "puzzles/hotelwindow/QZHotelWindowPuzzle.h"
#include "puzzles/map/QZMapPuzzle.h"
#include "puzzles/painting/QZPaintingPuzzle.h"
#include "puzzles/pcdesktop/QZPCDesktopPuzzle.h"
#include "puzzles/pobox/QZPOBoxPuzzle.h"
#include "puzzles/receipt/QZReceiptPuzzle.h"
#include "puzzles/roomservice/QZRoomServicePuzzle.h"
#include "puzzles/selbreyphoto/QZSelbreyPhotoPuzzle.h"
#include "puzzles/slidebox/QZSlideBoxPuzzle.h"
#include "puzzles/surveillancetape/QZSurveillanceTapePuzzle.h"
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"
#include "puzzles/vorstane/QZVorstanePuzzle.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "ui/QZCutScenePlayer.h"

namespace doubles {

std::vector<std::string>& Calls()
{
    static std::vector<std::string> sCalls;
    return sCalls;
}

namespace {
bool sSceneLoaded = false;
bool sSceneInput = true;
bool sPDAOpen = false;
} // namespace

void SetSceneLoaded(bool aLoaded)
{
    sSceneLoaded = aLoaded;
    sSceneInput = true;
}

bool SceneInputEnabled()
{
    return sSceneInput;
}

void SetPDAOpen(bool aOpen)
{
    sPDAOpen = aOpen;
}

} // namespace doubles

void QZScene::SetInputEnabled(bool aEnabled)
{
    doubles::sSceneInput = aEnabled;
    doubles::Calls().push_back(aEnabled ? "QZScene::SetInputEnabled 1" : "QZScene::SetInputEnabled 0");
}

bool QZPDA::IsOpen()
{
    return doubles::sPDAOpen;
}

namespace {

template <class T> T* Single(const char* apName)
{
    static T sInstance;
    static bool sMade = false;
    if (!sMade) {
        sMade = true;
        doubles::Calls().push_back(apName);
    }
    return &sInstance;
}

} // namespace

QZBaseballBatPuzzle* QZBaseballBatPuzzle::Get()
{
    return Single<QZBaseballBatPuzzle>("QZBaseballBatPuzzle");
}

QZCaseControl* QZCaseControl::Get()
{
    return Single<QZCaseControl>("QZCaseControl");
}

QZCaseSelection* QZCaseSelection::Get()
{
    return Single<QZCaseSelection>("QZCaseSelection");
}

QZCigarBandPuzzle* QZCigarBandPuzzle::Get()
{
    return Single<QZCigarBandPuzzle>("QZCigarBandPuzzle");
}

QZCombinationLockPuzzle* QZCombinationLockPuzzle::Get()
{
    return Single<QZCombinationLockPuzzle>("QZCombinationLockPuzzle");
}

QZCrossWordPuzzle* QZCrossWordPuzzle::Get()
{
    return Single<QZCrossWordPuzzle>("QZCrossWordPuzzle");
}

QZCutScenePlayer* QZCutScenePlayer::Get()
{
    return Single<QZCutScenePlayer>("QZCutScenePlayer");
}

QZFloorSafePuzzle* QZFloorSafePuzzle::Get()
{
    return Single<QZFloorSafePuzzle>("QZFloorSafePuzzle");
}

QZHarpPuzzle* QZHarpPuzzle::Get()
{
    return Single<QZHarpPuzzle>("QZHarpPuzzle");
}

QZHotelWindowPuzzle* QZHotelWindowPuzzle::Get()
{
    return Single<QZHotelWindowPuzzle>("QZHotelWindowPuzzle");
}

QZInterviewManager* QZInterviewManager::Get()
{
    return Single<QZInterviewManager>("QZInterviewManager");
}

QZMapPuzzle* QZMapPuzzle::Get()
{
    return Single<QZMapPuzzle>("QZMapPuzzle");
}

QZPCDesktopPuzzle* QZPCDesktopPuzzle::Get()
{
    return Single<QZPCDesktopPuzzle>("QZPCDesktopPuzzle");
}

QZPDA* QZPDA::Get()
{
    return Single<QZPDA>("QZPDA");
}

QZPOBoxPuzzle* QZPOBoxPuzzle::Get()
{
    return Single<QZPOBoxPuzzle>("QZPOBoxPuzzle");
}

QZPaintingPuzzle* QZPaintingPuzzle::Get()
{
    return Single<QZPaintingPuzzle>("QZPaintingPuzzle");
}

QZPhone* QZPhone::Get()
{
    return Single<QZPhone>("QZPhone");
}

QZProfilingComputer* QZProfilingComputer::Get()
{
    return Single<QZProfilingComputer>("QZProfilingComputer");
}

QZReceiptPuzzle* QZReceiptPuzzle::Get()
{
    return Single<QZReceiptPuzzle>("QZReceiptPuzzle");
}

QZRoomServicePuzzle* QZRoomServicePuzzle::Get()
{
    return Single<QZRoomServicePuzzle>("QZRoomServicePuzzle");
}

QZSelbreyPhotoPuzzle* QZSelbreyPhotoPuzzle::Get()
{
    return Single<QZSelbreyPhotoPuzzle>("QZSelbreyPhotoPuzzle");
}

QZSlideBoxPuzzle* QZSlideBoxPuzzle::Get()
{
    return Single<QZSlideBoxPuzzle>("QZSlideBoxPuzzle");
}

QZSurveillanceTapePuzzle* QZSurveillanceTapePuzzle::Get()
{
    return Single<QZSurveillanceTapePuzzle>("QZSurveillanceTapePuzzle");
}

QZTolmeBoxPuzzle* QZTolmeBoxPuzzle::Get()
{
    return Single<QZTolmeBoxPuzzle>("QZTolmeBoxPuzzle");
}

QZVorstanePuzzle* QZVorstanePuzzle::Get()
{
    return Single<QZVorstanePuzzle>("QZVorstanePuzzle");
}
QZPDAMinimized* QZPDAMinimized::Get()
{
    return Single<QZPDAMinimized>("QZPDAMinimized");
}

void QZPDAMinimized::Show() {}

void QZPDAMinimized::Hide()
{
    doubles::Calls().push_back("QZPDAMinimized::Hide");
}

QZSceneManager* QZSceneManager::Get()
{
    return Single<QZSceneManager>("QZSceneManager");
}

int QZSceneManager::LoadScene(const LString&, const LString&)
{
    return 0;
}

QZScene* QZSceneManager::GetCurrentScene()
{
    static QZScene sScene;
    return doubles::sSceneLoaded ? &sScene : nullptr;
}

void QZSceneManager::Update()
{
    doubles::Calls().push_back("QZSceneManager::Update");
}

bool QZSceneManager::Render()
{
    doubles::Calls().push_back("QZSceneManager::Render");
    return true;
}
