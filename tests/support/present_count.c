// Preloaded into the real game by the window scripts (tests/window_play.sh, scripts/window-idle.sh):
// writes a line to the file named by PRESENT_LOG for every frame put on the screen, then puts it there.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

int SDL_UpdateWindowSurface(void* window) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const char* path = getenv("PRESENT_LOG");
    FILE* f = path ? fopen(path, "a") : NULL;
    if (f) {
        fputs("shown\n", f);
        fclose(f);
    }
    return real(window);
}
