#pragma once

#include "app/localization/ILocalizableText.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace engine
{
class Text;
}

namespace app
{

/// The interface toolkit's text element seen as a localisable text: the plain element (best fit),
/// with whole-number font sizes. It holds the element weakly, so a destroyed element reads as empty
/// and ignores changes.
class ToolkitTextElement final : public ILocalizableText
{
  public:
    explicit ToolkitTextElement(engine::Text& text);

    [[nodiscard]] bool IsRichText() const override { return false; }
    [[nodiscard]] std::string GetText() const override;
    void SetText(std::string_view text) override;
    [[nodiscard]] float GetFontSize() const override;
    /// Truncated to a whole size.
    void SetFontSize(float size) override;
    [[nodiscard]] bool GetAutoSize() const override;
    void SetAutoSize(bool enabled) override;
    void SetMaxFontSize(float size) override;
    void SetMinFontSize(float size) override;
    /// Lays the text out in its rectangle now and gives the size best fit chose (the font size
    /// itself when best fit is off); 0 when the element is gone.
    [[nodiscard]] float BestFitFontSize() override;

  private:
    engine::Ref<engine::Text> _text;
};

} // namespace app
