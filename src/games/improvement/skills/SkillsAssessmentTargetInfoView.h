#pragma once

#include "engine/core/Object.h"
#include "games/improvement/common/PointInfoView.h"

#include <string>

namespace engine
{
class Text;
} // namespace engine

namespace games
{

/// The range panel of the target being played: its distance, "shot k of s", the distance to the
/// pin and the handicap value of the shot shown, and the shared replay and delete buttons.
class SkillsAssessmentTargetInfoView : public PointInfoView
{
  public:
    engine::Ref<engine::Text> _targetDistance;
    engine::Ref<engine::Text> _distanceToPin;
    engine::Ref<engine::Text> _handicap;
    engine::Ref<engine::Text> _shotLine;

    /// `targetDistance` is the text shown ("150 yds"); the two shot texts are "--" without a shot.
    void UpdateInfo(const std::string& targetDistance, int shotNumber, int maxShots,
                    const std::string& distanceToPinString, const std::string& handicapString);

    static SkillsAssessmentTargetInfoView& Build(engine::SceneObject& parent);
};

} // namespace games
