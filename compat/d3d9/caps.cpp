/*
 * Answers what the display adapter can do and starts device creation. Direct3DCreate9 gives the
 * object on which callers list modes, check depth formats and read capabilities before
 * CreateDevice. The answers come from a fixed mode table, constants and the texture limit stored
 * in the object, so the queries work before a device exists.
 */
#include "d3d9/caps.h"

#include "d3d9/errors.h"
#include "d3d9/testing.h"
#include "win32/sdl_window.h"

#include <iterator>
#include <new>

namespace {

struct Size
{
    UINT fWidth, fHeight;
};
const Size kModes[] = {{640, 480}, {800, 600}, {1024, 768}};

bool IsDisplayFormat(D3DFORMAT aFormat)
{
    return aFormat == D3DFMT_X8R8G8B8 || aFormat == D3DFMT_R5G6B5;
}

} // namespace

IDirect3D9* Direct3DCreate9(UINT aVersion)
{
    if (aVersion != D3D_SDK_VERSION || !compat::win32::EnsureVideo())
        return nullptr;
    return new (std::nothrow) IDirect3D9();
}

UINT IDirect3D9::GetAdapterModeCount(UINT aAdapter, D3DFORMAT aFormat)
{
    // An unknown adapter or format has 0 modes, which also makes EnumAdapterModes refuse every
    // index for it.
    return aAdapter == D3DADAPTER_DEFAULT && IsDisplayFormat(aFormat) ? UINT(std::size(kModes)) : 0;
}

HRESULT IDirect3D9::EnumAdapterModes(UINT aAdapter, D3DFORMAT aFormat, UINT aMode, D3DDISPLAYMODE* apMode)
{
    if (apMode == nullptr || aMode >= GetAdapterModeCount(aAdapter, aFormat))
        return D3DERR_INVALIDCALL;
    *apMode = D3DDISPLAYMODE{kModes[aMode].fWidth, kModes[aMode].fHeight, 60, aFormat};
    return D3D_OK;
}

HRESULT IDirect3D9::CheckDepthStencilMatch(UINT aAdapter, D3DDEVTYPE aType, D3DFORMAT aAdapterFormat,
    D3DFORMAT aTargetFormat, D3DFORMAT aDepthStencilFormat)
{
    // A question about an unknown adapter, device type or display format is an invalid call; a
    // valid question whose answer is no gives D3DERR_NOTAVAILABLE. On an R5G6B5 display, an
    // A8R8G8B8 target with D16 passes, while an X8R8G8B8 target is not available.
    if (aAdapter != D3DADAPTER_DEFAULT || aType != D3DDEVTYPE_HAL || !IsDisplayFormat(aAdapterFormat))
        return D3DERR_INVALIDCALL;
    if (aTargetFormat != aAdapterFormat && aTargetFormat != D3DFMT_A8R8G8B8)
        return D3DERR_NOTAVAILABLE;
    return aDepthStencilFormat == D3DFMT_D24S8 || aDepthStencilFormat == D3DFMT_D16 ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9::GetDeviceCaps(UINT aAdapter, D3DDEVTYPE aType, D3DCAPS9* apCaps)
{
    if (apCaps == nullptr || aAdapter != D3DADAPTER_DEFAULT || aType != D3DDEVTYPE_HAL)
        return D3DERR_INVALIDCALL;
    *apCaps = D3DCAPS9{};
    apCaps->DeviceType = D3DDEVTYPE_HAL;
    apCaps->AdapterOrdinal = 0;
    apCaps->TextureCaps = D3DPTEXTURECAPS_NONPOW2CONDITIONAL;
    apCaps->StencilCaps = D3DSTENCILCAPS_TWOSIDED;
    // This is 2048 until SetMaxTextureSize stores another limit, so the answer can change between
    // calls.
    apCaps->MaxTextureWidth = fMaxTextureSize;
    apCaps->MaxTextureHeight = fMaxTextureSize;
    apCaps->MaxActiveLights = compat::d3d9::kMaxActiveLights;
    apCaps->MaxVertexIndex = compat::d3d9::MaxVertexIndex();
    // Major 2 and minor 0 give 0xFFFE0200 here and 0xFFFF0200 for pixel shaders.
    apCaps->VertexShaderVersion = D3DVS_VERSION(2, 0);
    apCaps->PixelShaderVersion = D3DPS_VERSION(2, 0);
    return D3D_OK;
}

HRESULT IDirect3D9::CreateDevice(UINT aAdapter, D3DDEVTYPE aType, HWND apFocusWindow, DWORD,
    D3DPRESENT_PARAMETERS* apParameters, IDirect3DDevice9** oppDevice)
{
    if (oppDevice == nullptr || apParameters == nullptr || aAdapter != D3DADAPTER_DEFAULT || aType != D3DDEVTYPE_HAL)
        return D3DERR_INVALIDCALL;
    // The window in the present parameters goes before the focus window. The behaviour flags are
    // not used.
    HWND window = apParameters->hDeviceWindow != nullptr ? apParameters->hDeviceWindow : apFocusWindow;
    return IDirect3DDevice9::Create(this, window, *apParameters, oppDevice);
}
