/*
 * Lays a quad on the range as the dispersion ellipse of one set, converting yards to metres.
 * RegisterTemplate must run before Create, which copies the template and passes the index and set
 * to Init. The view starts at zero scale, and DrawEllipse then gives it size, turn, place and
 * colour. The set is not owned and is read again on each draw, so it must live as long as the view
 * is drawn.
 */
#include "games/practice/free/GameFieldEllipseView.h"

#include "app/settings/UnitsConverter.h"
#include "engine/core/Engine.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/MeshRenderer.h"
#include "games/practice/free/ShotsDispersionData.h"
#include "simulation/clubs/Club.h"

namespace games
{

namespace
{

constexpr float kMetresPerYard = app::UnitsConverter::kMetersPerYard;

} // namespace

void GameFieldEllipseView::RegisterTemplate()
{
    engine::Engine::Instance().Templates().Register(kTemplate,
                                                    [](engine::SceneObject& root)
                                                    {
                                                        // The quad is a child while the view sits on the
                                                        // root, which is why DrawEllipse looks for the
                                                        // renderer among the children.
                                                        engine::Primitives::Create(engine::PrimitiveType::Quad,
                                                                                   "Ellipse", &root);
                                                        root.AddComponent<GameFieldEllipseView>();
                                                    });
}

GameFieldEllipseView* GameFieldEllipseView::Create(int index, ShotsDispersionData* set)
{
    engine::SceneObject* object = engine::Engine::Instance().Templates().Instantiate(kTemplate);
    if (object == nullptr)
        return nullptr;
    auto* view = object->GetComponent<GameFieldEllipseView>();
    if (view != nullptr)
        view->Init(index, set);
    return view;
}

void GameFieldEllipseView::Init(int index, ShotsDispersionData* set)
{
    _clubIndex = index;
    _shotsDispersionData = set;
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void GameFieldEllipseView::DrawEllipse(bool isTotal, int colorIndex)
{
    engine::Transform& transform = GetTransform();
    ShotsDispersionData* set = _shotsDispersionData;
    // Total and carry are checked separately, so a change of mode alone can hide the view or bring
    // it back.
    const bool drawable =
        set != nullptr && set->IsDispersionAvailable() && (isTotal ? set->HasTotalEllipse() : set->HasCarryEllipse());
    if (!drawable)
    {
        transform.SetLocalScale({0.0f, 0.0f, 0.0f});
        return;
    }
    const float a = isTotal ? set->EllipseTotalAYards() : set->EllipseCarryAYards();
    const float b = isTotal ? set->EllipseTotalBYards() : set->EllipseCarryBYards();
    const float angle = isTotal ? set->EllipseTotalAngle() : set->EllipseCarryAngle();
    const engine::Vector2 centre = isTotal ? set->EllipseTotalCenterPoint() : set->EllipseCarryCenterPoint();
    // Semi-axes are doubled to full lengths: 10 yards gives 2 * 10 * 0.1 * 0.9144 = 1.8288.
    transform.SetLocalScale({2.0f * a * ScaleFactor * kMetresPerYard, 2.0f * b * ScaleFactor * kMetresPerYard, 1.0f});
    const engine::Vector3 euler = transform.LocalEulerAngles();
    // Only the turn about the vertical is replaced; x and z keep the tilt the object already has.
    transform.SetLocalEulerAngles({euler.x, angle, euler.z});
    // The set's y is the downrange distance and becomes scene z. With the default PinInitPos the
    // quad lies at 0.01 + 0.02 = 0.03, just above the ground, so the two surfaces do not flicker
    // through each other.
    transform.SetPosition({centre.x * kMetresPerYard + PinInitPos.x, PinInitPos.y + HeightOffset,
                           centre.y * kMetresPerYard + PinInitPos.z});
    _color = simulation::Club::GetClubColorByIndex(colorIndex);
    // Index 3 gives -497; the order rises with the index and stays negative below 500.
    _sortingOrder = _clubIndex - 500;
    if (auto* renderer = Owner().GetComponentInChildren<engine::MeshRenderer>(true))
        renderer->GetMaterial().color = _color;
}

} // namespace games
