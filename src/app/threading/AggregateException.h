#pragma once

#include <exception>
#include <span>
#include <string>
#include <vector>

namespace app
{

/// Carries several exceptions at once, e.g. the failures of a group of worker tasks.
/// The exceptions are copied when the object is made; later changes of the source are not seen.
class AggregateException : public std::exception
{
  public:
    explicit AggregateException(std::span<const std::exception_ptr> exceptions);
    AggregateException(std::string message, std::span<const std::exception_ptr> exceptions);

    [[nodiscard]] const char* what() const noexcept override { return _message.c_str(); }

    /// A copy of the carried exceptions, in the order they were given.
    [[nodiscard]] std::vector<std::exception_ptr> InnerExceptions() const { return _exceptions; }

    /// The message of a carried exception: `what()` of a standard exception, or a fixed text.
    [[nodiscard]] static std::string MessageOf(const std::exception_ptr& exception);

  private:
    std::string _message;
    std::vector<std::exception_ptr> _exceptions;
};

} // namespace app
