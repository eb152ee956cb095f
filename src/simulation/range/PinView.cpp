/*
 * Hands the yard markers and their localized label to the settings screen, and does nothing while
 * the UI holder or its settings view is absent.
 */
#include "simulation/range/PinView.h"

#include "app/localization/LocalizationManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"

namespace simulation
{

void PinView::SetToggleToMarkers()
{
    hud::GameSettings* settings = _gameUiHolder != nullptr ? _gameUiHolder->GameSettingsView() : nullptr;
    if (settings == nullptr)
        return;
    settings->SetRangeMarkersToggle(yardMarkers, app::LocalizationManager::GetLocalizedString(kRangeMarkersKey));
}

} // namespace simulation
