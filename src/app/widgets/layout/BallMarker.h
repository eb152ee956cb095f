#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class Camera;
class Image;
class SceneObject;
class Text;
class Transform;
} // namespace engine

namespace app
{

/// A label on the interface layer that follows one ball across the screen: a coloured circle with
/// the player's number and name. It takes the interface camera (tagged "CameraUI") and the main
/// camera when it starts; a label without a ball stays where it is.
class BallMarker : public engine::Cloneable<BallMarker>
{
  public:
    static constexpr const char* kGuiCameraTag = "CameraUI";
    static constexpr float kCircleAlpha = 0.7f;
    static constexpr float kLabelScale = 0.8f;

    // Set in the template; not owned.
    engine::Image* _coloredCircle = nullptr;
    engine::Text* _numberText = nullptr;
    engine::Text* _guestText = nullptr;

    /// Follows `ballTransform`'s object from now on; `isGuest` changes nothing.
    void SetUp(engine::Transform& ballTransform, const std::string& playerName, const std::string& playerNumber,
               engine::Color playerColor, bool isGuest);
    /// The ball followed, or null.
    [[nodiscard]] engine::SceneObject* BallTransform() const { return _ballObject.Get(); }

    /// A copy of a label template takes its own circle and texts, not the template's.
    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Transform* _cachedTrans = nullptr;
    engine::Ref<engine::Camera> _guiCamera;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::SceneObject> _ballObject;
};

} // namespace app
