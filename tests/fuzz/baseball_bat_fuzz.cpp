// Baseball bat layouts: parse the bytes as a property list and build every
// entry of its "groups.g03-pieces" as a bat fragment (four orientation
// groups with their hit areas, solved offsets and over-pieces) inside a
// group, as the puzzle builds them; then grab, move and test each fragment.
// Sprites naming "fuzztex" find a stand-in texture.
#include "FuzzSupport.h"

#include "Gdi/LDisplayGroup.h"
#include "LVector2.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/baseballbat/QZBaseballPiece.h"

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
        LPropertyList* pieces = list.GetList(LString(u"groups.g03-pieces"));
        for (int i = 0; pieces != nullptr && i < pieces->GetCount(); ++i) {
            QZBaseballPiece* piece = LNEW QZBaseballPiece();
            piece->Create(pieces->GetListAt(i));
            if (!root.AddMember(piece, true)) {
                delete piece;
                continue;
            }
            piece->SetPosition(100.0f, 100.0f);
            if (piece->TryGrab(LVector2(110.0f, 110.0f)))
                piece->MoveTo(LVector2(-400.0f, 900.0f));
            piece->IsAtSolvedPosition(LVector2(0.0f, 0.0f));
            piece->GetOverPiece();
        }
        // The fragments leave the group as they go with it.
    }
    LTextureManager::Get()->DestroyAll();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
