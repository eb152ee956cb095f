/*
 * Draws real frames and checks single pixels, so that shaders, blur and layout are tested
 * together. The fixture creates an 800 x 480 offscreen surface, a renderer on it and a drawer
 * installed in the engine; without such a surface the tests are skipped. Captures and screenshots
 * are requested first and delivered while the next step is drawn. One test lays a popup over a
 * blurred screen, the other draws the ellipse, fill and arc widgets. Each also saves a PNG for
 * viewing.
 */
#include "app/overlays/MenuPopupUI.h"
#include "app/overlays/OverlayTemplates.h"
#include "app/overlays/UIData.h"
#include "app/screens/BlurManager.h"
#include "app/screens/BlurredBackground.h"
#include "app/screens/ScreenController.h"
#include "app/threading/ThreadingUtilities.h"
#include "app/widgets/animation/FillImageAnimation.h"
#include "app/widgets/drawing/CoordinateAxisTexture.h"
#include "app/widgets/drawing/EllipseData.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "app/widgets/drawing/ShaderImage.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/EngineTestSupport.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace rendering_tests
{

// An empty screen with a type of its own, because ShowScreen finds its target by type.
class BlurredScreen : public engine::Cloneable<BlurredScreen, app::UIScreen>
{
};

using app::ShellWidgets::Stretch;

/// Draws through a real offscreen GL surface; PNGs stay under the build folder as artefacts.
class OffscreenOverlayRenderingTest : public engine::testing::EngineTest
{
  protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 480;

    void SetUp() override
    {
        // Surface, renderer and drawer are created in this order because each works on the one
        // before; the destructor releases them in reverse.
        _surface = engine::OffscreenSurface::Create(kWidth, kHeight);
        // A skip in SetUp leaves out the test body, but TearDown and the destructor still run.
        // Both must therefore cope with an empty renderer and drawer.
        if (_surface == nullptr)
            GTEST_SKIP() << "no offscreen GL surface on this machine";
        _renderer = std::make_unique<engine::Renderer>(*_surface);
        _drawer = std::make_unique<engine::FrameDrawer>(*_renderer);
        // From here on a step of the engine also draws a frame, which the capture functions below
        // depend on.
        _drawer->Install(GetEngine());
        app::BlurManager::Reset();
        app::UIData::Reset();
    }

    void TearDown() override
    {
        // Comes first, so that no worker is still running when the shared state is reset.
        app::ThreadingUtilities::JoinAll();
        app::UIData::Reset();
        app::BlurManager::Reset();
    }

    ~OffscreenOverlayRenderingTest() override
    {
        // Done here and not left to the members, so that the order is explicit; the surface goes
        // last, as a member.
        _drawer.reset();
        _renderer.reset();
    }

    static std::filesystem::path ArtefactPath(const std::string& name)
    {
        const std::filesystem::path folder = std::filesystem::path(MORVANE_BINARY_DIR) / "test-artefacts";
        std::filesystem::create_directories(folder);
        return folder / name;
    }

    /// The frame drawn in the next step.
    std::shared_ptr<engine::Texture2D> CaptureFrame()
    {
        // The callback writes to this local, so it has to run within the one step below. If no
        // frame is delivered the result is null, which the tests assert on before reading pixels.
        std::shared_ptr<engine::Texture2D> frame;
        _drawer->RequestFrameTexture([&frame](std::shared_ptr<engine::Texture2D> texture) { frame = std::move(texture); });
        Step();
        return frame;
    }

    void SaveScreenshot(const std::string& name)
    {
        bool written = false;
        std::string error;
        const auto path = ArtefactPath(name);
        // The comma joins two assignments: the success flag and the reason, which becomes the
        // failure text below.
        _drawer->RequestScreenshot(path, [&](bool ok, const std::string& reason) { written = ok, error = reason; });
        Step();
        EXPECT_TRUE(written) << error;
        EXPECT_TRUE(std::filesystem::exists(path));
    }

    // The point is in screen pixels with y counted upwards from the bottom edge. Fractions are cut
    // off, not rounded.
    static engine::Color At(const engine::Texture2D& frame, engine::Vector2 screenPoint)
    {
        return frame.GetPixel(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
    }

    std::unique_ptr<engine::OffscreenSurface> _surface;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::FrameDrawer> _drawer;
};

TEST_F(OffscreenOverlayRenderingTest, PopupWithButtonsOverABlurredScreen)
{
    app::RegisterOverlayTemplates(GetEngine().Templates());
    auto* canvas = &engine::DefaultControls::CreateCanvas("MainCanvas")->Owner();
    canvas->SetTag("MainCanvas");
    // A menu behind: sharp colour bars and a title.
    const engine::Color bars[] = {{0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.2f, 0.35f, 0.9f, 1},
                                  {0.95f, 0.95f, 0.95f, 1}};
    // Four bars of 200 units with centres at -300, -100, 100 and 300 fill the width of 800 without
    // gaps. Their edges lie at x = 200, 400 and 600.
    for (int i = 0; i < 4; ++i)
    {
        auto* bar = engine::DefaultControls::CreateImage("Bar" + std::to_string(i), canvas, {200.0f, 480.0f});
        bar->color = bars[i];
        bar->GetComponent<engine::RectTransform>()->anchoredPosition = {-300.0f + 200.0f * static_cast<float>(i), 0.0f};
    }
    auto* title = engine::DefaultControls::CreateText("Title", canvas, "Driving range", {400.0f, 60.0f});
    title->fontSize = 40;
    title->GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, 180.0f};
    Steps(2);
    // Taken before the screen and popup exist. It serves both as the picture to be blurred and as
    // the reference for the edge comparison at the end.
    const auto sharp = CaptureFrame();
    ASSERT_NE(sharp, nullptr);

    // The screen over it, with its blurred background, then the shared overlays on top.
    auto* screenObject = engine::SceneObject::Create("BlurredScreen", canvas);
    Stretch(*screenObject);
    auto* screen = screenObject->AddComponent<BlurredScreen>();
    screen->SetAnimated(true);
    auto* blurObject = engine::SceneObject::Create("Blur", screenObject);
    Stretch(*blurObject);
    // Inactive while its components are added, so that nothing is displayed before the source
    // frame is set.
    blurObject->SetActive(false);
    blurObject->AddComponent<engine::RawImage>();
    auto* blur = blurObject->AddComponent<app::BlurredBackground>();
    // Only a bare pointer is passed, so `sharp` has to stay alive as long as the blur uses it.
    blur->SetSourceFrame(sharp.get());
    screenObject->SetActive(false);
    auto* controller = canvas->AddComponent<app::ScreenController>();
    engine::SceneObject::Create("Holder")->AddComponent<app::UIData>();

    // The screen placed above must be found and returned, not a second instance.
    ASSERT_EQ(controller->ShowScreen<BlurredScreen>(), screen);
    app::MenuPopupData::MenuPopupParams params;
    params.Header = "Firmware update";
    params.Content = "A new firmware version is ready for your unit.";
    // The handlers capture nothing and reach the popup through the static data, so they may
    // outlive this scope.
    params.Buttons = {{"Later", [] { app::UIData::menuPopupData.HidePopup(); }},
                      {"Install", [] { app::UIData::menuPopupData.HidePopup(); }}};
    app::UIData::menuPopupData.Show(params);
    Steps(3);
    ASSERT_EQ(app::UIData::menuPopupData.Ui()->Buttons().size(), 2u);
    SaveScreenshot("popup_over_blurred_screen.png");
    const auto shown = CaptureFrame();
    ASSERT_NE(shown, nullptr);

    // The card of the popup in the middle, its buttons in the accent blue.
    const auto centre = At(*shown, {kWidth / 2.0f, kHeight / 2.0f + 40.0f});
    // The sample is at (400, 280). In the menu behind, the green bar has 0.7 and the blue bar 0.35
    // in the green channel, so the limit of 0.25 on green shows that the dark card covers them.
    EXPECT_LT(centre.r, 0.25f);
    EXPECT_LT(centre.g, 0.25f);
    // The view keeps the buttons in the order of the parameters, so index 1 is "Install".
    auto* install = app::UIData::menuPopupData.Ui()->Buttons()[1].Get();
    // 60 pixels left of the centre, to hit the face of the button and not the label in its middle.
    const auto button = At(*shown, engine::RectGeometry::ScreenRect(*install).Center() + engine::Vector2{-60.0f, 0.0f});
    EXPECT_GT(button.b, 0.6f);
    EXPECT_LT(button.r, 0.4f);
    // Behind, the bar edge at x = 200 (red to green) is sharp in the menu and spread under the blur.
    const float y = 60.0f;
    const auto sharpLeft = At(*sharp, {196.0f, y});
    const auto sharpRight = At(*sharp, {204.0f, y});
    // Across the edge the red channel falls from 0.85 to 0.2, a difference of 0.65. The same two
    // points, 8 pixels apart, may differ by less than 0.35 once blurred.
    EXPECT_GT(sharpLeft.r - sharpRight.r, 0.5f);
    const auto blurredLeft = At(*shown, {196.0f, y});
    const auto blurredRight = At(*shown, {204.0f, y});
    EXPECT_LT(std::abs(blurredLeft.r - blurredRight.r), 0.35f);
    // x = 100 and x = 300 are the middles of the red and the green bar. Red must still be stronger
    // in the first, which a plain dark or evenly coloured backdrop would not give.
    EXPECT_GT(At(*shown, {100.0f, y}).r, At(*shown, {300.0f, y}).r) << "still the picture behind, only blurred";
}

TEST_F(OffscreenOverlayRenderingTest, DrawingWidgets)
{
    auto* canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
    engine::DefaultControls::CreatePanel("Backdrop", canvas)->color = {0.12f, 0.14f, 0.17f, 1.0f};

    // Dispersion ellipses over a 360 x 240 area on the left.
    auto* area = engine::DefaultControls::CreateImage("LandingArea", canvas, {360.0f, 240.0f});
    area->color = {0.16f, 0.36f, 0.2f, 1.0f};
    area->GetComponent<engine::RectTransform>()->anchoredPosition = {-190.0f, 60.0f};
    auto* templateObject = engine::SceneObject::Create("EllipseTemplate", &area->Owner());
    Stretch(*templateObject);
    auto* ellipseTemplate = templateObject->AddComponent<app::ShaderImage>();
    ellipseTemplate->material = std::make_shared<engine::Material>(std::string(app::ShaderImage::kEllipseShader));
    ellipseTemplate->raycastTarget = false;
    // The template serves only as the pattern for the ellipses. It stays inactive so that it does
    // not cover the area itself.
    templateObject->SetActive(false);
    auto* ellipses = area->Owner().AddComponent<app::EllipseImage>();
    // Has to be set before DrawEllipses, which needs the template.
    ellipses->ellipseTemplate = ellipseTemplate;
    // The last argument is the centre, as an offset from the middle of the area. For the 360 x 240
    // area, {-30, 10} gives the point (150, 130) from its lower left corner, and {90, -40} of the
    // second ellipse gives (270, 80); the pixel checks use these points.
    app::EllipseData wide(120.0f, 50.0f, 30.0f, {-30.0f, 10.0f});
    wide.SetEllipseColor({1.0f, 0.85f, 0.1f, 0.6f});
    app::EllipseData tight(40.0f, 25.0f, -20.0f, {90.0f, -40.0f});
    tight.SetEllipseColor({0.2f, 0.6f, 1.0f, 0.8f});
    ellipses->DrawEllipses({wide, tight});

    // Fill images on the right.
    auto makeFill = [&](const char* name, std::string_view shader, engine::Vector2 position)
    {
        // Creates a grey 140 x 140 image with the given shader. The grey of 0.3 to 0.35 is the
        // unfilled colour that the later limits tell apart from the fill.
        auto* image = engine::SceneObject::Create(name, canvas)->AddComponent<app::ShaderImage>();
        auto* rect = image->GetComponent<engine::RectTransform>();
        // Uses the rect the image may already have brought along and adds one only if there is
        // none.
        if (rect == nullptr)
            rect = image->Owner().AddComponent<engine::RectTransform>();
        rect->sizeDelta = {140.0f, 140.0f};
        rect->anchoredPosition = position;
        image->color = {0.3f, 0.3f, 0.35f, 1.0f};
        image->material = std::make_shared<engine::Material>(std::string(shader));
        return image;
    };
    auto* circular = makeFill("CircularFill", app::ShaderImage::kCircularFillShader, {140.0f, 110.0f});
    auto* circularFill = circular->Owner().AddComponent<app::CircularFillImage>();
    auto* twoSides = makeFill("TwoSidesFill", app::ShaderImage::kTwoSidesFillShader, {300.0f, 110.0f});
    auto* twoSidesFill = twoSides->Owner().AddComponent<app::TwoSidesFillImage>();
    // The curves run for 0.5 s and end at 0.6 and 0.25. The 40 steps of 0.02 s further down add up
    // to 0.8 s, so both animations have finished before the frame is taken.
    circularFill->PlayFillAnimation({0.1f, 0.8f, 0.3f, 1.0f}, engine::FloatCurve::Linear(0.0f, 0.0f, 0.5f, 0.6f));
    twoSidesFill->PlayFillAnimation({0.9f, 0.3f, 0.1f, 1.0f}, engine::FloatCurve::Linear(0.0f, 0.0f, 0.5f, 0.25f));

    // Distance arcs along the bottom, drawn on a worker.
    auto* arcs = engine::SceneObject::Create("Arcs", canvas);
    auto* arcsRect = arcs->AddComponent<engine::RectTransform>();
    arcsRect->sizeDelta = {760.0f, 150.0f};
    // On the 480 high canvas the arcs take y = 10 to 160 and the landing area starts at 180, so
    // the samples of one widget cannot hit the other.
    arcsRect->anchoredPosition = {0.0f, -155.0f};
    arcs->AddComponent<engine::RawImage>()->raycastTarget = false;
    auto* axis = arcs->AddComponent<app::CoordinateAxisTexture>();
    axis->DrawTexture(760, 150, 0, 150, {50, 100, 150}, app::AxisDirection::Vertical, {0.95f, 0.97f, 1.0f, 0.9f}, 2);
    // The worker runs in real time while the engine is stepped. The limit of 600 steps turns a
    // worker that does not finish into a failed assertion instead of an endless loop.
    for (int i = 0; i < 600 && axis->IsGenerating(); ++i)
        Step(0.01);
    ASSERT_FALSE(axis->IsGenerating());
    ASSERT_NE(axis->Texture(), nullptr);
    // A height of 150 gives 151 rows, enough for 0 and 150 each to have their own.
    EXPECT_EQ(axis->Texture()->Height(), 151);
    Steps(40, 0.02);

    SaveScreenshot("drawing_widgets.png");
    const auto frame = CaptureFrame();
    ASSERT_NE(frame, nullptr);
    const auto areaRect = engine::RectGeometry::ScreenRect(area->Owner());
    // The tight ellipse's centre: blue over the green area; the wide one's: yellow.
    const auto tightCentre = At(*frame, {areaRect.x + 180.0f + 90.0f, areaRect.y + 120.0f - 40.0f});
    // With plain alpha blending the blue is 0.8 x 1.0 + 0.2 x 0.2 = 0.84.
    EXPECT_GT(tightCentre.b, 0.6f);
    const auto wideCentre = At(*frame, {areaRect.x + 180.0f - 30.0f, areaRect.y + 120.0f + 10.0f});
    // Likewise, red is 0.6 x 1.0 + 0.4 x 0.16 = 0.66 and green 0.6 x 0.85 + 0.4 x 0.36 = 0.65. The
    // area alone has only 0.16 and 0.36, so both limits need the ellipse.
    EXPECT_GT(wideCentre.r, 0.5f);
    EXPECT_GT(wideCentre.g, 0.5f);
    const auto plainArea = At(*frame, {areaRect.x + 5.0f, areaRect.y + 5.0f});
    EXPECT_LT(plainArea.r, 0.3f) << "outside the ellipses the area shows through";
    // The circular fill grew from the centre; the two-sided fill covers both edges, not the middle.
    const auto circularRect = engine::RectGeometry::ScreenRect(circular->Owner());
    // The centre has the fill's green of 0.8, while the corner, 3 pixels in, keeps the grey of
    // 0.3: a fill of 0.6 does not reach that far.
    EXPECT_GT(At(*frame, circularRect.Center()).g, 0.6f);
    EXPECT_LT(At(*frame, {circularRect.x + 3.0f, circularRect.y + 3.0f}).g, 0.45f);
    const auto twoSidesRect = engine::RectGeometry::ScreenRect(twoSides->Owner());
    // Both sides are sampled 10 pixels in, where the fill's red is 0.9. The middle keeps the grey
    // of 0.3, so a fill growing from only one side would fail.
    EXPECT_GT(At(*frame, {twoSidesRect.x + 10.0f, twoSidesRect.Center().y}).r, 0.7f);
    EXPECT_GT(At(*frame, {twoSidesRect.x + twoSidesRect.width - 10.0f, twoSidesRect.Center().y}).r, 0.7f);
    EXPECT_LT(At(*frame, twoSidesRect.Center()).r, 0.5f);
    // The exact value matters here: the animation must land on the end of the curve and not on the
    // value of the last frame before it.
    EXPECT_FLOAT_EQ(twoSidesFill->ImageMaterial()->GetFloat("_FillFactor"), 0.25f) << "ends on the curve's end value";
    // The apex of the 100 arc sits 100 pixels above the arcs' bottom edge, in the middle.
    const auto arcsScreen = engine::RectGeometry::ScreenRect(*arcs);
    // The 151 rows are drawn on a rect 150 high, so row 100 lies 100 x 150 / 151 = 99.3 pixels
    // above the bottom edge.
    const auto apex = At(*frame, {arcsScreen.Center().x, arcsScreen.y + 100.0f * arcsScreen.height / 151.0f});
    EXPECT_GT(apex.r, 0.6f);
}

} // namespace rendering_tests
