// The wizard's objects, built in code: one card with the headers and caption on top, the pages in
// the middle and the navigation buttons at the bottom.
#include "app/localization/LocalizationManager.h"
#include "app/screens/ModifiedDropdown.h"
#include "app/screens/ModifiedDropdownAutoScrollToSelected.h"
#include "app/widgets/layout/ContentSizeFitterWithSpacing.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "app/widgets/layout/SliderTrack.h"
#include "app/widgets/toggles/CustomDifficultyToggle.h"
#include "app/widgets/toggles/CustomSwitch.h"
#include "app/widgets/toggles/SliderElementsColorChanger.h"
#include "app/widgets/toggles/SliderToggle.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LetterSpacing.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "games/challenges/setup/ChallengeOptions.h"
#include "games/challenges/setup/ChallengePlayersSelectionView.h"
#include "games/challenges/setup/ChallengeSettingsContainer.h"
#include "games/challenges/setup/CommonChallengeButtonsState.h"
#include "games/challenges/setup/ShotOrderSelectionView.h"
#include "hud/views/DistanceSlider.h"
#include "hud/views/PointerEventSource.h"

namespace games::challenges
{

namespace ui = app::ShellWidgets;

namespace
{

// Builds the whole wizard as scene objects and wires their references, so no layout asset is
// needed. The small helpers each make one kind of control or page under a parent, and `Build`
// calls them from the root downwards, storing what they return in the fields that the wizard, its
// player selection and its button state use later. Pages, headers and handedness rows are created
// switched off, as showing them is left to the wizard's own methods. Order matters where one part
// refers to another: both ends of a reference must exist before it is set. Positions are offsets
// from an anchor, mostly the parent's top left corner, with y going negative downwards.
constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
constexpr float kCardWidth = 900.0f;
constexpr float kCardHeight = 600.0f;
constexpr float kRowHeight = 56.0f;
// Left edge of the controls. Row labels run from 40 to 340, which leaves a gap of 20 before this
// column.
constexpr float kControlX = 360.0f;

// Looks the text up once, while the wizard is built. The result is stored in the widgets as a
// plain string, so a later change of language does not reach them through this helper.
std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

engine::SceneObject& Rect(engine::SceneObject& parent, const std::string& name)
{
    return engine::DefaultControls::CreateRect(name, &parent)->Owner();
}

// The page fills the card between two bands of 90: the header and caption above, the navigation
// buttons below. With a card height of 600 it spans -90 to -510, a height of 420. All pages share
// this place, so at most one may be on at a time.
engine::SceneObject& Page(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject& page = Rect(parent, name);
    ui::Place(page, kTopLeft, {0.0f, -90.0f}, {kCardWidth, kCardHeight - 180.0f});
    page.SetActive(false);
    return page;
}

// The label's object is named by the caller, and some callers search for it by that name
// afterwards.
engine::Text& RowLabel(engine::SceneObject& parent, const std::string& name, const std::string& text, float y)
{
    engine::Text& label = ui::Label(name, parent, text, 20, ui::TextSecondary());
    label.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(label.Owner(), kTopLeft, {40.0f, y}, {300.0f, 40.0f});
    return label;
}

/// A two-position switch: a track with a handle that sits left at 0 and right at 1, with the
/// texts of both ends beside it.
template <typename Switch>
Switch& TwoWaySwitch(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                     const std::string& left, const std::string& right, float y, engine::Image** handleOut = nullptr,
                     engine::Image** trackOut = nullptr)
{
    // The suffix is part of a contract: `SettingsPanel` looks up "ShotOrderSwitchLabel" and
    // `Build` looks up "SwitchLabel", and both use the result directly. Change the suffix only
    // together with those lookups.
    RowLabel(parent, name + "Label", caption, y);
    engine::Text& leftText = ui::Label(name + "Left", parent, left, 18, ui::TextPrimary());
    leftText.alignment = engine::TextAnchor::MiddleRight;
    ui::Place(leftText.Owner(), kTopLeft, {kControlX - 10.0f, y}, {160.0f, 40.0f});

    engine::Image& track = ui::Panel(name, parent, ui::SurfaceRaised());
    ui::Place(track.Owner(), kTopLeft, {kControlX + 160.0f, y - 4.0f}, {72.0f, 32.0f});
    engine::RectTransform& area = ui::Stretch(Rect(track.Owner(), "Handle Slide Area"), 0.0f);
    // The slide area is narrower than the track by one handle width: 72 - 32 = 40. The handle's
    // centre travels those 40 units, so its edges meet the ends of the track at 0 and 1 instead of
    // sticking out.
    area.sizeDelta = {-32.0f, 0.0f};
    engine::Image& handle = ui::Panel("Handle", area.Owner(), ui::Accent());
    auto& handleRect = *handle.Owner().GetComponent<engine::RectTransform>();
    // Both anchors have x = 0, so the width comes from `sizeDelta` alone (32), while y from 0 to 1
    // with a delta of 0 makes the handle as tall as its area.
    handleRect.anchorMin = {0.0f, 0.0f};
    handleRect.anchorMax = {0.0f, 1.0f};
    handleRect.sizeDelta = {32.0f, 0.0f};
    // The slider component sits on the track's object, so the colour changer added below and the
    // control share one owner, and callers get the control's type through the template parameter.
    auto* control = track.Owner().AddComponent<Switch>();
    control->handleRect = &handleRect;
    control->targetGraphic = &handle;
    control->minValue = 0.0f;
    control->maxValue = 1.0f;
    // With a range of 0 to 1, whole numbers leave just the two end values, which is what turns a
    // slider into a switch.
    control->wholeNumbers = true;

    engine::Text& rightText = ui::Label(name + "Right", parent, right, 18, ui::TextPrimary());
    rightText.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(rightText.Owner(), kTopLeft, {kControlX + 244.0f, y}, {160.0f, 40.0f});
    // The caption of the chosen side is bright, the other dimmed; the track shows the side.
    ui::AddConfigured<app::SliderElementsColorChanger>(track.Owner(),
                                                       [&](app::SliderElementsColorChanger& colours)
                                                       {
                                                           colours._slider = control;
                                                           colours._enabledElements = {&rightText};
                                                           colours._disabledElements = {&leftText};
                                                           colours._enabledColor = ui::TextPrimary();
                                                           colours._disabledColor = ui::TextSecondary();
                                                           colours._background = &track;
                                                           colours._onColor = engine::Color32{60, 110, 150, 255};
                                                           colours._offColor = engine::Color32{70, 78, 92, 255};
                                                       });
    // Both outputs are optional. Only the shot order row asks for them, as its view needs the two
    // images; other callers leave them null.
    if (handleOut != nullptr)
        *handleOut = &handle;
    if (trackOut != nullptr)
        *trackOut = &track;
    return *control;
}

// Places a flat button by its top left corner. The listener is left to the caller, which can chain
// it on the returned button.
engine::Button& Button(engine::SceneObject& parent, const std::string& name, const std::string& label,
                       engine::Vector2 position, engine::Vector2 size, bool primary)
{
    engine::Button& button = ui::FlatButton(name, parent, label, size, primary);
    ui::Place(button.Owner(), kTopLeft, position, size);
    return button;
}

// Lays out one row from left to right: minus at 360 to 392, the slider at 404 to 704, plus at 716
// to 748 and the value from 760. The range of distances is not set here.
hud::DistanceSlider& Distance(engine::SceneObject& parent, float y)
{
    RowLabel(parent, "DistanceLabel", Localized("ChallengesMisc_Distance"), y);
    engine::Image& minus = ui::Panel("Minus", parent, ui::SurfaceRaised());
    ui::Place(minus.Owner(), kTopLeft, {kControlX, y - 4.0f}, {32.0f, 32.0f});
    // Minus and plus are plain panels with a pointer event source, not buttons, because the slider
    // takes its decrease and increase input from such sources.
    auto* minusSource = minus.Owner().AddComponent<hud::PointerEventSource>();
    ui::Label("Text", minus.Owner(), "-", 20, ui::TextPrimary()).alignment = engine::TextAnchor::MiddleCenter;

    auto* slider = &ui::SliderTrack<hud::DistanceSlider>("DistanceSlider", parent, {20.0f, 12.0f});
    ui::Place(slider->Owner(), kTopLeft, {kControlX + 44.0f, y - 10.0f}, {300.0f, 20.0f});

    engine::Image& plus = ui::Panel("Plus", parent, ui::SurfaceRaised());
    ui::Place(plus.Owner(), kTopLeft, {kControlX + 356.0f, y - 4.0f}, {32.0f, 32.0f});
    auto* plusSource = plus.Owner().AddComponent<hud::PointerEventSource>();
    ui::Label("Text", plus.Owner(), "+", 20, ui::TextPrimary()).alignment = engine::TextAnchor::MiddleCenter;

    engine::Text& value = ui::Label("DistanceValue", parent, "", 20, ui::TextPrimary());
    ui::Place(value.Owner(), kTopLeft, {kControlX + 400.0f, y}, {80.0f, 40.0f});
    // The slider is linked only now, since the plus panel and the value text are created after it.
    // The value text starts empty.
    slider->_distanceTxt = &value;
    slider->_decreaseEventTrigger = minusSource;
    slider->_increaseEventTrigger = plusSource;
    return *slider;
}

// Returns the toggles in the order easy, medium, hard. The index is the only thing that tells them
// apart in the result, so the order of the labels must be kept.
std::vector<engine::Ref<app::CustomDifficultyToggle>> DifficultyToggles(engine::SceneObject& parent, float y)
{
    RowLabel(parent, "DifficultyLabel", Localized("ChallengesMisc_Difficulty"), y);
    engine::SceneObject& holder = Rect(parent, "Difficulty");
    ui::Place(holder, kTopLeft, {kControlX, y}, {420.0f, 40.0f});
    // The shared group makes the three toggles exclusive: choosing one clears the others.
    auto* group = holder.AddComponent<engine::ToggleGroup>();
    std::vector<engine::Ref<app::CustomDifficultyToggle>> toggles;
    static constexpr const char* kLabels[] = {"Practice_Easy", "Practice_Medium", "Practice_Hard"};
    for (int i = 0; i < 3; ++i)
    {
        engine::Toggle* made = engine::DefaultControls::CreateToggle(std::string("Difficulty") + std::to_string(i + 1),
                                                                     &holder, Localized(kLabels[i]), {130.0f, 36.0f});
        // Steps of 140 with a width of 130 leave gaps of 10; the third toggle ends at 2 * 140 +
        // 130 = 410, inside the holder's 420.
        ui::Place(made->Owner(), kTopLeft, {static_cast<float>(i) * 140.0f, 0.0f}, {130.0f, 36.0f});
        // The toolkit toggle's parts carried over to the difficulty toggle.
        auto* toggle = made->Owner().AddComponent<app::CustomDifficultyToggle>();
        // Both references must be copied before the toolkit component is destroyed.
        toggle->graphic = made->graphic;
        toggle->targetGraphic = made->targetGraphic;
        // Removes only the toolkit's component; its object and child parts stay and now serve the
        // new toggle. It goes at once so that two toggles never react to the same press. From here
        // on the object is reached through `toggle`, as `made` is gone.
        engine::DestroyImmediate(made);
        if (auto* label = toggle->Owner().FindChild("Label"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->color = ui::TextPrimary();
        toggle->SetGroup(group);
        toggles.emplace_back(toggle);
    }
    return toggles;
}

// Builds the page for one pair of challenge and player mode. `y` walks down the page by one row
// height per row, so optional rows leave no holes. For single-player Bullseye the rows are rounds
// at -10, handedness at -66, scoring at -122, distance at -178 and difficulty at -234; long drive
// has no distance, so its difficulty moves up to -178.
ChallengeSettingsContainer& SettingsPanel(engine::SceneObject& parent, const std::string& name,
                                          simulation::GAME_RULES_TYPE rules, bool multi)
{
    engine::SceneObject& page = Page(parent, name);
    // Switched on only when shown, so that each showing reads the remembered settings afresh.
    auto* container = page.AddComponent<ChallengeSettingsContainer>();
    float y = -10.0f;
    // The left end, value 0, is captioned 3 rounds and the right end, value 1, 6 rounds. The
    // switch itself holds 0 or 1, not the number of rounds.
    container->_roundsNumberSwitch =
        &TwoWaySwitch<app::SliderToggle>(page, "RoundsSwitch", Localized("ChallengesMisc_Round"), "3", "6", y);
    y -= kRowHeight;
    // The second row depends on the mode. A single player picks the hand here; with several
    // players the hand is chosen per player on the handedness page, and this row offers the shot
    // order instead.
    if (!multi)
    {
        container->_playerHandednessSwitch = &TwoWaySwitch<app::CustomSwitch>(
            page, "HandednessSwitch", Localized("ChallengesMisc_SelectHand"), Localized("Profile_Left"), Localized("Profile_Right"), y);
        y -= kRowHeight;
    }
    else
    {
        engine::Image* handle = nullptr;
        engine::Image* track = nullptr;
        app::SliderToggle& order = TwoWaySwitch<app::SliderToggle>(page, "ShotOrderSwitch", Localized("ChallengesMisc_ShotOrder"), Localized("ChallengesMisc_Consecutive"),
                                                                   Localized("ChallengesMisc_Alternate"), y, &handle, &track);
        container->_shotOrderSwitch = &order;
        // The view works on the same slider that the container holds, and also on the switch's
        // images and label, so it can restyle the row as a whole.
        auto* view = page.AddComponent<ShotOrderSelectionView>();
        view->_slider = &order;
        view->_handleImage = handle;
        view->_backgroundImage = track;
        view->_text = page.FindChild("ShotOrderSwitchLabel")->GetComponent<engine::Text>();
        view->_textEnabledColor = ui::TextSecondary();
        // The same colour with its alpha multiplied by 0.4, so the label fades without changing
        // hue.
        view->_textDisabledColor = ui::TextSecondary() * engine::Color{1.0f, 1.0f, 1.0f, 0.4f};
        container->_shotOrderSelectionView = view;
        y -= kRowHeight;
    }
    // Value 0 is top score and value 1 is cumulative. Reversing the captions would reverse the
    // meaning of the stored value for whoever reads the switch.
    container->_scoringModeSwitch =
        &TwoWaySwitch<app::SliderToggle>(page, "ScoringSwitch", Localized("ChallengesMisc_ScoringModeLabel"), Localized("ChallengeCTP_TopScore"),
                                         Localized("ChallengeCTP_Cumulative"), y);
    y -= kRowHeight;
    // Distance applies to closest to pin and Bullseye, difficulty to long drive and Bullseye. Rows
    // that do not apply are not created, so the container's slider reference or toggle list stays
    // unset for those challenges.
    if (rules == simulation::GAME_RULES_TYPE::ClosestToPin || rules == simulation::GAME_RULES_TYPE::Bullseye)
    {
        container->_distanceSlider = &Distance(page, y);
        y -= kRowHeight;
    }
    if (rules == simulation::GAME_RULES_TYPE::LongDrive || rules == simulation::GAME_RULES_TYPE::Bullseye)
        container->_difficultyTogglesArray = DifficultyToggles(page, y);
    return *container;
}

// Makes one player dropdown by letting the toolkit build the full object tree, then replacing its
// dropdown component with the modified one.
app::ModifiedDropdown& PlayerSlot(engine::SceneObject& parent, int slot)
{
    const engine::Vector2 size{380.0f, 44.0f};
    engine::Dropdown* toolkit =
        engine::DefaultControls::CreateDropdown("Slot" + std::to_string(slot + 1), &parent, size);
    const float x = slot % 2 == 0 ? 40.0f : 470.0f;
    // Slots fill two columns row by row. The integer division must happen before the cast: slots 4
    // and 5 both give row 2, so y = -20 - 2 * 70 = -160.
    const float y = -20.0f - static_cast<float>(slot / 2) * 70.0f;
    ui::Place(toolkit->Owner(), kTopLeft, {x, y}, size);
    auto* dropdown = toolkit->Owner().AddComponent<app::ModifiedDropdown>();
    // The new component takes over the toolkit's parts, including the list template and its item
    // row. This has to come before the toolkit component is destroyed, since these links are its
    // only record of which child does what.
    dropdown->templateRect = toolkit->templateRect;
    dropdown->captionText = toolkit->captionText;
    dropdown->itemText = toolkit->itemText;
    dropdown->itemImage = toolkit->itemImage;
    dropdown->targetGraphic = toolkit->targetGraphic;
    engine::DestroyImmediate(toolkit);
    if (auto* background = dropdown->Owner().GetComponent<engine::Image>())
        background->color = ui::SurfaceRaised();
    if (engine::RectTransform* list = dropdown->templateRect.Get())
    {
        // A width delta of 0 keeps the list as wide as its anchors make it; only the height of 320
        // is set here.
        list->sizeDelta = {0.0f, 320.0f};
        // The list opens with the chosen player as its first row.
        auto* scroll = list->Owner().GetComponent<engine::ScrollRect>();
        // The path follows the tree the toolkit creates for a dropdown's list. If the row is not
        // found, the reference is left null.
        engine::SceneObject* row = list->Owner().FindChild("Viewport/Content/Item");
        auto* autoScroll = list->Owner().AddComponent<app::ModifiedDropdownAutoScrollToSelected>();
        autoScroll->_dd = dropdown;
        autoScroll->_templateScroll = scroll;
        autoScroll->_itemRectTransform = row != nullptr ? row->GetComponent<engine::RectTransform>() : nullptr;
    }
    if (engine::Text* caption = dropdown->captionText.Get())
        caption->fontSize = 18;
    if (engine::Text* item = dropdown->itemText.Get())
        item->fontSize = 18;
    // The swatch is an extra image set in from the right edge, registered as the caption image so
    // that it follows the chosen option.
    engine::Image* swatch = engine::DefaultControls::CreateImage("Caption Image", &dropdown->Owner(), {18.0f, 18.0f});
    ui::Place(swatch->Owner(), {1.0f, 0.5f}, {-44.0f, 0.0f}, {18.0f, 18.0f});
    dropdown->captionImage = swatch;
    return *dropdown;
}

} // namespace

// The component is added to the root first, so that every later step can store its result in it.
// The objects belong to the scene under `parent`; the caller gets a reference and must not delete
// it. `InitialSetUp` is still needed to connect the range's objects and build the panel lists.
ChallengeOptions& ChallengeOptions::Build(engine::SceneObject& parent)
{
    engine::SceneObject& root = Rect(parent, "ChallengeOptions");
    ui::Stretch(root);
    auto* options = root.AddComponent<ChallengeOptions>();

    engine::SceneObject& anchors = ui::Stretch(Rect(root, "Anchors")).Owner();
    // Everything visible hangs below this one object, separate from the root that carries the
    // component, so the display can be switched without touching the root.
    options->_anchors = &anchors;
    engine::Image& dim = ui::Panel("Dim", anchors, engine::Color{0.0f, 0.0f, 0.0f, 0.55f});
    ui::Stretch(dim.Owner());
    engine::Image& card = ui::Panel("Card", anchors, ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {kCardWidth, kCardHeight});
    engine::SceneObject& cardObject = card.Owner();

    // The three headers share one place at the top of the card and start switched off, so only the
    // one for the current challenge should be turned on. The returned pointer outlives the lambda
    // because the object belongs to the card.
    const auto header = [&cardObject](const std::string& name, std::string_view key)
    {
        engine::Text& text = ui::Label(name, cardObject, Localized(key), 30, ui::TextPrimary());
        text.alignment = engine::TextAnchor::MiddleCenter;
        ui::Place(text.Owner(), kTopLeft, {0.0f, -12.0f}, {kCardWidth, 40.0f});
        text.Owner().SetActive(false);
        return &text.Owner();
    };
    options->_closestToPinHeader = header("ClosestToPinHeader", "ChallengeCTP_Closest");
    options->_longDriveHeader = header("LongDriveHeader", "ChallengeCTP_LongDrive");
    options->_targetPracticeHeader = header("TargetPracticeHeader", "ChallengeCTP_Target");

    // The choice of the kind of game.
    engine::SceneObject& choice = Page(cardObject, "PlayerSelectPanel");
    options->_playerSelectPanel = &choice;
    const engine::Vector2 choiceSize{250.0f, 120.0f};
    // The listener captures the pointer by value, as `options` is a local variable that ends with
    // this function. The buttons sit below the object that carries the component, so they are part
    // of the same tree as their target.
    Button(choice, "SinglePlayerButton", Localized("ChallengesMisc_SinglePlayer"), {40.0f, -120.0f}, choiceSize, true)
        .onClick.AddListener([options] { options->DoSPGameOptions(); });
    Button(choice, "MultiPlayerButton", Localized("ChallengesMisc_Multiplayer"), {325.0f, -120.0f}, choiceSize, true)
        .onClick.AddListener([options] { options->DoMPGameOptions(); });
    Button(choice, "EventButton", Localized("ChallengeEvent_Event"), {610.0f, -120.0f}, choiceSize, true)
        .onClick.AddListener([options] { options->DoEventGameOptions(); });

    // The player slots.
    engine::SceneObject& players = Page(cardObject, "PlayersPanel");
    options->_numPlayersPanel = &players;
    auto* selection = players.AddComponent<ChallengePlayersSelectionView>();
    // A plain white sprite made in code; white leaves any tint colour multiplied onto it
    // unchanged.
    selection->_playerColorSprite =
        engine::Sprite::FromTexture(engine::Texture2D::Filled(4, 4, engine::Color32{255, 255, 255, 255}));
    // The dropdowns are appended in slot order, so the index in the list is the slot number from
    // 0.
    for (int slot = 0; slot < MaxPlayersNumber; ++slot)
        selection->_playerDropdowns.emplace_back(&PlayerSlot(players, slot));
    options->_playerSelection = selection;

    // One handedness row per player.
    engine::SceneObject& hands = Page(cardObject, "HandednessPanel");
    options->_handnessPanel = &hands;
    // All six rows are made up front and left off. The last starts at -10 - 5 * 56 = -290 and ends
    // at -346, within the page's 420.
    for (int row = 0; row < MaxPlayersNumber; ++row)
    {
        engine::SceneObject& rowObject = Rect(hands, "Row" + std::to_string(row + 1));
        ui::Place(rowObject, kTopLeft, {0.0f, -10.0f - static_cast<float>(row) * kRowHeight}, {kCardWidth, kRowHeight});
        app::CustomSwitch& control = TwoWaySwitch<app::CustomSwitch>(rowObject, "Switch", "", Localized("Profile_Left"), Localized("Profile_Right"), 0.0f);
        // The switch is built with an empty caption, and its label is reused for the player's
        // name. The lookup has to come before the rename, since it relies on the name that
        // `TwoWaySwitch` gave the label.
        engine::Text* name = rowObject.FindChild("SwitchLabel")->GetComponent<engine::Text>();
        name->Owner().SetName("Name");
        name->color = ui::TextPrimary();
        options->_handednessPlayerNames[static_cast<std::size_t>(row)] = name;
        options->_customHandednessSwitches[static_cast<std::size_t>(row)] = &control;
        rowObject.SetActive(false);
    }

    // The event's name and whether its players give an e-mail address.
    engine::SceneObject& event = Page(cardObject, "EventNamePanel");
    options->_eventNamePanel = &event;
    RowLabel(event, "EventNameLabel", Localized("ChallengeEvent_EventName"), -20.0f);
    engine::InputField* input =
        engine::DefaultControls::CreateInputField("EventNameInput", &event, Localized("ChallengeEvent_EventName"), {460.0f, 44.0f});
    ui::Place(input->Owner(), kTopLeft, {kControlX - 60.0f, -20.0f}, {460.0f, 44.0f});
    options->_inputFieldEventName = input;
    engine::Text& alert = ui::Label(
        "EventNameAlert", event, Localized("ChallengeEvent_NameAlert"), 16, ui::Warning());
    ui::Place(alert.Owner(), kTopLeft, {kControlX - 60.0f, -70.0f}, {520.0f, 30.0f});
    options->_alertEventNameMessage = &alert.Owner();
    engine::Toggle* email = engine::DefaultControls::CreateToggle(
        "EventEmailToggle", &event, Localized("ChallengeEvent_AskEmail"), {460.0f, 36.0f});
    ui::Place(email->Owner(), kTopLeft, {kControlX - 60.0f, -120.0f}, {460.0f, 36.0f});
    // Sets the default, no e-mail address asked for, without raising the change event.
    email->SetIsOnWithoutNotify(false);
    if (auto* label = email->Owner().FindChild("Label"))
        if (auto* text = label->GetComponent<engine::Text>())
            text->color = ui::TextPrimary();
    options->_toggleEventEmail = email;

    using simulation::GAME_RULES_TYPE;
    // Each challenge has one panel per mode, six in total. They are separate objects because their
    // rows differ, and `CurrentSettings` picks among them.
    options->_closestToPinSetting =
        &SettingsPanel(cardObject, "ClosestToPinSettings", GAME_RULES_TYPE::ClosestToPin, false);
    options->_longDriveSettings = &SettingsPanel(cardObject, "LongDriveSettings", GAME_RULES_TYPE::LongDrive, false);
    options->_targetPracticeSettings =
        &SettingsPanel(cardObject, "TargetPracticeSettings", GAME_RULES_TYPE::Bullseye, false);
    options->_closestToPinSettingMulti =
        &SettingsPanel(cardObject, "ClosestToPinSettingsMulti", GAME_RULES_TYPE::ClosestToPin, true);
    options->_longDriveSettingsMulti =
        &SettingsPanel(cardObject, "LongDriveSettingsMulti", GAME_RULES_TYPE::LongDrive, true);
    options->_targetPracticeSettingsMulti =
        &SettingsPanel(cardObject, "TargetPracticeSettingsMulti", GAME_RULES_TYPE::Bullseye, true);

    // The caption and the navigation buttons.
    engine::SceneObject& buttonsObject = Rect(cardObject, "Buttons");
    // The band starts at -510, exactly where the pages end, and takes the last 90 units of the
    // card.
    ui::Place(buttonsObject, kTopLeft, {0.0f, -(kCardHeight - 90.0f)}, {kCardWidth, 90.0f});
    auto* buttons = buttonsObject.AddComponent<CommonChallengeButtonsState>();
    // The caption is a child of the card, not of the button band, because it sits under the
    // header: header -12 to -52, caption from -56 to -86, pages from -90.
    engine::Text& caption = ui::Label("Caption", cardObject, "", 18, ui::TextSecondary());
    caption.alignment = engine::TextAnchor::MiddleCenter;
    // Centred on the card and as wide as its spaced letters.
    ui::Place(caption.Owner(), {0.5f, 1.0f}, {0.0f, -56.0f}, {kCardWidth, 30.0f});
    buttons->_captionTxt = &caption;
    // The letter spacing must be added before the fitter below, which takes its reference from
    // this field.
    buttons->_captionTxtLetterSpacing = caption.Owner().AddComponent<engine::LetterSpacing>();
    ui::AddConfigured<app::ContentSizeFitterWithSpacing>(caption.Owner(),
                                                         [&](app::ContentSizeFitterWithSpacing& fitter)
                                                         {
                                                             fitter._rTrans =
                                                                 caption.Owner().GetComponent<engine::RectTransform>();
                                                             fitter._lSpacing = buttons->_captionTxtLetterSpacing;
                                                         });
    const engine::Vector2 navSize{170.0f, 56.0f};
    buttons->_exitBtn = &Button(buttonsObject, "ExitButton", Localized("Menu_Exit"), {40.0f, -16.0f}, navSize, false);
    buttons->_backBtn = &Button(buttonsObject, "BackButton", Localized("Menu_Back"), {230.0f, -16.0f}, navSize, false);
    // Next and Start occupy the same place on the right, so the button state must show one of them
    // at a time.
    buttons->_nextBtn = &Button(buttonsObject, "NextButton", Localized("ChallengesMisc_Next"), {690.0f, -16.0f}, navSize, true);
    buttons->_startGameBtn = &Button(buttonsObject, "StartButton", Localized("ChallengesMisc_Start"), {690.0f, -16.0f}, navSize, true);
    options->_commonBtnsState = buttons;
    // Linked this late because the player selection is built well before the buttons exist.
    selection->_buttonsState = buttons;

    // Switched off last, once the references are in place, so the wizard stays hidden until its
    // owner turns it on.
    root.SetActive(false);
    return *options;
}

} // namespace games::challenges
