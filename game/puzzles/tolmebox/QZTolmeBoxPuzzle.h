// QZTolmeBoxPuzzle: the Tolme box puzzle screen. The lid's picture is cut
// into 25 tiles that slide inside a 7 by 7 grid of cells: the 5 by 5 inner
// cells and four pockets in the middle of the grid's edges, the other cells
// walls. A tile slides along its row or column into empty cells and snaps to
// the nearest cell it can take. The back button keeps the arrangement in the
// state "sta_tolmepuzzle_positions" (saved with the game), which the next
// opening shows; without it the tiles are shuffled. With every tile in its
// place the lid opens in a cut scene over the puzzle. Opens when
// "sta_tolmeboxpuzzle_active" becomes true and closes when it becomes false.
// Created on first use by Get, which seeds the random generator the shuffle
// draws from and registers its state listener.
#pragma once

#include "container/LVector.h"
#include "puzzles/QZPuzzle.h"

class QZTolmeBoxPiece;

class QZTolmeBoxPuzzle : public QZPuzzle
{
public:
    static constexpr int kSide = 7;
    static constexpr int kCells = kSide * kSide;
    static constexpr int kWall = 999;
    static constexpr int kEmpty = -1;

    static QZTolmeBoxPuzzle* Get();
    ~QZTolmeBoxPuzzle() override;

    // The back button: keeps the arrangement in its state, then closes.
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;

    // Builds the screen: background, tiles placed by the kept arrangement
    // or a shuffle, back button.
    void Create();
    // A drag begins: the tile learns its free neighbours and the other
    // tiles are locked.
    void BeginDrag(QZTolmeBoxPiece* apTile);
    // The range of the dragged coordinate along the axis: the cells of the
    // row or column that the tile can reach through empty cells.
    void ComputeRange(QZTolmeBoxPiece* apTile, bool aVertical);
    // The tile snaps to the nearest cell it can take; the others unlock and
    // the solved test runs.
    void Drop(QZTolmeBoxPiece* apTile);
    // True when every tile is in its place; then the lid opens as soon as
    // the puzzle is shown on an idle stack.
    bool IsSolved();

    int GetTileCount() const { return fTiles.GetCount(); }
    // By number (layout order); null for an entry that built no tile.
    QZTolmeBoxPiece* GetTile(int aNumber) const;
    int GetCell(int aRow, int aColumn) const { return fGrid[aRow * kSide + aColumn]; }
    float GetColumnX(int aColumn) const { return fColumnX[aColumn]; }
    float GetRowY(int aRow) const { return fRowY[aRow]; }
    // The grid as the positions state keeps it: each cell and "|".
    LString PositionsText() const;
    // Reads a positions text into aOut, logging each number read; true when
    // it is an arrangement of the start grid aStart: at least 49 numbers,
    // the walls where aStart has them, and each of its tiles exactly once
    // (the other cells empty).
    static bool ReadPositions(const LString& aText, const int (&aStart)[kCells], int (&aOut)[kCells]);

private:
    friend class QZPuzzle;
    QZTolmeBoxPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    // Every tile is locked, the one being dragged too.
    void StopInput() override;
    void ShowSolution() override;
    void DeleteTiles();
    // Locks or unlocks the tiles; a tile being dragged keeps its flag
    // unless aDragged.
    void LockTiles(bool aLocked, bool aDragged = false);
    // Reads the kept arrangement into the grid when it is usable.
    bool RestoreArrangement();
    void Shuffle();

    LVector fTiles;
    int fGrid[kCells];
    float fColumnX[kSide];
    float fRowY[kSide];
};
