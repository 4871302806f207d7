// QZRoomServicePuzzle: the room service puzzle screen. The torn pieces of a
// receipt lie scattered on a table; the left button drags a piece, any other
// button turns it about its centre. The receipt is whole when every piece's
// centre lies at its solved distance from the first piece's centre and at
// that piece's angle, so the receipt may lie anywhere and at any angle. On
// skill 0 the pieces start unturned. Solving raises "evt_roomservice_solved",
// empties the screen stack, loads "case02/hotel_room" at "vp_dead_body" and
// sets "sta_cu_2st07_visible", which opens that scene's close-up. Opens when
// "sta_roomservicepuzzle_active" becomes true and closes when it becomes
// false. Created on first use by Get, which seeds the random generator the
// scatter draws from and registers its state listener.
#pragma once

#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "container/LVector.h"
#include "puzzles/QZPuzzle.h"

class QZRoomServicePiece;

class QZRoomServicePuzzle : public QZPuzzle, public LMouseListener
{
public:
    static QZRoomServicePuzzle* Get();
    ~QZRoomServicePuzzle() override;

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;

    // Builds the screen from the layout: background, scattered pieces,
    // back button.
    void Create();
    // Tests the pieces against the reference piece; when every piece lies
    // right, leaves for the hotel room as soon as the puzzle is shown on an
    // idle stack. True when solved.
    bool IsSolved();

    int GetPieceCount() const { return fPieces.GetCount(); }
    // In pick order: the piece grabbed last first.
    QZRoomServicePiece* GetPiece(int aIndex) const;
    QZRoomServicePiece* GetHeldPiece() const { return fpHeld; }
    QZRoomServicePiece* GetReferencePiece() const { return fpReference; }
    bool IsTurning() const { return fTurning != 0; }

private:
    friend class QZPuzzle;
    QZRoomServicePuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void ShowSolution() override;
    // The pointer's angle about the pivot in degrees, counter-clockwise on
    // the screen.
    float PointerAngle(const LVector2& aPointer) const;

    LVector fPieces;
    QZRoomServicePiece* fpHeld;
    QZRoomServicePiece* fpReference;
    unsigned char fTurning;
    LVector2 fPivot;
    float fStartAngle;
};
