#pragma once

#include "engine/scene/Component.h"

#include <array>

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace simulation
{

/// The buttons of the graphics test scene: `SetQuality(n)` (n 1..6) selects the engine quality
/// preset n - 1 and marks its label "On" (the others "Off"); `ShowElements(n)` for n in 1..11 and
/// 21, 31, ..., 101 toggles the element group of that number and labels its button "ON" or "Off".
class GraphicPerformanceTestController : public engine::Cloneable<GraphicPerformanceTestController>
{
  public:
    static constexpr int kQualityButtons = 6;
    static constexpr int kElementGroups = 20;

    // Set in the scene; entries may be absent. Not owned.
    std::array<engine::Text*, kQualityButtons> qualityLabels{};
    /// Groups Elements1 .. Elements11, then Elements21, Elements31, ..., Elements101.
    std::array<engine::SceneObject*, kElementGroups> elementGroups{};
    /// ButtonText1 .. ButtonText20, in the order of the groups.
    std::array<engine::Text*, kElementGroups> buttonTexts{};

    void SetQuality(int number);
    void ShowElements(int number);
    /// The position of an element group's number among the groups; -1 for no group.
    [[nodiscard]] static int GroupIndex(int number);

  protected:
    void Start() override { SetQuality(1); }
};

} // namespace simulation
