/*
 * Lays out a line from its owner's position to a target, with an arrow at each end and a strip
 * between, and scrolls the strip's texture. SetUp comes first, because Present returns early while
 * the second arrow is missing. SoftAttach or ReAttach fixes the starting point, which Present then
 * reads to work out direction and length. Present sets the texture repeats and FixedUpdate moves
 * the offset; both go through ApplyTexturePlacement, which writes the two values to the material
 * and to the strip's mesh.
 */
#include "simulation/range/DistanceLineManager.h"

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/MeshRenderer.h"

namespace simulation
{

namespace
{

void ActivateIfPresent(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

} // namespace

engine::MeshRenderer* DistanceLineManager::Render()
{
    // Looked up on first use and kept, so the component search is repeated only while the stored
    // reference gives null.
    if (_render.Get() == nullptr && square != nullptr)
        _render = square->GetComponent<engine::MeshRenderer>();
    return _render.Get();
}

// Meant to run once: each call instantiates another copy of the arrow and points arrow2 at the
// newest one.
void DistanceLineManager::SetUp()
{
    if (arrow != nullptr)
    {
        engine::SceneObject* copy = engine::Instantiate(*arrow, arrow->Parent());
        copy->SetName("Arrow2");
        copy->GetTransform().SetLocalPosition(engine::Vector3::Zero());
        const engine::Vector3 angles = arrow->GetTransform().LocalEulerAngles();
        copy->GetTransform().SetLocalEulerAngles({angles.x, 180.0f, angles.z});
        arrow2 = copy;
    }
    if (engine::MeshRenderer* renderer = Render())
        squareMaterial = renderer->sharedMaterial;
    ActivateIfPresent(arrow, false);
    ActivateIfPresent(arrow2.Get(), false);
    ActivateIfPresent(square, false);
}

void DistanceLineManager::Present()
{
    engine::SceneObject* farArrow = arrow2.Get();
    if (lookAtTarget == nullptr || arrow == nullptr || farArrow == nullptr || square == nullptr)
        return;
    const engine::Vector3 target = lookAtTarget->GetTransform().Position();
    GetTransform().LookAt(target);
    // The far arrow goes back to the line's origin before measuring; otherwise the distance would
    // start from wherever the previous call left it.
    farArrow->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    const float b = engine::Vector3::Distance(target, farArrow->GetTransform().Position());
    arrow->GetTransform().SetLocalScale({lineWidth, 1.0f, 1.0f});
    farArrow->GetTransform().SetLocalScale({lineWidth, 1.0f, 1.0f});
    farArrow->GetTransform().SetLocalPosition({0.0f, 0.01f, b - 0.5f * segmentDepth});
    square->GetTransform().SetLocalPosition({0.0f, 0.01f, b * 0.5f});
    // Both y scales were just set to 1, so the strip is 2 shorter than the distance: with b = 100,
    // s is 98 and the strip is centred at 50, reaching from 1 to 99.
    const float s = b - arrow->GetTransform().LocalScale().y - farArrow->GetTransform().LocalScale().y;
    square->GetTransform().SetLocalScale({lineWidth, s, 1.0f});
    _tiling = {1.0f, s};
    ApplyTexturePlacement();
    Owner().SetActive(true);
    arrow->SetActive(true);
    farArrow->SetActive(true);
    square->SetActive(true);
}

void DistanceLineManager::SoftAttach(engine::SceneObject* attachee, const engine::Vector3& offset)
{
    lastAttachee = attachee;
    lastAttacheeOffset = offset;
    ReAttach();
}

void DistanceLineManager::ReAttach()
{
    engine::SceneObject* attachee = lastAttachee.Get();
    if (attachee == nullptr)
        return;
    // Parenting is temporary: it makes the offset count in the attachee's space, and detaching
    // then leaves the line independent of later movement.
    Owner().SetParent(attachee);
    GetTransform().SetLocalPosition(lastAttacheeOffset);
    Owner().SetParent(nullptr, true);
}

void DistanceLineManager::Hide()
{
    Owner().SetActive(false);
    ActivateIfPresent(arrow, false);
    ActivateIfPresent(arrow2.Get(), false);
    ActivateIfPresent(square, false);
}

void DistanceLineManager::FixedUpdate()
{
    tractorMarching -= tractorOffset_MPS * engine::Time::DeltaTime();
    _offset = {1.0f, tractorMarching};
    ApplyTexturePlacement();
}

void DistanceLineManager::ApplyTexturePlacement()
{
    if (squareMaterial != nullptr)
        squareMaterial->SetFloatArray("_MainTex_ST", {_tiling.x, _tiling.y, _offset.x, _offset.y});
    // The renderer draws textures as the mesh maps them: the strip's quad carries the repeats and
    // the scroll in its texture coordinates.
    if (square == nullptr)
        return;
    auto* filter = square->GetComponent<engine::MeshFilter>();
    if (filter == nullptr)
        return;
    engine::MeshData data;
    data.positions = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    data.normals.assign(4, {0.0f, 0.0f, -1.0f});
    // With 98 repeats and a y offset of -0.45, v runs from -0.45 to 97.55 along the strip.
    data.uvs = {{_offset.x, _offset.y},
                {_offset.x + _tiling.x, _offset.y},
                {_offset.x + _tiling.x, _offset.y + _tiling.y},
                {_offset.x, _offset.y + _tiling.y}};
    data.indices = {0, 2, 1, 0, 3, 2};
    // The name marks the mesh built here. Any other mesh is replaced rather than overwritten, and
    // later calls refill the same one.
    if (filter->sharedMesh == nullptr || filter->sharedMesh->name != "DistanceLineStrip")
        filter->sharedMesh = std::make_shared<engine::Mesh>(std::move(data), "DistanceLineStrip");
    else
        filter->sharedMesh->SetData(std::move(data));
}

} // namespace simulation
