/*
 * Turns a font list file into LFontRaster objects stored by id in fFonts. Control runs down
 * through the overloads: one swaps the root, the next loads the list, the next reads one entry and
 * puts fRoot before its texture name, and the last loads the image and stores the font. The root
 * must be set before entries are read, as an empty one is refused. Fonts belong to the manager, so
 * a pointer from GetFont is valid only until the manager is deleted.
 */
#include "Gdi/LFontManager.h"

#include "Gdi/LFontRaster.h"
#include "LImage.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"

namespace {

// The characters of a font list entry without "characters": the printable
// ASCII characters from the space to the tilde.
LString DefaultCharacters()
{
    // Holds 96 elements: the codes 32 to 126 at indexes 0 to 94, and the terminator at index 95.
    char16_t chars[127 - 32 + 1];
    for (int c = 32; c < 127; ++c)
        chars[c - 32] = static_cast<char16_t>(c);
    chars[127 - 32] = 0;
    return LString(chars);
}

} // namespace

LFontManager* LFontManager::sInstance = nullptr;
bool LFontManager::sDestroyed = false;

LFontManager* LFontManager::Get()
{
    if (sInstance != nullptr || sDestroyed)
        return sInstance;
    sInstance = LNEW LFontManager();
    if (sInstance == nullptr) {
        LERROR(u"LFontManager creation failure.");
        return nullptr;
    }
    if (LCleaner* cleaner = LCleaner::Get())
        cleaner->AddInstance(sInstance);
    return sInstance;
}

LFontManager::LFontManager() : fFonts(7, false) {}

LFontManager::~LFontManager()
{
    for (int i = 0; i < fFonts.GetCount(); ++i)
        delete static_cast<LIFont*>(fFonts.GetAt(i));
    fFonts.Clear();
    if (sInstance == this) {
        sInstance = nullptr;
        sDestroyed = true;
    }
}

LString LFontManager::ToString() const
{
    return FormatDump("LFontManager", this);
}

bool LFontManager::CreateFonts(const LString& aPath, const LString& aRoot)
{
    // This has to be a copy, since fRoot is overwritten on the next line. It is put back whether
    // or not the load succeeds.
    const LString previous = fRoot;
    fRoot = aRoot;
    const bool ok = CreateFonts(aPath);
    fRoot = previous;
    return ok;
}

bool LFontManager::CreateFonts(const LString& aPath)
{
    LPropertyList list;
    if (!list.LoadFromFile(aPath, true)) {
        LASSERT_FAILURE(u"CreateFonts failure.");
        return false;
    }
    LPropertyList* fonts = list.GetList(LString(u"fonts"));
    if (fonts == nullptr) {
        LASSERT_FAILURE(u"'fonts' undefined.");
        return false;
    }
    bool ok = true;
    const int count = fonts->GetCount();
    for (int i = 0; i < count; ++i)
        ok = CreateFont(fonts->GetListAt(i)) && ok;
    return ok;
}

bool LFontManager::CreateFont(const LPropertyList* apEntry)
{
    if (apEntry == nullptr) {
        LASSERT_FAILURE(u"CreateFont failure.");
        return false;
    }
    if (fRoot.GetLength() == 0) {
        LASSERT_FAILURE(u"CreateFont failure. Root undefined.");
        return false;
    }
    bool found = false;
    const LString id = apEntry->GetString(LString(u"id"), &found);
    if (!found)
        LASSERT_FAILURE(u"'id' not found.");
    const LString texture = apEntry->GetString(LString(u"texture"), &found);
    if (!found)
        LASSERT_FAILURE(u"'texture' not found.");
    const int rowHeight = apEntry->GetInt(LString(u"rowheight"), &found);
    if (!found)
        LASSERT_FAILURE(u"'rowheight' not found.");
    const LString characters = apEntry->GetString(LString(u"characters"), &found);
    // Here found belongs to the "characters" lookup, the last one made; another lookup in between
    // would break the choice of default.
    return CreateFont(id, fRoot + texture, rowHeight, found ? &characters : nullptr);
}

bool LFontManager::CreateFont(const LString& aId, const LString& aPath, int aRowHeight,
                              const LString* apCharacters)
{
    if (fFonts.IndexOf(aId) >= 0) {
        LERROR(LString(u"CreateFont failure. Duplicate id exists:") + aId);
        return false;
    }
    // Each text row is a marker row above at least one glyph row; a lower
    // row height leaves no glyph to decode.
    if (aRowHeight < 2) {
        LERROR(LString(u"CreateFont failure. Bad row height: ") + aRowHeight);
        return false;
    }
    LImage* image = nullptr;
    if (!LImage::CreateImage(aPath, &image) || image == nullptr)
        return false;
    LIFont* font = LNEW LFontRaster(aId, apCharacters != nullptr ? *apCharacters : DefaultCharacters(), image,
                                    aRowHeight);
    // The constructor has already made the texture and decoded the markers, so the pixels are no
    // longer needed.
    delete image;
    // Success is judged by the count: Add answers the key's hash, which is 0
    // for the empty id even when the font was stored.
    const int before = fFonts.GetCount();
    if (font != nullptr)
        fFonts.Add(aId, font, true);
    if (font == nullptr || fFonts.GetCount() == before) {
        LERROR(u"Add failure.");
        delete font;
        return false;
    }
    return true;
}

LIFont* LFontManager::GetFont(const LString& aId)
{
    LIFont* font = static_cast<LIFont*>(fFonts.Find(aId));
    if (font == nullptr)
        LERROR(LString(u"GetFont failure. ID not found:") + aId);
    return font;
}

bool LFontManager::SetRoot(const LString& aPath)
{
    if (aPath.Find(u"//", 0) != 0) {
        LASSERT_FAILURE(u"SetRoot failure. Invalid arg.");
        return false;
    }
    // For "//data/fonts" this gives "//data/fonts/", the replacement "/data/fonts/", and the
    // prepended slash "//data/fonts/". A path that already ends in "/" comes out the same, because
    // the doubled slash at its end is collapsed too.
    LString root = aPath + u"/";
    root.Replace(u"//", u"/", true);
    root.Prepend(u"/");
    fRoot = root;
    return true;
}
