#pragma once

#include <string>
#include <string_view>

namespace app
{

/// What localisation needs of a text element on a scene object: its text and its font sizing.
/// The interface toolkit's plain and rich-text elements are reached through it, so that
/// `LocalizedText` depends on no particular toolkit class. A component implementing it is found
/// on the object by type.
class ILocalizableText
{
  public:
    virtual ~ILocalizableText() = default;

    /// Rich-text elements (tags, auto-sizing) rather than plain ones (best fit).
    [[nodiscard]] virtual bool IsRichText() const = 0;
    [[nodiscard]] virtual std::string GetText() const = 0;
    virtual void SetText(std::string_view text) = 0;
    [[nodiscard]] virtual float GetFontSize() const = 0;
    virtual void SetFontSize(float size) = 0;
    /// Best fit (plain) or auto-sizing (rich text).
    [[nodiscard]] virtual bool GetAutoSize() const = 0;
    virtual void SetAutoSize(bool enabled) = 0;
    virtual void SetMaxFontSize(float size) = 0;
    virtual void SetMinFontSize(float size) = 0;
    /// Discards the element's cached layout and gives the font size its best fit now uses;
    /// 0 when the layout has not been worked out.
    [[nodiscard]] virtual float BestFitFontSize() = 0;
};

/// Marks a letter-spacing effect on an object; localisation switches it on for English only.
class ILetterSpacingEffect
{
  public:
    virtual ~ILetterSpacingEffect() = default;
    virtual void SetEffectEnabled(bool enabled) = 0;
};

} // namespace app
