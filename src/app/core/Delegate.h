#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace app
{

/// A handler value holding zero or more callables that take `Args...` and return nothing; calling
/// it calls each of them in the order in which they were added. `Delegate<>` is also the plain
/// parameterless callback type of the application.
///
/// Identity: a `Delegate` made from a callable gets an identity of its own, which its copies
/// share. Removal (`-=`) matches by that identity, so keep the value you added to remove it later:
///
///     app::Delegate<int> onScore = [](int score) { ... };
///     table += onScore;   // ... later
///     table -= onScore;
template <typename... Args> class Delegate
{
    static_assert(sizeof...(Args) <= 3, "Handlers take at most three arguments");

  public:
    using Function = std::function<void(Args...)>;

    /// The empty handler: calling it does nothing.
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    /// One callable with a fresh identity. An empty `std::function` gives the empty handler.
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, Delegate> && !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<void, F&, Args...>) Delegate(F&& callable)
    {
        Function function(std::forward<F>(callable));
        if (function)
            _calls.push_back(std::make_shared<const Function>(std::move(function)));
    }

    /// Calls every callable in order with the same arguments. A callable that throws ends the
    /// call: the ones after it are not called, and the exception reaches the caller.
    void operator()(Args... args) const
    {
        // A copy of the list, so a callable that changes this handler does not disturb the pass.
        const auto calls = _calls;
        for (const auto& call : calls)
            (*call)(args...);
    }

    [[nodiscard]] bool Empty() const { return _calls.empty(); }
    [[nodiscard]] std::size_t Count() const { return _calls.size(); }
    explicit operator bool() const { return !Empty(); }

    /// Appends the call list of `other` (the same callable added twice is called twice).
    Delegate& operator+=(const Delegate& other)
    {
        _calls.insert(_calls.end(), other._calls.begin(), other._calls.end());
        return *this;
    }

    /// Removes the last occurrence of `other`'s whole call list; unchanged when it does not occur.
    Delegate& operator-=(const Delegate& other)
    {
        if (other._calls.empty() || other._calls.size() > _calls.size())
            return *this;
        const auto found = std::find_end(_calls.begin(), _calls.end(), other._calls.begin(), other._calls.end());
        if (found != _calls.end())
            _calls.erase(found, found + static_cast<std::ptrdiff_t>(other._calls.size()));
        return *this;
    }

    friend Delegate operator+(Delegate left, const Delegate& right) { return left += right; }
    friend Delegate operator-(Delegate left, const Delegate& right) { return left -= right; }

    /// Equal when both hold the same callables (by identity) in the same order.
    friend bool operator==(const Delegate& left, const Delegate& right) { return left._calls == right._calls; }

  private:
    std::vector<std::shared_ptr<const Function>> _calls;
};

} // namespace app
