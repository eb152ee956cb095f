/*
 * Builds the developer panel's element tree in code and implements the component that holds
 * references to it. The builder adds the component to the root first, then stores each element in
 * its fields as it is made. A copy of the component starts with the source's references, and the
 * remap step then points them at the copied elements. On waking, the component makes itself the
 * current panel, creates its data object and runs that object's three build steps; afterwards each
 * update forwards to the data. The emulator's file lookups go through the shared current-panel
 * reference, so it has to follow the panel's lifetime.
 */
#include "shell/debug/DebugPanelUI.h"

#include "app/widgets/layout/ShellWidgets.h"
#include "device/devtools/EmulatorFiles.h"
#include "device/devtools/LogoShotEmulator.h"
#include "device/devtools/ShotRecorderDebugView.h"
#include "device/devtools/ShotsRecorderDebugPanel.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/debug/DebugPanelData.h"

#include <optional>
#include <string>

namespace app
{

namespace
{

namespace ui = ShellWidgets;

// Handed out by reference, because waking and destruction assign to it while the other callers
// only read it.
engine::Ref<DebugPanelUI>& CurrentRef()
{
    // A function-local static is constructed on first use, so it does not depend on the
    // initialisation order of other globals.
    static engine::Ref<DebugPanelUI> current;
    return current;
}

/// The text of one of the current panel's emulator fields, none without a panel or field.
std::optional<std::string> FieldText(engine::Ref<engine::InputField> DebugPanelUI::*field)
{
    // The member pointer lets one function serve both the input and the output field. A field that
    // exists but is blank gives an empty string, not nullopt, so the caller can tell the two cases
    // apart.
    DebugPanelUI* ui = CurrentRef().Get();
    if (ui == nullptr || (ui->*field).Get() == nullptr)
        return std::nullopt;
    return (ui->*field)->GetText();
}

// Offsets count from the parent's top left corner, so moving down means a more negative y. The
// height is fixed at 34; callers that need another height or corner place the button again
// afterwards.
engine::Button* SmallButton(engine::SceneObject& parent, const char* name, const char* label, engine::Vector2 at,
                            float width = 140.0f)
{
    engine::Button& button = ui::FlatButton(name, parent, label, {width, 34.0f}, false);
    ui::Place(button.Owner(), {0.0f, 1.0f}, at, {width, 34.0f});
    // The caption is a child object named "Text". Without that child the button keeps its default
    // text style.
    if (auto* text = button.Owner().FindChild("Text"))
    {
        auto* caption = text->GetComponent<engine::Text>();
        caption->fontSize = 15;
        caption->fontStyle = engine::FontStyle::Normal;
    }
    return &button;
}

// Makes an input field with no placeholder, placed from the parent's top left like the buttons.
// Background and text are recoloured only where the control has them.
engine::InputField* Field(engine::SceneObject& parent, const std::string& name, engine::Vector2 at, float width)
{
    engine::InputField* field = engine::DefaultControls::CreateInputField(name, &parent, "", {width, 30.0f});
    ui::Place(field->Owner(), {0.0f, 1.0f}, at, {width, 30.0f});
    if (auto* background = field->Owner().GetComponent<engine::Image>())
        background->color = ui::SurfaceRaised();
    if (engine::Text* text = field->textComponent.Get())
    {
        text->color = ui::TextPrimary();
        text->fontSize = 14;
    }
    return field;
}

// The object's name contains the caption text, so two captions with different texts under one
// parent can be told apart by name.
void Caption(engine::SceneObject& parent, const std::string& text, engine::Vector2 at, float width = 420.0f)
{
    engine::Text& label = ui::Label("Caption " + text, parent, text, 14, ui::TextSecondary());
    ui::Place(label.Owner(), {0.0f, 1.0f}, at, {width, 22.0f});
}

/// The right column: the emulator's single shots and the shot recorder.
void BuildShotTools(DebugPanelUI& panelUi, engine::SceneObject& p)
{
    // The left column's widest controls start at 16 and are 438 wide, so they end at 454; starting
    // at 486 leaves a gap of 32. This column is 438 wide too and ends at 924, 16 short of the
    // panel's 940.
    constexpr float x = 486.0f;
    Caption(p, "SHOT TOOLS", {x, -52.0f});
    engine::Button* preset = SmallButton(p, "PresetShotButton", "Preset shot", {x, -76.0f});
    // The preset button carries its own emulator component, which is given the button it sits on.
    // The random and test buttons below get no component here, only a reference on the panel.
    preset->Owner().AddComponent<device::LogoShotEmulator>()->_button = preset;
    engine::Button* random = SmallButton(p, "RandomShotButton", "Random shot", {x + 148.0f, -76.0f});
    engine::Button* test = SmallButton(p, "TestShotButton", "85 mph test shot", {x + 296.0f, -76.0f});
    panelUi.PresetShotButton = preset;
    panelUi.RandomShotButton = random;
    panelUi.TestShotButton = test;

    Caption(p, "SHOT RECORDER", {x, -130.0f});
    // An empty rectangle that groups the recorder's controls. The offsets of its children below
    // count from its own top left, not from the panel's.
    engine::SceneObject& recorder = engine::DefaultControls::CreateRect("ShotsRecorder", &p)->Owner();
    ui::Place(recorder, {0.0f, 1.0f}, {x, -154.0f}, {438.0f, 520.0f});
    engine::Toggle* record = engine::DefaultControls::CreateToggle("RecordToggle", &recorder, "Record shots");
    ui::Place(record->Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {200.0f, 30.0f});
    if (auto* label = record->Owner().FindChild("Label"))
        label->GetComponent<engine::Text>()->color = ui::TextPrimary();
    Caption(recorder, "Session file to replay (empty: the session recorded now)", {0.0f, -40.0f}, 438.0f);
    engine::InputField* file = Field(recorder, "ReplayFileInput", {0.0f, -64.0f}, 438.0f);
    engine::Button* parse = SmallButton(recorder, "ParseButton", "Load shots", {0.0f, -102.0f});

    engine::SceneObject& shots = engine::DefaultControls::CreateRect("ShotButtons", &recorder)->Owner();
    ui::Place(shots, {0.0f, 1.0f}, {0.0f, -146.0f}, {438.0f, 360.0f});
    // Three cells of 140 with two gaps of 9 make 438, exactly the width of the rectangle. Rows
    // advance by 42, so eight rows take 328 of the 360 available and a ninth would need 370.
    auto* grid = shots.AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {140.0f, 34.0f};
    grid->spacing = {9.0f, 8.0f};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // The template of a shot button, kept hidden beside the root.
    engine::Button* shotTemplate = SmallButton(recorder, "ShotButtonTemplate", "Shot", {0.0f, -146.0f});
    auto* view = shotTemplate->Owner().AddComponent<device::ShotRecorderDebugView>();
    view->_button = shotTemplate;
    // The child lookup is not checked here, so the template depends on the button control having a
    // "Text" child.
    view->_text = shotTemplate->Owner().FindChild("Text")->GetComponent<engine::Text>();
    // The template lies at the same offset as the grid, so if it stayed active it would cover the
    // first shot button.
    shotTemplate->Owner().SetActive(false);

    // The recorder component gets its parts by direct assignment. It takes the view component as
    // its template, not the button, so the view's own two references are set before this point.
    auto* panel = recorder.AddComponent<device::ShotsRecorderDebugPanel>();
    panel->_toggle = record;
    panel->_parseButton = parse;
    panel->_replayFileInput = file;
    panel->_shotButtonsRoot = &shots;
    panel->_shotButtonTemplate = view;
    panelUi.ShotsRecorderPanel = panel;
}

// Everything is a child of the root, which stays active: the small show button sits directly on
// it, while the other controls sit on the inner panel that can be hidden. An element added here
// also needs its field in the copy constructor and in RemapReferences, or clones lose it or refer
// to the template's element.
void BuildDebugPanel(engine::SceneObject& root)
{
    ui::Stretch(root);
    auto* panelUi = root.AddComponent<DebugPanelUI>();
    panelUi->Root = &root;

    engine::Button* show = SmallButton(root, "ShowButton", "DEV", {0.0f, 0.0f}, 64.0f);
    // Replaces the top left placement made by the helper: this button belongs in the bottom left
    // corner and is 30 high instead of 34.
    ui::Place(show->Owner(), {0.0f, 0.0f}, {12.0f, 12.0f}, {64.0f, 30.0f});
    show->Owner().GetComponent<engine::Image>()->color = engine::Color(0.2f, 0.24f, 0.3f, 0.7f);
    panelUi->ShowButton = show;

    engine::Image& panel = ui::Panel("Panel", root, engine::Color::FromBytes(20, 24, 31, 245));
    ui::Place(panel.Owner(), {0.0f, 0.5f}, {12.0f, 0.0f}, {940.0f, 690.0f});
    engine::SceneObject& p = panel.Owner();
    panelUi->Panel = &p;

    engine::Text& title = ui::Label("Title", p, "Developer", 22, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {16.0f, -12.0f}, {300.0f, 30.0f});
    // Starts at 836 and is 88 wide, so it ends at 924 and keeps the 16 margin on the right.
    panelUi->CloseButton = SmallButton(p, "CloseButton", "Close", {836.0f, -10.0f}, 88.0f);

    Caption(p, "LAUNCH MONITOR", {16.0f, -52.0f});
    panelUi->ArmBoxButton = SmallButton(p, "ArmBoxButton", "Arm", {16.0f, -76.0f});
    panelUi->DisarmBoxButton = SmallButton(p, "DisarmBoxButton", "Disarm", {164.0f, -76.0f});
    panelUi->ConnectToButton = SmallButton(p, "ConnectToButton", "Connection", {312.0f, -76.0f});
    panelUi->LeftHandButton = SmallButton(p, "LeftHandButton", "Left hand", {16.0f, -116.0f});
    panelUi->RightHandButton = SmallButton(p, "RightHandButton", "Right hand", {164.0f, -116.0f});
    panelUi->ForceDirectModeButton = SmallButton(p, "ForceDirectModeButton", "Direct mode", {312.0f, -116.0f});
    panelUi->SetModeNormalButton = SmallButton(p, "SetModeNormalButton", "Normal", {16.0f, -156.0f});
    panelUi->SetModePuttingButton = SmallButton(p, "SetModePuttingButton", "Putting", {164.0f, -156.0f});
    panelUi->ForceNetworkModeButton = SmallButton(p, "ForceNetworkModeButton", "Network mode", {312.0f, -156.0f});

    engine::SceneObject* connection = &engine::DefaultControls::CreateRect("ConnectionPanel", &p)->Owner();
    ui::Place(*connection, {0.0f, 1.0f}, {16.0f, -196.0f}, {440.0f, 26.0f});
    engine::Toggle* apMode = engine::DefaultControls::CreateToggle("ForceAPModeStatus", connection, "Forced AP mode");
    ui::Place(apMode->Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 24.0f});
    if (auto* label = apMode->Owner().FindChild("Label"))
        label->GetComponent<engine::Text>()->color = ui::TextSecondary();
    // Hidden at first together with the toggle inside it. The shot counter on the same line is a
    // child of the panel instead, so it stays visible whichever state this group is in.
    connection->SetActive(false);
    panelUi->ConnectionPanel = connection;
    panelUi->ForceAPModeStatus = apMode;
    engine::Text& shots = ui::Label("LocalTotalShotsCounter", p, "0", 15, ui::TextPrimary());
    ui::Place(shots.Owner(), {0.0f, 1.0f}, {334.0f, -196.0f}, {120.0f, 24.0f});
    shots.alignment = engine::TextAnchor::MiddleRight;
    panelUi->LocalTotalShotsCounter = &shots;

    Caption(p, "TEST SHOT RANGES (MIN / MAX)", {16.0f, -230.0f});
    // The order must follow the pairs in DebugPanelSavingKeys, since the row number alone decides
    // which key a field belongs to. Swapping two labels would make users edit the wrong range
    // without any error.
    const char* rows[] = {"Ball speed mph", "Side angle deg", "Launch angle deg",
                          "Side spin rpm",  "Back spin rpm",  "Club speed mph"};
    for (int row = 0; row < 6; ++row)
    {
        // Rows step down by 34: row 0 is at -256 and row 5 at -426. With a field height of 30 the
        // last row ends at -456, just above the shot button at -462.
        const float y = -256.0f - 34.0f * static_cast<float>(row);
        Caption(p, rows[row], {16.0f, y - 4.0f}, 170.0f);
        for (int column = 0; column < 2; ++column)
        {
            // Minimum and maximum of a value are neighbours in the enum, so row 3, column 1 gives
            // 7, which is MaxSideSpin.
            const int index = row * 2 + column;
            // KeyName returns a plain C string, so the right operand has to be a std::string for
            // the + to join them.
            panelUi->RangeInputs[static_cast<std::size_t>(index)] =
                Field(p,
                      DebugPanelData::KeyName(static_cast<DebugPanelData::DebugPanelSavingKeys>(index)) +
                          std::string("Input"),
                      {190.0f + 136.0f * static_cast<float>(column), y}, 128.0f);
        }
    }
    panelUi->MakeShotButton = SmallButton(p, "MakeShotButton", "Make test shot", {16.0f, -462.0f}, 438.0f);
    if (auto* image = panelUi->MakeShotButton->Owner().GetComponent<engine::Image>())
        image->color = ui::Accent();

    Caption(p, "SHOT EMULATOR", {16.0f, -506.0f});
    panelUi->EmulatorUiInput = Field(p, "EmulatorUiInput", {16.0f, -530.0f}, 438.0f);
    panelUi->EmulatorUiOutput = Field(p, "EmulatorUiOutput", {16.0f, -564.0f}, 438.0f);
    panelUi->SaveEmulatorButton = SmallButton(p, "SaveEmulatorButton", "Save paths", {16.0f, -600.0f});
    panelUi->ResetEmulatorButton = SmallButton(p, "ResetEmulatorButton", "Reset paths", {164.0f, -600.0f});
    panelUi->EmulateShotsEventListener = SmallButton(p, "EmulateShotsEventListener", "Emulate", {312.0f, -600.0f});

    panelUi->SendCurrentLogsButton = SmallButton(p, "SendCurrentLogsButton", "Send log", {16.0f, -644.0f});
    panelUi->SendPrevLogsButton = SmallButton(p, "SendPrevLogsButton", "Send prev. log", {164.0f, -644.0f});
    engine::Dropdown* language = engine::DefaultControls::CreateDropdown("LanguageSelection", &p, {140.0f, 34.0f});
    ui::Place(language->Owner(), {0.0f, 1.0f}, {312.0f, -644.0f}, {140.0f, 34.0f});
    panelUi->LanguageSelection = language;

    BuildShotTools(*panelUi, p);
    // Matches the data object's initial state, in which the panel counts as hidden.
    p.SetActive(false);
}

} // namespace

// Defined here rather than in the header because the header only forward-declares DebugPanelData,
// and the unique_ptr member needs the complete type wherever it may be destroyed.
DebugPanelUI::DebugPanelUI() = default;

// Written out because the unique_ptr member rules out an implicit copy. The data is deliberately
// left out: a copy starts without it and creates its own on waking. The references still name the
// source's elements until RemapReferences has run.
DebugPanelUI::DebugPanelUI(const DebugPanelUI& other)
    : Cloneable(other), Root(other.Root), Panel(other.Panel), ShowButton(other.ShowButton),
      CloseButton(other.CloseButton), SendCurrentLogsButton(other.SendCurrentLogsButton),
      SendPrevLogsButton(other.SendPrevLogsButton), ArmBoxButton(other.ArmBoxButton),
      DisarmBoxButton(other.DisarmBoxButton), MakeShotButton(other.MakeShotButton),
      ConnectToButton(other.ConnectToButton), ConnectionPanel(other.ConnectionPanel),
      ForceDirectModeButton(other.ForceDirectModeButton), ForceNetworkModeButton(other.ForceNetworkModeButton),
      LeftHandButton(other.LeftHandButton), RightHandButton(other.RightHandButton),
      SetModePuttingButton(other.SetModePuttingButton), SetModeNormalButton(other.SetModeNormalButton),
      ForceAPModeStatus(other.ForceAPModeStatus), LocalTotalShotsCounter(other.LocalTotalShotsCounter),
      EmulatorUiInput(other.EmulatorUiInput), EmulatorUiOutput(other.EmulatorUiOutput),
      SaveEmulatorButton(other.SaveEmulatorButton), ResetEmulatorButton(other.ResetEmulatorButton),
      EmulateShotsEventListener(other.EmulateShotsEventListener), RangeInputs(other.RangeInputs),
      LanguageSelection(other.LanguageSelection), PresetShotButton(other.PresetShotButton),
      RandomShotButton(other.RandomShotButton), TestShotButton(other.TestShotButton),
      ShotsRecorderPanel(other.ShotsRecorderPanel)
{
}

DebugPanelUI::~DebugPanelUI() = default;

void DebugPanelUI::RegisterTemplate(engine::TemplateRegistry& templates)
{
    templates.Register(kTemplateName, BuildDebugPanel);
}

DebugPanelUI* DebugPanelUI::Current() { return CurrentRef().Get(); }

// Called with the map from source objects to their copies, so that a cloned panel drives its own
// elements and not the template's.
void DebugPanelUI::RemapReferences(const engine::CloneMap& map)
{
    Root = map.Remap(Root);
    Panel = map.Remap(Panel);
    // The list holds pointers to the members, since a list of the references themselves would be
    // copies and the remapped values would be lost.
    for (engine::Ref<engine::Button>* button :
         {&ShowButton, &CloseButton, &SendCurrentLogsButton, &SendPrevLogsButton, &ArmBoxButton, &DisarmBoxButton,
          &MakeShotButton, &ConnectToButton, &ForceDirectModeButton, &ForceNetworkModeButton, &LeftHandButton,
          &RightHandButton, &SetModePuttingButton, &SetModeNormalButton, &SaveEmulatorButton, &ResetEmulatorButton,
          &EmulateShotsEventListener, &PresetShotButton, &RandomShotButton, &TestShotButton})
        *button = map.Remap(*button);
    ConnectionPanel = map.Remap(ConnectionPanel);
    ForceAPModeStatus = map.Remap(ForceAPModeStatus);
    LocalTotalShotsCounter = map.Remap(LocalTotalShotsCounter);
    EmulatorUiInput = map.Remap(EmulatorUiInput);
    EmulatorUiOutput = map.Remap(EmulatorUiOutput);
    for (auto& input : RangeInputs)
        input = map.Remap(input);
    LanguageSelection = map.Remap(LanguageSelection);
    ShotsRecorderPanel = map.Remap(ShotsRecorderPanel);
}

void DebugPanelUI::Awake()
{
    // Set before the data's build steps, so that path lookups made during them already find this
    // panel's fields. The two lambdas below capture nothing and look up the current panel on each
    // call, so they follow a later panel and hold no pointer to this one.
    CurrentRef() = this;
    // The shots emulator reads its files from the current panel's fields.
    device::EmulatorFiles::SetFields([] { return FieldText(&DebugPanelUI::EmulatorUiInput); },
                                     [] { return FieldText(&DebugPanelUI::EmulatorUiOutput); });
    _data = std::make_unique<DebugPanelData>(this);
    // The three steps run in the order the data class requires.
    _data->LoadEmulatorValues();
    _data->SignOnEvents();
    _data->LoadSavedSettings();
}

void DebugPanelUI::Update()
{
    // There is no data until the component has woken.
    if (_data)
        _data->Step();
}

void DebugPanelUI::OnDestroy()
{
    // Clears the reference only if it is still this panel's. If a second panel woke before the
    // first was destroyed, the second stays current.
    if (CurrentRef().Get() == this)
        CurrentRef() = nullptr;
}

} // namespace app
