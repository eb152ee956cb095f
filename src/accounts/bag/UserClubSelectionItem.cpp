/*
 * Fills one club entry from a ClubInfo and gives the same club back. The entry stores no copy, so
 * ClubInfo reads it from the toggle that Init filled.
 */
#include "accounts/bag/UserClubSelectionItem.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/views/ClubSelectionToggle.h"
#include "simulation/clubs/Club.h"

namespace accounts
{

void UserClubSelectionItem::Init(const simulation::ClubInfo& club)
{
    if (hud::ClubSelectionToggle* toggle = _clubToggle.Get())
        toggle->Init(club);
    // A missing brand still leaves the blank: with only the model "X1" the text is " X1".
    if (engine::Text* model = _clubModel.Get())
        model->text = club.ClubBrand.value_or("") + " " + club.ClubModel.value_or("");
    if (engine::Image* marker = _clubColor.Get())
    {
        const simulation::Color32 c = simulation::Club::GetClubColorByType(club.ClubType);
        marker->color = engine::Color::FromBytes(c.r, c.g, c.b, c.a);
    }
}

simulation::ClubInfo UserClubSelectionItem::ClubInfo() const
{
    if (const hud::ClubSelectionToggle* toggle = _clubToggle.Get())
        return toggle->Club;
    return {};
}

void UserClubSelectionItem::RemapReferences(const engine::CloneMap& map)
{
    // Each reference held by this class needs its line here, so that a clone uses its own parts.
    _clubColor = map.Remap(_clubColor);
    _clubToggle = map.Remap(_clubToggle);
    _clubModel = map.Remap(_clubModel);
}

} // namespace accounts
