/*
 * Puts text on a label, either translated from a key or as a literal value.
 */
#include "accounts/screens/AccountTexts.h"

#include "app/core/ExtensionsMethods.h"
#include "engine/ui/Text.h"

#include <utility>

namespace accounts::AccountTexts
{

void ShowKey(engine::Text& text, std::string_view key, std::vector<engine::FormatArg> args)
{
    if (args.empty())
        app::ExtensionsMethods::SetLocalizedText(text, key);
    else
        app::ExtensionsMethods::SetLocalizedTextFormat(text, key, std::move(args));
}

void ShowPlain(engine::Text& text, const std::string& value)
{
    // The key goes first, or the next language switch could replace the value.
    app::ExtensionsMethods::ResetLocalization(text);
    text.text = value;
}

} // namespace accounts::AccountTexts
