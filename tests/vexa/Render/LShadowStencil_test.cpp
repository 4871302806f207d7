// The stencil pass as the device is told it: the states, buffers and draws
// of the shadow buffer and a shadow volume, call by call, through a
// rasterizer that records what it is asked. The read-back pixels of the
// shadow tests show a shadow whichever way round the volume counts; these
// pin the order that makes its count wrap and the compare that reads it.
#include "FixedDeviceCaps.h"
#include "PositionMesh.h"
#include "ServiceTest.h"

#include "Render/LCamera.h"
#include "Render/LIRasterizer.h"
#include "Render/LLightDesc.h"
#include "Render/LShadowBuffer.h"
#include "Render/LShadowVolume.h"
#include "memory/LMemoryManager.h"
#include "object/LIObjectCreator.h"
#include "object/LRegistry.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using namespace meshbytes;
using ::testing::ElementsAreArray;

std::vector<std::string>* gCalls = nullptr;

// Answers true to everything and writes each call down with its numbers.
class RecordingRasterizer : public LIRasterizer
{
public:
    bool Initialize(void*) override { return true; }
    bool Clear() override { return Note("Clear"); }
    bool ClearStencil() override { return Note("ClearStencil"); }
    bool ClearTexture() override { return Note("ClearTexture"); }
    bool DrawIndexedPrimitive() override { return Note("DrawIndexedPrimitive"); }
    bool DrawIndexedPrimitive(int aType, int aCount, int aVertices, int aStart, int aBase) override
    {
        return Note("DrawIndexedPrimitive", {aType, aCount, aVertices, aStart, aBase});
    }
    bool DrawPrimitive() override { return Note("DrawPrimitive"); }
    bool DrawPrimitive(int aType, int aStart, int aCount) override
    {
        return Note("DrawPrimitive", {aType, aStart, aCount});
    }
    bool GetViewport(LViewport& aViewport) override
    {
        aViewport = LViewport{0, 0, 800, 600, 0.0f, 1.0f};
        return true;
    }
    bool GetTransform(int, LMatrix&) override { return true; }
    bool SetBlend(float aOpacity) override { return Note("SetBlend", {int(aOpacity * 100)}); }
    bool SetAlphaBlendEnable(bool aOn) override { return Note("SetAlphaBlendEnable", {aOn}); }
    bool SetBlendFunc(int aSource, int aDestination) override { return Note("SetBlendFunc", {aSource, aDestination}); }
    bool SetClearColor(LColor) override { return Note("SetClearColor"); }
    bool SetClipRect(const void*) override { return Note("SetClipRect"); }
    bool SetColor(LColor) override { return Note("SetColor"); }
    bool SetColorWriteEnable(bool aOn) override { return Note("SetColorWriteEnable", {aOn}); }
    bool SetCullMode(int aMode) override { return Note("SetCullMode", {aMode}); }
    bool SetDepthTestEnable(bool aOn) override { return Note("SetDepthTestEnable", {aOn}); }
    bool SetDepthWriteEnable(bool aOn) override { return Note("SetDepthWriteEnable", {aOn}); }
    bool SetFillMode(int aMode) override { return Note("SetFillMode", {aMode}); }
    bool SetViewportEdges(int, float, float, float, float, float, float) override { return Note("SetViewportEdges"); }
    bool SetIndexBuffer(LIndexBuffer*) override { return Note("SetIndexBuffer"); }
    bool SetLight(unsigned int, const LLightDesc&) override { return Note("SetLight"); }
    bool SetLightEnable(unsigned int, bool) override { return Note("SetLightEnable"); }
    bool SetLightingEnable(bool) override { return Note("SetLightingEnable"); }
    bool SetLineWidth(float) override { return Note("SetLineWidth"); }
    bool SetMaterial(const LMaterial&) override { return Note("SetMaterial"); }
    bool SetShadeMode(int) override { return Note("SetShadeMode"); }
    bool SetStencilEnable(bool aOn) override { return Note("SetStencilEnable", {aOn}); }
    bool SetStencilFunc(int aFunction, bool, unsigned int aReference, unsigned int aMask) override
    {
        return Note("SetStencilFunc", {aFunction, int(aReference), int(aMask)});
    }
    bool SetStencilFuncCCW(int, bool, unsigned int, unsigned int) override { return Note("SetStencilFuncCCW"); }
    bool SetStencilOpFail(int aOperation) override { return Note("SetStencilOpFail", {aOperation}); }
    bool SetStencilOpFailCCW(int) override { return Note("SetStencilOpFailCCW"); }
    bool SetStencilOpPass(int aOperation) override { return Note("SetStencilOpPass", {aOperation}); }
    bool SetStencilOpPassCCW(int) override { return Note("SetStencilOpPassCCW"); }
    bool SetStencilOpZFail(int aOperation) override { return Note("SetStencilOpZFail", {aOperation}); }
    bool SetStencilOpZFailCCW(int) override { return Note("SetStencilOpZFailCCW"); }
    bool SetTexture(LITexture*) override { return Note("SetTexture"); }
    bool SetTextureByHandle(unsigned int) override { return Note("SetTextureByHandle"); }
    bool SetTextureFilter(int, int) override { return Note("SetTextureFilter"); }
    bool SetTextureUnit(int) override { return Note("SetTextureUnit"); }
    bool SetTextureAddress(int, int) override { return Note("SetTextureAddress"); }
    bool SetTransform(int aKind, const LMatrix&) override { return Note("SetTransform", {aKind}); }
    bool SetVertexBuffer(LVertexBuffer*) override { return Note("SetVertexBuffer"); }
    bool SetViewport(unsigned int, unsigned int, unsigned int, unsigned int, float, float) override
    {
        return Note("SetViewport");
    }
    bool SetZBufferEnable(bool) override { return Note("SetZBufferEnable"); }
    bool SetZWriteEnable(bool) override { return Note("SetZWriteEnable"); }

private:
    static bool Note(const char* apName, std::initializer_list<int> aValues = {})
    {
        std::string call = apName;
        for (int value : aValues)
            call += " " + std::to_string(value);
        if (gCalls != nullptr)
            gCalls->push_back(call);
        return true;
    }
};

class RecordingCreator : public LIObjectCreator
{
public:
    RecordingCreator() : LIObjectCreator(LString(u"rasterizer")) {}
    LIObject* Create() override { return LNEW RecordingRasterizer(); }
};

class StencilSequenceTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        FixedDeviceCaps::Register();
        LRegistry::Get()->AddCreator(LNEW RecordingCreator());
        ASSERT_NE(LIRasterizer::Get(), nullptr);
        gCalls = &fCalls;
    }
    void TearDown() override
    {
        gCalls = nullptr;
        ServiceTest::TearDown();
    }

    std::vector<std::string> fCalls;
};

// Stencil numbers as the device takes them: compare 1 less, 7 always;
// operations 0 keep, 6 increment (wrapping), 7 decrement (wrapping).
TEST_F(StencilSequenceTest, BufferBracketsTheVolumesAndShadesWhereTheCountIsNotZero)
{
    LShadowBuffer buffer;
    fCalls.clear();
    ASSERT_TRUE(buffer.Begin());
    EXPECT_THAT(fCalls, ElementsAreArray({"ClearStencil", "SetStencilEnable 1", "SetAlphaBlendEnable 0",
                                          "SetDepthTestEnable 1", "SetDepthWriteEnable 0",
                                          "SetColorWriteEnable 0"}));

    fCalls.clear();
    buffer.Render(0.25f);
    EXPECT_THAT(fCalls,
                ElementsAreArray({"SetColorWriteEnable 1", "SetCullMode 0", "SetStencilFunc 1 0 16777215",
                                  "SetStencilOpFail 0", "SetStencilOpZFail 0", "SetStencilOpPass 0",
                                  "SetAlphaBlendEnable 1", "SetBlend 25", "SetTexture", "SetVertexBuffer",
                                  "SetTransform 1", "SetTransform 2", "SetDepthTestEnable 0", "DrawPrimitive 4 0 2",
                                  "SetStencilEnable 0", "SetCullMode 2", "SetDepthTestEnable 1",
                                  "SetDepthWriteEnable 1", "SetAlphaBlendEnable 0"}));
}

TEST_F(StencilSequenceTest, VolumeCountsUpWithClockwiseCulledThenDownWithCounterClockwiseCulled)
{
    // One triangle: three border edges, three quads.
    PositionMesh shape;
    shape.positions = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    shape.subsets = {{0, 1, 2}};
    std::unique_ptr<LMesh> mesh = shape.Read();
    ASSERT_NE(mesh, nullptr);
    LShadowVolume volume;
    ASSERT_TRUE(volume.Create(LString(u"Tri"), mesh.get()));
    LLightDesc light(LLightDesc::kPoint);
    LCamera camera;
    ASSERT_TRUE(volume.Update(&light, 1));

    // Extrude applies the camera: world, projection, view.
    fCalls.clear();
    ASSERT_TRUE(volume.Extrude(&camera));
    EXPECT_THAT(fCalls, ElementsAreArray({"SetTransform 0", "SetTransform 2", "SetTransform 1"}));

    fCalls.clear();
    ASSERT_TRUE(volume.Render());
    const std::vector<std::string> pass = {"SetStencilFunc 7 0 16777215", "SetStencilOpFail 0", "SetStencilOpZFail 0"};
    std::vector<std::string> expected = {"SetFillMode 2", "SetTransform 0", "SetCullMode 1"};
    expected.insert(expected.end(), pass.begin(), pass.end());
    expected.insert(expected.end(),
                    {"SetStencilOpPass 6", "SetVertexBuffer", "SetIndexBuffer", "DrawIndexedPrimitive 3 6 12 0 0",
                     "SetCullMode 2"});
    expected.insert(expected.end(), pass.begin(), pass.end());
    expected.insert(expected.end(),
                    {"SetStencilOpPass 7", "SetVertexBuffer", "SetIndexBuffer", "DrawIndexedPrimitive 3 6 12 0 0"});
    EXPECT_THAT(fCalls, ElementsAreArray(expected));
}

} // namespace VEXA_FILE_NAMESPACE
