#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene3d/Collider.h"
#include "simulation/range/CameraFairwayDetect.h"

#include <string_view>

namespace games::practice
{
class DogTargetHelper;
class PracticeAreaSettingsView;
} // namespace games::practice

namespace simulation
{

class CGameManager;
class GameTypeModel;

/// Answers whether the ground under a point of the range is green and whether a landing point hits
/// the practice target. Greens are painted into the range ground's main texture: a texel whose
/// alpha is 1 belongs to a green. With the practice area's fairway target shown, the fairway
/// target's shape decides instead. Every missing piece (no ground hit, no renderer, no texture)
/// answers false. Main thread only.
class GreensDetectService : public engine::Cloneable<GreensDetectService>
{
  public:
    /// Fairway-target square: its u = 0 edge lies at this x; 400 yards across.
    static constexpr float DogTargetXZeroPos = -64.34f;
    static constexpr float DogTargetSize = 365.76f;
    static constexpr float kFeetToMeters = 0.3048f;
    /// Length of the downward probe ray, metres.
    static constexpr float kProbeLength = 3.0f;
    static constexpr std::string_view kEnvironmentLayer = "Driving Range Environment";

    /// Height from which the probe ray starts; the ground must lie less than `kProbeLength` below it.
    float _detectHeight = 2.0f;
    /// The render probe; may be absent. Not owned.
    CameraFairwayDetect* _fairwayDetect = nullptr;
    /// The fairway target's shape test; may be absent (then no point lies inside). Not owned.
    const games::practice::DogTargetHelper* _dogTargetHelper = nullptr;
    /// The ball's position on the tee.
    engine::Vector3 _ballZeroPos{118.5399f, 0.06167692f, 0.0f};

    /// The collaborators, none owned; the practice-area settings tell which target the practice
    /// area shows (absent: neither).
    void Init(CGameManager* cGameManager, const GameTypeModel* gameTypeModel,
              const games::practice::PracticeAreaSettingsView* practiceAreaSettings);

    /// Whether the ground at a point given in feet from the tee (lateral first, then down the range)
    /// is green for the flight model. Only free play, practice and Skills Assessment have greens.
    [[nodiscard]] bool CheckIsGreen(double posXfeet, double posZfeet);
    /// Whether a landing point (scene metres) hits the current target; pos.y is not used.
    [[nodiscard]] bool CheckIsHit(const engine::Vector3& pos);
    /// The render probe's answer for a point, delivered later to `callback`; false at once
    /// without a probe.
    void CheckIsGreen(const engine::Vector3& pos, CameraFairwayDetect::DetectCallback callback);

    /// Feet from the tee (lateral, down the range) to scene metres, at the tee's height.
    [[nodiscard]] engine::Vector3 ConvertFromFeetToMeters(double posXfeet, double posZfeet) const;
    /// Fairway-target coordinates (u across, v down the range) of a scene point.
    [[nodiscard]] static engine::Vector2 ConvertToRelativePos(const engine::Vector3& posMeters);

    /// Casts a ray straight down from `origin`, `kProbeLength` long, against the range ground
    /// layer, and tells whether the hit object's main texture has a green texel (alpha 1 to four
    /// decimal places) at the hit's texture coordinate. The ray is kept in `ray` when given.
    [[nodiscard]] static bool ProbeGreenTexel(const engine::Vector3& origin, engine::Ray* ray = nullptr);

    /// The last probe ray, for inspection.
    [[nodiscard]] const engine::Ray& LastRay() const { return _lastRay; }

  private:
    [[nodiscard]] bool IsFairwayEnabled() const;
    [[nodiscard]] bool IsPracticeGreenEnabled() const;
    [[nodiscard]] bool CheckFairwayTarget(float u, float v) const;

    engine::Ray _lastRay{};
    CGameManager* _cGameManager = nullptr;
    const GameTypeModel* _gameTypeModel = nullptr;
    const games::practice::PracticeAreaSettingsView* _practiceAreaSettings = nullptr;
};

} // namespace simulation
