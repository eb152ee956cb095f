#include "engine/ui/InputField.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace engine
{

namespace
{

bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out.push_back(static_cast<char>(c));
    else if (c < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

/// Control characters (C0, DEL, C1) and code points UTF-8 cannot carry; a line break is the line
/// type's to decide.
bool IsControlOrInvalid(char32_t c)
{
    if (c == U'\n')
        return false;
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF;
}

} // namespace

bool InputField::IsValidCharacter(ContentType type, std::string_view text, std::size_t position, char32_t c)
{
    if (IsControlOrInvalid(c))
        return false;
    switch (type)
    {
    case ContentType::IntegerNumber:
    case ContentType::Pin:
        if (IsAsciiDigit(c))
            return true;
        return c == U'-' && position == 0 && text.find('-') == std::string_view::npos;
    case ContentType::DecimalNumber:
        if (IsAsciiDigit(c))
            return true;
        if (c == U'-')
            return position == 0 && text.find('-') == std::string_view::npos;
        return (c == U'.' || c == U',') && text.find_first_of(".,") == std::string_view::npos;
    case ContentType::Alphanumeric:
        return IsAsciiDigit(c) || IsAsciiLetter(c);
    case ContentType::Name:
        if (c == U' ')
            return position > 0 && text[position - 1] != ' ';
        if (c == U'\'')
            return text.find('\'') == std::string_view::npos;
        return c >= 0x80 || IsAsciiLetter(c);
    case ContentType::EmailAddress:
    {
        if (IsAsciiDigit(c) || IsAsciiLetter(c))
            return true;
        if (c == U'@')
            return text.find('@') == std::string_view::npos;
        if (c == U'.')
            return position > 0 && text[position - 1] != '.' && (position >= text.size() || text[position] != '.');
        static constexpr std::u32string_view kAllowed = U"!#$%&'*+-/=?^_`{|}~";
        return kAllowed.find(c) != std::u32string_view::npos;
    }
    default:
        return true;
    }
}

bool InputField::Accepts(char32_t c) const
{
    if (c == U'\n')
        return lineType == LineType::MultiLineNewline;
    return !IsControlOrInvalid(c);
}

std::string InputField::Sanitize(std::string_view text) const
{
    std::string result;
    std::size_t count = 0;
    const bool checked = contentType != ContentType::Standard && contentType != ContentType::Autocorrected &&
                         contentType != ContentType::Password && contentType != ContentType::Custom;
    for (std::size_t i = 0; i < text.size();)
    {
        const char32_t c = TextMetrics::NextCodepoint(text, i);
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit))
            break;
        if (!Accepts(c))
            continue;
        if (checked && !IsValidCharacter(contentType, result, result.size(), c))
            continue;
        AppendUtf8(result, c);
        ++count;
    }
    return result;
}

void InputField::SetText(std::string_view text) { Assign(Sanitize(text), true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Assign(Sanitize(text), false); }

void InputField::Assign(std::string text, bool notify)
{
    if (text == _text)
        return;
    _text = std::move(text);
    _caret = _text.size();
    UpdateLabel();
    if (notify)
        onValueChanged.Invoke(_text);
}

bool InputField::Editable() const { return _focused && !readOnly && IsInteractable(); }

bool InputField::ProcessTextInput(std::string_view typed)
{
    if (!Editable())
        return false;
    const bool checked = contentType != ContentType::Standard && contentType != ContentType::Autocorrected &&
                         contentType != ContentType::Password && contentType != ContentType::Custom;
    std::size_t count = TextMetrics::CodepointCount(_text);
    std::string text = _text;
    std::size_t caret = _caret;
    std::string character;
    for (std::size_t i = 0; i < typed.size();)
    {
        const char32_t c = TextMetrics::NextCodepoint(typed, i);
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit))
            break;
        if (!Accepts(c) || (checked && !IsValidCharacter(contentType, text, caret, c)))
            continue;
        character.clear();
        AppendUtf8(character, c);
        text.insert(caret, character);
        caret += character.size();
        ++count;
    }
    if (text == _text)
        return false;
    _text = std::move(text);
    _caret = caret;
    UpdateLabel();
    onValueChanged.Invoke(_text);
    return true;
}

std::size_t InputField::PreviousBoundary(std::size_t bytes) const
{
    if (bytes == 0)
        return 0;
    std::size_t at = std::min(bytes, _text.size()) - 1;
    while (at > 0 && (static_cast<unsigned char>(_text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

std::size_t InputField::NextBoundary(std::size_t bytes) const
{
    if (bytes >= _text.size())
        return _text.size();
    std::size_t at = bytes + 1;
    while (at < _text.size() && (static_cast<unsigned char>(_text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

void InputField::SetCaretPosition(std::size_t bytes)
{
    std::size_t at = std::min(bytes, _text.size());
    while (at > 0 && at < _text.size() && (static_cast<unsigned char>(_text[at]) & 0xC0) == 0x80)
        --at;
    _caret = at;
}

void InputField::Backspace()
{
    if (!Editable() || _caret == 0)
        return;
    const std::size_t from = PreviousBoundary(_caret);
    std::string text = _text;
    text.erase(from, _caret - from);
    Assign(std::move(text), true);
    _caret = from;
}

void InputField::OnEditKey(EditKey key)
{
    if (!_focused)
        return;
    switch (key)
    {
    case EditKey::Backspace:
        Backspace();
        break;
    case EditKey::Delete:
        if (Editable() && _caret < _text.size())
        {
            const std::size_t from = _caret;
            std::string text = _text;
            text.erase(from, NextBoundary(from) - from);
            Assign(std::move(text), true);
            _caret = from;
        }
        break;
    case EditKey::Left:
        _caret = PreviousBoundary(_caret);
        break;
    case EditKey::Right:
        _caret = NextBoundary(_caret);
        break;
    case EditKey::Home:
        _caret = 0;
        break;
    case EditKey::End:
        _caret = _text.size();
        break;
    case EditKey::Enter:
        if (lineType == LineType::MultiLineNewline)
            ProcessTextInput("\n");
        else
            Submit();
        break;
    case EditKey::None:
        break;
    }
}

void InputField::Submit()
{
    // The listener may close the screen that holds the field; the edit still ends first.
    const std::string text = _text;
    DeactivateInputField();
    onSubmit.Invoke(text);
}

void InputField::ActivateInputField()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    _focused = true;
    _caret = _text.size();
    UpdateLabel();
}

void InputField::DeactivateInputField()
{
    if (!_focused)
        return;
    _focused = false;
    UpdateLabel();
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSubmit()
{
    if (_focused)
        DeactivateInputField();
    else
        ActivateInputField();
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect()
{
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::LateUpdate()
{
    Selectable::LateUpdate();
    UpdateLabel();
}

void InputField::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    textComponent = map.Remap(textComponent);
    placeholder = map.Remap(placeholder);
}

void InputField::UpdateLabel()
{
    if (Text* label = textComponent.Get())
    {
        if (IsMasked())
        {
            std::string mask;
            AppendUtf8(mask, asteriskChar);
            std::string shown;
            const std::size_t count = TextMetrics::CodepointCount(_text);
            shown.reserve(count * mask.size());
            for (std::size_t i = 0; i < count; ++i)
                shown += mask;
            label->text = std::move(shown);
        }
        else
            label->text = _text;
        label->supportRichText = false; // typed text is shown as typed, never as tags
    }
    if (Graphic* hint = placeholder.Get())
        hint->SetEnabled(_text.empty());
}

} // namespace engine
