#pragma once

#include "engine/format/FormatArg.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Text;
} // namespace engine

namespace accounts
{

/// Texts of the account screens through the translation tables: each piece shows the text of
/// its key in the current language and again after every language switch.
namespace AccountTexts
{

/// Shows the text of `key` on `text`, filled with `args` when there are any.
void ShowKey(engine::Text& text, std::string_view key, std::vector<engine::FormatArg> args = {});
/// Shows `value` as it is (a message of the account service, a name): it no longer follows a key.
void ShowPlain(engine::Text& text, const std::string& value);

} // namespace AccountTexts

} // namespace accounts
