#include "engine/format/Format.h"

#include "engine/format/DateFormatter.h"
#include "engine/format/NumberFormatter.h"

#include <optional>

namespace engine
{

namespace
{

template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

[[noreturn]] void Malformed(std::string_view format, std::string_view why)
{
    throw FormatError("Input string was not in a correct format (" + std::string(why) + "): \"" + std::string(format) +
                      "\"");
}

// Number of code points, so that alignment pads UTF-8 text by characters.
std::size_t DisplayLength(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

std::string FormatValue(const FormatArg& value, std::string_view format, const FormatOptions& options)
{
    const Culture& culture = options.CultureOrCurrent();
    return std::visit(
        Overloaded{
            [](std::monostate) { return std::string(); },
            [&](std::int64_t v) { return number_format::Format(v, format, culture, options.rounding); },
            [&](std::uint64_t v) { return number_format::Format(v, format, culture, options.rounding); },
            [&](double v) { return number_format::Format(v, format, culture, options.rounding); },
            [&](float v) { return number_format::Format(v, format, culture, options.rounding); },
            [](const std::string& v) { return v; },
            [](bool v) { return std::string(v ? "True" : "False"); },
            [&](const DateTime& v) { return date_format::Format(v, format, culture); },
        },
        value.Get());
}

std::string FormatWith(const FormatOptions& options, std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '}')
        {
            if (i + 1 < format.size() && format[i + 1] == '}')
            {
                out += '}';
                i += 2;
                continue;
            }
            Malformed(format, "unmatched '}'");
        }
        if (c != '{')
        {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out += '{';
            i += 2;
            continue;
        }
        // An item: index, optional alignment, optional format.
        ++i;
        std::size_t index = 0;
        bool anyDigit = false;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
        {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            anyDigit = true;
            if (index > 1'000'000)
                Malformed(format, "index too large");
            ++i;
        }
        if (!anyDigit)
            Malformed(format, "missing index");
        while (i < format.size() && format[i] == ' ')
            ++i;
        long width = 0;
        if (i < format.size() && format[i] == ',')
        {
            ++i;
            while (i < format.size() && format[i] == ' ')
                ++i;
            bool left = false;
            if (i < format.size() && format[i] == '-')
            {
                left = true;
                ++i;
            }
            bool widthDigit = false;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            {
                width = width * 10 + (format[i] - '0');
                widthDigit = true;
                if (width > 1'000'000)
                    Malformed(format, "alignment too large");
                ++i;
            }
            if (!widthDigit)
                Malformed(format, "missing alignment");
            if (left)
                width = -width;
            while (i < format.size() && format[i] == ' ')
                ++i;
        }
        std::string itemFormat;
        if (i < format.size() && format[i] == ':')
        {
            ++i;
            while (true)
            {
                if (i >= format.size())
                    Malformed(format, "unclosed item");
                if (format[i] == '}')
                {
                    if (i + 1 < format.size() && format[i + 1] == '}')
                    {
                        itemFormat += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (format[i] == '{')
                {
                    if (i + 1 < format.size() && format[i + 1] == '{')
                    {
                        itemFormat += '{';
                        i += 2;
                        continue;
                    }
                    Malformed(format, "'{' inside an item");
                }
                itemFormat += format[i++];
            }
        }
        if (i >= format.size() || format[i] != '}')
            Malformed(format, "unclosed item");
        ++i;
        if (index >= args.size())
            throw FormatError("Index " + std::to_string(index) + " is beyond the " + std::to_string(args.size()) +
                              " argument(s) of \"" + std::string(format) + "\"");
        std::string text = FormatValue(args[index], itemFormat, options);
        const std::size_t length = DisplayLength(text);
        const std::size_t wanted = static_cast<std::size_t>(width < 0 ? -width : width);
        if (length < wanted)
        {
            const std::string padding(wanted - length, ' ');
            text = width < 0 ? text + padding : padding + text;
        }
        out += text;
    }
    return out;
}

std::optional<std::string> TryFormatWith(const FormatOptions& options, std::string_view format,
                                         std::span<const FormatArg> args)
{
    try
    {
        return FormatWith(options, format, args);
    }
    catch (const FormatError&)
    {
        return std::nullopt;
    }
}

std::string ToText(const FormatArg& value) { return FormatValue(value, {}, FormatOptions{}); }

std::string ToInvariantText(const FormatArg& value) { return FormatValue(value, {}, FormatOptions::Invariant()); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start))
    {
        result.append(text.substr(start, found - start)).append(to);
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

} // namespace engine
