#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class SceneManager;
class Text;
} // namespace engine

namespace app
{

/// A scene that shows every interface control, texts in the eight languages of the application
/// and a small 3D set (a textured plane, a sphere, a line and a trail). It is registered like any
/// other scene, so runs and tests can load it ("morvane --scene Demo").
class DemoScene
{
  public:
    static constexpr const char* kName = "Demo";
    static constexpr int kBuildIndex = 90;

    DemoScene() = delete;

    static void Register(engine::SceneManager& scenes);
    /// Builds the scene's objects into the scene being built.
    static void Build();

    /// The sample texts, one per language: English, Japanese, Korean, Simplified Chinese, German,
    /// Spanish, French, Italian.
    static constexpr const char* kGreetings[] = {
        "Hello, golfer!",       "こんにちは、ゴルファー", "안녕하세요, 골퍼님",     "你好，高尔夫球手",
        "Hallo, Golfer! Grüße", "¡Hola, golfista! Año",   "Bonjour, golfeur ! Été", "Ciao, golfista! Perché",
    };
};

/// Counts the demo's clicks, choices and back-key presses into its status text.
class DemoController : public engine::Cloneable<DemoController>
{
  public:
    engine::Ref<engine::Text> status;
    int clicks = 0;
    int backPresses = 0;

    void ShowStatus(const std::string& text);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::SubscriptionId _backSubscription = 0;
};

/// Moves its object round a circle on the engine clock (the trail's carrier).
class DemoOrbit : public engine::Cloneable<DemoOrbit>
{
  public:
    float radius = 1.5f;
    float height = 1.2f;
    float degreesPerSecond = 120.0f;
    float centerX = 1.5f;
    float centerZ = 4.0f;

  protected:
    void Awake() override { Update(); } // on the circle from the start, so the trail begins there
    void Update() override;
};

} // namespace app
