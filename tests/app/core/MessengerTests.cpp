#include "app/core/Messenger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using app::Delegate;
using app::MESSAGE_EVENTS;
using app::Messenger;

// Each test uses argument types of its own, so that it has bus tables of its own even when the
// whole binary runs in one process.
template <int N> struct Tag
{
    int value = 0;
};

/// Empties a bus's table when made and when gone, so handlers capturing a test's locals never
/// outlive the test (the tables live for the process).
template <typename... Args> struct FreshBus
{
    FreshBus() { Messenger<Args...>::eventTable().clear(); }
    ~FreshBus() { Messenger<Args...>::eventTable().clear(); }
};

TEST(MessageEvents, KeepTheirNumbers)
{
    EXPECT_EQ(static_cast<int>(MESSAGE_EVENTS::SESSION_START), 0);
    EXPECT_EQ(static_cast<int>(MESSAGE_EVENTS::SHOT_COMPLETE), 2);
    EXPECT_EQ(static_cast<int>(MESSAGE_EVENTS::GET_SESSION_GUI), 11);
    EXPECT_EQ(static_cast<int>(MESSAGE_EVENTS::GET_WEATHER), 30);
    EXPECT_EQ(static_cast<int>(MESSAGE_EVENTS::UPDATE_USER_CLUB), 40);
    EXPECT_EQ(static_cast<int>(MESSAGE_EVENTS::RESERVED_42), 42);
}

TEST(Delegate, CallsInOrderAndRemovesTheLastOccurrence)
{
    std::string calls;
    const Delegate<> a = [&] { calls += 'a'; };
    const Delegate<> b = [&] { calls += 'b'; };

    Delegate<> handler;
    handler();
    EXPECT_TRUE(handler.Empty());

    handler += a;
    handler += b;
    handler += a;
    handler();
    EXPECT_EQ(calls, "aba");

    calls.clear();
    handler -= a;
    handler();
    EXPECT_EQ(calls, "ab");

    calls.clear();
    handler -= Delegate<>([&] { calls += 'x'; }); // a different callable: nothing removed
    handler -= (a + b);                           // a whole call list
    handler();
    EXPECT_EQ(calls, "");
    EXPECT_TRUE(handler.Empty());
}

TEST(Messenger, BroadcastWithoutListenersDoesNothing)
{
    EXPECT_NO_THROW(Messenger<Tag<1>>::Broadcast(MESSAGE_EVENTS::SHOT_COMPLETE, Tag<1>{}));
    EXPECT_NO_THROW(Messenger<>::Broadcast(MESSAGE_EVENTS::SESSION_START));
}

TEST(Messenger, HandlersRunInOrderWithTheArguments)
{
    using Bus = Messenger<Tag<2>, int, std::string>;
    const FreshBus<Tag<2>, int, std::string> fresh;
    std::vector<std::string> calls;
    Bus::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, [&](Tag<2> tag, int n, std::string s)
                     { calls.push_back("1:" + std::to_string(tag.value + n) + s); });
    Bus::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, [&](Tag<2>, int, std::string s) { calls.push_back("2:" + s); });

    Bus::Broadcast(MESSAGE_EVENTS::SHOT_COMPLETE, Tag<2>{40}, 2, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"1:42x", "2:x"}));

    calls.clear();
    Bus::Broadcast(MESSAGE_EVENTS::SESSION_END, Tag<2>{}, 0, "y"); // another kind: nobody listens
    EXPECT_TRUE(calls.empty());
}

TEST(Messenger, RemovedHandlerIsNotCalledAndTheEntryStaysUsable)
{
    using Bus = Messenger<Tag<3>>;
    const FreshBus<Tag<3>> fresh;
    int calls = 0;
    const Bus::Handler handler = [&](Tag<3>) { ++calls; };

    Bus::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, handler);
    Bus::RemoveListener(MESSAGE_EVENTS::SHOT_COMPLETE, handler);
    Bus::Broadcast(MESSAGE_EVENTS::SHOT_COMPLETE, Tag<3>{});
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Bus::eventTable().contains(MESSAGE_EVENTS::SHOT_COMPLETE));
    EXPECT_TRUE(Bus::eventTable().at(MESSAGE_EVENTS::SHOT_COMPLETE).Empty());

    // Removing again from the empty entry is no error; adding works as on a fresh entry.
    EXPECT_NO_THROW(Bus::RemoveListener(MESSAGE_EVENTS::SHOT_COMPLETE, handler));
    Bus::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, handler);
    Bus::Broadcast(MESSAGE_EVENTS::SHOT_COMPLETE, Tag<3>{});
    EXPECT_EQ(calls, 1);
}

TEST(Messenger, SameHandlerTwiceIsCalledTwiceAndOneRemoveLeavesOne)
{
    using Bus = Messenger<Tag<4>>;
    const FreshBus<Tag<4>> fresh;
    int calls = 0;
    const Bus::Handler handler = [&](Tag<4>) { ++calls; };
    Bus::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, handler);
    Bus::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, handler);

    Bus::Broadcast(MESSAGE_EVENTS::SHOT_COMPLETE, Tag<4>{});
    EXPECT_EQ(calls, 2);

    Bus::RemoveListener(MESSAGE_EVENTS::SHOT_COMPLETE, handler);
    Bus::Broadcast(MESSAGE_EVENTS::SHOT_COMPLETE, Tag<4>{});
    EXPECT_EQ(calls, 3);
}

TEST(Messenger, BusesWithOtherArgumentTypesAreSeparate)
{
    const FreshBus<int> freshInt;
    const FreshBus<Tag<5>> freshTag;
    const FreshBus<int, float> freshPair;
    int intCalls = 0;
    int tagCalls = 0;
    Messenger<int>::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, [&](int) { ++intCalls; });
    Messenger<Tag<5>>::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, [&](Tag<5>) { ++tagCalls; });
    Messenger<int, float>::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, [&](int, float) { ++intCalls; });

    Messenger<Tag<5>>::Broadcast(MESSAGE_EVENTS::SHOT_COMPLETE, Tag<5>{});
    Messenger<float, int>::Broadcast(MESSAGE_EVENTS::SHOT_COMPLETE, 1.0f, 1);
    EXPECT_EQ(intCalls, 0);
    EXPECT_EQ(tagCalls, 1);
}

TEST(Messenger, RemoveForAKindNeverAddedIsAMissingKeyError)
{
    using Bus = Messenger<Tag<6>>;
    const FreshBus<Tag<6>> fresh;
    EXPECT_THROW(Bus::RemoveListener(MESSAGE_EVENTS::GET_KEY, [](Tag<6>) {}), app::MissingKeyError);
    EXPECT_FALSE(Bus::eventTable().contains(MESSAGE_EVENTS::GET_KEY));
}

TEST(Messenger, FailingHandlerStopsTheBroadcastAndReachesTheSender)
{
    using Bus = Messenger<Tag<7>>;
    const FreshBus<Tag<7>> fresh;
    int later = 0;
    Bus::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, [](Tag<7>) { throw std::runtime_error("boom"); });
    Bus::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, [&](Tag<7>) { ++later; });

    EXPECT_THROW(Bus::Broadcast(MESSAGE_EVENTS::SHOT_COMPLETE, Tag<7>{}), std::runtime_error);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Bus::eventTable().at(MESSAGE_EVENTS::SHOT_COMPLETE).Count(), 2u);
}

TEST(Messenger, HandlerAddedDuringABroadcastRunsFromTheNextOne)
{
    using Bus = Messenger<Tag<8>>;
    const FreshBus<Tag<8>> fresh;
    int added = 0;
    Bus::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE,
                     [&](Tag<8>) { Bus::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE, [&](Tag<8>) { ++added; }); });
    Bus::Broadcast(MESSAGE_EVENTS::SHOT_COMPLETE, Tag<8>{});
    EXPECT_EQ(added, 0);
    Bus::Broadcast(MESSAGE_EVENTS::SHOT_COMPLETE, Tag<8>{});
    EXPECT_EQ(added, 1);
}

} // namespace
