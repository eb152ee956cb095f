#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "hud/tiles/HeatMapRing.h"

#include <memory>

namespace engine
{
class Material;
class RawImage;
class SceneObject;
class Text;
class Texture2D;
} // namespace engine

namespace simulation
{
class TFlightData;
}

namespace hud
{

/// The ball heat map: every shot of the club in use leaves a point at its lateral position and
/// total distance; the picture is drawn from a ring of the last 100 points. A marker shows the
/// shot on display, with its offline distance.
class BallHeatMapScript : public engine::Cloneable<BallHeatMapScript>
{
  public:
    engine::Ref<engine::RawImage> _image;
    engine::Ref<engine::SceneObject> _ballPoint;
    engine::Ref<engine::Text> _offlineValue, _arrowText;
    /// Lateral position handed over by the top-view flight graph.
    float positionX = 0.0f;

    void Init();
    void SetPositionData(float x);
    /// Hides the marker and parks every point.
    void Clear();
    void SetValueOffline(float offline);
    /// Draws a new shot at `positionX` and keeps that position in the record.
    void BallHeatMapShader(simulation::TFlightData& flight);
    /// Draws a shot again at its stored position.
    void RedrawShot(const simulation::TFlightData& flight);
    /// Shows the marker of a shot without adding a point.
    void OnCurrentHeatMap(const simulation::TFlightData& flight);

    [[nodiscard]] const HeatMapRing& Ring() const { return mRing; }
    [[nodiscard]] int HitCount() const { return mRing.HitCount(); }
    [[nodiscard]] const std::shared_ptr<engine::Material>& MaterialOf() const { return mMaterial; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void LateUpdate() override;

  private:
    void AddShot(const simulation::TFlightData& flight, float x);
    void HandToMaterial();

    std::shared_ptr<engine::Material> mMaterial;
    std::shared_ptr<engine::Texture2D> _picture;
    HeatMapRing mRing;
    bool _dirty = false;
};

} // namespace hud
