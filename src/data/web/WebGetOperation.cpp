#include "data/web/WebGetOperation.h"

#include "engine/io/JsonText.h"
#include "platform/http/HttpTransfer.h"

namespace data
{

WebGetOperation::WebGetOperation(std::unique_ptr<platform::HttpTransfer> transfer) : _transfer(std::move(transfer)) {}

WebGetOperation::~WebGetOperation() = default;

bool WebGetOperation::IsDone()
{
    if (_done)
        return true;
    if (!_transfer || !_transfer->IsDone())
        return false;
    const platform::HttpResponse& response = _transfer->Response();
    _done = true;
    _body = response.body;
    if (!response.transferOk)
        _error = response.errorText;
    else if (response.statusCode >= 400)
        _error = "HTTP/1.1 " + std::to_string(response.statusCode);
    else
    {
        std::string reason;
        nlohmann::json body = engine::ParseJsonText(response.body, reason).value_or(nlohmann::json());
        if (body.is_object())
            _result = std::move(body);
        else
            _error = "The reply is not a JSON object";
    }
    _transfer.reset();
    return true;
}

engine::WaitUntil WebGetOperation::Wait()
{
    return engine::WaitUntil([this] { return IsDone(); });
}

const nlohmann::json& WebGetOperation::Result()
{
    if (!IsDone())
        throw std::logic_error("WebGetOperation::Result read before the GET ended: await Wait() first");
    if (_error)
        throw WebRequestException(*_error);
    return _result;
}

} // namespace data
