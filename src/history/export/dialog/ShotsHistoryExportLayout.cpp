/*
 * Builds the export dialog's objects in code and gives the screen references to the parts it
 * drives. Build in the header calls CreateRoot, adds the screen component to the inactive root,
 * then calls Populate, which fills the screen's reference fields as it creates the parts.
 * Placement is by hand with fixed numbers, y being negative below an upper edge, so moving one row
 * means checking its neighbours.
 */
#include "history/export/dialog/ShotsHistoryExportLayout.h"

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "history/export/dialog/ExportTypeTapTrigger.h"
#include "history/export/dialog/ShotsHistoryExportScreen.h"

namespace exports
{

namespace
{

namespace ui = app::ShellWidgets;

// The card's columns share these numbers: labels start at 30 and are 140 wide, so they end at 170,
// where the fields begin; 170 + 400 = 570 leaves a right margin of 30 in the 600 wide card.
constexpr float kCardWidth = 600.0f;
constexpr float kCardHeight = 500.0f;
constexpr float kFieldX = 170.0f;
constexpr float kFieldWidth = 400.0f;

engine::Text& FieldLabel(const std::string& name, engine::SceneObject& card, std::string_view key, float y)
{
    engine::Text& label = ui::LocalizedLabel(name, card, key, 17, ui::TextSecondary());
    label.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(label.Owner(), {0.0f, 1.0f}, {30.0f, y}, {140.0f, 36.0f});
    return label;
}

// Makes an empty field of the shared width; the height alone tells a one-line row from the notes
// box. Colours are set only where the field has the parts.
engine::InputField& Field(const std::string& name, engine::SceneObject& card, float y, float height)
{
    engine::InputField* field = engine::DefaultControls::CreateInputField(name, &card, "", {kFieldWidth, height});
    ui::Place(field->Owner(), {0.0f, 1.0f}, {kFieldX, y}, {kFieldWidth, height});
    if (auto* background = field->Owner().GetComponent<engine::Image>())
        background->color = ui::SurfaceRaised();
    if (engine::Text* text = field->textComponent.Get())
        text->color = ui::TextPrimary();
    return *field;
}

} // namespace

engine::SceneObject& ShotsHistoryExportLayout::CreateRoot(engine::SceneObject& canvas, const std::string& name)
{
    engine::SceneObject& root = engine::DefaultControls::CreateRect(name, &canvas)->Owner();
    ui::Stretch(root);
    // Must come before Build adds the screen. Its Awake sets _handlersAttached and skips null
    // references, so waking ahead of Populate would leave the buttons without handlers for good.
    root.SetActive(false);
    return root;
}

void ShotsHistoryExportLayout::Populate(ShotsHistoryExportScreen& screen, engine::SceneObject& root)
{
    // A dimmed backdrop that also keeps taps off the history below.
    engine::Image& backdrop = ui::Panel("Backdrop", root, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    ui::Stretch(backdrop.Owner());

    engine::Image& cardImage = ui::Panel("Card", root, ui::Surface());
    engine::SceneObject& card = cardImage.Owner();
    ui::Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {kCardWidth, kCardHeight});

    engine::Text& title = ui::LocalizedLabel("Title", card, "ProfileHistory_ExportTitle", 22, ui::TextPrimary());
    title.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {30.0f, -20.0f}, {400.0f, 40.0f});
    engine::Button& close = ui::FlatButton("CloseButton", card, "X", {44.0f, 44.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-16.0f, -16.0f}, {44.0f, 44.0f});
    screen._closeButton = &close;

    // Starts empty, like the date: SetShownTexts fills both.
    engine::Text& type = ui::Label("ActivityType", card, "", 18, ui::Accent());
    type.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(type.Owner(), {0.0f, 1.0f}, {30.0f, -70.0f}, {260.0f, 32.0f});
    screen._activityType = &type;
    engine::Text& date = ui::Label("ActivityDate", card, "", 18, ui::TextPrimary());
    date.alignment = engine::TextAnchor::MiddleRight;
    ui::Place(date.Owner(), {1.0f, 1.0f}, {-30.0f, -70.0f}, {280.0f, 32.0f});
    screen._activityDate = &date;

    FieldLabel("PlayerLabel", card, "ProfileHistory_Player", -120.0f);
    engine::InputField& player = Field("PlayerNameInput", card, -120.0f, 36.0f);
    screen._playerNameInput = &player;
    FieldLabel("NotesLabel", card, "ProfileHistory_Notes", -170.0f);
    engine::InputField& notes = Field("NotesInput", card, -170.0f, 120.0f);
    // Enter starts a new line here, so the notes can reach the exporters with line breaks in them.
    notes.lineType = engine::InputField::LineType::MultiLineNewline;
    if (engine::Text* text = notes.textComponent.Get())
        text->alignment = engine::TextAnchor::UpperLeft;
    screen._notesInput = &notes;

    // The PDF/CSV switch: a slider that only shows the position; a tap anywhere on the row flips it.
    engine::SceneObject& switchRow = engine::DefaultControls::CreateRect("ExportType", &card)->Owner();
    ui::Place(switchRow, {0.0f, 1.0f}, {kFieldX, -310.0f}, {220.0f, 40.0f});
    engine::Text& pdf = ui::Label("Pdf", switchRow, "PDF", 17, ui::TextPrimary());
    pdf.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(pdf.Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {50.0f, 36.0f});
    engine::Slider* toggle = engine::DefaultControls::CreateSlider("Switch", &switchRow, {90.0f, 30.0f});
    ui::Place(toggle->Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 30.0f});
    // Fractions stay as they are: a stored 0.6 reads as less than 1 and means PDF, where rounding
    // would turn it into CSV.
    toggle->wholeNumbers = false;
    // Blocks dragging; FlipExportType still moves the slider through SetValue.
    toggle->SetInteractable(false);
    screen._exportTypeToggle = toggle;
    engine::Text& csv = ui::Label("Csv", switchRow, "CSV", 17, ui::TextPrimary());
    csv.alignment = engine::TextAnchor::MiddleRight;
    ui::Place(csv.Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, {50.0f, 36.0f});
    // Fully transparent and stretched over the row, it carries the trigger, so the captions count
    // as part of the switch too.
    engine::Image& tapArea = ui::Panel("Tap", switchRow, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    ui::Stretch(tapArea.Owner());
    screen._exportTypeTrigger = tapArea.Owner().AddComponent<ExportTypeTapTrigger>();

    engine::Slider* progress = engine::DefaultControls::CreateSlider("ExportProgress", &card, {kFieldWidth, 16.0f});
    ui::Place(progress->Owner(), {0.0f, 1.0f}, {kFieldX, -370.0f}, {kFieldWidth, 16.0f});
    progress->SetInteractable(false);
    progress->SetValueWithoutNotify(0.0f);
    screen._exportProgress = progress;

    // The caption starts empty because LocalizeCaption supplies it, from the same key as the
    // dialog's title.
    engine::Button& exportButton = ui::FlatButton("ExportButton", card, "", {180.0f, 48.0f}, true);
    ui::LocalizeCaption(exportButton, "ProfileHistory_ExportTitle");
    ui::Place(exportButton.Owner(), {1.0f, 0.0f}, {-30.0f, 24.0f}, {180.0f, 48.0f});
    screen._exportButton = &exportButton;
}

} // namespace exports
