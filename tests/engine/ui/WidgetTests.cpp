#include "UiTestSupport.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::testing
{
namespace
{

class DropdownTest : public UiTest
{
  protected:
    void SetUp() override
    {
        canvas = MakeCanvas();
        dropdown = DefaultControls::CreateDropdown("Dropdown", &canvas->Owner());
        Place(dropdown->GetComponent<RectTransform>(), 100.0f, 400.0f, 200.0f, 30.0f);
        dropdown->AddOptions(std::vector<std::string>{"Range", "Practice", "Challenge"});
        dropdown->onValueChanged.AddListener([this](int value) { changes.push_back(value); });
        Step();
    }

    SceneObject* Item(int index) const
    {
        SceneObject* list = dropdown->ListObject();
        return list == nullptr ? nullptr
                               : list->FindChild("Viewport/Content/Item " + std::to_string(index) + ": " +
                                                 dropdown->options[static_cast<std::size_t>(index)].text);
    }

    Canvas* canvas = nullptr;
    Dropdown* dropdown = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownTest, ChoosingAnItemSetsTheValueOnceAndClosesTheListAfterItsFade)
{
    EXPECT_EQ(dropdown->captionText->text, "Range");
    TapOn(dropdown->Owner());
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_NE(Item(2), nullptr);
    EXPECT_TRUE(Item(0)->GetComponent<Toggle>()->IsOn()) << "the chosen option's row is on";
    EXPECT_FALSE(Item(2)->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(canvas->Owner().FindChild("Blocker") != nullptr, true);

    Steps(10); // the list has faded in
    TapOn(*Item(2));
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->captionText->text, "Challenge");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_NE(dropdown->ListObject(), nullptr) << "still fading out";
    Steps(9); // 0.15 s at 60 frames a second, plus the frame that destroys it
    EXPECT_EQ(dropdown->ListObject(), nullptr);
    EXPECT_EQ(canvas->Owner().FindChild("Blocker"), nullptr);
}

TEST_F(DropdownTest, AClosedListLeavesTheNextTapToWhatLiesBelowIt)
{
    Button* below = DefaultControls::CreateButton("Below", &canvas->Owner(), "Below");
    Place(below->GetComponent<RectTransform>(), 500.0f, 100.0f, 120.0f, 40.0f);
    int pressed = 0;
    below->onClick.AddListener([&pressed] { ++pressed; });
    TapOn(dropdown->Owner());
    Steps(10);
    // Taps within one frame, as a quick finger gives them: the row, the same place again while the
    // list fades, then the button beside it.
    EventSystem& events = *EventSystem::Current();
    const auto tap = [&events](Vector2 point)
    {
        events.ProcessEvent(InputEvent::Pointer(InputEventType::PointerDown, point));
        events.ProcessEvent(InputEvent::Pointer(InputEventType::PointerUp, point));
    };
    const Vector2 row = RectGeometry::ScreenRect(*Item(2)).Center();
    tap(row);
    const SceneObject* hit = events.RaycastTop(RectGeometry::ScreenRect(below->Owner()).Center());
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == &below->Owner() || hit->IsChildOf(below->Owner()))
        << "the closed list's " << hit->Name() << " still takes taps";
    tap(RectGeometry::ScreenRect(*Item(1)).Center());
    tap(RectGeometry::ScreenRect(below->Owner()).Center());
    EXPECT_EQ(changes, (std::vector<int>{2})) << "a row of the fading list took a tap";
    EXPECT_EQ(pressed, 1);
    Steps(10);
    EXPECT_EQ(dropdown->ListObject(), nullptr);
    TapOn(dropdown->Owner());
    EXPECT_TRUE(dropdown->IsExpanded()) << "the list opens again";
    EXPECT_EQ(canvas->Owner().Children().back()->Name(), "Blocker");
    int blockers = 0;
    for (SceneObject* child : canvas->Owner().Children())
        blockers += child->Name() == "Blocker" ? 1 : 0;
    EXPECT_EQ(blockers, 1);
}

TEST_F(DropdownTest, ClickingBesideTheListClosesItWithoutAChange)
{
    TapOn(dropdown->Owner());
    ASSERT_TRUE(dropdown->IsExpanded());
    TapAt({700.0f, 50.0f}); // the blocker covers the screen
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, ValuesAreClampedAndUnchangedValuesRaiseNothing)
{
    dropdown->SetValue(7);
    dropdown->SetValue(2);
    dropdown->SetValue(-3);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown->captionText->text, "Practice");
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(dropdown->captionText->text, "");
}

TEST_F(DropdownTest, ATemplateWithoutAnItemOpensNothing)
{
    DestroyImmediate(dropdown->templateRect->Owner().FindChild("Viewport/Content/Item"));
    TapOn(dropdown->Owner());
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(Logged("the template needs a child with a Toggle"));
}

TEST_F(UiTest, ToggleGroupKeepsExactlyOneOn)
{
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->Owner().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i)
    {
        Toggle* toggle = DefaultControls::CreateToggle("T" + std::to_string(i), &canvas->Owner(), "T");
        Place(toggle->GetComponent<RectTransform>(), 100.0f, 100.0f + 40.0f * i, 120.0f, 20.0f);
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        toggles.push_back(toggle);
    }
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i)
        toggles[i]->onValueChanged.AddListener([&events, i](bool on)
                                               { events.push_back(std::to_string(i) + (on ? "+" : "-")); });

    TapOn(toggles[2]->Owner());
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"}));
    TapOn(toggles[2]->Owner()); // the last one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    group->allowSwitchOff = true;
    TapOn(toggles[2]->Owner());
    EXPECT_FALSE(group->AnyTogglesOn());
}

struct InputCase
{
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* kept;
};

class InputFieldContentTest : public UiTest, public ::testing::WithParamInterface<InputCase>
{
};

TEST_P(InputFieldContentTest, KeepsWhatTheContentTypeAllows)
{
    Canvas* canvas = MakeCanvas();
    InputField* field = DefaultControls::CreateInputField("Field", &canvas->Owner(), "hint");
    field->contentType = GetParam().type;
    field->characterLimit = GetParam().limit;
    field->SetText(GetParam().typed);
    EXPECT_EQ(field->GetText(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Types, InputFieldContentTest,
                         ::testing::Values(InputCase{InputField::ContentType::Standard, 5, "hello world", "hello"},
                                           InputCase{InputField::ContentType::Standard, 3, "日本語です", "日本語"},
                                           InputCase{InputField::ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
                                           InputCase{InputField::ContentType::DecimalNumber, 0, "-3.1.4x", "-3.14"},
                                           InputCase{InputField::ContentType::Alphanumeric, 0, "ab_c 1!", "abc1"},
                                           InputCase{InputField::ContentType::EmailAddress, 0, "a@b@c..d", "a@bc.d"},
                                           InputCase{InputField::ContentType::Pin, 4, "12ab345", "1234"},
                                           InputCase{InputField::ContentType::Name, 0, "ann  o'neil'", "ann o'neil"},
                                           // Control characters never go in, whatever the type.
                                           InputCase{InputField::ContentType::Standard, 0, "a\x01" "b\tc\x7f\r\nd\u0085e",
                                                     "abcde"},
                                           InputCase{InputField::ContentType::Password, 0, "p\x1bw\0", "pw"},
                                           InputCase{InputField::ContentType::Standard, 0, "\xffЖ\xc3", "\uFFFDЖ\uFFFD"}));

/// The keyboard reaches the selected field through the engine's input, as the window sends it.
TEST_F(UiTest, InputFieldTakesKeyboardTextAndEditingKeysAtTheCaret)
{
    Canvas* canvas = MakeCanvas();
    InputField* field = DefaultControls::CreateInputField("Field", &canvas->Owner(), "Name");
    Place(field->GetComponent<RectTransform>(), 100.0f, 100.0f, 200.0f, 30.0f);
    std::vector<std::string> submitted;
    field->onSubmit.AddListener([&submitted](const std::string& text) { submitted.push_back(text); });
    Step();
    auto& input = GetEngine().Input();
    const auto send = [&](std::initializer_list<InputEvent> events)
    {
        for (const InputEvent& event : events)
            input.Inject(event);
        Step();
    };
    send({InputEvent::Typed("ignored")});
    EXPECT_EQ(field->GetText(), "") << "no field has the focus";

    TapOn(field->Owner());
    send({InputEvent::Typed("Ann Lee")});
    send({InputEvent::Edit(EditKey::Left), InputEvent::Edit(EditKey::Left), InputEvent::Edit(EditKey::Left),
          InputEvent::Edit(EditKey::Backspace), InputEvent::Typed("-")});
    EXPECT_EQ(field->GetText(), "Ann-Lee");
    send({InputEvent::Edit(EditKey::Home), InputEvent::Edit(EditKey::Delete), InputEvent::Typed("Жё")});
    EXPECT_EQ(field->GetText(), "Жёnn-Lee");
    // Left and Right step over whole characters, never into the middle of one.
    send({InputEvent::Edit(EditKey::Left), InputEvent::Edit(EditKey::Delete)});
    EXPECT_EQ(field->GetText(), "Жnn-Lee");
    EXPECT_EQ(field->CaretPosition(), 2u);
    send({InputEvent::Edit(EditKey::End), InputEvent::Edit(EditKey::Delete), InputEvent::Edit(EditKey::Right),
          InputEvent::Typed("!")});
    EXPECT_EQ(field->GetText(), "Жnn-Lee!");

    send({InputEvent::Edit(EditKey::Enter)});
    EXPECT_FALSE(field->IsFocused()) << "Enter ends a single-line edit";
    EXPECT_EQ(submitted, (std::vector<std::string>{"Жnn-Lee!"}));
    send({InputEvent::Typed("x"), InputEvent::Edit(EditKey::Backspace)});
    EXPECT_EQ(field->GetText(), "Жnn-Lee!") << "keys after the edit ended change nothing";
}

TEST_F(UiTest, InputFieldEnterBreaksTheLineOnlyInANewlineField)
{
    Canvas* canvas = MakeCanvas();
    InputField* field = DefaultControls::CreateInputField("Field", &canvas->Owner(), "Note");
    field->lineType = InputField::LineType::MultiLineNewline;
    field->characterLimit = 5;
    field->ActivateInputField();
    field->ProcessTextInput("ab");
    field->OnEditKey(EditKey::Enter);
    field->ProcessTextInput("c\ndefg");
    EXPECT_EQ(field->GetText(), "ab\nc\n") << "line breaks count against the limit";
    EXPECT_TRUE(field->IsFocused());
}

TEST_F(UiTest, InputFieldTakesTenThousandCharactersAtOnceAndMasksThemAll)
{
    Canvas* canvas = MakeCanvas();
    InputField* field = DefaultControls::CreateInputField("Field", &canvas->Owner(), "Password");
    field->contentType = InputField::ContentType::Password;
    field->ActivateInputField();
    std::string typed;
    for (int i = 0; i < 10000; ++i)
        typed += (i % 3 == 0) ? "ä" : (i % 3 == 1 ? "\x02" : "z");
    EXPECT_TRUE(field->ProcessTextInput(typed));
    EXPECT_EQ(TextMetrics::CodepointCount(field->GetText()), 6667u);
    EXPECT_EQ(field->textComponent->text.size(), 6667u * 3) << "one dot (three bytes) a character";
    EXPECT_EQ(field->textComponent->text.find('z'), std::string::npos);
}

TEST_F(UiTest, InputFieldEditsWhileFocusedAndEndsTheEditOnDeselect)
{
    Canvas* canvas = MakeCanvas();
    InputField* field = DefaultControls::CreateInputField("Field", &canvas->Owner(), "Player name");
    Place(field->GetComponent<RectTransform>(), 100.0f, 100.0f, 200.0f, 30.0f);
    field->contentType = InputField::ContentType::Password;
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    field->onValueChanged.AddListener([&changed](const std::string& text) { changed.push_back(text); });
    field->onEndEdit.AddListener([&ended](const std::string& text) { ended.push_back(text); });
    Step();
    EXPECT_FALSE(field->ProcessTextInput("x")) << "not focused yet";
    EXPECT_TRUE(field->placeholder->IsEnabled());

    TapOn(field->Owner());
    ASSERT_TRUE(field->IsFocused());
    field->ProcessTextInput("pw");
    field->ProcessTextInput("<b>");
    field->Backspace();
    EXPECT_EQ(field->GetText(), "pw<b");
    EXPECT_EQ(field->textComponent->text, "\u2022\u2022\u2022\u2022") << "passwords show dots";
    EXPECT_FALSE(field->placeholder->IsEnabled());
    EXPECT_EQ(changed.back(), "pw<b");

    TapAt({700.0f, 500.0f});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"pw<b"}));
}

TEST_F(UiTest, ImageFillAmountStaysWithinZeroAndOne)
{
    Canvas* canvas = MakeCanvas();
    Image* image = DefaultControls::CreateImage("Gauge", &canvas->Owner());
    for (const auto& [given, kept] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.0f}})
    {
        image->SetFillAmount(given);
        EXPECT_EQ(image->FillAmount(), kept) << given;
    }
}

} // namespace
} // namespace engine::testing
