/*
 * Builds a demonstration scene entirely in code: a small 3D set and, over it, a canvas that shows
 * the interface controls at work. The scene manager is given a callback that builds the world
 * first and the interface second. A controller on the canvas root keeps the counters and the
 * status text; button, dropdown and back-key handlers reach it through references they check on
 * each call. A second component moves an object in a circle so that its trail has something to
 * draw.
 */
#include "shell/demo/DemoScene.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/LayerMask.h"
#include "engine/scene3d/LineRenderer.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/RenderSettings.h"
#include "engine/scene3d/TrailRenderer.h"
#include "engine/scene3d/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace app
{

namespace
{

using namespace engine;

// One constant serves both for naming the layer and for assigning the ground to it, so the two
// cannot drift apart.
constexpr int kGroundLayer = 8;

// Colours each pixel by the parity of its cell's column plus row. With size 64 and 8 cells a cell
// is 8 pixels wide: pixel (8, 0) is in column 1, row 0, the sum is odd and it gets the second
// colour. The number of cells must be from 1 to size, because the cell width is a divisor and must
// not become 0.
std::shared_ptr<Texture2D> Checker(int size, Color32 a, Color32 b, int cells)
{
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->name = "Checker";
    const int cell = size / cells;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel32(x, y, ((x / cell + y / cell) % 2 == 0) ? a : b);
    texture->Apply();
    return texture;
}

// A plain 8 by 8 sprite of one colour, standing in for icons in the dropdown and in the text line.
std::shared_ptr<Sprite> Swatch(Color32 color)
{
    auto sprite = Sprite::FromTexture(Texture2D::Filled(8, 8, color));
    sprite->name = "Swatch";
    return sprite;
}

// Fixes a row's height in a layout group by making the minimum equal to the preferred height, so
// the row asks for exactly that much.
LayoutElement* Height(SceneObject& object, float height)
{
    auto* element = object.AddComponent<LayoutElement>();
    element->preferredHeight = height;
    element->minHeight = height;
    element->flexibleHeight = 0.0f; // rows with expanding children would otherwise share the spare height
    return element;
}

void BuildWorld()
{
    LayerMask::SetLayerName(kGroundLayer, "Ground");
    // Comes before the fog values, which a later reset would discard, and keeps settings from an
    // earlier scene out of this one.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    // Linear fog begins at 20 and is complete at 80, so an object 50 away is half faded into the
    // fog colour.
    RenderSettings::fogStartDistance = 20.0f;
    RenderSettings::fogEndDistance = 80.0f;
    RenderSettings::fogColor = {0.72f, 0.84f, 0.95f, 1.0f};

    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 3.0f, -6.0f});
    // The direction is worked out from the camera's position, so the position has to be set first.
    cameraObject->GetTransform().LookAt({1.0f, 0.5f, 4.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Skybox;
    camera->fieldOfView = 55.0f;

    SceneObject* ground = Primitives::Create(PrimitiveType::Plane, "Ground");
    ground->SetLayer(kGroundLayer);
    ground->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    // Bound by reference, so that the texture is set on the renderer's material and not on a copy.
    Material& groundMaterial = ground->GetComponent<MeshRenderer>()->GetMaterial();
    groundMaterial.mainTexture = Checker(64, {70, 150, 70, 255}, {110, 190, 100, 255}, 8);

    SceneObject* ball = Primitives::Create(PrimitiveType::Sphere, "Sphere");
    // For a sphere of diameter 1, the scale of 1.5 gives a radius of 0.75. The centre is at that
    // same height, so the ball rests on the ground at y 0.
    ball->GetTransform().SetPosition({2.5f, 0.75f, 3.0f});
    ball->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    ball->GetComponent<MeshRenderer>()->GetMaterial().color = Color(0.9f, 0.2f, 0.15f, 1.0f);

    SceneObject* line = SceneObject::Create("Line");
    auto* lineRenderer = line->AddComponent<LineRenderer>();
    // All points lie 0.05 above the ground plane, because at y 0 the line would share its depth
    // with the plane and flicker.
    lineRenderer->SetPositions({{-1.0f, 0.05f, 0.0f}, {1.0f, 0.05f, 4.0f}, {4.0f, 0.05f, 8.0f}});
    lineRenderer->SetWidth(0.2f, 0.2f);
    lineRenderer->SetColors(Color(1.0f, 0.9f, 0.1f, 1.0f), Color(1.0f, 0.6f, 0.0f, 1.0f));

    SceneObject* trail = SceneObject::Create("Trail");
    // A trail is drawn from movement, so without the orbit component this object would leave none.
    trail->AddComponent<DemoOrbit>();
    auto* trailRenderer = trail->AddComponent<TrailRenderer>();
    trailRenderer->time = 2.0f;
    trailRenderer->minVertexDistance = 0.05f;
    trailRenderer->widthMultiplier = 0.35f;
    // The curve is scaled by the multiplier: the width goes from 0.35 down to 0.35 × 0.2 = 0.07
    // along the trail.
    trailRenderer->widthCurve = FloatCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
    trailRenderer->colorGradient = Gradient::Between(Color(0.2f, 0.9f, 1.0f, 1.0f), Color(0.2f, 0.4f, 1.0f, 0.3f));
}

// Siblings created later are drawn on top, so the order of creation under the root matters: the
// covered button, then the panel, then the watermark.
void BuildInterface()
{
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    // Weighs width and height equally when scaling. At 1920 by 1080 both ratios to the reference
    // are 1.5, and so is the scale; on other aspect ratios the result lies between the two.
    scaler->matchWidthOrHeight = 0.5f;
    SceneObject& root = canvas->Owner();
    auto* controller = root.AddComponent<DemoController>();

    // A button the panel is drawn over: pointer rays stop at the panel, so it is never clicked.
    Button* covered = DefaultControls::CreateButton("Covered", &root, "Under the panel");
    auto* coveredRect = covered->GetComponent<RectTransform>();
    coveredRect->anchorMin = coveredRect->anchorMax = {0.0f, 0.5f};
    // The panel spans x from 10 to 570, so an offset of 200 from the left edge puts the button
    // beneath it.
    coveredRect->anchoredPosition = {200.0f, 0.0f};

    // The controls in a column on the left; the 3D set shows on the right.
    Image* panel = DefaultControls::CreatePanel("Panel", &root);
    panel->color = Color(0.08f, 0.1f, 0.14f, 0.85f);
    auto* panelRect = panel->GetComponent<RectTransform>();
    panelRect->anchorMin = {0.0f, 0.0f};
    panelRect->anchorMax = {0.0f, 1.0f};
    panelRect->pivot = {0.0f, 0.5f};
    // The anchors stretch the panel vertically, so the height is relative: -20 leaves 10 free at
    // the top and at the bottom. Horizontally both anchors are at 0, so 560 is the actual width.
    panelRect->sizeDelta = {560.0f, -20.0f};
    panelRect->anchoredPosition = {10.0f, 0.0f};
    auto* column = panel->Owner().AddComponent<VerticalLayoutGroup>();
    column->padding = {12, 12, 10, 10};
    column->spacing = 4.0f;
    // Keeps spare height from being shared out among the rows. The twelve rows need 500 plus 44 of
    // spacing, which fits the 680 left inside the padding at the reference resolution.
    column->childForceExpandHeight = false;
    SceneObject& panelObject = panel->Owner();

    Text* title = DefaultControls::CreateText("Title", &panelObject,
                                              "<color=#ffcc33>Morvane</color> <size=22>interface demo</size>");
    title->fontSize = 28;
    title->color = Color::White();
    Height(title->Owner(), 36.0f);

    SceneObject* greetings = &DefaultControls::CreateRect("Greetings", &panelObject)->Owner();
    auto* grid = greetings->AddComponent<GridLayoutGroup>();
    // Two cells of 265 and a gap of 6 make 536, which is the panel's 560 less the padding of 12 on
    // each side.
    grid->cellSize = {265.0f, 26.0f};
    grid->spacing = {6.0f, 2.0f};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    // Four rows of 26 with three gaps of 2 need 110; counting 28 per row gives 112.
    Height(*greetings, 4 * 28.0f);
    const char* const languages[] = {"English", "Japanese", "Korean", "Chinese",
                                     "German",  "Spanish",  "French", "Italian"};
    for (int i = 0; i < 8; ++i)
    {
        // The index pairs each name with its greeting, so both arrays must keep the same order and
        // have at least eight entries.
        Text* text = DefaultControls::CreateText(languages[i], greetings, DemoScene::kGreetings[i]);
        text->fontSize = 20;
        text->color = Color(0.92f, 0.95f, 1.0f, 1.0f);
        // Lets a long greeting shrink from 20 down to 12 to stay inside its cell.
        text->resizeTextForBestFit = true;
        text->resizeTextMinSize = 12;
        text->resizeTextMaxSize = 20;
    }

    Button* button = DefaultControls::CreateButton("Button", &panelObject, "Press me");
    Height(button->Owner(), 34.0f);
    Text* status = DefaultControls::CreateText("Status", &panelObject, "Clicks: 0");
    status->color = Color(0.7f, 1.0f, 0.7f, 1.0f);
    status->fontSize = 18;
    Height(status->Owner(), 24.0f);
    controller->status = status;
    // The handlers capture this reference instead of the raw pointer and test it on each call, so
    // an event that arrives after the controller is gone does nothing.
    const Ref<DemoController> demo(controller);
    button->onClick.AddListener(
        [demo]()
        {
            // Increments before the text is made, so the first press shows 1.
            if (DemoController* c = demo.Get())
                c->ShowStatus("Clicks: " + std::to_string(++c->clicks));
        });

    SceneObject* toggles = &DefaultControls::CreateRect("Toggles", &panelObject)->Owner();
    auto* row = toggles->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 8.0f;
    Height(*toggles, 24.0f);
    auto* group = toggles->AddComponent<ToggleGroup>();
    for (const char* name : {"Driver", "Iron", "Wedge"})
    {
        Toggle* toggle = DefaultControls::CreateToggle(name, toggles, name);
        // The conversion to std::string compares the characters, not the pointers. The state is
        // set without raising a change event and before the toggle joins the group, so the group
        // starts with just one toggle on.
        toggle->SetIsOnWithoutNotify(std::string(name) == "Driver");
        toggle->SetGroup(group);
    }
    Toggle* sound = DefaultControls::CreateToggle("Sound", &panelObject, "Sound");
    Height(sound->Owner(), 24.0f);

    Slider* slider = DefaultControls::CreateSlider("Slider", &panelObject);
    slider->SetValueWithoutNotify(0.6f);
    Height(slider->Owner(), 24.0f);

    Dropdown* dropdown = DefaultControls::CreateDropdown("Dropdown", &panelObject);
    // The vector type is spelled out because a bare braced list would not say which kind of option
    // is meant.
    dropdown->AddOptions(std::vector<Dropdown::OptionData>{{"Range", Swatch({90, 170, 90, 255})},
                                                           {"Practice", Swatch({90, 140, 220, 255})},
                                                           {"Challenge", Swatch({220, 140, 60, 255})}});
    Height(dropdown->Owner(), 30.0f);
    dropdown->onValueChanged.AddListener(
        [demo, dropdown = Ref<Dropdown>(dropdown)](int value)
        {
            // The value is used as an index without a range check, so the options must not be
            // shortened while an old index can still arrive. Choosing index 1 shows "Choice:
            // Practice".
            if (DemoController* c = demo.Get(); c != nullptr && dropdown)
                c->ShowStatus("Choice: " + dropdown->options[static_cast<std::size_t>(value)].text);
        });

    InputField* input = DefaultControls::CreateInputField("InputField", &panelObject, "Player name");
    input->characterLimit = 16;
    Height(input->Owner(), 30.0f);

    ScrollRect* scroll = DefaultControls::CreateScrollView("ScrollView", &panelObject, {0.0f, 90.0f});
    Height(scroll->Owner(), 90.0f);
    SceneObject& content = scroll->content->Owner();
    auto* list = content.AddComponent<VerticalLayoutGroup>();
    list->childForceExpandHeight = false;
    list->padding = {6, 6, 4, 4};
    auto* fitter = content.AddComponent<ContentSizeFitter>();
    // Lets the content grow to the height of its entries. Eight lines of size 16 take at least
    // 128, more than the 90 of the view, so there is something to scroll.
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 1; i <= 8; ++i)
    {
        // The distances are generated: entry 1 reads 157 yd and entry 8 reads 206 yd.
        Text* entry =
            DefaultControls::CreateText("Shot " + std::to_string(i), &content,
                                        "Shot " + std::to_string(i) + ": " + std::to_string(150 + 7 * i) + " yd");
        entry->fontSize = 16;
        entry->color = Color::White();
    }

    SceneObject* gauges = &DefaultControls::CreateRect("Gauges", &panelObject)->Owner();
    auto* gaugeRow = gauges->AddComponent<HorizontalLayoutGroup>();
    gaugeRow->spacing = 10.0f;
    // Both width settings are off so that the gauges keep their 48 by 48 shape and the video its
    // 86, instead of being stretched over the row.
    gaugeRow->childForceExpandWidth = false;
    gaugeRow->childControlWidth = false;
    Height(*gauges, 48.0f);
    for (int i = 0; i < 3; ++i)
    {
        Image* gauge = DefaultControls::CreateImage("Gauge " + std::to_string(i), gauges, {48.0f, 48.0f});
        gauge->type = Image::Type::Filled;
        gauge->fillMethod = i == 0   ? Image::FillMethod::Radial360
                            : i == 1 ? Image::FillMethod::Horizontal
                                     : Image::FillMethod::Vertical;
        // The three gauges are filled to 0.35, 0.6 and 0.85, so each fill method is seen partly
        // filled.
        gauge->SetFillAmount(0.35f + 0.25f * static_cast<float>(i));
        gauge->color = Color(0.3f + 0.3f * i, 0.8f, 0.4f, 1.0f);
    }
    SceneObject* video = &DefaultControls::CreateRect("Video", gauges, {86.0f, 48.0f})->Owner();
    auto* player = video->AddComponent<VideoPlayer>();
    // The player is added first because the image takes its texture from it.
    video->AddComponent<RawImage>()->texture = player->GetTexture();

    Text* sprites = DefaultControls::CreateText("Icons", &panelObject, "Offline <sprite=0> 8  <sprite=1> 3");
    sprites->fontSize = 18;
    sprites->color = Color::White();
    // The number in a sprite tag is the index into this list: 0 is the red swatch, 1 the light
    // blue one.
    sprites->spriteAsset = {Swatch({230, 80, 80, 255}), Swatch({80, 200, 230, 255})};
    Height(sprites->Owner(), 24.0f);

    // A faded overlay that lets the pointer through to what lies under it.
    Text* watermark = DefaultControls::CreateText("Watermark", &root, "DEMO", {300.0f, 60.0f});
    auto* watermarkRect = watermark->GetComponent<RectTransform>();
    watermarkRect->anchorMin = watermarkRect->anchorMax = {1.0f, 0.0f};
    watermarkRect->pivot = {1.0f, 0.0f};
    // Anchor and pivot are both the bottom right corner, so the offset moves the text 20 inwards
    // from each edge.
    watermarkRect->anchoredPosition = {-20.0f, 20.0f};
    watermark->fontSize = 48;
    watermark->alignment = TextAnchor::LowerRight;
    watermark->color = Color::White();
    auto* fade = watermark->Owner().AddComponent<CanvasGroup>();
    fade->alpha = 0.6f;
    fade->blocksRaycasts = false;
}

} // namespace

void DemoScene::Register(engine::SceneManager& scenes)
{
    // The callback ignores the scene it is given, since the build functions create their objects
    // themselves.
    scenes.Register(kName, kBuildIndex, [](engine::Scene&) { Build(); });
}

void DemoScene::Build()
{
    BuildWorld();
    BuildInterface();
}

// Without a status label the text is dropped, but the callers' counters have advanced by then.
void DemoController::ShowStatus(const std::string& text)
{
    if (engine::Text* label = status.Get())
        label->text = text;
}

void DemoController::OnEnable()
{
    // Without an event system nothing is subscribed. The returned id is kept because it is what
    // ends the subscription when the component is disabled.
    if (engine::EventSystem* events = engine::EventSystem::Current())
        _backSubscription = events->BackKeyPressed.Subscribe(
            [self = engine::Ref<DemoController>(this)]()
            {
                if (DemoController* c = self.Get())
                    c->ShowStatus("Back: " + std::to_string(++c->backPresses));
            });
}

void DemoController::OnDisable()
{
    if (engine::EventSystem* events = engine::EventSystem::Existing())
        events->BackKeyPressed.Unsubscribe(_backSubscription);
    // Forgets the id so that a subscription already ended is not ended again.
    _backSubscription = 0;
}

void DemoOrbit::Update()
{
    // The angle comes from the total game time, not from a sum of frame steps, so it does not
    // depend on the frame rate and gathers no error. At 90 degrees per second, 2 seconds give 180
    // degrees, which puts the object at centerX - radius and centerZ.
    const float angle = engine::Time::GameTime() * degreesPerSecond * engine::Mathf::Deg2Rad;
    GetTransform().SetPosition(
        {centerX + radius * engine::Mathf::Cos(angle), height, centerZ + radius * engine::Mathf::Sin(angle)});
}

} // namespace app
