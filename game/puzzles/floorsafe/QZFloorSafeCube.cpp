/*
 * Keeps the face numbers of one cube and shows them through sprites that the layout supplies.
 * Create builds the group; Roll turns the numbers at once, puts up a roll picture and starts
 * listening for frames; OnFrame then swaps in the new top face and side indicators. An arrow click
 * does not roll the cube directly: it goes to the puzzle, which calls Roll on the cubes that the
 * press moves. The cube rolled as primary reports the end of the move through IsSolved.
 */
#include "puzzles/floorsafe/QZFloorSafeCube.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/floorsafe/QZFloorSafePuzzle.h"
#include "stdlib/LLog.h"

namespace {

constexpr float kCubeZ = 20.0f;
constexpr float kRollSeconds = 0.25f;
// The order must follow the Side enum, since ShowIndicators pairs these names with the side faces
// by index.
constexpr const char16_t* kSideNames[QZFloorSafeCube::kSides] = {u"north", u"east", u"south", u"west"};
constexpr int kFaces = 6;

// The face across from a face; the cube's start gives 1-3, 2-4 and 5-6.
int Opposite(int aFace)
{
    // Slot 0 is a filler so that a face number indexes the table directly; 0 is also the answer
    // for a number outside 1 to 6.
    static const int kOpposite[kFaces + 1] = {0, 3, 4, 1, 2, 6, 5};
    return aFace >= 1 && aFace <= kFaces ? kOpposite[aFace] : 0;
}

LString RollName(int aFirst, int aSecond, const char16_t* apAxis)
{
    // The empty LString comes first so that the numbers are appended as text: 1, 2 and "_v" give
    // "1_2_v". An int plus a literal would be pointer arithmetic.
    return LString() + aFirst + u"_" + aSecond + apAxis;
}

} // namespace

QZFloorSafeCube::QZFloorSafeCube()
    : fpPuzzle(nullptr), fpGroup(nullptr), fpShownFace(nullptr), fpShownIndicators{}, fpButtons{}, fTop(1),
      fRollStart(0.0f), fPrimary(0), fSouth(4), fNorth(2), fEast(5), fWest(6), fBottom(3), fOnFrames(false)
{
}

QZFloorSafeCube::~QZFloorSafeCube()
{
    QZPuzzle::ListenToFrames(this, false, fOnFrames);
}

bool QZFloorSafeCube::Create(const LPropertyList* apEntry, QZFloorSafePuzzle* apPuzzle)
{
    fpPuzzle = apPuzzle;
    bool found = false;
    const LString id = apEntry != nullptr ? apEntry->GetString(LString(u"id"), &found) : LString();
    if (!found)
        LASSERT_FAILURE(u"");
    fpGroup = LNEW LDisplayGroup();
    if (fpGroup == nullptr)
        return false;
    fpGroup->SetId(id);
    fpGroup->SetRelativeZ(kCubeZ);

    LPropertyList* buttons = apEntry != nullptr ? apEntry->GetList(LString(u"buttons")) : nullptr;
    for (int i = 0; i < kButtons; ++i) {
        LPropertyList* entry = buttons != nullptr && i < buttons->GetCount() ? buttons->GetListAt(i) : nullptr;
        LButton* button = entry != nullptr ? LLayoutBuilder::BuildButton(entry, this) : nullptr;
        if (button == nullptr) {
            LASSERT_FAILURE(u"");
            continue;
        }
        // A button that the group refuses has to be deleted here. Its slot stays null, which
        // SetButtonsEnabled allows for.
        if (!fpGroup->AddMember(button, true)) {
            delete button;
            continue;
        }
        fpButtons[i] = button;
    }
    if (!LLayoutBuilder::BuildSprites(apEntry != nullptr ? apEntry->GetList(LString(u"states")) : nullptr, fpGroup))
        LASSERT_FAILURE(u"");
    LLayoutBuilder::BuildGroups(apEntry != nullptr ? apEntry->GetList(LString(u"indicators")) : nullptr, fpGroup);

    // What a roll or a side may come to show must be there: each picture the
    // layout lacks is reported here, once, and then left out.
    for (int face = 1; face <= kFaces; ++face) {
        if (Member(LString() + face) == nullptr)
            ReportMissing(LString() + face);
        // A face can roll only to its four neighbours, so face 1 skips 1 and 3 and checks 2, 4, 5
        // and 6 on both axes. Over six faces that makes 48 names.
        for (int other = 1; other <= kFaces; ++other) {
            if (other == face || other == Opposite(face))
                continue;
            for (const char16_t* axis : {u"_v", u"_h"})
                if (Member(RollName(face, other, axis)) == nullptr)
                    ReportMissing(RollName(face, other, axis));
        }
    }
    for (const char16_t* side : kSideNames) {
        if (Member(LString(side)) == nullptr) {
            ReportMissing(LString(side));
            continue;
        }
        for (int face = 1; face <= kFaces; ++face)
            if (Member(LString(side) + u".ind_" + face) == nullptr)
                ReportMissing(LString(side) + u".ind_" + face);
    }

    fTop = 1;
    fSouth = 4;
    fNorth = 2;
    fEast = 5;
    fWest = 6;
    fBottom = 3;
    Show(Member(LString(u"1")));
    ShowIndicators();
    return true;
}

LIDisplayObject* QZFloorSafeCube::Member(const LString& aPath) const
{
    return fpGroup != nullptr ? fpGroup->GetMember(aPath) : nullptr;
}

void QZFloorSafeCube::ReportMissing(const LString& aPath) const
{
    LASSERT_FAILURE((fpGroup != nullptr ? fpGroup->GetId() : LString()) + u" lacks " + aPath);
}

// Shows the picture in place of the one shown; a missing one shows nothing.
void QZFloorSafeCube::Show(LIDisplayObject* apObject)
{
    if (fpShownFace != nullptr && fpShownFace != apObject)
        fpShownFace->SetVisible(false);
    fpShownFace = apObject;
    if (fpShownFace != nullptr)
        fpShownFace->SetVisible(true);
}

void QZFloorSafeCube::ShowIndicators()
{
    const int faces[kSides] = {fNorth, fEast, fSouth, fWest};
    for (int side = 0; side < kSides; ++side) {
        if (fpShownIndicators[side] != nullptr)
            fpShownIndicators[side]->SetVisible(false);
        // A null result is stored too, so a side without its picture stays blank and the next call
        // has nothing to hide there.
        fpShownIndicators[side] = Member(LString(kSideNames[side]) + u".ind_" + faces[side]);
        if (fpShownIndicators[side] != nullptr)
            fpShownIndicators[side]->SetVisible(true);
    }
}

void QZFloorSafeCube::Roll(const LString& aButtonId, bool aPrimary)
{
    fPrimary = aPrimary ? 1 : 0;
    // The old top is kept because a roll overwrites fTop first; the lines after it read each face
    // before replacing it. From the start position, "up" gives top 2, north 3, bottom 4 and south
    // 1, while east and west stay 5 and 6.
    const int old = fTop;
    LString picture;
    if (aButtonId.EqualsIgnoreCase(u"up")) {
        fTop = fNorth;
        fNorth = fBottom;
        fBottom = fSouth;
        fSouth = old;
        picture = RollName(old, fTop, u"_v");
    } else if (aButtonId.EqualsIgnoreCase(u"down")) {
        fTop = fSouth;
        fSouth = fBottom;
        fBottom = fNorth;
        fNorth = old;
        // The new top comes first here, unlike in "up", so a roll and its reverse share one
        // picture: 1 up to 2 and 2 down to 1 both use "1_2_v". Left and right are paired the same
        // way.
        picture = RollName(fTop, old, u"_v");
    } else if (aButtonId.EqualsIgnoreCase(u"left")) {
        fTop = fWest;
        fWest = fBottom;
        fBottom = fEast;
        fEast = old;
        picture = RollName(old, fTop, u"_h");
    } else if (aButtonId.EqualsIgnoreCase(u"right")) {
        fTop = fEast;
        fEast = fBottom;
        fBottom = fWest;
        fWest = old;
        picture = RollName(fTop, old, u"_h");
    } else {
        // Not a direction: no roll, and the move still ends with this cube.
        picture = LString() + fTop;
    }
    // The numbers have already turned, but this face and the new indicators wait for OnFrame.
    // GetTop thus gives the final face during the roll, and the test in IsSolved does not depend
    // on whether the other cubes have finished theirs.
    fNextFace = LString() + fTop;
    // Without its roll picture the cube keeps showing the face it had.
    if (LIDisplayObject* roll = Member(picture))
        Show(roll);
    fRollStart = QZPuzzle::Now();
    QZPuzzle::ListenToFrames(this, true, fOnFrames);
}

void QZFloorSafeCube::OnFrame()
{
    if (!QZPuzzle::MoreThanSince(fRollStart, kRollSeconds))
        return;
    // Without this the end of the roll would run again in later frames, and a primary cube would
    // call IsSolved each time.
    QZPuzzle::ListenToFrames(this, false, fOnFrames);
    LIDisplayObject* face = Member(fNextFace);
    if (face == nullptr && fpShownFace != nullptr)
        fpShownFace->SetVisible(false);
    Show(face);
    ShowIndicators();
    // The end of the move may open the safe, which deletes this cube.
    if (fPrimary != 0 && fpPuzzle != nullptr)
        fpPuzzle->IsSolved();
}

void QZFloorSafeCube::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    // The group's id, taken from the layout, names the cube to the puzzle: "cube1" to "cube4" are
    // matched there and another id counts as cube 5.
    if (aEvent == QZPuzzle::kButtonClicked && fpPuzzle != nullptr && fpGroup != nullptr)
        fpPuzzle->OnCubePressed(fpGroup->GetId(), aButtonId);
}

void QZFloorSafeCube::SetButtonsEnabled(bool aEnabled)
{
    for (LButton* button : fpButtons)
        if (button != nullptr)
            button->SetEnabled(aEnabled);
}

LIDisplayObject* QZFloorSafeCube::GetShownIndicator(int aSide) const
{
    return aSide >= 0 && aSide < kSides ? fpShownIndicators[aSide] : nullptr;
}

LButton* QZFloorSafeCube::GetButton(int aIndex) const
{
    return aIndex >= 0 && aIndex < kButtons ? fpButtons[aIndex] : nullptr;
}

int QZFloorSafeCube::GetSide(int aSide) const
{
    const int faces[kSides] = {fNorth, fEast, fSouth, fWest};
    return aSide >= 0 && aSide < kSides ? faces[aSide] : 0;
}

LString QZFloorSafeCube::ToString() const
{
    return FormatDump("QZFloorSafePuzzle", this);
}
