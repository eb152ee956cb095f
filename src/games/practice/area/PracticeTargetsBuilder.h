#pragma once

namespace engine
{
class SceneObject;
}

namespace hud
{
class GameUIHolder;
}

namespace simulation
{
struct RangeEnvironment;
}

namespace games::practice
{

class DogTargetHelper;
class FairwaysSettingsView;
class GolfFieldFairwaysView;
class GreenTargetView;
class PracticeGreensSettingsView;

/// What the practice area's targets add to the range scene.
struct PracticeTargets
{
    GolfFieldFairwaysView* fieldView = nullptr;
    GreenTargetView* greenTargetView = nullptr;
    DogTargetHelper* dogTargetHelper = nullptr;
    PracticeGreensSettingsView* greensSettings = nullptr;
    FairwaysSettingsView* fairwaysSettings = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* panelsCanvas = nullptr;
};

/// Builds the practice area's targets into the range being built: the fairway field and the
/// dog-leg target with its bend column, the green placer, the hit and miss banner, the distance
/// readout, the offline panel with its greens and fairway, and the two settings panels (hidden).
/// Hands them to the view holder and the fairway shape to the range's green detection.
class PracticeTargetsBuilder
{
  public:
    PracticeTargetsBuilder() = delete;

    /// Dog-leg material values of the range's fairway: border, side and top margins (texture units).
    static constexpr float kBorderTextureWidth = 0.006f;
    static constexpr float kTargetHorizontalLimit = 0.04f;
    static constexpr float kTargetVerticalLimit = 0.04f;
    /// Height of the dog-leg target over the ground: above the ground, below target greens.
    static constexpr float kDogTargetHeight = 0.02f;

    static PracticeTargets Build(const simulation::RangeEnvironment& range, hud::GameUIHolder& holder);
};

} // namespace games::practice
