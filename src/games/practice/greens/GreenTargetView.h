#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "games/practice/area/PracticeAreaFieldType.h"

#include <string>

namespace engine
{
class SceneObject;
class Transform;
} // namespace engine

namespace games::practice
{

class ITargetHitResultReceiver;
class PracticeGreensTargetView;

/// Places the practice area's target green straight down the range from the driving pin, lying
/// flat, scaled to its field's size; also the round target of the Skills Assessment. One green at
/// a time.
class GreenTargetView : public engine::Cloneable<GreenTargetView>
{
  public:
    /// A green's picture carries a border round its area: a round target is scaled up by this.
    static constexpr float BorderThicknessCoefficient = 1.0845f;
    static constexpr float kYardsToMeters = 0.9144f;
    /// Where a new green object appears before it is moved to its place.
    static constexpr engine::Vector3 kCreatePosition{118.0f, 0.05f, 60.0f};
    /// Height of a placed green above the ground: over the range's own ground, below the ball.
    static constexpr float kGreenHeight = 0.01f;
    static constexpr std::string_view kResourceFolder = "TargetGreen/";

    /// Fixes the tee line and the zero of distances. Set in the scene; not owned.
    engine::SceneObject* _drivingPin = nullptr;

    /// Places `field`'s green at `yards` with its `GetFieldSize` scale; results go to `receiver`.
    /// Throws std::runtime_error "Target prefab not created" when the object cannot be made.
    void CreateTarget(PracticeAreaFieldType field, float yards, ITargetHitResultReceiver* receiver);
    /// The Easy1 green scaled to a round target `diameterYards` across at `yards`.
    void CreateSkillsAssessmentTarget(int diameterYards, float yards, ITargetHitResultReceiver* receiver);
    void RemoveTarget();
    /// World position of the current green (zero without one).
    [[nodiscard]] engine::Vector3 GetPosition() const;
    /// Lets the current green judge a resting ball.
    void CheckBall(engine::Transform& ballTransform);

    [[nodiscard]] PracticeGreensTargetView* CurrentTarget() const { return _currentTarget.Get(); }
    /// "TargetEasy1" .. "TargetHard9"; "TargetEasy1" for a value that is no field.
    [[nodiscard]] static std::string ObjectName(PracticeAreaFieldType field);

  private:
    void CreateGreenTarget(PracticeAreaFieldType field, float yards, const engine::Vector3& size,
                           ITargetHitResultReceiver* receiver);

    engine::Ref<PracticeGreensTargetView> _currentTarget;
};

} // namespace games::practice
