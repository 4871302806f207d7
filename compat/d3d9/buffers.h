// Vertex and index buffers. Each keeps its contents in system memory, which
// Lock hands out; Unlock copies the locked range to the OpenGL buffer that
// drawing reads. A buffer keeps its device alive.
#pragma once

#include "d3d9/formats.h"
#include "d3d9/unknown.h"

#include <vector>

class IDirect3DDevice9;

namespace compat::d3d9 {

// Storage shared by both kinds of buffer.
class BufferStorage
{
public:
    BufferStorage(IDirect3DDevice9* apDevice, unsigned aTarget, UINT aLength);
    ~BufferStorage();
    bool IsValid() const { return fBuffer != 0; }
    HRESULT Lock(UINT aOffset, UINT aSize, void** oppData, DWORD aFlags);
    HRESULT Unlock();
    unsigned GlBuffer() const { return fBuffer; }
    IDirect3DDevice9* Device() const { return fpDevice; }
    UINT Length() const { return UINT(fData.size()); }

private:
    IDirect3DDevice9* fpDevice;
    unsigned fTarget;
    unsigned fBuffer = 0;
    std::vector<BYTE> fData;
    bool fLocked = false;
    bool fReadOnly = false;
    UINT fLockOffset = 0;
    UINT fLockSize = 0;
};

} // namespace compat::d3d9

class IDirect3DVertexBuffer9 : public IUnknown
{
public:
    // aSize 0 locks from aOffset to the end.
    HRESULT Lock(UINT aOffset, UINT aSize, void** oppData, DWORD aFlags);
    HRESULT Unlock();

    // Inside the stand-in.
    IDirect3DVertexBuffer9(IDirect3DDevice9* apDevice, UINT aLength);
    ~IDirect3DVertexBuffer9() override;
    compat::d3d9::BufferStorage& Storage() { return fStorage; }

private:
    compat::d3d9::BufferStorage fStorage;
};

class IDirect3DIndexBuffer9 : public IUnknown
{
public:
    HRESULT Lock(UINT aOffset, UINT aSize, void** oppData, DWORD aFlags);
    HRESULT Unlock();

    // Inside the stand-in.
    IDirect3DIndexBuffer9(IDirect3DDevice9* apDevice, UINT aLength, D3DFORMAT aFormat);
    ~IDirect3DIndexBuffer9() override;
    compat::d3d9::BufferStorage& Storage() { return fStorage; }
    D3DFORMAT Format() const { return fFormat; }

private:
    compat::d3d9::BufferStorage fStorage;
    D3DFORMAT fFormat;
};
