/*
 * Turns a place's property list into a picture name, and such a name back into a picture. Choose
 * starts from the place's own picture and adds a part for each overlay whose script holds at that
 * moment; CreateImage takes the name apart again and draws those parts in the same order. The
 * script results live on only in the name, so a picture can be rebuilt without evaluating a script
 * again. The two methods share no state, but they must agree on the separators "+", "@" and ",".
 */
#include "menu/QZThumbnail.h"

#include "LImage.h"
#include "container/LPropertyList.h"
#include "container/LVectorString.h"
#include "memory/LMemoryManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"

#include <vector>

namespace {

const char16_t kFolder[] = u"//textures/menu/thumbnails/";

// The whole number that the text holds, or false.
bool ParseNumber(const LString& aText, int* opValue)
{
    const int length = aText.GetLength();
    int start = length > 0 && aText.GetAt(0) == u'-' ? 1 : 0;
    // An empty text and a lone "-" have no digit left to read and are refused.
    if (start >= length)
        return false;
    int value = 0;
    for (int i = start; i < length; ++i) {
        const char16_t c = aText.GetAt(i);
        // The size test comes before the multiplication, so int cannot overflow: the largest value
        // let through is 100000 * 10 + 9 = 1000009, while "1234567" fails at its seventh digit,
        // when value is 123456.
        if (c < u'0' || c > u'9' || value > 100000)
            return false;
        value = value * 10 + (c - u'0');
    }
    *opValue = start == 1 ? -value : value;
    return true;
}

// "x" and "y" of a text "x<aSeparator>y".
bool ParsePosition(const LString& aText, const char16_t* apSeparator, int* opX, int* opY)
{
    // The separator must be one character long, as the second number starts at at + 1. For "12|40"
    // at is 2, giving "12" and "40". *opX may already be written when the second number fails.
    const int at = aText.Find(apSeparator, 0);
    return at > 0 && ParseNumber(aText.Substring(0, at, 0), opX) &&
           ParseNumber(aText.Substring(at + 1, aText.GetLength() - at - 1, 0), opY);
}

LImage* Load(const LString& aFile)
{
    LImage* image = nullptr;
    LString path(kFolder);
    path += aFile;
    if (!LImage::CreateImage(path, &image) || image == nullptr) {
        delete image;
        return nullptr;
    }
    return image;
}

// Blends the overlay over the picture (format 1: blue, green, red, alpha),
// its top left at (aX, aY); what falls outside is left out.
void DrawOver(LImage& aPicture, const LImage& aOverlay, int aX, int aY)
{
    // The overlay needs at least three bytes per pixel; the picture must have four, as the target
    // offset is tx * 4.
    const int bytes = aOverlay.GetBytesPerPixel();
    if (bytes < 3)
        return;
    unsigned char* target = aPicture.GetPixels();
    const unsigned char* source = aOverlay.GetPixels();
    for (int y = 0; y < aOverlay.GetHeight(); ++y) {
        const int ty = aY + y;
        if (ty < 0 || ty >= aPicture.GetHeight())
            continue;
        for (int x = 0; x < aOverlay.GetWidth(); ++x) {
            const int tx = aX + x;
            if (tx < 0 || tx >= aPicture.GetWidth())
                continue;
            const unsigned char* from = source + y * aOverlay.GetRowBytes() + x * bytes;
            unsigned char* to = target + ty * aPicture.GetRowBytes() + tx * 4;
            // Formats other than 1 are drawn opaque. With alpha 128, a 200 over a 100 gives (200 *
            // 128 + 100 * 127) / 255 = 150. The picture's own alpha byte is left alone.
            const int alpha = aOverlay.GetFormat() == 1 ? from[3] : 255;
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<unsigned char>((from[c] * alpha + to[c] * (255 - alpha)) / 255);
        }
    }
}

} // namespace

LString QZThumbnail::Choose(const LPropertyList* apPlace)
{
    bool found = false;
    LString name = apPlace != nullptr ? apPlace->GetString(LString(u"image"), &found) : LString();
    if (!found)
        return LString(u"none");
    const LPropertyList* overlays = apPlace->GetList(LString(u"overlays"));
    LScriptBuilder* builder = LScriptBuilder::Get();
    for (int i = 0; overlays != nullptr && builder != nullptr && i < overlays->GetCount(); ++i) {
        const LPropertyList* entry = overlays->GetListAt(i);
        if (entry == nullptr)
            continue;
        bool hasWhen = false;
        bool hasImage = false;
        bool hasPosition = false;
        const LString when = entry->GetString(LString(u"when"), &hasWhen);
        const LString image = entry->GetString(LString(u"image"), &hasImage);
        const LString position = entry->GetString(LString(u"position"), &hasPosition);
        int x = 0;
        int y = 0;
        // Checked before the script is built, so an incomplete entry is skipped without running
        // anything.
        if (!hasWhen || !hasImage || !hasPosition || !ParsePosition(position, u"|", &x, &y))
            continue;
        LScript script;
        if (!builder->Build(when, &script) || !script.Evaluate())
            continue;
        name += u"+";
        name += image;
        name += u"@";
        name += x;
        name += u",";
        name += y;
    }
    return name;
}

bool QZThumbnail::CreateImage(const LString& aName, LImage** oppImage)
{
    if (oppImage == nullptr || *oppImage != nullptr)
        return false;
    LVectorString parts;
    aName.Split(LString(u"+"), parts);
    if (parts.GetCount() == 0)
        return false;
    LImage* base = Load(parts[0]);
    if (base == nullptr)
        return false;
    // Without overlays the loaded picture is handed over in its own format; only the path below
    // converts to four bytes per pixel.
    if (parts.GetCount() == 1) {
        *oppImage = base;
        return true;
    }
    // The picture as blue, green, red, alpha, to draw the overlays into.
    const int width = base->GetWidth();
    const int height = base->GetHeight();
    const int bytes = base->GetBytesPerPixel();
    // Filling with 255 makes the alpha opaque, as the loop writes three bytes of each four. A
    // picture of fewer than three bytes per pixel is not copied and stays white.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 255);
    for (int y = 0; y < height && bytes >= 3; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* from = base->GetPixels() + y * base->GetRowBytes() + x * bytes;
            unsigned char* to = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    delete base;
    LImage* picture = LNEW LImage();
    if (picture == nullptr || !picture->Create(width, height, width * 4, 1, pixels.data(),
                                               static_cast<int>(pixels.size()))) {
        delete picture;
        return false;
    }
    for (int i = 1; i < parts.GetCount(); ++i) {
        const LString& part = parts[i];
        // The last "@" splits the part, so an overlay's name may itself hold one. A malformed part
        // is skipped and the rest are still drawn.
        const int at = part.FindLast(u"@");
        int x = 0;
        int y = 0;
        if (at <= 0 || !ParsePosition(part.Substring(at + 1, part.GetLength() - at - 1, 0), u",", &x, &y))
            continue;
        LImage* overlay = Load(part.Substring(0, at, 0));
        if (overlay != nullptr)
            DrawOver(*picture, *overlay, x, y);
        delete overlay;
    }
    *oppImage = picture;
    return true;
}
