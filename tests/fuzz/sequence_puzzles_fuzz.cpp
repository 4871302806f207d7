// Layouts of the keypad, the desktop, the photos and the harp: the input,
// read as text, replaces each of the four layout files in turn; the puzzle
// is pushed, entered, sent its answer (keys, body points, photos, strings)
// with frames between, exited, popped and deleted.
// tools/fuzz.sh takes the seeds from the sample's puzzle folders.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "QZScreen.h"
#include "QZScreenManager.h"
#include "container/LString.h"
#include "puzzles/combination/QZCombinationLockPuzzle.h"
#include "puzzles/harppuzzle/QZHarpPuzzle.h"
#include "puzzles/pc_desktop/QZPCDesktopPuzzle.h"
#include "puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.h"

#include <string>

namespace {

const char* const kLayouts[] = {
    "textures/puzzles/keypad/keypad_layout.txt",
    "textures/puzzles/pc_desktop/layout.txt",
    "textures/puzzles/selbreyphotopuzzle/SBPuzzle_layout.txt",
    "textures/puzzles/harppuzzle/layout.txt",
};

// Only the four layouts are ever written.
std::string Accept(const std::string& aPath)
{
    for (const char* layout : kLayouts)
        if (aPath == layout)
            return aPath;
    return std::string();
}

void Press(LButtonListener* apPuzzle, const char16_t* apId)
{
    apPuzzle->OnButtonEvent(LString(apId), 4);
}

void Run(QZScreen* apScreen, const char* apLayout, const std::string& aText, void (*aDrive)())
{
    fuzzgame::WriteBundle(fuzzgame::Section(apLayout, aText), &Accept);
    QZScreenManager* screens = QZScreenManager::Get();
    if (apScreen == nullptr || screens == nullptr || !screens->PushScreen(apScreen))
        return;
    apScreen->Enter();
    fuzzgame::Frames(2);
    aDrive();
    fuzzgame::Frames(3);
    // A solved puzzle left the stack and took its screen down itself.
    if (screens->FindScreen(apScreen) >= 0)
        apScreen->Exit();
    screens->Clear();
    fuzzgame::Reset();
    // Made anew for the next input, which then starts unsolved.
    delete apScreen;
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const std::string text = fuzz::Text(apData, aSize);
    Run(QZCombinationLockPuzzle::Get(), kLayouts[0], text, [] {
        for (const char16_t* key : {u"5", u"1", u"8", u"0", u"9", u"5", u"6", u"7", u"clear", u"enter"})
            QZCombinationLockPuzzle::Get()->OnKey(LString(key));
    });
    Run(QZPCDesktopPuzzle::Get(), kLayouts[1], text, [] {
        for (const char16_t* id : {u"head", u"folder", u"rshoulder", u"head", u"upper_arm", u"thumb", u"index_finger",
                                   u"lshoulder", u"abdomen"})
            Press(QZPCDesktopPuzzle::Get(), id);
        fuzzgame::Frames(40);
    });
    Run(QZSelbreyPhotoPuzzle::Get(), kLayouts[2], text, [] {
        for (const char16_t* id : {u"valentine", u"birthday", u"valentine", u"easter", u"july4th", u"halloween",
                                   u"thanksgiving", u"christmas", u"birthday"})
            Press(QZSelbreyPhotoPuzzle::Get(), id);
    });
    Run(QZHarpPuzzle::Get(), kLayouts[3], text, [] {
        Press(QZHarpPuzzle::Get(), u"start");
        fuzzgame::Frames(20);
        for (const char16_t* id : {u"harp05", u"harp21", u"harp03"}) {
            Press(QZHarpPuzzle::Get(), id);
            fuzzgame::Frames(20);
        }
    });
}

} // namespace

VEXA_FUZZ_TARGET_SET_UP(Step, fuzzgame::SetUp)
