/*
 * Converts dispersion sets from yards into ellipses in panel pixels. AddData gives a set its
 * index, DrawDispersionEllipse computes the ellipse for that index and Drawn returns it. The two
 * lists are matched by index, so they must grow and empty together. Show supplies the settings
 * that choose between total and carry, and without them total is used.
 */
#include "games/practice/free/DispersionCirclesOverheadView.h"

#include "app/settings/UnitsConverter.h"
#include "games/practice/free/ShotsDispersionData.h"
#include "hud/GameSettings.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/services/GolfFieldService.h"

#include <algorithm>

namespace games
{

void DispersionCirclesOverheadView::Show(bool show, hud::GameSettings* gameSettings)
{
    _gameSettings = gameSettings;
    _shown = show;
}

void DispersionCirclesOverheadView::AddData(ShotsDispersionData* set)
{
    // Sets are compared by address and only the pointer is kept, so a set must stay alive until
    // Reset.
    if (set == nullptr || std::find(_sets.begin(), _sets.end(), set) != _sets.end())
        return;
    _sets.push_back(set);
    _drawn.emplace_back();
}

void DispersionCirclesOverheadView::DrawDispersionEllipse(int index, int colorIndex)
{
    if (index < 0 || index >= Count())
        return;
    ShotsDispersionData* set = _sets[static_cast<std::size_t>(index)];
    auto& drawn = _drawn[static_cast<std::size_t>(index)];
    const bool isTotal = _gameSettings == nullptr || _gameSettings->IsDispersionDistanceTotal();
    if (!set->IsDispersionAvailable() || !(isTotal ? set->HasTotalEllipse() : set->HasCarryEllipse()))
    {
        // Dropping the old ellipse keeps a stale shape from staying after a switch between total
        // and carry.
        drawn.reset();
        return;
    }
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    // Pixels per display unit: 350 / 350 = 1 at the default height, 2 at a height of 700.
    const float k = ImageHeight / MaxDistance;
    const engine::Vector2 centre = isTotal ? set->EllipseTotalCenterPoint() : set->EllipseCarryCenterPoint();
    PanelEllipse ellipse;
    ellipse.semiAxisA = k * units.GetDistance(isTotal ? set->EllipseTotalAYards() : set->EllipseCarryAYards());
    ellipse.semiAxisB = k * units.GetDistance(isTotal ? set->EllipseTotalBYards() : set->EllipseCarryBYards());
    // Reverses the direction of turn: 30 degrees becomes 330.
    ellipse.rotation = 360.0f - (isTotal ? set->EllipseTotalAngle() : set->EllipseCarryAngle());
    // The tee's x is in metres, so it is turned into yards before it is subtracted from the
    // centre.
    ellipse.centre.x = k * units.GetDistance(centre.x - BallStartingPositionX * simulation::GolfFieldService::kYardsPerMetre);
    // Moves the origin from the bottom edge to the middle: at the default height, 0 downrange
    // gives -175 and 350 units give 175.
    ellipse.centre.y = k * units.GetDistance(centre.y) - ImageHeight / 2.0f;
    ellipse.color = simulation::Club::GetClubColorByIndex(colorIndex);
    ellipse.color.a = 0.2f;
    drawn = ellipse;
    _shown = true;
}

void DispersionCirclesOverheadView::Reset()
{
    _sets.clear();
    _drawn.clear();
}

std::optional<DispersionCirclesOverheadView::PanelEllipse> DispersionCirclesOverheadView::Drawn(int index) const
{
    if (index < 0 || index >= Count())
        return std::nullopt;
    return _drawn[static_cast<std::size_t>(index)];
}

} // namespace games
