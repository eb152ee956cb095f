#pragma once

#include <memory>
#include <string_view>

namespace app
{

/// A compiled PCRE2 pattern (UTF-8 text, Unicode character classes). Matching is thread-safe.
class Pcre2Pattern
{
  public:
    /// Compiles the pattern; a pattern that does not compile is a programmer error (asserts).
    Pcre2Pattern(std::string_view pattern, bool ignoreCase);
    ~Pcre2Pattern();
    Pcre2Pattern(const Pcre2Pattern&) = delete;
    Pcre2Pattern& operator=(const Pcre2Pattern&) = delete;

    /// Whether the pattern matches somewhere in the text. Text that is not valid UTF-8 never matches.
    [[nodiscard]] bool IsMatch(std::string_view text) const;

  private:
    struct Code;
    std::unique_ptr<Code> _code;
};

/// The input patterns of the sign-up, profile, note and player-name fields.
class Validator
{
  public:
    /// Built once, at first use, then only read.
    static const Pcre2Pattern& ValidEmailRegex();
    static const Pcre2Pattern& ValidNameRegex();
    static const Pcre2Pattern& ValidCirillicRegex();
    static const Pcre2Pattern& ValidNoteSymbolsRegex();

    /// The address matches the e-mail pattern, ignoring case.
    [[nodiscard]] static bool EmailIsValid(std::string_view emailAddress);
    /// Letters of any script, digits, white space and dots, not starting with white space or a dot.
    [[nodiscard]] static bool IsNameValid(std::string_view val);
    /// No Cyrillic letter anywhere, and a valid name.
    [[nodiscard]] static bool IsStringLatin(std::string_view val);
    /// Latin letters, digits, white space and the note symbols only.
    [[nodiscard]] static bool IsNoteStringLatin(std::string_view val);
};

} // namespace app
