/*
 * Reads a width in yards from the number element once, then rewrites that element and its caption
 * on every enable and change of units. The yard value is kept apart from the shown text, so each
 * refresh starts from the same number.
 */
#include "app/settings/UnitsFairwaySizeLabelConverter.h"

#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/format/NumberParser.h"
#include "engine/math/Rounding.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Text.h"

namespace app
{

UnitsFairwaySizeLabelConverter::UnitsFairwaySizeLabelConverter(const UnitsFairwaySizeLabelConverter& other)
    : Cloneable(other), _widthValue(other._widthValue), _widthText(other._widthText)
{
}

void UnitsFairwaySizeLabelConverter::Awake()
{
    // Must happen before the first refresh, which overwrites this text with the converted number.
    if (const engine::Text* value = _widthValue.Get())
        _originalSize = engine::number_parse::ParseInt32(value->text).value_or(0);
    _unitsChanged = engine::ScopedSubscription<>(UnitsConverter::Instance().OnUnitsChanged, [this] { Refresh(); });
}

// Waking only reads and subscribes, so the first converted text appears through this call.
void UnitsFairwaySizeLabelConverter::OnEnable() { Refresh(); }

void UnitsFairwaySizeLabelConverter::OnDestroy() { _unitsChanged.Reset(); }

void UnitsFairwaySizeLabelConverter::RemapReferences(const engine::CloneMap& map)
{
    _widthValue = map.Remap(_widthValue);
    _widthText = map.Remap(_widthText);
}

void UnitsFairwaySizeLabelConverter::Refresh()
{
    if (engine::Text* value = _widthValue.Get())
    {
        // Converting from the stored yards keeps rounding errors from piling up: 30 yards give
        // 27.432, shown as 27, and switching back shows 30 again, where converting the 27 would
        // give about 29.5.
        const float width = UnitsConverter::Instance().GetDistance(static_cast<float>(_originalSize));
        value->text = engine::ToInvariantText(engine::rounding::RoundHalfEvenToInt(width));
    }
    if (engine::Text* caption = _widthText.Get())
        ExtensionsMethods::SetLocalizedTextFormat(*caption, WidthTextKey,
                                                  {UnitsConverter::CurrentDistanceUnitsShort()});
}

} // namespace app
