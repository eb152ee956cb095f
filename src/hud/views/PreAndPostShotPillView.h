#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine
{
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace simulation
{
enum class GAME_RULES_TYPE : std::int32_t;
}

namespace hud
{

/// One of the pill's groups: an object with its distance text.
struct PillGroup
{
    engine::Ref<engine::SceneObject> GroupObject;
    engine::Ref<engine::Text> Distance;
};

/// The challenge pill: the distance to play before a shot and the result after it, in the form of
/// the challenge chosen by `Setup`. Distances come in yards and show in the user's unit.
class PreAndPostShotPillView : public engine::Cloneable<PreAndPostShotPillView>
{
  public:
    engine::Color _preShotColor = engine::Color::FromBytes(0, 171, 255, 255);
    engine::Color _preShotBorderColor = engine::Color::FromBytes(0, 171, 255, 255);
    engine::Color _postShotColor = engine::Color::FromBytes(0, 0, 0, 173);
    engine::Color _postShotBorderColor = engine::Color::FromBytes(0, 0, 0, 173);
    engine::Color _disqualifiedShotColor = engine::Color::FromBytes(255, 0, 0, 185);
    engine::Color _disqualifiedShotBorderColor = engine::Color::FromBytes(255, 0, 0, 185);

    /// Distance to the pin or target before the shot; the target-practice result.
    PillGroup _distanceToPinGroup;
    /// The long-drive distance.
    PillGroup _hitDistanceGroup;
    /// The closest-to-pin result.
    PillGroup _distanceToPinFeetGroup;
    /// A long drive that does not count.
    PillGroup _disqualifiedGroup;
    engine::Ref<engine::Image> _bgImage;
    /// The pill's own image, taken when the pill wakes.
    engine::Ref<engine::Image> _borderImage;

    /// The display routine chosen by `Setup`: (isPreShot, distanceYards).
    std::function<void(bool, float)> DisplayAction;
    float preShotDistance = 0.0f;

    /// Long drive, closest to pin and target practice choose their routine; any other type keeps
    /// the current one.
    void Setup(simulation::GAME_RULES_TYPE rulesType);
    /// Activates the pill and runs the routine, when one is set.
    void Display(bool isPreShot, float distanceYards);
    /// `Setup`, keeps the distance as the pre-shot distance and, except in long drive, shows it.
    void Display(bool isPreShot, float distanceYards, simulation::GAME_RULES_TYPE rulesType);
    void DisplayPreShot() { Display(true, preShotDistance); }

    /// Whole inches as feet and inches: 54 gives 4'6".
    [[nodiscard]] static std::string GetFeetString(int inches);
    /// The closest-to-pin result of a distance in yards: feet and inches (whole inches, cut), or
    /// metres with two decimals and the metre abbreviation.
    [[nodiscard]] static std::string ClosestToPinResult(float distanceYards);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;

  private:
    void ClosestToPin(bool isPreShot, float distanceYards);
    void TargetPractice(bool isPreShot, float distanceYards);
    void LongDrive(float distanceYards);
    void ShowOnly(const PillGroup& shown);
    void Paint(engine::Color background, engine::Color border);
    static void SetText(const PillGroup& group, std::string text);
};

/// The wind readout of the range HUD; the range has no wind, so it shows nothing.
class WindView : public engine::Cloneable<WindView>
{
};

} // namespace hud
