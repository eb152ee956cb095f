/*
 * Appends a cycling number of dots to a text held in a plain element, a rich-text element or both.
 * `Awake` finds the elements; each enabling localises the text, stores it in `_originalText` and
 * starts the endless `Animate` routine, which rebuilds the shown text from that stored copy at
 * each step. Disabling stops the routine.
 */
#include "app/widgets/animation/TextWriterTween.h"

#include "app/localization/ILocalizableText.h"
#include "app/localization/LocalizedText.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace app
{

namespace
{

constexpr int kMaxDots = 3;

} // namespace

void TextWriterTween::RemapReferences(const engine::CloneMap& map)
{
    _text = map.Remap(_text);
    _localizedText = map.Remap(_localizedText);
    // An interface pointer cannot be remapped: the copy finds its own when it wakes.
    _tmpText = nullptr;
}

void TextWriterTween::Awake()
{
    if (_tmpText == nullptr)
    {
        // The first rich-text element wins. The plain text is looked up below only when neither
        // element is set.
        for (ILocalizableText* element : Owner().GetComponents<ILocalizableText>())
        {
            if (element->IsRichText())
            {
                _tmpText = element;
                break;
            }
        }
    }
    if (!_text && _tmpText == nullptr)
        _text = Owner().GetComponent<engine::Text>();
    if (!_localizedText)
        _localizedText = Owner().GetComponent<LocalizedText>();
    Relocalise();
}

void TextWriterTween::OnEnable()
{
    // Localising must come first, because the next call copies the shown text; the other way
    // round, the dots would follow the old wording.
    Relocalise();
    DisplayTextWithAnimation();
}

void TextWriterTween::OnDisable()
{
    if (_textWriter.IsRunning())
        StopRoutine(_textWriter);
    _textWriter = {};
}

void TextWriterTween::Relocalise()
{
    if (LocalizedText* localized = _localizedText.Get())
        localized->UpdateLocalization();
}

void TextWriterTween::DisplayTextWithAnimation()
{
    if (const engine::Text* text = _text.Get())
        _originalText = text->text;
    else if (_tmpText != nullptr)
        _originalText = _tmpText->GetText();
    // Reset before the routine starts, since `Animate` takes its starting value from this field.
    _currentDots = 0;
    if (_textWriter.IsRunning())
        StopRoutine(_textWriter);
    // An inactive object starts nothing here; `OnEnable` calls this method again once it becomes
    // active.
    if (Owner().ActiveInHierarchy())
        _textWriter = StartRoutine(Animate());
}

void TextWriterTween::UpdateAnimatedText(int dotsCount)
{
    _currentDots = (dotsCount + 1) % (kMaxDots + 1);
    const std::string shown = _originalText + std::string(static_cast<std::size_t>(_currentDots), '.');
    if (engine::Text* text = _text.Get())
        text->text = shown;
    if (_tmpText != nullptr)
        _tmpText->SetText(shown);
}

engine::Routine TextWriterTween::Animate()
{
    // The animated value runs linearly from the dots at the start (0) to 3 in each cycle and is
    // rounded to the nearest whole number (halves to even).
    const int from = _currentDots;
    float elapsed = 0.0f;
    UpdateAnimatedText(from);
    while (true)
    {
        co_await engine::WaitForNextFrame();
        elapsed += engine::Time::DeltaTime();
        // Testing for a duration of zero or less first keeps the division below from being reached
        // with it; every frame then counts as the end of a cycle.
        if (_animationDuration <= 0.0f || elapsed >= _animationDuration)
        {
            // The value 3 gives (3 + 1) mod 4 = 0 dots, so a cycle closes on the bare text.
            UpdateAnimatedText(kMaxDots);
            ResetDots();
            // The overshoot is carried into the next cycle so that long frames add no drift: 3.1
            // seconds of a 3-second cycle leave 0.1.
            elapsed = _animationDuration > 0.0f ? std::fmod(elapsed, _animationDuration) : 0.0f;
            continue;
        }
        // With 3 seconds and a start of 0, an elapsed 1.4 gives 1.4, rounded to 1, hence two dots;
        // 1.5 rounds to 2, hence three.
        const float value = static_cast<float>(from) +
                            static_cast<float>(kMaxDots - from) * (elapsed / _animationDuration);
        UpdateAnimatedText(std::clamp(static_cast<int>(std::nearbyint(value)), 0, kMaxDots));
    }
}

} // namespace app
