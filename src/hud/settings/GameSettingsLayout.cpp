/*
 * Builds the in-game settings sheet and the camera offset popup in code, as two hidden objects on
 * the same canvas. Build() creates the rows of two columns one by one; small helpers add a control
 * to each row and store it in the GameSettings fields, with the row's canvas group in a table
 * indexed by item. Nothing here fills in options or current values or listens to the controls.
 * Some object names are part of the contract, since CameraAnglePopup finds its button and check
 * mark by name.
 */
#include "hud/settings/GameSettingsLayout.h"

#include "app/core/ExtensionsMethods.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/GameSettings.h"
#include "hud/settings/CameraAnglePopup.h"
#include "hud/settings/CameraOffsetView.h"

#include <string>
#include <string_view>

namespace hud
{

namespace
{

namespace ui = app::ShellWidgets;
using Item = GameSettings::Item;
using Switch = GameSettings::Switch;

// The width has to match the columns: 20 margin + 390 + 20 gap + 390 = 820. A wider column needs a
// wider sheet.
constexpr engine::Vector2 kSheetSize{820.0f, 700.0f};
constexpr float kRowHeight = 58.0f;
constexpr float kColumnWidth = 390.0f;
constexpr engine::Vector2 kControlSize{190.0f, 40.0f};
constexpr engine::Vector2 kSwitchSize{90.0f, 30.0f};

/// One row of a column: its canvas group, the caption at the left, the control's place at the right.
struct Row
{
    engine::SceneObject* object = nullptr;
    engine::Text* caption = nullptr;
};

// Places a row by column and index, measured from the sheet's top left corner. Column 1, index 2
// gives x = 20 + 410 = 430 and y = -84 - 116 = -200. The row is 50 high, which leaves 8 of the 58
// step as a gap.
Row MakeRow(engine::SceneObject& sheet, const std::string& name, std::string_view captionKey, int column, int index)
{
    engine::SceneObject* object = &engine::DefaultControls::CreateRect(name, &sheet)->Owner();
    ui::Place(
        *object, {0.0f, 1.0f},
        {20.0f + static_cast<float>(column) * (kColumnWidth + 20.0f), -84.0f - static_cast<float>(index) * kRowHeight},
        {kColumnWidth, kRowHeight - 8.0f});
    // Group() looks this component up later, so it must be added here, before any control helper
    // runs.
    object->AddComponent<engine::CanvasGroup>();
    engine::Text& caption = ui::Label("Caption", *object, "", 18, ui::TextSecondary());
    caption.alignment = engine::TextAnchor::MiddleLeft;
    app::ExtensionsMethods::SetLocalizedText(caption, captionKey);
    // The caption gets what the control leaves over: 390 - 190 - 10 = 190.
    ui::Place(caption.Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {kColumnWidth - kControlSize.x - 10.0f, 40.0f});
    return {object, &caption};
}

// Stores the row's canvas group under its item, so the settings can reach a whole row, caption and
// control together. The row must come from MakeRow(), which adds the group, and a second row with
// the same item would replace the first.
void Group(GameSettings& settings, Item item, const Row& row)
{
    settings._groups[static_cast<std::size_t>(item)] = row.object->GetComponent<engine::CanvasGroup>();
}

engine::Dropdown* Dropdown(GameSettings& settings, Item item, const Row& row)
{
    engine::Dropdown* dropdown = engine::DefaultControls::CreateDropdown("Dropdown", row.object, kControlSize);
    ui::Place(dropdown->Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, kControlSize);
    Group(settings, item, row);
    return dropdown;
}

/// The camera-view dropdown: the toolkit's dropdown turned into the camera popup, with the offset
/// button at the bottom of its list template.
CameraAnglePopup* CameraDropdown(GameSettings& settings, const Row& row)
{
    engine::Dropdown* plain = Dropdown(settings, Item::CameraAngle, row);
    engine::SceneObject& object = plain->Owner();
    // These references are read before the plain dropdown is removed, because it must not be used
    // afterwards. The popup needs the same parts to show its caption and to build its list.
    const auto graphic = plain->targetGraphic;
    const auto templateRect = plain->templateRect;
    const auto caption = plain->captionText;
    const auto itemText = plain->itemText;
    object.RemoveComponent<engine::Dropdown>();
    auto* popup = object.AddComponent<CameraAnglePopup>();
    popup->targetGraphic = graphic;
    popup->templateRect = templateRect;
    popup->captionText = caption;
    popup->itemText = itemText;
    engine::RectTransform* list = templateRect.Get();
    list->sizeDelta = {0.0f, 200.0f};
    constexpr float kOffsetButtonHeight = 36.0f;
    // The list's rows scroll above the offset button rather than under it.
    for (engine::SceneObject* child : list->Owner().Children())
        if (auto* viewport = child->GetComponent<engine::RectTransform>(); viewport != nullptr && child->Name() == "Viewport")
        {
            // Both values derive from the button height: the size delta is -36 and the upward
            // shift is half of that, 18. Changing the constant keeps the viewport and the button
            // in step.
            viewport->sizeDelta = {viewport->sizeDelta.x, -kOffsetButtonHeight};
            viewport->anchoredPosition = {viewport->anchoredPosition.x, kOffsetButtonHeight * 0.5f};
        }
    // The button sits in the template, so that lists made from it carry a copy. It gets no
    // listener here, because CameraAnglePopup wires the button of each list it opens. The name
    // must match the one searched for there.
    engine::Button& offset = ui::FlatButton("CameraOffsetButton", list->Owner(), "", {0.0f, kOffsetButtonHeight}, false);
    ui::LocalizeCaption(offset, "UserSettings_CameraOffset");
    auto* offsetRect = offset.Owner().GetComponent<engine::RectTransform>();
    // The anchors span the list's width at its bottom edge, so the width of 0 given above means no
    // difference from the list's width.
    offsetRect->anchorMin = {0.0f, 0.0f};
    offsetRect->anchorMax = {1.0f, 0.0f};
    offsetRect->pivot = {0.5f, 0.0f};
    offsetRect->anchoredPosition = {0.0f, 0.0f};
    // The check mark must be a child of the offset button, because CameraAnglePopup searches for
    // this name below the button.
    engine::Image& check = ui::Panel("Item Checkmark", offset.Owner(), ui::Success());
    ui::Place(check.Owner(), {1.0f, 0.5f}, {-10.0f, 0.0f}, {14.0f, 14.0f});
    return popup;
}

// Builds an on/off switch from a slider. The slider and the row's group go into different tables
// with different keys, so `which` and `item` must name the same setting: the hand switch, for
// example, uses Switch::Handness with Item::DominantHand.
void SwitchRow(GameSettings& settings, Switch which, Item item, const Row& row)
{
    engine::Slider* slider = engine::DefaultControls::CreateSlider("Switch", row.object, kSwitchSize);
    ui::Place(slider->Owner(), {1.0f, 0.5f}, {-10.0f, 0.0f}, kSwitchSize);
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    // Whole numbers on a range of 0 to 1 leave just the two states, with nothing in between.
    slider->wholeNumbers = true;
    settings._switchSliders[static_cast<std::size_t>(which)] = slider;
    Group(settings, item, row);
}

engine::InputField* NumberField(GameSettings& settings, Item item, const Row& row)
{
    engine::InputField* field = engine::DefaultControls::CreateInputField("Field", row.object, "", kControlSize);
    ui::Place(field->Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, kControlSize);
    field->contentType = engine::InputField::ContentType::DecimalNumber;
    // The limit counts the decimal point as well, so 12345.67 just fits.
    field->characterLimit = 8;
    Group(settings, item, row);
    return field;
}

// Builds the popup and fills in the references that CameraOffsetView wires up in Awake(). The view
// works without a control that is missing, so a forgotten assignment shows up as a dead button and
// not as an error.
CameraOffsetView* BuildCameraOffsetView(engine::SceneObject& canvas)
{
    engine::SceneObject* object = &engine::DefaultControls::CreateRect("CameraOffsetView", &canvas)->Owner();
    ui::Stretch(*object);
    auto* view = object->AddComponent<CameraOffsetView>();
    view->NameOfScreen = "CameraOffsetView";
    engine::Image& outside = ui::Panel("Outside", *object, engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
    ui::Stretch(outside.Owner());
    // The dimmed area around the sheet is itself a button, and the view treats a click on it like
    // Cancel. It is created before the sheet, which makes it the earlier sibling.
    view->_outsideBackButton = outside.Owner().AddComponent<engine::Button>();
    engine::Image& sheet = ui::Panel("Sheet", *object, ui::Surface());
    ui::Place(sheet.Owner(), {0.5f, 0.0f}, {0.0f, 40.0f}, {560.0f, 200.0f});
    engine::Text& title = ui::Label("Title", sheet.Owner(), "", 22, ui::TextPrimary());
    title.alignment = engine::TextAnchor::MiddleCenter;
    app::ExtensionsMethods::SetLocalizedText(title, "UserSettings_CameraOffset");
    ui::Place(title.Owner(), {0.5f, 1.0f}, {0.0f, -16.0f}, {500.0f, 36.0f});
    engine::Slider* slider = engine::DefaultControls::CreateSlider("Slider", &sheet.Owner(), {480.0f, 28.0f});
    ui::Place(slider->Owner(), {0.5f, 1.0f}, {0.0f, -70.0f}, {480.0f, 28.0f});
    // The range must stay 0 to 1, so that the view's centred offset of 0.5 is the middle of the
    // slider.
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    view->_slider = slider;
    // The x positions are 170 apart and the buttons 150 wide, which leaves gaps of 20.
    const auto button = [&](const std::string& name, std::string_view key, float x, bool primary) -> engine::Button*
    {
        engine::Button& made = ui::FlatButton(name, sheet.Owner(), "", {150.0f, 48.0f}, primary);
        ui::LocalizeCaption(made, key);
        ui::Place(made.Owner(), {0.5f, 0.0f}, {x, 20.0f}, {150.0f, 48.0f});
        return &made;
    };
    view->_cancelButton = button("CancelButton", "Menu_Cancel", -170.0f, false);
    view->_resetButton = button("ResetButton", "UserSettings_Reset", 0.0f, false);
    view->_applyButton = button("ApplyButton", "Menu_Apply", 170.0f, true);
    object->SetActive(false);
    return view;
}

} // namespace

// Returns pointers to components that live in the scene below `canvas`. Both screens are inactive
// on return and have to be shown by their user.
GameSettingsLayout GameSettingsLayout::Build(engine::SceneObject& canvas)
{
    GameSettingsLayout layout;
    engine::SceneObject* object = &engine::DefaultControls::CreateRect("GameSettings", &canvas)->Owner();
    ui::Stretch(*object);
    auto* settings = object->AddComponent<GameSettings>();
    settings->NameOfScreen = "GameSettings";
    layout.settings = settings;

    engine::Image& sheet = ui::Panel("Panel", *object, ui::Surface());
    ui::Place(sheet.Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, kSheetSize);
    engine::SceneObject& s = sheet.Owner();
    settings->_panelBackground = &s;
    // The title stands right, beside the close button, clear of the HUD's shot counter at the top centre.
    engine::Text& title = ui::Label("Title", s, "", 30, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    app::ExtensionsMethods::SetLocalizedText(title, "PauseMenu_Settings");
    title.alignment = engine::TextAnchor::MiddleRight;
    ui::Place(title.Owner(), {1.0f, 1.0f}, {-84.0f, -20.0f}, {300.0f, 44.0f});
    engine::Button& close = ui::FlatButton("Close", s, "X", {52.0f, 52.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-16.0f, -16.0f}, {52.0f, 52.0f});
    // Closing is registered as a back action, so this button needs no listener of its own here.
    settings->AddBackButton(&close.Owner());

    // The counter gives each row its place from top to bottom, so a row inserted between two
    // others moves the later ones down by 58. The ninth row, index 8, lands at y = -84 - 464 =
    // -548.
    int left = 0;
    settings->_cameraAngleDropdown =
        CameraDropdown(*settings, MakeRow(s, "CameraAngle", "UserSettings_CameraAngle", 0, left++));
    settings->_tracersDropdown =
        Dropdown(*settings, Item::Tracers, MakeRow(s, "Tracers", "UserSettings_Tracers", 0, left++));
    {
        // This row is built without the Dropdown() helper and stores no entry in `_groups`, so
        // code that goes through that table does not reach it.
        const Row graphics = MakeRow(s, "Graphics", "UserSettings_Graphics", 0, left++);
        settings->_graphicsDropdown =
            engine::DefaultControls::CreateDropdown("Dropdown", graphics.object, kControlSize);
        ui::Place(settings->_graphicsDropdown->Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, kControlSize);
    }
    settings->_groundConditionDropdown = Dropdown(
        *settings, Item::GroundConditions, MakeRow(s, "GroundCondition", "UserSettings_GroundCondition", 0, left++));
    settings->_windDirectionDropdown =
        Dropdown(*settings, Item::WindDirection, MakeRow(s, "WindDirection", "UserSettings_WindDirection", 0, left++));
    settings->_windSpeedDropdown =
        Dropdown(*settings, Item::WindSpeed, MakeRow(s, "WindSpeed", "UserSettings_WindSpeed", 0, left++));
    settings->_humidityDropdown =
        Dropdown(*settings, Item::Humidity, MakeRow(s, "Humidity", "UserSettings_Humidity", 0, left++));
    settings->_altitudeField =
        NumberField(*settings, Item::Altitude, MakeRow(s, "Altitude", "UserSettings_Altitude", 0, left++));
    settings->_temperatureField =
        NumberField(*settings, Item::Temperature, MakeRow(s, "Temperature", "UserSettings_Temperature", 0, left++));

    int right = 0;
    // The row is kept in a variable because its caption is needed as well as its control: the
    // settings hold the caption to be able to change the header text.
    const Row markers = MakeRow(s, "RangeMarkers", "Menu_RangeMarkers", 1, right++);
    settings->_rangeMarkersHeaderText = markers.caption;
    SwitchRow(*settings, Switch::RangeMarkers, Item::RangeMarkers, markers);
    SwitchRow(*settings, Switch::Centerline, Item::Centerline,
              MakeRow(s, "Centerline", "UserSettings_Centerline", 1, right++));
    SwitchRow(*settings, Switch::DispersionCircles, Item::DispersionCircles,
              MakeRow(s, "DispersionCircles", "UserSettings_DispersionCircles", 1, right++));
    SwitchRow(*settings, Switch::MainDistance, Item::MainDistance,
              MakeRow(s, "MainDistance", "UserSettings_MainDistance", 1, right++));
    SwitchRow(*settings, Switch::DispersionDistance, Item::DispersionDistance,
              MakeRow(s, "DispersionDistance", "UserSettings_DispersionDistance", 1, right++));
    SwitchRow(*settings, Switch::Handness, Item::DominantHand,
              MakeRow(s, "DominantHand", "UserSettings_DominantHand", 1, right++));
    SwitchRow(*settings, Switch::BallSpin, Item::BallSpin, MakeRow(s, "BallSpin", "UserSettings_BallSpin", 1, right++));

    engine::Button& reset = ui::FlatButton("ResetButton", s, "", {180.0f, 48.0f}, false);
    ui::LocalizeCaption(reset, "UserSettings_Reset");
    ui::Place(reset.Owner(), {1.0f, 0.0f}, {-24.0f, 24.0f}, {180.0f, 48.0f});
    settings->_resetButton = &reset;
    engine::Button& detail = ui::FlatButton("DetailViewButton", s, "", {180.0f, 48.0f}, false);
    ui::LocalizeCaption(detail, "UserSettings_DetailView");
    // The offset of -224 is the reset button's -24 less its width of 180 and a gap of 20.
    ui::Place(detail.Owner(), {1.0f, 0.0f}, {-224.0f, 24.0f}, {180.0f, 48.0f});
    settings->_detailViewButton = &detail;

    auto& sheetRect = *s.GetComponent<engine::RectTransform>();
    // The slide distance is the sheet's full width, 820, and the sheet is anchored to the right
    // edge, so the two have to change together.
    app::ShowHideSlideAnimationController::AddTo(*object, sheetRect, {kSheetSize.x, 0.0f});

    // The popup is a sibling of the settings screen, not its child, so hiding one does not hide
    // the other.
    layout.cameraOffsetView = BuildCameraOffsetView(canvas);
    settings->_cameraOffsetView = layout.cameraOffsetView;
    object->SetActive(false);
    return layout;
}

} // namespace hud
