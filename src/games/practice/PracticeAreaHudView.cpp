#include "games/practice/PracticeAreaHudView.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/MultipleImageButton.h"
#include "engine/anim/Animator.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/practice/PerformanceData.h"
#include "games/practice/PracticeAreaSettingsView.h"
#include "hud/GameUIHolder.h"

#include <memory>

namespace games::practice
{

namespace
{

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
    return HexDigit(digits[at]) * 16 + HexDigit(digits[at + 1]);
}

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

std::shared_ptr<const engine::AnimatorController> HudAnimatorController()
{
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "PracticeAreaHud";
    controller->states.push_back({std::string(PracticeAreaHudView::ShortViewState)});
    controller->states.push_back({std::string(PracticeAreaHudView::ExtendedViewState)});
    controller->defaultState = std::string(PracticeAreaHudView::ShortViewState);
    return controller;
}

} // namespace

engine::ColorBlock PracticeAreaHudView::DisabledButtonColors()
{
    engine::ColorBlock colors;
    colors.normalColor = {1.0f, 1.0f, 1.0f, 1.0f};
    colors.highlightedColor = {0.5490196f, 0.7764706f, 0.0078431f, 1.0f};
    colors.pressedColor = colors.highlightedColor;
    colors.selectedColor = {0.0f, 0.0f, 0.0f, 0.0f};
    colors.disabledColor = {0.7f, 0.7f, 0.7f, 1.0f};
    colors.colorMultiplier = 1.0f;
    colors.fadeDuration = 0.0f;
    return colors;
}

engine::ColorBlock PracticeAreaHudView::EnabledButtonColors()
{
    engine::ColorBlock colors;
    // Stored as (255, 255, 255, 1); colour channels saturate, so it shows as white.
    colors.normalColor = {1.0f, 1.0f, 1.0f, 1.0f};
    colors.highlightedColor = {0.4392157f, 0.6211765f, 0.0062745f, 0.8f};
    colors.pressedColor = colors.highlightedColor;
    colors.selectedColor = {0.0f, 0.0f, 0.0f, 0.0f};
    colors.disabledColor = {0.7f, 0.7f, 0.7f, 1.0f};
    colors.colorMultiplier = 1.0f;
    colors.fadeDuration = 0.0f;
    return colors;
}

void PracticeAreaHudView::Setup(hud::GameUIHolder* uiHolder)
{
    if (_animator.Get() == nullptr)
        _animator = Owner().GetComponent<engine::Animator>();
    if (_settingsView.Get() == nullptr && uiHolder != nullptr)
        _settingsView = uiHolder->PracticeAreaSettingsView_;
    if (engine::Button* close = CloseButton.Get(); close != nullptr && !_closeWired)
    {
        _closeWired = true;
        close->onClick.AddListener(
            [self = engine::Ref<PracticeAreaHudView>(this)]
            {
                if (PracticeAreaHudView* live = self.Get())
                    live->CloseButtonClicked();
            });
    }
}

void PracticeAreaHudView::SetSettingsButtonListener(std::function<void()> action)
{
    if (app::MultipleImageButton* button = SettingsButton.Get())
        button->onClick.AddListener(std::move(action));
}

void PracticeAreaHudView::ShowLite()
{
    ChangeButtonColorToInActive();
    _isExtended = false;
    PlayState(ShortViewState);
}

void PracticeAreaHudView::Hide()
{
    _isExtended = false;
    PlayState(ShortViewState);
}

void PracticeAreaHudView::ShowExtended()
{
    ChangeButtonColorToActive();
    _isExtended = true;
    PlayState(ExtendedViewState);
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
    if (!data.Shots)
    {
        SetText(AccuracyLabel, std::string(kNoFigure));
        SetText(HitsLabel, std::string(kNoFigure));
        SetText(MissesLabel, std::string(kNoFigure));
        return;
    }
    const int percent = engine::rounding::RoundHalfEvenToInt(data.Accuracy * 100.0f);
    SetText(AccuracyLabel, engine::Format("{0}%", percent));
    SetText(HitsLabel, engine::Format("{0} / {1}", data.Hits, static_cast<int>(data.Shots->size())));
    SetText(MissesLabel, engine::Format("{0}", data.Misses));
}

void PracticeAreaHudView::UpdateTargetInfo(PracticeAreaFieldType field, const std::string& fieldName, float yards)
{
    CheckColor(field);
    SetText(FieldNameLabel, fieldName);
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
    if (app::MultipleImageButton* settings = SettingsButton.Get())
        settings->SetDisabled(block);
    if (engine::Button* close = CloseButton.Get())
        close->SetInteractable(!block);
}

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
    switch (static_cast<FieldComplexity>(ToIndex(field) / kFieldsPerComplexity))
    {
    case FieldComplexity::Easy:
        return HexToColor(BlueHex);
    case FieldComplexity::Medium:
        return HexToColor(YellowHex);
    case FieldComplexity::Hard:
        return HexToColor(Purple);
    }
    return std::nullopt;
}

engine::Color PracticeAreaHudView::HexToColor(std::string_view text)
{
    const std::string digits = WithoutPrefixes(text);
    const int alpha = digits.size() == 8 ? HexByte(digits, 6) : 255;
    return {static_cast<float>(HexByte(digits, 0)) / 255.0f, static_cast<float>(HexByte(digits, 2)) / 255.0f,
            static_cast<float>(HexByte(digits, 4)) / 255.0f, static_cast<float>(alpha) / 255.0f};
}

void PracticeAreaHudView::PlayState(std::string_view state)
{
    if (engine::Animator* animator = _animator.Get())
        (void)animator->Play(std::string(state));
}

void PracticeAreaHudView::SetText(engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* live = label.Get())
        live->text = text;
}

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
}

PracticeAreaHudView* PracticeAreaHudView::Build(engine::SceneObject& parent)
{
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("PracticeAreaHud", &parent)->Owner();
    auto* view = root->AddComponent<PracticeAreaHudView>();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->controller = HudAnimatorController();
    view->_animator = animator;

    const auto text = [root](const char* name) { return engine::DefaultControls::CreateText(name, root, ""); };
    view->HeaderLabel = text("HeaderLabel");
    view->AccuracyLabel = text("AccuracyLabel");
    view->HitsLabel = text("HitsLabel");
    view->MissesLabel = text("MissesLabel");
    view->FieldNameLabel = text("FieldNameLabel");
    view->DistanceLabel = text("DistanceLabel");
    view->DistanceUnitLabel = text("DistanceUnitLabel");
    view->LevelColorImg = engine::DefaultControls::CreateImage("LevelColorImg", root, {12.0f, 12.0f});

    engine::SceneObject* settings = &engine::DefaultControls::CreateRect("SettingsButton", root, {48.0f, 48.0f})->Owner();
    auto* settingsImage = settings->AddComponent<engine::Image>();
    auto* settingsButton = settings->AddComponent<app::MultipleImageButton>();
    settingsButton->targetGraphic = settingsImage;
    view->SettingsButton = settingsButton;
    view->CloseButton = engine::DefaultControls::CreateButton("CloseButton", root, "X", {32.0f, 32.0f});
    view->ShowLite();
    return view;
}

} // namespace games::practice
