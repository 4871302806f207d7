// The viewpoint's hotspots and close-ups: making them, and switching the hotspots with the input.
#include "scene/QZScene.h"

#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "container/LPropertyList.h"
#include "container/LVector.h"
#include "interview/QZInterviewManager.h"
#include "memory/LMemoryManager.h"
#include "scene/QZCloseUp.h"
#include "scene/QZHotspot.h"
#include "stdlib/LLog.h"

int QZScene::AddHotspot(QZHotspot* apHotspot)
{
    if (apHotspot == nullptr) {
        LERROR(u"AddHotspot failure. NULL arg.");
        return 0;
    }
    if (fpHotspots == nullptr)
        fpHotspots = LNEW LVector();
    if (fpHotspots == nullptr)
        return 0;
    for (int i = 0; i < fpHotspots->GetCount(); ++i) {
        if ((*fpHotspots)[i] == apHotspot) {
            LERROR(u"AddHotspot failure. Duplicate found.");
            return 0;
        }
    }
    fpHotspots->Add(apHotspot);
    return 1;
}

void QZScene::ClearHotspots()
{
    if (fpHotspots != nullptr) {
        for (int i = 0; i < fpHotspots->GetCount(); ++i)
            delete static_cast<QZHotspot*>((*fpHotspots)[i]);
        fpHotspots->Clear();
    }
    delete fpHotspotFile;
    fpHotspotFile = nullptr;
}

int QZScene::SetupHotspots(LPropertyList* apEntry)
{
    ClearHotspots();
    fpHotspotFile = LNEW LPropertyList();
    bool found = false;
    const LString name = apEntry != nullptr ? apEntry->GetString(LString(u"hotspots"), &found) : LString();
    if (!found)
        LASSERT_FAILURE(u"'hotspots' not found.");
    else if (fpHotspotFile != nullptr)
        fpHotspotFile->LoadFromFile(fFolder + name + u".txt", true);
    // One hotspot per entry; an entry that makes none is refused by
    // AddHotspot. A hotspot takes input only while the scene does: one made
    // while the scene is covered, left or fading comes on with the scene.
    bool interviewHotspot = false;
    for (int i = 0; fpHotspotFile != nullptr && i < fpHotspotFile->GetCount(); ++i) {
        const LPropertyList* entry = fpHotspotFile->GetListAt(i);
        QZHotspot* hotspot = QZHotspot::Create(entry);
        if (AddHotspot(hotspot) == 0) {
            delete hotspot;
            continue;
        }
        if (hotspot->GetKind() == QZHotspot::kInterview) {
            interviewHotspot = true;
            bool hasInterview = false;
            const LString interviewId = entry->GetString(LString(u"typedata.interview.interviewid"), &hasInterview);
            if (hasInterview)
                if (QZInterviewManager* interviews = QZInterviewManager::Get())
                    interviews->PreloadInterview(interviewId);
        }
        hotspot->SetInputEnabled(fInputEnabled);
    }
    if (interviewHotspot)
        SetupCuts();
    return 1;
}

bool QZScene::SetupCloseUps(LPropertyList* apEntry)
{
    fpCurrentCloseUp = nullptr;
    bool found = false;
    const LString file = apEntry != nullptr ? apEntry->GetString(LString(u"closeups"), &found) : LString();
    if (!found)
        return false;
    delete fpCloseUpFile;
    fpCloseUpFile = LNEW LPropertyList();
    bool success = fpCloseUpFile != nullptr && fpCloseUpFile->LoadFromFile(fFolder + file, true);
    if (fpCloseUps != nullptr) {
        // The old viewpoint's close-ups leave the screen stack with it, one
        // still shown exited first (a move asked for before it opened, and
        // carried out once it had been shown).
        QZScreenManager* screens = QZScreenManager::Get();
        for (int i = 0; i < fpCloseUps->GetCount(); ++i) {
            auto* closeUp = static_cast<QZCloseUp*>((*fpCloseUps)[i]);
            if (screens != nullptr)
                screens->Discard(closeUp);
            delete closeUp;
        }
        delete fpCloseUps;
    }
    fpCloseUps = LNEW LVector(4, 4);
    // One close-up per entry of the file, in file order.
    for (int i = 0; fpCloseUpFile != nullptr && fpCloseUps != nullptr && i < fpCloseUpFile->GetCount(); ++i) {
        QZCloseUp* closeUp = LNEW QZCloseUp();
        if (closeUp == nullptr) {
            success = false;
            continue;
        }
        success = closeUp->Read(fpCloseUpFile->GetListAt(i)) && success;
        if (!fpCloseUps->Add(closeUp)) {
            delete closeUp;
            success = false;
        }
    }
    return success;
}

void QZScene::SetHotspotsEnabled(bool aEnabled)
{
    // The hotspots follow the scene's input: the end of a line or an action
    // does not wake them under a close-up, another screen or a fade.
    if (fpHotspots == nullptr || (aEnabled && !fInputEnabled))
        return;
    for (int i = 0; i < fpHotspots->GetCount(); ++i)
        static_cast<QZHotspot*>((*fpHotspots)[i])->SetInputEnabled(aEnabled);
}

void QZScene::UpdateHotspots()
{
    if (fpHotspots == nullptr)
        return;
    for (int i = 0; i < fpHotspots->GetCount(); ++i)
        static_cast<QZHotspot*>((*fpHotspots)[i])->UpdateState();
    if (!fInputEnabled)
        return;
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    const LVector2 position = mouse->GetPosition();
    for (int i = 0; i < fpHotspots->GetCount(); ++i) {
        QZHotspot* hotspot = static_cast<QZHotspot*>((*fpHotspots)[i]);
        if (hotspot->IsEnabled())
            hotspot->OnMouseMove(position);
    }
}
