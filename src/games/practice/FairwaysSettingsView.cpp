#include "games/practice/FairwaysSettingsView.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "games/practice/IPracticeAreaController.h"
#include "games/practice/PracticeAreaPanelParts.h"
#include "games/practice/PracticeGreensSettingsView.h"

#include <stdexcept>

namespace games::practice
{

namespace
{

namespace widgets = app::ShellWidgets;

void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

std::string FairwayLabel(PracticeAreaFieldType field)
{
    const float angle = FairwaysSettings::GetAngle(field);
    return angle < 0.0f ? "BEND LEFT" : angle > 0.0f ? "BEND RIGHT" : "STRAIGHT";
}

} // namespace

FairwaysSettingsView* FairwaysSettingsView::Build(engine::SceneObject& root)
{
    const panel::CommonControls common = panel::BuildCommon(root, "TARGET FAIRWAYS", FairwayLabel);
    auto* view = root.AddComponent<FairwaysSettingsView>();
    view->_settingsContent = common.settingsContent;
    view->_performanceContent = common.performanceContent;
    view->_dialogPanel = common.dialogPanel;
    view->_applyButton = common.applyButton;
    view->_backButton = common.backButton;
    view->_dialogYesButton = common.dialogYesButton;
    view->_dialogNoButton = common.dialogNoButton;
    view->_performanceToggle = common.performanceToggle;
    view->_settingsToggle = common.settingsToggle;
    view->_complexityToggles = common.complexityToggles;
    view->_fieldGroups = common.fieldGroups;
    view->_fieldToggles = common.fieldToggles;
    engine::SceneObject& sliderParent =
        engine::DefaultControls::CreateRect("BendDistance", common.settingsContent)->Owner();
    widgets::Stretch(sliderParent);
    view->_distanceSlider =
        panel::BuildDistanceSlider(sliderParent, "DistanceSlider", PracticeGreensSettingsView::MinYardageValue,
                                   PracticeGreensSettingsView::MaxYardageValue, kDefaultDistance, -240.0f);
    root.SetActive(false);
    return view;
}

void FairwaysSettingsView::Setup(IPracticeAreaController* controller)
{
    _controller = controller;
    if (_wired)
        return;
    _wired = true;
    if (_applyButton != nullptr)
        _applyButton->onClick.AddListener([this] { Apply(); });
    if (_backButton != nullptr)
        _backButton->onClick.AddListener([this] { BackClicked(); });
    for (engine::Button* button : {_dialogYesButton, _dialogNoButton})
        if (button != nullptr)
            button->onClick.AddListener([this] { EnableDialogPanel(false); });
    if (_performanceToggle != nullptr)
        _performanceToggle->onValueChanged.AddListener(
            [this](bool on)
            {
                if (on)
                    PerformanceClicked();
            });
    if (_settingsToggle != nullptr)
        _settingsToggle->onValueChanged.AddListener(
            [this](bool on)
            {
                if (on)
                    SettingsClicked();
            });
    for (std::size_t tab = 0; tab < _complexityToggles.size(); ++tab)
        if (engine::Toggle* toggle = _complexityToggles[tab])
            toggle->onValueChanged.AddListener(
                [this, tab](bool on)
                {
                    SetActive(_fieldGroups[tab], on);
                    UpdateDistanceSliderVisiblity();
                });
    // The bent fairways are the first and third of each tab.
    for (int index = 0; index < kFieldCount; ++index)
        if (FairwaysSettings::HasBend(FromIndexToPracticeAreaField(index)))
            if (engine::Toggle* toggle = _fieldToggles[static_cast<std::size_t>(index)])
                toggle->onValueChanged.AddListener([this](bool) { UpdateDistanceSliderVisiblity(); });
}

void FairwaysSettingsView::Show()
{
    Owner().SetActive(true);
    if (_settingsToggle != nullptr)
        _settingsToggle->SetIsOn(true);
    SetActive(_settingsContent, true);
    try
    {
        LoadLastUsedField();
    }
    catch (const std::runtime_error& error)
    {
        // A damaged stored choice leaves the easy tab on; the panel stays usable.
        app::AppLog::LogException(error);
    }
    UpdateDistanceSliderVisiblity();
}

void FairwaysSettingsView::Hide()
{
    Owner().SetActive(false);
    SetActive(_settingsContent, false);
    SetActive(_performanceContent, false);
}

void FairwaysSettingsView::EnableDialogPanel(bool value) { SetActive(_dialogPanel, value); }

void FairwaysSettingsView::LoadLastUsedField()
{
    const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    const std::string fieldName = store.GetString(kSelectedFieldKey, "Easy1");
    const std::string complexityName = store.GetString(kFieldComplexityKey, "Easy");
    const std::optional<PracticeAreaFieldType> field = ParseFieldName(fieldName);
    const std::optional<FieldComplexity> complexity = ParseComplexityName(complexityName);
    if (_distanceSlider != nullptr)
        _distanceSlider->SetValue(kDefaultDistance);
    if (!field || !complexity)
    {
        panel::Select(_complexityToggles, _fieldToggles, FieldComplexity::Easy, PracticeAreaFieldType::Easy1);
        throw std::runtime_error("The stored target-fairways field cannot be read: \"" + fieldName + "\", \"" +
                                 complexityName + "\"");
    }
    panel::Select(_complexityToggles, _fieldToggles, *complexity, *field);
}

void FairwaysSettingsView::UpdateDistanceSliderVisiblity()
{
    if (_distanceSlider == nullptr)
        return;
    engine::SceneObject* parent = _distanceSlider->Owner().Parent();
    bool anyTab = false;
    for (const engine::Toggle* tab : _complexityToggles)
        anyTab = anyTab || panel::IsOn(tab);
    SetActive(parent != nullptr ? parent : &_distanceSlider->Owner(),
              anyTab && FairwaysSettings::HasBend(SelectedField()));
}

PracticeAreaFieldType FairwaysSettingsView::SelectedField() const
{
    return panel::SelectedField(_complexityToggles, _fieldToggles);
}

void FairwaysSettingsView::SelectField(PracticeAreaFieldType field)
{
    if (!IsKnownField(field))
        return;
    panel::Select(_complexityToggles, _fieldToggles,
                  static_cast<FieldComplexity>(ToIndex(field) / kFieldsPerComplexity), field);
    UpdateDistanceSliderVisiblity();
}

FairwaysSettings FairwaysSettingsView::StoreAndRead()
{
    const float slider = _distanceSlider != nullptr ? _distanceSlider->Value() : kDefaultDistance;
    const PracticeAreaFieldType field = SelectedField();
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetFloat(kDistanceKey, slider);
    store.SetString(kFieldComplexityKey, ComplexityName(panel::SelectedComplexity(_complexityToggles)));
    store.SetString(kSelectedFieldKey, FieldName(field));
    store.Save();
    // A straight fairway still carries the slider's value as its distance.
    const float yards =
        app::UnitsConverter::Instance().IsMetricsEnabled() ? app::UnitsConverter::ConvertToYards(slider) : slider;
    return {field, yards};
}

FairwaysSettings FairwaysSettingsView::GetSettings() { return StoreAndRead(); }

void FairwaysSettingsView::Apply()
{
    const FairwaysSettings settings = StoreAndRead();
    if (_controller != nullptr)
        _controller->ApplyFairwaysSettings(settings);
    if (SaveUiValues)
        SaveUiValues();
}

void FairwaysSettingsView::BackClicked()
{
    if (BackAction)
        BackAction();
    if (RestoreUiValues)
        RestoreUiValues();
}

void FairwaysSettingsView::SettingsClicked()
{
    SetActive(_settingsContent, true);
    SetActive(_performanceContent, false);
}

void FairwaysSettingsView::PerformanceClicked()
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    if (_performanceContent != nullptr && FillPerformance)
        FillPerformance(*_performanceContent);
    SetActive(_performanceContent, true);
    SetActive(_settingsContent, false);
}

} // namespace games::practice
