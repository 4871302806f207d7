// Preloaded into the game by tools/screen_fps.sh: counts the frames that
// reach the window (each SDL_GL_SwapWindow) and, once a second, appends to
// the file named by SWAP_COUNTER_LOG one line: the frames of that second,
// the mean milliseconds spent inside the swap, and the mean milliseconds
// between the end of one swap and the start of the next (the program's own
// work of a frame, the pacing's wait included).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef void (*SwapFunction)(SDL_Window*);

static double Now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

void SDL_GL_SwapWindow(SDL_Window* window)
{
    static SwapFunction real;
    static FILE* log;
    static double secondStart, lastEnd, inSwap, between;
    static int frames;
    if (real == NULL) {
        real = (SwapFunction)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        const char* path = getenv("SWAP_COUNTER_LOG");
        log = fopen(path != NULL ? path : "/dev/stderr", "a");
    }
    double start = Now();
    if (secondStart == 0.0)
        secondStart = start;
    if (lastEnd != 0.0)
        between += start - lastEnd;
    real(window);
    double end = Now();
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
