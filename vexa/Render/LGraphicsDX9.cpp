/*
 * Brings up Direct3D 9 and runs the per-frame device calls. Init stores the start parameters,
 * makes the Direct3D object, settles the present parameters and then creates the device and
 * fetches its back buffer. The back-buffer format is chosen before the depth format, because the
 * depth check depends on it. The frame calls accept a missing device and report it as a failure.
 */
#include "Render/LGraphicsDX9.h"

#include "stdlib/LIPlatform.h"
#include "stdlib/LLog.h"

#include <cstring>

LGraphicsDX9* LGraphicsDX9::sInstance = nullptr;

namespace {

struct FormatName
{
    D3DFORMAT fFormat;
    const char16_t* fName;
};

// Back-buffer candidates per requested depth, best first.
const FormatName kFormats32[] = {{D3DFMT_A8R8G8B8, u"D3DFMT_A8R8G8B8"}, {D3DFMT_X8R8G8B8, u"D3DFMT_X8R8G8B8"},
    {D3DFMT_R5G6B5, u"D3DFMT_R5G6B5"}};
const FormatName kFormats24[] = {{D3DFMT_X8R8G8B8, u"D3DFMT_X8R8G8B8"}, {D3DFMT_R5G6B5, u"D3DFMT_R5G6B5"}};
const FormatName kFormats16[] = {{D3DFMT_R5G6B5, u"D3DFMT_R5G6B5"}};
// The first format that fits the back buffer wins, so D16, which has no stencil bits, is used only
// when the two before it do not match.
const FormatName kDepthFormats[] = {{D3DFMT_D24S8, u"D3DFMT_D24S8"}, {D3DFMT_D15S1, u"D3DFMT_D15S1"},
    {D3DFMT_D16, u"D3DFMT_D16"}};

// Looks for an exact width and height among the modes the default adapter lists for the format.
// The refresh rate is ignored, a mode that cannot be read is skipped, and an empty list gives
// false.
bool HasMode(IDirect3D9* apDirect3D, D3DFORMAT aFormat, int aWidth, int aHeight)
{
    UINT count = apDirect3D->GetAdapterModeCount(D3DADAPTER_DEFAULT, aFormat);
    for (UINT i = 0; i < count; ++i) {
        D3DDISPLAYMODE mode;
        if (FAILED(apDirect3D->EnumAdapterModes(D3DADAPTER_DEFAULT, aFormat, i, &mode)))
            continue;
        if (int(mode.Width) == aWidth && int(mode.Height) == aHeight)
            return true;
    }
    return false;
}

} // namespace

LGraphicsDX9* LGraphicsDX9::Get()
{
    return sInstance;
}

LGraphicsDX9::LGraphicsDX9()
    : fWidth(0), fHeight(0), fBitsPerPixel(0), fWindowed(0), fpWindow(nullptr), fpDirect3D(nullptr),
      fpDevice(nullptr), fpBackBuffer(nullptr), fBackBufferRect{0, 0, 0, 0}, fBeginSceneFailing(false)
{
    sInstance = this;
}

LGraphicsDX9::~LGraphicsDX9()
{
    Release();
    // A newer object may have taken the place, and destroying an older one must not clear it.
    if (sInstance == this)
        sInstance = nullptr;
}

// Each pointer is cleared after its release, so a second call, such as the destructor's after an
// explicit one, finds nothing left to do.
void LGraphicsDX9::Release()
{
    if (fpBackBuffer != nullptr) {
        fpBackBuffer->Release();
        fpBackBuffer = nullptr;
    }
    if (fpDevice != nullptr) {
        fpDevice->Release();
        fpDevice = nullptr;
    }
    if (fpDirect3D != nullptr) {
        fpDirect3D->Release();
        fpDirect3D = nullptr;
    }
}

bool LGraphicsDX9::Init(const LPlatformParams& aParams)
{
    // The fields are filled first because the later steps read them: the window goes into the
    // present parameters, and the size into the back-buffer rectangle.
    fWidth = aParams.width;
    fHeight = aParams.height;
    fWindowed = aParams.windowed;
    fBitsPerPixel = aParams.bitsPerPixel;
    fpWindow = aParams.window;
    fpDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (fpDirect3D == nullptr) {
        LASSERT_FAILURE(u"Failed to create D3D object");
        return false;
    }
    D3DPRESENT_PARAMETERS parameters = ChoosePresentParameters(aParams);
    return CreateDevice(parameters);
}

D3DPRESENT_PARAMETERS LGraphicsDX9::ChoosePresentParameters(const LPlatformParams& aParams)
{
    D3DPRESENT_PARAMETERS parameters;
    // Parameters brought by the caller are taken whole, and none of the format searches below run.
    if (aParams.presentParameters != nullptr) {
        parameters = *aParams.presentParameters;
        return parameters;
    }
    // Fields not set below stay zero; for the back-buffer format that is D3DFMT_UNKNOWN, the value
    // left when no mode matches.
    std::memset(&parameters, 0, sizeof(parameters));
    parameters.BackBufferWidth = UINT(aParams.width);
    parameters.BackBufferHeight = UINT(aParams.height);

    const FormatName* candidates = nullptr;
    int count = 0;
    switch (aParams.bitsPerPixel) {
    case 32:
        candidates = kFormats32;
        count = 3;
        break;
    case 24:
        candidates = kFormats24;
        count = 2;
        break;
    case 16:
        candidates = kFormats16;
        count = 1;
        break;
    // Any other depth, such as 8, leaves the count at 0, so no format is chosen and the failure is
    // logged below.
    default:
        break;
    }
    const FormatName* chosen = nullptr;
    for (int i = 0; i < count && chosen == nullptr; ++i)
        if (fpDirect3D != nullptr && HasMode(fpDirect3D, candidates[i].fFormat, aParams.width, aParams.height))
            chosen = &candidates[i];
    if (chosen != nullptr) {
        parameters.BackBufferFormat = chosen->fFormat;
        Report(LString(u"BackBufferFormat = ") + chosen->fName);
    } else {
        // Only logged: the remaining parameters are still filled in, and the outcome is decided
        // when the device is created.
        LASSERT_FAILURE(u"Failed to enumerate valid display mode");
    }

    parameters.BackBufferCount = 1;
    parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
    parameters.MultiSampleQuality = 0;
    // With this effect the back buffer's content is undefined after Present, so each frame has to
    // be drawn in full.
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = fpWindow;
    parameters.Windowed = aParams.windowed != 0 ? TRUE : FALSE;
    // Direct3D allows the back buffer to be locked only when this flag is given at creation.
    parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    parameters.FullScreen_RefreshRateInHz = 0;
    // Present does not wait for the vertical retrace, so the display does not limit the speed of
    // the loop.
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;

    const FormatName* depth = nullptr;
    for (const FormatName& candidate : kDepthFormats) {
        if (fpDirect3D != nullptr
            && SUCCEEDED(fpDirect3D->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL,
                parameters.BackBufferFormat, parameters.BackBufferFormat, candidate.fFormat))) {
            depth = &candidate;
            break;
        }
    }
    if (depth != nullptr) {
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = depth->fFormat;
        Report(LString(u"AutoDepthStencilFormat = ") + depth->fName);
    } else {
        // The device is then created without a depth buffer; this does not count as a failure.
        parameters.EnableAutoDepthStencil = FALSE;
        Report(LString(u"AutoDepthStencilFormat = None"));
    }
    return parameters;
}

// Needs the Direct3D object and the values stored by Init. The parameters are passed by writable
// reference because Direct3D may fill in fields while it creates the device.
bool LGraphicsDX9::CreateDevice(D3DPRESENT_PARAMETERS& aParameters)
{
    HRESULT result = fpDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, fpWindow,
        D3DCREATE_SOFTWARE_VERTEXPROCESSING, &aParameters, &fpDevice);
    if (FAILED(result)) {
        fpDevice = nullptr;
        LString message(u"CreateDevice failure: ");
        message += DXGetErrorString9(result);
        message += u": ";
        message += DXGetErrorDescription9(result);
        LERROR(message);
        return false;
    }
    fBackBufferRect = RECT{0, 0, fWidth, fHeight};
    // This call adds a reference to the surface, which Release gives back before it releases the
    // device.
    fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &fpBackBuffer);
    if (fpBackBuffer == nullptr) {
        LERROR(u" Could not get ptr to backbuffer.");
        return false;
    }
    return true;
}

void LGraphicsDX9::BeginScene()
{
    if (fpDevice != nullptr && SUCCEEDED(fpDevice->BeginScene())) {
        fBeginSceneFailing = false;
        return;
    }
    // A missing device counts as a failure too. The sequence fail, fail, success, fail writes two
    // lines, for the first and the last failure.
    if (!fBeginSceneFailing)
        Log(u"BeginScene failed");
    fBeginSceneFailing = true;
}

HRESULT LGraphicsDX9::EndScene()
{
    if (fpDevice == nullptr)
        return D3DERR_INVALIDCALL;
    return fpDevice->EndScene();
}

bool LGraphicsDX9::Present()
{
    if (fpDevice == nullptr) {
        LASSERT_FAILURE(u"");
        return false;
    }
    // Four nulls present the whole back buffer to the device's own window. A lost device shows up
    // here as false.
    return SUCCEEDED(fpDevice->Present(nullptr, nullptr, nullptr, nullptr));
}
