// Lock puzzle layouts: parse the bytes as a property list and build every
// entry of "groups.g03-pieces" as a slide box bar, of "groups.g03-cubes" as
// a floor safe cube and of "g02-dials" as a PO box dial, as the puzzles
// build them; then click
// each bar's arrows, roll each cube every way and turn each dial. Sprites
// naming "fuzztex" find a stand-in texture.
#include "FuzzSupport.h"

#include "Gdi/LDisplayGroup.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/floorsafe/QZFloorSafeCube.h"
#include "puzzles/pobox/QZPOBoxDial.h"
#include "puzzles/slidebox/QZSliderPiece.h"
#include "testing.h"

namespace {

constexpr int kClicked = 4;

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const std::string text = fuzz::Text(apData, aSize);
    LPropertyList list;
    list.Parse(LString(text.c_str()));
    fuzz::RegisterStandInTexture();
    {
        LDisplayGroup root;
        root.SetId(LString(u"fuzzroot"));
        LPropertyList* bars = list.GetList(LString(u"groups.g03-pieces"));
        for (int i = 0; bars != nullptr && i < bars->GetCount(); ++i) {
            QZSliderPiece bar;
            if (!bar.Create(bars->GetListAt(i), nullptr, &root))
                continue;
            for (const char16_t* arrow : {u"up", u"down", u"left", u"right"}) {
                bar.OnButtonEvent(LString(arrow), kClicked);
                compat::testing::AdvanceManualTime(30);
                bar.OnFrame();
            }
        }
        LPropertyList* cubes = list.GetList(LString(u"groups.g03-cubes"));
        for (int i = 0; cubes != nullptr && i < cubes->GetCount(); ++i) {
            QZFloorSafeCube cube;
            cube.Create(cubes->GetListAt(i), nullptr);
            if (cube.GetGroup() == nullptr || !root.AddMember(cube.GetGroup(), true)) {
                delete cube.GetGroup();
                continue;
            }
            for (const char16_t* way : {u"up", u"left", u"down", u"right", u"other"}) {
                cube.Roll(LString(way), true);
                compat::testing::AdvanceManualTime(300);
                cube.OnFrame();
            }
        }
        LPropertyList* dials = list.GetList(LString(u"g02-dials"));
        for (int i = 0; dials != nullptr && i < dials->GetCount(); ++i) {
            QZPOBoxDial dial;
            dial.Create(dials->GetListAt(i), nullptr);
            if (dial.GetGroup() == nullptr || !root.AddMember(dial.GetGroup(), true)) {
                delete dial.GetGroup();
                continue;
            }
            dial.SetValue(12);
            dial.OnButtonEvent(LString(u"dial"), kClicked);
        }
        // The pieces' groups go with the root.
    }
    LTextureManager::Get()->DestroyAll();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
