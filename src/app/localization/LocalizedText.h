#pragma once

#include "app/localization/ILocalizableText.h"
#include "engine/core/Event.h"
#include "engine/format/FormatArg.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app
{

/// Keeps the text element on its object in the current language: shows its key's text (or the
/// key's text used as a composite format with arguments), follows every language change while
/// enabled, and lets the font shrink for the languages other than English, whose texts run
/// longer. The element is a component implementing `ILocalizableText`, else the toolkit's
/// `engine::Text`; a `engine::LetterSpacing` (or `ILetterSpacingEffect`) on the object is on in
/// English only.
class LocalizedText : public engine::Cloneable<LocalizedText>
{
  public:
    LocalizedText() = default;
    /// A copy keeps key and arguments and finds its own element when it wakes.
    LocalizedText(const LocalizedText& other);
    LocalizedText& operator=(const LocalizedText&) = delete;
    ~LocalizedText() override;

    /// Raised after every localisation of the element.
    engine::Event<> OnTextChanged;

    [[nodiscard]] const std::string& LocalizationKey() const { return _localizationKey; }
    /// The font size the element last used.
    [[nodiscard]] float CurrentFontSize() const { return _currentFontSize; }

    /// Sets the key before the component wakes (as a scene or template would).
    void SetKey(std::string_view key) { _localizationKey = std::string(key); }

    /// Localises with the key alone (arguments are not applied).
    void UpdateLocalization();
    /// Sets the key, clears the arguments and localises.
    void UpdateLocalization(std::string_view key);
    /// Sets key and arguments and localises with formatting.
    void UpdateLocalizationFormat(std::string_view key, std::vector<engine::FormatArg> args);
    /// Clears key and arguments and removes the component from its object.
    void ResetLocalization();
    /// The element's largest auto-size font size (the plain element takes whole sizes).
    void SetMaxFontSize(float size);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Initialise();
    void Relocalise();
    void AdjustFontSettings();
    void Localize();
    void LocalizeFormat();
    [[nodiscard]] ILocalizableText* Element() const;
    void RecordFontSize();
    void AdoptOwnerFontSize();

    std::string _localizationKey;
    float _currentFontSize = 0.0f;
    ILocalizableText* _plain = nullptr;
    /// The adapter over the object's toolkit text, when that is the element.
    std::unique_ptr<ILocalizableText> _toolkitText;
    ILocalizableText* _rich = nullptr;
    std::optional<std::vector<engine::FormatArg>> _args;
    float _originFontSize = 0.0f;
    bool _originResizeBestFit = false;
    /// The plain element's font size as this component last found or left it.
    float _seenFontSize = 0.0f;
    bool _isInitialized = false;
    engine::SubscriptionId _subscription = 0;
};

} // namespace app
