#pragma once

namespace engine
{
class TemplateRegistry;
}

namespace app
{

/// Registers the builders of the shared overlays' templates: "Prefabs/MenuPopup",
/// "Prefabs/BatteryPanel", "Prefabs/BatteryPanelOld", "Prefabs/UpgradeRequiredWindow",
/// "Prefabs/DebugPanel", "Prefabs/UnitDisconectedPopup" and "Prefabs/LoadingPanel".
void RegisterOverlayTemplates(engine::TemplateRegistry& templates);

} // namespace app
