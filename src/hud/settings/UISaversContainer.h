#pragma once

#include "app/settings/BaseUIValueSaver.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace hud
{

/// The value savers of one screen, saved and restored together in list order.
class UISaversContainer : public engine::Cloneable<UISaversContainer>
{
  public:
    std::optional<std::vector<engine::Ref<app::BaseUIValueSaver<>>>> _uiValueSavers;

    void SaveUISavers();
    void ReturnUISavers();
    /// Appends every saver among the container's children (inactive ones included) and lets each
    /// saver of the list find its control.
    void GetAllSavers();

  protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace hud
