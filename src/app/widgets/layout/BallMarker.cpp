/*
 * Keeps a label over a ball in the 3D scene. SetUp names the ball and fills in the label, Start
 * finds the cameras, and Update moves the label on each run. With an interface camera the position
 * goes through viewport coordinates; otherwise it goes through screen coordinates into the
 * parent's rectangle. Update does nothing until both SetUp and Start have run.
 */
#include "app/widgets/layout/BallMarker.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"

namespace app
{

void BallMarker::SetUp(engine::Transform& ballTransform, const std::string& playerName, const std::string& playerNumber,
                       engine::Color playerColor, bool isGuest)
{
    (void)isGuest;
    GetTransform().SetLocalScale({kLabelScale, kLabelScale, kLabelScale});
    // The ball's object is kept as a checked reference, so Update can tell when the ball is gone
    // and leave the label where it was.
    _ballObject = &ballTransform.Owner();
    if (_numberText != nullptr)
        _numberText->text = playerNumber;
    if (_guestText != nullptr)
        _guestText->text = playerName;
    if (_coloredCircle != nullptr)
    {
        // Only the alpha is replaced; the circle takes its red, green and blue from the caller's
        // colour.
        playerColor.a = kCircleAlpha;
        _coloredCircle->color = playerColor;
    }
}

void BallMarker::RemapReferences(const engine::CloneMap& map)
{
    _coloredCircle = map.Remap(_coloredCircle);
    _numberText = map.Remap(_numberText);
    _guestText = map.Remap(_guestText);
}

void BallMarker::Start()
{
    _cachedTrans = &GetTransform();
    // The interface camera is looked up here only; when none carries the tag, Update takes the
    // canvas path.
    if (engine::SceneObject* guiCameraObject = engine::SceneObject::FindWithTag(kGuiCameraTag))
        _guiCamera = guiCameraObject->GetComponent<engine::Camera>();
    _mainCamera = engine::Camera::Main();
}

void BallMarker::Update()
{
    const engine::SceneObject* ball = _ballObject.Get();
    // The main camera may be missing at start or destroyed later, so it is looked up again
    // whenever the reference is empty.
    if (!_mainCamera.Get())
        _mainCamera = engine::Camera::Main();
    const engine::Camera* mainCamera = _mainCamera.Get();
    if (ball == nullptr || mainCamera == nullptr || _cachedTrans == nullptr)
        return;
    if (const engine::Camera* guiCamera = _guiCamera.Get())
    {
        // Viewport coordinates are fractions of a camera's view, which lets one camera's result
        // feed the other: a ball at the middle of the main view, (0.5, 0.5), lands at the middle
        // of the interface view.
        const engine::Vector3 viewport = mainCamera->WorldToViewportPoint(ball->GetTransform().Position());
        _cachedTrans->SetPosition(guiCamera->ViewportToWorldPoint(viewport));
        return;
    }
    // On a screen-space canvas (no interface camera) the label is placed through its rectangle:
    // the ball's screen point in the parent's space, the label anchored at the parent's pivot.
    auto* rect = GetComponent<engine::RectTransform>();
    const engine::SceneObject* parent = Owner().Parent();
    if (rect == nullptr || parent == nullptr)
        return;
    const engine::Vector3 screen = mainCamera->WorldToScreenPoint(ball->GetTransform().Position());
    // A point behind the camera still projects to screen coordinates, which would put the label at
    // a false place; it keeps its last position instead.
    if (screen.z <= 0.0f)
        return; // behind the camera
    const auto* parentRect = parent->GetComponent<engine::RectTransform>();
    // Both anchors meet in one point so that anchoredPosition is an offset from it. That point has
    // to be the origin of the local coordinates: with a centred pivot, a local point of (0, 0)
    // puts the label at the parent's centre.
    rect->anchorMin = rect->anchorMax = parentRect != nullptr ? parentRect->pivot : engine::Vector2{0.5f, 0.5f};
    rect->anchoredPosition = engine::RectGeometry::ScreenToLocal(*parent, {screen.x, screen.y});
}

} // namespace app
