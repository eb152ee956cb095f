/*
 * Fills a text element from a localisation key and manages its font size around that. Initialise
 * finds the elements and records their own size and auto-size setting; the update methods set key
 * and arguments and write the text; Relocalise, run on enable and on each language change, first
 * adjusts the font and then writes the text again. Stored arguments decide whether it goes through
 * LocalizeFormat or Localize. _originFontSize is the size to return to, and _seenFontSize tells a
 * size set from outside from one written here.
 */
#include "app/localization/LocalizedText.h"

#include "app/localization/ILocalizableText.h"
#include "app/localization/LocalizationManager.h"
#include "app/localization/ToolkitTextElement.h"
#include "app/log/AppLog.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LetterSpacing.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace app
{

namespace
{

// With an own size of 36, the other languages may shrink the text down to 26.
constexpr float kShrinkRange = 10.0f;

std::string ArgumentsText(const std::vector<engine::FormatArg>& args)
{
    std::string text = "(";
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (i > 0)
            text += ", ";
        text += engine::ToInvariantText(args[i]);
    }
    return text + ")";
}

} // namespace

// The element pointers and _isInitialized keep their defaults, so the copy does not write to the
// other object's elements.
LocalizedText::LocalizedText(const LocalizedText& other)
    : Cloneable(other), _localizationKey(other._localizationKey), _args(other._args)
{
}

LocalizedText::~LocalizedText() = default;

void LocalizedText::Awake() { Initialise(); }

void LocalizedText::Initialise()
{
    // The first element of each kind is kept, so a repeated call does not replace those already
    // found.
    for (ILocalizableText* element : Owner().GetComponents<ILocalizableText>())
    {
        if (element->IsRichText() && _rich == nullptr)
            _rich = element;
        else if (!element->IsRichText() && _plain == nullptr)
            _plain = element;
    }
    if (_plain == nullptr)
    {
        if (engine::Text* text = Owner().GetComponent<engine::Text>())
        {
            _toolkitText = std::make_unique<ToolkitTextElement>(*text);
            _plain = _toolkitText.get();
        }
    }
    ILocalizableText* origin = _rich != nullptr ? _rich : _plain;
    if (origin != nullptr)
    {
        _originFontSize = origin->GetFontSize();
        _originResizeBestFit = origin->GetAutoSize();
    }
    _currentFontSize = _originFontSize;
    _seenFontSize = _originFontSize;
    _isInitialized = true;
}

void LocalizedText::OnEnable()
{
    _subscription = LocalizationManager::OnLocalizationChanged().Subscribe([this] { Relocalise(); });
    Relocalise();
}

void LocalizedText::OnDisable()
{
    LocalizationManager::OnLocalizationChanged().Unsubscribe(_subscription);
    _subscription = 0;
}

// A caller may come before Awake, when the elements are not known yet. Stored arguments stay, so
// the next language change formats with them again.
void LocalizedText::UpdateLocalization()
{
    if (!_isInitialized)
        Initialise();
    Localize();
}

void LocalizedText::UpdateLocalization(std::string_view key)
{
    _localizationKey = std::string(key);
    // Without this, the next language change would format the new key with the old arguments.
    _args.reset();
    UpdateLocalization();
}

void LocalizedText::UpdateLocalizationFormat(std::string_view key, std::vector<engine::FormatArg> args)
{
    if (!_isInitialized)
        Initialise();
    _localizationKey = std::string(key);
    _args = std::move(args);
    LocalizeFormat();
}

void LocalizedText::ResetLocalization()
{
    _localizationKey.clear();
    _args.reset();
    engine::Destroy(this);
}

void LocalizedText::SetMaxFontSize(float size)
{
    if (_plain != nullptr)
        _plain->SetMaxFontSize(std::trunc(size));
    else if (_rich != nullptr)
        _rich->SetMaxFontSize(size);
}

void LocalizedText::Relocalise()
{
    AdjustFontSettings();
    if (_args)
        LocalizeFormat();
    else
        Localize();
    const bool english = LocalizationManager::CurrentLocalization() == LocalizationManager::Localization::English;
    for (ILetterSpacingEffect* effect : Owner().GetComponents<ILetterSpacingEffect>())
        effect->SetEffectEnabled(english);
    for (engine::LetterSpacing* effect : Owner().GetComponents<engine::LetterSpacing>())
        effect->SetEnabled(english);
}

void LocalizedText::AdoptOwnerFontSize()
{
    // A screen may size its caption after giving it a key. The size it set is the caption's own:
    // otherwise the shrinking range of the other languages would keep the size found at creation.
    // Only the plain element's size is watched; a rich-text element's may be its auto-size result.
    if (_rich != nullptr || _plain == nullptr)
        return;
    // For example, a caption found at 24 and later set to 30 returns to 30 in English, and shrinks
    // between 20 and 30 in the other languages when this component switched best fit on.
    const float size = _plain->GetFontSize();
    if (size == _seenFontSize)
        return;
    _seenFontSize = size;
    _originFontSize = size;
    if (_plain->GetAutoSize() && !_originResizeBestFit)
    {
        // This component switched best fit on; its range follows the new size.
        _plain->SetMaxFontSize(size);
        _plain->SetMinFontSize(size - kShrinkRange);
    }
}

void LocalizedText::AdjustFontSettings()
{
    AdoptOwnerFontSize();
    const bool english = LocalizationManager::CurrentLocalization() == LocalizationManager::Localization::English;
    if (!english)
    {
        ILocalizableText* element = Element();
        // An element already auto-sizing, by its own setting or from an earlier change, keeps the
        // range it has here.
        if (element != nullptr && !element->GetAutoSize())
        {
            element->SetMaxFontSize(_originFontSize);
            element->SetMinFontSize(_originFontSize - kShrinkRange);
            element->SetAutoSize(true);
        }
        return;
    }
    if (ILocalizableText* element = Element())
    {
        element->SetAutoSize(_originResizeBestFit);
        element->SetFontSize(_originFontSize);
        // Records the size just written, so that AdoptOwnerFontSize does not take it for one set
        // from outside.
        if (element == _plain)
            _seenFontSize = _originFontSize;
    }
}

// The plain element wins when both exist. Null when the object has neither; Localize and
// LocalizeFormat then return without raising OnTextChanged.
ILocalizableText* LocalizedText::Element() const { return _plain != nullptr ? _plain : _rich; }

void LocalizedText::Localize()
{
    ILocalizableText* element = Element();
    if (element == nullptr)
        return;
    AdoptOwnerFontSize();
    element->SetMaxFontSize(_originFontSize);
    element->SetText(_localizationKey.empty() ? std::string()
                                              : LocalizationManager::GetLocalizedString(_localizationKey));
    RecordFontSize();
    OnTextChanged.Invoke();
}

void LocalizedText::LocalizeFormat()
{
    ILocalizableText* element = Element();
    if (element == nullptr)
        return;
    AdoptOwnerFontSize();
    element->SetMaxFontSize(_originFontSize);
    // A formatted text needs arguments: with an empty list the element is blanked, even if the
    // key's text has no placeholders.
    if (_localizationKey.empty() || !_args || _args->empty())
    {
        element->SetText("");
    }
    else
    {
        const std::string format = LocalizationManager::GetLocalizedString(_localizationKey);
        try
        {
            element->SetText(
                engine::FormatWith(engine::FormatOptions{&LocalizationManager::CurrentCultureInfo()}, format, *_args));
        }
        catch (const std::exception& exception)
        {
            // The element keeps the text it had.
            AppLog::Log("Exception during LocalizeFormat. LocalizationKey = " + _localizationKey +
                        ", args: " + ArgumentsText(*_args));
            AppLog::LogException(exception);
            // Leaves before the size is recorded and OnTextChanged is raised, since no new text
            // was set.
            return;
        }
    }
    RecordFontSize();
    OnTextChanged.Invoke();
}

void LocalizedText::RecordFontSize()
{
    if (_plain == nullptr)
        return;
    const float size = _plain->BestFitFontSize();
    // A size of 0 keeps the previous value, which after Initialise is the element's own size.
    if (size != 0.0f)
        _currentFontSize = size;
}

} // namespace app
