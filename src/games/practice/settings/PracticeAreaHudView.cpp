/*
 * Shows the practice area's state on the range HUD and passes a click on its close button to the
 * settings screen. Setup fills in the references that are still empty; ShowLite, ShowExtended and
 * Hide then choose the form through PlayState, which switches both the extended content and the
 * animator. UpdateTargetInfo and UpdateStatistics write the target and the figures into the
 * labels. Objects are reached through Refs that are checked before use, so a strip with some of
 * its parts unset still works.
 */
#include "games/practice/settings/PracticeAreaHudView.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/drawing/CogIcon.h"
#include "app/widgets/input/MultipleImageButton.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "app/settings/UnitsLabelConverter.h"
#include "engine/anim/Animator.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/practice/performance/PerformanceData.h"
#include "games/practice/settings/PracticeAreaSettingsView.h"
#include "hud/GameUIHolder.h"

#include <memory>

namespace games::practice
{

namespace
{

// A character that is no hexadecimal digit counts as 0, so a malformed colour gives a darker
// channel instead of an error.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

/// The byte written by the two digits at `at`; 0 when the text is shorter.
int HexByte(std::string_view digits, std::size_t at)
{
    if (at + 2 > digits.size())
        return 0;
    // The first digit is the high one: "E1" gives 14 * 16 + 1 = 225.
    return HexDigit(digits[at]) * 16 + HexDigit(digits[at + 1]);
}

// Removes the prefixes wherever they occur, not just at the front. Each search starts again from
// the beginning, so a prefix formed by an earlier removal goes too: "00xx12" becomes "0x12" and
// then "12".
std::string WithoutPrefixes(std::string_view text)
{
    std::string result(text);
    for (const std::string_view prefix : {std::string_view("0x"), std::string_view("#")})
    {
        for (auto at = result.find(prefix); at != std::string::npos; at = result.find(prefix))
            result.erase(at, prefix.size());
    }
    return result;
}

// The two states carry nothing but their names, which must equal the names PlayState asks for.
// What the player sees change comes from switching the extended content there, not from these
// states.
std::shared_ptr<const engine::AnimatorController> HudAnimatorController()
{
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "PracticeAreaHud";
    for (const std::string_view name : {PracticeAreaHudView::ShortViewState, PracticeAreaHudView::ExtendedViewState})
    {
        engine::AnimatorState state;
        state.name = std::string(name);
        controller->states.push_back(std::move(state));
    }
    controller->defaultState = std::string(PracticeAreaHudView::ShortViewState);
    return controller;
}

/// The practice buttons' colours: white, dimmed grey when disabled, `highlighted` when pointed at
/// or pressed.
engine::ColorBlock ButtonColors(engine::Color highlighted)
{
    engine::ColorBlock colors;
    colors.normalColor = {1.0f, 1.0f, 1.0f, 1.0f};
    colors.highlightedColor = highlighted;
    colors.pressedColor = colors.highlightedColor;
    colors.selectedColor = {0.0f, 0.0f, 0.0f, 0.0f};
    colors.disabledColor = {0.7f, 0.7f, 0.7f, 1.0f};
    colors.colorMultiplier = 1.0f;
    // With no fade a change of colour shows at once.
    colors.fadeDuration = 0.0f;
    return colors;
}

} // namespace

engine::ColorBlock PracticeAreaHudView::DisabledButtonColors()
{
    return ButtonColors({0.5490196f, 0.7764706f, 0.0078431f, 1.0f});
}

// The highlight is the one from DisabledButtonColors with all four channels multiplied by 0.8, for
// example 0.5490196 * 0.8 = 0.4392157. Change the two together to keep that relation.
engine::ColorBlock PracticeAreaHudView::EnabledButtonColors()
{
    // Its white is stored as (255, 255, 255, 1); colour channels saturate, so it shows as white.
    return ButtonColors({0.4392157f, 0.6211765f, 0.0062745f, 0.8f});
}

// May be called again: references that are already set stay as they are, and a holder that comes
// later can still supply a missing settings view.
void PracticeAreaHudView::Setup(hud::GameUIHolder* uiHolder)
{
    if (_animator.Get() == nullptr)
        _animator = Owner().GetComponent<engine::Animator>();
    if (_settingsView.Get() == nullptr && uiHolder != nullptr)
        _settingsView = uiHolder->PracticeAreaSettingsView_;
    if (engine::Button* close = CloseButton.Get(); close != nullptr && !_closeWired)
    {
        // Remembers that the listener is in place; a second one would make a single click run
        // CloseButtonClicked twice.
        _closeWired = true;
        // The listener holds a Ref and checks it at the click instead of keeping a bare pointer to
        // the view.
        close->onClick.AddListener(
            [self = engine::Ref<PracticeAreaHudView>(this)]
            {
                if (PracticeAreaHudView* live = self.Get())
                    live->CloseButtonClicked();
            });
    }
}

// Adds to the listeners already there and replaces none, so calling it twice makes one click run
// both actions. Without a settings button the action is dropped.
void PracticeAreaHudView::SetSettingsButtonListener(std::function<void()> action)
{
    if (app::MultipleImageButton* button = SettingsButton.Get())
        button->onClick.AddListener(std::move(action));
}

void PracticeAreaHudView::ShowLite()
{
    Owner().SetActive(true);
    ChangeButtonColorToInActive();
    _isExtended = false;
    PlayState(ShortViewState);
}

// Returns to the short form but, unlike ShowLite, leaves the object's active state and the
// settings button's colours alone. The strip itself therefore does not vanish here.
void PracticeAreaHudView::Hide()
{
    _isExtended = false;
    PlayState(ShortViewState);
}

void PracticeAreaHudView::ShowExtended()
{
    Owner().SetActive(true);
    ChangeButtonColorToActive();
    _isExtended = true;
    PlayState(ExtendedViewState);
    // Figures from an earlier target would otherwise stay on show until the next UpdateStatistics.
    // The target's name and distance are not touched here; they come from UpdateTargetInfo.
    SetText(AccuracyLabel, std::string(kNoFigure));
    SetText(HitsLabel, std::string(kNoFigure));
    SetText(MissesLabel, std::string(kNoFigure));
}

void PracticeAreaHudView::SetHeader(std::string_view key)
{
    SetText(HeaderLabel, app::LocalizationManager::GetLocalizedString(key));
}

void PracticeAreaHudView::UpdateStatistics(const PerformanceData& data)
{
    // Missing shots and an empty list differ: without a list all three figures show a dash, while
    // an empty list goes on to show numbers, with 0 as the count of shots.
    if (!data.Shots)
    {
        SetText(AccuracyLabel, std::string(kNoFigure));
        SetText(HitsLabel, std::string(kNoFigure));
        SetText(MissesLabel, std::string(kNoFigure));
        return;
    }
    // Accuracy is a fraction, and exact halves round to the even neighbour: 0.625 gives 62.5 and
    // shows as 62%, while 0.375 gives 37.5 and shows as 38%.
    const int percent = engine::rounding::RoundHalfEvenToInt(data.Accuracy * 100.0f);
    SetText(AccuracyLabel, engine::Format("{0}%", percent));
    SetText(HitsLabel, engine::Format("{0} / {1}", data.Hits, static_cast<int>(data.Shots->size())));
    SetText(MissesLabel, engine::Format("{0}", data.Misses));
}

void PracticeAreaHudView::UpdateTargetInfo(PracticeAreaFieldType field, const std::string& fieldName, float yards)
{
    CheckColor(field);
    SetText(FieldNameLabel, fieldName);
    // Callers pass yards whatever unit is on display; the converter turns them into the current
    // one. The unit label is written in the same call, so number and unit agree.
    const float distance = app::UnitsConverter::Instance().GetDistance(yards);
    SetText(DistanceLabel, engine::Format("{0}", engine::rounding::RoundHalfEvenToInt(distance)));
    SetText(DistanceUnitLabel, app::UnitsConverter::CurrentDistanceUnitsShort());
}

void PracticeAreaHudView::ChangeButtonColorToActive()
{
    if (app::MultipleImageButton* button = SettingsButton.Get())
        button->colors = EnabledButtonColors();
}

void PracticeAreaHudView::ChangeButtonColorToInActive()
{
    if (app::MultipleImageButton* button = SettingsButton.Get())
        button->colors = DisabledButtonColors();
}

void PracticeAreaHudView::BlockButtons(bool block)
{
    // The two buttons take opposite flags: SetDisabled wants the blocked state as it is,
    // SetInteractable its inverse.
    if (app::MultipleImageButton* settings = SettingsButton.Get())
        settings->SetDisabled(block);
    if (engine::Button* close = CloseButton.Get())
        close->SetInteractable(!block);
}

// Closing runs the settings screen's own back action instead of changing the strip here. Without a
// settings view, or while that view has no controller, the click does nothing.
void PracticeAreaHudView::CloseButtonClicked()
{
    PracticeAreaSettingsView* settings = _settingsView.Get();
    if (settings != nullptr && settings->HasController())
        settings->BackButtonClick();
}

void PracticeAreaHudView::CheckColor(PracticeAreaFieldType field)
{
    const std::optional<engine::Color> color = DifficultyColor(field);
    if (!color)
        return;
    if (engine::Image* image = LevelColorImg.Get())
        image->color = *color;
}

std::optional<engine::Color> PracticeAreaHudView::DifficultyColor(PracticeAreaFieldType field)
{
    // By the field's tab, not by words of its localised name: those differ in every language.
    if (!IsKnownField(field))
        return std::nullopt;
    // The fields lie in index order, three to a difficulty, so whole division gives the
    // difficulty: index 4 / 3 = 1, which is Medium and shows yellow. Reordering the field values
    // would shift the colours.
    switch (static_cast<FieldComplexity>(ToIndex(field) / kFieldsPerComplexity))
    {
    case FieldComplexity::Easy:
        return HexToColor(BlueHex);
    case FieldComplexity::Medium:
        return HexToColor(YellowHex);
    case FieldComplexity::Hard:
        return HexToColor(Purple);
    }
    // Reached when the quotient matches none of the three difficulties; CheckColor then keeps the
    // image's present colour.
    return std::nullopt;
}

engine::Color PracticeAreaHudView::HexToColor(std::string_view text)
{
    // "#54B5F9" becomes "54B5F9", whose bytes are 84, 181 and 249; divided by 255 they give about
    // 0.33, 0.71 and 0.98. Six digits leave alpha at 255, so the colour is opaque. In a text that
    // is too short the missing channels are 0.
    const std::string digits = WithoutPrefixes(text);
    const int alpha = digits.size() == 8 ? HexByte(digits, 6) : 255;
    return {static_cast<float>(HexByte(digits, 0)) / 255.0f, static_cast<float>(HexByte(digits, 2)) / 255.0f,
            static_cast<float>(HexByte(digits, 4)) / 255.0f, static_cast<float>(alpha) / 255.0f};
}

// Any state other than the extended one hides the extended content. That content is switched
// directly, so the two forms still differ when there is no animator.
void PracticeAreaHudView::PlayState(std::string_view state)
{
    if (engine::SceneObject* extended = _extendedContent.Get())
        extended->SetActive(state == ExtendedViewState);
    if (engine::Animator* animator = _animator.Get())
        (void)animator->Play(std::string(state));
}

void PracticeAreaHudView::SetText(engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* live = label.Get())
        live->text = text;
}

// Points a copy's references at the copied objects. A Ref field added to the class needs a line
// here as well, or the copy would go on using the original's object.
void PracticeAreaHudView::RemapReferences(const engine::CloneMap& map)
{
    HeaderLabel = map.Remap(HeaderLabel);
    AccuracyLabel = map.Remap(AccuracyLabel);
    HitsLabel = map.Remap(HitsLabel);
    MissesLabel = map.Remap(MissesLabel);
    FieldNameLabel = map.Remap(FieldNameLabel);
    DistanceLabel = map.Remap(DistanceLabel);
    DistanceUnitLabel = map.Remap(DistanceUnitLabel);
    SettingsButton = map.Remap(SettingsButton);
    CloseButton = map.Remap(CloseButton);
    LevelColorImg = map.Remap(LevelColorImg);
    _animator = map.Remap(_animator);
    _settingsView = map.Remap(_settingsView);
    _extendedContent = map.Remap(_extendedContent);
}

PracticeAreaHudView* PracticeAreaHudView::Build(engine::SceneObject& parent)
{
    namespace ui = app::ShellWidgets;
    // Top left under the pause button; the figures show only in the extended form.
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("PracticeAreaHud", &parent)->Owner();
    // Positions are offsets from the anchor given first. With the top-left anchor (0, 1) a
    // negative y moves down, so this strip starts 24 in from the left and 104 below the top.
    ui::Place(*root, {0.0f, 1.0f}, {24.0f, -104.0f}, {300.0f, 150.0f});
    auto* view = root->AddComponent<PracticeAreaHudView>();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->controller = HudAnimatorController();
    view->_animator = animator;

    engine::SceneObject* settings = &engine::DefaultControls::CreateRect("SettingsButton", root)->Owner();
    ui::Place(*settings, {0.0f, 1.0f}, {0.0f, 0.0f}, {56.0f, 56.0f});
    auto* settingsImage = settings->AddComponent<engine::Image>();
    settingsImage->color = ui::SurfaceRaised();
    auto* settingsButton = settings->AddComponent<app::MultipleImageButton>();
    settingsButton->targetGraphic = settingsImage;
    app::CogIcon::AddTo(*settings, 36.0f);
    view->SettingsButton = settingsButton;
    view->HeaderLabel = &ui::Label("HeaderLabel", *root, "", 18, ui::TextPrimary());
    ui::Place(view->HeaderLabel->Owner(), {0.0f, 1.0f}, {64.0f, -4.0f}, {196.0f, 24.0f});

    engine::SceneObject* extended = &engine::DefaultControls::CreateRect("Extended", root)->Owner();
    // Wide enough for the close button to stand right of the distance's unit.
    ui::Place(*extended, {0.0f, 1.0f}, {0.0f, -60.0f}, {300.0f, 90.0f});
    view->_extendedContent = extended;
    view->LevelColorImg = engine::DefaultControls::CreateImage("LevelColorImg", extended, {12.0f, 12.0f});
    ui::Place(view->LevelColorImg->Owner(), {0.0f, 1.0f}, {0.0f, -6.0f}, {12.0f, 12.0f});
    // Places a label inside the extended content. The labels form two rows, at y 0 for the target
    // and at y -30 for the figures; with a height of 22 that leaves 8 between them.
    const auto label = [extended](const char* name, engine::Vector2 position, float width)
    {
        engine::Text* text = &ui::Label(name, *extended, "", 16, ui::TextPrimary());
        ui::Place(text->Owner(), {0.0f, 1.0f}, position, {width, 22.0f});
        return text;
    };
    view->FieldNameLabel = label("FieldNameLabel", {18.0f, 0.0f}, 150.0f);
    view->DistanceLabel = label("DistanceLabel", {170.0f, 0.0f}, 40.0f);
    engine::Text* distanceUnit = label("DistanceUnitLabel", {212.0f, 0.0f}, 40.0f);
    app::UnitsLabelConverter::Attach(*distanceUnit, "YD");
    view->DistanceUnitLabel = distanceUnit;
    view->AccuracyLabel = label("AccuracyLabel", {0.0f, -30.0f}, 70.0f);
    view->HitsLabel = label("HitsLabel", {76.0f, -30.0f}, 80.0f);
    view->MissesLabel = label("MissesLabel", {162.0f, -30.0f}, 50.0f);
    engine::Button& close = ui::FlatButton("CloseButton", *extended, "X", {32.0f, 32.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {0.0f, 0.0f}, {32.0f, 32.0f});
    view->CloseButton = &close;
    // These two calls work through SettingsButton, _extendedContent and _animator, so they must
    // follow the assignments above. Run earlier, they would skip the unset parts and leave the
    // extended content visible.
    view->ChangeButtonColorToInActive();
    view->PlayState(ShortViewState);
    // Shown by free practice; the other range modes have no practice area.
    root->SetActive(false);
    return view;
}

} // namespace games::practice
