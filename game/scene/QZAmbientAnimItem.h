// QZAmbientAnimItem: one small movie of a viewpoint's "animations.txt",
// shown on a sprite at a fixed screen position. A looping item plays from
// Read on; a non-looping one waits a random pause between min and max
// interval after Read and after every play, then plays once more.
//
// Callers may rely on: the movie player and the sprite exist only while the
// movie plays, and both carry the movie path as their id; Render draws the
// sprite or, once the pause is over, starts the movie (first shown on the
// next Render).
#pragma once

#include "Video/LMovieListener.h"
#include "container/LString.h"
#include "container/LVectorFloat.h"
#include "object/LBase.h"

class LIMoviePlayer;
class LPropertyList;
class LRenderer;
class LSprite;

class QZAmbientAnimItem : public LBase, public LMovieListener
{
public:
    // Seeds the random generator with the calendar time in seconds.
    QZAmbientAnimItem();
    // Deletes the sprite and the movie player.
    ~QZAmbientAnimItem() override;
    QZAmbientAnimItem(const QZAmbientAnimItem&) = delete;
    QZAmbientAnimItem& operator=(const QZAmbientAnimItem&) = delete;

    // Reads "movie" (under "//dataroot/movies/"), "loop", "mininterval",
    // "maxinterval" and "position"; starts a looping item at once and gives a
    // non-looping one its first start time. Always true.
    bool Read(const LPropertyList& aEntry);
    // Draws the sprite while the movie plays; otherwise starts the movie once
    // the timer has passed the next start time. True unless drawing failed.
    bool Render(LRenderer* apRenderer);
    // The movie ended: waits a new random pause and drops sprite and player.
    void OnMovieDone(LString aText) override;

    // "[QZAmbientAnimItem <address>]"
    LString ToString() const override;

    const LString& GetMoviePath() const { return fMoviePath; }
    bool IsLooping() const { return fLoop; }
    float GetNextStart() const { return fNextStart; }
    float GetMinInterval() const { return fMinInterval; }
    float GetMaxInterval() const { return fMaxInterval; }
    LIMoviePlayer* GetMoviePlayer() const { return fpMoviePlayer; }
    LSprite* GetSprite() const { return fpSprite; }

private:
    // Opens the movie into a texture and shows it on a new sprite; nothing
    // when the movie cannot be opened.
    void Start();
    // Timer time plus a random pause between the two intervals.
    float NextStartTime() const;

    LIMoviePlayer* fpMoviePlayer;
    LSprite* fpSprite;
    LString fMoviePath;
    LVectorFloat fPosition;
    bool fLoop;
    float fNextStart;
    float fMinInterval;
    float fMaxInterval;
};
