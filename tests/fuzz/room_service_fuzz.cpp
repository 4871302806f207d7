// Room service layouts: parse the bytes as a property list and build every
// entry of its "groups" from the third on as a receipt piece (centre, solved
// distance, polygon, sprite, size) inside a group, as the puzzle builds
// them; then grab, turn, drag and test each piece. Sprites naming "fuzztex"
// find a stand-in texture.
#include "FuzzSupport.h"

#include "Gdi/LDisplayGroup.h"
#include "LVector2.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/roomservice/QZRoomServicePiece.h"

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const std::string text = fuzz::Text(apData, aSize);
    LPropertyList list;
    list.Parse(LString(text.c_str()));
    fuzz::RegisterStandInTexture();
    {
        LDisplayGroup root;
        root.SetId(LString(u"fuzzroot"));
        LPropertyList* groups = list.GetList(LString(u"groups"));
        for (int i = 2; groups != nullptr && i < groups->GetCount(); ++i) {
            QZRoomServicePiece* piece = LNEW QZRoomServicePiece();
            piece->Create(groups->GetListAt(i));
            if (!root.AddMember(piece, true)) {
                delete piece;
                continue;
            }
            piece->PreviewTurn(123.0f);
            piece->Turn(123.0f);
            const LVector2 centre = piece->GetCentrePosition();
            if (piece->TryGrab(centre)) {
                piece->Drag(LVector2(-50.0f, 700.0f));
                piece->Drag(LVector2(400.0f, 300.0f));
            }
            piece->IsPlaced(centre.x, centre.y, 0.0f);
        }
        // The pieces leave the group as they go with it.
    }
    LTextureManager::Get()->DestroyAll();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
