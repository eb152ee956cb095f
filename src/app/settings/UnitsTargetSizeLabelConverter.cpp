/*
 * Turns a size text such as "10x20" into rounded distances with a unit, on each enable and change
 * of units. The set-up text is cached on waking and parsed afresh for each refresh, so the output
 * written to the label is never used as input.
 */
#include "app/settings/UnitsTargetSizeLabelConverter.h"

#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/format/NumberParser.h"
#include "engine/math/Rounding.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string_view>
#include <utility>

namespace app
{

namespace
{

/// The first two parts of "<width>x<length>" as whole numbers; none when either is missing or
/// not a whole number.
std::optional<std::pair<int, int>> ParseSize(std::string_view text)
{
    const std::size_t separator = text.find('x');
    if (separator == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = text.substr(separator + 1);
    const std::optional<int> first = engine::number_parse::ParseInt32(text.substr(0, separator));
    // Cutting at a further x drops later parts: "10x20x5" leaves "20x5" after the first x, and the
    // second number is 20. With no further x, `find` gives npos and `substr` takes the whole rest.
    const std::optional<int> second = engine::number_parse::ParseInt32(rest.substr(0, rest.find('x')));
    if (!first || !second)
        return std::nullopt;
    return std::pair{*first, *second};
}

// Each side is rounded on its own, with ties going to the even number: 10 yards are 9.144 metres
// and show as 9, 20 yards are 18.288 and show as 18.
int ToDisplayDistance(int yards)
{
    return engine::rounding::RoundHalfEvenToInt(UnitsConverter::Instance().GetDistance(static_cast<float>(yards)));
}

} // namespace

// The cached yards go along because the source's label may already show converted text. The label
// reference and subscription are left out; the copy sets up its own on waking.
UnitsTargetSizeLabelConverter::UnitsTargetSizeLabelConverter(const UnitsTargetSizeLabelConverter& other)
    : Cloneable(other), _cashedValue(other._cashedValue)
{
}

void UnitsTargetSizeLabelConverter::Awake()
{
    _cashedLabel = GetComponent<engine::Text>();
    // A value brought over by a copy wins over the label's present text, which may be in metres
    // with a unit behind it.
    if (const engine::Text* label = _cashedLabel.Get(); label != nullptr && _cashedValue.empty())
        _cashedValue = label->text;
    _unitsChanged = engine::ScopedSubscription<>(UnitsConverter::Instance().OnUnitsChanged, [this] { Refresh(); });
}

void UnitsTargetSizeLabelConverter::OnEnable() { Refresh(); }

void UnitsTargetSizeLabelConverter::OnDestroy() { _unitsChanged.Reset(); }

void UnitsTargetSizeLabelConverter::Refresh()
{
    engine::Text* label = _cashedLabel.Get();
    if (label == nullptr)
        return;
    const std::optional<std::pair<int, int>> size = ParseSize(_cashedValue);
    if (!size)
    {
        // The label is not touched on this path, and the warning is repeated on each refresh
        // because the parse result is not remembered.
        AppLog::LogWarning("Target size label " + Owner().Name() + " holds \"" + _cashedValue +
                           "\", not two whole numbers of yards separated by x; it is left as it is");
        return;
    }
    label->text = engine::FormatInvariant("{0} x {1} {2}", ToDisplayDistance(size->first),
                                          ToDisplayDistance(size->second), UnitsConverter::CurrentDistanceUnitsShort());
}

} // namespace app
