// QZCrossWordPuzzle: a 15 x 15 crossword. The player clicks a cell to select
// the word through it (across, or down after a second click on the same
// cell), types letters that advance the cursor along the word and erases with
// Backspace. A word whose letters match its answer is printed and raises its
// word event; easier skills print some words from the start. When all 181
// letter cells are printed the puzzle raises "evt_crosswordpuzzle_solved",
// plays its solved line and shows four circles one after another and then
// its fold. Each opening rebuilds the page from the grid and entries files
// and the word events. It opens when "sta_crosswordpuzzle_active" becomes
// true and closes when it becomes false or by its back button. Created on
// first use by Get, which registers its state listener; the shell reaches it
// only through Get.
#pragma once

#include "Input/LKeyboardListener.h"
#include "Input/LMouseListener.h"
#include "container/LVectorInt.h"
#include "puzzles/QZPuzzle.h"
#include "stdlib/LFrameListener.h"

class LPropertyList;
class LSprite;
class LTextArea;

class QZCrossWordPuzzle : public QZPuzzle, public LMouseListener, public LKeyboardListener, public LFrameListener
{
public:
    static constexpr int kSize = 15;
    static constexpr int kLetterCells = 181;

    static QZCrossWordPuzzle* Get();
    ~QZCrossWordPuzzle() override;

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}
    void OnKeyDown(int) override {}
    void OnKeyUp(int aScanCode) override;
    // The end of the solved line lets the fold follow.
    void OnSoundDone(const LString& aId) override;
    void OnFrame() override;

    // Prints the words of the list ("across" or "down") that are found
    // already or that the skill prints from the start.
    void ReadEntries(const LString& aName, LPropertyList* apList);
    // Compares the words through the selected cell with their answers and
    // prints the ones that match.
    void CheckWord();
    // Solves the puzzle once every letter cell is printed.
    void IsSolved();

    LDisplayGroup* GetFold() const { return fpFold; }
    LSprite* GetSelectionSprite() const { return fpSelection; }
    LSprite* GetCursorSprite() const { return fpCursor; }
    // Circles 1 to 4.
    LSprite* GetCircle(int aNumber) const;
    // The areas of a cell by row and column, 1 to 15; null outside the grid.
    LTextArea* GetLetterArea(int aRow, int aColumn) const;
    LTextArea* GetPrintedArea(int aRow, int aColumn) const;
    int GetDirection() const { return fDirection; }
    int GetSelectedColumn() const { return fSelectedColumn; }
    int GetSelectedRow() const { return fSelectedRow; }
    bool IsSolvedFlagSet() const { return fSolved != 0; }

private:
    friend class QZPuzzle;
    QZCrossWordPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    // The mouse and the keys go with the rest of the input.
    void StopInput() override;
    void Build();
    void DeleteLists();
    // Deletes the root group and forgets the members that went with it.
    void DeleteRoot();
    void ListenToInput(bool aListen);
    void DropSelection(bool aHideSprites);
    void PlaceCursor();
    // The word's first cell and length in its direction, false when any of
    // them is not positive.
    static bool ReadWord(const LPropertyList* apEntry, bool aAcross, int& aColumn, int& aRow, int& aLength);
    // Prints the word when its letters match its answer; true when printed.
    bool CheckEntry(const LString& aName, int aNumber, bool aAcross);
    // Shows the letter in print in the cell (row and column 1 to 15).
    void PrintCell(int aRow, int aColumn, const LString& aLetter);
    bool IsOpenCell(int aRow, int aColumn) const;
    int CoordX(int aColumn) const;
    int CoordY(int aRow) const;

    LPropertyList* fpGrid;
    LPropertyList* fpEntries;
    LDisplayGroup* fpFold;
    LSprite* fpSelection;
    LSprite* fpCursor;
    LSprite* fpCircles[4];
    int fDirection;
    int fWordNumber;
    int fSelectedColumn;
    int fSelectedRow;
    int fAnimationStep;
    unsigned char fSolved;
    unsigned char fVoiceEnded;
    float fNextStepTime;
    LPropertyList* fpCurrentEntry;
    LVectorInt fColumnX;
    LVectorInt fRowY;
    LTextArea* fpLetters[kSize][kSize];
    LTextArea* fpPrinted[kSize][kSize];
    bool fOnKeys;
    bool fOnFrames;
};
