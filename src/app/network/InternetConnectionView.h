#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class Image;
class SceneObject;
} // namespace engine

namespace app
{

/// An icon that shows the application's online flag (`LoginManager::IsInternetAvailable`): at once
/// when it is enabled, then every half second while it stays enabled.
class InternetConnectionView : public engine::Cloneable<InternetConnectionView>
{
  public:
    static constexpr float kUpdateIntervalSeconds = 0.5f;

    engine::Ref<engine::Image> _icon;
    engine::Color _unavailableColor{218.0f / 255.0f, 54.0f / 255.0f, 39.0f / 255.0f, 1.0f};
    engine::Color _availableColor{168.0f / 255.0f, 1.0f, 30.0f / 255.0f, 1.0f};

    /// Builds the indicator under `parent` (its object named `name`): a round icon and the word
    /// "Internet" beside it.
    static InternetConnectionView& Build(engine::SceneObject& parent, const std::string& name);

    /// Colours the icon by the online flag now.
    void UpdateIcon();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine Follow();
};

} // namespace app
