/*
 * Runs each per-frame pass as a plain loop over the element array that the destructor frees. Null
 * slots are skipped and the elements' own results are dropped, so one failing element does not
 * stop the ones after it.
 */
#include "Render/LDrawElementNode.h"

#include "Render/LDrawElement.h"
#include "Render/LMesh.h"
#include "Render/LSkinMesh.h"

LDrawElementNode::LDrawElementNode() : fElementCount(0), fppElementArray(nullptr) {}

LDrawElementNode::~LDrawElementNode()
{
    for (unsigned int i = 0; i < fElementCount; ++i)
        delete fppElementArray[i];
    delete[] fppElementArray;
    fppElementArray = nullptr;
    fElementCount = 0;
}

bool LDrawElementNode::Render()
{
    for (unsigned int i = 0; i < fElementCount; ++i)
        if (fppElementArray[i] != nullptr)
            fppElementArray[i]->Render();
    return true;
}

bool LDrawElementNode::UpdateElements(const LMatrix& aWorld)
{
    for (unsigned int i = 0; i < fElementCount; ++i)
        if (fppElementArray[i] != nullptr)
            fppElementArray[i]->Update(aWorld);
    return true;
}

bool LDrawElementNode::SkinElements()
{
    for (unsigned int i = 0; i < fElementCount; ++i) {
        LDrawElement* element = fppElementArray[i];
        if (element == nullptr)
            continue;
        for (int m = 0; m < element->GetMeshCount(); ++m) {
            LMesh* mesh = element->GetMesh(m);
            // The cast is unchecked, so a mesh may answer type 1 only if it really is an
            // LSkinMesh. Other types need no skinning and are passed over.
            if (mesh != nullptr && mesh->GetType() == 1)
                static_cast<LSkinMesh*>(mesh)->Skin();
        }
    }
    return true;
}
