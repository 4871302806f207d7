/*
 * Turns result codes into readable text through one constant table shared by graphics and input
 * codes. Both public functions look the code up with the same linear search and differ only in the
 * field they return and in their fallback text. Nothing is allocated or changed, so calls may come
 * in any order.
 */
#include "d3d9/errors.h"
#include "dinput8/dinput.h"

namespace {

// The strings are literals that live as long as the program, so callers may keep the pointers and
// must not free them.
struct ErrorText
{
    HRESULT fCode;
    // Not always the spelling of the constant in fCode: DI_NOEFFECT is reported under the general
    // name S_FALSE.
    const WCHAR* fpName;
    const WCHAR* fpDescription;
};

// Every code the stand-in returns.
const ErrorText kErrors[] = {
    {D3D_OK, u"S_OK", u"The call succeeded."},
    {D3DERR_INVALIDCALL, u"D3DERR_INVALIDCALL", u"Invalid call: a parameter is invalid or the call is not allowed now."},
    {D3DERR_NOTAVAILABLE, u"D3DERR_NOTAVAILABLE", u"The requested format or feature is not available."},
    {D3DERR_OUTOFVIDEOMEMORY, u"D3DERR_OUTOFVIDEOMEMORY", u"Out of video memory."},
    {E_OUTOFMEMORY, u"E_OUTOFMEMORY", u"Out of memory."},
    {E_FAIL, u"E_FAIL", u"Unspecified failure."},
    {DI_NOEFFECT, u"S_FALSE", u"The call succeeded but had no effect."},
    {E_ACCESSDENIED, u"E_ACCESSDENIED", u"Access denied: another application has priority over the device."},
    {E_HANDLE, u"E_HANDLE", u"The window handle is invalid."},
    {E_NOINTERFACE, u"E_NOINTERFACE", u"The interface is not supported."},
    {DIERR_NOTACQUIRED, u"DIERR_NOTACQUIRED", u"The device is not acquired."},
    {DIERR_INPUTLOST, u"DIERR_INPUTLOST", u"Access to the device was lost; it must be acquired again."},
    {DIERR_INVALIDPARAM, u"E_INVALIDARG", u"An invalid parameter was passed."},
    {DIERR_ACQUIRED, u"DIERR_ACQUIRED", u"The operation cannot be performed while the device is acquired."},
    {DIERR_NOTBUFFERED, u"DIERR_NOTBUFFERED", u"The device is not buffered."},
    {DIERR_UNPLUGGED, u"DIERR_UNPLUGGED", u"The device has been unplugged."},
    {DIERR_DEVICENOTREG, u"REGDB_E_CLASSNOTREG", u"The device is not registered."},
    {DIERR_UNSUPPORTED, u"E_NOTIMPL", u"The function is not supported."},
    {DIERR_NOTINITIALIZED, u"DIERR_NOTINITIALIZED", u"The input system could not be started."},
    {DIERR_OLDDIRECTINPUTVERSION, u"DIERR_OLDDIRECTINPUTVERSION", u"A newer version of the input system is required."},
    {DIERR_BETADIRECTINPUTVERSION, u"DIERR_BETADIRECTINPUTVERSION", u"The version asked for is not supported."},
};

// Returns the first match, so if two entries had equal codes the later one would never be
// reported. An unlisted code gives null, which both callers turn into their fallback text.
const ErrorText* Find(HRESULT aResult)
{
    for (const ErrorText& error : kErrors)
        if (error.fCode == aResult)
            return &error;
    return nullptr;
}

} // namespace

const WCHAR* DXGetErrorString9(HRESULT aResult)
{
    const ErrorText* error = Find(aResult);
    return error != nullptr ? error->fpName : u"Unknown";
}

const WCHAR* DXGetErrorDescription9(HRESULT aResult)
{
    const ErrorText* error = Find(aResult);
    return error != nullptr ? error->fpDescription : u"n/a";
}
