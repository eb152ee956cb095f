#pragma once

#include "app/localization/LocalizationManager.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine
{
class RectTransform;
}

namespace app
{

/// Where an element sits in one language.
struct LocalizetRectTransformSettings
{
    /// The entry is applied only when set.
    bool IsCorrect = false;
    engine::Vector2 AnchorMin;
    engine::Vector2 AnchorMax;
    LocalizationManager::Localization Localization = LocalizationManager::Localization::English;
};

/// Moves its element to language-specific anchors while enabled: on enable and on every language
/// change, the first entry for the current language, when it is marked correct, sets the anchors,
/// puts the element at them (position 0, 0) and makes it 30 by 30. Without such an entry the
/// element stays where it is.
class LocalizedRectTansformPosition : public engine::Cloneable<LocalizedRectTansformPosition>
{
  public:
    LocalizedRectTansformPosition() = default;
    /// A copy keeps the settings and finds its own element.
    LocalizedRectTansformPosition(const LocalizedRectTansformPosition& other);
    LocalizedRectTansformPosition& operator=(const LocalizedRectTansformPosition&) = delete;

    /// Set up with the screen.
    std::vector<LocalizetRectTransformSettings> _languageSettings;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply();

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::SubscriptionId _subscription = 0;
};

} // namespace app
