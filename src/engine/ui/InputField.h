#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace engine
{

class Graphic;
class Text;

/// A single- or multi-line text entry. Typed characters (`ProcessTextInput`, or the keyboard's
/// text through the event system) go in at the caret when they pass the content type's check and
/// the character limit; control characters never do (a line break only in a `MultiLineNewline`
/// field). Backspace and Delete remove the character before and after the caret, the arrow keys,
/// Home and End move it. Enter in a single-line or `MultiLineSubmit` field raises `onSubmit` and
/// ends the edit. The shown text masks passwords and PINs with dots; the placeholder shows while
/// the text is empty. Selecting the field focuses it, deselecting or submitting ends the edit and
/// raises `onEndEdit`.
class InputField : public Cloneable<InputField, Selectable>,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public ITextInputHandler
{
  public:
    enum class ContentType
    {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom,
    };
    enum class LineType
    {
        SingleLine,
        MultiLineSubmit,
        MultiLineNewline,
    };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    /// Characters (code points) allowed; 0 for no limit.
    int characterLimit = 0;
    /// Shown in place of each character of a password or PIN.
    char32_t asteriskChar = U'\u2022';
    bool readOnly = false;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    /// Enter pressed in a single-line or `MultiLineSubmit` field (after the edit ended and `onEndEdit`).
    UiEvent<const std::string&> onSubmit;

    [[nodiscard]] const std::string& GetText() const { return _text; }
    /// Sets the text, cut to the limit and, for checked content types, to what the check accepts.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    [[nodiscard]] bool IsFocused() const { return _focused; }
    /// Whether the field shows dots in place of its characters (passwords and PINs).
    [[nodiscard]] bool IsMasked() const { return contentType == ContentType::Password || contentType == ContentType::Pin; }
    void ActivateInputField();
    /// Ends the edit (raising `onEndEdit` when focused).
    void DeactivateInputField();
    /// Typed text for a focused field; false when nothing of it was accepted.
    bool ProcessTextInput(std::string_view typed);
    /// Removes the character before the caret of a focused field.
    void Backspace();
    /// Handles an editing key of a focused field (see the class comment).
    void OnEditKey(EditKey key) override;
    void OnTextInput(std::string_view typed) override { ProcessTextInput(typed); }
    /// The caret as a byte offset into `GetText()`, always at the start of a character.
    [[nodiscard]] std::size_t CaretPosition() const { return _caret; }
    /// Moves the caret to the character boundary at or before `bytes` (clamped to the text).
    void SetCaretPosition(std::size_t bytes);
    /// Whether `character` may be inserted at `position` (bytes) of `text` for the content type.
    [[nodiscard]] static bool IsValidCharacter(ContentType type, std::string_view text, std::size_t position,
                                               char32_t character);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
    void OnSelect() override;
    void OnDeselect() override;

  protected:
    void OnEnable() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

  private:
    [[nodiscard]] std::string Sanitize(std::string_view text) const;
    void Assign(std::string text, bool notify);
    [[nodiscard]] bool Editable() const;
    [[nodiscard]] bool Accepts(char32_t character) const;
    [[nodiscard]] std::size_t PreviousBoundary(std::size_t bytes) const;
    [[nodiscard]] std::size_t NextBoundary(std::size_t bytes) const;
    void Submit();
    void UpdateLabel();

    std::string _text;
    std::size_t _caret = 0;
    bool _focused = false;
};

} // namespace engine
