/*
 * Tests the app's own dropdown: caption and tint, value changes, the opened list, and the helpers
 * that scroll an opened list to the selected row. The fixture takes the parts of a standard engine
 * dropdown, hands them to a `ModifiedDropdown` on the same object and removes the original. Value
 * changes are recorded in `raised`, and a `ScreenController` on the canvas lets a test send the
 * back key. The opened list is made from `templateRect`, so changes to the template must come
 * before `Show`.
 */
#include "app/screens/BlurManager.h"
#include "app/screens/DropdownAutoScrollToSelected.h"
#include "app/screens/ModifiedDropdown.h"
#include "app/screens/ModifiedDropdownAutoScrollToSelected.h"
#include "app/screens/ScreenController.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace modified_dropdown_tests
{

using engine::Color;
using Option = app::ModifiedDropdown::OptionData;

std::shared_ptr<engine::Sprite> MakeSprite()
{
    return engine::Sprite::FromTexture(engine::Texture2D::Filled(4, 4, engine::Color32{255, 255, 255, 255}));
}

/// The toolkit's dropdown parts under a `ModifiedDropdown`, with a caption image, at (100, 400).
class ModifiedDropdownTest : public engine::testing::UiTest
{
  protected:
    ModifiedDropdownTest()
    {
        app::BlurManager::Reset();
        canvas = MakeCanvas();
        engine::Dropdown* toolkit = engine::DefaultControls::CreateDropdown("Clubs", &canvas->Owner());
        Place(toolkit->GetComponent<engine::RectTransform>(), 100.0f, 400.0f, 160.0f, 30.0f);
        dropdown = toolkit->Owner().AddComponent<app::ModifiedDropdown>();
        dropdown->templateRect = toolkit->templateRect;
        dropdown->captionText = toolkit->captionText;
        dropdown->itemText = toolkit->itemText;
        dropdown->itemImage = toolkit->itemImage;
        dropdown->targetGraphic = toolkit->targetGraphic;
        // Without a fade, a single step after closing is enough for the list to be gone.
        dropdown->alphaFadeSpeed = 0.0f;
        // Removed at once, after its parts are handed over, so that a tap is not handled by two
        // dropdowns on one object.
        engine::DestroyImmediate(toolkit);
        captionImage = engine::DefaultControls::CreateImage("Caption Image", &dropdown->Owner(), {20.0f, 20.0f});
        dropdown->captionImage = captionImage;
        dropdown->onValueChanged.AddListener([this](int value) { raised.push_back(value); });
        controller = canvas->Owner().AddComponent<app::ScreenController>();
        Step();
    }
    ~ModifiedDropdownTest() override { app::BlurManager::Reset(); }

    engine::Canvas* canvas = nullptr;
    app::ModifiedDropdown* dropdown = nullptr;
    engine::Image* captionImage = nullptr;
    app::ScreenController* controller = nullptr;
    std::vector<int> raised;
};

TEST_F(ModifiedDropdownTest, CaptionTintsWithTheOptionColourButTheUnsetColourTintsWhite)
{
    const Color red{1, 0, 0, 1};
    // A colour with all parts zero counts as unset; used as it stands, it would make the caption
    // image fully transparent.
    dropdown->AddOptions(
        {Option("Driver", MakeSprite(), Color{0, 0, 0, 0}), Option("Wood", MakeSprite(), red), Option("Putter")});
    // The value is 0 from the start, so adding options fills in the caption without a `SetValue`.
    EXPECT_EQ(dropdown->captionText->text, "Driver");
    EXPECT_EQ(captionImage->color, Color::White());
    EXPECT_TRUE(captionImage->IsEnabled());
    dropdown->SetValue(1);
    EXPECT_EQ(captionImage->color, red);
    dropdown->SetValue(2);
    EXPECT_EQ(dropdown->captionText->text, "Putter");
    EXPECT_FALSE(captionImage->IsEnabled()) << "no sprite, no caption image";
    // Unset is judged with a tolerance: 0.000001 in red is still treated as zero.
    EXPECT_EQ(app::ModifiedDropdown::CaptionTint(Color{1e-6f, 0, 0, 0}), Color::White());
}

TEST_F(ModifiedDropdownTest, SettingTheValueIgnoresTheCurrentOneAndClamps)
{
    // With no options there is no valid index to clamp to, so the call is dropped and the value
    // stays 0, as the later `SetValue(0)` confirms.
    dropdown->SetValue(3);
    EXPECT_TRUE(raised.empty()) << "without options nothing happens";
    dropdown->AddOptions({Option("A"), Option("B"), Option("C")});
    dropdown->SetValue(0);
    EXPECT_TRUE(raised.empty()) << "the current value";
    // Three options allow 0..2, so 7 becomes 2 and -4 becomes 0. Listeners get the clamped value,
    // not the one passed in.
    dropdown->SetValue(7);
    dropdown->SetValue(-4);
    EXPECT_EQ(raised, (std::vector<int>{2, 0}));
    EXPECT_EQ(dropdown->captionText->text, "A");
}

TEST_F(ModifiedDropdownTest, ClearingTheOptionsKeepsTheValue)
{
    dropdown->AddOptions({Option("A"), Option("B"), Option("C")});
    dropdown->SetValue(2);
    // The value may point past the emptied list: it stays 2 with an empty caption, and picks index
    // 2, "Z", once new options arrive.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(dropdown->captionText->text, "");
    dropdown->AddOptions({Option("X"), Option("Y"), Option("Z"), Option("W")});
    EXPECT_EQ(dropdown->captionText->text, "Z");
}

TEST_F(ModifiedDropdownTest, OpenListRegistersNamesItsRowsAndClosingLeavesTheControlUnselected)
{
    // The empty text in the middle checks the name of a row without a label: "Item 1", with no
    // colon.
    dropdown->AddOptions({Option("Driver"), Option(""), Option("Putter", MakeSprite(), Color{1, 0, 0, 1})});
    dropdown->SetValue(2);
    TapOn(dropdown->Owner());
    engine::SceneObject* list = dropdown->ListObject();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    for (auto* item : list->GetComponentsInChildren<engine::DropdownItem>())
        names.push_back(item->Owner().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Item 0: Driver", "Item 1", "Item 2: Putter"}));
    auto* putter = list->FindChild("Viewport/Content/Item 2: Putter")->GetComponent<engine::DropdownItem>();
    EXPECT_FALSE(putter->toggle->IsOn()) << "every row's toggle starts off, the selected one too";

    // `Back` returns false because the open list uses up the key press; the step then lets the
    // list be destroyed.
    EXPECT_FALSE(controller->Back()) << "the back key closes the list first";
    Step();
    EXPECT_EQ(dropdown->ListObject(), nullptr);
    EXPECT_NE(dropdown->CurrentSelectionState(), engine::Selectable::SelectionState::Selected)
        << "the destroyed list leaves the control without its highlighted look";

    auto* other = engine::DefaultControls::CreateButton("Other", &canvas->Owner(), "Other");
    dropdown->Show();
    // Moves the selection away while the list is open, so the check fails if `Hide` selects the
    // dropdown again.
    engine::EventSystem::Current()->SetSelectedGameObject(&other->Owner());
    dropdown->Hide();
    EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), &other->Owner())
        << "closing does not give the selection back";
}

TEST_F(ModifiedDropdownTest, ChangeInteractivityShowsTheNormalLookAtOnce)
{
    dropdown->colors.normalColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
    // There is no step before the checks, so the tint must be right on return. It is the normal
    // colour even though the control is no longer interactable.
    dropdown->ChangeInteractivity(false);
    EXPECT_FALSE(dropdown->Interactable());
    EXPECT_EQ(dropdown->targetGraphic->Tint(), dropdown->colors.normalColor);
}

TEST_F(ModifiedDropdownTest, ListOpensScrolledToTheSelectedRow)
{
    dropdown->AddOptions({Option("A"), Option("B"), Option("C"), Option("D"), Option("E"), Option("F")});
    dropdown->SetValue(2);
    engine::SceneObject& templateObject = dropdown->templateRect->Owner();
    auto* item = templateObject.FindChild("Viewport/Content/Item")->GetComponent<engine::RectTransform>();
    // Sets the row height behind the expected offset: index 2 times 40 is 80.
    item->sizeDelta.y = 40.0f;
    auto* scroll = templateObject.AddComponent<app::ModifiedDropdownAutoScrollToSelected>();
    // These references lead into the template, yet the copy of this component in the opened list
    // has to move the list's own content.
    scroll->_dd = dropdown;
    scroll->_templateScroll = templateObject.GetComponent<engine::ScrollRect>();
    scroll->_itemRectTransform = item;

    dropdown->Show();
    engine::SceneObject* list = dropdown->ListObject();
    ASSERT_NE(list, nullptr);
    const auto* content = list->GetComponent<engine::ScrollRect>()->content.Get();
    EXPECT_EQ(content->anchoredPosition, engine::Vector2(0.0f, 80.0f)) << "third option, rows 40 high";
    EXPECT_EQ(templateObject.GetComponent<engine::ScrollRect>()->content->anchoredPosition, engine::Vector2(0.0f, 0.0f))
        << "the template itself stays";
}

TEST_F(ModifiedDropdownTest, ToolkitListOpensScrolledToTheSelectedRow)
{
    engine::Dropdown* toolkit = engine::DefaultControls::CreateDropdown("Plain", &canvas->Owner());
    Place(toolkit->GetComponent<engine::RectTransform>(), 400.0f, 400.0f, 160.0f, 30.0f);
    toolkit->AddOptions(std::vector<std::string>{"A", "B", "C", "D", "E"});
    // Index 3 with rows 24 high puts the content at 72.
    toolkit->SetValue(3);
    engine::SceneObject& templateObject = toolkit->templateRect->Owner();
    auto* item = templateObject.FindChild("Viewport/Content/Item")->GetComponent<engine::RectTransform>();
    // Added to the template before `Show`, so that the opened list gets its own copy of the
    // helper.
    auto* scroll = templateObject.AddComponent<app::DropdownAutoScrollToSelected>();
    scroll->_dd = toolkit;
    scroll->_templateScroll = templateObject.GetComponent<engine::ScrollRect>();
    scroll->_itemRectTransform = item;
    toolkit->Show();
    ASSERT_NE(toolkit->ListObject(), nullptr);
    EXPECT_EQ(toolkit->ListObject()->GetComponent<engine::ScrollRect>()->content->anchoredPosition,
              engine::Vector2(0.0f, 24.0f * 3.0f));
}

} // namespace modified_dropdown_tests
