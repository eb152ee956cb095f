/*
 * Drives the club editor's drag handlers, collection strip and popups through simulated input and
 * checks what they report. The drag fixture lays out places and a strip on a canvas, wires the
 * handlers to a shared drag icon, and turns their callbacks into text lines that tests compare in
 * order. The popup fixture opens the add and edit forms over a small club list, sets their fields
 * directly and presses their buttons. In both, a test checks the callbacks raised as well as what
 * the widgets show afterwards.
 */
#include "accounts/bag/editor/ClubDragHandlers.h"
#include "accounts/bag/editor/ClubItemViews.h"
#include "accounts/bag/editor/ClubPopups.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestSupport.h"
#include "simulation/clubs/Club.h"
#include "simulation/clubs/ClubInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace accounts
{
namespace
{

using engine::Vector2;

std::shared_ptr<data::UserClub> MakeClub(std::int32_t id, std::string name, std::string type, std::string brand,
                                         std::string model)
{
    auto club = std::make_shared<data::UserClub>();
    club->Id = id;
    club->ClubName = std::move(name);
    club->ClubType = std::move(type);
    club->Brand = std::move(brand);
    club->Model = std::move(model);
    return club;
}

/// Three bag places in a row above a collection strip, with the handlers wired as on the editing
/// tab; every completed move is written into `events`.
class ClubDragTest : public engine::testing::UiTest
{
  protected:
    // Builds the scene the drag tests count on: DRIVER in place 1, PUTTER in place 2, place 3
    // empty, and 7 IRON and PW in the strip. Changing these clubs or the rectangles alters the
    // expected events and the pointer targets below.
    ClubDragTest()
    {
        engine::Canvas* canvas = MakeCanvas();
        engine::SceneObject& root = canvas->Owner();
        DraggableClubIconView& icon = DraggableClubIconView::Build(root);
        strip = &ClubItemsContainer::Build(root);
        Place(strip->Owner().GetComponent<engine::RectTransform>(), 0.0f, 0.0f, 600.0f, 130.0f);
        for (int n = 1; n <= 3; ++n)
        {
            ClubBagItemView& place = ClubBagItemView::Build(root, n);
            // The places are set at x = 0, 200 and 400, each 160 wide, so there is a gap of 40
            // between neighbours.
            Place(place.Owner().GetComponent<engine::RectTransform>(), static_cast<float>(n - 1) * 200.0f, 300.0f,
                  160.0f, 150.0f);
            auto* handler = place.Owner().AddComponent<ClubItemDragHandler>();
            handler->_bagItem = &place;
            handler->_dragIcon = &icon;
            handler->_itemsContainer = strip;
            // The text holds the club name and both slots, so DRIVER going from place 1 to place 3
            // is recorded as "moved DRIVER 1>3". The other callbacks use their own leading word,
            // which lets one list show both the kind and the order of events.
            handler->OnClubWasMovedTo = [this](auto club, int from, int to)
            { events.push_back("moved " + club->ClubName + " " + std::to_string(from) + ">" + std::to_string(to)); };
            handler->OnClubWasRemovedFromBag = [this](auto club, int from, int to)
            { events.push_back("out " + club->ClubName + " " + std::to_string(from) + ">" + std::to_string(to)); };
            handler->OnClubWasPutBack = [this](int amount) { events.push_back("back " + std::to_string(amount)); };
            places.push_back(&place);
        }
        auto* stripHandler = strip->Owner().AddComponent<ScrollViewClubDragHandler>();
        stripHandler->_dragIcon = &icon;
        stripHandler->_itemsContainer = strip;
        stripHandler->_scroll = strip->Owner().GetComponent<engine::ScrollRect>();
        // A strip club's drag begins with a press on the item, which the strip passes on to its
        // handler's timer. Without this link the strip handler would not hear of the press from
        // here.
        strip->OnClubItemPointerDown = [stripHandler](engine::PointerEventData& data) { stripHandler->StartTimer(data); };
        stripHandler->OnClubWasAddedToBag = [this](auto club, int cell)
        { events.push_back("in " + club->ClubName + " " + std::to_string(cell)); };
        stripHandler->OnClubWasMoved = [this](auto club, int from, int to)
        { events.push_back("strip " + club->ClubName + " " + std::to_string(from) + ">" + std::to_string(to)); };
        // The icon was built first, so it is moved behind the strip and the places in sibling
        // order once they exist.
        icon.Owner().SetAsLastSibling();

        places[0]->SetItem(MakeClub(1, "DRIVER", "Driver", "Acme", "Max"));
        places[1]->SetItem(MakeClub(2, "PUTTER", "Putter", "Acme", "Flat"));
        strip->CreateNewItemWithData(MakeClub(3, "7 IRON", "Iron", "Acme", "Pro"));
        strip->CreateNewItemWithData(MakeClub(4, "PW", "Wedge", "Acme", "Spin"));
        // Frames are run here before a test reads screen rectangles to aim the pointer.
        Step();
        Step();
    }

    // The drag flag is static and outlives the fixture, so it is cleared even when a test ends in
    // the middle of a drag.
    ~ClubDragTest() override { DragHandler::IsDragging = false; }

    static Vector2 Centre(const engine::SceneObject& object)
    {
        return engine::RectGeometry::ScreenRect(object).Center();
    }
    // The index counts from 0 and must name an existing item, unlike place numbers, which count
    // from 1.
    [[nodiscard]] Vector2 StripItem(int index) const { return Centre(strip->Items()[index]->Owner()); }

    ClubItemsContainer* strip = nullptr;
    std::vector<ClubBagItemView*> places;
    std::vector<std::string> events;
};

struct BagDropCase
{
    const char* name;
    int target; // a place number; 0 the strip's first item; -1 over nothing
    std::vector<std::string> events;
    const char* place1; // what place 1 shows afterwards
};

class BagClubDropTest : public ClubDragTest, public ::testing::WithParamInterface<BagDropCase>
{
};

// Place 1 is the source in each case. The drop point is chosen from the target number, and the
// events, the content of place 1 and the cleared drag flag are then checked.
TEST_P(BagClubDropTest, ADraggedBagClubEndsWhereTheRulesSay)
{
    const BagDropCase& c = GetParam();
    // Target 3 becomes places[2], and 0 the first strip item. For -1 the point (700, 550) is used,
    // which lies right of the strip and of the third place.
    const Vector2 to = c.target > 0    ? Centre(places[c.target - 1]->Owner())
                       : c.target == 0 ? StripItem(0)
                                       : Vector2{700.0f, 550.0f};
    Drag(Centre(places[0]->Owner()), to, 6);

    EXPECT_EQ(events, c.events);
    const auto& shown = places[0]->ItemData();
    // An emptied place has no item data, so it is compared as an empty name.
    EXPECT_EQ(shown ? shown->ClubName : std::string(), c.place1);
    EXPECT_FALSE(DragHandler::IsDragging);
}

// An empty place takes the club, while an occupied one does not swap: DRIVER goes back and PUTTER
// causes no move. Dropping on its own place also counts as put back, whereas a drop over nothing
// raises no event at all. The strip's first item stands at slot 15, the start of the collection,
// hence "1>15".
INSTANTIATE_TEST_SUITE_P(
    Drops, BagClubDropTest,
    ::testing::Values(BagDropCase{"EmptyPlace", 3, {"moved DRIVER 1>3"}, ""},
                      BagDropCase{"OccupiedPlace", 2, {"back 6"}, "DRIVER"},
                      BagDropCase{"OwnPlace", 1, {"back 6"}, "DRIVER"},
                      BagDropCase{"OverNothing", -1, {}, "DRIVER"},
                      BagDropCase{"IntoTheStrip", 0, {"out DRIVER 1>15"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClubDragTest, ABagClubDraggedOverTheStripAndOutLeavesNoPlaceholder)
{
    // The events are injected by hand because this path has several legs, while Drag takes just a
    // start and an end. A frame follows each event so that the handlers see every point on the
    // way.
    auto& input = GetEngine().Input();
    input.Inject(engine::InputEvent::Pointer(engine::InputEventType::PointerDown, Centre(places[0]->Owner())));
    Step();
    // The pointer first moves 40 units off the place's centre, then crosses both strip items, and
    // leaves to the empty spot where it is released.
    for (const Vector2 point : {Centre(places[0]->Owner()) + Vector2{0.0f, -40.0f}, StripItem(0), StripItem(1),
                                Vector2{700.0f, 550.0f}})
    {
        input.Inject(engine::InputEvent::Pointer(engine::InputEventType::PointerMove, point));
        Step();
    }
    input.Inject(engine::InputEvent::Pointer(engine::InputEventType::PointerUp, {700.0f, 550.0f}));
    Step();

    // The strip began with two clubs, so a count of 2 means that nothing inserted during the hover
    // stayed behind.
    EXPECT_EQ(strip->CurrentClubItemsAmount(), 2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(places[0]->ItemData()->ClubName, "DRIVER");
}

TEST_F(ClubDragTest, AStripClubDroppedOnAnEmptyPlaceLeavesTheStripAndOneReleasedInPlaceRaisesNothing)
{
    // A move of 20 units ends with the club still at its own spot in the strip, so neither an
    // event nor a change in the count is expected.
    Drag(StripItem(1), StripItem(1) + Vector2{0.0f, 20.0f}, 4);
    EXPECT_TRUE(events.empty()) << "released where it started";
    EXPECT_EQ(strip->CurrentClubItemsAmount(), 2);

    // Item 1 is PW and places[2] is place 3, the empty one. The strip drops from two clubs to one,
    // and the event carries the place number.
    Drag(StripItem(1), Centre(places[2]->Owner()), 6);
    EXPECT_EQ(events, std::vector<std::string>{"in PW 3"});
    EXPECT_EQ(strip->CurrentClubItemsAmount(), 1);
    ASSERT_TRUE(places[2]->ItemData());
    EXPECT_EQ(places[2]->ItemData()->ClubName, "PW");
}

TEST_F(ClubDragTest, TheArrowsStepOnceAndKeepScrollingOnlyWhenHeldPastTheDelay)
{
    // Ids 5 to 19 add 15 clubs to the two already there, so that the strip has 17 and can scroll.
    for (int i = 5; i < 20; ++i)
        strip->CreateNewItemWithData(MakeClub(i, "PW", "Wedge", "Acme", "S" + std::to_string(i)));
    // The layout is rebuilt before the position is set, since a normalized position depends on the
    // width of the content.
    engine::LayoutRebuilder::RebuildAll();
    Step();
    auto* scroll = strip->Owner().GetComponent<engine::ScrollRect>();
    // Starting at the far end leaves room to scroll left, which lowers the normalized position.
    scroll->SetHorizontalNormalizedPosition(1.0f);

    strip->OnStartScrollLeft();
    const float afterPress = scroll->HorizontalNormalizedPosition();
    EXPECT_LT(afterPress, 1.0f);
    // The press itself has already moved the strip one step. After 0.2 s the position must be
    // unchanged, and after 0.6 s in total the held arrow must have moved it further, so the delay
    // has to end between those two times.
    Step(0.2);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), afterPress) << "held shorter than the delay";
    Step(0.2);
    Step(0.2);
    EXPECT_LT(scroll->HorizontalNormalizedPosition(), afterPress);
    strip->OnStopScrollLeft();
    const float stopped = scroll->HorizontalNormalizedPosition();
    // A further 0.2 s without movement shows that letting go ends the repeated scrolling.
    Step(0.2);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), stopped);

    // The wheel moves the strip once, not twice (the scroll view leaves the wheel to the strip).
    scroll->SetHorizontalNormalizedPosition(0.5f);
    GetEngine().Input().Inject(engine::InputEvent::Scroll(Centre(strip->Owner()), {0.0f, 1.0f}));
    Step();
    // One wheel notch lowers the position by scrollSensitivity / 60. If the scroll view handled
    // the wheel as well, the drop would be twice that.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f - scroll->scrollSensitivity / 60.0f, 1e-3f);
}

// ---- The popups' submit paths ----

class ClubPopupTest : public engine::testing::UiTest
{
  protected:
    ClubPopupTest()
    {
        engine::SceneObject& root = MakeCanvas()->Owner();
        add = &AddClubPopupView::Build(root);
        edit = &EditClubPopupView::Build(root);
        // The first club has a brand meant to be absent from the catalogue and the second uses the
        // first listed brand, so the edit form can be opened both ways. The list is filled before
        // Init passes its address to the popups.
        clubs = {MakeClub(1, "7 IRON", "Iron", "Zeta Works", "Pro"), MakeClub(2, "DRIVER", "Driver", simulation::Club::GetClubBrands()[0], "Max")};
        add->Init(&clubs);
        edit->Init(&clubs);
    }

    /// A click as the button takes it: only while it can be used.
    static void Click(engine::Button& button)
    {
        if (button.IsInteractable())
            button.onClick.Invoke();
    }

    // Returns the index of the first option with exactly this text, or -1 when there is none.
    static int OptionOf(const engine::Dropdown& dropdown, const std::string& text)
    {
        for (std::size_t i = 0; i < dropdown.options.size(); ++i)
            if (dropdown.options[i].text == text)
                return static_cast<int>(i);
        return -1;
    }

    std::vector<std::shared_ptr<data::UserClub>> clubs;
    AddClubPopupView* add = nullptr;
    EditClubPopupView* edit = nullptr;
};

// One filling of the add form and whether the button should accept it. customText is used just
// when custom is set. This type is separate from the AddCase of the slot tests because each sits
// in an unnamed namespace.
struct AddCase
{
    const char* name;
    bool custom;
    const char* customText;
    const char* model;
    bool enabled;
};

class AddClubSubmitTest : public ClubPopupTest, public ::testing::WithParamInterface<AddCase>
{
};

TEST_P(AddClubSubmitTest, TheAddButtonReportsTheCatalogueClubWithTheChosenBrandAndModel)
{
    const AddCase& c = GetParam();
    const std::string name = simulation::Club::GetClubNamesForCustomBag()[0];
    const std::string listed = simulation::Club::GetClubBrands()[0];
    std::vector<simulation::ClubInfo> added;
    add->OnClubAdded = [&](const simulation::ClubInfo& info) { added.push_back(info); };
    add->Show();
    // Options are shifted by one against the catalogue lists: value 1 is expected to give the name
    // and brand at index 0. The custom brand entry is the last option, so its index is the option
    // count minus one.
    add->_clubNameDropdown->SetValue(1);
    add->_clubBrandDropdown->SetValue(c.custom ? static_cast<int>(add->_clubBrandDropdown->options.size()) - 1 : 1);
    if (c.custom)
        add->_clubBrandInput->SetText(c.customText);
    add->_clubModelInput->SetText(c.model);

    // The state is asserted before the click, because Click silently does nothing on a button that
    // cannot be used.
    ASSERT_EQ(add->_addClubButton->Interactable(), c.enabled);
    Click(*add->_addClubButton);
    if (!c.enabled)
    {
        EXPECT_TRUE(added.empty());
        return;
    }
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].ClubName.value_or(""), name);
    // The id is compared with the catalogue's own entry for that name, so the form must report the
    // catalogue club and not just the typed text.
    EXPECT_EQ(added[0].ClubId, simulation::Club::GetClubInfoByName(name).ClubId);
    EXPECT_EQ(added[0].ClubBrand.value_or(""), c.custom ? std::string(c.customText) : listed);
    EXPECT_EQ(added[0].ClubModel.value_or(""), c.model);
    EXPECT_TRUE(add->Owner().ActiveSelf()) << "the form stays open";
}

// A space in the model is accepted ("X 1") but a hyphen is not ("X-1"). Choosing the custom brand
// requires some text, so leaving it empty disables the button even though the model is valid.
INSTANTIATE_TEST_SUITE_P(Forms, AddClubSubmitTest,
                         ::testing::Values(AddCase{"ListedBrand", false, "", "X 1", true},
                                           AddCase{"CustomBrand", true, "Forge 9", "X1", true},
                                           AddCase{"EmptyCustomBrand", true, "", "X1", false},
                                           AddCase{"ModelWithHyphen", false, "", "X-1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClubPopupTest, SavingAnEditedClubWithAnUnlistedBrandReportsTheCustomBrandAndCloses)
{
    std::vector<std::string> edits;
    edit->OnClubWasEdited = [&](auto club, const std::string& brand, const std::string& model)
    { edits.push_back(club->ClubName + "|" + brand + "|" + model); };
    data::UserBag bag;
    // Slot 15 puts the club in the collection.
    bag.Clubs.push_back({15, clubs[0]});
    edit->Show();
    edit->InitShow(clubs[0], bag);

    const int custom = static_cast<int>(edit->_clubBrandDropdown->options.size()) - 1;
    // The brand is not in the list, so the form has to select the last, custom option and carry
    // the brand text over into its input field.
    EXPECT_EQ(edit->_clubBrandDropdown->Value(), custom);
    EXPECT_EQ(edit->_clubBrandInput->GetText(), "Zeta Works");
    EXPECT_FALSE(edit->_saveEditsButton->Interactable()) << "an unchanged club cannot be saved";
    // Changing one field is enough to enable saving. The untouched brand is reported with it,
    // giving "7 IRON|Zeta Works|Pro 2".
    edit->_clubModelInput->SetText("Pro 2");
    ASSERT_TRUE(edit->_saveEditsButton->Interactable());
    Click(*edit->_saveEditsButton);

    EXPECT_EQ(edits, std::vector<std::string>{"7 IRON|Zeta Works|Pro 2"});
    EXPECT_FALSE(edit->Owner().ActiveSelf());
}

TEST_F(ClubPopupTest, OnlyAClubOfTheCollectionCanBeDeleted)
{
    std::vector<std::string> deleted;
    edit->OnClubWasDeleted = [&](auto club) { deleted.push_back(club->ClubName); };
    data::UserBag bag;
    bag.Clubs.push_back({15, clubs[0]});
    // The two entries differ in where they sit: slot 15 is in the collection and slot 3 is a bag
    // place. That alone should decide whether the delete button can be used.
    bag.Clubs.push_back({3, clubs[1]});

    edit->Show();
    edit->InitShow(clubs[1], bag);
    // OptionOf would give -1 for a missing brand, so this also needs the listed brand to be among
    // the options.
    EXPECT_EQ(edit->_clubBrandDropdown->Value(), OptionOf(*edit->_clubBrandDropdown, simulation::Club::GetClubBrands()[0]));
    EXPECT_FALSE(edit->_deleteClubButton->Interactable());
    Click(*edit->_deleteClubButton);
    EXPECT_TRUE(deleted.empty());

    // The form is still open from the first club and is filled again without another Show, so the
    // button state must be worked out anew for each club.
    edit->InitShow(clubs[0], bag);
    ASSERT_TRUE(edit->_deleteClubButton->Interactable());
    Click(*edit->_deleteClubButton);
    EXPECT_EQ(deleted, std::vector<std::string>{"7 IRON"});
    EXPECT_FALSE(edit->Owner().ActiveSelf());
}

} // namespace
} // namespace accounts
