#pragma once

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class Text;
}

namespace app
{

class ILocalizableText;
class LocalizedText;

/// The animated trailing dots of a waiting text ("Loading", "Loading.", "Loading..", ...): while
/// enabled, the text it found when it was enabled is shown followed by 1, 2, 3 and then 0 dots,
/// one cycle every `_animationDuration` seconds, for ever.
class TextWriterTween : public engine::Cloneable<TextWriterTween>
{
  public:
    /// Seconds of one cycle of the dots.
    float _animationDuration = 3.0f;
    /// The plain text element; found on the object when neither element is set.
    engine::Ref<engine::Text> _text;
    /// The rich-text element, when the object carries one (a component implementing the text
    /// interface with rich text).
    ILocalizableText* _tmpText = nullptr;
    /// Localises the text again before its dots are added.
    engine::Ref<LocalizedText> _localizedText;

    /// Back to no dots for the next cycle.
    void ResetDots() { _currentDots = 0; }
    /// Starts the dots on the current text.
    void DisplayTextWithAnimation();
    /// One step of the cycle with the animated value `dotsCount` (0 to 3): shows
    /// (dotsCount + 1) mod 4 dots after the text.
    void UpdateAnimatedText(int dotsCount);

    [[nodiscard]] int CurrentDots() const { return _currentDots; }
    [[nodiscard]] const std::string& OriginalText() const { return _originalText; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Relocalise();
    engine::Routine Animate();

    engine::RoutineHandle _textWriter;
    std::string _originalText;
    int _currentDots = 0;
};

} // namespace app
