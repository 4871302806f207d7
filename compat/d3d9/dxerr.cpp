#include "d3d9/errors.h"

namespace {

struct ErrorText
{
    HRESULT fCode;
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
};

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
