/*
 * Colours the picture in each drop-down row after the base class has built the row. One variant
 * takes the colour from the option itself, the other looks the row's text up in the club
 * catalogue. Rows without a picture are returned as the base made them.
 */
#include "accounts/bag/editor/ClubSelectionDropdowns.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "simulation/clubs/Club.h"
#include "simulation/clubs/ClubInfo.h"

namespace accounts
{

std::optional<engine::Color> UserSelectionDropdown::PictureColor(const engine::Color& optionColor)
{
    // All four parts must be 0 to hide the picture: (0, 0, 0, 1) shows black, and (1, 0, 0, 0)
    // becomes opaque red.
    if (optionColor.r == 0.0f && optionColor.g == 0.0f && optionColor.b == 0.0f && optionColor.a == 0.0f)
        return std::nullopt;
    // Full opacity: a picture tinted with the colour's alpha of 0 would never show.
    return engine::Color(optionColor.r, optionColor.g, optionColor.b, 1.0f);
}

engine::DropdownItem* UserSelectionDropdown::AddItem(const OptionData& data, bool selected,
                                                     engine::DropdownItem& itemTemplate,
                                                     std::vector<engine::DropdownItem*>& items)
{
    engine::DropdownItem* item = app::ModifiedDropdown::AddItem(data, selected, itemTemplate, items);
    engine::Image* picture = item != nullptr ? item->image.Get() : nullptr;
    if (picture == nullptr)
        return item;
    const std::optional<engine::Color> colour = PictureColor(data.m_Image_Color);
    // Set in both directions, so the row's state does not depend on the template's.
    picture->Owner().SetActive(colour.has_value());
    if (colour)
        picture->color = *colour;
    return item;
}

engine::DropdownItem* UserClubSelectionDropdown::AddItem(const OptionData& data, bool selected,
                                                         engine::DropdownItem& itemTemplate,
                                                         std::vector<engine::DropdownItem*>& items)
{
    engine::DropdownItem* item = app::ModifiedDropdown::AddItem(data, selected, itemTemplate, items);
    engine::Image* picture = item != nullptr ? item->image.Get() : nullptr;
    if (picture == nullptr)
        return item;
    const simulation::ClubInfo club = simulation::Club::GetClubInfoByName(data.m_Text);
    // A result equal to a default ClubInfo counts as no match, and the picture keeps the colour
    // the base gave it.
    if (!(club == simulation::ClubInfo{}))
    {
        const simulation::Color32 c = simulation::Club::GetClubColorByType(club.ClubType);
        picture->color = engine::Color::FromBytes(c.r, c.g, c.b, c.a);
    }
    return item;
}

} // namespace accounts
