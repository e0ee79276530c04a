/*
 * Checks the dispatcher that sends named messages to registered listeners, above all what happens
 * when listeners change the lists during a send. Listeners write their names into a shared
 * journal, so one comparison proves both who was called and in what order. The rule behind most
 * cases is that a send calls the listeners it began with, and changes made meanwhile count from
 * the next send on. The dispatcher is static, so listeners stay registered until they are removed
 * or ClearEvent is called.
 */
#include "framework/core/MsgDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/GlobalEventType.h"

namespace msg_test {

// Stands in for an engine object whose handle goes stale when it is destroyed.
struct EngineThing {
    // Ids of the objects that exist now. The constructor adds to it and the destructor takes away,
    // so a stale handler can be recognised by id without touching the destroyed object.
    static inline std::set<std::uint64_t> alive;
    std::uint64_t id;
    std::vector<std::string>* journal;
    EngineThing(std::uint64_t i, std::vector<std::string>& j) : id(i), journal(&j) { alive.insert(id); }
    ~EngineThing() { alive.erase(id); }
    void OnMessage(const GameFramework::MsgArgs*) { journal->push_back("thing"); }
};

}  // namespace msg_test

// Makes a handler bound to an EngineThing remember its id and ask the alive set before a call. It
// has to be declared before such a handler is first used, or the general template would be chosen.
template <>
struct engine::DelegateOwner<msg_test::EngineThing> {
    static DelegateOwnerToken Track(const msg_test::EngineThing& t) { return {t.id, 0}; }
    static bool Alive(const DelegateOwnerToken& token) {
        return msg_test::EngineThing::alive.contains(token.first);
    }
};

namespace {

using GameFramework::EventHandler;
using GameFramework::MsgArgs;
using GameFramework::MsgDispatcher;

// A listener that writes its name into the journal and may act once when called.
struct Listener {
    std::string name;
    std::vector<std::string>& journal;
    std::function<void()> action;
    const MsgArgs* lastArgs = nullptr;

    void OnMessage(const MsgArgs* args) {
        journal.push_back(name);
        // Only the pointer is kept, for comparing identity or reading while the sender's array
        // still exists.
        lastArgs = args;
        if (action) {
            // The action is moved out and cleared before it runs, so a nested send that reaches
            // this listener again does not repeat it. Without this, an action that sends the same
            // message would recurse without end.
            auto act = std::move(action);
            action = nullptr;
            act();
        }
    }
    // Builds a new handler on each call. Removal still works because handlers with the same owner
    // and method compare equal.
    EventHandler Handler() { return EventHandler(this, &Listener::OnMessage); }
};

// A plain owner that takes its handler away when it goes.
struct Subscriber {
    std::vector<std::string>& journal;
    explicit Subscriber(std::vector<std::string>& j) : journal(j) {
        MsgDispatcher::AddEventListener("M", EventHandler(this, &Subscriber::OnMessage));
    }
    ~Subscriber() { MsgDispatcher::RemoveEventListener("M", EventHandler(this, &Subscriber::OnMessage)); }
    void OnMessage(const MsgArgs*) { journal.push_back("subscriber"); }
};

class MsgDispatcherTest : public ::testing::Test {
public:
    // Starts with an empty journal and returns a copy of what this one send wrote. If a listener
    // throws, nothing is returned, but the journal member keeps the names written so far.
    std::vector<std::string> Send(std::string_view name = "M") {
        journal.clear();
        MsgDispatcher::SendMessage(name);
        return journal;
    }

    std::vector<std::string> journal;
    Listener a{"a", journal, {}};
    Listener b{"b", journal, {}};
    Listener c{"c", journal, {}};
};

using Names = std::vector<std::string>;

TEST_F(MsgDispatcherTest, CallsListenersInOrderAndRemovesTheLastOccurrence) {
    MsgDispatcher::AddEventListener("M", a.Handler());
    MsgDispatcher::AddEventListener("M", b.Handler());
    MsgDispatcher::AddEventListener("M", a.Handler());
    // Differs only in case, so it must count as another name and c must stay out of sends to "M".
    MsgDispatcher::AddEventListener("m", c.Handler());
    EXPECT_EQ(Send(), (Names{"a", "b", "a"}));

    MsgDispatcher::RemoveEventListener("M", a.Handler());
    // From a, b, a the last a is taken, leaving a, b; taking the first would have left b, a.
    EXPECT_EQ(Send(), (Names{"a", "b"}));
    MsgDispatcher::RemoveEventListener("M", c.Handler());  // not there
    MsgDispatcher::RemoveEventListener("none", a.Handler());
    EXPECT_EQ(Send(), (Names{"a", "b"}));

    MsgDispatcher::RemoveEventListener("M", a.Handler());
    MsgDispatcher::RemoveEventListener("M", b.Handler());
    // Once its last listener is removed, a name counts as having none, while "m" is untouched.
    EXPECT_FALSE(MsgDispatcher::HasEventListener("M"));
    EXPECT_TRUE(MsgDispatcher::HasEventListener("m"));
    EXPECT_EQ(Send(), Names{});
    EXPECT_EQ(Send("none"), Names{});
}

// Many names of every length, some sharing a prefix or differing in one byte, added and taken out
// in an interleaved order: each send still reaches its own name's listener only.
TEST_F(MsgDispatcherTest, ManyNamesStayApartThroughGrowthAndRemoval) {
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        // Zero to 22 x's and then the index: 0 gives "0" and 25 gives "xx25". The index keeps the
        // names distinct while many share a prefix.
        names.push_back(std::string(static_cast<std::size_t>(i % 23), 'x') + std::to_string(i));
    }
    names.push_back("");
    std::vector<std::string> got;
    std::vector<EventHandler> handlers;
    for (const std::string& name : names) {
        // The handlers are stored because a lambda has no owner and method to rebuild an equal
        // handler from; removal needs a copy of the one that was added.
        handlers.emplace_back([&got, name](const MsgArgs*) { got.push_back(name); });
        MsgDispatcher::AddEventListener(name, handlers.back());
    }
    // Removes indices 0, 3, 6 and so on up to 300, which is the empty name added last.
    for (std::size_t i = 0; i < names.size(); i += 3) {
        MsgDispatcher::RemoveEventListener(names[i], handlers[i]);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        got.clear();
        MsgDispatcher::SendMessage(names[i]);
        const bool kept = i % 3 != 0;
        EXPECT_EQ(MsgDispatcher::HasEventListener(names[i]), kept);
        EXPECT_EQ(got, kept ? Names{names[i]} : Names{});
    }
    EXPECT_FALSE(MsgDispatcher::HasEventListener("x999"));
    // names[1] is "x1", so this asks for "x1y", of which a registered name is only the beginning.
    EXPECT_FALSE(MsgDispatcher::HasEventListener(names[1] + "y"));
}

// Long names that differ in one byte only, at its start, middle or end.
TEST_F(MsgDispatcherTest, LongNamesDifferingInOneByteStayApart) {
    std::vector<std::string> names;
    for (const std::size_t size : {17u, 24u, 31u, 32u, 33u, 47u, 64u, 80u}) {
        names.emplace_back(size, 'a');
        // The set drops equal positions. For size 17 both size / 2 and size - 9 are 8, and without
        // it the same name would be registered twice and answer twice.
        for (const std::size_t at : std::set<std::size_t>{0, size / 2, size - 9, size - 1}) {
            names.push_back(std::string(size, 'a'));
            names.back()[at] = 'b';
        }
    }
    std::vector<std::string> got;
    for (const std::string& name : names) {
        MsgDispatcher::AddEventListener(name, [&got, name](const MsgArgs*) { got.push_back(name); });
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        got.clear();
        MsgDispatcher::SendMessage(name);
        EXPECT_EQ(got, Names{name});
    }
}

TEST_F(MsgDispatcherTest, PassesOneArgumentArrayToEveryListener) {
    MsgDispatcher::AddEventListener(GameFramework::GlobalEventType::GamePause, a.Handler());
    MsgDispatcher::AddEventListener(GameFramework::GlobalEventType::GamePause, b.Handler());
    const MsgArgs args{true, 3, std::int64_t{1} << 40, std::string("text")};
    // The listeners were added through the constant and the message goes out by literal text, so
    // names match by content.
    MsgDispatcher::SendMessage("GamePause", args);
    // Both listeners see the sender's own array, not a copy, as the equal addresses show.
    EXPECT_EQ(a.lastArgs, &args);
    EXPECT_EQ(b.lastArgs, &args);
    EXPECT_EQ(*GameFramework::MsgArg<bool>(a.lastArgs, 0), true);
    // An argument is read back by its stored type. The value 1 << 40 does not fit in 32 bits, so
    // narrowing on the way would show.
    EXPECT_EQ(*GameFramework::MsgArg<std::int64_t>(a.lastArgs, 2), std::int64_t{1} << 40);
    EXPECT_EQ(GameFramework::MsgArg<std::string>(a.lastArgs, 0), nullptr);  // not a text
    EXPECT_EQ(GameFramework::MsgArg<bool>(a.lastArgs, 9), nullptr);

    // A send without arguments passes a null pointer, not an empty array, so listeners have to
    // allow for null.
    MsgDispatcher::SendMessage("GamePause");
    EXPECT_EQ(a.lastArgs, nullptr);
}

TEST_F(MsgDispatcherTest, SendMessageGetKeyAppendsTheName) {
    MsgArgs seen;
    // Copies the array, since the one passed in is built for this send and need not last beyond
    // it.
    MsgDispatcher::AddEventListener("X", [&seen](const MsgArgs* args) { seen = *args; });
    MsgDispatcher::SendMessageGetKey("X", {1, 2});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::any_cast<int>(seen[0]), 1);
    EXPECT_EQ(std::any_cast<int>(seen[1]), 2);
    // The name comes after the caller's own arguments, at index 2 here, and is stored as a
    // std::string.
    EXPECT_EQ(std::any_cast<std::string>(seen[2]), "X");

    MsgDispatcher::SendMessageGetKey("Y", {1});  // no listeners: nothing
}

TEST_F(MsgDispatcherTest, ASendCallsTheListenersItBeganWith) {
    struct Case {
        const char* what;
        std::function<void(MsgDispatcherTest&)> during;  // run by a's call in the first send
        Names first;
        Names second;
    };
    const Case cases[] = {
        {"a removes b, not yet reached",
         [](MsgDispatcherTest& t) { MsgDispatcher::RemoveEventListener("M", t.b.Handler()); },
         Names{"a", "b"}, Names{"a"}},
        {"a adds c", [](MsgDispatcherTest& t) { MsgDispatcher::AddEventListener("M", t.c.Handler()); },
         Names{"a", "b"}, Names{"a", "b", "c"}},
        {"a removes itself",
         [](MsgDispatcherTest& t) { MsgDispatcher::RemoveEventListener("M", t.a.Handler()); },
         Names{"a", "b"}, Names{"b"}},
        {"a clears everything", [](MsgDispatcherTest&) { MsgDispatcher::ClearEvent(); }, Names{"a", "b"},
         Names{}},
        {"a removes both and adds c",
         [](MsgDispatcherTest& t) {
             MsgDispatcher::RemoveEventListener("M", t.a.Handler());
             MsgDispatcher::RemoveEventListener("M", t.b.Handler());
             MsgDispatcher::AddEventListener("M", t.c.Handler());
         },
         Names{"a", "b"}, Names{"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case leaves different listeners behind, so every round starts again from just a and
        // b.
        MsgDispatcher::ClearEvent();
        MsgDispatcher::AddEventListener("M", a.Handler());
        MsgDispatcher::AddEventListener("M", b.Handler());
        a.action = [this, &c] {
            c.during(*this);
        };
        // The first send runs the change from inside a's call and must still reach b. By the
        // second send the action is used up, so it shows the changed list alone.
        EXPECT_EQ(Send(), c.first);
        EXPECT_EQ(Send(), c.second);
    }
}

TEST_F(MsgDispatcherTest, NestedSendsAreDeliveredAtOnce) {
    MsgDispatcher::AddEventListener("M", a.Handler());
    MsgDispatcher::AddEventListener("M", b.Handler());
    MsgDispatcher::AddEventListener("N", c.Handler());
    a.action = [] {
        MsgDispatcher::SendMessage("N");
    };
    // N reaches c while a is still being called, so c comes before b; a queued send would give a,
    // b, c.
    EXPECT_EQ(Send(), (Names{"a", "c", "b"}));
}

// A send nested in another on the same name walks the same list; the list changed inside the
// inner one must outlive it, since the outer send is still walking it.
TEST_F(MsgDispatcherTest, AListChangedInANestedSendLastsUntilTheOuterSendEnds) {
    MsgDispatcher::AddEventListener("M", a.Handler());
    MsgDispatcher::AddEventListener("M", b.Handler());
    a.action = [] {
        MsgDispatcher::SendMessage("M");
    };
    b.action = [this] {
        MsgDispatcher::RemoveEventListener("M", a.Handler());
        MsgDispatcher::RemoveEventListener("M", b.Handler());
    };
    // The outer send calls a, which sends M again. The inner send calls a, whose action is spent,
    // then b, which removes both. The outer send then still calls b from its own list.
    EXPECT_EQ(Send(), (Names{"a", "a", "b", "b"}));
    EXPECT_FALSE(MsgDispatcher::HasEventListener("M"));
    EXPECT_EQ(Send(), Names{});
}

// Freeing a list a send left behind may run user code (a lambda's captures) that changes another
// list still being walked.
TEST_F(MsgDispatcherTest, ListenersGoingWithARetiredListMayChangeTheListsStillWalked) {
    // Runs its callback when destroyed, which marks the moment the last handler holding it is
    // freed.
    struct Sentinel {
        std::function<void()> onGone;
        ~Sentinel() { onGone(); }
    };
    // Shared, because handlers are copied: the callback has to run once, when the last copy goes,
    // not with each copy.
    auto sentinel = std::make_shared<Sentinel>();
    sentinel->onGone = [this] {
        journal.push_back("sentinel gone");
        MsgDispatcher::RemoveEventListener("Outer", a.Handler());
        MsgDispatcher::AddEventListener("Outer", c.Handler());
    };
    std::optional<EventHandler> inner;
    inner = EventHandler([this, &inner, held = std::move(sentinel)](const MsgArgs*) {
        journal.push_back("inner");
        MsgDispatcher::RemoveEventListener("Inner", *inner);
        inner.reset();  // the retired list now holds the last copy
    });
    MsgDispatcher::AddEventListener("Inner", *inner);
    MsgDispatcher::AddEventListener("Outer", a.Handler());
    MsgDispatcher::AddEventListener("Outer", b.Handler());
    a.action = [] {
        MsgDispatcher::SendMessage("Inner");
    };
    // The Inner send frees its old list as it ends, before b is called. That runs the sentinel,
    // which takes a out of Outer and adds c, yet the Outer send goes on to b and does not call c.
    EXPECT_EQ(Send("Outer"), (Names{"a", "inner", "sentinel gone", "b"}));
    EXPECT_FALSE(MsgDispatcher::HasEventListener("Inner"));
    // The sentinel's changes show now: a is gone and c follows b.
    EXPECT_EQ(Send("Outer"), (Names{"b", "c"}));
}

TEST_F(MsgDispatcherTest, AThrowingListenerStopsTheSend) {
    MsgDispatcher::AddEventListener("M", a.Handler());
    MsgDispatcher::AddEventListener("M", b.Handler());
    a.action = [] {
        throw std::runtime_error("listener failed");
    };
    // The exception passes through the dispatcher to the sender, and b is not reached.
    EXPECT_THROW(Send(), std::runtime_error);
    EXPECT_EQ(journal, Names{"a"});
    // The dispatcher works normally after the throw: a's action was cleared before it ran, so this
    // time both listeners are called.
    EXPECT_EQ(Send(), (Names{"a", "b"}));
}

TEST_F(MsgDispatcherTest, ListenersAddedAfterClearEventWork) {
    MsgDispatcher::AddEventListener("M", a.Handler());
    MsgDispatcher::AddEventListener("N", b.Handler());
    MsgDispatcher::ClearEvent();
    // Clearing drops the listeners of all names, not just one, and the names can be used again
    // afterwards.
    EXPECT_EQ(Send("M"), Names{});
    EXPECT_EQ(Send("N"), Names{});
    MsgDispatcher::AddEventListener("M", c.Handler());
    EXPECT_EQ(Send("M"), Names{"c"});
}

TEST_F(MsgDispatcherTest, GoneOwnersAreNotCalled) {
    {
        // The block ends the subscriber's life before the last checks; its destructor removes its
        // own handler, unlike the engine object below.
        Subscriber subscriber(journal);
        auto thing = std::make_unique<msg_test::EngineThing>(7, journal);
        MsgDispatcher::AddEventListener("M", EventHandler(thing.get(), &msg_test::EngineThing::OnMessage));
        EXPECT_EQ(Send(), (Names{"subscriber", "thing"}));
        thing.reset();  // leaves its handler behind, as a destroyed engine object does
        EXPECT_EQ(Send(), Names{"subscriber"});
    }
    EXPECT_EQ(Send(), Names{});
    // HasEventListener counts entries without asking whether their owners are alive, so it can
    // answer true although a send calls nobody.
    EXPECT_TRUE(MsgDispatcher::HasEventListener("M"));  // the gone engine object's entry stays
}

}  // namespace
