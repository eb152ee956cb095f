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

/// The range panel of the point being played: "club n of m" with the club's name, "shot k of s",
/// and the shared replay and delete buttons.
class BagMappingPointInfoView : public PointInfoView
{
  public:
    engine::Ref<engine::Text> _pointInfoLine;
    engine::Ref<engine::Text> _shotNumberLine;

    void UpdateInfo(int pointNumber, int numberOfPoints, int shotNumber, int numberOfShots,
                    const std::string& clubName);

    static BagMappingPointInfoView& Build(engine::SceneObject& parent);
};

} // namespace games
