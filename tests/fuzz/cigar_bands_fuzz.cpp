// Cigar band layouts: parse the bytes as a property list and build every
// entry of its "groups" from the third on as a band (hit polygon, sprite,
// size) inside a group, as the puzzle builds them; then press and drag each
// band about the screen. Sprites naming "fuzztex" find a stand-in texture.
#include "FuzzSupport.h"

#include "Gdi/LDisplayGroup.h"
#include "LVector2.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/cigarband/QZCigarBandPiece.h"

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
            QZCigarBandPiece* band = LNEW QZCigarBandPiece();
            band->Create(groups->GetListAt(i));
            if (!root.AddMember(band, true)) {
                delete band;
                continue;
            }
            const LVector2 at = band->GetGlobalPosition();
            if (band->HitTest(at.x + 1.0f, at.y + 1.0f)) {
                band->Drag(LVector2(-50.0f, 700.0f));
                band->Drag(LVector2(400.0f, 300.0f));
            }
        }
        // The bands leave the group as they go with it.
    }
    LTextureManager::Get()->DestroyAll();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
