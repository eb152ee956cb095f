/*
 * Builds target greens from code-registered templates and keeps a reference to the current one.
 * Both public creators work out a size and pass it to CreateGreenTarget, which registers the
 * templates, instantiates one by name, lays it flat in front of the pin and hands the receiver to
 * its judge component. CheckBall later passes the ball to that judge, which reports back through
 * the receiver. Creating does not remove the previous green, so RemoveTarget has to come first, as
 * the greens controller does it.
 */
#include "games/practice/greens/GreenTargetView.h"

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Collider.h"
#include "engine/scene3d/LayerMask.h"
#include "engine/scene3d/MeshRenderer.h"
#include "games/practice/area/PracticeFieldTextures.h"
#include "games/practice/greens/PracticeGreensController.h"
#include "games/practice/greens/PracticeGreensTargetView.h"
#include "simulation/range/GreensDetectService.h"

#include <stdexcept>

namespace games::practice
{

namespace
{

/// The green objects' layer when the range has not named it yet.
constexpr int kEnvironmentLayerFallback = 9;
/// Target greens draw after the dog-leg fairway and the range's own overlays.
constexpr int kGreenRenderQueue = 3020;

void BuildGreenObject(engine::SceneObject& root, PracticeAreaFieldType field)
{
    // NameToLayer gives a negative value for an unknown name, so the fixed layer number steps in
    // and the object still gets a valid layer.
    const int layer = engine::LayerMask::NameToLayer(simulation::GreensDetectService::kEnvironmentLayer);
    root.SetLayer(layer >= 0 ? layer : kEnvironmentLayerFallback);
    // One quad serves both the filter and the collider, so the spot a ray hits corresponds to the
    // same spot of the drawn picture.
    auto mesh = engine::Mesh::Primitive(engine::PrimitiveType::Quad);
    root.AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    auto material = std::make_shared<engine::Material>("TargetGreen" + std::string(FieldName(field)));
    material->mainTexture = PracticeFieldTextures::GreenMask(field);
    material->renderMode = engine::MaterialRenderMode::Transparent;
    material->renderQueue = kGreenRenderQueue;
    material->cullBackFaces = false;
    root.AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
    // The probe reads the picture where the ray meets this quad: its alpha marks the green.
    root.AddComponent<engine::MeshCollider>()->sharedMesh = mesh;
    root.AddComponent<PracticeGreensTargetView>();
}

// Runs before every creation; the Contains check makes repeats harmless and leaves a template
// already registered under that name in place. Each lambda captures its field by value, since it
// is called long after the loop variable is gone.
void RegisterTemplates()
{
    engine::TemplateRegistry& templates = engine::Engine::Instance().Templates();
    for (int index = 0; index < kFieldCount; ++index)
    {
        const PracticeAreaFieldType field = FromIndexToPracticeAreaField(index);
        const std::string name = std::string(GreenTargetView::kResourceFolder) + GreenTargetView::ObjectName(field);
        if (!templates.Contains(name))
            templates.Register(name, [field](engine::SceneObject& root) { BuildGreenObject(root, field); });
    }
}

} // namespace

// The digit runs on through the nine fields instead of restarting per difficulty, so Med1 is 4 and
// Hard1 is 7. Registration and instantiation both build their key from this name, so the two
// cannot drift apart.
std::string GreenTargetView::ObjectName(PracticeAreaFieldType field)
{
    switch (field)
    {
    case PracticeAreaFieldType::Easy2:
        return "TargetEasy2";
    case PracticeAreaFieldType::Easy3:
        return "TargetEasy3";
    case PracticeAreaFieldType::Med1:
        return "TargetMed4";
    case PracticeAreaFieldType::Med2:
        return "TargetMed5";
    case PracticeAreaFieldType::Med3:
        return "TargetMed6";
    case PracticeAreaFieldType::Hard1:
        return "TargetHard7";
    case PracticeAreaFieldType::Hard2:
        return "TargetHard8";
    case PracticeAreaFieldType::Hard3:
        return "TargetHard9";
    default:
        return "TargetEasy1";
    }
}

void GreenTargetView::CreateTarget(PracticeAreaFieldType field, float yards, ITargetHitResultReceiver* receiver)
{
    CreateGreenTarget(field, yards, PracticeGreensController::GetFieldSize(field), receiver);
}

void GreenTargetView::CreateSkillsAssessmentTarget(int diameterYards, float yards, ITargetHitResultReceiver* receiver)
{
    // The quad has to be larger than the playing circle because its picture includes the border:
    // 10 yards become 10 * 0.9144 * 1.0845, about 9.92 metres.
    const float across = static_cast<float>(diameterYards) * kYardsToMeters * BorderThicknessCoefficient;
    CreateGreenTarget(PracticeAreaFieldType::Easy1, yards, {across, across, BorderThicknessCoefficient}, receiver);
}

void GreenTargetView::CreateGreenTarget(PracticeAreaFieldType field, float yards, const engine::Vector3& size,
                                        ITargetHitResultReceiver* receiver)
{
    RegisterTemplates();
    engine::SceneObject* object =
        engine::Engine::Instance().Templates().Instantiate(std::string(kResourceFolder) + ObjectName(field));
    if (object == nullptr)
        throw std::runtime_error("Target prefab not created");
    engine::Transform& transform = object->GetTransform();
    transform.SetPosition(kCreatePosition);
    transform.SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f)); // lying flat, picture up
    // Without a pin the world origin is the zero of distances. With the pin at z = 2, a 150 yard
    // target lands at 150 * 0.9144 + 2 = 139.16.
    const engine::Vector3 pin = _drivingPin != nullptr ? _drivingPin->GetTransform().Position() : engine::Vector3{};
    transform.SetPosition({pin.x, kGreenHeight, yards * kYardsToMeters + pin.z});
    transform.SetLocalScale(size);
    _currentTarget = object->GetComponent<PracticeGreensTargetView>();
    if (PracticeGreensTargetView* view = _currentTarget.Get())
        view->Init(receiver);
}

void GreenTargetView::RemoveTarget()
{
    if (PracticeGreensTargetView* view = _currentTarget.Get())
        view->Remove();
    // Cleared at once, so that GetPosition and CheckBall treat the green as gone from here on.
    _currentTarget = nullptr;
}

engine::Vector3 GreenTargetView::GetPosition() const
{
    const PracticeGreensTargetView* view = _currentTarget.Get();
    return view != nullptr ? view->GetTransform().Position() : engine::Vector3{};
}

void GreenTargetView::CheckBall(engine::Transform& ballTransform)
{
    if (PracticeGreensTargetView* view = _currentTarget.Get())
        view->CheckBall(ballTransform);
}

} // namespace games::practice
