/*
 * Builds the leaderboard's scene tree in code and hands it back hidden. Build creates the root
 * object with the board component, a backdrop and the top bar, then one panel for each of the
 * three layouts, all covering the same area below the bar. The panel builders store the parts that
 * change later in the board's public references, which is how the rest of the leaderboard reaches
 * them. Captions with a localisation key are resolved here, while headers that depend on the
 * challenge are built empty.
 */
#include "app/localization/LocalizationManager.h"
#include "app/widgets/input/InputFieldFocusModifier.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/challenges/leaderboard/ChallengeLeaderboard.h"
#include "games/challenges/leaderboard/RankItemView.h"
#include "games/challenges/leaderboard/ShotItemView.h"

namespace games::challenges
{

namespace
{

namespace ui = app::ShellWidgets;
using app::LocalizationManager;

// Sets both the bar's own height and the space LayoutPanel leaves above each layout, so the panels
// always begin exactly where the bar ends.
constexpr float kBarHeight = 76.0f;
// Shared by the rank-row template, both record columns and the winner line, which keeps their
// edges in line.
constexpr float kRecordsWidth = 900.0f;
constexpr float kEventListWidth = 660.0f;

/// A panel filling the screen below the bar.
engine::SceneObject& LayoutPanel(const std::string& name, engine::SceneObject& root)
{
    engine::SceneObject& panel = engine::DefaultControls::CreateRect(name, &root)->Owner();
    engine::RectTransform& rect = ui::Stretch(panel);
    // Stretch makes the panel as large as the root. Taking 76 off the height and moving the centre
    // down by half of that, 38, lowers the top edge by 76 and leaves the bottom edge where it was.
    rect.sizeDelta = {0.0f, -kBarHeight};
    rect.anchoredPosition = {0.0f, -kBarHeight / 2.0f};
    return panel;
}

/// A column of rows of their own height, from the top.
engine::SceneObject& RowColumn(const std::string& name, engine::SceneObject& parent, float spacing)
{
    engine::SceneObject& column = engine::DefaultControls::CreateRect(name, &parent)->Owner();
    auto* layout = column.AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = spacing;
    // With height control and expansion both off, a row keeps the height it was built with and
    // spare space stays below the last row. Otherwise a board of two rows would be spread over the
    // whole column.
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    return column;
}

// Looks the key up once, while the screen is built, and gives the label the finished text; the
// label keeps no link to the key.
engine::Text& Caption(const std::string& name, engine::SceneObject& parent, std::string_view key, int size,
                      engine::Color color)
{
    return ui::Label(name, parent, LocalizationManager::GetLocalizedString(key), size, color);
}

// Positions are measured down from the panel's top: the header takes 16 to 56, the shot strip 68
// to 180 and the records start at 200. A taller header or strip therefore needs the parts below it
// moved as well.
void BuildSinglePlayerPanel(ChallengeLeaderboard& board, engine::SceneObject& root)
{
    engine::SceneObject& panel = LayoutPanel("PanelSP", root);
    board._panelSP = &panel;

    engine::Text& header = ui::Label("MainHeader", panel, "", 28, ui::TextPrimary());
    header.fontStyle = engine::FontStyle::Bold;
    header.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(header.Owner(), {0.5f, 1.0f}, {0.0f, -16.0f}, {1000.0f, 40.0f});
    board._mainHeaderSPTxt = &header;

    engine::SceneObject& shots = engine::DefaultControls::CreateRect("Shots", &panel)->Owner();
    ui::Place(shots, {0.5f, 1.0f}, {0.0f, -68.0f}, {1200.0f, 112.0f});
    auto* row = shots.AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 8.0f;
    // The cells keep their own size and gather in the middle of the strip, so a game of three
    // shots is not stretched over all 1200 units.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // The template is built inside the strip itself, under the layout group that arranges the shot
    // cells.
    board._shotItemMaster = ShotItemView::Build(shots);

    engine::SceneObject& records = RowColumn("TopEight", panel, 4.0f);
    // Nine slots of 48 make 432 units: the eight entries of TopEntriesMaxCount and one header row.
    // Raising that count needs more height here.
    ui::Place(records, {0.5f, 1.0f}, {0.0f, -200.0f}, {kRecordsWidth, 9.0f * 48.0f});
    board._rankItemMaster = RankItemView::Build(records, "RankItem", kRecordsWidth);
}

// This layout builds no row template of its own. It records the column as the parent for its rows,
// because the rank-row template lives in the single-player panel.
void BuildMultiPlayerPanel(ChallengeLeaderboard& board, engine::SceneObject& root)
{
    engine::SceneObject& panel = LayoutPanel("PanelMP", root);
    board._panelMP = &panel;

    // The rows sit lower while the game runs; at the end they move up under the bar and the winner
    // line shows below them.
    engine::SceneObject& records = RowColumn("Records", panel, 4.0f);
    engine::RectTransform* rect = records.GetComponent<engine::RectTransform>();
    rect->anchorMin = {0.5f, 0.0f};
    rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    // The anchors span the panel's full height, so the size is a difference from it: 185 + 96 =
    // 281 less. With the pivot at the top and an offset of -185, the column starts 185 below the
    // panel's top and ends 96 above its bottom.
    rect->sizeDelta = {kRecordsWidth, -(ChallengeLeaderboard::RecordsTopAnchorMP + 96.0f)};
    rect->anchoredPosition = {0.0f, -ChallengeLeaderboard::RecordsTopAnchorMP};
    board._recordsPanel = rect;
    board._rankRowsParentMP = &records;

    engine::Text& winner = ui::Label("WinnerText", panel, "", 40, ui::Accent());
    winner.fontStyle = engine::FontStyle::Bold;
    winner.alignment = engine::TextAnchor::MiddleCenter;
    // Occupies 24 to 84 above the panel's bottom, which leaves 12 units free below the records
    // column that ends at 96.
    ui::Place(winner.Owner(), {0.5f, 0.0f}, {0.0f, 24.0f}, {kRecordsWidth, 60.0f});
    winner.Owner().SetActive(false);
    board._winnerPlayerTxt = &winner;
}

// The card is 500 wide with a margin of 24 on each side, hence the 452 of the full-width controls.
// Offsets run down from the card's top, except for the start button, which is held to the bottom.
void BuildEventEntry(ChallengeLeaderboard& board, engine::SceneObject& panel)
{
    engine::Image& card = ui::Panel("Entry", panel, ui::Surface());
    ui::Place(card.Owner(), {0.0f, 1.0f}, {40.0f, -110.0f}, {500.0f, 420.0f});
    engine::SceneObject& entry = card.Owner();

    (void)Caption("NameLabel", entry, RankItemView::PlayerNameKey, 18, ui::TextSecondary());
    // The label is found again by its child name, so this string has to match the one given to
    // Caption.
    ui::Place(*entry.FindChild("NameLabel"), {0.0f, 1.0f}, {24.0f, -16.0f}, {452.0f, 24.0f});
    engine::InputField* name = engine::DefaultControls::CreateInputField("NameInput", &entry, "", {452.0f, 44.0f});
    ui::Place(name->Owner(), {0.0f, 1.0f}, {24.0f, -44.0f}, {452.0f, 44.0f});
    name->characterLimit = 40;
    board._eventPlayerNameInput = name;
    engine::Text& nameAlert = Caption("NameAlert", entry, "MAccounts_ProfileNameLetters", 13, ui::Warning());
    ui::Place(nameAlert.Owner(), {0.0f, 1.0f}, {24.0f, -92.0f}, {452.0f, 22.0f});
    // The alert has a slot of its own, 92 to 114, and the e-mail field begins at 128, so showing
    // or hiding it moves nothing else. The e-mail error further down works the same way.
    nameAlert.Owner().SetActive(false);
    board._nameAlertMessage = &nameAlert.Owner();

    engine::InputField* email =
        engine::DefaultControls::CreateInputField(
            "EmailInput", &entry, LocalizationManager::GetLocalizedString("ChallengeEvent_EmailPlaceholder"), {452.0f, 44.0f});
    ui::Place(email->Owner(), {0.0f, 1.0f}, {24.0f, -128.0f}, {452.0f, 44.0f});
    email->contentType = engine::InputField::ContentType::EmailAddress;
    board._eventPlayerEmailInput = email;
    auto* emailFocus = email->Owner().AddComponent<app::InputFieldFocusModifier>();
    // The modifier gets its field and placeholder by assignment here; the placeholder is looked up
    // by the child name that the input field was created with.
    emailFocus->_input = email;
    emailFocus->_placeholder = email->Owner().FindChild("Placeholder");
    engine::Text& emailError = Caption("EmailError", entry, "CreateAccount_ValidEmail", 15, ui::Warning());
    ui::Place(emailError.Owner(), {0.0f, 1.0f}, {24.0f, -176.0f}, {452.0f, 22.0f});
    emailError.Owner().SetActive(false);
    board._emailError = &emailError.Owner();

    engine::Text& hand = Caption("HandednessLabel", entry, "ChallengesMisc_SelectHand", 18, ui::TextSecondary());
    ui::Place(hand.Owner(), {0.0f, 1.0f}, {24.0f, -214.0f}, {452.0f, 24.0f});
    engine::Text& left = Caption("Left", entry, "Practice_LeftHanded", 17, ui::TextPrimary());
    ui::Place(left.Owner(), {0.0f, 1.0f}, {24.0f, -246.0f}, {150.0f, 32.0f});
    engine::Slider* handedness = engine::DefaultControls::CreateSlider("Handedness", &entry, {90.0f, 30.0f});
    ui::Place(handedness->Owner(), {0.0f, 1.0f}, {190.0f, -246.0f}, {90.0f, 30.0f});
    // A range of 0 to 1 in whole numbers turns the slider into a two-way switch: 0 at the
    // left-handed caption, 1 at the right-handed one. It starts at 1, set without raising a change
    // event.
    handedness->minValue = 0.0f;
    handedness->maxValue = 1.0f;
    handedness->wholeNumbers = true;
    handedness->SetValueWithoutNotify(1.0f);
    board._eventPlayerHandness = handedness;
    engine::Text& right = Caption("Right", entry, "Practice_RightHanded", 17, ui::TextPrimary());
    ui::Place(right.Owner(), {0.0f, 1.0f}, {300.0f, -246.0f}, {170.0f, 32.0f});

    engine::Button& start = ui::FlatButton("StartButton", entry, LocalizationManager::GetLocalizedString("ChallengesMisc_Start"),
                                           {452.0f, 52.0f}, true);
    ui::Place(start.Owner(), {0.0f, 0.0f}, {24.0f, 24.0f}, {452.0f, 52.0f});
    // The name field is still empty here, and IsEventNameStartable refuses an empty name, so the
    // button begins disabled.
    start.SetInteractable(false);
    board._startNewEventPlayer = &start;

    // Covers the entry while a player's rounds run.
    engine::Image& blocking = ui::Panel("BlockingPanel", entry, engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    // Created after the entry's controls because later siblings are drawn over earlier ones. A
    // control added to the card after this point would not be covered.
    ui::Stretch(blocking.Owner());
    blocking.Owner().SetActive(false);
    board._blockingPanel = &blocking.Owner();
}

// The entry card reaches 540 units from the left edge and the list 700 from the right, so the
// panel must be at least 1240 wide or the two overlap.
void BuildEventPanel(ChallengeLeaderboard& board, engine::SceneObject& root)
{
    engine::SceneObject& panel = LayoutPanel("PanelEvent", root);
    board._panelEvent = &panel;

    engine::Text& header = ui::Label("EventHeader", panel, "", 28, ui::TextPrimary());
    header.fontStyle = engine::FontStyle::Bold;
    ui::Place(header.Owner(), {0.0f, 1.0f}, {40.0f, -16.0f}, {1200.0f, 40.0f});
    board._eventHeader = &header;
    engine::Text& playersLabel = Caption("PlayersLabel", panel, "ChallengeEvent_Players", 20, ui::TextSecondary());
    ui::Place(playersLabel.Owner(), {0.0f, 1.0f}, {40.0f, -64.0f}, {160.0f, 30.0f});
    engine::Text& count = ui::Label("PlayersCount", panel, "0", 20, ui::TextPrimary());
    ui::Place(count.Owner(), {0.0f, 1.0f}, {200.0f, -64.0f}, {120.0f, 30.0f});
    board._eventCountPlayersText = &count;

    BuildEventEntry(board, panel);

    engine::Image& columns = ui::Panel("ColumnHeaders", panel, ui::SurfaceRaised());
    // Ends at 104, just above the rows that start at 110. The strip and the rows share the same
    // right offset and width, which keeps titles and columns aligned.
    ui::Place(columns.Owner(), {1.0f, 1.0f}, {-40.0f, -64.0f}, {kEventListWidth, 40.0f});
    engine::Text& rank = Caption("Rank", columns.Owner(), RankItemView::RankKey, 18, RankItemView::HeaderTextColor);
    rank.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(rank.Owner(), {0.0f, 0.5f}, {16.0f, 0.0f}, {90.0f, 40.0f});
    engine::Text& player =
        Caption("PlayerName", columns.Owner(), RankItemView::PlayerNameKey, 18, RankItemView::HeaderTextColor);
    player.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(player.Owner(), {0.0f, 0.5f}, {110.0f, 0.0f}, {260.0f, 40.0f});
    // Left empty because the title of the score column depends on the challenge; the board keeps
    // the label to fill it in.
    engine::Text& score = ui::Label("Score", columns.Owner(), "", 18, RankItemView::HeaderTextColor);
    score.alignment = engine::TextAnchor::MiddleRight;
    ui::Place(score.Owner(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {260.0f, 40.0f});
    board._eventDistanceHeaderText = &score;

    engine::SceneObject& rows = RowColumn("EventRows", panel, 4.0f);
    ui::Place(rows, {1.0f, 1.0f}, {-40.0f, -110.0f}, {kEventListWidth, 440.0f});
    board._eventScrollItemView = RankItemView::Build(rows, "EventRow", kEventListWidth);

    engine::Button& exportButton = ui::FlatButton("ExportButton", panel, "PDF", {160.0f, 48.0f}, false);
    ui::Place(exportButton.Owner(), {1.0f, 0.0f}, {-40.0f, 24.0f}, {160.0f, 48.0f});
    // Disabled from the start, as the list has no rows to export yet.
    exportButton.SetInteractable(false);
    board._exportButton = &exportButton;
}

} // namespace

// The returned board is a component of the new root object under the canvas and belongs to that
// object, not to the caller.
ChallengeLeaderboard* ChallengeLeaderboard::Build(engine::SceneObject& canvas)
{
    engine::SceneObject& root = engine::DefaultControls::CreateRect("ChallengeLeaderboard", &canvas)->Owner();
    ui::Stretch(root);
    auto* board = root.AddComponent<ChallengeLeaderboard>();
    board->NameOfScreen = "ChallengeLeaderboard";
    // Created before the bar and the panels so that it lies behind them.
    engine::Image& backdrop = ui::Panel("Backdrop", root, ui::Background());
    ui::Stretch(backdrop.Owner());

    engine::Image& bar = ui::Panel("Bar", root, ui::Surface());
    engine::RectTransform& barRect = ui::Place(bar.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, kBarHeight});
    // Place anchors the bar to a single point, so the anchors are widened afterwards. The width of
    // 0 then means no difference from the parent, and the bar spans the screen.
    barRect.anchorMin = {0.0f, 1.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    engine::Button& back = ui::FlatButton("BackButton", bar.Owner(), "<", {64.0f, 44.0f}, false);
    ui::Place(back.Owner(), {0.0f, 0.5f}, {32.0f, 0.0f}, {64.0f, 44.0f});
    board->AddBackButton(&back.Owner());
    engine::Text& title = Caption("Title", bar.Owner(), "ChallengeCTP_Leaderboard", 26, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    title.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(title.Owner(), {0.0f, 0.5f}, {116.0f, 0.0f}, {500.0f, 44.0f});
    engine::Text& mode = ui::Label("ScoringMode", bar.Owner(), "", 20, ui::TextSecondary());
    mode.alignment = engine::TextAnchor::MiddleRight;
    ui::Place(mode.Owner(), {1.0f, 0.5f}, {-32.0f, 0.0f}, {500.0f, 44.0f});
    board->_scoringModeHeader = &mode;

    BuildSinglePlayerPanel(*board, root);
    BuildMultiPlayerPanel(*board, root);
    BuildEventPanel(*board, root);
    // Only the root is hidden. The three layout panels are still active beneath it, so one has to
    // be chosen before the screen is shown.
    root.SetActive(false);
    return board;
}

} // namespace games::challenges
