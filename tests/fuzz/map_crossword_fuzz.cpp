// Map and crossword pages: the input is a bundle (see GameFuzzSupport.h)
// whose sections replace the text files of "textures/puzzles/crossword/"
// (layout, grid, entries) and the map's layout. With every clue event set
// the map is entered and run for some frames; the crossword is entered at
// the easy skill (its levelled words printed), clicked on every cell and on
// the row below the grid, typed into along each word with letters and
// Backspace, then exited. tools/fuzz.sh makes the seed from the sample's files.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreen.h"
#include "QZScreenManager.h"
#include "container/LString.h"
#include "event/LEventManager.h"
#include "puzzles/crossword/QZCrossWordPuzzle.h"
#include "puzzles/map_puzzle/QZMapPuzzle.h"
#include "util/QZOptions.h"

#include <string>

namespace {

std::string Accept(const std::string& aPath)
{
    static const char* const kFiles[] = {
        "textures/puzzles/crossword/crossword_layout.txt",
        "textures/puzzles/crossword/crossword_puzzle_grid.txt",
        "textures/puzzles/crossword/crossword_puzzle_entries.txt",
        "textures/puzzles/map_puzzle/map_puzzle.txt",
    };
    for (const char* file : kFiles)
        if (aPath == file)
            return aPath;
    return std::string();
}

void Run(QZScreen* apScreen, void (*apPlay)())
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (apScreen == nullptr || screens == nullptr || !screens->PushScreen(apScreen))
        return;
    apScreen->Enter();
    fuzzgame::Frames(2);
    if (apPlay != nullptr)
        apPlay();
    apScreen->Exit();
    screens->Clear();
}

void PlayCrossword()
{
    QZCrossWordPuzzle* puzzle = QZCrossWordPuzzle::Get();
    LMouse* mouse = LMouse::Get();
    if (puzzle == nullptr || mouse == nullptr)
        return;
    // Scan codes of "a", "s", "1", Space and Backspace.
    const int keys[] = {30, 31, 2, LKeyboard::kSpace, 14};
    for (int row = 1; row <= 16; ++row) {
        for (int column = 1; column <= 15; ++column) {
            mouse->MoveTo(LVector2(float(187 + 26 * (column - 1) + 5), float(28 + 25 * (row - 1) + 2)));
            puzzle->OnButtonDown(1);
            for (int key : keys)
                puzzle->OnKeyUp(key);
        }
    }
    fuzzgame::Frames(1);
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    fuzzgame::WriteBundle(fuzz::Text(apData, aSize), &Accept);
    if (LEventManager* events = LEventManager::Get()) {
        const char16_t* clues[] = {u"evt_mappuzzle_sandcastle", u"evt_mappuzzle_gate", u"evt_mappuzzle_tombstone",
                                   u"evt_mappuzzle_zammaro"};
        for (const char16_t* clue : clues)
            events->AddEvent(LString(clue), 0, false);
    }
    Run(QZMapPuzzle::Get(), nullptr);
    if (QZOptions* options = QZOptions::Get())
        options->SetSkill(0);
    Run(QZCrossWordPuzzle::Get(), &PlayCrossword);
    fuzzgame::Reset();
}

} // namespace

VEXA_FUZZ_TARGET_SET_UP(Step, fuzzgame::SetUp)
