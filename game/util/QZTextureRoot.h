// QZTextureRoot: a screen's layout is read with its own picture folder as the
// texture manager's root; the caller's root comes back when the scope ends,
// whichever way the loading code leaves it.
#pragma once

#include "Render/LTextureManager.h"
#include "container/LString.h"

class QZTextureRoot
{
public:
    explicit QZTextureRoot(const char16_t* apRoot) : fpTextures(LTextureManager::Get())
    {
        if (fpTextures != nullptr) {
            fOld = fpTextures->GetRoot();
            fpTextures->SetRoot(LString(apRoot));
        }
    }
    ~QZTextureRoot()
    {
        if (fpTextures != nullptr)
            fpTextures->SetRoot(fOld);
    }
    QZTextureRoot(const QZTextureRoot&) = delete;
    QZTextureRoot& operator=(const QZTextureRoot&) = delete;

private:
    LTextureManager* fpTextures;
    LString fOld;
};
