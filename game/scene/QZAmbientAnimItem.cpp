/*
 * Plays one ambient movie at a time and times its repeats. Read takes the settings and either
 * starts the movie or sets the first start time; from then on Render drives the item, drawing the
 * sprite if there is one and otherwise starting the movie when its time has passed. OnMovieDone
 * clears both pointers and sets the next time, which hands control back to Render. A null
 * fpMoviePlayer marks the item as idle.
 */
#include "scene/QZAmbientAnimItem.h"

#include "Gdi/LSprite.h"
#include "LVector2.h"
#include "Video/LIMovieManager.h"
#include "Video/LIMoviePlayer.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"

#include <cstdlib>
#include <ctime>

namespace {

// Answers 0 without a timer; as Render compares with "greater than", a start time of 0 or more
// then holds the movie back.
float TimerTime()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

} // namespace

QZAmbientAnimItem::QZAmbientAnimItem()
    : fpMoviePlayer(nullptr), fpSprite(nullptr), fPosition(2, 1), fLoop(true), fNextStart(0.0f),
      fMinInterval(0.0f), fMaxInterval(0.0f)
{
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

QZAmbientAnimItem::~QZAmbientAnimItem()
{
    // The sprite shows the player's texture, so it goes before the player. Either may be null
    // here, which delete allows.
    delete fpSprite;
    delete fpMoviePlayer;
}

bool QZAmbientAnimItem::Read(const LPropertyList& aEntry)
{
    bool found = false;
    const LString movie = aEntry.GetString(LString(u"movie"), &found);
    if (!found)
        LASSERT_FAILURE(u"");
    fMoviePath = LString(u"//dataroot/movies/") + movie;
    const bool loop = aEntry.GetBool(LString(u"loop"), &found);
    fLoop = found ? loop : true;
    const float minInterval = aEntry.GetFloat(LString(u"mininterval"), &found);
    fMinInterval = found ? minInterval : 0.0f;
    const float maxInterval = aEntry.GetFloat(LString(u"maxinterval"), &found);
    fMaxInterval = found ? maxInterval : 0.0f;
    // Start reads elements 0 and 1 unchecked, so exactly two are put in whatever the entry holds:
    // a position of just 40 becomes (40, 0).
    fPosition.Clear();
    LVectorFloat position = aEntry.GetVectorFloat(LString(u"position"), &found);
    fPosition.Add(found && position.GetCount() > 0 ? position[0] : 0.0f);
    fPosition.Add(found && position.GetCount() > 1 ? position[1] : 0.0f);
    // Start uses the path, the position and fLoop, so this comes after all of them have been read.
    if (fLoop) {
        Start();
        // A looping movie that could not be opened is retried on every
        // Render, as a non-looping one would be after its pause.
        if (fpMoviePlayer == nullptr)
            fNextStart = 0.0f;
    } else {
        fNextStart = NextStartTime();
    }
    return true;
}

bool QZAmbientAnimItem::Render(LRenderer* apRenderer)
{
    if (fpSprite != nullptr)
        return fpSprite->Render(apRenderer);
    // A player without its sprite (the sprite could not be made) plays on
    // unseen until it ends; starting again would leak it.
    if (fpMoviePlayer == nullptr && TimerTime() > fNextStart)
        Start();
    return true;
}

void QZAmbientAnimItem::OnMovieDone(LString)
{
    fNextStart = NextStartTime();
    delete fpSprite;
    fpSprite = nullptr;
    // The player is telling us from its own frame work; it allows being
    // deleted during the call.
    delete fpMoviePlayer;
    fpMoviePlayer = nullptr;
}

LString QZAmbientAnimItem::ToString() const
{
    return FormatDump("QZAmbientAnimItem", this);
}

// Overwrites both pointers without deleting, so both must be null on entry. On failure fNextStart
// stays as it was, already past, and Render tries again on its next call.
void QZAmbientAnimItem::Start()
{
    LIMovieManager* manager = LIMovieManager::Get();
    if (manager == nullptr)
        return;
    fpMoviePlayer = manager->CreateTextureMovie(fMoviePath, fMoviePath);
    if (fpMoviePlayer == nullptr)
        return;
    fpSprite = LNEW LSprite();
    if (fpSprite != nullptr) {
        fpSprite->SetId(fMoviePath);
        fpSprite->SetPosition(fPosition[0], fPosition[1]);
        fpSprite->UpdateAll();
        fpSprite->SetTexture(fpMoviePlayer->GetTextureHandle(), nullptr, nullptr);
    }
    if (fLoop) {
        fpMoviePlayer->SetLoop(true);
        fpMoviePlayer->SetListener(this);
    } else {
        fpMoviePlayer->SetListener(this);
        fpMoviePlayer->SetLoop(false);
    }
    // The listener and the loop mode are set before playback begins, so the end of the movie finds
    // this item listening.
    fpMoviePlayer->Play();
}

float QZAmbientAnimItem::NextStartTime() const
{
    // With intervals 5 and 15 and r at 0.5, the start lies 5 + 0.5 x 10 = 10 seconds after the
    // current timer time.
    const float r = static_cast<float>(std::rand()) / 32767.0f;
    return TimerTime() + fMinInterval + r * (fMaxInterval - fMinInterval);
}
