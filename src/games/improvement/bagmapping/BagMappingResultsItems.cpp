// The small item views of the results pages: club list items and curve markers.
#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/improvement/bagmapping/BagMappingPointSetup.h"
#include "games/improvement/bagmapping/BagMappingResultsClubView.h"
#include "games/improvement/bagmapping/BagMappingShotMarkerView.h"
#include "games/improvement/common/ResultsPageParts.h"
#include "simulation/clubs/Club.h"

namespace games
{

using namespace results_page;

// Registers one listener that serves for later Setup calls too: it reads _club when the toggle
// changes, so OnToggled reports the club held at that moment. The capture is a Ref, looked up
// again on each call, so a view that no longer exists is skipped instead of being reached through
// a stale this.
void BagMappingResultsClubView::Awake()
{
    if (engine::Toggle* toggle = _toggle.Get())
        toggle->onValueChanged.AddListener(
            [self = engine::Ref<BagMappingResultsClubView>(this)](bool isOn)
            {
                if (BagMappingResultsClubView* live = self.Get())
                    live->OnToggled.Invoke(isOn, live->_club);
            });
}

void BagMappingResultsClubView::Setup(BagMappingPointSetup* club, engine::Color color, bool isTotal)
{
    _club = club;
    // A null club is stored and nothing else changes, so the labels keep their former text; Reset
    // is what gives the empty look.
    if (club == nullptr)
        return;
    Owner().SetActive(true);
    if (engine::Text* name = _clubName.Get())
    {
        name->text = simulation::Club::GetLocalizedClubName(club->ClubInfo.ClubName).value_or("");
        SetShown(name, true);
    }
    if (engine::Text* distance = _distance.Get())
    {
        const float average = isTotal ? club->AvgTotal() : club->AvgCarry();
        distance->text =
            engine::Format("{0} {1}", static_cast<int>(average), app::UnitsConverter::CurrentDistanceUnitsShort());
        SetShown(distance, true);
    }
    if (engine::Image* sprite = _colorSprite.Get())
    {
        sprite->color = color;
        SetShown(sprite, true);
    }
    SetShown(_notAvailable.Get(), false);
    // Only makes the toggle usable; its on or off state stays as it was.
    if (engine::Toggle* toggle = _toggle.Get())
        toggle->SetInteractable(true);
}

void BagMappingResultsClubView::Reset()
{
    _club = nullptr;
    SetShown(_colorSprite.Get(), false);
    SetShown(_distance.Get(), false);
    SetShown(_clubName.Get(), false);
    SetShown(_notAvailable.Get(), true);
    if (engine::Toggle* toggle = _toggle.Get())
    {
        // Changed without notifying: _club is already null here, so OnToggled would report a null
        // club.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetInteractable(false);
    }
}

// Exchanges both references through the map, so that a cloned marker writes to its own label and
// image and not to the template's. A further reference member has to be added here too.
void BagMappingShotMarkerView::RemapReferences(const engine::CloneMap& map)
{
    _clubName = map.Remap(_clubName);
    _image = map.Remap(_image);
}

void BagMappingShotMarkerView::Setup(const std::string& clubName, engine::Color color, int colorIndex)
{
    engine::Text* name = _clubName.Get();
    if (name != nullptr)
        name->text = simulation::Club::GetLocalizedClubName(clubName).value_or("");
    if (engine::Image* image = _image.Get())
        image->color = color;
    if (name == nullptr)
        return;
    // Adapted indices 0, 2 and 4 take the dark text, 1, 3 and 5 white. Any other index leaves the
    // label's colour alone, which is white as MarkerTemplate builds it.
    switch (simulation::Club::GetAdaptedColorIndex(colorIndex))
    {
    case 0:
    case 2:
    case 4:
        name->color = _darkColor;
        break;
    case 1:
    case 3:
    case 5:
        name->color = engine::Color::White();
        break;
    default:
        break;
    }
}

} // namespace games
