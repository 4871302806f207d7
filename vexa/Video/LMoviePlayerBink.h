// LMoviePlayerBink: the movie player over the movie library. Made and opened
// by LMovieManagerBink. A texture player registers its texture with the
// texture manager under an id of its own (the native path and a number no
// other player takes), so two players of one file each show their own
// frames; the texture stays registered and locked until the player is
// deleted.
//
// The listener may delete the player while it is told the movie is done:
// the player touches nothing of itself after the call.
#pragma once

#include "Video/LIMoviePlayer.h"

struct BINK;

class LMoviePlayerBink : public LIMoviePlayer
{
public:
    LMoviePlayerBink();
    // Leaves the frame listeners (texture mode), closes the movie and gives
    // up its lock on the texture, which then goes when no other lock holds
    // it.
    ~LMoviePlayerBink() override;

    // "[LMoviePlayerBink <address>]"
    LString ToString() const override;
    // Full screen: the frame work, copying the current frame into the back
    // buffer at the player's own position. False without a movie.
    bool Render(LRenderer* apRenderer) override;
    // Texture mode: the frame work, copying each decoded frame into the
    // texture.
    void OnFrame() override;

    bool Reserved(void* apArgument) override;
    // False when the file cannot be opened, or (texture mode) when the
    // device cannot take a texture of the movie's size or the texture cannot
    // be made; nothing is kept open then.
    bool Open(const LString& aNativePath, bool aFullScreen) override;
    bool Close() override;
    bool Play() override;
    bool Pause() override;
    bool Resume() override;
    unsigned int GetCurrentFrame() override;
    unsigned int GetFrameCount() override;
    // 0 for a movie slower than one frame per second.
    float GetDuration() override;
    bool GotoFrame(unsigned int aFrame) override;
    bool GotoKeyFrame(unsigned int aFrame) override;
    void SetFrameRate(unsigned int aRate) override;
    void SetVolume(float aVolume) override;

private:
    // Opens the movie at fPath's text with its alpha plane; null on failure.
    static BINK* OpenMovie(const LString& aNativePath);
    bool CreateMovieTexture();
    void ReleaseTexture();
    // The shared frame work; false without a movie. When it tells the
    // listener, the player may be gone on return.
    bool FrameWork();
    void CopyToTexture();
    void CopyToBackBuffer();

    LString fPath;
    BINK* fpMovie;
    bool fFullScreen;
    bool fVolumePending;
};
