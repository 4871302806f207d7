// Recording doubles of the subsystems the shell reaches but that are not built
// yet: each accessor notes its first call, and the operations the frame and
// the main menu call note themselves. The scene manager holds no scene: tests
// put their own screens on the stack where a scene would be.
#include "Doubles.h"

#include "TestText.h"

#include <cstdio>

#include "interview/QZInterviewManager.h"
#include "pda/QZInventoryPanel.h"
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
#include "LVector2.h"
#include "QZScreenManager.h"
#include "stdlib/LIStream.h"
#include "ui/QZCutScenePlayer.h"

namespace doubles {

// One log shared by all the doubles, in call order. Nothing in these doubles empties it, so a test
// that needs a fresh log must clear it through the returned reference.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> sCalls;
    return sCalls;
}

// The outer vector holds one list per subpanel and must keep that size: Write and Read walk all of
// it, and AddItem indexes entry 0.
std::vector<std::vector<InventoryItem>>& Inventory()
{
    static std::vector<std::vector<InventoryItem>> sItems(QZInventoryPanel::kSubpanelCount);
    return sItems;
}

// While this is true, the three-argument LoadScene succeeds for any id, and GetCurrentScene
// returns a scene without a load having been made.
bool& HasScene()
{
    static bool sHasScene = false;
    return sHasScene;
}

namespace {
// A single flag for all QZScene objects: SetInputEnabled on any of them changes it.
bool sSceneInput = true;
bool sPDAOpen = false;
} // namespace

// Also turns scene input back on, so a value left by an earlier test does not carry over. It does
// not touch sCurrentScene: after SetSceneLoaded(false), a scene loaded by its id is still the
// current one.
void SetSceneLoaded(bool aLoaded)
{
    HasScene() = aLoaded;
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

// std::to_string prints a bool as a number, so the log entry reads "QZScene::SetInputEnabled(1)"
// or "(0)".
void QZScene::SetInputEnabled(bool aEnabled)
{
    doubles::sSceneInput = aEnabled;
    doubles::Calls().push_back("QZScene::SetInputEnabled(" + std::to_string(aEnabled) + ")");
}

bool QZPDA::IsOpen()
{
    return doubles::sPDAOpen;
}

namespace {

// Each T has its own pair of statics, so a class's name is logged at its first access in the
// process and not again, even after a test clears Calls(). The instance is a static object that
// lives until exit, so callers must not delete it.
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

// Like the accessors below, this returns the same non-null object at each call, so a caller's
// branch for a missing puzzle is not reached with these doubles.
QZBaseballBatPuzzle* QZBaseballBatPuzzle::Get()
{
    return Single<QZBaseballBatPuzzle>("QZBaseballBatPuzzle");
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

// Unlike Hide, this leaves no entry in the log.
void QZPDAMinimized::Show() {}

void QZPDAMinimized::Hide()
{
    doubles::Calls().push_back("QZPDAMinimized::Hide");
}

QZSceneManager* QZSceneManager::Get()
{
    return Single<QZSceneManager>("QZSceneManager");
}

// This overload fails for every pair of ids, logs nothing and leaves the current scene as it was.
int QZSceneManager::LoadScene(const LString&, const LString&)
{
    return 0;
}

namespace {

std::string Number(float aValue)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", aValue);
    return text;
}

} // namespace

namespace doubles {

// The one id that LoadScene accepts while HasScene() is false. The comparison is exact, including
// case.
std::string& LoadableScene()
{
    static std::string sScene;
    return sScene;
}

// The number of screens on the stack at the latest three-argument LoadScene; -1 before the first
// such call, or if there was no screen manager then.
int& StackAtLoad()
{
    static int sCount = -1;
    return sCount;
}

} // namespace doubles

// Set by a LoadScene that matched LoadableScene(), and not reset afterwards, so it outlasts the
// test that loaded the scene.
static QZScene* sCurrentScene = nullptr;

// Returns 1 for a loaded scene and 0 for a failure. The call and the stack count are recorded
// before the outcome is decided, so a failed load can be checked too. A call with id "office",
// true and false is logged as "QZSceneManager::LoadScene(office,1,0)".
int QZSceneManager::LoadScene(const LString& aSceneId, bool aReplaceTop, bool aSkipPlacard)
{
    QZScreenManager* screens = QZScreenManager::Get();
    doubles::Calls().push_back("QZSceneManager::LoadScene(" + Narrow(aSceneId) + "," + std::to_string(aReplaceTop) + ","
                               + std::to_string(aSkipPlacard) + ")");
    doubles::StackAtLoad() = screens != nullptr ? screens->GetCount() : -1;
    // Returns before sCurrentScene is set; GetCurrentScene serves its own scene while this flag is
    // on.
    if (doubles::HasScene())
        return 1;
    if (Narrow(aSceneId) != doubles::LoadableScene())
        return 0;
    // Made at the first matching load and shared by later ones, so loading again gives the same
    // pointer and any state kept in the object stays.
    static QZScene sScene;
    sCurrentScene = &sScene;
    return 1;
}

void QZSceneManager::SetPlayerPosition(const LVector2& aPosition)
{
    doubles::Calls().push_back("QZSceneManager::SetPlayerPosition " + Number(aPosition.x) + " " + Number(aPosition.y));
}

void QZSceneManager::SetPlayerDirection(const LVector2& aDirection)
{
    doubles::Calls().push_back("QZSceneManager::SetPlayerDirection " + Number(aDirection.x) + " "
                               + Number(aDirection.y));
}

// Reports success for any id, so the failure path of a caller is not exercised.
int QZScene::SetViewpoint(const LString& aViewpointId)
{
    doubles::Calls().push_back("QZScene::SetViewpoint(" + Narrow(aViewpointId) + ")");
    return 1;
}

// The flag takes precedence over a loaded scene. With the flag off, the result is null until a
// load by id has succeeded, so callers can meet a null scene. The two static scenes are different
// objects: changing the flag after a load changes the pointer returned.
QZScene* QZSceneManager::GetCurrentScene()
{
    static QZScene sScene;
    return doubles::HasScene() ? &sScene : sCurrentScene;
}

void QZScene::GoToViewpoint(const LString& aViewpointId)
{
    doubles::Calls().push_back("QZScene::GoToViewpoint(" + Narrow(aViewpointId) + ")");
}

void QZScene::StopAudio()
{
    doubles::Calls().push_back("QZScene::StopAudio");
}

void QZScene::StartAudio()
{
    doubles::Calls().push_back("QZScene::StartAudio");
}

void QZScene::SetHotspotsEnabled(bool aEnabled)
{
    doubles::Calls().push_back("QZScene::SetHotspotsEnabled(" + std::to_string(aEnabled) + ")");
}

void QZScene::SetKeepAudio(bool aKeep)
{
    doubles::Calls().push_back("QZScene::SetKeepAudio(" + std::to_string(aKeep) + ")");
}

void QZPDA::Hide()
{
    doubles::Calls().push_back("QZPDA::Hide");
}

// Only logs the call: the lists in doubles::Inventory() keep their items, and a test that needs
// them empty must clear them itself.
void QZInventoryPanel::Clear()
{
    doubles::Calls().push_back("QZInventoryPanel::Clear");
}

void QZPhone::Clear()
{
    doubles::Calls().push_back("QZPhone::Clear");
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

// The panel is not made through Single, so fetching it adds nothing to the log. Its contents are
// in doubles::Inventory(), not in the object.
QZInventoryPanel* QZPDA::GetInventoryPanel()
{
    static QZInventoryPanel sPanel;
    return &sPanel;
}

// Adds any item but the empty id to the first subpanel.
bool QZInventoryPanel::AddItem(const LString& aItemId)
{
    // Logged before the check, so a refused empty id shows up as well.
    doubles::Calls().push_back("QZInventoryPanel::AddItem(" + Narrow(aItemId) + ")");
    if (aItemId.GetLength() == 0)
        return false;
    // Duplicates are not looked for: adding the same id twice gives two entries, both with space
    // 0.
    doubles::Inventory()[0].push_back({0, Narrow(aItemId)});
    return true;
}

// Writes for each subpanel its item count, then the space and id of each item. With a single item
// "key" in the first subpanel, the stream gets 1, 0, "key", then a 0 for each further subpanel.
// Read depends on this order.
bool QZInventoryPanel::Write(LIStream& aStream)
{
    bool written = true;
    for (const auto& subpanel : doubles::Inventory()) {
        // The write stands left of && so that it is still attempted after an earlier failure; the
        // result stays false once any write has failed.
        written = aStream.WriteInt(static_cast<int>(subpanel.size())) && written;
        for (const auto& item : subpanel) {
            written = aStream.WriteInt(item.space) && written;
            written = aStream.WriteString(LString(item.id.c_str())) && written;
        }
    }
    return written;
}

// Replaces the lists one subpanel at a time. If the stream fails partway, the subpanels already
// read keep their new items, the current one holds what was read so far, and the later ones keep
// their old items.
bool QZInventoryPanel::Read(LIStream& aStream)
{
    for (auto& subpanel : doubles::Inventory()) {
        subpanel.clear();
        int count = 0;
        if (!aStream.ReadInt(count))
            return false;
        // A zero or negative count leaves the subpanel empty and reads no items.
        for (int i = 0; i < count; ++i) {
            int space = 0;
            LString id;
            if (!aStream.ReadInt(space) || !aStream.ReadString(id))
                return false;
            std::string narrow;
            // Each UTF-16 unit is cut to one char, so only ids in plain ASCII come back unchanged.
            // A null character pointer gives an empty id.
            for (const char16_t* c = id.GetChars(); c != nullptr && *c != 0; ++c)
                narrow += static_cast<char>(*c);
            subpanel.push_back({space, narrow});
        }
    }
    return true;
}
