/*
 * Fills each label from its template on waking and again whenever the units or the language
 * change. Both events lead to the same full refresh, which takes the unit text from the units
 * service and holds no copy of it.
 */
#include "app/settings/UnitsConverterView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Text.h"

namespace app
{

// The subscriptions are not copied because their callbacks capture the source object; the copy
// makes its own when it wakes.
UnitsConverterView::UnitsConverterView(const UnitsConverterView& other)
    : Cloneable(other), _templateList(other._templateList)
{
}

void UnitsConverterView::Awake()
{
    _unitsChanged = engine::ScopedSubscription<>(UnitsConverter::Instance().OnUnitsChanged, [this] { Refresh(); });
    _localizationChanged =
        engine::ScopedSubscription<>(LocalizationManager::OnLocalizationChanged(), [this] { Refresh(); });
    // The events report only later changes, so the first text has to be set here.
    Refresh();
}

void UnitsConverterView::OnDestroy()
{
    _unitsChanged.Reset();
    _localizationChanged.Reset();
}

// Without this a cloned view would go on writing to the labels of its source.
void UnitsConverterView::RemapReferences(const engine::CloneMap& map)
{
    for (UnitsConvertTemplate& entry : _templateList)
        for (engine::Ref<engine::Text>& label : entry.Labels)
            label = map.Remap(label);
}

void UnitsConverterView::Refresh()
{
    const std::string units = UnitsConverter::CurrentDistanceUnitsShort();
    for (const UnitsConvertTemplate& entry : _templateList)
        for (const engine::Ref<engine::Text>& label : entry.Labels)
            if (engine::Text* text = label.Get())
                ExtensionsMethods::SetLocalizedTextFormat(*text, entry.TemplateLocKey, {units});
}

} // namespace app
