// LRasterizerDX9: the rasterizer over the Direct3D 9 device of
// LGraphicsDX9. Engine numbers become device values through fixed tables;
// vertex and index data are copied into device buffers made once at
// Initialize: one dynamic vertex buffer per vertex format and one index
// buffer each for 16-bit and 32-bit indices.
//
// Capacities: format 1 100000 vertices, formats 2 to 4 256, formats 5 to 7
// 10000; 40000 indices of either width. A larger upload is refused.
#pragma once

#include "Render/LIRasterizer.h"
#include "Render/LVertexBuffer.h"

class IDirect3DDevice9;
class IDirect3DIndexBuffer9;
class IDirect3DVertexBuffer9;

class LRasterizerDX9 : public LIRasterizer
{
public:
    LRasterizerDX9();
    // Releases the device buffers.
    ~LRasterizerDX9() override;

    // "[LRasterizerDX9 <address>]"
    LString ToString() const override;
    // Takes the device and makes the nine device buffers; false when there
    // is no device or a buffer cannot be made.
    bool Initialize(void* apArgument) override;

    // Byte capacity of the device buffer of a vertex format (1..7), 0 otherwise.
    static int VertexCapacity(int aFormat);
    // Byte capacity of the device buffer of an index format (1: 16-bit, 2: 32-bit).
    static int IndexCapacity(int aFormat);

    bool Clear() override;
    bool ClearStencil() override;
    bool ClearTexture() override;
    bool DrawIndexedPrimitive() override;
    bool DrawIndexedPrimitive(int aType, int aPrimitiveCount, int aVertexCount, int aStartIndex,
        int aBaseVertex) override;
    bool DrawPrimitive() override;
    bool DrawPrimitive(int aType, int aStartVertex, int aPrimitiveCount) override;
    bool GetViewport(LViewport& aViewport) override;
    bool GetTransform(int aKind, LMatrix& aMatrix) override;
    bool SetBlend(float aOpacity) override;
    bool SetAlphaBlendEnable(bool aEnable) override;
    bool SetBlendFunc(int aSource, int aDestination) override;
    bool SetClearColor(LColor aColour) override;
    bool SetClipRect(const void* apRect) override;
    bool SetColor(LColor aColour) override;
    bool SetColorWriteEnable(bool aEnable) override;
    bool SetCullMode(int aMode) override;
    bool SetDepthTestEnable(bool aEnable) override;
    bool SetDepthWriteEnable(bool aEnable) override;
    bool SetFillMode(int aMode) override;
    bool SetViewportEdges(int aIgnored, float aLeft, float aRight, float aTop, float aBottom, float aMinZ,
        float aMaxZ) override;
    bool SetIndexBuffer(LIndexBuffer* apBuffer) override;
    bool SetLight(unsigned int aIndex, const LLightDesc& aLight) override;
    bool SetLightEnable(unsigned int aIndex, bool aEnable) override;
    bool SetLightingEnable(bool aEnable) override;
    bool SetLineWidth(float aWidth) override;
    bool SetMaterial(const LMaterial& aMaterial) override;
    bool SetShadeMode(int aMode) override;
    bool SetStencilEnable(bool aEnable) override;
    bool SetStencilFunc(int aFunction, bool aIgnored, unsigned int aReference, unsigned int aMask) override;
    bool SetStencilFuncCCW(int aFunction, bool aTwoSided, unsigned int aReference, unsigned int aMask) override;
    bool SetStencilOpFail(int aOperation) override;
    bool SetStencilOpFailCCW(int aOperation) override;
    bool SetStencilOpPass(int aOperation) override;
    bool SetStencilOpPassCCW(int aOperation) override;
    bool SetStencilOpZFail(int aOperation) override;
    bool SetStencilOpZFailCCW(int aOperation) override;
    bool SetTexture(LITexture* apTexture) override;
    bool SetTextureByHandle(unsigned int aHandle) override;
    bool SetTextureFilter(int aKind, int aFilter) override;
    bool SetTextureUnit(int aUnit) override;
    bool SetTextureAddress(int aCoordinate, int aMode) override;
    bool SetTransform(int aKind, const LMatrix& aMatrix) override;
    bool SetVertexBuffer(LVertexBuffer* apBuffer) override;
    bool SetViewport(unsigned int aX, unsigned int aY, unsigned int aWidth, unsigned int aHeight, float aMinZ,
        float aMaxZ) override;
    bool SetZBufferEnable(bool aEnable) override;
    bool SetZWriteEnable(bool aEnable) override;

private:
    bool SetRenderState(unsigned int aState, unsigned int aValue);
    // A render state from a mapping table; refused when aValue is not listed.
    bool SetMappedState(unsigned int aState, int aTable, int aValue);
    void ReleaseBuffers();

    LColor fClearColour;
    IDirect3DDevice9* fpDevice;
    IDirect3DIndexBuffer9* fpIndices16;
    IDirect3DIndexBuffer9* fpIndices32;
    IDirect3DVertexBuffer9* fpVertices[LVertexBuffer::kFormatCount];
};
