#include "engine/scene3d/Camera.h"

#include "engine/render/RenderMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene3d/RenderSettings.h"
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine
{

float Camera::Aspect() const
{
    return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1));
}

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform& transform = GetTransform();
    return rendermath::LookAlong(transform.Position(), transform.Forward(), transform.Up());
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    const Vector3 ndc = (ProjectionMatrix() * WorldToCameraMatrix()).MultiplyPoint(world);
    const Transform& transform = GetTransform();
    const float distance = Vector3::Dot(world - transform.Position(), transform.Forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    // A point at distance z in front of the camera, through the viewport point.
    const Transform& transform = GetTransform();
    const float halfHeight = viewport.z * Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * Aspect();
    const float x = (viewport.x * 2.0f - 1.0f) * halfWidth;
    const float y = (viewport.y * 2.0f - 1.0f) * halfHeight;
    return transform.Position() + transform.Forward() * viewport.z + transform.Right() * x + transform.Up() * y;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * Screen::Width(), viewport.y * Screen::Height(), viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return ViewportToWorldPoint(
        {screen.x / std::max(Screen::Width(), 1), screen.y / std::max(Screen::Height(), 1), screen.z});
}

CameraView Camera::View() const
{
    const Transform& transform = GetTransform();
    CameraView view;
    view.position = transform.Position();
    view.forward = transform.Forward();
    view.up = transform.Up();
    view.verticalFovDegrees = fieldOfView;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    switch (clearFlags)
    {
    case CameraClearFlags::Skybox:
        view.clearMode = ClearMode::Sky;
        break;
    case CameraClearFlags::SolidColor:
        view.clearMode = ClearMode::SolidColor;
        break;
    case CameraClearFlags::Depth:
        view.clearMode = ClearMode::DepthOnly;
        break;
    case CameraClearFlags::Nothing:
        view.clearMode = ClearMode::Nothing;
        break;
    }
    view.clearColor = backgroundColor;
    view.sky = RenderSettings::sky;
    return view;
}

namespace
{

struct CameraList
{
    std::vector<Camera*> enabled; // in the order they were enabled
    Camera* main = nullptr;
    bool mainKnown = false;
    std::uint64_t tagChangesSeen = 0;
    std::uint64_t mainLookups = 0;
};

CameraList& Cameras()
{
    static CameraList list;
    return list;
}

} // namespace

Camera::~Camera() { Forget(this); }

void Camera::OnEnable()
{
    CameraList& list = Cameras();
    if (std::find(list.enabled.begin(), list.enabled.end(), this) == list.enabled.end())
        list.enabled.push_back(this);
    list.mainKnown = false;
}

void Camera::OnDisable() { Forget(this); }

void Camera::Forget(Camera* camera)
{
    CameraList& list = Cameras();
    const auto found = std::find(list.enabled.begin(), list.enabled.end(), camera);
    if (found == list.enabled.end())
        return;
    list.enabled.erase(found);
    list.mainKnown = false;
}

Camera* Camera::Main()
{
    CameraList& list = Cameras();
    const std::uint64_t tagChanges = SceneObject::TagChanges();
    if (list.mainKnown && list.tagChangesSeen == tagChanges)
        return list.main;
    ++list.mainLookups;
    list.main = nullptr;
    for (Camera* camera : list.enabled)
    {
        if (camera->Owner().CompareTag("MainCamera"))
        {
            list.main = camera;
            break;
        }
    }
    list.mainKnown = true;
    list.tagChangesSeen = tagChanges;
    return list.main;
}

std::vector<Camera*> Camera::AllCameras()
{
    std::vector<Camera*> cameras = Cameras().enabled;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

std::uint64_t Camera::MainLookups() { return Cameras().mainLookups; }

} // namespace engine
