/*
 * Holds the root of the display tree and draws it between the renderer's begin and end steps.
 * Adding and removing pass straight to the root group, which owns its members. The renderer is
 * fetched on first need and kept, but not deleted here. The singleton is built on demand until its
 * destructor marks it destroyed.
 */
#include "Gdi/LDisplayManager.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LRenderer.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"

LDisplayManager* LDisplayManager::sInstance = nullptr;
bool LDisplayManager::sDestroyed = false;

LDisplayManager* LDisplayManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    if (sDestroyed)
        return nullptr;
    LDisplayManager* manager = LNEW LDisplayManager();
    if (manager == nullptr || manager->fpRoot == nullptr) {
        // sInstance is not set yet, so the destructor leaves sDestroyed false and a later call can
        // try again.
        delete manager;
        LERROR(u"Display manager creation failure.");
        return nullptr;
    }
    sInstance = manager;
    if (LCleaner* cleaner = LCleaner::Get())
        cleaner->AddInstance(manager);
    return manager;
}

LDisplayManager::LDisplayManager() : fpRoot(LNEW LDisplayGroup()), fpRenderer(nullptr)
{
    if (fpRoot != nullptr)
        fpRoot->SetId(LString(u"root"));
}

LDisplayManager::~LDisplayManager()
{
    Log(u"~LDisplayManager()");
    // Members still in the tree are deleted here while Get still answers this manager; the statics
    // change only afterwards.
    delete fpRoot;
    fpRoot = nullptr;
    fpRenderer = nullptr;
    if (sInstance == this) {
        sInstance = nullptr;
        sDestroyed = true;
    }
}

LString LDisplayManager::ToString() const
{
    return FormatDump("LDisplayManager", this);
}

bool LDisplayManager::AddMember(LIDisplayObject* apObject)
{
    if (fpRoot == nullptr)
        return false;
    if (apObject == nullptr) {
        LERROR(u"AddMember failure. NULL arg.");
        return false;
    }
    return fpRoot->AddMember(apObject, true);
}

bool LDisplayManager::RemoveMember(LIDisplayObject* apObject)
{
    return fpRoot != nullptr && fpRoot->RemoveMember(apObject);
}

bool LDisplayManager::RemoveMember(const LString& aId, LIDisplayObject** oppObject)
{
    return fpRoot != nullptr && fpRoot->RemoveMember(aId, oppObject);
}

LRenderer* LDisplayManager::GetRenderer()
{
    if (fpRenderer == nullptr) {
        fpRenderer = LRenderer::Get();
        if (fpRenderer == nullptr)
            LERROR(u"GetRenderer failure. Could not create.");
    }
    return fpRenderer;
}

bool LDisplayManager::Render()
{
    if (fpRoot == nullptr)
        return false;
    if (fpRenderer == nullptr) {
        fpRenderer = LRenderer::Get();
        if (fpRenderer == nullptr) {
            LERROR(u"Render failure. No renderer defined.");
            return false;
        }
    }
    bool result = fpRenderer->BeginRender();
    // The call stands left of && so that an earlier failure cannot skip it: when BeginRender
    // answers false, the tree is still drawn, EndRender still runs and the result stays false.
    result = fpRoot->Render(fpRenderer) && result;
    result = fpRenderer->EndRender() && result;
    return result;
}
