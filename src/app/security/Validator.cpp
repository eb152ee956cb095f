/*
 * Checks typed text against fixed PCRE2 patterns. Each pattern is a function-local static,
 * compiled by the first call that needs it and shared by later ones. The boolean checks pass their
 * text to these patterns, and the Latin name check combines two of them. A failed match, for
 * whatever reason, counts as invalid input.
 */
#include "app/security/Validator.h"

#include "engine/core/Assert.h"

// Must stand before the include: pcre2.h uses it to map the generic function names to the 8-bit
// versions, which suit UTF-8 bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <string>

namespace app
{

// Defined here so that the header needs no PCRE2 types. The pattern's destructor must also stay in
// this file, where the type is complete.
struct Pcre2Pattern::Code
{
    pcre2_code* code = nullptr;
};

Pcre2Pattern::Pcre2Pattern(std::string_view pattern, bool ignoreCase) : _code(std::make_unique<Code>())
{
    // UCP makes \s, \w and \d Unicode-aware, as the patterns are written for.
    std::uint32_t options = PCRE2_UTF | PCRE2_UCP;
    if (ignoreCase)
        options |= PCRE2_CASELESS;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // The length is passed explicitly, so the pattern view needs no terminating null.
    _code->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &errorCode,
                                &errorOffset, nullptr);
    if (_code->code == nullptr)
    {
        std::array<PCRE2_UCHAR, 256> message{};
        pcre2_get_error_message(errorCode, message.data(), message.size());
        engine::Assert(false, std::string("Pattern does not compile at ") + std::to_string(errorOffset) + ": " +
                                  reinterpret_cast<const char*>(message.data()) + ". Fix the pattern text.");
    }
}

// pcre2_code_free accepts null, so a pattern that did not compile is released the same way.
Pcre2Pattern::~Pcre2Pattern() { pcre2_code_free(_code->code); }

bool Pcre2Pattern::IsMatch(std::string_view text) const
{
    if (_code->code == nullptr)
        return false;
    // Match data per call keeps concurrent matches apart.
    pcre2_match_data* matchData = pcre2_match_data_create_from_pattern(_code->code, nullptr);
    if (matchData == nullptr)
        return false;
    // An empty view may carry no address; PCRE2 wants one.
    const char* subject = text.empty() ? "" : text.data();
    const int result =
        pcre2_match(_code->code, reinterpret_cast<PCRE2_SPTR>(subject), text.size(), 0, 0, matchData, nullptr);
    pcre2_match_data_free(matchData);
    // Negative results are "no match" or an error such as invalid UTF-8: never valid input.
    return result >= 0;
}

const Pcre2Pattern& Validator::ValidEmailRegex()
{
    static const Pcre2Pattern pattern(
        R"(^(?!\.)("([^"\r\\]|\\["\r\\])*"|([-a-z0-9!#$%&'*+/=?^_`{|}~]|(?<!\.)\.)*)(?<!\.)@[a-z0-9][\w\.-]*[a-z0-9]\.[a-z][a-z\.]*[a-z]$)",
        true);
    return pattern;
}

const Pcre2Pattern& Validator::ValidNameRegex()
{
    // The lookahead only examines the first character: "St. John 2" passes and ".John" fails. An
    // empty text fails because of the plus.
    static const Pcre2Pattern pattern(R"(^(?![\s\.])[\p{L}0-9\s\.]+$)", false);
    return pattern;
}

const Pcre2Pattern& Validator::ValidCirillicRegex()
{
    // Unanchored, so one such letter anywhere is enough. Ё and ё are listed separately because
    // their code points lie outside the range А to я.
    static const Pcre2Pattern pattern("[ЁёА-я]", false);
    return pattern;
}

const Pcre2Pattern& Validator::ValidNoteSymbolsRegex()
{
    // Anchored at both ends, so a single character outside the set, such as a double quote or "@",
    // rejects the whole note, as does an empty text.
    static const Pcre2Pattern pattern(R"(^[A-Za-z0-9!#$%&'*+\-/=?^_`{|}~ (),:;<>[\].\s]+$)", false);
    return pattern;
}

bool Validator::EmailIsValid(std::string_view emailAddress) { return ValidEmailRegex().IsMatch(emailAddress); }

bool Validator::IsNameValid(std::string_view val) { return ValidNameRegex().IsMatch(val); }

bool Validator::IsStringLatin(std::string_view val)
{
    // The name pattern accepts letters of any script, so "Иван" would pass it; Cyrillic has to be
    // ruled out first.
    if (ValidCirillicRegex().IsMatch(val))
        return false;
    return IsNameValid(val);
}

bool Validator::IsNoteStringLatin(std::string_view val) { return ValidNoteSymbolsRegex().IsMatch(val); }

} // namespace app
