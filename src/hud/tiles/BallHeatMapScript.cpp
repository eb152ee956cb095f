/*
 * Turns shots into points of a heat map picture. A new or redrawn shot goes through AddShot, which
 * moves the marker, adds the point to the ring and hands the ring to the material; LateUpdate then
 * renders the picture if something changed. Init must run first, since it provides the material,
 * and SetPositionData must come before BallHeatMapShader, which takes the lateral position from
 * it.
 */
#include "hud/tiles/BallHeatMapScript.h"

#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "engine/scene/CloneMap.h"
#include "engine/assets/Material.h"
#include "engine/format/Format.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/tiles/HeatMapRules.h"
#include "hud/tiles/HeatMapShader.h"
#include "simulation/flight/TFlightData.h"

#include <vector>

namespace hud
{

namespace
{

void PlaceMarker(engine::SceneObject* marker, engine::Vector2 at)
{
    if (marker == nullptr)
        return;
    // The marker is moved before it is activated, so a hidden marker does not appear at its old
    // place.
    if (auto* rect = marker->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = at;
    marker->SetActive(true);
}

float MapYOf(const simulation::TFlightData& flight)
{
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    // Carry and roll go through the units converter first, so the height follows the unit in force
    // when the shot is drawn. Points already in the ring are not recalculated.
    return HeatMapRules::MapY(units.GetDistance(flight.carry), units.GetDistance(flight.roll));
}

} // namespace

void BallHeatMapScript::RemapReferences(const engine::CloneMap& map)
{
    _image = map.Remap(_image);
    _ballPoint = map.Remap(_ballPoint);
    _offlineValue = map.Remap(_offlineValue);
    _arrowText = map.Remap(_arrowText);
}

void BallHeatMapScript::Init()
{
    engine::RawImage* image = _image.Get();
    if (image != nullptr)
    {
        // A material the image already has is reused, so image and script share one object and the
        // arrays set later reach both.
        if (!image->material)
            image->material = std::make_shared<engine::Material>("HeatMap");
        mMaterial = image->material;
    }
    // Without an image the script still gets a material, unless an earlier Init left one.
    if (!mMaterial)
        mMaterial = std::make_shared<engine::Material>("HeatMap");
    app::AppLog::Log(mMaterial->name + "UI");
    mRing.Clear();
    HandToMaterial();
    if (engine::SceneObject* marker = _ballPoint.Get())
        marker->SetActive(false);
}

void BallHeatMapScript::SetPositionData(float x)
{
    positionX = x;
    app::AppLog::Log(engine::Format("{0}", x) + "Data Set");
}

void BallHeatMapScript::Clear()
{
    if (engine::SceneObject* marker = _ballPoint.Get())
        marker->SetActive(false);
    mRing.Clear();
    HandToMaterial();
}

void BallHeatMapScript::SetValueOffline(float offline)
{
    if (engine::Text* text = _offlineValue.Get())
        text->text = HeatMapRules::OfflineText(offline);
    if (engine::Text* arrow = _arrowText.Get())
        arrow->text = std::string(HeatMapRules::OfflineArrow(offline));
}

void BallHeatMapScript::AddShot(const simulation::TFlightData& flight, float x)
{
    const engine::Vector2 at{x, MapYOf(flight)};
    PlaceMarker(_ballPoint.Get(), at);
    mRing.Add(at);
    HandToMaterial();
    SetValueOffline(app::UnitsConverter::Instance().GetDistance(flight.offline));
}

void BallHeatMapScript::BallHeatMapShader(simulation::TFlightData& flight)
{
    // Kept in the record so that RedrawShot can place this shot again after positionX has moved on
    // to another one.
    flight.heatmapPosX = positionX;
    AddShot(flight, positionX);
}

void BallHeatMapScript::RedrawShot(const simulation::TFlightData& flight) { AddShot(flight, flight.heatmapPosX); }

// The ring and the material stay untouched, so this causes no new render.
void BallHeatMapScript::OnCurrentHeatMap(const simulation::TFlightData& flight)
{
    if (engine::SceneObject* marker = _ballPoint.Get())
        marker->SetActive(false);
    SetValueOffline(app::UnitsConverter::Instance().GetDistance(flight.offline));
    PlaceMarker(_ballPoint.Get(), {flight.heatmapPosX, MapYOf(flight)});
}

void BallHeatMapScript::HandToMaterial()
{
    if (!mMaterial)
        return;
    const auto& hits = mRing.Hits();
    // The material gets a copy of the ring, not a view of it, so every change to the ring has to
    // be followed by this call.
    mMaterial->SetFloatArray("_Hits", std::vector<float>(hits.begin(), hits.end()));
    mMaterial->SetInt("_HitCount", mRing.HitCount());
    _dirty = true;
}

void BallHeatMapScript::LateUpdate()
{
    // The picture is drawn once per frame at most, however many points arrived.
    if (!_dirty || !mMaterial)
        return;
    // Later frames skip the render until HandToMaterial sets the flag again.
    _dirty = false;
    HeatMapShader::Render(*mMaterial, _picture);
    if (engine::RawImage* image = _image.Get())
        image->texture = _picture;
}

} // namespace hud
