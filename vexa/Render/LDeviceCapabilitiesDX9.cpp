/*
 * Answers questions about the graphics hardware by fetching the D3DCAPS9 record afresh for each
 * device query and picking one field or bit from it. ReadCaps is the shared step in front of those
 * queries; nothing is cached between calls, so they may come in any order. The processor speed
 * takes a separate path through the registry and needs no graphics device.
 */
#include "Render/LDeviceCapabilitiesDX9.h"

#include "Render/LGraphicsDX9.h"
#include "container/LString.h"
#include "registry/registry.h"
#include "win32/dialog.h"

namespace {

// The capability record of adapter 0; false when there is no device.
bool ReadCaps(D3DCAPS9& oCaps)
{
    LGraphicsDX9* graphics = LGraphicsDX9::Get();
    IDirect3D9* direct3D = graphics != nullptr ? graphics->GetDirect3D() : nullptr;
    // The record is filled only when this answers true, so a caller must test the result before
    // reading oCaps.
    return direct3D != nullptr && SUCCEEDED(direct3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &oCaps));
}

// For 0xFFFF0300, pixel shader 3.0, this gives major 3 and minor 0; the upper 16 bits are dropped.
bool SplitVersion(DWORD aVersion, int& aMajor, int& aMinor)
{
    aMajor = int((aVersion >> 8) & 0xFF);
    aMinor = int(aVersion & 0xFF);
    return true;
}

} // namespace

LDeviceCapabilitiesDX9::~LDeviceCapabilitiesDX9() = default;

LString LDeviceCapabilitiesDX9::ToString() const
{
    return FormatDump("LDeviceCapabilitiesDX9", this);
}

bool LDeviceCapabilitiesDX9::Initialize(void* apArgument)
{
    (void)apArgument;
    return true;
}

unsigned int LDeviceCapabilitiesDX9::GetProcessorSpeed()
{
    HKEY key = nullptr;
    LONG opened = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0,
        KEY_QUERY_VALUE, &key);
    if (opened != ERROR_SUCCESS) {
        WCHAR text[256] = {};
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, DWORD(opened), 0x400, text, 256, nullptr);
        char narrow[256] = {};
        // Keeps the low byte of each character; stopping at 255 leaves the final zero of the
        // buffer in place.
        for (int i = 0; i < 255 && text[i] != 0; ++i)
            narrow[i] = char(text[i] & 0xFF);
        MessageBoxA(nullptr, narrow, "Error", MB_ICONINFORMATION);
        return 0;
    }
    DWORD speed = 0;
    DWORD size = sizeof(speed);
    LONG queried = RegQueryValueExA(key, "~MHz", nullptr, nullptr, reinterpret_cast<BYTE*>(&speed), &size);
    // Closed before the result is looked at, so a failed query leaves no open key behind.
    RegCloseKey(key);
    return queried == ERROR_SUCCESS ? speed : 0;
}

bool LDeviceCapabilitiesDX9::GetPixelShaderVersion(int& aMajor, int& aMinor)
{
    D3DCAPS9 caps;
    if (!ReadCaps(caps))
        return false;
    return SplitVersion(caps.PixelShaderVersion, aMajor, aMinor);
}

bool LDeviceCapabilitiesDX9::GetVertexShaderVersion(int& aMajor, int& aMinor)
{
    D3DCAPS9 caps;
    if (!ReadCaps(caps))
        return false;
    return SplitVersion(caps.VertexShaderVersion, aMajor, aMinor);
}

bool LDeviceCapabilitiesDX9::RequiresPow2Textures()
{
    D3DCAPS9 caps;
    // Without a record the answer is the restrictive one, true, where the other queries give false
    // or 0.
    if (!ReadCaps(caps))
        return true;
    return (caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) == 0;
}

bool LDeviceCapabilitiesDX9::RequiresSquareTextures()
{
    D3DCAPS9 caps;
    return ReadCaps(caps) && (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) != 0;
}

unsigned int LDeviceCapabilitiesDX9::GetMaxTextureWidth()
{
    D3DCAPS9 caps;
    return ReadCaps(caps) ? caps.MaxTextureWidth : 0;
}

unsigned int LDeviceCapabilitiesDX9::GetMaxTextureHeight()
{
    D3DCAPS9 caps;
    return ReadCaps(caps) ? caps.MaxTextureHeight : 0;
}

unsigned int LDeviceCapabilitiesDX9::GetMaxVertexIndex()
{
    D3DCAPS9 caps;
    return ReadCaps(caps) ? caps.MaxVertexIndex : 0;
}

bool LDeviceCapabilitiesDX9::SupportsTwoSidedStencil()
{
    D3DCAPS9 caps;
    return ReadCaps(caps) && (caps.StencilCaps & D3DSTENCILCAPS_TWOSIDED) != 0;
}
