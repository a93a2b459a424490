// bare_window: the floor a windowed start is measured against; SDL video, a window with the
// game's OpenGL 3.3 core context, one cleared frame presented, then exit. With --exit it ends
// at once: the floor of starting a process at all.
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {
using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);
constexpr unsigned kColorBufferBit = 0x4000;  // GL_COLOR_BUFFER_BIT

int fail(const char* what) {
    std::fprintf(stderr, "bare_window: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--exit") == 0) return 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("bare_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail("window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return fail("OpenGL 3.3 core context");
    // Looked up through SDL so that the twin links nothing the game's window does not need.
    auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
    if (!clearColor || !clear) return fail("glClear");
    clearColor(0.2f, 0.3f, 0.4f, 1);
    clear(kColorBufferBit);
    SDL_GL_SwapWindow(window);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
