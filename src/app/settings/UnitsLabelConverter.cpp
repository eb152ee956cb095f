#include "app/settings/UnitsLabelConverter.h"

#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace app
{

namespace
{

/// The text without the blanks, signs and brackets that surround a unit word.
std::string TrimUnitDecoration(std::string_view text)
{
    constexpr std::string_view kCut = " +-()";
    const std::size_t first = text.find_first_not_of(kCut);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kCut);
    return std::string(text.substr(first, last - first + 1));
}

/// Every occurrence of `from` in `text` replaced by `to`; the replacements are not searched again.
} // namespace

UnitsLabelConverter::UnitsLabelConverter(const UnitsLabelConverter& other)
    : Cloneable(other), _localizationKey(other._localizationKey), _savedValue(other._savedValue),
      _localizedValue(other._localizedValue)
{
}

UnitsLabelConverter& UnitsLabelConverter::Attach(engine::Text& label, std::string_view unitWord)
{
    // A label keeps the word its converter found first.
    if (auto* existing = label.GetComponent<UnitsLabelConverter>())
        return *existing;
    label.text = std::string(unitWord);
    return *label.Owner().AddComponent<UnitsLabelConverter>();
}

void UnitsLabelConverter::Awake()
{
    _cashedLabel = GetComponent<engine::Text>();
    _unitsChanged = engine::ScopedSubscription<>(UnitsConverter::Instance().OnUnitsChanged, [this] { Refresh(); });
    AssignKey();
}

void UnitsLabelConverter::OnEnable() { Refresh(); }

void UnitsLabelConverter::OnDestroy() { _unitsChanged.Reset(); }

void UnitsLabelConverter::AssignKey()
{
    const engine::Text* label = _cashedLabel.Get();
    if (!_savedValue.empty() || label == nullptr)
        return;
    _savedValue = TrimUnitDecoration(label->text);
    _localizedValue = _savedValue;
    _localizationKey = UnitsConverter::GetLocalizationKeyByString(_savedValue);
}

void UnitsLabelConverter::Refresh()
{
    engine::Text* label = _cashedLabel.Get();
    if (label == nullptr || _localizationKey.empty())
        return;
    std::string newValue = UnitsConverter::Instance().GetUnits(_localizationKey);
    // An empty word would be found everywhere; a label that shows nothing is left alone.
    if (newValue.empty() || _localizedValue.empty())
        return;
    label->text = engine::ReplaceAll(label->text, _localizedValue, newValue);
    _localizedValue = std::move(newValue);
}

} // namespace app
