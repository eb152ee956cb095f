/*
 * Handles a group of value savers as one: GetAllSavers fills the list, SaveUISavers takes the
 * snapshots and ReturnUISavers puts them back. While there is no list, saving, restoring and
 * remapping do nothing.
 */
#include "hud/settings/UISaversContainer.h"

#include "app/settings/BaseUIValueSaver.h"
#include "engine/scene/CloneMap.h"

namespace hud
{

void UISaversContainer::SaveUISavers()
{
    if (!_uiValueSavers)
        return;
    // An entry whose saver is gone yields null and is skipped.
    for (const auto& saver : *_uiValueSavers)
        if (app::BaseUIValueSaver<>* live = saver.Get())
            live->SaveValue();
}

void UISaversContainer::ReturnUISavers()
{
    if (!_uiValueSavers)
        return;
    for (const auto& saver : *_uiValueSavers)
        if (app::BaseUIValueSaver<>* live = saver.Get())
            live->ReturnValue();
}

void UISaversContainer::GetAllSavers()
{
    if (!_uiValueSavers)
        _uiValueSavers.emplace();
    const std::vector<app::BaseUIValueSaver<>*> found = Owner().GetComponentsInChildren<app::BaseUIValueSaver<>>(true);
    if (found.empty())
        return;
    for (app::BaseUIValueSaver<>* saver : found)
        _uiValueSavers->emplace_back(saver);
    // Runs over the whole list, so entries from before this call look up their control again too.
    for (const auto& saver : *_uiValueSavers)
        if (app::BaseUIValueSaver<>* live = saver.Get())
            live->GetBaseComponent();
}

void UISaversContainer::RemapReferences(const engine::CloneMap& map)
{
    if (!_uiValueSavers)
        return;
    for (auto& saver : *_uiValueSavers)
        saver = map.Remap(saver);
}

} // namespace hud
