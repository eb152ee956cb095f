#include "shell/AppHost.h"

#include "app/overlays/AsyncSceneLoadingView.h"
#include "app/overlays/OverlayTemplates.h"
#include "app/threading/ThreadingUtilities.h"
#include "app/widgets/input/MouseCursor.h"
#include "data/DatabaseManager.h"
#include "device/devtools/SwingSource.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Time.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/WindowInput.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowSurface.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "games/improvement/bagmapping/BagMappingGameType.h"
#include "games/improvement/bagmapping/BagMappingGameType.h"
#include "games/improvement/skills/SkillsAssessmentGameType.h"
#include "games/improvement/wedgematrix/WedgeMatrixGameType.h"
#include "shell/debug/DebugPanelUI.h"
#include "shell/demo/DemoScene.h"
#include "shell/menu/MainMenuScene.h"
#include "shell/startup/BootScene.h"
#include "shell/startup/SplashScene.h"
#include "simulation/range/RangeScene.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace app
{

AppHost::AppHost(int targetFrameRate) : _targetFrameRate(targetFrameRate)
{
    engine::Assert(targetFrameRate > 0, "AppHost needs a positive target frame rate, e.g. 60");
    auto clock = std::make_unique<engine::ManualClock>();
    _clock = clock.get();
    _engine = std::make_unique<engine::Engine>(std::move(clock));
    engine::Time::SetTargetFrameRate(targetFrameRate);

    BootScene::Register(_engine->Scenes());
    DemoScene::Register(_engine->Scenes());
    // The application's own scenes, in the order a run goes through them.
    SplashScene::Register(_engine->Scenes());
    MainMenuScene::Register(_engine->Scenes());
    simulation::RangeScene::Register(_engine->Scenes());
    // The improvement modes the range's game loop can run.
    games::BagMappingGameType::Register();
    games::SkillsAssessmentGameType::Register();
    games::WedgeMatrixGameType::Register();
    RegisterOverlayTemplates(_engine->Templates());
    AsyncSceneLoadingView::RegisterTemplate(_engine->Templates());
    DebugPanelUI::RegisterTemplate(_engine->Templates());
    _engine->Scenes().LoadScene(BootScene::kName);
}

AppHost::~AppHost() { Shutdown(); }

bool AppHost::OpenSurface(engine::SurfaceChoice choice, std::string& error, const engine::SurfaceOptions& options)
{
    if (_engine == nullptr)
    {
        error = "the run has ended";
        return false;
    }
    auto surface = engine::CreateRenderSurface(choice, options, &error);
    if (surface == nullptr)
        return false;
    _swingKey.Reset();
    _cursorChanged.Reset();
    _windowInput.reset();
    _drawer.reset();
    _renderer.reset();
    _surface = std::move(surface);
    _renderer = std::make_unique<engine::Renderer>(*_surface);
    _drawer = std::make_unique<engine::FrameDrawer>(*_renderer);
    _drawer->Install(*_engine);
    if (auto* window = dynamic_cast<engine::WindowSurface*>(_surface.get()))
    {
        _windowInput = std::make_unique<engine::WindowInput>(*window, _engine->Input());
        _swingKey = engine::ScopedSubscription<const SDL_Event&>(
            window->EventReceived,
            [](const SDL_Event& event)
            {
                if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_SPACE)
                    device::SwingSource::Swing();
            });
        _cursorChanged = engine::ScopedSubscription<>(MouseCursor::Changed(), [this] { FollowCursor(); });
        FollowCursor();
        FollowSleepTimeout();
    }
    return true;
}

void AppHost::FollowCursor()
{
    auto* window = dynamic_cast<engine::WindowSurface*>(_surface.get());
    if (window == nullptr)
        return;
    const auto& picture = MouseCursor::Picture();
    if (picture == nullptr)
    {
        window->SetCursorPicture(nullptr, 0, 0);
        return;
    }
    const engine::RgbaImage image = picture->ToImage();
    const engine::Vector2 hotSpot = MouseCursor::HotSpot();
    window->SetCursorPicture(&image, static_cast<int>(hotSpot.x), static_cast<int>(hotSpot.y));
}

void AppHost::FollowSleepTimeout()
{
    if (dynamic_cast<engine::WindowSurface*>(_surface.get()) == nullptr)
        return;
    engine::WindowSurface::SetScreenSaverAllowed(engine::Screen::GetSleepTimeout() != engine::SleepTimeout::NeverSleep);
}

engine::SurfaceKind AppHost::SurfaceKind() const
{
    return _surface != nullptr ? _surface->Kind() : engine::SurfaceKind::Headless;
}

void AppHost::Frame()
{
    if (auto* window = dynamic_cast<engine::WindowSurface*>(_surface.get()); window != nullptr && !window->PumpEvents())
    {
        Quit();
        return;
    }
    FollowSleepTimeout();
    _clock->Advance(FrameSeconds());
    _engine->Frame();
}

void AppHost::RunFrames(long long count)
{
    for (long long frame = 0; frame < count && !IsQuit(); ++frame)
        Frame();
}

long long AppHost::FramesFor(double seconds) const { return std::llround(seconds * _targetFrameRate); }

bool AppHost::RunFramesUntil(double seconds, const std::function<bool()>& condition)
{
    const long long frames = FramesFor(seconds);
    for (long long frame = 0; frame < frames && !condition(); ++frame)
    {
        if (IsQuit())
            return false;
        Frame();
    }
    return condition();
}

bool AppHost::RunFramesAndWaitUntil(double seconds, const std::function<bool()>& condition)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    if (RunFramesUntil(seconds, condition))
        return true;
    // The frames ran ahead of the real clock: keep going at the frame rate until the real limit.
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds()));
    while (Clock::now() < deadline)
    {
        if (IsQuit())
            return false;
        Frame();
        if (condition())
            return true;
        std::this_thread::sleep_for(frameTime);
    }
    return condition();
}

void AppHost::RunUntilQuit()
{
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds()));
    auto deadline = Clock::now();
    while (!IsQuit())
    {
        if (_stopRequested.load())
        {
            Quit();
            break;
        }
        Frame();
        deadline += frameTime;
        std::this_thread::sleep_until(deadline);
    }
}

bool AppHost::IsQuit() const { return _engine == nullptr || _engine->IsQuitRequested(); }

void AppHost::Quit()
{
    if (_engine != nullptr)
        _engine->Quit();
}

void AppHost::Shutdown()
{
    if (_engine == nullptr)
        return;
    Quit();
    // Workers may still hand work to the main thread; they end before the engine does, so the
    // process never ends under a running worker.
    ThreadingUtilities::JoinAll();
    // Last statement done: the database's connection closes and its write-ahead log is folded in.
    data::DatabaseManager::Shutdown();
    _windowInput.reset();
    _swingKey.Reset(); // subscribed to the window's events, which go with the surface
    _cursorChanged.Reset();
    _engine.reset();
    _clock = nullptr;
    // The drawer and renderer outlive the scene (objects may hold textures) and go before the surface.
    _drawer.reset();
    _renderer.reset();
    _surface.reset();
}

} // namespace app
