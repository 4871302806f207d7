// QZScreenWork: work that a user of the screen stack does while the picture
// is black (a move to another scene, the next movie of a cut scene, a loaded
// game, a new viewpoint). The user asks QZScreenManager for it with a
// request that names the work; the manager calls AtBlack when the request's
// turn has come and the picture is black (or at once, for a request without
// a fade), and AfterBlack once the picture is clear again. Both calls come
// exactly once for every request that the manager carries out.
#pragma once

class QZScreenWork
{
public:
    // Takes the work out of every request that still waits for it, so that
    // the manager never calls it after its deletion.
    virtual ~QZScreenWork();
    // aTag is the one given with the request. Changes of the stack asked for
    // here are carried out at this same black, right after this work.
    virtual void AtBlack(int aTag) = 0;
    // The fade-in after the request has ended (or another user took it).
    virtual void AfterBlack(int aTag);
};
