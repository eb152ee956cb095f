/*
 * Copies a group of exceptions under one message and turns a single carried exception into
 * readable text.
 */
#include "app/threading/AggregateException.h"

#include <utility>

namespace app
{

AggregateException::AggregateException(std::span<const std::exception_ptr> exceptions)
    : AggregateException("Multiple exceptions occured", exceptions)
{
}

AggregateException::AggregateException(std::string message, std::span<const std::exception_ptr> exceptions)
    : _message(std::move(message)), _exceptions(exceptions.begin(), exceptions.end())
{
}

std::string AggregateException::MessageOf(const std::exception_ptr& exception)
{
    if (!exception)
        return "no exception";
    try
    {
        // The pointer gives no access to the exception's type, so it is thrown again and sorted by
        // the catch clauses.
        std::rethrow_exception(exception);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

} // namespace app
