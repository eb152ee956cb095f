#pragma once

#include <stdexcept>
#include <string>

namespace exports
{

/// A report could not be written: a template, a font or a page file could not be read or written,
/// or the document operations were called out of order. The message says which.
class PdfExportError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

} // namespace exports
