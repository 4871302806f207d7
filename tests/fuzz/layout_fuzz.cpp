// Layout files: parse the bytes as a property list and build every entry of
// it as a group (with its members), a button, a shape and a scroll-bar
// record. Sprites naming "fuzztex" find a stand-in texture registered under
// that id, so the texture path runs without a graphics device; other names
// go to the image readers, which find no file.
#include "FuzzSupport.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LIShape.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LScrollBarSpec.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const std::string text = fuzz::Text(apData, aSize);
    LPropertyList list;
    list.Parse(LString(text.c_str()));
    LTextureManager* textures = LTextureManager::Get();
    fuzz::RegisterStandInTexture();
    {
        LDisplayGroup root;
        root.SetId(LString(u"fuzzroot"));
        LLayoutBuilder::BuildGroups(&list, &root);
        LLayoutBuilder::BuildButtons(&list, &root, nullptr);
        LLayoutBuilder::BuildShapes(&list, &root);
        LLayoutBuilder::BuildSprites(&list, &root);
        for (int i = 0; i < list.GetCount(); ++i) {
            const LPropertyList* entry = list.GetListAt(i);
            LScrollBarSpec bars;
            LLayoutBuilder::ReadScrollBarSpec(entry, &root, &bars);
        }
        // The list itself as one element of each kind.
        delete LLayoutBuilder::BuildGroup(&list, true);
        delete LLayoutBuilder::BuildButton(&list, nullptr);
        delete LLayoutBuilder::BuildShape(&list);
    }
    // The sprites' locks are gone with the tree; what is left goes here.
    textures->DestroyAll();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
