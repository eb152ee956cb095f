#include "app/widgets/layout/BallMarker.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app
{

void BallMarker::SetUp(engine::Transform& ballTransform, const std::string& playerName, const std::string& playerNumber,
                       engine::Color playerColor, bool isGuest)
{
    (void)isGuest;
    GetTransform().SetLocalScale({kLabelScale, kLabelScale, kLabelScale});
    _ballObject = &ballTransform.Owner();
    if (_numberText != nullptr)
        _numberText->text = playerNumber;
    if (_guestText != nullptr)
        _guestText->text = playerName;
    if (_coloredCircle != nullptr)
    {
        playerColor.a = kCircleAlpha;
        _coloredCircle->color = playerColor;
    }
}

void BallMarker::Start()
{
    _cachedTrans = &GetTransform();
    if (engine::SceneObject* guiCameraObject = engine::SceneObject::FindWithTag(kGuiCameraTag))
        _guiCamera = guiCameraObject->GetComponent<engine::Camera>();
    _mainCamera = engine::Camera::Main();
}

void BallMarker::Update()
{
    const engine::SceneObject* ball = _ballObject.Get();
    const engine::Camera* mainCamera = _mainCamera.Get();
    const engine::Camera* guiCamera = _guiCamera.Get();
    if (ball == nullptr || mainCamera == nullptr || guiCamera == nullptr || _cachedTrans == nullptr)
        return;
    const engine::Vector3 viewport = mainCamera->WorldToViewportPoint(ball->GetTransform().Position());
    _cachedTrans->SetPosition(guiCamera->ViewportToWorldPoint(viewport));
}

} // namespace app
