#pragma once

#include "data/web/WebServiceRequestTypesExtentions.h"

#include <stdexcept>
#include <string>

namespace data
{

/// A stored or received text that does not read as the value its column holds.
class FormatException : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// An identity-map conflict or a broken link between records (a row added twice, one removed that
/// was never added).
class DataEntryException : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// Server data that cannot be written into a record.
class SynchronizationException : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// Malformed input of the streaming columns-and-data reader.
class JsonReaderException : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// A statement whose result the operation needs failed (the query layer has logged why).
class QueryFailedException : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// A record type's declarations do not allow the operation (no table name, no primary key).
class InvalidOperationException : public std::logic_error
{
  public:
    using std::logic_error::logic_error;
};

/// An argument of the wrong kind, for example a type that is not a record type.
class ArgumentException : public std::invalid_argument
{
  public:
    using std::invalid_argument::invalid_argument;
};

} // namespace data
