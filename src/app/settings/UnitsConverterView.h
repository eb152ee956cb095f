#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine
{
class Text;
}

namespace app
{

/// Labels that show one format text filled with the current short distance unit.
struct UnitsConvertTemplate
{
    /// Key of a format with one placeholder ("Width ({0})").
    std::string TemplateLocKey;
    std::vector<engine::Ref<engine::Text>> Labels;
};

/// Keeps labels that name the distance unit up to date: every label of every template shows its
/// template's text with the current short distance unit, refreshed on every change of units and
/// of language.
class UnitsConverterView : public engine::Cloneable<UnitsConverterView>
{
  public:
    std::vector<UnitsConvertTemplate> _templateList;

    UnitsConverterView() = default;
    UnitsConverterView(const UnitsConverterView& other);
    UnitsConverterView& operator=(const UnitsConverterView&) = delete;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Refresh();

    engine::ScopedSubscription<> _unitsChanged;
    engine::ScopedSubscription<> _localizationChanged;
};

} // namespace app
