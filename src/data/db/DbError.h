#pragma once

#include <stdexcept>
#include <string>

namespace data
{

/// A failure reported by SQLite, with its result code.
class DbError : public std::runtime_error
{
  public:
    DbError(int code, const std::string& message) : std::runtime_error(message), _code(code) {}
    [[nodiscard]] int Code() const { return _code; }

  private:
    int _code;
};

} // namespace data
