#include "data/web/WebServiceResponse.h"

#include "engine/io/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace data
{

WebServiceResponse::WebServiceResponse(ServerService service, ServerRequest request,
                                       std::optional<std::string> rawResponse, std::optional<std::string> status,
                                       std::optional<std::string> message, const std::optional<std::string>& codeText,
                                       bool dataIsNotNull)
    : _service(service), _request(request), _rawResponse(std::move(rawResponse)), _status(std::move(status)),
      _message(std::move(message)), _code(ReadCode(codeText)), _dataIsNotNull(dataIsNotNull)
{
}

std::int32_t WebServiceResponse::ReadCode(const std::optional<std::string>& codeText)
{
    if (!codeText || codeText->empty())
        return -1;
    std::int32_t value = 0;
    const char* begin = codeText->data();
    const char* end = begin + codeText->size();
    const auto [last, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || last != end)
        return -1;
    return value;
}

bool WebServiceResponse::Success() const
{
    if (!_status || !_dataIsNotNull || _code != 0)
        return false;
    const std::string_view expected = SuccessMessage;
    return _status->size() == expected.size() &&
           std::equal(_status->begin(), _status->end(), expected.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

nlohmann::json WebServiceResponse::Data() const
{
    if (!_dataIsNotNull || !_rawResponse)
        return nullptr;
    std::string reason;
    const nlohmann::json root = engine::ParseJsonText(*_rawResponse, reason).value_or(nlohmann::json());
    if (!root.is_object())
        return nullptr;
    const auto data = root.find("data");
    if (data == root.end() || !(data->is_object() || data->is_array()))
        return nullptr;
    return *data;
}

std::string WebServiceResponse::ToString() const
{
    return "WebServiceResponse. Status: " + _status.value_or("") + ". Message: " + _message.value_or("") + ".\nRaw:\n" +
           _rawResponse.value_or("null");
}

} // namespace data
