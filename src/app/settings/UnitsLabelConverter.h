#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine
{
class Text;
}

namespace app
{

/// Keeps a unit word on the text element of its object in the current units: the element's
/// text, read once when the component wakes (signs, blanks and brackets around it cut off), is
/// taken as a shown unit word ("YD", "MPH") and swapped for the current units' word on every
/// change of units, leaving the text around it as it is ("(MPH)" becomes "(KPH)").
class UnitsLabelConverter : public engine::Cloneable<UnitsLabelConverter>
{
  public:
    UnitsLabelConverter() = default;
    /// A copy keeps the word it found and finds its own element when it wakes.
    UnitsLabelConverter(const UnitsLabelConverter& other);
    UnitsLabelConverter& operator=(const UnitsLabelConverter&) = delete;

    [[nodiscard]] const std::string& LocalizationKey() const { return _localizationKey; }

    /// Puts a converter on a label built in code: the label is set to the shown unit word
    /// (`unitWord`, one of the words `UnitsConverter::GetLocalizationKeyByString` knows, such as
    /// "YD" or "MPH", with any text around it) and from then on shows it in the current units.
    static UnitsLabelConverter& Attach(engine::Text& label, std::string_view unitWord);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void AssignKey();
    void Refresh();

    engine::Ref<engine::Text> _cashedLabel;
    std::string _localizationKey;
    /// The unit word as first found.
    std::string _savedValue;
    /// The unit word the element shows now.
    std::string _localizedValue;
    engine::ScopedSubscription<> _unitsChanged;
};

} // namespace app
