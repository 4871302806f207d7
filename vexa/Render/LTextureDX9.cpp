/*
 * Wraps one Direct3D 9 texture. Initialize has to find the device first, since both CreateTexture
 * forms refuse without it; each then releases the held texture, makes a new one in the managed
 * pool and applies the remembered priority. The image form also loads the image's pixels into the
 * mip levels. Failed device calls are logged with the Direct3D error text and answered with false.
 */
#include "Render/LTextureDX9.h"
#include "container/LString.h"

#include "LImage.h"
#include "Render/LGraphicsDX9.h"
#include "stdlib/LLog.h"

namespace {

// Image format 0..4 to the device format of the same memory layout.
const D3DFORMAT kImageFormats[] = {D3DFMT_UNKNOWN, D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_A8};

D3DFORMAT DeviceFormat(int aImageFormat)
{
    // The bounds check keeps an unknown format number from reading outside the table: 1 gives
    // D3DFMT_A8R8G8B8, while -1 or 5 gives D3DFMT_UNKNOWN.
    if (aImageFormat < 0 || aImageFormat >= int(sizeof(kImageFormats) / sizeof(kImageFormats[0])))
        return D3DFMT_UNKNOWN;
    return kImageFormats[aImageFormat];
}

LString ResultText(const char16_t* apPrefix, HRESULT aResult)
{
    LString text(apPrefix);
    text += DXGetErrorString9(aResult);
    text += u": ";
    text += DXGetErrorDescription9(aResult);
    return text;
}

DWORD DevicePriority(float aPriority)
{
    // Direct3D takes whole-number priorities, so three decimals survive: 0.5 becomes 500 and
    // 0.0004 becomes 0.
    return DWORD(aPriority * 1000.0f);
}

} // namespace

LTextureDX9::LTextureDX9() : fpDevice(nullptr) {}

LTextureDX9::~LTextureDX9()
{
    ReleaseTexture();
    fpDevice = nullptr;
}

void LTextureDX9::ReleaseTexture()
{
    if (fpTexture != nullptr) {
        fpTexture->Release();
        // Cleared so that a later call, such as the destructor's, does not release the same
        // texture twice.
        fpTexture = nullptr;
    }
}

LString LTextureDX9::ToString() const
{
    return FormatDump("LTextureDX9", this);
}

bool LTextureDX9::Initialize(void* apArgument)
{
    (void)apArgument;
    LGraphicsDX9* graphics = LGraphicsDX9::Get();
    fpDevice = graphics != nullptr ? graphics->GetDevice() : nullptr;
    if (fpDevice == nullptr) {
        LERROR(u"Initialize failure. Could not get D3DDevice.");
        return false;
    }
    return true;
}

bool LTextureDX9::CreateTexture(int aWidth, int aHeight, int aImageFormat)
{
    if (fpDevice == nullptr) {
        LERROR(u"CreateTexture failure. No D3DDevice found.");
        return false;
    }
    // A texture made again replaces the one held.
    ReleaseTexture();
    // The texture gets a single mip level, and its pixels are not filled here.
    HRESULT result = D3DXCreateTexture(fpDevice, UINT(aWidth), UINT(aHeight), 1, 0, DeviceFormat(aImageFormat),
        D3DPOOL_MANAGED, &fpTexture);
    if (FAILED(result)) {
        fpTexture = nullptr;
        LERROR(ResultText(u"CreateTexture failure:", result));
        return false;
    }
    // A priority set before the texture existed was only remembered, so it reaches the device now.
    fpTexture->SetPriority(DevicePriority(fPriority));
    fWidth = unsigned(aWidth);
    fHeight = unsigned(aHeight);
    return true;
}

bool LTextureDX9::CreateTexture(LImage* apImage)
{
    if (fpDevice == nullptr) {
        LERROR(u"CreateTexture failure. No D3DDevice found.");
        return false;
    }
    if (apImage == nullptr) {
        LERROR(u"CreateTexture failure. Invalid arg.");
        return false;
    }
    // Both argument checks come first, so a refused call leaves the held texture in place.
    ReleaseTexture();
    D3DFORMAT format = DeviceFormat(apImage->GetFormat());
    HRESULT result = D3DXCreateTexture(fpDevice, UINT(apImage->GetWidth()), UINT(apImage->GetHeight()), fMipLevels,
        0, format, D3DPOOL_MANAGED, &fpTexture);
    if (FAILED(result)) {
        fpTexture = nullptr;
        LERROR(ResultText(u"CreateTexture failure:", result));
        return false;
    }
    RECT source{0, 0, LONG(apImage->GetWidth()), LONG(apImage->GetHeight())};
    for (unsigned int level = 0; level < fMipLevels; ++level) {
        IDirect3DSurface9* surface = nullptr;
        result = fpTexture->GetSurfaceLevel(level, &surface);
        if (FAILED(result)) {
            LERROR(ResultText(u"GetSurfaceLevel failure: ", result));
            return false;
        }
        // The format names the layout of the source pixels; D3DX converts them if the device
        // texture was made in another format.
        result = D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, apImage->GetPixels(), format,
            UINT(apImage->GetRowBytes()), nullptr, &source, D3DX_FILTER_NONE, 0);
        if (FAILED(result)) {
            surface->Release();
            ReleaseTexture();
            LERROR(ResultText(u"CreateTexture failure.", result));
            return false;
        }
        // GetSurfaceLevel added a reference, which must be given back for each level or the
        // surface would outlive the texture's release.
        surface->Release();
    }
    fpTexture->SetPriority(DevicePriority(fPriority));
    fWidth = unsigned(apImage->GetWidth());
    fHeight = unsigned(apImage->GetHeight());
    return true;
}

bool LTextureDX9::SetPriority(float aPriority)
{
    if (fpTexture != nullptr)
        fpTexture->SetPriority(DevicePriority(aPriority));
    else
        fPriority = aPriority;
    return true;
}
