/*
 * Listens to a text input and runs each changed text through ValidateInput, which judges it,
 * raises the result, cuts it to the limit and refreshes the counter. Text is stored as UTF-8 but
 * measured in UTF-16 units, so the length helpers walk it one byte sequence at a time. Start
 * subscribes and OnDestroy unsubscribes, while each enabling empties the note.
 */
#include "app/widgets/input/NoteFieldValidation.h"

#include "app/security/Validator.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>

namespace app
{
namespace
{

/// Bytes of the UTF-8 sequence that starts with `lead` (1 for stray continuation bytes).
std::size_t SequenceLength(unsigned char lead)
{
    // The tests must run from the highest threshold down, since 0xF0 also passes the lower ones.
    // For example 0xE2 gives 3, 0xC3 gives 2 and 0x41 gives 1.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

void NoteFieldValidation::RemapReferences(const engine::CloneMap& map)
{
    _inputField = map.Remap(_inputField);
    _characterCountText = map.Remap(_characterCountText);
    _mainText = map.Remap(_mainText);
    _alertEventNameMessage = map.Remap(_alertEventNameMessage);
    // An id carried over from the cloned object would name that object's listener; Start gives the
    // copy its own.
    _valueChanged = 0;
}

int NoteFieldValidation::Utf16Length(std::string_view text)
{
    int units = 0;
    for (std::size_t i = 0; i < text.size();)
    {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        units += length == 4 ? 2 : 1; // characters beyond the basic plane take a surrogate pair
        i += length;
    }
    return units;
}

std::string NoteFieldValidation::CutToUtf16Units(std::string_view text, int units)
{
    int used = 0;
    std::size_t end = 0;
    while (end < text.size())
    {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[end]));
        const int cost = length == 4 ? 2 : 1;
        // A character that does not fit whole ends the cut: with 200 units allowed and 199 used, a
        // four-byte character costs 2 and is dropped, leaving 199.
        if (used + cost > units)
            break;
        used += cost;
        // A sequence broken off at the end of the text may claim more bytes than remain, so the
        // end is held to the text's size.
        end = std::min(end + length, text.size());
    }
    return std::string(text.substr(0, end));
}

void NoteFieldValidation::Start()
{
    if (auto* main = _mainText.Get())
        main->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    if (auto* input = _inputField.Get())
    {
        // The listener holds a reference that it checks on each call, not a bare pointer to this
        // component.
        _valueChanged = input->onValueChanged.AddListener(
            [field = engine::Ref<NoteFieldValidation>(this)](const std::string& text)
            {
                if (auto* live = field.Get())
                    live->ValidateInput(text);
            });
        UpdateCharacterCountText(input->GetText());
    }
    ShowAlert(false);
}

void NoteFieldValidation::OnEnable()
{
    ClearInputField();
    ShowAlert(false);
}

void NoteFieldValidation::OnDestroy()
{
    if (auto* input = _inputField.Get())
        input->onValueChanged.RemoveListener(_valueChanged);
}

void NoteFieldValidation::ClearInputField()
{
    _sanitizedText.clear();
    // Clearing raises no change event, so ValidateInput does not run and the counter has to be
    // refreshed here.
    if (auto* input = _inputField.Get())
        input->SetTextWithoutNotify("");
    UpdateCharacterCountText("");
}

void NoteFieldValidation::ValidateInput(const std::string& text)
{
    _sanitizedText = text;
    // The full text is judged, before any cut to the limit.
    const bool acceptable = text.empty() || Validator::IsNoteStringLatin(text);
    OnMessageValidated.Invoke(acceptable);
    ShowAlert(!acceptable);
    if (Utf16Length(_sanitizedText) > _maxCharacterLimit)
        _sanitizedText = CutToUtf16Units(_sanitizedText, _maxCharacterLimit);
    // Written back without a change event: the field already holds what was validated.
    if (auto* input = _inputField.Get(); input != nullptr && input->GetText() != _sanitizedText)
        input->SetTextWithoutNotify(_sanitizedText);
    UpdateCharacterCountText(_sanitizedText);
}

void NoteFieldValidation::UpdateCharacterCountText(std::string_view text)
{
    auto* counter = _characterCountText.Get();
    if (counter == nullptr)
        return;
    const int left = _maxCharacterLimit - Utf16Length(text);
    counter->text = std::to_string(left);
    // With the default limit, 200 units leave 0 and take the limit colour. A longer text met in
    // Start gives a negative count and the same colour.
    counter->color = left <= 0 ? _textColorLimitReached : _textColorOriginal;
}

void NoteFieldValidation::ShowAlert(bool show)
{
    if (auto* alert = _alertEventNameMessage.Get())
        alert->SetActive(show);
}

} // namespace app
