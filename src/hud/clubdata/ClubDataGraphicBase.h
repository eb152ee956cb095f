#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine
{
class Image;
class SceneObject;
} // namespace engine

namespace simulation
{
struct ClubInfo;
}

namespace hud
{

/// Base of the club data screen's two club drawings: picks the club picture by the club's type and
/// mirrors it for left-handed players. Each picture carries its drawing as its first child, whose
/// rotation gives the picture's default angle.
class ClubDataGraphicBase : public engine::Cloneable<ClubDataGraphicBase>
{
  public:
    engine::Ref<engine::SceneObject> _driverClub, _woodClub, _hybridClub, _ironClub, _putterClub;
    engine::Ref<engine::SceneObject> _activeClub;
    float driverDefaultAngle = 0.0f, woodDefaultAngle = 0.0f, hybridDefaultAngle = 0.0f, ironDefaultAngle = 0.0f,
          putterDefaultAngle = 0.0f;

    void SetClubImage(const simulation::ClubInfo& clubInfo, bool isLefty);
    void SetClub(const simulation::ClubInfo& clubInfo, bool isLefty) { SetClubImage(clubInfo, isLefty); }
    /// Captures the default angles once.
    void Init();
    /// The default angle of the picture shown; 0 when it is none of the five.
    [[nodiscard]] float GetDefaultClubRotation();
    [[nodiscard]] bool IsInited() const { return _isInited; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    /// Rotation of a transform about the view axis, in degrees.
    static void SetAngle(engine::SceneObject* object, float degrees);

  private:
    bool _isInited = false;
};

/// Side view of the club at impact: dynamic loft and angle of attack as sectors and lines.
class ClubDataLeftGraphicView : public engine::Cloneable<ClubDataLeftGraphicView, ClubDataGraphicBase>
{
  public:
    engine::Ref<engine::Image> _dynamicLoftSector, _angleOfAttackSectorPositive, _angleOfAttackSectorNegaitive;
    engine::Ref<engine::SceneObject> _dynamicLoftLine, _angleOfAttackLine;

    void UpdateView(float dynamicLoft, float angleOfAttack, bool isLefty);

    void RemapReferences(const engine::CloneMap& map) override;
};

/// Top view of the club at impact: swing path and face to path as sectors and lines.
class ClubDataRightGraphicView : public engine::Cloneable<ClubDataRightGraphicView, ClubDataGraphicBase>
{
  public:
    std::vector<engine::Ref<engine::SceneObject>> _verticalGrid;
    engine::Ref<engine::Image> _swingPathSectorPositive, _swingPathSectorNegative, _faceToPathSectorPositive,
        _faceToPathSectorNegaitive;
    engine::Ref<engine::SceneObject> _swingPathLine, _faceToPathLine;

    void UpdateView(float swingPath, float faceToPath, bool isLefty);

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace hud
