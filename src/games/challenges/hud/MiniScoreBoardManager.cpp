/*
 * Fills and builds a small HUD board with a title, a header row and three data rows of two text
 * columns. Build creates the objects and leaves the root inactive; SetUp then writes the headers
 * for the chosen mode and blanks the data, UpdateDataRow fills in results, and Display shows or
 * hides the root. Text passes through LocalizedOrSelf on its way to a label. Header columns count
 * from 0 and data columns from 1, although both end up in the same row method.
 */
#include "games/challenges/hud/MiniScoreBoardManager.h"

#include "app/localization/LocalizationManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace games::challenges
{

std::string LocalizedOrSelf(const std::string& text)
{
    // Empty text skips the lookup, which lets ClearRows blank a cell without asking for a
    // translation of an empty key.
    return text.empty() ? text : app::LocalizationManager::GetLocalizedString(text);
}

void MiniScoreBoardRow::FillInRowAtColumn(int whichColumn, const std::string& newData)
{
    // Both ends are checked while the index is still signed: cast to std::size_t, -1 would become
    // a huge index.
    if (whichColumn < 0 || whichColumn >= static_cast<int>(_columns.size()))
        return;
    if (engine::Text* text = _columns[static_cast<std::size_t>(whichColumn)].Get())
        text->text = LocalizedOrSelf(newData);
}

std::string MiniScoreBoardRow::ColumnText(int whichColumn) const
{
    if (whichColumn < 0 || whichColumn >= static_cast<int>(_columns.size()))
        return {};
    const engine::Text* text = _columns[static_cast<std::size_t>(whichColumn)].Get();
    return text != nullptr ? text->text : std::string();
}

void MiniScoreBoardManager::Init() { Owner().SetSiblingIndex(kSiblingIndex); }

void MiniScoreBoardManager::SetUp(bool isSinglePlayer)
{
    if (engine::Text* header = _headerLabel.Get())
        header->text = LocalizedOrSelf(std::string(isSinglePlayer ? SPHeader : MPHeader));
    UpdateHeaderRow(0, std::string(isSinglePlayer ? SPHeaderColumn01 : MPHeaderColumn01));
    UpdateHeaderRow(1, std::string(isSinglePlayer ? SPHeaderColumn02 : MPHeaderColumn02));
    // Results of an earlier game would otherwise stand under the new headers.
    ClearRows();
}

void MiniScoreBoardManager::UpdateDataRow(int whichRow, int whichColumn, const std::string& newData)
{
    if (whichRow < 0 || whichRow >= static_cast<int>(_rows.size()))
        return;
    // Columns shift from 1-based to 0-based here: 2 becomes index 1, and 0 becomes -1, which
    // FillInRowAtColumn ignores.
    if (MiniScoreBoardRow* row = _rows[static_cast<std::size_t>(whichRow)].Get())
        row->FillInRowAtColumn(whichColumn - 1, newData);
}

void MiniScoreBoardManager::UpdateHeaderRow(int whichColumn, const std::string& newData)
{
    if (MiniScoreBoardRow* row = headerRow.Get())
        row->FillInRowAtColumn(whichColumn, newData);
}

void MiniScoreBoardManager::ClearRows()
{
    for (int row = 0; row < static_cast<int>(_rows.size()); ++row)
    {
        UpdateDataRow(row, 1, "");
        UpdateDataRow(row, 2, "");
    }
}

void MiniScoreBoardManager::Display(bool show) { Owner().SetActive(show); }

// False also while a parent is inactive, even after Display(true).
bool MiniScoreBoardManager::IsDisplayed() const { return Owner().ActiveInHierarchy(); }

std::string MiniScoreBoardManager::RowText(int whichRow) const
{
    if (whichRow < 0 || whichRow >= static_cast<int>(_rows.size()))
        return {};
    const MiniScoreBoardRow* row = _rows[static_cast<std::size_t>(whichRow)].Get();
    // A live row with two blank columns gives "|", so it can be told from a row that does not
    // exist.
    return row != nullptr ? row->ColumnText(0) + "|" + row->ColumnText(1) : std::string();
}

MiniScoreBoardManager* MiniScoreBoardManager::Build(engine::SceneObject& parent)
{
    namespace ui = app::ShellWidgets;
    // Top right: a dark card with a title, the column headers and three rows.
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("MiniScoreBoard", &parent)->Owner();
    ui::Place(*root, {1.0f, 1.0f}, {-24.0f, -96.0f}, {300.0f, 150.0f});
    ui::Stretch(ui::Panel("Background", *root, {0.0f, 0.0f, 0.0f, 0.6f}).Owner());
    auto* board = root->AddComponent<MiniScoreBoardManager>();
    board->_headerLabel = &ui::Label("HeaderLabel", *root, "", 18, ui::Accent());
    ui::Place(board->_headerLabel->Owner(), {0.0f, 1.0f}, {12.0f, -6.0f}, {276.0f, 24.0f});
    const auto makeRow = [root](const std::string& name, float y, engine::Color color)
    {
        engine::SceneObject* rowObject = &engine::DefaultControls::CreateRect(name, root)->Owner();
        ui::Place(*rowObject, {0.0f, 1.0f}, {12.0f, y}, {276.0f, 24.0f});
        auto* row = rowObject->AddComponent<MiniScoreBoardRow>();
        engine::Text& first = ui::Label("Column0", *rowObject, "", 16, color);
        ui::Place(first.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {170.0f, 24.0f});
        engine::Text& second = ui::Label("Column1", *rowObject, "", 16, color);
        ui::Place(second.Owner(), {0.0f, 1.0f}, {176.0f, 0.0f}, {100.0f, 24.0f});
        // This order fixes the column index that FillInRowAtColumn and ColumnText use.
        row->_columns = {&first, &second};
        return row;
    };
    board->headerRow = makeRow("HeaderRow", -34.0f, ui::TextSecondary());
    // The rows get y offsets of -62, -90 and -118: a step of 28 for a height of 24 leaves 4
    // between them.
    for (int i = 0; i < 3; ++i)
        board->_rows.emplace_back(makeRow("Row" + std::to_string(i), -62.0f - 28.0f * static_cast<float>(i),
                                          ui::TextPrimary()));
    root->SetActive(false);
    return board;
}

} // namespace games::challenges
