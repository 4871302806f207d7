// Font images: read the bytes as a TGA file, decode its marker rows as a
// raster font of the printable ASCII characters at several row heights, and
// measure every character. The font's texture is a stand-in registered
// under the font's id, which the font takes instead of making its own, so
// no graphics device is needed.
#include "FuzzSupport.h"

#include "Gdi/LFontRaster.h"
#include "LImageTGA.h"
#include "Render/LITexture.h"
#include "Render/LTextureManager.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LMemoryStream.h"

namespace {

class StandInTexture : public LITexture
{
public:
    StandInTexture()
    {
        fWidth = 256;
        fHeight = 256;
    }
    bool Initialize(void*) override { return true; }
    bool CreateTexture(LImage*) override { return false; }
    bool CreateTexture(int, int, int) override { return false; }
    bool SetPriority(float) override { return true; }
};

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    LMemoryStream file(4, -1);
    file.CreateFromBuffer(static_cast<int>(aSize), apData);
    LImageTGA image;
    if (!image.Create(file, static_cast<int>(aSize)))
        return;
    char16_t characters[96];
    for (int c = 32; c < 127; ++c)
        characters[c - 32] = static_cast<char16_t>(c);
    characters[95] = 0;
    const LString id(u"fuzzfont");
    LTextureManager* textures = LTextureManager::Get();
    for (int rowHeight : {1, 2, 6, 11, 25}) {
        textures->CreateTexture(id, LNEW StandInTexture());
        {
            LFontRaster font(id, LString(characters), &image, rowHeight);
            font.GetStringWidth(LString(characters));
            for (int c = 32; c < 127; ++c)
                font.GetCharWidth(static_cast<char16_t>(c));
        }
        // The glyphs' locks are gone with the font; what is left goes here.
        textures->DestroyAll();
    }
}

} // namespace

VEXA_FUZZ_TARGET(Step)
