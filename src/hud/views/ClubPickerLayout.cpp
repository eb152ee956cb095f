/*
 * Builds the club picker's object tree in code and hands the created widgets to the components
 * that drive them. Build makes the club buttons first, then the popup with its sheet, tabs,
 * catalogue page, bag page and comparison row. The helpers above it create one kind of piece
 * apiece and return it, and Build stores the results in the popup's fields or in the returned
 * struct. The toggles of the catalogue, the bag and the comparison row share one
 * ClubSelectionToggleGroup on the sheet, so it has to exist before them. The popup object is left
 * inactive at the end.
 */
#include "hud/views/ClubPickerLayout.h"

#include "accounts/bag/UserClubSelectionItem.h"
#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "hud/numeric/LoggedInCheckButton.h"
#include "hud/views/ClubSelectionButton.h"
#include "hud/views/ClubSelectionPopup.h"
#include "hud/views/ClubSelectionToggle.h"
#include "simulation/clubs/Club.h"

#include <string>
#include <string_view>

namespace hud
{

namespace
{

namespace ui = app::ShellWidgets;

constexpr engine::Vector2 kSheetSize{860.0f, 620.0f};
constexpr engine::Vector2 kToggleSize{128.0f, 42.0f};
// Six toggles and five gaps span 6 * 128 + 5 * 8 = 808; with the left margin of 12 that is 820 of
// the 844 units a page is wide. A seventh column would need 956.
constexpr int kColumns = 6;
// At three to a row, 14 items take five rows: 12 + 5 * 60 + 4 * 8 = 344 of the page height of 360.
// A sixth row would need 412.
constexpr int kBagSlots = 14;
constexpr int kCompareSlots = 5;
// Bag items carry a second line (brand and model): three wider columns.
constexpr engine::Vector2 kBagItemSize{264.0f, 60.0f};
// Three items and two gaps span 3 * 264 + 2 * 8 = 808, the same width as a catalogue row.
constexpr int kBagColumns = 3;

/// "54/W" cannot be part of an object path: the slash becomes a dash.
std::string SlotName(const std::string& clubId)
{
    // "54/W" gives "Club_54-W". Ids that differ only in slash and dash would end up with the same
    // object name.
    std::string name = "Club_" + clubId;
    for (char& c : name)
        if (c == '/')
            c = '-';
    return name;
}

// Offset of a catalogue cell from the page's top left corner, filled row by row with y going down
// as negative values. Index 8 is column 2, row 1: x = 12 + 2 * 136 = 284, y = -12 - 50 = -62.
// Seven rows, or 42 clubs, still fit the page height: 12 + 7 * 42 + 6 * 8 = 354 of 360.
engine::Vector2 GridPosition(int index)
{
    return {12.0f + static_cast<float>(index % kColumns) * (kToggleSize.x + 8.0f),
            -12.0f - static_cast<float>(index / kColumns) * (kToggleSize.y + 8.0f)};
}

// Puts the background image, the button and the ClubSelectionToggle on one object, so the returned
// toggle's Owner() is the complete entry. MakeBagItem and the comparison loop rely on that to hang
// further parts on it. The group is kept by reference and must outlive the call.
ClubSelectionToggle* MakeToggle(engine::SceneObject& parent, const std::string& name, engine::Vector2 position,
                                ClubSelectionToggleGroup& group, engine::Vector2 size = kToggleSize)
{
    engine::Image& background = ui::Panel(name, parent, ui::SurfaceRaised());
    ui::Place(background.Owner(), {0.0f, 1.0f}, position, size);
    engine::SceneObject& object = background.Owner();
    auto* button = object.AddComponent<engine::Button>();
    button->targetGraphic = &background;
    auto* toggle = object.AddComponent<ClubSelectionToggle>();
    toggle->_toggle = button;
    toggle->_toggleGroup = &group;
    engine::Image& selected = ui::Panel("Selected", object, simulation::Club::GetClubColorByIndex(0));
    ui::Place(selected.Owner(), {0.5f, 0.0f}, {0.0f, 0.0f}, {size.x, 4.0f});
    // The two marks are switched off as images while their objects stay active, so activating the
    // object does not bring a mark up; the image itself has to be enabled.
    selected.SetEnabled(false);
    toggle->_selectedImage = &selected;
    engine::Image& used = ui::Panel("Used", object, simulation::Club::GetClubColorByIndex(0));
    ui::Place(used.Owner(), {0.0f, 0.5f}, {6.0f, 0.0f}, {10.0f, 10.0f});
    used.SetEnabled(false);
    toggle->_usedClubImage = &used;
    engine::Text& label = ui::Label("Name", object, "", 15, ui::TextPrimary());
    label.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(label.Owner(), 4.0f);
    // The label lies over nearly the whole button, so it is taken out of hit testing and presses
    // land on the background.
    label.raycastTarget = false;
    toggle->_clubName = &label;
    return toggle;
}

/// A bag slot: the club toggle with the club's name on the upper line, its brand and model on the
/// lower one and a bar in the colour of the club's type at the left edge.
accounts::UserClubSelectionItem* MakeBagItem(engine::SceneObject& parent, int index, ClubSelectionToggleGroup& group)
{
    // The same row-by-row scheme as GridPosition with the larger item size: index 4 is column 1,
    // row 1, so x = 12 + 272 = 284 and y = -12 - 68 = -80.
    const engine::Vector2 position{12.0f + static_cast<float>(index % kBagColumns) * (kBagItemSize.x + 8.0f),
                                   -12.0f - static_cast<float>(index / kBagColumns) * (kBagItemSize.y + 8.0f)};
    ClubSelectionToggle* toggle =
        MakeToggle(parent, "BagItem" + std::to_string(index + 1), position, group, kBagItemSize);
    engine::SceneObject& object = toggle->Owner();
    if (engine::Text* name = toggle->_clubName.Get())
    {
        name->alignment = engine::TextAnchor::MiddleLeft;
        // MakeToggle centred the name over the whole item; here it moves to the upper line. The
        // inset of 24 clears the colour bar, which spans 6 to 14, and the width of 232 leaves 8
        // free at the right.
        ui::Place(name->Owner(), {0.0f, 1.0f}, {24.0f, -4.0f}, {kBagItemSize.x - 32.0f, 26.0f});
    }
    engine::Text& model = ui::Label("Model", object, "", 14, ui::TextSecondary());
    model.alignment = engine::TextAnchor::MiddleLeft;
    model.raycastTarget = false;
    ui::Place(model.Owner(), {0.0f, 0.0f}, {24.0f, 8.0f}, {kBagItemSize.x - 32.0f, 22.0f});
    engine::Image& marker = ui::Panel("TypeColor", object, engine::Color::White());
    ui::Place(marker.Owner(), {0.0f, 0.5f}, {6.0f, 0.0f}, {8.0f, kBagItemSize.y - 16.0f});
    marker.raycastTarget = false;
    auto* item = object.AddComponent<accounts::UserClubSelectionItem>();
    item->_clubToggle = toggle;
    item->_clubModel = &model;
    item->_clubColor = &marker;
    return item;
}

// The tab is created without a caption and gets its text from the localisation key. The caption
// object is looked up by the name "Label", which BagTabLoginGate also depends on; if it is not
// found, the tab stays without text.
engine::Toggle* Tab(engine::SceneObject& parent, const std::string& name, std::string_view key, float x)
{
    engine::Toggle* tab = engine::DefaultControls::CreateToggle(name, &parent, "");
    ui::Place(tab->Owner(), {0.0f, 1.0f}, {x, -64.0f}, {200.0f, 32.0f});
    if (engine::SceneObject* label = tab->Owner().FindChild("Label"))
        if (auto* text = label->GetComponent<engine::Text>())
            app::ExtensionsMethods::SetLocalizedText(*text, key);
    return tab;
}

/// A clear button over the bag tab: a guest pressing the tab is asked to log in; once logged in,
/// the same press opens the bag.
engine::SceneObject& BagTabLoginGate(engine::Toggle& bagTab, std::string_view captionKey)
{
    // As a stretched child of the tab, the gate covers it completely and takes the press in its
    // place.
    engine::Button* button = engine::DefaultControls::CreateButton("LoginGate", &bagTab.Owner(), "");
    ui::Stretch(button->Owner());
    // The gate carries the tab's caption where the tab shows it; the tab's own label is hidden
    // while the gate stands (see ClubSelectionPopup), so the guest reads one caption.
    engine::SceneObject* tabLabel = bagTab.Owner().FindChild("Label");
    engine::SceneObject* caption = button->Owner().FindChild("Text");
    if (caption != nullptr && tabLabel != nullptr)
    {
        auto* text = caption->GetComponent<engine::Text>();
        const auto* tabText = tabLabel->GetComponent<engine::Text>();
        auto* rect = caption->GetComponent<engine::RectTransform>();
        const auto* tabRect = tabLabel->GetComponent<engine::RectTransform>();
        // The caption is set up completely or not at all: with one of the four components absent,
        // the gate keeps its empty text and default layout.
        if (text != nullptr && tabText != nullptr && rect != nullptr && tabRect != nullptr)
        {
            // Style and rectangle are copied once, so later changes to the tab's label do not
            // reach the gate.
            text->alignment = tabText->alignment;
            text->fontSize = tabText->fontSize;
            text->color = tabText->color;
            app::ExtensionsMethods::SetLocalizedText(*text, captionKey);
            rect->anchorMin = tabRect->anchorMin;
            rect->anchorMax = tabRect->anchorMax;
            rect->anchoredPosition = tabRect->anchoredPosition;
            rect->sizeDelta = tabRect->sizeDelta;
        }
    }
    // The image is made fully transparent instead of being disabled, so that it remains as the
    // button's hit area.
    if (auto* image = button->Owner().GetComponent<engine::Image>())
        image->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    auto* gate = button->Owner().AddComponent<LoggedInCheckButton>();
    // The handler holds Refs and tests them when it runs, because the tab or the gate may be gone
    // by then.
    gate->_clickEvent.emplace_back(
        [tab = engine::Ref<engine::Toggle>(&bagTab), self = engine::Ref<engine::SceneObject>(&button->Owner())]
        {
            if (engine::SceneObject* live = self.Get())
                live->SetActive(false);
            if (engine::Toggle* live = tab.Get())
            {
                if (engine::SceneObject* label = live->Owner().FindChild("Label"))
                    label->SetActive(true);
                live->SetInteractable(true);
                // Turning the tab on comes last, so listeners of the toggle find the gate gone and
                // the tab captioned and interactable.
                live->SetIsOn(true);
            }
        });
    return button->Owner();
}

// Both pages get the same rectangle, so only one may be active at a time. It starts at 104, 8
// below the tabs (64 + 32 = 96), and ends at 464, above the comparison row, whose top is at 620 -
// 132 = 488.
engine::SceneObject& Content(engine::SceneObject& sheet, const std::string& name)
{
    engine::SceneObject* content = &engine::DefaultControls::CreateRect(name, &sheet)->Owner();
    ui::Place(*content, {0.0f, 1.0f}, {8.0f, -104.0f}, {kSheetSize.x - 16.0f, 360.0f});
    return *content;
}

ClubSelectionButton* MakeClubButton(engine::SceneObject& parent, engine::Vector2 anchor, engine::Vector2 position)
{
    engine::Button& button = ui::FlatButton("ClubButton", parent, "", {200.0f, 52.0f}, false);
    ui::Place(button.Owner(), anchor, position, {200.0f, 52.0f});
    auto* club = button.Owner().AddComponent<ClubSelectionButton>();
    engine::Image& icon = ui::Panel("Icon", button.Owner(), ui::Accent());
    ui::Place(icon.Owner(), {0.0f, 0.5f}, {8.0f, 0.0f}, {36.0f, 36.0f});
    icon.raycastTarget = false;
    engine::Image& none = ui::Panel("NoneIcon", button.Owner(), ui::TextSecondary());
    // Both icons occupy the same spot; SetClub activates one and deactivates the other.
    ui::Place(none.Owner(), {0.0f, 0.5f}, {8.0f, 0.0f}, {36.0f, 36.0f});
    none.raycastTarget = false;
    // The button's own caption serves as the club name. It may be null, which SetClub tolerates.
    engine::Text* name = button.Owner().GetComponentInChildren<engine::Text>(true);
    if (name != nullptr)
    {
        name->alignment = engine::TextAnchor::MiddleCenter;
        // A width of 146 and a right margin of 6 leave 48 units at the left, clear of the icon,
        // which ends at 44.
        ui::Place(name->Owner(), {1.0f, 0.5f}, {-6.0f, 0.0f}, {146.0f, 44.0f});
    }
    club->_clubIcon = &icon;
    club->_clubNoneIcon = &none.Owner();
    club->_clubName = name;
    // This has to follow the assignments above, since SetClub works through those references.
    // Until it runs, both stacked icons are active.
    club->SetClub(simulation::Club::UndefinedClubInfo());
    return club;
}

} // namespace

// A null numeric panel leaves the matching button null in the result, so callers must check those
// two. The struct holds plain pointers into the object tree and owns nothing.
ClubPickerLayout ClubPickerLayout::Build(engine::SceneObject& canvas, engine::SceneObject& hudView,
                                         engine::SceneObject* numericPanel, engine::SceneObject* numericPanelDARudi)
{
    ClubPickerLayout layout;
    layout.hudButton = MakeClubButton(hudView, {0.0f, 1.0f}, {100.0f, -24.0f});
    if (numericPanel != nullptr)
        layout.numericButton = MakeClubButton(*numericPanel, {0.0f, 1.0f}, {24.0f, -24.0f});
    if (numericPanelDARudi != nullptr)
        layout.numericButtonDARudi = MakeClubButton(*numericPanelDARudi, {0.0f, 1.0f}, {24.0f, -24.0f});

    engine::SceneObject* object = &engine::DefaultControls::CreateRect("ClubSelectionPopup", &canvas)->Owner();
    ui::Stretch(*object);
    auto* popup = object->AddComponent<ClubSelectionPopup>();
    popup->NameOfScreen = "ClubSelectionPopup";
    layout.popup = popup;
    // Made before the sheet, so that the sheet follows it in sibling order and is drawn on top.
    engine::Image& dim = ui::Panel("Dim", *object, engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    ui::Stretch(dim.Owner());
    engine::Image& sheet = ui::Panel("Sheet", *object, ui::Surface());
    ui::Place(sheet.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, kSheetSize);
    engine::SceneObject& s = sheet.Owner();
    // One panel serves every game mode here.
    popup->_popupPanel = &s;
    // The four references name one object, so deactivating the panel of one mode hides it for the
    // others too.
    popup->_saPopupPanel = &s;
    popup->_bmPopupPanel = &s;
    popup->_wmPopupPanel = &s;
    engine::Text& title = ui::Label("Title", s, "", 26, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    app::ExtensionsMethods::SetLocalizedText(title, "ClubSelection_SelectClub");
    ui::Place(title.Owner(), {0.0f, 1.0f}, {16.0f, -12.0f}, {500.0f, 40.0f});
    engine::Button& close = ui::FlatButton("Close", s, "X", {48.0f, 48.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-10.0f, -10.0f}, {48.0f, 48.0f});
    popup->AddBackButton(&close.Owner());

    engine::SceneObject* tabs = &engine::DefaultControls::CreateRect("Tabs", &s)->Owner();
    // The tab holder covers the whole sheet, so the offsets given to Tab count from the sheet's
    // top left corner.
    ui::Stretch(*tabs);
    auto* tabGroup = tabs->AddComponent<engine::ToggleGroup>();
    engine::Toggle* matrixTab = Tab(*tabs, "ClubMatrixTab", "ClubSelection_ClubMatrix", 16.0f);
    constexpr std::string_view kBagTabKey = "ClubSelection_CustomBag";
    engine::Toggle* bagTab = Tab(*tabs, "CustomBagTab", kBagTabKey, 232.0f);
    matrixTab->SetGroup(tabGroup);
    bagTab->SetGroup(tabGroup);
    popup->_clubMatrixTabToggle = matrixTab;
    popup->_customBagToggle = bagTab;
    // Made once the tab has its caption, because the gate copies the label's style and layout.
    popup->_customBagLoginGate = &BagTabLoginGate(*bagTab, kBagTabKey);
    auto* group = s.AddComponent<ClubSelectionToggleGroup>();

    engine::SceneObject& matrix = Content(s, "ClubMatrix");
    popup->_clubMatrixContent = &matrix;
    const auto catalogue = simulation::Club::InGameClubInfoList();
    // Toggles are added in catalogue order, so _clubToggles[i] stands for catalogue[i]. Only the
    // object's name carries the club id at this point.
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        popup->_clubToggles.emplace_back(
            MakeToggle(matrix, SlotName(catalogue[i].ClubId), GridPosition(static_cast<int>(i)), *group));

    engine::SceneObject& bag = Content(s, "CustomBag");
    popup->_customBagContent = &bag;
    engine::SceneObject* bagList = &engine::DefaultControls::CreateRect("BagList", &bag)->Owner();
    ui::Stretch(*bagList);
    popup->_userClubsContentPanel = bagList;
    // The slots are created up front and stay inactive until a bag needs them. An item's index in
    // _userBagClubItems is also its place in the grid.
    for (int i = 0; i < kBagSlots; ++i)
    {
        accounts::UserClubSelectionItem* item = MakeBagItem(*bagList, i, *group);
        item->Owner().SetActive(false);
        popup->_userBagClubItems.emplace_back(item);
    }
    engine::Text& empty = ui::Label("EmptyBag", bag, "", 20, ui::TextSecondary());
    app::ExtensionsMethods::SetLocalizedText(empty, "ClubSelection_EmptyBag");
    empty.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(empty.Owner());
    popup->_userBagEmptyPanel = &empty.Owner();
    // With the bag page off, the catalogue is the page that shows first. The empty-bag label
    // itself stays active and is hidden only through its parent.
    bag.SetActive(false);

    // The comparison row hangs on the sheet and not on a page, so it stays visible on either tab.
    engine::SceneObject* compare = &engine::DefaultControls::CreateRect("Compare", &s)->Owner();
    ui::Place(*compare, {0.0f, 0.0f}, {8.0f, 12.0f}, {kSheetSize.x - 16.0f, 120.0f});
    for (int k = 0; k < kCompareSlots; ++k)
    {
        // The step of 136 is a toggle's width plus a gap of 8; the fifth entry starts at 12 + 4 *
        // 136 = 556.
        ClubSelectionToggle* entry = MakeToggle(*compare, "Compare" + std::to_string(k + 1),
                                                {12.0f + static_cast<float>(k) * 136.0f, -8.0f}, *group);
        engine::Image& circle = ui::Panel("Circle", entry->Owner(), ui::Accent());
        ui::Place(circle.Owner(), {1.0f, 0.5f}, {-6.0f, 0.0f}, {10.0f, 10.0f});
        // Unlike the marks made in MakeToggle, the circle is hidden by deactivating its object,
        // which is what _circleObj refers to.
        circle.Owner().SetActive(false);
        entry->_circleObj = &circle.Owner();
        popup->_clubCompareToggles.emplace_back(entry);
    }
    engine::Button& compareButton =
        ui::FlatButton("CompareButton", *compare, "", {180.0f, 44.0f}, true);
    ui::LocalizeCaption(compareButton, "ClubSelection_Compare");
    ui::Place(compareButton.Owner(), {1.0f, 0.0f}, {-12.0f, 8.0f}, {180.0f, 44.0f});
    popup->_compareButton = &compareButton;
    object->SetActive(false);
    return layout;
}

} // namespace hud
