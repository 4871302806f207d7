// Recording doubles of the subsystems the game reaches but that are not built
// yet (interviews, the PDA, the phone, the profiling computer, the puzzles):
// each accessor notes its first call, and the operations the frame and the
// menus call note themselves. Shared by the shell's and the scene's tests.
#include "Doubles.h"
#include "LVector2.h"
#include "TestText.h"
#include "interview/QZInterview.h"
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
#include "stdlib/LIStream.h"

#include <cstdio>

namespace doubles {

// Returned by reference, so the doubles append to the same record that the tests read and clear.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> sCalls;
    return sCalls;
}

// One list of items for each subpanel. The outer vector gets its size once, and Read, Write and
// AddItem rely on it: code that changes it also changes the saved layout.
std::vector<std::vector<InventoryItem>>& Inventory()
{
    static std::vector<std::vector<InventoryItem>> sItems(QZInventoryPanel::kSubpanelCount);
    return sItems;
}

namespace {
bool sPDAOpen = false;
} // namespace

void SetPDAOpen(bool aOpen)
{
    sPDAOpen = aOpen;
}

bool PDAOpen()
{
    return sPDAOpen;
}

// Returns a reference to the pointer itself, so that SetListener can store through it and a test
// can read or reset it. The listener is not owned.
QZPDAListener*& PDAListener()
{
    static QZPDAListener* sListener = nullptr;
    return sListener;
}

bool& HasInterview()
{
    static bool sHas = false;
    return sHas;
}

std::string& InterviewWitness()
{
    static std::string sWitness;
    return sWitness;
}

// Starts succeed unless a test sets this to false, and the value stays until it is set again.
bool& InterviewStarts()
{
    static bool sStarts = true;
    return sStarts;
}

QZInterviewListener*& InterviewListener()
{
    static QZInterviewListener* sListener = nullptr;
    return sListener;
}

} // namespace doubles

using doubles::Single;

// The call is noted even when it is refused. A null listener gives false and leaves the present
// one in place; only RemoveListener clears it here.
bool QZPDA::SetListener(QZPDAListener* apListener)
{
    doubles::Calls().push_back("QZPDA::SetListener");
    if (apListener == nullptr)
        return false;
    doubles::PDAListener() = apListener;
    return true;
}

// Clears the slot only for the listener that holds it: with A registered, removing B is noted but
// A stays.
void QZPDA::RemoveListener(QZPDAListener* apListener)
{
    doubles::Calls().push_back("QZPDA::RemoveListener");
    if (doubles::PDAListener() == apListener)
        doubles::PDAListener() = nullptr;
}

void QZPDA::Minimize(bool aAnimated)
{
    // A bool goes through to_string as a number, so true is noted as "QZPDA::Minimize(1)".
    doubles::Calls().push_back("QZPDA::Minimize(" + std::to_string(aAnimated) + ")");
}

LString QZInterview::GetWitness()
{
    return LString(doubles::InterviewWitness().c_str());
}

// Unlike QZPDA::SetListener this accepts null, which clears the listener, and it notes nothing.
void QZInterview::SetListener(QZInterviewListener* apListener)
{
    doubles::InterviewListener() = apListener;
}

void QZInterview::SetPosition(const LVector2& aPosition)
{
    char text[64];
    // %g drops trailing zeros, so 12.5 and 40 give "QZInterview::SetPosition(12.5,40)". The fixed
    // text before the numbers takes 25 characters and each number about a dozen at most, which
    // fits the buffer.
    std::snprintf(text, sizeof text, "QZInterview::SetPosition(%g,%g)", aPosition.x, aPosition.y);
    doubles::Calls().push_back(text);
}

// Any id finds an interview. Setting the flag also makes it the current one, so later calls of
// GetCurrentInterview return the same object until a test clears the flag.
QZInterview* QZInterviewManager::GetInterview(const LString&)
{
    doubles::HasInterview() = true;
    return GetCurrentInterview();
}

QZInterview* QZInterviewManager::GetCurrentInterview()
{
    // Built at the first call even when the answer is null, as the flag is looked at only
    // afterwards.
    static QZInterview sInterview;
    return doubles::HasInterview() ? &sInterview : nullptr;
}

bool QZInterviewManager::StartInterview()
{
    // Noted before the answer is known, so an attempt that fails is on record too.
    doubles::Calls().push_back("QZInterviewManager::StartInterview");
    return doubles::InterviewStarts();
}

void QZInterviewManager::ClearCache()
{
    doubles::Calls().push_back("QZInterviewManager::ClearCache");
}

void QZInterviewManager::PreloadInterview(const LString& aInterviewId)
{
    doubles::Calls().push_back("QZInterviewManager::PreloadInterview(" + Narrow(aInterviewId) + ")");
}

bool QZPDA::IsOpen()
{
    // Follows SetPDAOpen alone: Minimize and Hide note their calls but do not change it.
    return doubles::PDAOpen();
}

// The Get methods here all go through Single, which keeps one static object for each type and
// notes the name at the first call after a Reset. The object outlives the Reset, so state inside
// it carries over between tests. Names must differ, or two classes would share one note.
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

// The first Get is noted ahead of the operation called on its result: "QZInterviewManager" comes
// before "QZInterviewManager::StartInterview".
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

// Notes nothing, unlike Hide, so a test cannot find it in Calls.
void QZPDAMinimized::Show() {}

void QZPDAMinimized::Hide()
{
    doubles::Calls().push_back("QZPDAMinimized::Hide");
}

void QZPDA::Hide()
{
    doubles::Calls().push_back("QZPDA::Hide");
}

// Only notes the call; the items in doubles::Inventory stay.
void QZInventoryPanel::Clear()
{
    doubles::Calls().push_back("QZInventoryPanel::Clear");
}

void QZPhone::Clear()
{
    doubles::Calls().push_back("QZPhone::Clear");
}

// Never null, and not noted. The double's items live in doubles::Inventory and not in this object.
QZInventoryPanel* QZPDA::GetInventoryPanel()
{
    static QZInventoryPanel sPanel;
    return &sPanel;
}

// Adds any item but the empty id to the first subpanel.
bool QZInventoryPanel::AddItem(const LString& aItemId)
{
    // Comes before the check, so a refused empty id is noted as well.
    doubles::Calls().push_back("QZInventoryPanel::AddItem(" + Narrow(aItemId) + ")");
    if (aItemId.GetLength() == 0)
        return false;
    // Every item added here gets space 0, and the same id can be added twice.
    doubles::Inventory()[0].push_back({0, Narrow(aItemId)});
    return true;
}

// Writes for each subpanel its count and then the space and id of each item, the order Read
// expects. One item in the first subpanel gives 1, its space, its id, and then a 0 for each of the
// others.
bool QZInventoryPanel::Write(LIStream& aStream)
{
    bool written = true;
    for (const auto& subpanel : doubles::Inventory()) {
        // The write stands to the left of &&, so it is made even after an earlier one failed; the
        // flag only remembers the failure.
        written = aStream.WriteInt(static_cast<int>(subpanel.size())) && written;
        for (const auto& item : subpanel) {
            written = aStream.WriteInt(item.space) && written;
            written = aStream.WriteString(LString(item.id.c_str())) && written;
        }
    }
    return written;
}

// Replaces the items one subpanel at a time. When a read fails, the subpanels before it keep their
// new items, the current one may be partly filled, and those after it still hold the old ones.
bool QZInventoryPanel::Read(LIStream& aStream)
{
    // The number of subpanels is not in the stream, so reader and writer must agree on it.
    for (auto& subpanel : doubles::Inventory()) {
        subpanel.clear();
        int count = 0;
        if (!aStream.ReadInt(count))
            return false;
        for (int i = 0; i < count; ++i) {
            int space = 0;
            LString id;
            if (!aStream.ReadInt(space) || !aStream.ReadString(id))
                return false;
            std::string narrow;
            // Copies up to the terminating zero and turns each character into one char, which
            // keeps ASCII ids as they were. A null pointer gives an empty id.
            for (const char16_t* c = id.GetChars(); c != nullptr && *c != 0; ++c)
                narrow += static_cast<char>(*c);
            subpanel.push_back({space, narrow});
        }
    }
    return true;
}
