/*
 * Runs the screen of five coupled cubes from opening to solution. Create builds the groups and
 * cubes from the layout; an arrow click comes in through OnCubePressed, which switches off the
 * arrows and rolls the cubes that PressOf names. One of these is the primary, and its call of
 * IsSolved at the end of its roll switches the arrows back on and compares the tops with
 * kCombination. The cubes hold pointers into the groups under fpRoot, so they are deleted before
 * the root.
 */
#include "puzzles/floorsafe/QZFloorSafePuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/floorsafe/QZFloorSafeCube.h"
#include "stdlib/LLog.h"
#include "util/QZOptions.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_floorsafepuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/floorsafe";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/floorsafe/floorsafe_puzzle_layout.txt";
constexpr float kRootZ = -10.0f;
constexpr float kCubeGroupZ = 10.0f;

// One press: the cubes it rolls (numbers 1 to 5, 0 ends the list) and the
// one whose roll end closes the move.
struct Press {
    int rolled[3];
    int primary;
};

// Couples the cubes by pressed id and skill. The pressed cube is in its own list in every case,
// which the fallback in OnCubePressed relies on. At skill 1, "right" on cube 2 and then "up" on
// cube 3 solve the start position: cubes 2 and 5 show 5, cubes 3 and 4 show 2, and cube 1 goes by
// way of 5 to 2. In the other order cube 1 would end on 5.
Press PressOf(const LString& aCubeId, int aSkill)
{
    if (aCubeId.EqualsIgnoreCase(u"cube1"))
        return {{1, 2, 0}, 1};
    if (aCubeId.EqualsIgnoreCase(u"cube2"))
        return aSkill != 0 ? Press{{1, 2, 5}, 2} : Press{{2, 5, 0}, 2};
    if (aCubeId.EqualsIgnoreCase(u"cube3"))
        return aSkill != 0 ? Press{{1, 3, 4}, 1} : Press{{1, 3, 0}, 1};
    if (aCubeId.EqualsIgnoreCase(u"cube4"))
        return aSkill == 2 ? Press{{3, 4, 5}, 4} : Press{{4, 5, 0}, 4};
    return {{5, 0, 0}, 5};
}

// The cube number of an id as the press rule reads it.
int NumberOf(const LString& aCubeId)
{
    const char16_t* const ids[] = {u"cube1", u"cube2", u"cube3", u"cube4"};
    for (int i = 0; i < 4; ++i)
        if (aCubeId.EqualsIgnoreCase(ids[i]))
            return i + 1;
    // Must stay in step with the last line of PressOf: an id that matches none of the four is cube
    // 5 in both.
    return 5;
}

} // namespace

// Before C++17 a static constexpr array needs this definition outside the class when it is read at
// a run-time index, as in IsSolved.
constexpr int QZFloorSafePuzzle::kCombination[QZFloorSafePuzzle::kCubes];

QZFloorSafePuzzle* QZFloorSafePuzzle::Get()
{
    return Single<QZFloorSafePuzzle>(__FILE__, __LINE__);
}

QZFloorSafePuzzle::QZFloorSafePuzzle() : QZPuzzle("QZFloorSafePuzzle", kActivationState), fpCubes{} {}

QZFloorSafePuzzle::~QZFloorSafePuzzle()
{
    DeleteCubes();
}

QZFloorSafeCube* QZFloorSafePuzzle::GetCube(int aNumber) const
{
    // Numbers start at 1 and slots at 0. The 0 that fills up a press list gives null here, so the
    // loop in OnCubePressed passes over it.
    return aNumber >= 1 && aNumber <= kCubes ? fpCubes[aNumber - 1] : nullptr;
}

// The cubes' groups go with the root group; the cubes leave the frames.
void QZFloorSafePuzzle::DeleteCubes()
{
    for (QZFloorSafeCube*& cube : fpCubes) {
        delete cube;
        cube = nullptr;
    }
}

void QZFloorSafePuzzle::OnStateUpdated(LIState* apState)
{
    OnActivation(apState, false);
}

void QZFloorSafePuzzle::EnterPuzzle()
{
    Create();
    HidePDAShowHand();
}

void QZFloorSafePuzzle::Create()
{
    // The old root is put back on both ways out of this method; a return added in between must do
    // the same.
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    LPropertyList layout;
    if (!layout.LoadFromFile(LString(kLayoutFile), true))
        LASSERT_FAILURE(u"");

    DeleteCubes();
    DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot == nullptr) {
        SwapTextureRoot(savedRoot);
        return;
    }
    fpRoot->SetId(LString(u"floorsafe_puzzle_contentgroup"));
    fpRoot->SetRelativeZ(kRootZ);
    LDisplayGroup* background = LLayoutBuilder::BuildGroup(layout.GetList(LString(u"groups.g01-background")), true);
    if (background != nullptr && !fpRoot->AddMember(background, true))
        delete background;

    LDisplayGroup* cubeGroup = LNEW LDisplayGroup();
    if (cubeGroup != nullptr) {
        cubeGroup->SetId(LString(u"floorsafe_cubes"));
        cubeGroup->SetRelativeZ(kCubeGroupZ);
        if (!fpRoot->AddMember(cubeGroup, true)) {
            delete cubeGroup;
            cubeGroup = nullptr;
        }
    }
    // Five cubes by position; one the layout leaves out is reported and the
    // puzzle goes on without it.
    LPropertyList* entries = layout.GetList(LString(u"groups.g03-cubes"));
    for (int i = 0; i < kCubes && cubeGroup != nullptr; ++i) {
        LPropertyList* entry = entries != nullptr ? entries->GetListAt(i) : nullptr;
        QZFloorSafeCube* cube = entry != nullptr ? LNEW QZFloorSafeCube() : nullptr;
        if (cube == nullptr || !cube->Create(entry, this) || !cubeGroup->AddMember(cube->GetGroup(), true)) {
            LASSERT_FAILURE(u"");
            // The cube does not delete its group, so a group that was not handed over goes here,
            // while the cube can still name it. It may be null, which delete ignores.
            if (cube != nullptr)
                delete cube->GetGroup();
            delete cube;
            continue;
        }
        fpCubes[i] = cube;
    }

    SwapTextureRoot(savedRoot);
    if (!AddBackButton(&layout, LString(u"groups.g02-backbutton"), this, fpRoot))
        LASSERT_FAILURE(u"");
    ShowRoot(fpRoot);
    // A line that cannot be played is only left out.
    PlayFirstOpenLine(LString(u"evt_floorsafepuzzle_initvo"), LString(u"hi03_tn"), LString(u"1ca11_tn"));
}

void QZFloorSafePuzzle::SetButtonsEnabled(bool aEnabled)
{
    for (QZFloorSafeCube* cube : fpCubes)
        if (cube != nullptr)
            cube->SetButtonsEnabled(aEnabled);
}

void QZFloorSafePuzzle::OnCubePressed(const LString& aCubeId, const LString& aButtonId)
{
    SetButtonsEnabled(false);
    QZOptions* options = QZOptions::Get();
    const Press press = PressOf(aCubeId, options != nullptr ? options->GetSkill() : 1);
    // Without its primary cube a move would never end: the pressed cube,
    // which is there, closes it instead.
    const int primary = GetCube(press.primary) != nullptr ? press.primary : NumberOf(aCubeId);
    for (int number : press.rolled)
        if (QZFloorSafeCube* cube = GetCube(number))
            cube->Roll(aButtonId, number == primary);
}

void QZFloorSafePuzzle::IsSolved()
{
    // The arrows come back whatever the result. A cube that the layout left out counts as a
    // mismatch, so the combination can only be met with all five.
    SetButtonsEnabled(true);
    for (int i = 0; i < kCubes; ++i)
        if (fpCubes[i] == nullptr || fpCubes[i]->GetTop() != kCombination[i])
            return;
    ShowSolutionWhenIdle();
}

void QZFloorSafePuzzle::ShowSolution()
{
    // Exit deletes the cube that called: nothing of it is touched after this.
    LeaveForCutScene(LString(u"case01/quellardapt"), LString(u"vp_kitchen"), LString(u"sta_cu_1ca12_visible"),
                     true, LString(u"Safe_Open.bik"), LString(u"evt_floorsafe_solved"));
}

void QZFloorSafePuzzle::ExitPuzzle()
{
    DeleteCubes();
    DeleteRoot(fpRoot);
    RestoreCursorShowPDA();
}
