/*
 * Assembles the scene objects, materials and UI views of the practice targets, and wires them
 * together through plain pointers. Build runs the helpers in turn: the fairway field in the world
 * first, then the green placer, then the canvas with banner, distance readout and offline panel,
 * and last the settings panels. The dog-leg material is the main shared state: the drawn square
 * and the shape test hold the same object, so a value written once reaches both. Most target
 * visuals start hidden and wait for their views to show them.
 */
#include "games/practice/area/PracticeTargetsBuilder.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/practice/area/PracticeFieldTextures.h"
#include "games/practice/fairways/DogTargetHelper.h"
#include "games/practice/fairways/FairwaysOfflineView.h"
#include "games/practice/fairways/GolfFieldFairwaysView.h"
#include "games/practice/greens/DistanceToTargetView.h"
#include "games/practice/greens/GreenTargetView.h"
#include "games/practice/settings/FairwaysSettingsView.h"
#include "games/practice/settings/PracticeGreensSettingsView.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "simulation/range/DashedCenterLine.h"
#include "simulation/range/GreensDetectService.h"
#include "simulation/range/HitMissView.h"
#include "simulation/range/OfflinePanelTargetView.h"
#include "simulation/range/RangeEnvironment.h"
#include "simulation/range/RangeLayout.h"

namespace games::practice
{

namespace
{

using engine::SceneObject;
using engine::Vector2;
namespace widgets = app::ShellWidgets;

/// The dog-leg square's centre down the range: where the bend column's local zero lies.
constexpr float kDogTargetCentreZ = -GolfFieldFairwaysView::DogTargetColumnZeroPosZ;
constexpr int kDogTargetRenderQueue = 3010;
constexpr float kOfflinePanelHeight = 300.0f;

// The renderer takes the caller's material itself, not a copy, so values the caller sets on it
// later also reach the mesh.
SceneObject* MeshObject(const std::string& name, SceneObject* parent, engine::PrimitiveType type,
                        std::shared_ptr<engine::Material> material)
{
    SceneObject* object = SceneObject::Create(name, parent);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Primitive(type);
    object->AddComponent<engine::MeshRenderer>()->sharedMaterial = std::move(material);
    return object;
}

// Builds two things for one view: the pair of ground materials it can swap between, and the
// dog-leg target with its bend column. The shape helper goes back through the reference parameter,
// because Build also needs it for the green detection.
GolfFieldFairwaysView* BuildField(const simulation::RangeEnvironment& range, DogTargetHelper*& helper)
{
    SceneObject* object = SceneObject::Create("GolfFieldFairways");
    auto* view = object->AddComponent<GolfFieldFairwaysView>();
    view->_normalField = range.greens;
    // Without a ground, or with one that has no mesh renderer, the view's renderer and both ground
    // materials are left unset.
    if (range.ground != nullptr)
        if (auto* renderer = range.ground->GetComponent<engine::MeshRenderer>())
        {
            view->_groundRenderer = renderer;
            view->_normalGroundMaterial = renderer->sharedMaterial;
            // A copy, because the renderer's own material is kept as the normal ground. Changing
            // the texture on the shared one would turn both looks into rough.
            auto rough = std::make_shared<engine::Material>(*renderer->sharedMaterial);
            rough->name = "RoughGround";
            rough->mainTexture = PracticeFieldTextures::RoughGround();
            view->_fairwayGroundMaterial = rough;
        }

    // The dog-leg square: u = 0 at x = -64.34, v = 0 at the tee line's z = 0, 365.76 m across.
    SceneObject* dogTarget = SceneObject::Create("DogTarget");
    // Moves the object half a square, 182.88 m, to the right of the u = 0 edge, so the column's
    // local x = 0 is the middle line, u = 0.5.
    dogTarget->GetTransform().SetPosition(
        {simulation::GreensDetectService::DogTargetXZeroPos + DogLegParams::kFieldSize / 2.0f,
         PracticeTargetsBuilder::kDogTargetHeight, kDogTargetCentreZ});
    auto material = std::make_shared<engine::Material>("DogTarget");
    // The texture is only allocated here; the dog-leg shape is not painted into it yet.
    auto texture = std::make_shared<engine::Texture2D>(PracticeFieldTextures::kFairwayTextureSize,
                                                       PracticeFieldTextures::kFairwayTextureSize);
    texture->name = "DogTarget";
    // Clamping keeps filtering at the square's edge from mixing in pixels of the opposite edge.
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    material->mainTexture = texture;
    material->renderMode = engine::MaterialRenderMode::Transparent;
    material->renderQueue = kDogTargetRenderQueue;
    material->cullBackFaces = false;
    // Border and margins are fixed here for the range. Width, start offset and first-leg length
    // are not set yet, so the shape has no real size until a fairway is written into the material.
    material->SetFloat(DogLegParams::kBorderTextureWidth, PracticeTargetsBuilder::kBorderTextureWidth);
    material->SetFloat(DogLegParams::kTargetHorizontalLimit, PracticeTargetsBuilder::kTargetHorizontalLimit);
    material->SetFloat(DogLegParams::kTargetVerticalLimit, PracticeTargetsBuilder::kTargetVerticalLimit);
    // Starts at the small offset instead of zero, since the shape test takes the cotangent of this
    // angle.
    material->SetFloat(DogLegParams::kAngle, DogLegParams::kAngleOffset);
    SceneObject* surface = MeshObject("Surface", dogTarget, engine::PrimitiveType::Quad, material);
    // Lays the upright quad flat on the ground; with back faces drawn too, it shows from above and
    // below.
    surface->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // Takes the parent's own z out again, so the surface's centre lands at world z = 182.88 and
    // the square covers 0 to 365.76 whatever the column's zero is.
    surface->GetTransform().SetLocalPosition({0.0f, 0.0f, DogLegParams::kFieldSize / 2.0f - kDogTargetCentreZ});
    surface->GetTransform().SetLocalScale({DogLegParams::kFieldSize, DogLegParams::kFieldSize, 1.0f});
    helper = dogTarget->AddComponent<DogTargetHelper>();
    // The same material the surface draws with. A copy here would let the hit test drift away from
    // the visible fairway.
    helper->_material = material;

    // A striped flag pole on the tee line at the bend.
    SceneObject* column = SceneObject::Create("BendColumn", dogTarget);
    auto pole = std::make_shared<engine::Material>("BendColumn");
    pole->color = {0.92f, 0.22f, 0.18f, 1.0f};
    SceneObject* poleObject = MeshObject("Pole", column, engine::PrimitiveType::Cylinder, pole);
    poleObject->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    poleObject->GetTransform().SetLocalScale({0.25f, 2.0f, 0.25f});
    auto flag = std::make_shared<engine::Material>("BendFlag");
    flag->color = {0.98f, 0.96f, 0.9f, 1.0f};
    flag->cullBackFaces = false;
    SceneObject* flagObject = MeshObject("Flag", column, engine::PrimitiveType::Quad, flag);
    // The unit quad is scaled to 1.6 wide, so around x = 0.9 it reaches from 0.1 to 1.7 and hangs
    // to one side of the pole.
    flagObject->GetTransform().SetLocalPosition({0.9f, 3.4f, 0.0f});
    flagObject->GetTransform().SetLocalScale({1.6f, 1.0f, 1.0f});
    column->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});

    view->_dogTarget = dogTarget;
    view->_bendColumn = column;
    // The column is switched off on its own as well as through its parent, so showing the dog-leg
    // target does not bring up the bend column by itself.
    column->SetActive(false);
    dogTarget->SetActive(false);
    return view;
}

// Builds the banner as two plates in one rectangle and an animator whose states choose between
// them. The group starts at alpha 0, so nothing is seen until the view raises it.
simulation::HitMissView* BuildBanner(SceneObject& canvas)
{
    SceneObject& banner = engine::DefaultControls::CreateRect("HitMissView", &canvas)->Owner();
    widgets::Place(banner, {0.5f, 0.7f}, {0.0f, 0.0f}, {360.0f, 110.0f});
    auto* group = banner.AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    // A banner only shows: it never takes a click meant for the HUD below it.
    group->blocksRaycasts = false;
    // Both plates are stretched over the same area, so they would cover each other if active
    // together; each starts inactive. The names must match those the animator states look up
    // below.
    for (const auto& [name, key, colour] : {std::tuple{"Hit", "PracticeGreens_HitBanner", widgets::Success()},
                                            std::tuple{"Miss", "PracticeGreens_MissBanner", widgets::Warning()}})
    {
        engine::Image& plate = widgets::Panel(name, banner, colour);
        plate.raycastTarget = false;
        widgets::Stretch(plate.Owner());
        engine::Text& label = widgets::Label("Label", plate.Owner(), "", 64, engine::Color::White());
        app::ExtensionsMethods::SetLocalizedText(label, key);
        label.alignment = engine::TextAnchor::MiddleCenter;
        widgets::Stretch(label.Owner());
        plate.Owner().SetActive(false);
    }
    // Each state shows its own plate.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "HitMiss";
    controller->defaultState = "Idle";
    // Makes the callback for one state. It keeps only the pointer to the name, which stays valid
    // because string literals are passed in.
    const auto show = [](const char* shown)
    {
        return [shown](engine::Animator& animator, float)
        {
            // Visits both plates on each call, so entering one state also turns the other state's
            // plate off. For "Hit" the Hit plate goes on and the Miss plate off.
            for (const char* name : {"Hit", "Miss"})
                if (SceneObject* plate = animator.Owner().FindChild(name))
                    plate->SetActive(std::string_view(name) == shown);
        };
    };
    controller->states = {
        {"Idle", 0.0f, false, show("")}, {"Hit", 0.0f, false, show("Hit")}, {"Miss", 0.0f, false, show("Miss")}};
    auto* animator = banner.AddComponent<engine::Animator>();
    animator->controller = controller;
    auto* view = banner.AddComponent<simulation::HitMissView>();
    view->_animator = animator;
    view->_cGroup = group;
    return view;
}

// The view sits on the plate it controls, and that plate starts inactive, so the readout stays
// hidden until the plate is activated.
DistanceToTargetView* BuildDistanceView(SceneObject& canvas)
{
    engine::Image& plate = widgets::Panel("DistanceToTargetView", canvas, widgets::SurfaceRaised());
    widgets::Place(plate.Owner(), {0.5f, 1.0f}, {0.0f, -90.0f}, {180.0f, 64.0f});
    plate.raycastTarget = false;
    engine::Text& text = widgets::Label("Distance", plate.Owner(), "", 40, widgets::TextPrimary());
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    widgets::Stretch(text.Owner());
    auto* view = plate.Owner().AddComponent<DistanceToTargetView>();
    view->_text = &text;
    plate.Owner().SetActive(false);
    return view;
}

// Builds a small map of the range at the left edge, 180 by 300 units, with the tee at its bottom
// centre. The fairway and target views share the panel object, and both go to the holder.
void BuildOfflinePanel(SceneObject& canvas, hud::GameUIHolder& holder)
{
    // An invisible frame: only its greens and fairway draw, and none of it takes clicks.
    engine::Image& panel = widgets::Panel("OfflinePanel", canvas, {0.0f, 0.0f, 0.0f, 0.0f});
    panel.raycastTarget = false;
    engine::RectTransform& area =
        widgets::Place(panel.Owner(), {0.0f, 0.5f}, {20.0f, 0.0f}, {kOfflinePanelHeight * 0.6f, kOfflinePanelHeight});

    // The fairway square spans 365.76 display units of the panel's 350.
    engine::Image* fairway = engine::DefaultControls::CreateImage("FairwayImage", &panel.Owner());
    // Puts the square on the same scale as the panel's distances: 300 * 365.76 / 350 is about
    // 313.5 units, slightly taller than the panel and wider than its 180.
    const float side =
        kOfflinePanelHeight * FairwaysOfflineView::FieldSize / simulation::OfflinePanelTargetView::MaxDistance;
    engine::RectTransform* fairwayRect = fairway->Owner().GetComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the full size. Anchor and pivot at the bottom
    // centre put the square's near edge on the panel's lower edge and let it grow upward.
    fairwayRect->anchorMin = fairwayRect->anchorMax = {0.5f, 0.0f};
    fairwayRect->pivot = {0.5f, 0.0f};
    fairwayRect->anchoredPosition = {0.0f, 0.0f};
    fairwayRect->sizeDelta = {side, side};
    fairway->raycastTarget = false;
    auto* fairwayView = panel.Owner().AddComponent<FairwaysOfflineView>();
    fairwayView->_fairwayImage = fairway;
    (void)fairwayView->Material();
    fairway->Owner().SetActive(false);

    auto* targets = panel.Owner().AddComponent<simulation::OfflinePanelTargetView>();
    targets->_panelArea = &area;
    for (int index = 0; index < kFieldCount; ++index)
    {
        const PracticeAreaFieldType field = FromIndexToPracticeAreaField(index);
        engine::Image* sprite =
            engine::DefaultControls::CreateImage("Target" + std::string(FieldName(field)), &panel.Owner());
        sprite->sprite = engine::Sprite::FromTexture(PracticeFieldTextures::GreenMask(field));
        sprite->raycastTarget = false;
        auto* rect = sprite->Owner().GetComponent<engine::RectTransform>();
        // The same bottom-centre origin as the fairway image, so sprites and fairway are placed
        // from one point.
        rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
        sprite->Owner().SetActive(false);
        // Pushed in index order, so the sprite at position i belongs to the field that index i
        // converts to. Reordering the loop would show the wrong green.
        targets->_targetSprites.push_back(&sprite->Owner());
    }
    holder.OfflinePanelTargetView_ = targets;
    holder.FairwaysOfflineView_ = fairwayView;
}

} // namespace

// Expects a range whose ground, green detection, pin and centre line are already filled in.
// Ground, detection and centre line may be null, and their wiring is then skipped.
PracticeTargets PracticeTargetsBuilder::Build(const simulation::RangeEnvironment& range, hud::GameUIHolder& holder)
{
    PracticeTargets built;
    // Must come first: this call fills dogTargetHelper, which the green detection receives next.
    built.fieldView = BuildField(range, built.dogTargetHelper);
    if (range.greensDetect != nullptr)
        range.greensDetect->_dogTargetHelper = built.dogTargetHelper;

    SceneObject* placer = SceneObject::Create("GreenTargetView");
    built.greenTargetView = placer->AddComponent<GreenTargetView>();
    built.greenTargetView->_drivingPin = range.drivingPin;

    // Below the range's own canvas: the screens shown over the range cover the targets' views.
    SceneObject& canvas = widgets::CreateCanvas("PracticeTargetsCanvas", 9);
    built.canvas = &canvas;
    holder.HitMissView_ = BuildBanner(canvas);
    holder.DistanceToTargetView_ = BuildDistanceView(canvas);
    BuildOfflinePanel(canvas, holder);

    // A separate canvas at 20 against 9 keeps the settings panels in front of the banner, readout
    // and offline panel.
    SceneObject& panels = widgets::CreateCanvas("PracticeAreaPanelsCanvas", 20);
    built.panelsCanvas = &panels;
    built.greensSettings = PracticeGreensSettingsView::Build(
        engine::DefaultControls::CreateRect("PracticeGreensSettingsView", &panels)->Owner());
    built.fairwaysSettings =
        FairwaysSettingsView::Build(engine::DefaultControls::CreateRect("FairwaysSettingsView", &panels)->Owner());

    holder.GolfFieldFairwaysView_ = built.fieldView;
    holder.GreenTargetView_ = built.greenTargetView;
    holder.PracticeGreensSettingsView_ = built.greensSettings;
    holder.FairwaysSettingsView_ = built.fairwaysSettings;
    // The centre line is linked only when both the settings view and the line exist; otherwise the
    // settings get no object to control.
    if (hud::GameSettings* settings = holder.GameSettingsView(); settings != nullptr && range.centerLine != nullptr)
        settings->SetCenterlineObject(&range.centerLine->Owner());
    return built;
}

} // namespace games::practice
