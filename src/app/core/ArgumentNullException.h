#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace app
{

/// A required argument was missing (an empty callback, a null pointer). `ParamName()` names it.
class ArgumentNullException : public std::invalid_argument
{
  public:
    explicit ArgumentNullException(std::string_view paramName)
        : ArgumentNullException(paramName, std::string("Value cannot be null: ").append(paramName))
    {
    }
    ArgumentNullException(std::string_view paramName, const std::string& message)
        : std::invalid_argument(message), _paramName(paramName)
    {
    }

    [[nodiscard]] const std::string& ParamName() const { return _paramName; }

  private:
    std::string _paramName;
};

} // namespace app
