#pragma once

#include "engine/core/Event.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RgbaImage.h"

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Cursor;
struct SDL_Window;

namespace engine
{

/// A desktop window (SDL2) with an OpenGL 3.3 core context; the frame is drawn into its back buffer.
class WindowSurface final : public RenderSurface
{
public:
    /// Null on failure (no display, no GL 3.3), with the reason in `error`.
    [[nodiscard]] static std::unique_ptr<WindowSurface> Create(const SurfaceOptions& options,
                                                               std::string* error = nullptr);
    ~WindowSurface() override;

    [[nodiscard]] SurfaceKind Kind() const override { return SurfaceKind::Window; }
    [[nodiscard]] int Width() const override;
    [[nodiscard]] int Height() const override;
    bool MakeCurrent() override;
    [[nodiscard]] void* GetProcAddress(const char* name) override;
    [[nodiscard]] unsigned Framebuffer() const override { return 0; }
    void Present() override;
    bool Resize(int width, int height) override;

    /// Handles the window's pending events: raises `EventReceived` for each and returns false once
    /// the user asked to close the window.
    bool PumpEvents();
    [[nodiscard]] bool CloseRequested() const { return _closeRequested; }
    [[nodiscard]] SDL_Window* NativeWindow() const { return _window; }

    /// Every event of the window, for input handling above the renderer.
    Event<const SDL_Event&> EventReceived;

    /// Shows `picture` (rows top first) as the mouse cursor with its hot spot in pixels from the
    /// picture's top-left; null, or a picture the system refuses, restores the system cursor.
    /// False when the picture could not be made a cursor.
    bool SetCursorPicture(const RgbaImage* picture, int hotSpotX, int hotSpotY);
    /// Whether a picture of ours is the cursor now.
    [[nodiscard]] bool HasCursorPicture() const { return _cursor != nullptr; }

    /// Lets the desktop's screen saver and display sleep run (true, the default) or holds them off.
    /// It concerns the whole desktop session, not one window.
    static void SetScreenSaverAllowed(bool allowed);
    [[nodiscard]] static bool IsScreenSaverAllowed();

private:
    WindowSurface() = default;

    SDL_Window* _window = nullptr;
    SDL_Cursor* _cursor = nullptr;
    void* _context = nullptr; // SDL_GLContext
    bool _closeRequested = false;
};

} // namespace engine
