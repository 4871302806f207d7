// The surveillance tape layout: the input, read as text, replaces the
// layout file; the puzzle is pushed and entered, every tape is shown by the
// arrows, its control buttons pressed and its layers dragged and released
// through the mouse, then the puzzle is exited, popped and deleted.
// tools/fuzz.sh takes the seeds from the sample's puzzle folder.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "container/LString.h"
#include "puzzles/surveillancetape/QZSurveillanceTapePuzzle.h"

#include <string>

namespace {

const char* const kLayout = "textures/puzzles/surveillance_tapes/layout.txt";

std::string Accept(const std::string& aPath)
{
    return aPath == kLayout ? aPath : std::string();
}

// A press at one point and a release at another, with the moves between.
void Drag(LMouse* apMouse, float aFromX, float aFromY, float aToX, float aToY)
{
    apMouse->MoveTo(LVector2(aFromX, aFromY));
    apMouse->ButtonDown(1);
    apMouse->MoveTo(LVector2((aFromX + aToX) / 2.0f, (aFromY + aToY) / 2.0f));
    apMouse->MoveTo(LVector2(aToX, aToY));
    apMouse->ButtonUp(1);
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    fuzzgame::WriteBundle(fuzzgame::Section(kLayout, fuzz::Text(apData, aSize)), &Accept);
    QZSurveillanceTapePuzzle* puzzle = QZSurveillanceTapePuzzle::Get();
    QZScreenManager* screens = QZScreenManager::Get();
    LMouse* mouse = LMouse::Get();
    if (puzzle == nullptr || screens == nullptr || mouse == nullptr || !screens->PushScreen(puzzle))
        return;
    mouse->SetDoubleClickEnabled(false);
    puzzle->Enter();
    fuzzgame::Frames(2);
    for (int tape = 0; tape < QZSurveillanceTapePuzzle::kTapes; ++tape) {
        // The sample's control buttons, then a drag of the selected layer
        // and one of all three, a small one that may snap.
        for (int button = 0; button < 3; ++button) {
            Drag(mouse, 120.0f, 530.0f + 24.0f * button, 120.0f, 530.0f + 24.0f * button);
            Drag(mouse, 400.0f, 250.0f, 380.0f + 13.0f * button, 240.0f);
        }
        Drag(mouse, 130.0f, 50.0f, 133.0f, 52.0f);
        puzzle->OnButtonEvent(LString(tape % 2 == 0 ? u"select_left" : u"SELECT_RIGHT"), 4);
        puzzle->OnButtonEvent(LString(u"select_right"), 4);
        fuzzgame::Frames(1);
    }
    fuzzgame::Frames(3);
    if (screens->FindScreen(puzzle) >= 0)
        puzzle->Exit();
    screens->Clear();
    fuzzgame::Reset();
    // Made anew for the next input.
    delete puzzle;
}

} // namespace

VEXA_FUZZ_TARGET_SET_UP(Step, fuzzgame::SetUp)
