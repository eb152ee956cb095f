#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine
{
class InputField;
class Text;
} // namespace engine

namespace app
{

/// Guards a free-text note input: cuts the note to the maximum length, shows how many characters
/// are left and tells its owner after every change whether the note is acceptable (only the note
/// characters, or empty). An unacceptable note is kept and shown; the alert and the event say so.
class NoteFieldValidation : public engine::Cloneable<NoteFieldValidation>
{
  public:
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Text> _characterCountText;
    /// Characters counted as UTF-16 units.
    int _maxCharacterLimit = 200;
    engine::Color _textColorOriginal{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color _textColorLimitReached{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Text> _mainText;
    engine::Ref<engine::SceneObject> _alertEventNameMessage;

    /// Raised after every change: the note is acceptable or empty.
    engine::Event<bool> OnMessageValidated;

    [[nodiscard]] const std::string& GetMessage() const { return _sanitizedText; }
    void ClearInputField();
    void ValidateInput(const std::string& text);
    void UpdateCharacterCountText(std::string_view text);

    /// Length of UTF-8 text in UTF-16 units.
    [[nodiscard]] static int Utf16Length(std::string_view text);
    /// The longest start of the text of at most `units` UTF-16 units (never half a character).
    [[nodiscard]] static std::string CutToUtf16Units(std::string_view text, int units);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void ShowAlert(bool show);

    std::string _sanitizedText;
    engine::SubscriptionId _valueChanged = 0;
};

} // namespace app
