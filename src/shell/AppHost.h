#pragma once

#include "engine/core/Event.h"
#include "engine/render/RenderSurface.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine
{
class Engine;
class FrameDrawer;
class ManualClock;
class Renderer;
class WindowInput;
} // namespace engine

union SDL_Event;

namespace app
{

/// Owns the engine of one run and drives its frames. The clock is a manual clock moved on by
/// exactly one frame of the target frame rate before each frame, so runs are deterministic: the
/// same frames see the same times whatever the machine's speed.
///
/// The host registers the built-in scenes and loads the first one. Shutting down (explicitly or
/// by the destructor) sends the quit hooks, waits for every worker thread, then ends the engine.
class AppHost
{
  public:
    static constexpr int kDefaultTargetFrameRate = 60;

    explicit AppHost(int targetFrameRate = kDefaultTargetFrameRate);
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;
    ~AppHost();

    [[nodiscard]] engine::Engine& Engine() const { return *_engine; }
    [[nodiscard]] int TargetFrameRate() const { return _targetFrameRate; }
    /// Seconds of one frame at the target frame rate.
    [[nodiscard]] double FrameSeconds() const { return 1.0 / _targetFrameRate; }

    /// Runs up to `count` frames; fewer when the application quits meanwhile.
    void RunFrames(long long count);
    /// The whole number of frames nearest to `seconds` at the target frame rate.
    [[nodiscard]] long long FramesFor(double seconds) const;
    /// Runs frames until `condition` holds, for at most `seconds` of frames; true when it holds
    /// at the end, false when it does not or the application quits first.
    bool RunFramesUntil(double seconds, const std::function<bool()>& condition);
    /// As `RunFramesUntil`, for answers that arrive in real time (outside services, threads):
    /// gives up only once both `seconds` of frames and `seconds` of wall-clock time have passed,
    /// letting a little real time pass with each frame.
    bool RunFramesWaiting(double seconds, const std::function<bool()>& condition);

    /// Runs frames until the application quits or `RequestStop()` is called (from a signal
    /// handler, say), each frame taking at least one frame of wall-clock time.
    void RunUntilQuit();
    /// Safe from any thread and from signal handlers.
    static void RequestStop() { _stopRequested.store(true); }

    /// Draws every frame onto a surface of the given choice (a window, offscreen, or headless with
    /// a renderer that measures but draws nothing). False, with the reason, when it cannot be made;
    /// the run then stays without drawing.
    bool OpenSurface(engine::SurfaceChoice choice, std::string& error, const engine::SurfaceOptions& options = {});
    /// The surface's kind, or `Headless` when none is open.
    [[nodiscard]] engine::SurfaceKind SurfaceKind() const;
    /// The drawer of the open surface, or null.
    [[nodiscard]] engine::FrameDrawer* Drawer() const { return _drawer.get(); }

    [[nodiscard]] bool IsQuit() const;
    /// Sends the quit hooks (once).
    void Quit();
    /// Quits, waits for every worker thread and ends the engine. Called by the destructor.
    void Shutdown();

  private:
    void Frame();
    /// Keeps a window's cursor picture and the desktop's screen saver as the application asks.
    void FollowCursor();
    void FollowSleepTimeout();

    int _targetFrameRate;
    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::RenderSurface> _surface;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::FrameDrawer> _drawer;
    std::unique_ptr<engine::WindowInput> _windowInput;
    /// The space key swings on the emulated launch monitor.
    engine::ScopedSubscription<const SDL_Event&> _swingKey;
    engine::ScopedSubscription<> _cursorChanged;
    static inline std::atomic<bool> _stopRequested = false;
};

} // namespace app
