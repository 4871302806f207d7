// Mesh files in both formats, as characters and scenes load them: read the
// bytes as a current-format file and as an older one; whatever reads is
// updated, skinned, measured and written back.
#include "FuzzSupport.h"

#include "LMatrix.h"
#include "Render/LDrawElement.h"
#include "Render/LIDeviceCapabilities.h"
#include "Render/LMesh.h"
#include "Render/LSkinMesh.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LIObjectCreator.h"
#include "object/LRegistry.h"
#include "stdlib/LMemoryStream.h"

namespace {

// Index lists ask the device for its index range; without a device these
// answer as a 16-bit device would, so the narrowing path runs too.
class FuzzDeviceCaps : public LIDeviceCapabilities
{
public:
    bool Initialize(void*) override { return true; }
    unsigned int GetProcessorSpeed() override { return 0; }
    bool GetPixelShaderVersion(int&, int&) override { return false; }
    bool GetVertexShaderVersion(int&, int&) override { return false; }
    bool RequiresPow2Textures() override { return false; }
    bool RequiresSquareTextures() override { return false; }
    unsigned int GetMaxTextureWidth() override { return 2048; }
    unsigned int GetMaxTextureHeight() override { return 2048; }
    unsigned int GetMaxVertexIndex() override { return 0x00FFFFFF; }
    bool SupportsTwoSidedStencil() override { return true; }
};

class FuzzDeviceCapsCreator : public LIObjectCreator
{
public:
    FuzzDeviceCapsCreator() : LIObjectCreator(LString(u"devicecaps")) {}
    LIObject* Create() override { return LNEW FuzzDeviceCaps(); }
};

void Exercise(LDrawElement& aElement)
{
    const LMatrix world(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1);
    aElement.Update(world);
    for (int i = 0; i < aElement.GetMeshCount(); ++i) {
        LMesh* mesh = aElement.GetMesh(i);
        mesh->GetBoundingBox(true);
        mesh->SetupCustomLighting(true);
        if (LSkinMesh* skin = dynamic_cast<LSkinMesh*>(mesh))
            skin->Skin();
    }
    LMemoryStream written(64, -1);
    aElement.Write(written);
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    static bool sRegistered = LRegistry::Get()->AddCreator(LNEW FuzzDeviceCapsCreator());
    (void)sRegistered;

    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(aSize), apData);
    LDrawElement current;
    if (current.Read(stream))
        Exercise(current);

    for (int treeFlag : {0, 1}) {
        stream.SetPosition(0);
        LDrawElement older;
        if (older.ReadOlderFormat(stream, treeFlag))
            Exercise(older);
    }
}

} // namespace

VEXA_FUZZ_TARGET(Step)
