/*
 * Runs a preset bar: a dropdown of entries, a name field for saving, a delete step with a
 * confirmation, and two yardage sliders for generating. Init fills the dropdown and adds the
 * listener that feeds HandleSelection, while Start wires the buttons and the name field. Select
 * sends selections made in code to the same HandleSelection, which switches the panels and tells
 * the host. The dropdown stores shown texts, and _localizedOptsMap turns the official ones back
 * into keys for the host's selection callback and checks.
 */
#include "games/improvement/setup/SetupPresetsView.h"

#include "app/localization/LocalizationManager.h"
#include "app/screens/ScreenController.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "games/improvement/setup/ConfirmPopup.h"

#include <algorithm>
#include <cmath>

namespace games
{

namespace
{

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable)
{
    if (engine::Button* live = button.Get())
        live->SetInteractable(interactable);
}

// Both sliders share the 10 to 350 range. The limits go in before the value, and the value is set
// without raising a change event.
void SetupSlider(const engine::Ref<engine::Slider>& slider, float value)
{
    engine::Slider* live = slider.Get();
    if (live == nullptr)
        return;
    live->minValue = static_cast<float>(SetupPresetsView::MinYardageValue);
    live->maxValue = static_cast<float>(SetupPresetsView::MaxYardageValue);
    live->SetValueWithoutNotify(value);
}

template <typename Handler> void Listen(const engine::Ref<engine::Button>& button, Handler handler)
{
    if (engine::Button* live = button.Get())
        live->onClick.AddListener(std::move(handler));
}

} // namespace

std::string SetupPresetsView::LocalizedRandomizer() const
{
    return app::LocalizationManager::GetLocalizedString(RandomizerOptionKey);
}

// Official texts go in first and entry 0 is handled directly, because the listener is added only
// at the end. The host hears of the first preset during this call, so OnPresetSelected must be set
// beforehand. Each call adds one more listener, so a bar should be filled by a single call.
void SetupPresetsView::Init(std::span<const std::string> officialPresetKeys,
                            std::span<const std::string> userPresetNames, bool enableRandomizer)
{
    engine::Dropdown* dropdown = _presetDropdown.Get();
    if (dropdown == nullptr)
        return;
    dropdown->ClearOptions();
    _localizedOptsMap.clear();
    std::vector<std::string> texts;
    for (const std::string& key : officialPresetKeys)
    {
        std::string text = app::LocalizationManager::GetLocalizedString(key);
        // The text is copied into the map before it is moved into the list. If two keys show the
        // same text, try_emplace keeps the first key.
        _localizedOptsMap.try_emplace(text, key);
        texts.push_back(std::move(text));
    }
    dropdown->AddOptions(texts);
    dropdown->SetValueWithoutNotify(0);
    HandleSelection(0);

    _randomizer = enableRandomizer;
    if (enableRandomizer)
    {
        dropdown->AddOptions(std::vector<std::string>{LocalizedRandomizer()});
        SetupSlider(_minDistance, static_cast<float>(MinYardageValue));
        SetupSlider(_maxDistance, static_cast<float>(MaxYardageValue));
    }
    dropdown->AddOptions(std::vector<std::string>(userPresetNames.begin(), userPresetNames.end()));
    dropdown->RefreshShownValue();
    dropdown->onValueChanged.AddListener(
        [self = engine::Ref<SetupPresetsView>(this)](int index)
        {
            if (SetupPresetsView* live = self.Get())
                live->HandleSelection(index);
        });
    _isInited = true;
}

// An index outside the options is ignored. The entry already selected is handled directly, as
// setting an unchanged value is no change to report; another entry goes through SetValue, whose
// event reaches HandleSelection by the listener from Init.
void SetupPresetsView::Select(int index)
{
    engine::Dropdown* dropdown = _presetDropdown.Get();
    if (dropdown == nullptr || index < 0 || index >= static_cast<int>(dropdown->options.size()))
        return;
    if (dropdown->Value() == index)
        HandleSelection(index);
    else
        dropdown->SetValue(index);
}

void SetupPresetsView::SetDefaultOption() { Select(0); }

bool SetupPresetsView::SetPreset(std::string_view name)
{
    engine::Dropdown* dropdown = _presetDropdown.Get();
    if (dropdown == nullptr)
        return false;
    const std::string localized = app::LocalizationManager::GetLocalizedString(name);
    for (std::size_t i = 0; i < dropdown->options.size(); ++i)
    {
        if (dropdown->options[i].text == localized)
        {
            Select(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void SetupPresetsView::ResetView()
{
    ShowMain(true);
    if (engine::Dropdown* dropdown = _presetDropdown.Get(); dropdown != nullptr && !dropdown->options.empty())
        dropdown->SetValue(0);
    if (ConfirmPopup* popup = _confirmPopup.Get(); popup != nullptr && popup->Owner().ActiveSelf())
        popup->Hide();
}

void SetupPresetsView::BlockView(bool block)
{
    ShowMain(true);
    if (engine::Dropdown* dropdown = _presetDropdown.Get())
        dropdown->SetInteractable(!block);
    SetInteractable(_savePresetButton, !block);
    if (block)
    {
        SetInteractable(_deletePresetButton, false);
        return;
    }
    // Unblocked, the delete button follows the selection again: entry 0 is never deletable.
    const engine::Dropdown* dropdown = _presetDropdown.Get();
    // A missing dropdown counts as entry 0 and an unset CanDeleteCheck counts as a no, so in both
    // cases the delete button stays off.
    const int index = dropdown != nullptr ? dropdown->Value() : 0;
    SetInteractable(_deletePresetButton, index != 0 && CanDeleteCheck && CanDeleteCheck(KeyOf(SelectedText())));
}

std::vector<std::string> SetupPresetsView::OptionTexts() const
{
    std::vector<std::string> texts;
    if (const engine::Dropdown* dropdown = _presetDropdown.Get())
        for (const auto& option : dropdown->options)
            texts.push_back(option.text);
    return texts;
}

// Empty text stands for no selection: the dropdown is missing or its value lies outside the
// options, such as -1.
std::string SetupPresetsView::SelectedText() const
{
    const engine::Dropdown* dropdown = _presetDropdown.Get();
    if (dropdown == nullptr || dropdown->Value() < 0 || dropdown->Value() >= static_cast<int>(dropdown->options.size()))
        return {};
    return dropdown->options[static_cast<std::size_t>(dropdown->Value())].text;
}

// If key K is shown as Short Game, the text Short Game gives K, while a user's name My Set is not
// in the map and comes back unchanged.
std::string SetupPresetsView::KeyOf(const std::string& text) const
{
    const auto found = _localizedOptsMap.find(text);
    return found != _localizedOptsMap.end() ? found->second : text;
}

// The randomizer entry is recognised by its shown text, not by its position. Picking it only swaps
// the panels: the host gets no OnPresetSelected and the delete button keeps its state.
void SetupPresetsView::HandleSelection(int index)
{
    const engine::Dropdown* dropdown = _presetDropdown.Get();
    if (dropdown == nullptr || index < 0 || index >= static_cast<int>(dropdown->options.size()))
        return;
    const std::string text = dropdown->options[static_cast<std::size_t>(index)].text;
    const bool randomizer = text == LocalizedRandomizer();
    SetActive(_mainButtonsPanel, !randomizer);
    SetActive(_randomizerButtonsPanel, randomizer);
    if (randomizer)
        return;
    const std::string key = KeyOf(text);
    if (OnPresetSelected)
        OnPresetSelected(key);
    // Asked after OnPresetSelected, so the check sees whatever the host changed there.
    SetInteractable(_deletePresetButton, index != 0 && CanDeleteCheck && CanDeleteCheck(key));
}

void SetupPresetsView::ShowMain(bool main)
{
    SetActive(_mainContent, main);
    SetActive(_editContent, !main);
}

void SetupPresetsView::OnSavePresetButton()
{
    if (engine::InputField* field = _presetNameInput.Get())
    {
        // Starting from the selected entry's text means that saving it unedited takes the
        // OnPresetChanged path in OnSaveButton.
        field->SetText(SelectedText());
        field->ActivateInputField();
    }
    ShowMain(false);
    if (const engine::InputField* field = _presetNameInput.Get())
        OnNameChanged(field->GetText());
}

// The randomizer's text is refused because HandleSelection would take a preset of that name for
// the randomizer entry. The check works on keys, so typing an official preset's shown text asks
// about that preset's key. An unset CanUseNameCheck allows the name.
void SetupPresetsView::OnNameChanged(const std::string& text)
{
    const std::string key = KeyOf(text);
    const bool usable = key != LocalizedRandomizer() && (!CanUseNameCheck || CanUseNameCheck(key));
    SetInteractable(_saveButton, usable);
}

// A name already in the dropdown goes to OnPresetChanged and the entries stay as they are; a new
// one goes to OnPresetAdded and gets an entry only after the host reports success. An unset
// callback counts as failure, which leaves the name field open.
void SetupPresetsView::OnSaveButton()
{
    engine::InputField* field = _presetNameInput.Get();
    engine::Dropdown* dropdown = _presetDropdown.Get();
    if (field == nullptr || dropdown == nullptr)
        return;
    const std::string name = field->GetText();
    const std::vector<std::string> texts = OptionTexts();
    bool result = false;
    if (std::find(texts.begin(), texts.end(), name) != texts.end())
    {
        result = OnPresetChanged && OnPresetChanged(name);
    }
    else if (OnPresetAdded && OnPresetAdded(name))
    {
        result = true;
        // The new entry goes right behind entry 0, or becomes entry 0 in an empty list: A, B, C
        // with N added gives A, N, B, C. If B was selected, index 1 now shows N while the value is
        // unchanged, a case Select handles directly.
        const auto position = dropdown->options.size() > 1 ? 1 : dropdown->options.size();
        dropdown->options.insert(dropdown->options.begin() + static_cast<std::ptrdiff_t>(position),
                                 engine::Dropdown::OptionData(name));
        Select(static_cast<int>(position));
    }
    if (result)
        ShowMain(true);
}

void SetupPresetsView::OnCancelButton() { ShowMain(true); }

void SetupPresetsView::OnDeletePresetButton()
{
    const std::string name = SelectedText();
    if (name.empty())
        return;
    ConfirmPopup* popup = _confirmPopup.Get();
    if (popup == nullptr)
        return;
    const std::string question =
        engine::FormatInvariant(app::LocalizationManager::GetLocalizedString(DeleteConfirmationTemplate), name);
    // The popup gets its question and action before it is shown. The name is fixed now, but the
    // view and the selected index are looked up again when the user confirms.
    popup->Init(question,
                [self = engine::Ref<SetupPresetsView>(this), name]
                {
                    SetupPresetsView* live = self.Get();
                    if (live == nullptr)
                        return;
                    engine::Dropdown* dropdown = live->_presetDropdown.Get();
                    if (dropdown == nullptr)
                        return;
                    const auto index = dropdown->Value();
                    if (index > 0 && index < static_cast<int>(dropdown->options.size()))
                        dropdown->options.erase(dropdown->options.begin() + index);
                    // Clearing the selection first makes entry 0 a fresh choice for Select, so it
                    // is handled in full. For an ordinary entry 0 the host thus hears
                    // OnPresetSelected before OnPresetDeleted.
                    dropdown->SetValueWithoutNotify(-1);
                    live->Select(0);
                    if (live->OnPresetDeleted)
                        live->OnPresetDeleted(name);
                });
    if (app::ScreenController* controller = app::ScreenController::Instance())
        controller->ShowScreen<ConfirmPopup>(false, app::ShowScreenMode::Push, popup->NameOfScreen);
    else
        popup->Show();
}

void SetupPresetsView::OnGenerateButton()
{
    if (!OnGenerate)
        return;
    const engine::Slider* minimum = _minDistance.Get();
    const engine::Slider* maximum = _maxDistance.Get();
    // Slider values are cut to whole yards, so 99.9 becomes 99; a missing slider gives its end of
    // the range, 10 or 350.
    OnGenerate(minimum != nullptr ? static_cast<int>(std::trunc(minimum->Value())) : MinYardageValue,
               maximum != nullptr ? static_cast<int>(std::trunc(maximum->Value())) : MaxYardageValue);
}

void SetupPresetsView::Start()
{
    const engine::Ref<SetupPresetsView> self(this);
    // Wraps a handler so that each click looks the view up again and does nothing when it is gone.
    const auto call = [self](void (SetupPresetsView::*handler)())
    {
        return [self, handler]
        {
            if (SetupPresetsView* live = self.Get())
                (live->*handler)();
        };
    };
    Listen(_deletePresetButton, call(&SetupPresetsView::OnDeletePresetButton));
    Listen(_savePresetButton, call(&SetupPresetsView::OnSavePresetButton));
    Listen(_cancelButton, call(&SetupPresetsView::OnCancelButton));
    Listen(_saveButton, call(&SetupPresetsView::OnSaveButton));
    Listen(_generateButton, call(&SetupPresetsView::OnGenerateButton));
    if (engine::InputField* field = _presetNameInput.Get())
    {
        field->onValueChanged.AddListener(
            [self](const std::string& text)
            {
                if (SetupPresetsView* live = self.Get())
                    live->OnNameChanged(text);
            });
        OnNameChanged(field->GetText());
    }
}

// Points a cloned bar at the counterparts the map holds for its controls. A new reference field
// needs a line here as well.
void SetupPresetsView::RemapReferences(const engine::CloneMap& map)
{
    _mainContent = map.Remap(_mainContent);
    _editContent = map.Remap(_editContent);
    _mainButtonsPanel = map.Remap(_mainButtonsPanel);
    _randomizerButtonsPanel = map.Remap(_randomizerButtonsPanel);
    _presetDropdown = map.Remap(_presetDropdown);
    _savePresetButton = map.Remap(_savePresetButton);
    _deletePresetButton = map.Remap(_deletePresetButton);
    _cancelButton = map.Remap(_cancelButton);
    _saveButton = map.Remap(_saveButton);
    _generateButton = map.Remap(_generateButton);
    _presetNameInput = map.Remap(_presetNameInput);
    _minDistance = map.Remap(_minDistance);
    _maxDistance = map.Remap(_maxDistance);
    _confirmPopup = map.Remap(_confirmPopup);
}

} // namespace games
