/*
 * Holds the state common to movie players and gives plain access to it; opening, playing and
 * drawing are left to derived classes, which fill in the protected fields.
 */
#include "Video/LIMoviePlayer.h"

// Until a derived class sets them, sizes, frame rate and texture handle read as 0.
LIMoviePlayer::LIMoviePlayer()
    : fpListener(nullptr), fpTexture(nullptr), fTextureHandle(0), fWidth(0), fHeight(0), fFrameRate(0),
      fLoop(false), fVolume(1.0f)
{
}

LIMoviePlayer::~LIMoviePlayer() = default;

LITexture* LIMoviePlayer::GetTexture()
{
    return fpTexture;
}

unsigned int LIMoviePlayer::GetTextureHandle()
{
    return fTextureHandle;
}

int LIMoviePlayer::GetWidth()
{
    return fWidth;
}

int LIMoviePlayer::GetHeight()
{
    return fHeight;
}

void LIMoviePlayer::SetLoop(bool aLoop)
{
    fLoop = aLoop;
}

unsigned int LIMoviePlayer::GetFrameRate()
{
    return fFrameRate;
}

void LIMoviePlayer::RemoveListener(LMovieListener*)
{
    fpListener = nullptr;
}

void LIMoviePlayer::SetListener(LMovieListener* apListener)
{
    fpListener = apListener;
}

void LIMoviePlayer::SetVolume(float aVolume)
{
    // Stored as given, without clamping or any immediate effect on the sound.
    fVolume = aVolume;
}
