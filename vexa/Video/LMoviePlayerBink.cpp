/*
 * Plays a movie into either a texture or the back buffer. Open picks the mode and, for a texture,
 * creates and locks it; Play then unpauses the movie. From there OnFrame or Render runs the same
 * FrameWork, which applies pending volume, decodes a frame when one is due, copies the picture out
 * and advances. A null movie pointer is the shared sign that nothing is open. After the last frame
 * the movie is closed, then either reopened for a loop or reported to the listener.
 */
#include "Video/LMoviePlayerBink.h"

#include "Input/LDirectXErrorText.h"
#include "Render/LGraphicsDX9.h"
#include "Render/LIDeviceCapabilities.h"
#include "Render/LTextureDX9.h"
#include "Render/LTextureManager.h"
#include "Video/LMovieListener.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LLog.h"

#include "bink/bink.h"
#include "d3d9/d3d9.h"

#include <cstdio>

namespace {

// The smallest of 64, 128, 256, ... that is not below aSide.
unsigned int PowerOfTwoSide(unsigned int aSide)
{
    unsigned int side = 64;
    // The second test stops at the top bit: one more shift would wrap side to 0 and the loop would
    // never end. For 640 the side goes 64, 128, 256, 512, 1024.
    while (side < aSide && side < 0x80000000u)
        side <<= 1;
    return side;
}

// A number no other movie texture of this run has taken.
unsigned int sTextureSerial = 0;

} // namespace

LMoviePlayerBink::LMoviePlayerBink() : fpMovie(nullptr), fFullScreen(false), fVolumePending(false) {}

LMoviePlayerBink::~LMoviePlayerBink()
{
    LFrameManager* frames = LFrameManager::GetExisting();
    // Only texture mode registers with the frame manager, in Play, so only it has to leave here.
    if (!fFullScreen && frames != nullptr)
        frames->RemoveListener(this);
    if (fpMovie != nullptr) {
        BinkClose(fpMovie);
        fpMovie = nullptr;
    }
    ReleaseTexture();
    fpListener = nullptr;
}

LString LMoviePlayerBink::ToString() const
{
    return FormatDump("LMoviePlayerBink", this);
}

bool LMoviePlayerBink::Reserved(void*)
{
    return true;
}

BINK* LMoviePlayerBink::OpenMovie(const LString& aNativePath)
{
    char* narrow = nullptr;
    if (!aNativePath.ToAnsi(&narrow))
        return nullptr;
    BINK* movie = BinkOpen(narrow, BINKALPHA);
    delete[] narrow;
    return movie;
}

bool LMoviePlayerBink::Open(const LString& aNativePath, bool aFullScreen)
{
    // A player opened again lets go of what the last opening held.
    if (fpMovie != nullptr) {
        BinkClose(fpMovie);
        fpMovie = nullptr;
    }
    // Must come before CreateMovieTexture, which overwrites the handle; the old lock could then no
    // longer be given back.
    ReleaseTexture();
    fFullScreen = aFullScreen;
    fpMovie = OpenMovie(aNativePath);
    if (fpMovie == nullptr)
        return false;
    // Kept for reopening when the movie loops, and used in the texture's id, so it is set before
    // CreateMovieTexture runs.
    fPath = aNativePath;
    fWidth = static_cast<int>(fpMovie->Width);
    fHeight = static_cast<int>(fpMovie->Height);
    // Whole frames per second: 30000 / 1001 gives 29. A zero divisor gives 0, which GetDuration
    // tests before it divides.
    fFrameRate = fpMovie->FrameRateDiv != 0 ? fpMovie->FrameRate / fpMovie->FrameRateDiv : 0;
    if (!fFullScreen && !CreateMovieTexture()) {
        BinkClose(fpMovie);
        fpMovie = nullptr;
        return false;
    }
    // The volume may have been set before there was a movie; the first frame work passes it to the
    // tracks.
    fVolumePending = true;
    return true;
}

bool LMoviePlayerBink::CreateMovieTexture()
{
    LIDeviceCapabilities* caps = LIDeviceCapabilities::Get();
    if (caps != nullptr) {
        // The device's shape rules decide whether it can take the texture;
        // the texture itself is made at the movie's own size.
        unsigned int width = fpMovie->Width;
        unsigned int height = fpMovie->Height;
        // A 640 by 480 movie is checked as 1024 by 512 here, and as 1024 by 1024 when squares are
        // required too.
        if (caps->RequiresPow2Textures()) {
            width = PowerOfTwoSide(width);
            height = PowerOfTwoSide(height);
        }
        if (caps->RequiresSquareTextures()) {
            unsigned int side = width > height ? width : height;
            width = side;
            height = side;
        }
        if (width > caps->GetMaxTextureWidth() || height > caps->GetMaxTextureHeight())
            return false;
    }
    LTextureDX9* texture = LNEW LTextureDX9();
    if (texture == nullptr)
        return false;
    texture->Initialize(nullptr);
    const int format = (fpMovie->OpenFlags & BINKALPHA) != 0 ? 1 : 2;
    // Until the manager has accepted the texture it is owned here, so each failure from this point
    // deletes it.
    if (!texture->CreateTexture(fWidth, fHeight, format)) {
        delete texture;
        return false;
    }
    LTextureManager* textures = LTextureManager::Get();
    if (textures == nullptr) {
        delete texture;
        return false;
    }
    // An id of this player's own: two players of one file must not share a
    // texture, and a texture still locked by a sprite after its player was
    // deleted must not be handed to the next player.
    char serial[16];
    // The longest serial needs 12 bytes: the sign, ten digits and the terminator.
    std::snprintf(serial, sizeof serial, "#%u", ++sTextureSerial);
    const unsigned int handle = textures->CreateTexture(fPath + LString(serial), texture);
    if (handle == 0 || textures->GetTexture(handle) != texture) {
        delete texture;
        return false;
    }
    // Stored only after the steps that can fail, so a failed call leaves the null and 0 set by
    // ReleaseTexture.
    fpTexture = texture;
    fTextureHandle = handle;
    textures->LockTexture(handle);
    return true;
}

void LMoviePlayerBink::ReleaseTexture()
{
    // Dropped before the unlock, because giving up the last lock can free the texture. The handle
    // is zeroed afterwards, so a second call does nothing.
    fpTexture = nullptr;
    if (fTextureHandle != 0) {
        LTextureManager* textures = LTextureManager::Get();
        if (textures != nullptr)
            textures->UnlockTexture(fTextureHandle);
        fTextureHandle = 0;
    }
}

// Leaves the texture and its lock in place; they go with the destructor or the next Open.
bool LMoviePlayerBink::Close()
{
    if (fpMovie != nullptr)
        BinkClose(fpMovie);
    LFrameManager* frames = LFrameManager::GetExisting();
    if (!fFullScreen && frames != nullptr)
        frames->RemoveListener(this);
    fpMovie = nullptr;
    return true;
}

bool LMoviePlayerBink::Play()
{
    if (fpMovie == nullptr)
        return false;
    BinkPause(fpMovie, 0);
    if (!fFullScreen)
        LFrameManager::Get()->AddListener(this, 0.0f);
    return true;
}

bool LMoviePlayerBink::Pause()
{
    if (fpMovie == nullptr)
        return false;
    BinkPause(fpMovie, 1);
    LFrameManager* frames = LFrameManager::GetExisting();
    if (!fFullScreen && frames != nullptr)
        frames->RemoveListener(this);
    return true;
}

bool LMoviePlayerBink::Resume()
{
    return Play();
}

unsigned int LMoviePlayerBink::GetCurrentFrame()
{
    return fpMovie != nullptr ? fpMovie->FrameNum : 0;
}

unsigned int LMoviePlayerBink::GetFrameCount()
{
    return fpMovie != nullptr ? fpMovie->Frames : 0;
}

float LMoviePlayerBink::GetDuration()
{
    if (fpMovie == nullptr || fFrameRate == 0)
        return 0.0f;
    // Both operands are integers, so the result is whole seconds: 100 frames at 29 per second give
    // 3.0.
    return static_cast<float>(fpMovie->Frames / fFrameRate);
}

bool LMoviePlayerBink::GotoFrame(unsigned int aFrame)
{
    if (fpMovie == nullptr)
        return false;
    BinkGoto(fpMovie, aFrame, 0);
    return true;
}

bool LMoviePlayerBink::GotoKeyFrame(unsigned int aFrame)
{
    if (fpMovie == nullptr)
        return false;
    BinkGoto(fpMovie, BinkGetKeyFrame(fpMovie, aFrame, 1), 0);
    return true;
}

void LMoviePlayerBink::SetFrameRate(unsigned int aRate)
{
    if (fpMovie != nullptr)
        BinkSetFrameRate(aRate, 1);
}

void LMoviePlayerBink::SetVolume(float aVolume)
{
    LIMoviePlayer::SetVolume(aVolume);
    // Only marked here, since there may be no movie yet; FrameWork does the applying.
    fVolumePending = true;
}

bool LMoviePlayerBink::Render(LRenderer*)
{
    // Nothing of the player may be touched after the frame work: its
    // listener may have deleted it.
    return FrameWork();
}

void LMoviePlayerBink::OnFrame()
{
    FrameWork();
}

bool LMoviePlayerBink::FrameWork()
{
    UpdateTransform();
    if (fpMovie == nullptr)
        return false;
    if (fVolumePending) {
        // The library takes 32768 as full volume, so 0.5 becomes 16384.
        const int volume = static_cast<int>(fVolume * 32768.0f);
        for (UINT i = 0; i < fpMovie->NumTracks; ++i)
            BinkSetVolume(fpMovie, BinkGetTrackID(fpMovie, i), volume);
        fVolumePending = false;
    }
    bool decoded = false;
    // BinkWait answers nonzero until the next frame is due, so frequent calls do not speed the
    // movie up.
    if (BinkWait(fpMovie) == 0) {
        BinkDoFrame(fpMovie);
        decoded = true;
    }
    // The back buffer gets the picture on every call, while the texture keeps its pixels and is
    // written only for a new frame.
    if (fFullScreen)
        CopyToBackBuffer();
    else if (decoded)
        CopyToTexture();
    if (!decoded)
        return true;
    // The copy is already done, so the last frame is shown before the movie closes, and
    // BinkNextFrame does not move on too early.
    if (fpMovie->FrameNum != fpMovie->Frames) {
        BinkNextFrame(fpMovie);
        return true;
    }
    BinkClose(fpMovie);
    fpMovie = nullptr;
    if (fLoop) {
        // The reopened movie's tracks start at full volume: the player's
        // volume is applied to them again at the next frame work.
        fpMovie = OpenMovie(fPath);
        if (fpMovie != nullptr) {
            BinkPause(fpMovie, 0);
            fVolumePending = true;
        }
        return true;
    }
    if (fpListener != nullptr) {
        LMovieListener* listener = fpListener;
        listener->OnMovieDone(LString());
    }
    return true;
}

void LMoviePlayerBink::CopyToTexture()
{
    IDirect3DTexture9* native = fpTexture != nullptr ? fpTexture->GetNativeTexture() : nullptr;
    if (native == nullptr)
        return;
    IDirect3DSurface9* surface = nullptr;
    D3DLOCKED_RECT locked;
    // GetSurfaceLevel adds a reference, so the surface is released on both paths; it is still null
    // here if that call was the one that failed.
    if (FAILED(native->GetSurfaceLevel(0, &surface)) || FAILED(native->LockRect(0, &locked, nullptr, 0))) {
        if (surface != nullptr)
            surface->Release();
        Log(u"Failed to lock texture surface");
        return;
    }
    const int result = BinkCopyToBuffer(fpMovie, locked.pBits, locked.Pitch, fpTexture->GetHeight(), 0, 0,
                                        static_cast<UINT>(BinkDX9SurfaceType(surface)));
    surface->Release();
    native->UnlockRect(0);
    if (result > 0)
        Log(u"Frame was skipped");
}

void LMoviePlayerBink::CopyToBackBuffer()
{
    LGraphicsDX9* graphics = LGraphicsDX9::Get();
    IDirect3DSurface9* backBuffer = graphics != nullptr ? graphics->GetBackBuffer() : nullptr;
    if (backBuffer == nullptr)
        return;
    D3DSURFACE_DESC description;
    backBuffer->GetDesc(&description);
    const LVector2& position = GetLocalPosition();
    // Going through int keeps a negative position defined: -10 wraps to 4294967286, which fails
    // the width test below and selects the whole-buffer lock.
    const UINT x = static_cast<UINT>(static_cast<int>(position.x));
    const UINT y = static_cast<UINT>(static_cast<int>(position.y));
    // A frame that lies wholly on the back buffer replaces every pixel of its
    // rectangle: only that rectangle is locked, and its old pixels are not
    // read back. Any other is copied clipped into the whole buffer.
    const bool covers = x <= description.Width && fpMovie->Width <= description.Width - x &&
                        y <= description.Height && fpMovie->Height <= description.Height - y;
    // The test above compares x with the width before subtracting, so the difference cannot wrap.
    // On an 800-wide buffer a 640-wide movie fits at x 100 (700 left) but not at 200 (600 left).
    const RECT frame = {static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + fpMovie->Width),
                        static_cast<LONG>(y + fpMovie->Height)};
    D3DLOCKED_RECT locked;
    const HRESULT locking = backBuffer->LockRect(&locked, covers ? &frame : nullptr, covers ? D3DLOCK_DISCARD : 0);
    if (FAILED(locking)) {
        LERROR(LString(u"Render()") + LDirectXErrorText(locking));
        return;
    }
    const UINT height = covers ? fpMovie->Height : description.Height;
    // A partial lock points at the rectangle's first pixel, so the offsets are 0; a whole lock
    // needs x and y. BINKCOPYALL writes unchanged pixels too, as the back buffer need not hold the
    // previous frame.
    const int result = BinkCopyToBuffer(fpMovie, locked.pBits, locked.Pitch, height, covers ? 0u : x, covers ? 0u : y,
                                        static_cast<UINT>(BinkDX9SurfaceType(backBuffer)) | BINKCOPYALL);
    backBuffer->UnlockRect();
    if (result > 0)
        Log(u"Frame was skipped");
}
