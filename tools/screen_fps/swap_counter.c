// Preloaded into the game by tools/screen_fps.sh: counts the frames that
// reach the window (each SDL_GL_SwapWindow, and each picture the game sends
// to the X server itself with XShmPutImage, as its present does when OpenGL
// renders in software) and, once a second, appends to the file named by
// SWAP_COUNTER_LOG one line: the frames of that second, the mean
// milliseconds spent inside the present's copy to the display, and the mean
// milliseconds between the end of one and the start of the next (the
// program's own work of a frame, the pacing's wait included).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef void (*SwapFunction)(SDL_Window*);
typedef int (*PutFunction)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned, int);

// Set while a swap runs: OpenGL's own puts inside it are not frames of their own.
static int sInSwap;

static double Now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

// Notes one frame that reached the window between start and end.
static void Count(double start, double end)
{
    static FILE* log;
    static double secondStart, lastEnd, inSwap, between;
    static int frames;
    if (log == NULL) {
        const char* path = getenv("SWAP_COUNTER_LOG");
        log = fopen(path != NULL ? path : "/dev/stderr", "a");
    }
    if (secondStart == 0.0)
        secondStart = start;
    if (lastEnd != 0.0)
        between += start - lastEnd;
    inSwap += end - start;
    lastEnd = end;
    ++frames;
    if (end - secondStart >= 1.0) {
        if (log != NULL) {
            fprintf(log, "%.3f %d %.2f %.2f\n", end, frames, inSwap * 1000.0 / frames, between * 1000.0 / frames);
            fflush(log);
        }
        secondStart = end;
        frames = 0;
        inSwap = between = 0.0;
    }
}

void SDL_GL_SwapWindow(SDL_Window* window)
{
    static SwapFunction real;
    if (real == NULL)
        real = (SwapFunction)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    double start = Now();
    sInSwap = 1;
    real(window);
    sInSwap = 0;
    Count(start, Now());
}

// The game's own present waits for the server after the put (XSync), so the
// put alone is the request; the time counted is the put's.
int XShmPutImage(void* display, unsigned long drawable, void* gc, void* image, int srcX, int srcY, int dstX, int dstY,
    unsigned width, unsigned height, int sendEvent)
{
    static PutFunction real;
    if (real == NULL)
        real = (PutFunction)dlsym(RTLD_NEXT, "XShmPutImage");
    if (sInSwap)
        return real(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent);
    double start = Now();
    int result = real(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent);
    Count(start, Now());
    return result;
}
