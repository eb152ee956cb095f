#pragma once

#include "engine/scene/Component.h"

namespace engine
{
class Text;
}

namespace simulation
{

/// A frame-rate label for test scenes: "FPS: " and the number of frames of the last full second
/// (0 until the first second has passed).
class FPSDisplayScript : public engine::Cloneable<FPSDisplayScript>
{
  public:
    /// The label; set in the scene. Not owned.
    engine::Text* FpsText = nullptr;

    [[nodiscard]] int LastFPS() const { return lastFPS; }

  protected:
    void Start() override;
    void Update() override;

  private:
    double timeA = 0.0;
    int fps = 0;
    int lastFPS = 0;
};

} // namespace simulation
