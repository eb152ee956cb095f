/*
 * Takes the practice-area performance view built elsewhere and dresses it for the menu: a
 * backdrop, a top bar with back button and title, and a card holding the rows. The view's own
 * title and row list are moved into the new panels instead of being rebuilt, so the view's
 * references to them stay valid. The finished screen is returned hidden, and the caller decides
 * when it shows.
 */
#include "history/sessions/HistoryPerformanceScreen.h"

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "games/practice/performance/PerformanceView.h"
#include "games/practice/performance/PracticeAreaPerformanceItemView.h"
#include "games/practice/performance/PracticeGreensPerformanceItemRandom.h"

namespace history
{

namespace
{

namespace ui = app::ShellWidgets;

constexpr float kWidth = 1184.0f;
constexpr float kRowHeight = 48.0f;

/// Lays a row template's parts out side by side in the menu's type scale.
void StyleRow(engine::SceneObject& row)
{
    ui::Place(row, {0.5f, 1.0f}, {0.0f, 0.0f}, {kWidth, kRowHeight});
    auto* layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 8.0f;
    layout->childControlHeight = true;
    layout->childForceExpandHeight = true;
    // Only direct children are styled, and text is tested first, so a part with both a text and an
    // image gets the text style.
    for (engine::SceneObject* child : row.Children())
    {
        if (auto* text = child->GetComponent<engine::Text>())
        {
            text->fontSize = 18;
            text->color = ui::TextPrimary();
            text->alignment = engine::TextAnchor::MiddleLeft;
        }
        // The field icons carry no picture here: the field's mark in the accent colour.
        else if (auto* icon = child->GetComponent<engine::Image>())
            icon->color = ui::AccentDark();
    }
}

} // namespace

games::practice::PerformanceView* HistoryPerformanceScreen::Build(engine::SceneObject& canvas)
{
    games::practice::PerformanceView* view = games::practice::PerformanceView::Build(canvas);
    engine::SceneObject& root = view->Owner();
    ui::Stretch(root);
    engine::Image& backdrop = ui::Panel("Backdrop", root, ui::Background());
    ui::Stretch(backdrop.Owner());
    // First among its siblings, the backdrop is drawn behind everything else on the screen.
    backdrop.Owner().SetSiblingIndex(0);

    engine::Image& bar = ui::Panel("Bar", root, ui::Surface());
    engine::RectTransform& barRect = ui::Place(bar.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 76.0f});
    // With the anchors on the left and right edges, the width of 0 given above means the full
    // width of the screen.
    barRect.anchorMin = {0.0f, 1.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    engine::Button& back = ui::FlatButton("BackButton", bar.Owner(), "<", {64.0f, 44.0f}, false);
    ui::Place(back.Owner(), {0.0f, 0.5f}, {32.0f, 0.0f}, {64.0f, 44.0f});
    view->AddBackButton(&back.Owner());

    // The title starts at 116, which is 20 past the back button's end at 32 + 64 = 96.
    if (engine::Text* header = view->_headerLabel.Get())
    {
        header->Owner().SetParent(&bar.Owner(), false);
        header->fontSize = 26;
        header->fontStyle = engine::FontStyle::Bold;
        header->color = ui::TextPrimary();
        header->alignment = engine::TextAnchor::MiddleLeft;
        ui::Place(header->Owner(), {0.0f, 0.5f}, {116.0f, 0.0f}, {900.0f, 44.0f});
    }

    engine::Image& card = ui::Panel("Card", root, ui::Surface());
    // The card starts 20 below the 76 high bar. It is 32 wider than the rows, which leaves 16 on
    // either side, and the list's 568 is its 600 less 16 at top and bottom.
    ui::Place(card.Owner(), {0.5f, 1.0f}, {0.0f, -96.0f}, {kWidth + 32.0f, 600.0f});
    if (games::practice::PracticeAreaPerformanceItemView* standard = view->_standardTemplate.Get())
    {
        // The list is reached through the standard template's parent, so without that template no
        // list is laid out and the random template stays unstyled too.
        engine::SceneObject& rows = *standard->Owner().Parent();
        rows.SetParent(&card.Owner(), false);
        ui::Place(rows, {0.5f, 1.0f}, {0.0f, -16.0f}, {kWidth, 568.0f});
        auto* list = rows.AddComponent<engine::VerticalLayoutGroup>();
        list->spacing = 6.0f;
        // Rows keep their own height of 48. With the spacing of 6, ten rows take 534 of the 568,
        // and an eleventh would need 588.
        list->childControlHeight = false;
        list->childForceExpandHeight = false;
        StyleRow(standard->Owner());
        if (games::practice::PracticeGreensPerformanceItemRandom* random = view->_randomTemplate.Get())
            StyleRow(random->Owner());
    }
    root.SetActive(false);
    return view;
}

} // namespace history
