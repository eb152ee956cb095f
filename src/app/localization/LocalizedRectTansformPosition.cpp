/*
 * Places an element by language: enabling subscribes Apply to the language change event and also
 * runs it directly, which picks up a change made while disabled. Disabling ends the subscription,
 * whose callback holds this component's address.
 */
#include "app/localization/LocalizedRectTansformPosition.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace app
{

namespace
{

constexpr engine::Vector2 kLocalizedSize{30.0f, 30.0f};

} // namespace

LocalizedRectTansformPosition::LocalizedRectTansformPosition(const LocalizedRectTansformPosition& other)
    : Cloneable(other), _languageSettings(other._languageSettings)
{
}

void LocalizedRectTansformPosition::OnEnable()
{
    _subscription = LocalizationManager::OnLocalizationChanged().Subscribe([this] { Apply(); });
    Apply();
}

void LocalizedRectTansformPosition::OnDisable()
{
    LocalizationManager::OnLocalizationChanged().Unsubscribe(_subscription);
    _subscription = 0;
}

void LocalizedRectTansformPosition::Apply()
{
    const LocalizationManager::Localization language = LocalizationManager::CurrentLocalization();
    // The first entry for the language decides alone: when it is not marked correct, a later one
    // for the same language is not tried.
    const auto entry =
        std::find_if(_languageSettings.begin(), _languageSettings.end(),
                     [language](const LocalizetRectTransformSettings& s) { return s.Localization == language; });
    if (entry == _languageSettings.end() || !entry->IsCorrect)
        return;
    // Looked up at first need and kept for later changes; a copy starts without it.
    if (!_rectTransform)
        _rectTransform = GetComponent<engine::RectTransform>();
    engine::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr)
        return;
    rect->anchorMin = entry->AnchorMin;
    rect->anchorMax = entry->AnchorMax;
    rect->anchoredPosition = engine::Vector2::Zero();
    rect->sizeDelta = kLocalizedSize;
}

} // namespace app
