/*
 * Implements vertex and index buffers over one shared storage class that pairs a system-memory
 * copy with an OpenGL buffer. Callers write to the memory between Lock and Unlock, and Unlock
 * uploads the locked range. One lock can be open at a time, and the range it recorded is what
 * Unlock works from.
 */
#include "d3d9/buffers.h"

#include "d3d9/device.h"
#include "d3d9/errors.h"
#include "d3d9/gl.h"

namespace compat::d3d9 {

BufferStorage::BufferStorage(IDirect3DDevice9* apDevice, unsigned aTarget, UINT aLength)
    : fpDevice(apDevice), fTarget(aTarget), fData(aLength, 0)
{
    fpDevice->AddRef();
    glGenBuffers(1, &fBuffer);
    glBindBuffer(fTarget, fBuffer);
    glBufferData(fTarget, aLength, fData.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(fTarget, 0);
}

BufferStorage::~BufferStorage()
{
    glDeleteBuffers(1, &fBuffer);
    fpDevice->Release();
}

HRESULT BufferStorage::Lock(UINT aOffset, UINT aSize, void** oppData, DWORD aFlags)
{
    // Checking the offset first keeps the subtractions below from wrapping. In a 100-byte buffer,
    // offset 60 with size 0 locks 40 bytes, and size 41 is refused.
    if (oppData == nullptr || fLocked || aOffset > fData.size())
        return D3DERR_INVALIDCALL;
    UINT size = aSize == 0 ? UINT(fData.size()) - aOffset : aSize;
    if (size > fData.size() - aOffset)
        return D3DERR_INVALIDCALL;
    fLocked = true;
    fReadOnly = (aFlags & D3DLOCK_READONLY) != 0;
    fLockOffset = aOffset;
    fLockSize = size;
    *oppData = fData.data() + aOffset;
    return D3D_OK;
}

HRESULT BufferStorage::Unlock()
{
    if (!fLocked)
        return D3DERR_INVALIDCALL;
    fLocked = false;
    // A read-only lock uploads nothing, so changes made under it would not reach the OpenGL
    // buffer.
    if (!fReadOnly && fLockSize > 0)
    {
        glBindBuffer(fTarget, fBuffer);
        // The binding is left as it is: drawing binds what it draws from.
        glBufferSubData(fTarget, fLockOffset, fLockSize, fData.data() + fLockOffset);
    }
    return D3D_OK;
}

} // namespace compat::d3d9

IDirect3DVertexBuffer9::IDirect3DVertexBuffer9(IDirect3DDevice9* apDevice, UINT aLength)
    : fStorage(apDevice, GL_ARRAY_BUFFER, aLength)
{
}

IDirect3DVertexBuffer9::~IDirect3DVertexBuffer9()
{
    // The device is still held here: fStorage, whose destructor releases it, is destroyed after
    // this body.
    fStorage.Device()->ForgetBuffer(this);
}

HRESULT IDirect3DVertexBuffer9::Lock(UINT aOffset, UINT aSize, void** oppData, DWORD aFlags)
{
    return fStorage.Lock(aOffset, aSize, oppData, aFlags);
}

HRESULT IDirect3DVertexBuffer9::Unlock()
{
    return fStorage.Unlock();
}

IDirect3DIndexBuffer9::IDirect3DIndexBuffer9(IDirect3DDevice9* apDevice, UINT aLength, D3DFORMAT aFormat)
    : fStorage(apDevice, GL_ELEMENT_ARRAY_BUFFER, aLength), fFormat(aFormat)
{
}

IDirect3DIndexBuffer9::~IDirect3DIndexBuffer9()
{
    // As for vertex buffers, this must come before fStorage gives up its reference to the device.
    fStorage.Device()->ForgetBuffer(this);
}

HRESULT IDirect3DIndexBuffer9::Lock(UINT aOffset, UINT aSize, void** oppData, DWORD aFlags)
{
    return fStorage.Lock(aOffset, aSize, oppData, aFlags);
}

HRESULT IDirect3DIndexBuffer9::Unlock()
{
    return fStorage.Unlock();
}
