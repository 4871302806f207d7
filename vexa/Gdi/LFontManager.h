// LFontManager: loads the fonts named in a font list file and hands them out
// by id. The list is a property list with one list "fonts" whose entries
// give "id", "texture" (an image file relative to the root), "rowheight"
// and, optionally, "characters" (the printable ASCII characters, space to
// tilde, when absent). Every entry is attempted; a failed one is reported
// and the rest still load.
//
// Made on first use and deleted by the cleaner, with every font; after that
// Get answers null rather than making a new manager.
#pragma once

#include "container/LHashKeyList.h"
#include "container/LString.h"
#include "object/LBase.h"

class LIFont;
class LPropertyList;

class LFontManager : public LBase
{
public:
    static LFontManager* Get();
    // Test support only: after a test shut the engine down, lets the next
    // test of the same process make the singleton again.
    static void ClearDestroyedFlag() { sDestroyed = false; }
    ~LFontManager() override;
    LFontManager(const LFontManager&) = delete;
    LFontManager& operator=(const LFontManager&) = delete;

    // "[LFontManager <address>]"
    LString ToString() const override;

    // Loads the list at the symbolic path with texture names relative to
    // aRoot (used as given, trailing "/" included) for this call only.
    bool CreateFonts(const LString& aPath, const LString& aRoot);
    bool CreateFonts(const LString& aPath);
    bool CreateFont(const LPropertyList* apEntry);
    // A null characters pointer selects the printable ASCII characters. A
    // row height below 2 (no glyph row under the marker row) is refused.
    bool CreateFont(const LString& aId, const LString& aPath, int aRowHeight, const LString* apCharacters);
    // Null, with its line, for an unknown id.
    LIFont* GetFont(const LString& aId);
    // Needs a symbolic path ("//..."); the root then starts with exactly
    // "//" and ends with one "/".
    bool SetRoot(const LString& aPath);
    const LString& GetRoot() const { return fRoot; }
    int GetFontCount() const { return fFonts.GetCount(); }

private:
    LFontManager();

    LHashKeyList fFonts;
    LString fRoot;

    static LFontManager* sInstance;
    static bool sDestroyed;
};
