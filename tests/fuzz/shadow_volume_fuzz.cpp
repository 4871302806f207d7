// Shadow-volume records, as a character reads them from its shadow cache:
// whatever reads is written back, attached to a small mesh (which refuses
// records naming vertices it lacks), lit and extruded.
#include "FuzzSupport.h"

#include "Render/LLightDesc.h"
#include "Render/LMesh.h"
#include "Render/LShadowVolume.h"
#include "Render/LVertexBuffer.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LMemoryStream.h"

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(aSize), apData);
    LShadowVolume volume;
    if (!volume.Read(stream))
        return;
    LMemoryStream written(64, -1);
    volume.Write(written);

    // Eight vertices of a unit cube.
    float positions[8 * 3];
    for (int i = 0; i < 8; ++i) {
        positions[i * 3] = float(i & 1);
        positions[i * 3 + 1] = float((i >> 1) & 1);
        positions[i * 3 + 2] = float((i >> 2) & 1);
    }
    LMesh mesh;
    LVertexBuffer* vertices = LNEW LVertexBuffer();
    vertices->Create(1, positions, 8);
    mesh.SetVertexBuffer(vertices);
    if (!volume.SetMesh(&mesh))
        return;
    LLightDesc light(LLightDesc::kPoint);
    light.fPosition = LVector3(0.5f, 3.0f, 0.25f);
    volume.Update(&light, 1);
    volume.Extrude(nullptr);
}

} // namespace

VEXA_FUZZ_TARGET(Step)
