// Tolme box data: the bytes read as a kept positions text against the start
// grid (every number logged, the arrangement checked), and parsed as a
// property list whose "groups.g03-pieces" entries are built as tiles, as
// the puzzle builds them. Tiles naming "fuzztex" find a stand-in texture.
#include "FuzzSupport.h"

#include "Gdi/LDisplayGroup.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/tolmebox/QZTolmeBoxPiece.h"
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const std::string text = fuzz::Text(apData, aSize);
    int start[QZTolmeBoxPuzzle::kCells];
    for (int i = 0; i < QZTolmeBoxPuzzle::kCells; ++i)
        start[i] = QZTolmeBoxPuzzle::kWall;
    for (int pocket : {3, 21, 27, 45})
        start[pocket] = QZTolmeBoxPuzzle::kEmpty;
    for (int j = 0; j < 25; ++j)
        start[(1 + j / 5) * 7 + 1 + j % 5] = j == 7 ? QZTolmeBoxPuzzle::kEmpty : j;
    int read[QZTolmeBoxPuzzle::kCells];
    QZTolmeBoxPuzzle::ReadPositions(LString(text.c_str()), start, read);

    LPropertyList list;
    list.Parse(LString(text.c_str()));
    fuzz::RegisterStandInTexture();
    {
        LDisplayGroup root;
        root.SetId(LString(u"fuzzroot"));
        LPropertyList* tiles = list.GetList(LString(u"groups.g03-pieces"));
        for (int i = 0; tiles != nullptr && i < tiles->GetCount() && i < 25; ++i) {
            QZTolmeBoxPiece tile;
            if (tile.Create(tiles->GetListAt(i), nullptr)) {
                if (!root.AddMember(tile.GetGroup(), true))
                    delete tile.GetGroup();
                tile.SetCell(i % 5 + 1, i / 5 + 1);
                tile.SetLocked(true);
            }
        }
        // The tiles' groups go with the root.
    }
    LTextureManager::Get()->DestroyAll();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
