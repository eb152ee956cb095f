/*
 * Builds the splash scene's object tree in code: camera, canvas, brand, progress display, version
 * footer, migration panel, overlay holder and the controller. Register hands Build to the scene
 * manager under the scene's name and index. Build creates parents before children and finally
 * passes the bar, the percentage, the version text and the migration panel to UISplashScene, which
 * drives them from then on. The footer and the panel start inactive, and the controller switches
 * them on when needed.
 */
#include "shell/startup/SplashScene.h"

#include "app/core/ExtensionsMethods.h"
#include "app/overlays/UIData.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/startup/UISplashScene.h"

namespace app
{

namespace
{

namespace ui = ShellWidgets;

// Restyles the stock slider by looking up its parts by path. A part that is not found is skipped,
// but a background or fill that is found must carry an Image, since the component is used
// unchecked.
engine::Slider& ProgressBar(engine::SceneObject& parent)
{
    engine::Slider* bar = engine::DefaultControls::CreateSlider("LoadingProgressBar", &parent, {560.0f, 10.0f});
    ui::Place(bar->Owner(), {0.5f, 0.5f}, {0.0f, -150.0f}, {560.0f, 10.0f});
    // Starts empty; the controller moves the bar later through the same call.
    bar->SetValueWithoutNotify(0.0f);
    // A slim track with an accent fill and no handle.
    if (auto* background = bar->Owner().FindChild("Background"))
        background->GetComponent<engine::Image>()->color = ui::SurfaceRaised();
    if (auto* fill = bar->Owner().FindChild("Fill Area/Fill"))
        fill->GetComponent<engine::Image>()->color = ui::Accent();
    if (auto* handle = bar->Owner().FindChild("Handle Slide Area"))
        handle->SetActive(false);
    return *bar;
}

void Build(engine::Scene&)
{
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = ui::Background();

    engine::SceneObject& canvas = ui::CreateCanvas("SplashCanvas");
    engine::Image& background = ui::Panel("Background", canvas, ui::Background());
    ui::Stretch(background.Owner());

    // A round-ish mark: a green disc made of a filled radial image.
    engine::Image* mark = engine::DefaultControls::CreateImage("Mark", &canvas, {96.0f, 96.0f});
    ui::Place(mark->Owner(), {0.5f, 0.5f}, {0.0f, 110.0f}, {96.0f, 96.0f});
    mark->type = engine::Image::Type::Filled;
    mark->fillMethod = engine::Image::FillMethod::Radial360;
    // A full 360-degree fill keeps the whole disc visible; a smaller amount would cut a wedge out
    // of it.
    mark->SetFillAmount(1.0f);
    mark->color = ui::Accent();
    // Drawn in the background colour on the accent disc, so the letter looks cut out of it.
    engine::Text& initial = ui::Label("Initial", mark->Owner(), "M", 56, ui::Background());
    initial.fontStyle = engine::FontStyle::Bold;
    initial.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(initial.Owner());

    engine::Text& title = ui::Label("Title", canvas, "MORVANE", 64, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    title.alignment = engine::TextAnchor::MiddleCenter;
    title.characterSpacing = 8.0f;
    ui::Place(title.Owner(), {0.5f, 0.5f}, {0.0f, 10.0f}, {700.0f, 80.0f});

    // Created empty because the text comes from the localization key below.
    engine::Text& tagline = ui::Label("Tagline", canvas, "", 22, ui::TextSecondary());
    tagline.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(tagline.Owner(), {0.5f, 0.5f}, {0.0f, -45.0f}, {700.0f, 30.0f});
    ExtensionsMethods::SetLocalizedText(tagline, "SplashScreen_Tagline");

    engine::Slider& bar = ProgressBar(canvas);
    engine::Text& percent = ui::Label("LoadingPercent", canvas, "", 18, ui::TextSecondary());
    percent.alignment = engine::TextAnchor::MiddleCenter;
    // An offset of -180 against the bar's -150 keeps the percentage 30 units below the bar's
    // centre.
    ui::Place(percent.Owner(), {0.5f, 0.5f}, {0.0f, -180.0f}, {200.0f, 28.0f});

    // The version line sits in a footer that the splash routine switches on.
    engine::SceneObject* footer = &engine::DefaultControls::CreateRect("VersionFooter", &canvas)->Owner();
    ui::Place(*footer, {0.5f, 0.0f}, {0.0f, 24.0f}, {400.0f, 28.0f});
    // The controller activates the direct parent of the version text, so the text must stay an
    // immediate child of this footer, or the line would remain hidden.
    footer->SetActive(false);
    engine::Text& version = ui::Label("Version", *footer, "", 16, ui::TextSecondary());
    version.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(version.Owner());

    // Black at 70 percent opacity stretched over the canvas, so the splash stays dimly visible
    // behind the message.
    engine::Image& waitPanel = ui::Panel("WaitPanelDbMigration", canvas, engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    ui::Stretch(waitPanel.Owner());
    engine::Text& waitText = ui::Label("Message", waitPanel.Owner(), "", 24, ui::TextPrimary());
    waitText.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(waitText.Owner());
    ExtensionsMethods::SetLocalizedText(waitText, "SplashScreen_UpdatingDatabase");
    // Shown and hidden through UISplashScene::SetWaitPanelStatus, which start-up work reaches by
    // way of StartupWaitPanel.
    waitPanel.Owner().SetActive(false);

    // The overlay holder lives for the whole run from here; a later scene's copy gives way to it.
    auto* overlays = engine::SceneObject::Create("UIData")->AddComponent<UIData>();
    overlays->enableDebugPanel = true;

    auto* splash = engine::SceneObject::Create("UISplashScene")->AddComponent<UISplashScene>();
    // These are assigned after AddComponent, which works because the controller's Awake reads none
    // of them; they have to be in place before its Start, whose routine uses the version text.
    splash->_loadingProgressBar = &bar;
    splash->_loadingPercent = &percent;
    splash->_version = &version;
    splash->_waitPanelDbMigration = &waitPanel.Owner();
}

} // namespace

void SplashScene::Register(engine::SceneManager& scenes)
{
    // The check goes by name alone, so whichever builder was registered first under it stays.
    if (scenes.IsRegistered(kName))
        return;
    scenes.Register(kName, kBuildIndex, Build);
}

} // namespace app
