/*
 * Runs the practice area's settings screen: it switches between the main content and the two
 * target panels, forwards leaving and shutting down to the coordinator, and keeps a snapshot of
 * control values to put back. Build assembles the hidden screen and Setup later supplies the
 * coordinator and wires the buttons. Show takes the snapshot through the registered savers, and
 * the back paths replay it. The panels reach the screen only through hooks assigned here, and
 * callbacks hold an engine::Ref to the screen, so they do nothing once it is gone.
 */
#include "games/practice/settings/PracticeAreaSettingsView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/format/DateFormatter.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/practice/area/IPracticeAreaController.h"
#include "games/practice/performance/PerformanceData.h"
#include "games/practice/performance/PerformanceView.h"
#include "games/practice/settings/FairwaysSettingsView.h"
#include "games/practice/settings/PracticeAreaHudView.h"
#include "games/practice/settings/PracticeGreensSettingsView.h"
#include "hud/GameUIHolder.h"

namespace games::practice
{

namespace
{

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(active);
}

// Works in two steps: Self(view) gives a binder, and the binder turns a member function into a
// callback without arguments. The callback looks the view up again at each call, because buttons
// and panels may keep it longer than the view lives.
template <typename T> auto Self(T* view)
{
    return [self = engine::Ref<T>(view)](auto action)
    {
        return [self, action]
        {
            if (T* live = self.Get())
                (live->*action)();
        };
    };
}

} // namespace

// Both steps can be repeated after Build: the hooks are simply assigned again, and a flag keeps
// the controls saver from being added twice.
void PracticeAreaSettingsView::Awake()
{
    SetPanelsHooks();
    AddControlsSaver();
}

void PracticeAreaSettingsView::AddControlsSaver()
{
    if (_controlsSaverAdded)
        return;
    _controlsSaverAdded = true;
    // The controls are collected when the snapshot is taken, not when the saver is registered, so
    // panels attached in between are included. The references are checked again on restore, since
    // a control may have been destroyed by then.
    AddUISaver(
        [self = engine::Ref<PracticeAreaSettingsView>(this)]() -> std::function<void()>
        {
            PracticeAreaSettingsView* live = self.Get();
            if (live == nullptr)
                return {};
            std::vector<std::pair<engine::Ref<engine::Toggle>, bool>> toggles;
            for (engine::Toggle* toggle : live->Owner().GetComponentsInChildren<engine::Toggle>(true))
                toggles.emplace_back(toggle, toggle->IsOn());
            std::vector<std::pair<engine::Ref<engine::Slider>, float>> sliders;
            for (engine::Slider* slider : live->Owner().GetComponentsInChildren<engine::Slider>(true))
                sliders.emplace_back(slider, slider->Value());
            return [toggles, sliders]
            {
                // Offs first, so a toggle group ends with the saved one on.
                for (const bool on : {false, true})
                    for (const auto& [toggle, isOn] : toggles)
                        if (toggle.Get() != nullptr && isOn == on)
                            toggle->SetIsOn(isOn);
                // Sliders come after the toggles, because switching a toggle runs its listeners;
                // if one of them moves a slider, the saved value still wins.
                for (const auto& [slider, value] : sliders)
                    if (slider.Get() != nullptr)
                        slider->SetValue(value);
            };
        });
}

// The localized header is a format string that takes the date, itself formatted for the current
// culture.
std::string PracticeAreaSettingsView::HeaderText()
{
    const std::string today = engine::date_format::Format(engine::DateTime::Now(), kHeaderDateFormat,
                                                          app::LocalizationManager::CurrentCultureInfo());
    return engine::Format(app::LocalizationManager::GetLocalizedString(kHeaderKey), today);
}

void PracticeAreaSettingsView::FillPerformance(engine::SceneObject& performanceContent)
{
    PerformanceView* list = performanceContent.GetComponentInChildren<PerformanceView>(true);
    // The list is built on the first fill and found again on later ones, so a content does not
    // collect several lists. Without a coordinator it is updated with no rows, which leaves the
    // header.
    if (list == nullptr)
        list = PerformanceView::Build(performanceContent);
    list->UpdatePerformance(_controller != nullptr ? _controller->GetPerfomanceList() : std::vector<PerformanceData>{},
                            HeaderText());
}

void PracticeAreaSettingsView::Setup(IPracticeAreaController* controller, hud::GameUIHolder* uiHolder)
{
    // A null holder keeps the HUD from an earlier call, whereas the coordinator is replaced even
    // by null.
    if (uiHolder != nullptr)
        _hudView = uiHolder->PracticeAreaHudView_;
    _controller = controller;
    SetPanelsHooks();
    // Listeners add up, so they are attached once; the hooks above are plain assignments and may
    // be renewed on each call. Panels and buttons have to be set before the first call, as later
    // ones get no listeners here.
    if (_wired)
        return;
    _wired = true;
    const auto bind = Self(this);
    // A panel's apply also leaves this screen; the confirmation dialogs' yes turns the area off.
    for (engine::Button* apply : {_greensPanel.Get() ? _greensPanel->ApplyButton() : nullptr,
                                  _fairwaysPanel.Get() ? _fairwaysPanel->ApplyButton() : nullptr})
        if (apply != nullptr)
            apply->onClick.AddListener(bind(&PracticeAreaSettingsView::Hide));
    for (engine::Button* yes : {_greensPanel.Get() ? _greensPanel->DialogYesButton() : nullptr,
                                _fairwaysPanel.Get() ? _fairwaysPanel->DialogYesButton() : nullptr})
        if (yes != nullptr)
            yes->onClick.AddListener(bind(&PracticeAreaSettingsView::BackButtonClick));
    // Backing out of the screen puts the values back as they were when it opened.
    SetBackButtonListener(
        [self = engine::Ref<PracticeAreaSettingsView>(this)]
        {
            if (PracticeAreaSettingsView* live = self.Get())
            {
                // Values are restored before hiding, because Hide notifies the coordinator, which
                // then finds the controls already back at their saved state.
                live->ReturnUISavers();
                live->Hide();
            }
        });
    if (engine::Button* greens = _greensButton.Get())
        greens->onClick.AddListener(bind(&PracticeAreaSettingsView::GreensClick));
    if (engine::Button* fairways = _fairwaysButton.Get())
        fairways->onClick.AddListener(bind(&PracticeAreaSettingsView::FairwaysClick));
}

void PracticeAreaSettingsView::SetPanelsHooks()
{
    const auto bind = Self(this);
    // Generic because the two panels are different types; an absent panel is skipped. The hooks
    // replace earlier ones, so calling this again does not make an action run twice.
    const auto hook = [&](auto* panel)
    {
        if (panel == nullptr)
            return;
        panel->BackAction = bind(&PracticeAreaSettingsView::BackButtonClick);
        panel->SaveUiValues = bind(&PracticeAreaSettingsView::SaveUISavers);
        panel->RestoreUiValues = bind(&PracticeAreaSettingsView::ReturnUISavers);
        panel->FillPerformance = [self = engine::Ref<PracticeAreaSettingsView>(this)](engine::SceneObject& content)
        {
            if (PracticeAreaSettingsView* live = self.Get())
                live->FillPerformance(content);
        };
    };
    hook(_greensPanel.Get());
    hook(_fairwaysPanel.Get());
}

void PracticeAreaSettingsView::Show()
{
    UIScreen::Show();
    // The header is rebuilt on every showing, so the date is right even if the screen was built on
    // an earlier day.
    if (engine::Text* header = _headerText.Get())
        header->text = HeaderText();
    // Replaces the previous snapshot; a later back returns to the values found at this opening
    // unless another save follows.
    SaveUISavers();
}

void PracticeAreaSettingsView::Hide()
{
    // The coordinator is told after the screen is hidden, whether it was closed by apply, by back
    // or from outside.
    UIScreen::Hide();
    if (_controller != nullptr)
        _controller->OnHideSettings();
}

void PracticeAreaSettingsView::GreensClick()
{
    // The main content is hidden even when the panel is absent; BackButtonClick shows it again.
    SetActive(_mainContent, false);
    if (PracticeGreensSettingsView* panel = _greensPanel.Get())
        panel->Show();
}

void PracticeAreaSettingsView::FairwaysClick()
{
    SetActive(_mainContent, false);
    if (FairwaysSettingsView* panel = _fairwaysPanel.Get())
        panel->Show();
}

void PracticeAreaSettingsView::BackButtonClick()
{
    // Both panels are hidden without asking which was open. The shutdown follows, then the HUD
    // header returns to its neutral text, and restoring the saved values comes last. Each step
    // copes with a missing coordinator, HUD or panel.
    HidePanels();
    if (_controller != nullptr)
        _controller->ShutDown();
    if (PracticeAreaHudView* hud = _hudView.Get())
        hud->SetHeader(PracticeArea);
    SetActive(_mainContent, true);
    ReturnUISavers();
}

void PracticeAreaSettingsView::ShutDownGame()
{
    // Without a coordinator this leaves the screen untouched, while BackButtonClick would still
    // reset the panels and values.
    if (_controller != nullptr)
        BackButtonClick();
}

bool PracticeAreaSettingsView::IsFairwayEnabled() const
{
    return _controller != nullptr && _controller->IsFairwaysTurnedOn();
}

bool PracticeAreaSettingsView::IsPracticeGreenEnabled() const
{
    return _controller != nullptr && _controller->IsPracticeGreensTurnedOn();
}

void PracticeAreaSettingsView::SaveUISavers()
{
    // Only one snapshot is kept. A slider saved at 20 and dragged to 35 goes back to 20, but a
    // second save at 35 makes 35 the value to return to.
    _restore.clear();
    for (const UISaver& saver : _savers)
        if (saver)
            _restore.push_back(saver());
}

void PracticeAreaSettingsView::ReturnUISavers()
{
    // The actions run in the order their savers were added and stay in the list, so the same
    // snapshot can be restored repeatedly. A saver may return an empty action, hence the check.
    for (const auto& restore : _restore)
        if (restore)
            restore();
}

void PracticeAreaSettingsView::HidePanels()
{
    if (PracticeGreensSettingsView* greens = _greensPanel.Get())
        greens->Hide();
    if (FairwaysSettingsView* fairways = _fairwaysPanel.Get())
        fairways->Hide();
}

// Points a cloned screen's references at the objects the clone map gives for them, starting with
// the base class. The coordinator is not among them; it comes from Setup.
void PracticeAreaSettingsView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _mainContent = map.Remap(_mainContent);
    _greensPanel = map.Remap(_greensPanel);
    _fairwaysPanel = map.Remap(_fairwaysPanel);
    _headerText = map.Remap(_headerText);
    _greensButton = map.Remap(_greensButton);
    _fairwaysButton = map.Remap(_fairwaysButton);
    _hudView = map.Remap(_hudView);
}

PracticeAreaSettingsView* PracticeAreaSettingsView::Build(engine::SceneObject& parent,
                                                          PracticeGreensSettingsView* greensPanel,
                                                          FairwaysSettingsView* fairwaysPanel)
{
    namespace widgets = app::ShellWidgets;
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("PracticeAreaSettingsView", &parent)->Owner();
    widgets::Stretch(*root);
    widgets::Panel("Background", *root, widgets::Background());
    auto* view = root->AddComponent<PracticeAreaSettingsView>();
    // The text stays empty until Show fills it in.
    engine::Text& header = widgets::Label("Header", *root, "", 28, widgets::TextPrimary());
    header.alignment = engine::TextAnchor::MiddleCenter;
    widgets::Place(header.Owner(), {0.5f, 1.0f}, {0.0f, -24.0f}, {640.0f, 48.0f});
    view->_headerText = &header;
    engine::SceneObject* main = &engine::DefaultControls::CreateRect("MainContent", root)->Owner();
    widgets::Stretch(*main);
    view->_mainContent = main;
    // The two targets as two large cards side by side.
    const auto card = [main](const std::string& name, std::string_view key, float x)
    {
        constexpr engine::Vector2 kCardSize{400.0f, 220.0f};
        engine::Button& button = widgets::FlatButton(name, *main, "", kCardSize, false);
        if (auto* text = button.Owner().GetComponentInChildren<engine::Text>(true))
        {
            text->fontSize = 28;
            app::ExtensionsMethods::SetLocalizedText(*text, key);
        }
        widgets::Place(button.Owner(), {0.5f, 0.5f}, {x, 0.0f}, kCardSize);
        return &button;
    };
    view->_greensButton = card("GreensButton", "Practice_PracticeGreens", -220.0f);
    view->_fairwaysButton = card("FairwaysButton", "Practice_PracticeFairways", 220.0f);
    engine::Button& back = widgets::FlatButton("BackButton", *root, "", {120.0f, 44.0f}, false);
    if (auto* text = back.Owner().GetComponentInChildren<engine::Text>(true))
        app::ExtensionsMethods::SetLocalizedText(*text, "Menu_Back");
    widgets::Place(back.Owner(), {0.0f, 1.0f}, {32.0f, -24.0f}, {120.0f, 44.0f});
    view->AddBackButton(&back.Owner());
    // The two panels belong to the screen: they show over its main content and hide with it, so
    // the screen opens again on the panel that was left open.
    for (engine::Component* panel : {static_cast<engine::Component*>(greensPanel),
                                     static_cast<engine::Component*>(fairwaysPanel)})
        if (panel != nullptr)
            panel->Owner().SetParent(root, false);
    view->_greensPanel = greensPanel;
    view->_fairwaysPanel = fairwaysPanel;
    // Has to follow the two assignments above: SetPanelsHooks reads the panel references and would
    // skip both panels while they are empty.
    view->SetPanelsHooks();
    view->AddControlsSaver();
    // The screen starts hidden, and its first snapshot is taken when Show is called.
    root->SetActive(false);
    return view;
}

} // namespace games::practice
