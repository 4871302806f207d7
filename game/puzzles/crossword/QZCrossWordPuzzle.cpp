/*
 * Runs the crossword from building its page to its closing animation. Every cell has two text
 * areas, one for the typed letter and one for the printed letter, and a visible letter area is
 * what marks a cell as still open. A click is turned into a cell, the grid list gives the word
 * numbers through that cell, and the entries list gives each word's place and answer. Each typed
 * character goes into the selected cell and has both words through it checked, and a match prints
 * the word and counts the printed cells. The full count starts the frame listener, which steps
 * through the ending.
 */
#include "puzzles/crossword/QZCrossWordPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "Render/LTextureManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "puzzles/QZPuzzle.h"
#include "stdlib/LLog.h"
#include "util/QZListenerSwitch.h"
#include "util/QZOptions.h"
#include "util/QZWholeNumber.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_crosswordpuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/crossword";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/crossword/crossword_layout.txt";
constexpr const char16_t* kGridFile = u"//textures/puzzles/crossword/crossword_puzzle_grid.txt";
constexpr const char16_t* kEntriesFile = u"//textures/puzzles/crossword/crossword_puzzle_entries.txt";
constexpr const char16_t* kSolvedEvent = u"evt_crosswordpuzzle_solved";
constexpr const char16_t* kSolvedLine = u"4cw01_tn";
constexpr const char16_t* kLetterFont = u"comic18_blue";
constexpr const char16_t* kPrintedFont = u"tahoma10black";
constexpr int kAcross = 0;
constexpr int kDown = 1;
constexpr int kNone = -1;
constexpr int kBackspace = 8;
// The grid area on screen and its cells of 26 by 25 pixels.
constexpr int kGridLeft = 186;
constexpr int kGridRight = 567;
constexpr int kGridTop = 27;
constexpr int kGridBottom = 408;
constexpr int kCellWidth = 26;
constexpr int kCellHeight = 25;
constexpr float kSpriteDepth = 10.0f;
constexpr float kSpriteBlend = 0.3f;
constexpr float kTextDepth = 5.0f;
constexpr float kTextSize = 25.0f;
// The circles show one after another while the solved line plays (circle
// number, then the wait before the next step); the fold follows the line.
constexpr int kCircleOrder[] = {3, 1, 4, 2};
// One wait fewer than there are circles, because nothing is timed after the last one. With the
// first wait, circles 3, 1, 4 and 2 fall due about 1.2, 2.4, 3.8 and 4.8 seconds after solving,
// unless the end of the line moves them.
constexpr float kStepWaits[] = {1.2f, 1.4f, 1.0f};
constexpr float kFirstStepWait = 1.2f;
constexpr float kFoldWait = 1.0f;

// Rows and columns count from 1 in the files and in the selection, but from 0 in the area arrays.
// The accessors subtract 1 after this test.
bool InGrid(int aRow, int aColumn)
{
    return aRow >= 1 && aRow <= QZCrossWordPuzzle::kSize && aColumn >= 1 && aColumn <= QZCrossWordPuzzle::kSize;
}

// The row comes first: row 3, column 7 gives "3_7".
LString CellKey(int aRow, int aColumn)
{
    return LString() + aRow + u"_" + aColumn;
}

// The across and down word numbers of a grid cell; false without an entry.
bool ReadCell(const LPropertyList* apGrid, int aRow, int aColumn, int& aAcross, int& aDown)
{
    bool found = false;
    const LVectorInt numbers =
        apGrid != nullptr ? apGrid->GetVectorInt(CellKey(aRow, aColumn), &found) : LVectorInt();
    if (!found)
        return false;
    aAcross = numbers.GetCount() > 0 ? numbers[0] : 0;
    aDown = numbers.GetCount() > 1 ? numbers[1] : 0;
    return true;
}

LSprite* BuildSprite(const LPropertyList* apLayout, const char16_t* apKey)
{
    LPropertyList* entry = apLayout != nullptr ? apLayout->GetList(LString(apKey)) : nullptr;
    return entry != nullptr ? LLayoutBuilder::BuildSprite(entry) : nullptr;
}

// Adds a hidden member above the letters; the member is deleted when the
// root refuses it.
template <class T> T* AddHidden(LDisplayGroup* apRoot, T* apMember, float aDepth)
{
    if (apMember == nullptr)
        return nullptr;
    apMember->SetVisible(false);
    apMember->SetRelativeZ(aDepth);
    if (apRoot == nullptr || !apRoot->AddMember(apMember, true)) {
        delete apMember;
        return nullptr;
    }
    return apMember;
}

LTextArea* MakeArea(LIFont* apFont, const LString& aId, float aX, float aY)
{
    LTextArea* area = LNEW LTextArea();
    if (area == nullptr)
        return nullptr;
    area->Create(apFont);
    area->SetId(aId);
    area->SetPosition(aX, aY);
    area->SetRelativeZ(kTextDepth);
    area->SetMultiLine(false);
    // One character on one line never needs fitting; a fitted area would
    // report every empty cell as a failed layout at each frame it is drawn.
    area->SetFitToWidth(false);
    area->SetWidth(kTextSize);
    // Reports that the height is not implemented; the areas are one line.
    area->SetHeight(kTextSize);
    area->SetText(u"");
    return area;
}

LString AreaText(LTextArea* apArea)
{
    return apArea != nullptr ? apArea->GetText() : LString();
}

} // namespace

QZCrossWordPuzzle* QZCrossWordPuzzle::Get()
{
    return Single<QZCrossWordPuzzle>(__FILE__, __LINE__);
}

QZCrossWordPuzzle::QZCrossWordPuzzle()
    : QZPuzzle("QZCrossWordPuzzle", kActivationState), fpGrid(nullptr), fpEntries(nullptr), fpFold(nullptr),
      fpSelection(nullptr), fpCursor(nullptr), fpCircles{nullptr, nullptr, nullptr, nullptr}, fDirection(kAcross),
      fWordNumber(0), fSelectedColumn(kNone), fSelectedRow(kNone), fAnimationStep(0), fSolved(0), fVoiceEnded(0),
      fNextStepTime(0.0f), fpCurrentEntry(nullptr), fpLetters{}, fpPrinted{}, fOnKeys(false), fOnFrames(false)
{
}

QZCrossWordPuzzle::~QZCrossWordPuzzle()
{
    // The listeners go first, since the mouse, key and frame handlers read the lists and areas
    // that are deleted next.
    ListenToInput(false);
    ListenToFrames(this, false, fOnFrames);
    DeleteLists();
    DeleteRoot();
}

void QZCrossWordPuzzle::DeleteLists()
{
    // This points into fpEntries and is not owned, so it must not outlive that list.
    fpCurrentEntry = nullptr;
    delete fpGrid;
    fpGrid = nullptr;
    delete fpEntries;
    fpEntries = nullptr;
}

// The fields cleared here are borrowed from the root. Clearing them makes the getters return null
// and IsOpenCell return false while no page exists.
void QZCrossWordPuzzle::DeleteRoot()
{
    // The sprites and areas go with the root.
    fpFold = nullptr;
    fpSelection = nullptr;
    fpCursor = nullptr;
    for (LSprite*& circle : fpCircles)
        circle = nullptr;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            fpLetters[r][c] = fpPrinted[r][c] = nullptr;
    // The class name is needed because this method hides the base method of the same name.
    QZPuzzle::DeleteRoot(fpRoot);
}

void QZCrossWordPuzzle::ListenToInput(bool aListen)
{
    if (!ListenToMouse(this, aListen))
        LASSERT_FAILURE(u"");
    QZSwitchListener(&LKeyboard::Get, static_cast<LKeyboardListener*>(this), fOnKeys, aListen);
}

void QZCrossWordPuzzle::StopInput()
{
    QZPuzzle::StopInput();
    ListenToInput(false);
}

void QZCrossWordPuzzle::EnterPuzzle()
{
    // The page is built before the input is connected, so that the first click already finds the
    // grid, the entries and the areas.
    Build();
    HidePDAShowHand();
    ListenToInput(true);
    if (QZMultiCursor* cursor = QZMultiCursor::Get())
        cursor->Close(true);
}

void QZCrossWordPuzzle::Build()
{
    fSolved = 0;
    fSelectedColumn = kNone;
    fSelectedRow = kNone;
    fpCurrentEntry = nullptr;
    DeleteLists();
    fpGrid = LNEW LPropertyList();
    if (fpGrid != nullptr)
        fpGrid->LoadFromFile(LString(kGridFile), true);
    fpEntries = LNEW LPropertyList();
    if (fpEntries != nullptr)
        fpEntries->LoadFromFile(LString(kEntriesFile), true);

    // The puzzle's own folder is the texture root only while the layout's groups and sprites are
    // built. The earlier root is put back before the back button is added and before the fonts are
    // fetched.
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);

    // The old page has to go before fpRoot is overwritten below, or its group would be lost
    // without being deleted.
    DeleteRoot();

    LPropertyList* background = layout != nullptr ? layout->GetList(LString(u"groups.g01-background")) : nullptr;
    fpRoot = background != nullptr ? LLayoutBuilder::BuildGroup(background, true) : nullptr;
    if (fpRoot == nullptr)
        LASSERT_FAILURE(u"");

    LPropertyList* fold = layout != nullptr ? layout->GetList(LString(u"groups.g09-fold")) : nullptr;
    LDisplayGroup* foldGroup = fold != nullptr ? LLayoutBuilder::BuildGroup(fold, true) : nullptr;
    // Only a fold that the root has accepted is kept in fpFold. A refused one still belongs to
    // this method and is deleted here.
    if (foldGroup != nullptr) {
        foldGroup->SetVisible(false);
        if (fpRoot != nullptr && fpRoot->AddMember(foldGroup, true))
            fpFold = foldGroup;
        else
            delete foldGroup;
    }

    fpSelection = AddHidden(fpRoot, BuildSprite(layout, u"groups.g03-selection"), kSpriteDepth);
    if (fpSelection != nullptr)
        fpSelection->SetBlend(kSpriteBlend);
    // The cursor is a second sprite from the same entry as the selection. The selection is
    // stretched over the whole word, while the cursor keeps its size and marks one cell. The
    // separate id tells them apart.
    LSprite* cursor = BuildSprite(layout, u"groups.g03-selection");
    if (cursor != nullptr)
        cursor->SetId(LString(u"cursorSprite"));
    fpCursor = AddHidden(fpRoot, cursor, kSpriteDepth);
    if (fpCursor != nullptr)
        fpCursor->SetBlend(kSpriteBlend);
    const char16_t* circleKeys[] = {u"groups.g05-circle1", u"groups.g06-circle2", u"groups.g07-circle3",
                                    u"groups.g08-circle4"};
    for (int i = 0; i < 4; ++i)
        fpCircles[i] = AddHidden(fpRoot, BuildSprite(layout, circleKeys[i]), kSpriteDepth);

    SwapTextureRoot(savedRoot);
    if (fpRoot != nullptr)
        AddBackButton(layout, LString(u"groups.g02-backbutton"), this, fpRoot);

    bool found = false;
    // Both lists are kept as members because PlaceCursor needs them long after the layout has been
    // deleted.
    fColumnX = layout != nullptr ? layout->GetVectorInt(LString(u"groups.g04-coords.x"), &found) : LVectorInt();
    fRowY = layout != nullptr ? layout->GetVectorInt(LString(u"groups.g04-coords.y"), &found) : LVectorInt();

    LFontManager* fonts = LFontManager::Get();
    LIFont* letterFont = fonts != nullptr ? fonts->GetFont(LString(kLetterFont)) : nullptr;
    LIFont* printedFont = fonts != nullptr ? fonts->GetFont(LString(kPrintedFont)) : nullptr;
    // All 225 cells get both areas, including cells that belong to no word. The indexes and the
    // ids count from 0, while CoordX and CoordY count from 1: r = 2, c = 6 gives "text2_6", placed
    // by column 7 and row 3.
    for (int r = 0; fpRoot != nullptr && r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            const float x = float(CoordX(c + 1));
            const float y = float(CoordY(r + 1));
            const LString cell = LString() + r + u"_" + c;
            LTextArea* letter = MakeArea(letterFont, LString(u"text") + cell, x + 3.0f, y - 3.0f);
            if (letter != nullptr && !fpRoot->AddMember(letter, true)) {
                delete letter;
                letter = nullptr;
            }
            LTextArea* printed = MakeArea(printedFont, LString(u"solvedtext") + cell, x + 8.0f, y + 3.0f);
            if (printed != nullptr) {
                // Each cell starts open, with its letter area showing and its printed area hidden.
                // PrintCell swaps the two.
                printed->SetVisible(false);
                if (!fpRoot->AddMember(printed, true)) {
                    delete printed;
                    printed = nullptr;
                }
            }
            fpLetters[r][c] = letter;
            fpPrinted[r][c] = printed;
        }
    }

    delete layout;
    // This has to follow the loop above, because printing a word writes into the areas. Done
    // earlier, the words already found would be missing from the page.
    if (fpEntries != nullptr) {
        ReadEntries(LString(u"across"), fpEntries->GetList(LString(u"across")));
        ReadEntries(LString(u"down"), fpEntries->GetList(LString(u"down")));
    }
    ShowRoot(fpRoot);
}

int QZCrossWordPuzzle::CoordX(int aColumn) const
{
    // A short coordinate list leaves the missing places at 0.
    return aColumn >= 1 && aColumn <= fColumnX.GetCount() ? fColumnX[aColumn - 1] : 0;
}

int QZCrossWordPuzzle::CoordY(int aRow) const
{
    return aRow >= 1 && aRow <= fRowY.GetCount() ? fRowY[aRow - 1] : 0;
}

LSprite* QZCrossWordPuzzle::GetCircle(int aNumber) const
{
    return aNumber >= 1 && aNumber <= 4 ? fpCircles[aNumber - 1] : nullptr;
}

LTextArea* QZCrossWordPuzzle::GetLetterArea(int aRow, int aColumn) const
{
    return InGrid(aRow, aColumn) ? fpLetters[aRow - 1][aColumn - 1] : nullptr;
}

LTextArea* QZCrossWordPuzzle::GetPrintedArea(int aRow, int aColumn) const
{
    return InGrid(aRow, aColumn) ? fpPrinted[aRow - 1][aColumn - 1] : nullptr;
}

// Open means that the letter area exists and PrintCell has not hidden it. Cells without a word
// also count as open here; OnButtonDown turns those away through the grid list.
bool QZCrossWordPuzzle::IsOpenCell(int aRow, int aColumn) const
{
    LTextArea* letter = GetLetterArea(aRow, aColumn);
    return letter != nullptr && letter->IsLocalVisible();
}

// The found flags are not consulted; the test for positive values decides. An across word with
// column 3, row 5 and width 4 covers columns 3 to 6 of row 5. A down word takes its length from
// the height instead.
bool QZCrossWordPuzzle::ReadWord(const LPropertyList* apEntry, bool aAcross, int& aColumn, int& aRow,
                                 int& aLength)
{
    if (apEntry == nullptr)
        return false;
    bool found = false;
    aColumn = apEntry->GetInt(LString(u"column"), &found);
    aRow = apEntry->GetInt(LString(u"row"), &found);
    // A length no int can hold counts as none.
    aLength = 0;
    QZWholeNumber(apEntry->GetFloat(LString(aAcross ? u"width" : u"height"), &found), aLength);
    return aColumn > 0 && aRow > 0 && aLength > 0;
}

void QZCrossWordPuzzle::PrintCell(int aRow, int aColumn, const LString& aLetter)
{
    LTextArea* printed = GetPrintedArea(aRow, aColumn);
    LTextArea* letter = GetLetterArea(aRow, aColumn);
    if (printed != nullptr) {
        printed->SetText(aLetter);
        printed->SetVisible(true);
    }
    if (letter != nullptr) {
        // The hidden letter area gets the letter too. CheckEntry reads only letter areas, so a
        // crossing word could never match without this copy.
        letter->SetText(aLetter);
        letter->SetVisible(false);
    }
}

void QZCrossWordPuzzle::ReadEntries(const LString& aName, LPropertyList* apList)
{
    const bool across = aName == LString(u"across");
    QZOptions* options = QZOptions::Get();
    const int skill = options != nullptr ? options->GetSkill() : 1;
    LEventManager* events = LEventManager::Get();
    const int count = apList != nullptr ? apList->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const LString key = apList->GetKey(i);
        LPropertyList* entry = apList->GetListAt(i);
        if (entry == nullptr)
            continue;
        bool found = false;
        const LString level = entry->GetString(LString(u"level"), &found);
        // The name must be built exactly as in CheckEntry, for example "evt_crossword_across_12"
        // for key 12. That event is how a word solved earlier comes back in print.
        bool print = events != nullptr && events->IsEventSet(LString(u"evt_crossword_") + aName + u"_" + key);
        if (!print && found)
            print = (level.EqualsIgnoreCase(u"novice") && skill == 0) ||
                    (level.EqualsIgnoreCase(u"standard") && (skill == 0 || skill == 1));
        int column = 0;
        int row = 0;
        int length = 0;
        if (!print || !ReadWord(entry, across, column, row, length))
            continue;
        const LString answer = entry->GetString(LString(u"answer"), &found);
        // Cells beyond the answer or outside the grid are left alone.
        for (int p = 0; p < length && p < answer.GetLength(); ++p) {
            const int r = across ? row : row + p;
            const int c = across ? column + p : column;
            if (InGrid(r, c))
                PrintCell(r, c, answer.Substring(p, 1, 0));
        }
    }
}

// Clearing the cell is what makes OnKeyUp ignore the keyboard. The direction and the current entry
// stay as they are.
void QZCrossWordPuzzle::DropSelection(bool aHideSprites)
{
    if (aHideSprites) {
        if (fpSelection != nullptr)
            fpSelection->SetVisible(false);
        if (fpCursor != nullptr)
            fpCursor->SetVisible(false);
    }
    fSelectedColumn = kNone;
    fSelectedRow = kNone;
}

void QZCrossWordPuzzle::PlaceCursor()
{
    if (fpCursor == nullptr)
        return;
    fpCursor->SetPosition(float(CoordX(fSelectedColumn)), float(CoordY(fSelectedRow)));
    fpCursor->SetVisible(true);
}

void QZCrossWordPuzzle::OnButtonDown(int)
{
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    const LVector2 at = mouse->GetPosition();
    const int mx = int(at.x);
    const int my = int(at.y);
    // A click outside the grid ends typing but leaves the highlight as it was, whereas a refused
    // letter cell below also hides it.
    if (!(at.x > kGridLeft && at.x < kGridRight && at.y > kGridTop && at.y < kGridBottom)) {
        DropSelection(false);
        return;
    }
    // A click at x 240, y 80 gives column 1 + 53 / 26 = 3 and row 1 + 52 / 25 = 3. Integer
    // division drops the rest.
    const int column = 1 + (mx - (kGridLeft + 1)) / kCellWidth;
    const int row = 1 + (my - (kGridTop + 1)) / kCellHeight;
    int across = 0;
    int down = 0;
    // Row 16 (the last pixels of the area) has no entry; nor has a cell that
    // is no letter cell.
    if (!InGrid(row, column) || !ReadCell(fpGrid, row, column, across, down))
        return;
    int number = fDirection == kAcross ? across : down;
    // The word must exist in the current direction, which a first click does not change. A cell
    // that has only a down word is refused while the direction is across, and so is a printed
    // cell.
    if (number == 0 || !IsOpenCell(row, column)) {
        DropSelection(true);
        return;
    }
    // A second click on the selected cell turns the direction. The turn lasts even when the cell
    // has no word that way: with across 5 and down 0, the selection is dropped and the direction
    // stays down.
    if (column == fSelectedColumn && row == fSelectedRow) {
        fDirection = fDirection == kAcross ? kDown : kAcross;
        number = fDirection == kAcross ? across : down;
        if (number == 0) {
            DropSelection(true);
            return;
        }
    }
    fWordNumber = number;
    fpCurrentEntry = fpEntries != nullptr
                         ? fpEntries->GetList(LString(fDirection == kAcross ? u"across." : u"down.") + number)
                         : nullptr;
    if (fpSelection != nullptr && fpCurrentEntry != nullptr) {
        bool found = false;
        const float x = fpCurrentEntry->GetFloat(LString(u"x"), &found);
        const float y = fpCurrentEntry->GetFloat(LString(u"y"), &found);
        const float width = fpCurrentEntry->GetFloat(LString(u"width"), &found);
        const float height = fpCurrentEntry->GetFloat(LString(u"height"), &found);
        fpSelection->SetPosition(x, y);
        fpSelection->SetVisible(true);
        // The sprite is one cell large, so the word's width and height in cells serve directly as
        // its scale.
        fpSelection->SetScale(width, height);
    }
    // Set only now, because the test for a second click above needs the cell of the previous
    // click.
    fSelectedColumn = column;
    fSelectedRow = row;
    PlaceCursor();
    if (fpRoot != nullptr)
        fpRoot->UpdateAll();
}

void QZCrossWordPuzzle::OnKeyUp(int aScanCode)
{
    if (fSelectedColumn == kNone || fSelectedRow == kNone)
        return;
    LKeyboard* keyboard = LKeyboard::Get();
    const char character = keyboard != nullptr ? keyboard->ScanCodeToChar(aScanCode) : 0;
    const bool across = fDirection == kAcross;
    int column = 0;
    int row = 0;
    int length = 0;
    const bool hasWord = ReadWord(fpCurrentEntry, across, column, row, length);
    // A reference to the selected column or row, so stepping along the word moves the selection
    // itself.
    int& along = across ? fSelectedColumn : fSelectedRow;
    const int first = across ? column : row;
    // The last cell belongs to the word: first 3 with length 4 gives 3 to 6. When hasWord is false
    // these limits mean nothing, which is why both loops test it first.
    const int last = first + length - 1;
    const bool isText = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                        (character >= '0' && character <= '9') || character == ' ';
    if (isText) {
        const char16_t typed[] = {char16_t(character), 0};
        if (LTextArea* letter = GetLetterArea(fSelectedRow, fSelectedColumn))
            letter->SetText(LString(typed).ToUpper());
        // Must run before the selection moves, since CheckWord looks up the words through the
        // selected cell.
        CheckWord();
        // On to the next open cell of the word, or its last cell.
        while (hasWord && along < last && along < kSize) {
            ++along;
            if (IsOpenCell(fSelectedRow, fSelectedColumn))
                break;
        }
    } else if (character == kBackspace) {
        if (LTextArea* letter = GetLetterArea(fSelectedRow, fSelectedColumn))
            letter->SetText(u"");
        // The letter is erased where the cursor stands, and only then does the cursor step back
        // over printed cells. It stops at the word's first cell at the latest.
        while (hasWord && along > first && along > 1) {
            --along;
            if (IsOpenCell(fSelectedRow, fSelectedColumn))
                break;
        }
    }
    // CheckEntry hides the selection when the selected word is finished, and the cursor then has
    // to stay hidden too. Otherwise it follows the cell reached above.
    if (fpSelection != nullptr && fpSelection->IsLocalVisible())
        PlaceCursor();
    else if (fpCursor != nullptr)
        fpCursor->SetVisible(false);
}

// One letter can finish two crossing words, so both are tried whatever the current direction is.
// Printing the across word first does no harm to the down word, whose letters stay readable.
void QZCrossWordPuzzle::CheckWord()
{
    int across = 0;
    int down = 0;
    if (fSelectedColumn == kNone || !ReadCell(fpGrid, fSelectedRow, fSelectedColumn, across, down))
        return;
    if (across != 0)
        CheckEntry(LString(u"across"), across, true);
    if (down != 0)
        CheckEntry(LString(u"down"), down, false);
}

bool QZCrossWordPuzzle::CheckEntry(const LString& aName, int aNumber, bool aAcross)
{
    LPropertyList* entry = fpEntries != nullptr ? fpEntries->GetList(aName + u"." + aNumber) : nullptr;
    int column = 0;
    int row = 0;
    int length = 0;
    if (!ReadWord(entry, aAcross, column, row, length))
        return false;
    // A word reaching out of the grid has no letters there to match.
    LString joined;
    // An empty cell adds nothing, so an unfinished word comes out too short: C, a gap and T give
    // "CT", which does not equal "CAT".
    for (int p = 0; p < length; ++p) {
        const int r = aAcross ? row : row + p;
        const int c = aAcross ? column + p : column;
        if (InGrid(r, c))
            joined += AreaText(GetLetterArea(r, c));
    }
    bool found = false;
    const LString answer = entry->GetString(LString(u"answer"), &found);
    if (!joined.EqualsIgnoreCase(answer))
        return false;

    // ReadEntries looks for this event at the next opening and prints the word from it.
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(LString(u"evt_crossword_") + aName + u"_" + aNumber, 0, true);
    for (int p = 0; p < length; ++p) {
        const int r = aAcross ? row : row + p;
        const int c = aAcross ? column + p : column;
        if (InGrid(r, c))
            PrintCell(r, c, AreaText(GetLetterArea(r, c)));
    }
    // The highlight belongs to the selected direction. A crossing word finished by the same letter
    // leaves it showing, so the player can go on with the selected word.
    if ((fDirection == kAcross) == aAcross) {
        if (fpSelection != nullptr)
            fpSelection->SetVisible(false);
        if (fpCursor != nullptr)
            fpCursor->SetVisible(false);
    }
    IsSolved();
    return true;
}

void QZCrossWordPuzzle::IsSolved()
{
    if (fSolved != 0)
        return;
    int printed = 0;
    // Counts printed areas that hold text. A cell shared by two words has one area and counts
    // once.
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (fpPrinted[r][c] != nullptr && fpPrinted[r][c]->GetText().GetLength() > 0)
                ++printed;
    if (printed != kLetterCells)
        return;
    // Set once per opening, as Build clears it. OnSoundDone ignores the end of a sound while it is
    // 0, and the test at the top keeps the event and the line from starting twice.
    fSolved = 1;
    RaiseEvent(LString(kSolvedEvent));
    if (!PlayLine(LString(kSolvedLine), LString(u"solvedAudio")))
        LASSERT_FAILURE(u"");
    fAnimationStep = 0;
    fVoiceEnded = 0;
    fNextStepTime = Now() + kFirstStepWait;
    ListenToFrames(this, true, fOnFrames);
}

// Called on each frame while listening, and does at most one step per call. Steps 0 to 3 each show
// a circle; after that it waits for the line to end, shows the fold and stops listening.
void QZCrossWordPuzzle::OnFrame()
{
    const float now = Now();
    if (!(now > fNextStepTime))
        return;
    if (fAnimationStep < 4) {
        if (LSprite* circle = GetCircle(kCircleOrder[fAnimationStep]))
            circle->SetVisible(true);
        // The last circle leaves the time alone: the fold is tried next frame.
        if (fAnimationStep < 3)
            fNextStepTime = now + kStepWaits[fAnimationStep];
        ++fAnimationStep;
        return;
    }
    if (fVoiceEnded == 0)
        return;
    if (fpFold != nullptr)
        fpFold->SetVisible(true);
    ListenToFrames(this, false, fOnFrames);
}

void QZCrossWordPuzzle::OnSoundDone(const LString&)
{
    EndLine();
    if (fSolved == 0)
        return;
    fVoiceEnded = 1;
    // Also holds back a circle that is still due.
    fNextStepTime = Now() + kFoldWait;
}

void QZCrossWordPuzzle::ExitPuzzle()
{
    // The listeners are removed before the page and the lists they work on are deleted.
    ListenToInput(false);
    ListenToFrames(this, false, fOnFrames);
    DeleteRoot();
    DeleteLists();
    RestoreCursorShowPDA();
    // The direction stays for the next opening.
}
