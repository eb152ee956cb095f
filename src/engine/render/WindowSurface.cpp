#include "engine/render/WindowSurface.h"

#include "engine/core/EngineLog.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace engine
{

namespace
{

// Video and the GL library start with the first window and stay for the life of the process:
// unloading the GL driver with every closed window would restart it for the next one, and the
// driver leaves allocations behind when it is unloaded. The process ends SDL at exit.
bool StartVideoOnce(std::string* error)
{
    static const std::string failure = [] {
        // SDL holds the screen saver off while its video runs unless told otherwise; here it is
        // held off only while the application asks for it (SetScreenSaverAllowed).
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return std::string("SDL video start failed: ") + SDL_GetError();
        if (SDL_GL_LoadLibrary(nullptr) != 0)
            return std::string("the OpenGL library cannot be loaded: ") + SDL_GetError();
        return std::string();
    }();
    *error = failure;
    return failure.empty();
}

} // namespace

std::unique_ptr<WindowSurface> WindowSurface::Create(const SurfaceOptions& options, std::string* error)
{
    std::unique_ptr<WindowSurface> surface(new WindowSurface());
    auto fail = [&](std::string text) -> std::unique_ptr<WindowSurface> {
        EngineLog::Warning("Window surface: " + text);
        if (error != nullptr)
            *error = std::move(text);
        return nullptr;
    };
    if (options.width <= 0 || options.height <= 0)
        return fail("size must be positive");
    std::string reason;
    if (!StartVideoOnce(&reason))
        return fail(reason);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    surface->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (surface->_window == nullptr)
        return fail(std::string("window creation failed: ") + SDL_GetError());
    surface->_context = SDL_GL_CreateContext(surface->_window);
    if (surface->_context == nullptr)
        return fail(std::string("OpenGL 3.3 core context creation failed: ") + SDL_GetError());
    if (!surface->MakeCurrent())
        return fail(std::string("making the context current failed: ") + SDL_GetError());
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return surface;
}

WindowSurface::~WindowSurface()
{
    SetCursorPicture(nullptr, 0, 0);
    if (_context != nullptr)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window != nullptr)
        SDL_DestroyWindow(_window);
}

int WindowSurface::Width() const
{
    int width = 0;
    SDL_GL_GetDrawableSize(_window, &width, nullptr);
    return width;
}

int WindowSurface::Height() const
{
    int height = 0;
    SDL_GL_GetDrawableSize(_window, nullptr, &height);
    return height;
}

bool WindowSurface::MakeCurrent()
{
    return SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)) == 0;
}

void* WindowSurface::GetProcAddress(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

void WindowSurface::Present()
{
    SDL_GL_SwapWindow(_window);
}

bool WindowSurface::Resize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    SDL_SetWindowSize(_window, width, height);
    return true;
}

bool WindowSurface::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        const bool closesThisWindow = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                                      event.window.windowID == SDL_GetWindowID(_window);
        if (event.type == SDL_QUIT || closesThisWindow)
            _closeRequested = true;
        EventReceived.Invoke(event);
    }
    return !_closeRequested;
}

bool WindowSurface::SetCursorPicture(const RgbaImage* picture, int hotSpotX, int hotSpotY)
{
    SDL_Cursor* previous = _cursor;
    _cursor = nullptr;
    bool made = picture == nullptr;
    if (picture != nullptr && picture->IsValid())
    {
        // SDL reads the pixels while making the cursor; the surface only borrows them.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(picture->pixels.data()), picture->width, picture->height, 32, picture->width * 4,
            SDL_PIXELFORMAT_RGBA32);
        if (surface != nullptr)
        {
            _cursor = SDL_CreateColorCursor(surface, std::clamp(hotSpotX, 0, picture->width - 1),
                                            std::clamp(hotSpotY, 0, picture->height - 1));
            SDL_FreeSurface(surface);
        }
        made = _cursor != nullptr;
        if (!made)
            EngineLog::Warning(std::string("Window surface: cursor picture not used: ") + SDL_GetError());
    }
    SDL_SetCursor(_cursor != nullptr ? _cursor : SDL_GetDefaultCursor());
    if (previous != nullptr)
        SDL_FreeCursor(previous);
    return made;
}

void WindowSurface::SetScreenSaverAllowed(bool allowed)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || allowed == IsScreenSaverAllowed())
        return;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

bool WindowSurface::IsScreenSaverAllowed()
{
    return SDL_IsScreenSaverEnabled() == SDL_TRUE;
}

} // namespace engine
