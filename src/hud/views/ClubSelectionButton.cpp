/*
 * Shows a club on a button by splitting a comparison suffix off its name, looking the base name up
 * in the club tables and switching between the picture and the none-icon.
 */
#include "hud/views/ClubSelectionButton.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/clubs/Club.h"

namespace hud
{

void ClubSelectionButton::SetClub(const simulation::ClubInfo& club)
{
    const std::string name = club.ClubName.value_or("");
    // "7 IRON#2" splits into "7 IRON" and "#2". Without a '#', hash is npos, so substr(0, hash)
    // takes the whole name and the suffix stays empty.
    const std::size_t hash = name.find('#');
    const std::string baseName = name.substr(0, hash);
    const std::string suffix = hash == std::string::npos ? std::string() : name.substr(hash);
    // Lookups use the base name, since the suffix belongs to the comparison entry. A default icon
    // type means there is no such club.
    const bool defined = simulation::Club::GetIconType(baseName) != simulation::ClubIconType{};
    engine::Text* text = _clubName.Get();
    if (text != nullptr)
        app::ExtensionsMethods::ResetLocalization(*text);
    if (defined)
    {
        if (text != nullptr)
            text->text = simulation::Club::GetLocalizedClubName(baseName).value_or(baseName) + suffix;
        if (engine::Image* icon = _clubIcon.Get())
        {
            // The picture is an image resource supplied with the app; the name is what it is found by.
            _clubIconName = "_Textures/clubs/" + simulation::Club::GetClubHighresSpriteName(baseName);
            icon->Owner().SetActive(true);
        }
        if (engine::SceneObject* none = _clubNoneIcon.Get())
            none->SetActive(false);
        return;
    }
    // Cleared so that IconName() does not go on reporting the previous club's picture.
    _clubIconName.clear();
    if (text != nullptr)
        text->text = app::LocalizationManager::GetLocalizedString("ClubSelection_UDEF");
    if (engine::SceneObject* none = _clubNoneIcon.Get())
        none->SetActive(true);
    if (engine::Image* icon = _clubIcon.Get())
        icon->Owner().SetActive(false);
}

std::string ClubSelectionButton::ShownName() const
{
    const engine::Text* text = _clubName.Get();
    return text != nullptr ? text->text : std::string();
}

void ClubSelectionButton::RemapReferences(const engine::CloneMap& map)
{
    // Without this a cloned button would write to the original's widgets. The icon name is a plain
    // string and needs no remapping.
    _clubIcon = map.Remap(_clubIcon);
    _clubNoneIcon = map.Remap(_clubNoneIcon);
    _clubName = map.Remap(_clubName);
}

} // namespace hud
