/*
 * Switches the referenced loading panel on or off; with an empty reference, `Show` only logs and
 * `Hide` does nothing.
 */
#include "app/overlays/LoadingPanelData.h"

#include "engine/core/EngineLog.h"

namespace app
{

void LoadingPanelData::Show()
{
    engine::EngineLog::Info("Show Loading screen");
    if (auto* panel = LoadingPanelUi.Get())
        panel->SetActive(true);
}

void LoadingPanelData::Hide()
{
    if (auto* panel = LoadingPanelUi.Get())
        panel->SetActive(false);
}

} // namespace app
