/*
 * Builds the scenery of the challenges from coloured boxes and materials: fairway boundary lines,
 * billboards and the colours of the target rings. LongDriveMarkupView creates one markup per
 * width, all hidden, and SetMarkup shows the one that matches. It also listens for changes of the
 * distance unit and rescales its root, so the markups need not be rebuilt. The billboards are
 * built once at a fixed place. TargetRingMaterials owns a plain and a lit material per ring and
 * swaps them on the ring objects.
 */
#include "games/challenges/range/ChallengeFieldContent.h"

#include "app/settings/UnitsConverter.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/MeshRenderer.h"
#include "games/challenges/ChallengeScoring.h"
#include "simulation/range/RangeLayout.h"

#include <string>

namespace games::challenges
{

namespace
{

// The two factors cancel out: geometry built in yards with the first and scaled by the second
// measures the same number of metres.
constexpr float kMetresPerYard = 0.9144f;
constexpr float kYardsPerMetre = 1.09361f;

// Each call makes a new material, so objects that should share one must be handed the same
// pointer, as BuildMarkup does for its lines and posts.
std::shared_ptr<engine::Material> Colour(const std::string& name, engine::Color color)
{
    auto material = std::make_shared<engine::Material>(name);
    material->color = color;
    return material;
}

// Position and scale are local to the parent, so scaling or moving the root carries the boxes
// along.
engine::SceneObject* Box(const std::string& name, engine::SceneObject* parent, engine::Vector3 position,
                         engine::Vector3 scale, std::shared_ptr<engine::Material> material)
{
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    object->AddComponent<engine::MeshRenderer>()->sharedMaterial = std::move(material);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalScale(scale);
    return object;
}

/// Boundary lines on both sides of a fairway `widthYards` wide, 300 yards long around the view's
/// origin, with a post every 25 yards; built in yards turned into metres.
engine::SceneObject* BuildMarkup(engine::SceneObject* parent, int widthYards, engine::Color color)
{
    engine::SceneObject* markup = engine::SceneObject::Create(std::to_string(widthYards) + "yardsMarkup", parent);
    const auto line = Colour("MarkupLine", color);
    const auto post = Colour("MarkupPost", {1.0f, 1.0f, 1.0f, 1.0f});
    // Distance from the centre line to each side: for a width of 50 it is 25 yards, or 22.86
    // metres.
    const float half = static_cast<float>(widthYards) * 0.5f * kMetresPerYard;
    const float length = 300.0f * kMetresPerYard;
    for (const float side : {-1.0f, 1.0f})
    {
        // Centred 20 yards before the origin, so the 300 yards run from -170 to 130.
        Box(side < 0.0f ? "LeftLine" : "RightLine", markup, {side * half, 0.03f, -20.0f * kMetresPerYard},
            {0.35f, 0.02f, length}, line);
        // The last post stands at 125, which gives twelve on each side. A post is 1.2 high and
        // centred at 0.6, so its foot is at height 0.
        for (int yards = -150; yards <= 130; yards += 25)
            Box("Post", markup, {side * half, 0.6f, static_cast<float>(yards) * kMetresPerYard}, {0.15f, 1.2f, 0.15f},
                post);
    }
    // Hidden until SetMarkup picks a width.
    markup->SetActive(false);
    return markup;
}

} // namespace

LongDriveMarkupView* LongDriveMarkupView::Create()
{
    engine::SceneObject* root = engine::SceneObject::Create("LongDriveMarkups");
    root->GetTransform().SetPosition({simulation::RangeLayout::kTeeX, 0.0f, _originZOffset});
    engine::SceneObject* narrow = BuildMarkup(root, 50, {0.9f, 0.25f, 0.2f, 1.0f});
    engine::SceneObject* middle = BuildMarkup(root, 75, {1.0f, 0.8f, 0.15f, 1.0f});
    engine::SceneObject* wide = BuildMarkup(root, 100, {0.95f, 0.95f, 0.95f, 1.0f});
    auto* view = root->AddComponent<LongDriveMarkupView>();
    view->_50yardsMarkup = narrow;
    view->_75yardsMarkup = middle;
    view->_100yardsMarkup = wide;
    // Brings scale and z offset in line with the current unit at once, whether or not Awake has
    // done so already; a second call changes nothing.
    view->ApplyUnits();
    return view;
}

void LongDriveMarkupView::Awake()
{
    // The callback holds a checked reference instead of a bare pointer, so a units change that
    // arrives after the view is gone does nothing.
    _unitsHandle = app::UnitsConverter::Instance().OnUnitsChanged.Subscribe(
        [self = engine::Ref<LongDriveMarkupView>(this)]
        {
            if (LongDriveMarkupView* live = self.Get())
                live->ApplyUnits();
        });
    ApplyUnits();
}

// A handle of 0 means no subscription. Resetting it keeps a second call from unsubscribing again.
void LongDriveMarkupView::OnDestroy()
{
    if (_unitsHandle != 0)
        app::UnitsConverter::Instance().OnUnitsChanged.Unsubscribe(_unitsHandle);
    _unitsHandle = 0;
}

// Sets scale and offset from fixed values instead of multiplying the current ones, so repeated
// calls don't add up. With metric on, the half width of 22.86 becomes 25 metres and the z offset
// goes from 200 to about 218.7.
void LongDriveMarkupView::ApplyUnits()
{
    const float s = app::UnitsConverter::Instance().IsMetricsEnabled() ? kYardsPerMetre : 1.0f;
    engine::Transform& transform = Owner().GetTransform();
    transform.SetLocalScale({s, s, s});
    const engine::Vector3 position = transform.LocalPosition();
    transform.SetLocalPosition({position.x, position.y, _originZOffset * s});
}

// Sets all three each time, so at most one stays visible; a width other than these hides them all.
void LongDriveMarkupView::SetMarkup(int width)
{
    if (engine::SceneObject* markup = _50yardsMarkup.Get())
        markup->SetActive(width == 50);
    if (engine::SceneObject* markup = _75yardsMarkup.Get())
        markup->SetActive(width == 75);
    if (engine::SceneObject* markup = _100yardsMarkup.Get())
        markup->SetActive(width == 100);
}

// Checks the narrowest markup first and returns the first one that is switched on.
int LongDriveMarkupView::ShownWidth() const
{
    const std::array<std::pair<int, const engine::Ref<engine::SceneObject>*>, 3> markups{
        {{50, &_50yardsMarkup}, {75, &_75yardsMarkup}, {100, &_100yardsMarkup}}};
    for (const auto& [width, markup] : markups)
        if (const engine::SceneObject* live = markup->Get(); live != nullptr && live->ActiveSelf())
            return width;
    return 0;
}

// Destroys the scene object that carries the view, not just the component, so the markups beneath
// it go too.
void LongDriveMarkupView::DestroyView() { engine::Destroy(&Owner()); }

LongDriveBigboardsView* LongDriveBigboardsView::Create()
{
    engine::SceneObject* root = engine::SceneObject::Create("LongDriveChallengeBigboards");
    // Three boards on posts behind the far end of the fairway, facing the tee.
    const std::array<engine::Color, 3> faces{engine::Color{0.05f, 0.35f, 0.7f, 1.0f},
                                             engine::Color{0.95f, 0.95f, 0.95f, 1.0f},
                                             engine::Color{0.05f, 0.35f, 0.7f, 1.0f}};
    const auto post = Colour("BoardPost", {0.25f, 0.25f, 0.27f, 1.0f});
    for (int i = 0; i < 3; ++i)
    {
        // The boards stand at x -60, 0 and 60. Each is 40 wide, which leaves gaps of 20.
        const float x = static_cast<float>(i - 1) * 60.0f;
        // The outer two are set 25 closer to the tee than the middle one.
        const float z = i == 1 ? 0.0f : -25.0f;
        // The face is 12 high and centred at 9, so it begins at height 3, just where the posts
        // below it end.
        Box("BoardFace" + std::to_string(i), root, {x, 9.0f, z}, {40.0f, 12.0f, 0.6f},
            Colour("BoardFace", faces[static_cast<std::size_t>(i)]));
        for (const float side : {-15.0f, 15.0f})
            Box("BoardPost", root, {x + side, 1.5f, z}, {0.6f, 3.0f, 0.6f}, post);
    }
    auto* view = root->AddComponent<LongDriveBigboardsView>();
    view->_initPosition = {simulation::RangeLayout::kTeeX, 0.0f, 340.0f};
    root->GetTransform().SetPosition(view->_initPosition);
    return view;
}

// Puts the root back at the stored position, so a change to _initPosition before this point takes
// effect here.
void LongDriveBigboardsView::Start() { Owner().GetTransform().SetPosition(_initPosition); }

void LongDriveBigboardsView::DestroyView() { engine::Destroy(&Owner()); }

TargetRingMaterials TargetRingMaterials::Make()
{
    TargetRingMaterials materials;
    const std::array<engine::Color, 3> plain{engine::Color{1.0f, 0.85f, 0.1f, 1.0f},
                                             engine::Color{1.0f, 1.0f, 1.0f, 1.0f},
                                             engine::Color{0.9f, 0.2f, 0.15f, 1.0f}};
    const std::array<engine::Color, 3> glow{engine::Color{1.0f, 1.0f, 0.55f, 1.0f},
                                            engine::Color{0.55f, 1.0f, 0.55f, 1.0f},
                                            engine::Color{1.0f, 0.55f, 0.45f, 1.0f}};
    // Index i means the same ring in both arrays, which Apply relies on when it chooses between
    // them.
    for (std::size_t i = 0; i < 3; ++i)
    {
        materials.plain[i] = Colour("TargetRing" + std::to_string(i), plain[i]);
        materials.glow[i] = Colour("TargetRingGlow" + std::to_string(i), glow[i]);
    }
    return materials;
}

// Gives every ring its material anew, so the ring lit before turns plain without a separate reset.
// Value 1, for example, lights the second child and sets the first and third to plain.
void TargetRingMaterials::Apply(engine::SceneObject* rings, TARGET_RINGS ring) const
{
    if (rings == nullptr)
        return;
    // An enum variable can hold numbers outside its named values, so the range is checked before
    // anything is changed.
    const auto value = static_cast<int>(ring);
    if (value < 0 || value > static_cast<int>(TARGET_RINGS::OB_NOGLOW))
        return;
    const std::vector<engine::SceneObject*> children = rings->Children();
    // Depends on the order of the children, and leaves alone those after the third and those
    // without a renderer.
    for (std::size_t i = 0; i < children.size() && i < 3; ++i)
        if (auto* renderer = children[i]->GetComponent<engine::MeshRenderer>())
            renderer->sharedMaterial = static_cast<int>(i) == value ? glow[i] : plain[i];
}

} // namespace games::challenges
