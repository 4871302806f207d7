/*
 * Keeps a grid of tile numbers and turns drags of single tiles into moves on that grid. Create
 * fills the grid with the solved arrangement, replaces it by the kept one or a shuffle, and only
 * then places the tiles. During a drag the grid stays unchanged: BeginDrag and ComputeRange read
 * it to tell the tile where it may go, and Drop writes the move and tests for the solution. The
 * tile's own column and row must agree with the grid, since they are used to index it.
 */
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "container/LInt.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/tolmebox/QZTolmeBoxPiece.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "util/QZOptions.h"
#include "util/QZWholeNumber.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

constexpr const char16_t* kActivationState = u"sta_tolmeboxpuzzle_active";
constexpr const char16_t* kPositionsState = u"sta_tolmepuzzle_positions";
constexpr const char16_t* kFolder = u"//textures/puzzles/tolmebox";
constexpr const char16_t* kLayoutFile = u"//dataroot/textures/puzzles/tolmebox/tolme_layout.txt";
constexpr const char16_t* kRootId = u"tolmeboxpuzzle_layout";
constexpr int kSide = QZTolmeBoxPuzzle::kSide;
// The tiles fill rows and columns 1 to 5; the pockets are the middle cells
// of the grid's four edges.
constexpr int kTileSide = 5;
// Cells are numbered row * 7 + column: 3 is row 0, column 3; 21 is row 3, column 0; 27 is row 3,
// column 6; 45 is row 6, column 3.
constexpr int kPockets[] = {3, 21, 27, 45};
constexpr int kSwaps = 1000;
constexpr int kExpertSkill = 2;

// The cell of tile j in the start (and solved) arrangement.
int HomeCell(int aTile)
{
    // Tile 0 gives cell 8 (row 1, column 1), tile 7 gives (1 + 1) * 7 + 1 + 2 = 17 (row 2, column
    // 3), and tile 24 gives cell 40 (row 5, column 5).
    return (1 + aTile / kTileSide) * kSide + 1 + aTile % kTileSide;
}

// A grid coordinate of the layout; one no int can hold counts as absent (0).
float Coordinate(const LVectorFloat& aCoordinates, int aIndex)
{
    int whole = 0;
    return aIndex < aCoordinates.GetCount() && QZWholeNumber(aCoordinates[aIndex], whole) ? aCoordinates[aIndex] : 0.0f;
}

// How far a tile's truncated place lies from a truncated grid coordinate
// (every coordinate read is one an int can hold).
long long Distance(int aAt, float aCoordinate)
{
    int whole = 0;
    QZWholeNumber(aCoordinate, whole);
    // The subtraction is done in long long because the difference of two ints at opposite ends of
    // their range does not fit an int.
    return std::llabs(static_cast<long long>(aAt) - whole);
}

} // namespace

QZTolmeBoxPuzzle* QZTolmeBoxPuzzle::Get()
{
    return Single<QZTolmeBoxPuzzle>(__FILE__, __LINE__);
}

QZTolmeBoxPuzzle::QZTolmeBoxPuzzle()
    : QZPuzzle("QZTolmeBoxPuzzle", kActivationState), fTiles(32, 8), fGrid{}, fColumnX{}, fRowY{}
{
    // Every run of the program shuffles the tiles differently.
    srand(unsigned(time(nullptr)));
}

QZTolmeBoxPuzzle::~QZTolmeBoxPuzzle()
{
    DeleteTiles();
}

QZTolmeBoxPiece* QZTolmeBoxPuzzle::GetTile(int aNumber) const
{
    return aNumber >= 0 && aNumber < fTiles.GetCount() ? static_cast<QZTolmeBoxPiece*>(fTiles[aNumber]) : nullptr;
}

void QZTolmeBoxPuzzle::DeleteTiles()
{
    // GetTile gives null for a number that has no tile, and deleting null does nothing, so gaps in
    // the list need no test.
    for (int i = 0; i < fTiles.GetCount(); ++i)
        delete GetTile(i);
    fTiles.Clear();
}

void QZTolmeBoxPuzzle::LockTiles(bool aLocked, bool aDragged)
{
    for (int i = 0; i < fTiles.GetCount(); ++i)
        if (QZTolmeBoxPiece* tile = GetTile(i))
            if (aDragged || !tile->IsDragging())
                tile->SetLocked(aLocked);
}

void QZTolmeBoxPuzzle::StopInput()
{
    QZPuzzle::StopInput();
    LockTiles(true, true);
}

void QZTolmeBoxPuzzle::EnterPuzzle()
{
    Create();
    HidePDAShowHand();
    if (QZMultiCursor* cursor = QZMultiCursor::Get())
        cursor->Close(true);
    PlayLine(LString(IsEasy() ? u"hi10_tn" : u"2ls16_tn"), LString(u"puzzleVO"));
}

void QZTolmeBoxPuzzle::Create()
{
    // SwapTextureRoot hands back the root it replaces. That value is kept so the swap can be
    // undone once the background and the tiles are built.
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);

    // Everything starts as wall, then the pockets are opened and the loop over the entries fills
    // the inner cells. An inner cell with no entry at all therefore stays a wall.
    for (int i = 0; i < kCells; ++i)
        fGrid[i] = kWall;
    for (int pocket : kPockets)
        fGrid[pocket] = kEmpty;
    bool found = false;
    const LVectorFloat columns =
        layout != nullptr ? layout->GetVectorFloat(LString(u"groups.g05-gridcoords.columns"), &found) : LVectorFloat();
    const LVectorFloat rows =
        layout != nullptr ? layout->GetVectorFloat(LString(u"groups.g05-gridcoords.rows"), &found) : LVectorFloat();
    for (int i = 0; i < kSide; ++i) {
        fColumnX[i] = Coordinate(columns, i);
        fRowY[i] = Coordinate(rows, i);
    }

    // The old tiles go before the old root, because they listen to the mouse and point at groups
    // and sprites the root owns. Both are gone before the new screen is built.
    DeleteTiles();
    DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr) {
        fpRoot->SetId(LString(kRootId));
        LPropertyList* background = layout != nullptr ? layout->GetList(LString(u"groups.g01-background")) : nullptr;
        LDisplayGroup* group = background != nullptr ? LLayoutBuilder::BuildGroup(background, true) : nullptr;
        if (group != nullptr && !fpRoot->AddMember(group, true))
            delete group;
    }

    QZOptions* options = QZOptions::Get();
    const bool expert = options != nullptr && options->GetSkill() == kExpertSkill;
    LPropertyList* entries =
        layout != nullptr ? layout->GetList(LString(expert ? u"groups.g03-pieces" : u"groups.g04-easypieces")) : nullptr;
    // One tile for each inner cell; further entries have no cell.
    const int count = entries != nullptr ? std::min(entries->GetCount(), kTileSide * kTileSide) : 0;
    for (int j = 0; fpRoot != nullptr && j < count; ++j) {
        QZTolmeBoxPiece* tile = LNEW QZTolmeBoxPiece();
        // An entry without "id" builds no tile: its number keeps no tile and
        // its cell stays empty, so nothing places or moves it.
        if (tile != nullptr && !tile->Create(entries->GetListAt(j), this)) {
            delete tile;
            tile = nullptr;
        }
        // A null tile is added as well, so that the index in fTiles stays equal to the entry's
        // number. If entry 7 builds nothing, fTiles[7] is null, cell 17 is empty and entry 8 is
        // still tile 8.
        fTiles.Add(tile);
        fGrid[HomeCell(j)] = tile != nullptr ? j : kEmpty;
        if (tile != nullptr && tile->GetGroup() != nullptr && !fpRoot->AddMember(tile->GetGroup(), true))
            LASSERT_FAILURE(u"");
    }

    SwapTextureRoot(savedRoot);
    if (fpRoot != nullptr && !AddBackButton(layout, LString(u"groups.g02-backbutton"), this, fpRoot))
        LASSERT_FAILURE(u"");
    delete layout;

    // The grid must hold the start arrangement at this point: RestoreArrangement checks the kept
    // text against it, and Shuffle only exchanges what is already there.
    if (!RestoreArrangement())
        Shuffle();
    for (int cell = 0; cell < kCells; ++cell) {
        // A wall holds 999, which passes the test for >= 0, but GetTile returns null for it
        // because there are at most 25 tiles.
        QZTolmeBoxPiece* tile = fGrid[cell] >= 0 ? GetTile(fGrid[cell]) : nullptr;
        if (tile == nullptr || tile->GetGroup() == nullptr)
            continue;
        // Cell 17 gives column 17 % 7 = 3 and row 17 / 7 = 2. BeginDrag, ComputeRange and Drop
        // later find the tile's cell from this pair.
        tile->SetCell(cell % kSide, cell / kSide);
        tile->GetGroup()->SetPosition(fColumnX[cell % kSide], fRowY[cell / kSide]);
    }
    ShowRoot(fpRoot);
}

bool QZTolmeBoxPuzzle::RestoreArrangement()
{
    LStateManager* states = LStateManager::Get();
    LIState* state = states != nullptr ? states->GetState(LString(kPositionsState)) : nullptr;
    if (state == nullptr)
        return false;
    // A state of another type is read as an empty text, which is too short to be an arrangement
    // and so leads to the shuffle.
    const void* value = state->GetType() == LIState::TYPE_STRING ? state->GetValue() : nullptr;
    int read[kCells];
    // The numbers go into a separate array, so a text that is refused halfway leaves the start
    // grid whole for Shuffle.
    if (!ReadPositions(value != nullptr ? *static_cast<const LString*>(value) : LString(), fGrid, read)) {
        LERROR(u"Create: the kept tile positions do not fit the box; the tiles are shuffled.");
        return false;
    }
    for (int i = 0; i < kCells; ++i)
        fGrid[i] = read[i];
    return true;
}

bool QZTolmeBoxPuzzle::ReadPositions(const LString& aText, const int (&aStart)[kCells], int (&aOut)[kCells])
{
    LVectorString pieces;
    aText.Split(LString(u"|"), pieces);
    // Pieces after the 49th are ignored, so whatever the split yields after the closing "|" does
    // no harm.
    const int count = pieces.GetCount() < kCells ? pieces.GetCount() : kCells;
    for (int i = 0; i < count; ++i) {
        aOut[i] = LInt(pieces[i]).value;
        Report(LString() + aOut[i]);
    }
    if (count < kCells)
        return false;

    // Only an arrangement of this box is taken: the walls where the start
    // grid has them, elsewhere empty cells and each tile of the start grid
    // exactly once. Any other text would lose tiles or stack two in a cell.
    constexpr int kTiles = kTileSide * kTileSide;
    // built marks the tiles the start grid holds and seen those met in the text. A second copy of
    // a tile fails in the loop; a missing one shows at the end, for example when tile 12 has built
    // 1 but seen 0.
    int built[kTiles] = {};
    int seen[kTiles] = {};
    for (int i = 0; i < kCells; ++i)
        if (aStart[i] >= 0 && aStart[i] < kTiles)
            built[aStart[i]] = 1;
    for (int i = 0; i < kCells; ++i) {
        const bool wall = aStart[i] == kWall;
        // The two tests must agree: a wall where the start grid has none is refused, and so is a
        // tile or an empty cell in the place of a wall.
        if (wall != (aOut[i] == kWall))
            return false;
        if (wall || aOut[i] == kEmpty)
            continue;
        if (aOut[i] < 0 || aOut[i] >= kTiles || !built[aOut[i]] || seen[aOut[i]]++ > 0)
            return false;
    }
    for (int j = 0; j < kTiles; ++j)
        if (built[j] != seen[j])
            return false;
    return true;
}

void QZTolmeBoxPuzzle::Shuffle()
{
    // The draws keep their order: c1, r1, c2, r2.
    for (int i = 0; i < kSwaps; ++i) {
        // rand() % 5 + 1 gives 1 to 5, so only inner cells are exchanged and the pockets stay
        // empty. Drawing the same cell twice changes nothing.
        const int c1 = rand() % kTileSide + 1;
        const int r1 = rand() % kTileSide + 1;
        const int c2 = rand() % kTileSide + 1;
        const int r2 = rand() % kTileSide + 1;
        const int swapped = fGrid[r1 * kSide + c1];
        fGrid[r1 * kSide + c1] = fGrid[r2 * kSide + c2];
        fGrid[r2 * kSide + c2] = swapped;
    }
}

void QZTolmeBoxPuzzle::ExitPuzzle()
{
    // The tiles stop listening to the mouse before the groups and sprites they point at are
    // deleted with the root.
    DeleteTiles();
    DeleteRoot(fpRoot);
    RestoreCursorShowPDA();
}

LString QZTolmeBoxPuzzle::PositionsText() const
{
    LString text;
    for (int i = 0; i < kCells; ++i) {
        text += fGrid[i];
        text += u"|";
    }
    return text;
}

void QZTolmeBoxPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != kButtonClicked || !aButtonId.EqualsIgnoreCase(kBackButtonId))
        return;
    LStateManager* states = LStateManager::Get();
    LIState* state = states != nullptr ? LNEW LIState() : nullptr;
    const LString text = PositionsText();
    // A state that could not be filled or that the manager did not take is still owned here and is
    // deleted. The screen closes in either case.
    if (state != nullptr && (!state->Set(LString(kPositionsState), LString(u"string"), &text) ||
                             !states->AddState(state, false, true)))
        delete state;
    LeaveBack();
}

void QZTolmeBoxPuzzle::BeginDrag(QZTolmeBoxPiece* apTile)
{
    const int c = apTile->GetColumn();
    const int r = apTile->GetRow();
    const int i = r * kSide + c;
    // The edge tests come first and guard the lookups. Without c > 0, the left neighbour of cell
    // 21 (row 3, column 0) would be cell 20, which is the far end of row 2.
    apTile->SetFreeDirections(r > 0 && fGrid[i - kSide] == kEmpty, r < kSide - 1 && fGrid[i + kSide] == kEmpty,
                              c > 0 && fGrid[i - 1] == kEmpty, c < kSide - 1 && fGrid[i + 1] == kEmpty);
    LockTiles(true);
}

void QZTolmeBoxPuzzle::ComputeRange(QZTolmeBoxPiece* apTile, bool aVertical)
{
    const int c = apTile->GetColumn();
    const int r = apTile->GetRow();
    const int own = aVertical ? r : c;
    auto empty = [&](int aAlong) {
        return fGrid[aVertical ? aAlong * kSide + c : r * kSide + aAlong] == kEmpty;
    };
    // The search starts beside the tile, as its own cell still holds its number. A tile in row 1,
    // column 3 with an empty pocket above and a tile below gets low 0 and high 1, so its range
    // runs from fRowY[0] to fRowY[1].
    int low = own;
    while (low > 0 && empty(low - 1))
        --low;
    int high = own;
    while (high < kSide - 1 && empty(high + 1))
        ++high;
    const float* positions = aVertical ? fRowY : fColumnX;
    // The first value becomes the lower limit, so the layout's coordinates have to grow with the
    // column or row number.
    apTile->SetRange(positions[low], positions[high]);
}

void QZTolmeBoxPuzzle::Drop(QZTolmeBoxPiece* apTile)
{
    LDisplayGroup* group = apTile->GetGroup();
    if (group == nullptr)
        return;
    const LVector2 at = group->GetGlobalPosition();
    int x = 0;
    int y = 0;
    // A tile carried where no int can say stays in its own cell.
    const bool placed = QZWholeNumber(at.x, x) && QZWholeNumber(at.y, y);
    const int own = apTile->GetRow() * kSide + apTile->GetColumn();
    int best = own;
    // The tile's own cell sets the distances to beat. With rows at 30 and 110, a tile of row 1
    // released at y 40 is 70 from its own row and 10 from the empty cell above, so it takes that
    // one. A drag changes one coordinate only, so the distance on the other axis keeps it in its
    // row or column.
    long long bestDx = Distance(x, fColumnX[apTile->GetColumn()]);
    long long bestDy = Distance(y, fRowY[apTile->GetRow()]);
    for (int cell = 0; placed && cell < kCells; ++cell) {
        if (fGrid[cell] != kEmpty && cell != own)
            continue;
        const long long dx = Distance(x, fColumnX[cell % kSide]);
        const long long dy = Distance(y, fRowY[cell / kSide]);
        // Both distances no worse: a later cell wins a tie.
        if (dx <= bestDx && dy <= bestDy) {
            best = cell;
            bestDx = dx;
            bestDy = dy;
        }
    }
    const int number = fGrid[own];
    // The old cell is emptied before the new one is written. In the other order, a tile that
    // returns to its own cell would be wiped from the grid.
    fGrid[own] = kEmpty;
    fGrid[best] = number;
    apTile->SetCell(best % kSide, best / kSide);
    group->SetPosition(fColumnX[best % kSide], fRowY[best / kSide]);
    LockTiles(false);
    IsSolved();
}

bool QZTolmeBoxPuzzle::IsSolved()
{
    // The pockets need no test: once all 25 numbers are in their home cells, no tile is left to
    // stand in one.
    for (int j = 0; j < kTileSide * kTileSide; ++j)
        if (fGrid[HomeCell(j)] != j)
            return false;
    LockTiles(true);
    ShowSolutionWhenIdle();
    return true;
}

void QZTolmeBoxPuzzle::ShowSolution()
{
    // The state opens the upstairs close-up over the loaded scene: the
    // player loads the scene without entering it and leaves the picture
    // black for the close-up's own fade.
    StartCutScene(LString(u"case02/orsel_apt_upstairs"), LString(u"vp_stairs_bedroom"), LString(u"sta_2ls16c_visible"),
                  true, LString(u"OrselApt_Tolme_Box.bik"));
}
