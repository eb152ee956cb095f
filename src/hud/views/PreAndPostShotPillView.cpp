/*
 * Shows a shot distance in one of four groups of a pill and colours the pill by the state of the
 * shot. Setup binds a display routine for the game's rules, and Display activates the pill and
 * runs that routine. Each routine picks a group, paints the background and border, and writes the
 * text if the group needs one. Distances arrive in yards and are converted only for showing.
 */
#include "hud/views/PreAndPostShotPillView.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/game/models/GameTypeModel.h"

namespace hud
{

namespace
{

constexpr int kInchesPerYard = 36;
constexpr int kInchesPerFoot = 12;

float InUserUnit(float yards)
{
    return app::UnitsConverter::Instance().IsMetricsEnabled() ? app::UnitsConverter::ConvertToMeters(yards) : yards;
}

std::string WholeNumber(float value) { return engine::Format("{0:F0}", value); }

} // namespace

void PreAndPostShotPillView::RemapReferences(const engine::CloneMap& map)
{
    for (PillGroup* group : {&_distanceToPinGroup, &_hitDistanceGroup, &_distanceToPinFeetGroup, &_disqualifiedGroup})
    {
        group->GroupObject = map.Remap(group->GroupObject);
        group->Distance = map.Remap(group->Distance);
    }
    _bgImage = map.Remap(_bgImage);
    _borderImage = map.Remap(_borderImage);
    // The routine is bound to the original pill; the copy chooses its own.
    DisplayAction = nullptr;
}

void PreAndPostShotPillView::Awake()
{
    // The border is the image on the pill's own object, so a reference assigned earlier is
    // replaced.
    _borderImage = Owner().GetComponent<engine::Image>();
    if (engine::Image* border = _borderImage.Get())
        border->color = _preShotBorderColor;
}

void PreAndPostShotPillView::Setup(simulation::GAME_RULES_TYPE rulesType)
{
    using simulation::GAME_RULES_TYPE;
    switch (rulesType)
    {
    case GAME_RULES_TYPE::LongDrive:
        // The pre-shot flag is dropped, because this routine shows nothing but results.
        DisplayAction = [this](bool, float yards) { LongDrive(yards); };
        break;
    case GAME_RULES_TYPE::ClosestToPin:
        DisplayAction = [this](bool isPreShot, float yards) { ClosestToPin(isPreShot, yards); };
        break;
    case GAME_RULES_TYPE::Bullseye:
        DisplayAction = [this](bool isPreShot, float yards) { TargetPractice(isPreShot, yards); };
        break;
    // Other rules leave the routine bound before in place; if there was none, Display only
    // activates the pill.
    default:
        break;
    }
}

void PreAndPostShotPillView::Display(bool isPreShot, float distanceYards)
{
    if (!Owner().ActiveSelf())
        Owner().SetActive(true);
    if (DisplayAction)
        DisplayAction(isPreShot, distanceYards);
}

void PreAndPostShotPillView::Display(bool isPreShot, float distanceYards, simulation::GAME_RULES_TYPE rulesType)
{
    Setup(rulesType);
    preShotDistance = distanceYards;
    // Stops after binding and storing the distance: the long drive routine ignores the pre-shot
    // flag and would present this distance as a result. The pill gets its content from a later
    // call of the other Display.
    if (rulesType == simulation::GAME_RULES_TYPE::LongDrive)
        return;
    Display(isPreShot, distanceYards);
}

std::string PreAndPostShotPillView::GetFeetString(int inches)
{
    // Division gives the feet and the remainder the inches: 77 inches become 6'5".
    return engine::Format("{0}'{1}\"", inches / kInchesPerFoot, inches % kInchesPerFoot);
}

// 2.15 yards are 77.4 inches, cut to 77 and shown as 6'5"; with metric units the same distance is
// 1.97 followed by the localised abbreviation.
std::string PreAndPostShotPillView::ClosestToPinResult(float distanceYards)
{
    if (app::UnitsConverter::Instance().IsMetricsEnabled())
        return engine::Format("{0:F2}{1}", app::UnitsConverter::ConvertToMeters(distanceYards),
                              app::LocalizationManager::GetLocalizedString(app::UnitsConverter::MetersAbbrKey));
    // Whole inches, cut rather than rounded.
    return GetFeetString(static_cast<int>(distanceYards * static_cast<float>(kInchesPerYard)));
}

void PreAndPostShotPillView::ClosestToPin(bool isPreShot, float distanceYards)
{
    if (isPreShot)
    {
        ShowOnly(_distanceToPinGroup);
        Paint(_preShotColor, _preShotBorderColor);
        SetText(_distanceToPinGroup, WholeNumber(InUserUnit(distanceYards)));
        return;
    }
    // The result uses the feet group for metric users too; only the text inside it changes.
    ShowOnly(_distanceToPinFeetGroup);
    Paint(_postShotColor, _postShotBorderColor);
    SetText(_distanceToPinFeetGroup, ClosestToPinResult(distanceYards));
}

// Both states share one group and differ in colour and precision: 12.3456 shows as 12 before the
// shot and is rounded to 12.35 after it.
void PreAndPostShotPillView::TargetPractice(bool isPreShot, float distanceYards)
{
    const float distance = InUserUnit(distanceYards);
    ShowOnly(_distanceToPinGroup);
    if (isPreShot)
    {
        Paint(_preShotColor, _preShotBorderColor);
        SetText(_distanceToPinGroup, WholeNumber(distance));
        return;
    }
    Paint(_postShotColor, _postShotBorderColor);
    SetText(_distanceToPinGroup, engine::ToText(engine::rounding::RoundHalfEven(static_cast<double>(distance), 2)));
}

void PreAndPostShotPillView::LongDrive(float distanceYards)
{
    const float distance = InUserUnit(distanceYards);
    // A distance of zero or less counts as disqualified. That group is shown without writing any
    // text to it.
    if (distance > 0.0f)
    {
        ShowOnly(_hitDistanceGroup);
        SetText(_hitDistanceGroup, WholeNumber(distance));
        Paint(_postShotColor, _postShotBorderColor);
        return;
    }
    ShowOnly(_disqualifiedGroup);
    Paint(_disqualifiedShotColor, _disqualifiedShotBorderColor);
}

// Groups are matched by address, so the argument must be one of the pill's own four members; a
// copy of a group would match none and hide them all.
void PreAndPostShotPillView::ShowOnly(const PillGroup& shown)
{
    for (const PillGroup* group : {&_distanceToPinGroup, &_hitDistanceGroup, &_distanceToPinFeetGroup, &_disqualifiedGroup})
    {
        engine::SceneObject* object = group->GroupObject.Get();
        const bool active = group == &shown;
        // Objects already in the wanted state are left alone, so a repeated display does not
        // switch them again.
        if (object != nullptr && object->ActiveSelf() != active)
            object->SetActive(active);
    }
}

void PreAndPostShotPillView::Paint(engine::Color background, engine::Color border)
{
    if (engine::Image* image = _bgImage.Get())
        image->color = background;
    if (engine::Image* image = _borderImage.Get())
        image->color = border;
}

void PreAndPostShotPillView::SetText(const PillGroup& group, std::string text)
{
    if (engine::Text* label = group.Distance.Get())
        label->text = std::move(text);
}

} // namespace hud
