#include "history/export/reports/ReportText.h"

#include "app/localization/LocalizationManager.h"
#include "engine/format/Format.h"

#include <cctype>
#include <vector>

namespace exports::report_text
{

std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

std::string LocalizedFormat(std::string_view key, std::initializer_list<engine::FormatArg> args)
{
    const std::string format = L(key);
    const std::vector<engine::FormatArg> list(args);
    return engine::TryFormatWith(engine::FormatOptions{}, format, list).value_or(format);
}

std::string UpperCase(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80U)
            text[i] = static_cast<char>(std::toupper(c));
        else if (c == 0xC3U && i + 1 < text.size())
        {
            // U+00E0..U+00FE are C3 A0..C3 BE in UTF-8; their capitals lie 0x20 lower.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0xA0U && next <= 0xBEU && next != 0xB7U)
                text[i + 1] = static_cast<char>(next - 0x20U);
            ++i;
        }
    }
    return text;
}

} // namespace exports::report_text
