// LIMoviePlayer: a movie, played either full screen (a display object whose
// drawing copies the current frame into the back buffer at its position) or
// into a texture (a frame listener while it runs, whose frames land in a
// texture of the texture manager that lives as long as the player).
//
// Frames are numbered from 1. A player opens paused; at the end a looping
// movie starts again, any other closes and tells its listener once.
// Operations on a player without an open movie answer false or 0.
#pragma once

#include "Gdi/LIDisplayObject.h"
#include "stdlib/LFrameListener.h"

class LITexture;
class LMovieListener;

class LIMoviePlayer : public LIDisplayObject, public LFrameListener
{
public:
    LIMoviePlayer();
    ~LIMoviePlayer() override;

    // Has no role; answers true.
    virtual bool Reserved(void* apArgument) = 0;
    // Opens the file at the native path, paused on its first frame.
    virtual bool Open(const LString& aNativePath, bool aFullScreen) = 0;
    // Closes the movie; a texture player keeps its texture. Answers true.
    virtual bool Close() = 0;
    virtual bool Play() = 0;
    virtual bool Pause() = 0;
    virtual bool Resume() = 0;
    // The texture of a texture player (owned by the texture manager); null
    // for full screen.
    virtual LITexture* GetTexture();
    // Its handle in the texture manager; 0 for full screen.
    virtual unsigned int GetTextureHandle();
    virtual unsigned int GetCurrentFrame() = 0;
    virtual unsigned int GetFrameCount() = 0;
    // Frame count divided by the whole frames per second, in seconds.
    virtual float GetDuration() = 0;
    virtual int GetWidth();
    virtual int GetHeight();
    virtual bool GotoFrame(unsigned int aFrame) = 0;
    virtual bool GotoKeyFrame(unsigned int aFrame) = 0;
    virtual void SetLoop(bool aLoop);
    // Whole frames per second.
    virtual unsigned int GetFrameRate();
    virtual void SetFrameRate(unsigned int aRate) = 0;
    // Clears the listener, whatever the argument.
    virtual void RemoveListener(LMovieListener* apIgnored);
    // Replaces the listener; the player does not own it.
    virtual void SetListener(LMovieListener* apListener);
    // 0 (silent) to 1 (full), applied to the sound tracks at the next frame
    // work.
    virtual void SetVolume(float aVolume);

protected:
    LMovieListener* fpListener;
    LITexture* fpTexture;
    unsigned int fTextureHandle;
    int fWidth;
    int fHeight;
    unsigned int fFrameRate;
    bool fLoop;
    float fVolume;
};
