/*
 * Builds the loading screen and drives a scene change behind it. LoadScene finds or creates the
 * single view, sets its texts, switches it on and starts LoadSceneRoutine. The routine begins the
 * load with activation held back, runs the bar on its own timer, then lets the scene in once the
 * load has progressed far enough. The bar therefore shows elapsed time, not real loading progress.
 * Show updates the bar and the percentage together, and Hide ends each run.
 */
#include "app/overlays/AsyncSceneLoadingView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/overlays/LoadingScreenCanvas.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/routine/Waits.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app
{

namespace
{

namespace ui = ShellWidgets;

// Holds the one view for Instance and LoadScene. While it yields null, the next LoadScene builds a
// new view and stores it here.
engine::Ref<AsyncSceneLoadingView>& InstanceRef()
{
    static engine::Ref<AsyncSceneLoadingView> instance;
    return instance;
}

// Builds the template's object tree. The child names matter: LoadScene later looks up "Card/Title"
// and "Card/Hint" by path, and skips a text whose path is not found.
void BuildLoadingScreen(engine::SceneObject& root)
{
    ui::Stretch(root);
    ui::Panel("Background", root, ui::Background());
    ui::Stretch(*root.FindChild("Background"));

    engine::Image& card = ui::Panel("Card", root, ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 220.0f});

    engine::Text& title = ui::Label("Title", card.Owner(), "", 34, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    title.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(title.Owner(), {0.5f, 1.0f}, {0.0f, -28.0f}, {560.0f, 44.0f});

    engine::Text& hint = ui::Label("Hint", card.Owner(), "", 18, ui::TextSecondary());
    hint.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(hint.Owner(), {0.5f, 1.0f}, {0.0f, -76.0f}, {560.0f, 28.0f});

    engine::Slider* bar = engine::DefaultControls::CreateSlider("LoadingProgressBar", &card.Owner(), {520.0f, 10.0f});
    ui::Place(bar->Owner(), {0.5f, 0.0f}, {0.0f, 70.0f}, {520.0f, 10.0f});
    if (auto* background = bar->Owner().FindChild("Background"))
        background->GetComponent<engine::Image>()->color = ui::SurfaceRaised();
    if (auto* fill = bar->Owner().FindChild("Fill Area/Fill"))
        fill->GetComponent<engine::Image>()->color = ui::Accent();
    // The bar only displays progress, so the slider's handle is hidden.
    if (auto* handle = bar->Owner().FindChild("Handle Slide Area"))
        handle->SetActive(false);

    engine::Text& percent = ui::Label("LoadingPercent", card.Owner(), "0 %", 18, ui::TextPrimary());
    percent.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(percent.Owner(), {0.5f, 0.0f}, {0.0f, 28.0f}, {200.0f, 28.0f});

    auto* view = root.AddComponent<AsyncSceneLoadingView>();
    view->_loadingProgressBar = bar;
    view->_loadingPercent = &percent;
}

} // namespace

AsyncSceneLoadingView* AsyncSceneLoadingView::Instance() { return InstanceRef().Get(); }

void AsyncSceneLoadingView::RegisterTemplate(engine::TemplateRegistry& templates)
{
    templates.Register(kTemplateName, BuildLoadingScreen);
}

// The template's references point at its own bar and label; the map turns them into those of the
// copy, so that Show changes the visible screen.
void AsyncSceneLoadingView::RemapReferences(const engine::CloneMap& map)
{
    _loadingProgressBar = map.Remap(_loadingProgressBar);
    _loadingPercent = map.Remap(_loadingPercent);
}

void AsyncSceneLoadingView::LoadScene(const std::string& sceneName, float loadingTime)
{
    AsyncSceneLoadingView* view = Instance();
    if (view == nullptr)
    {
        LoadingScreenCanvas& canvas = LoadingScreenCanvas::GetOrCreate();
        // Registered here as well, so any engine (the application's or a test's) can show it.
        engine::TemplateRegistry& templates = engine::Engine::Instance().Templates();
        RegisterTemplate(templates);
        engine::SceneObject* object = templates.Instantiate(kTemplateName, &canvas.Owner());
        // If the template gives no object, a bare one takes its place and receives the component
        // below. Its bar and label references are then empty, which Show allows for, so the scene
        // still loads.
        if (object == nullptr)
            object = engine::SceneObject::Create(kObjectName, &canvas.Owner());
        object->SetName(kObjectName);
        view = object->GetComponent<AsyncSceneLoadingView>();
        if (view == nullptr)
            view = object->AddComponent<AsyncSceneLoadingView>();
        InstanceRef() = view;
    }
    // "MainNew" is the one name that gets the menu texts; any other scene name gets the range
    // texts.
    const bool toRange = sceneName != "MainNew";
    // The title and hint name the scene being loaded.
    if (auto* title = view->Owner().FindChild("Card/Title"))
        ExtensionsMethods::SetLocalizedText(*title->GetComponent<engine::Text>(),
                                            toRange ? "Menu_LoadingRange" : "Menu_LoadingMenu");
    if (auto* hint = view->Owner().FindChild("Card/Hint"))
        ExtensionsMethods::SetLocalizedText(*hint->GetComponent<engine::Text>(),
                                            toRange ? "Menu_LoadingRangeHint" : "Menu_LoadingMenuHint");
    view->Owner().SetActive(true);
    // Counted before the outcome is known, so a load that fails is included.
    ++_loadsStarted;
    view->StartRoutine(view->LoadSceneRoutine(sceneName, loadingTime));
}

void AsyncSceneLoadingView::Hide() { Owner().SetActive(false); }

void AsyncSceneLoadingView::Show(float fill)
{
    _fill = fill;
    if (engine::Slider* bar = _loadingProgressBar.Get())
        bar->SetValueWithoutNotify(fill);
    if (engine::Text* percent = _loadingPercent.Get())
        percent->text = LocalizationManager::WholePercent(fill);
}

// The name is taken by value because the routine goes on after LoadScene has returned, when the
// caller's string may be gone.
engine::Routine AsyncSceneLoadingView::LoadSceneRoutine(std::string sceneName, float loadingTime)
{
    Show(0.0f);
    co_await engine::WaitForSeconds(0.25f);
    _asyncOperation = engine::Engine::Instance().Scenes().LoadSceneAsync(sceneName);
    if (!_asyncOperation || _asyncOperation->Failed())
    {
        AppLog::LogError("Scene " + sceneName + " could not be loaded");
        Hide();
        co_return;
    }
    // Holds the new scene back so that it cannot replace the screen before the bar is full.
    _asyncOperation->SetAllowSceneActivation(false);
    float timer = 0.0f;
    float fill = 0.0f;
    if (_asyncOperation->IsDone())
    {
        Hide();
        co_return;
    }
    while (fill < 1.0f)
    {
        // With a loading time of 2 s and the timer at 0.5 s the fill is 0.25; past 2 s it stays at
        // 1. A time of zero or less skips the division and fills the bar in a single pass. The
        // loop ends only after a fill of 1 has been shown.
        fill = loadingTime > 0.0f ? std::min(timer / loadingTime, 1.0f) : 1.0f;
        co_await engine::WaitForEndOfFrame();
        Show(fill);
        timer += engine::Time::SmoothDeltaTime();
    }
    while (true)
    {
        if (_asyncOperation->Failed())
        {
            AppLog::LogError("Scene " + sceneName + " could not be loaded");
            break;
        }
        // From 0.9 on the load counts as ready to be let in. The pauses of 0.25 s and 0.5 s keep
        // the full bar visible around the switch. Below 0.9 the loop just looks again each frame,
        // and if the scene is still not done after the pauses, the next pass repeats this step.
        if (_asyncOperation->Progress() >= 0.9f)
        {
            co_await engine::WaitForSeconds(0.25f);
            _asyncOperation->SetAllowSceneActivation(true);
            co_await engine::WaitForSeconds(0.5f);
        }
        co_await engine::WaitForNextFrame();
        if (_asyncOperation->IsDone())
            break;
    }
    // Gives up the routine's share of the operation, after a failure as well as after a finished
    // load.
    _asyncOperation.reset();
    Hide();
}

} // namespace app
