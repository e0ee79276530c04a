/*
 * Checks equality, calls, emptiness and owner tracking of `engine::Delegate`. The plain types at
 * the top serve as owners that are not tracked, while `Tracked` keeps a set of living ids that the
 * `DelegateOwner` specialization reads, so a delegate can tell that its owner is gone without
 * touching the object. The last test does the same with engine components and scene objects, where
 * destruction is either put off to the end of the frame or immediate. Several expected numbers
 * build on calls made earlier in the same test, so the order of those calls matters.
 */
#include "engine/Delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "tests/support/Harness.h"

namespace delegate_test {

// An owner with no `DelegateOwner` specialization here, so delegates bound to it report it as
// alive for as long as they exist; the tests must keep it in scope while they call.
struct Counter {
    int count = 0;
    void Add(int n) { count += n; }
    void Sub(int n) { count -= n; }
    int Peek(int n) const { return count + n; }
};

struct Base {
    virtual ~Base() = default;
    int hits = 0;
    void Hit(int) { ++hits; }
};
struct Derived : Base {};

// Stands in for an engine object whose handle can go stale; the whole family is tracked.
struct Tracked {
    // Holds the ids of living objects. The constructor adds an id and the destructor takes it out,
    // so two objects alive at once must not share one: the first to die would make the other look
    // gone.
    static inline std::set<std::uint64_t> alive;
    std::uint64_t id;
    int hits = 0;
    explicit Tracked(std::uint64_t i) : id(i) { alive.insert(id); }
    virtual ~Tracked() { alive.erase(id); }
    void Hit(int) { ++hits; }
};
struct TrackedChild : Tracked {
    using Tracked::Tracked;
    void Kick(int) { ++hits; }
};

// An engine component and one derived from it, with handlers.
class Listener : public engine::Component {
public:
    int hits = 0;
    void Hit(int) { ++hits; }
};
class LoudListener : public Listener {
public:
    void Shout(int) {}
};

int Twice(int n) {
    return 2 * n;
}
int Thrice(int n) {
    return 3 * n;
}

}  // namespace delegate_test

namespace engine {
// The constraint matches `Tracked` itself and whatever derives publicly from it, so `TrackedChild`
// needs no specialization of its own. It has to be declared before a delegate is first bound to
// one of these types, or the general form would already be in use.
template <class T>
requires std::derived_from<T, delegate_test::Tracked>
struct DelegateOwner<T> {
    // Copies the id while the object still lives; `Alive` later works from that number alone, so
    // it is well defined after the object is destroyed. The second half of the token is not used
    // here.
    static DelegateOwnerToken Track(const T& t) { return {t.id, 0}; }
    static bool Alive(const DelegateOwnerToken& token) {
        return delegate_test::Tracked::alive.contains(token.first);
    }
};
}  // namespace engine

namespace {

using namespace delegate_test;
using IntHandler = engine::Delegate<void(int)>;

TEST(DelegateTest, EqualWhenTheSameFunctionIsBoundOnTheSameObject) {
    Counter a;
    Counter b;
    Derived d;
    auto lambda = [](int) {
    };
    // A lambda has no address to compare, so equality goes by the callable that copies share:
    // `copyOfLambda` equals `fromLambda`, while wrapping the same lambda twice gives two unequal
    // delegates.
    const IntHandler fromLambda(lambda);
    const IntHandler copyOfLambda = fromLambda;

    struct Case {
        const char* what;
        IntHandler left;
        IntHandler right;
        bool equal;
    };
    // The pairs also cross the two ways of binding: `Bind<&Counter::Add>(&a)` must equal `{&a,
    // &Counter::Add}`, and a compile-time binding on a null object must equal an empty delegate.
    const Case cases[] = {
        {"same member, same object", {&a, &Counter::Add}, {&a, &Counter::Add}, true},
        {"same member, other object", {&a, &Counter::Add}, {&b, &Counter::Add}, false},
        {"other member, same object", {&a, &Counter::Add}, {&a, &Counter::Sub}, false},
        {"base member through derived", {&d, &Base::Hit}, {static_cast<Base*>(&d), &Base::Hit}, true},
        {"copies of one lambda", fromLambda, copyOfLambda, true},
        {"two delegates from one lambda", IntHandler(lambda), IntHandler(lambda), false},
        {"empty and empty", {}, {}, true},
        {"empty and bound", {}, {&a, &Counter::Add}, false},
        {"compile-time and run-time forms", IntHandler::Bind<&Counter::Add>(&a), {&a, &Counter::Add}, true},
        {"compile-time form, other member", IntHandler::Bind<&Counter::Sub>(&a), {&a, &Counter::Add}, false},
        {"compile-time form, other object", IntHandler::Bind<&Counter::Add>(&b),
         IntHandler::Bind<&Counter::Add>(&a), false},
        {"compile-time base member through derived",
         IntHandler::Bind<&Base::Hit>(&d),
         {&d, &Base::Hit},
         true},
        {"compile-time form on null",
         IntHandler::Bind<&Counter::Add>(static_cast<Counter*>(nullptr)),
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.left == c.right, c.equal);
    }

    using IntFunction = engine::Delegate<int(int)>;
    EXPECT_EQ(IntFunction(&Twice), IntFunction(&Twice));
    // A function name decays to its address, so both spellings bind the same pointer.
    EXPECT_EQ(IntFunction(Twice), IntFunction(&Twice));
    EXPECT_FALSE(IntFunction(&Twice) == IntFunction(&Thrice));
    EXPECT_EQ(IntFunction(&a, &Counter::Peek), IntFunction(&a, &Counter::Peek));
}

TEST(DelegateTest, CallsTheBoundFunction) {
    Counter counter;
    IntHandler add(&counter, &Counter::Add);
    add(5);
    add(2);
    EXPECT_EQ(counter.count, 7);
    EXPECT_EQ(add.Target(), &counter);

    // A const object can be bound to a const member. The count is 7 at this point, so `Peek(1)`
    // gives 8.
    const Counter& view = counter;
    EXPECT_EQ((engine::Delegate<int(int)>(&view, &Counter::Peek)(1)), 8);
    EXPECT_EQ(engine::Delegate<int(int)>(&Thrice)(4), 12);

    // Takes 4 from 7, which leaves 3; the `Peek(1)` below therefore gives 4.
    IntHandler::Bind<&Counter::Sub> (&counter)(4);
    EXPECT_EQ(counter.count, 3);
    EXPECT_EQ((engine::Delegate<int(int)>::Bind<&Counter::Peek>(&view)(1)), 4);

    // Copies share the callable, so a stateful lambda keeps one state.
    engine::Delegate<int()> counting([n = 0]() mutable { return ++n; });
    const engine::Delegate<int()> copy = counting;
    // The first call raises the shared `n` to 1 and the call through the copy raises the same `n`
    // to 2; separate states would give 1 twice.
    EXPECT_EQ(counting(), 1);
    EXPECT_EQ(copy(), 2);
    int seen = 0;
    IntHandler byReference([&seen](int n) { seen += n; });
    const IntHandler copied = byReference;
    copied(3);
    EXPECT_EQ(seen, 3);
}

TEST(DelegateTest, EmptyDelegatesSayItAndThrowWhenCalled) {
    Counter* none = nullptr;
    // Binding a member to a null object gives an empty delegate, not one that fails inside the
    // member.
    const IntHandler fromNull(none, &Counter::Add);
    const IntHandler empty;
    EXPECT_FALSE(fromNull);
    EXPECT_FALSE(empty);
    // The cast gives the null its function pointer type.
    EXPECT_FALSE(engine::Delegate<int(int)>(static_cast<int (*)(int)>(nullptr)));
    EXPECT_THROW(empty(1), std::bad_function_call);
}

TEST(DelegateTest, TrackedOwnersReportWhenTheyAreGone) {
    IntHandler handler;
    {
        // The inner scope ends the owner's life while `handler` lives on, so the check after the
        // brace sees an id that is no longer in the set.
        Tracked owner(42);
        handler = IntHandler(&owner, &Tracked::Hit);
        EXPECT_TRUE(handler.IsOwnerAlive());
    }
    EXPECT_FALSE(handler.IsOwnerAlive());
    {
        TrackedChild child(43);
        handler = IntHandler(&child, &TrackedChild::Kick);
        EXPECT_TRUE(handler.IsOwnerAlive());
    }
    EXPECT_FALSE(handler.IsOwnerAlive());
    {
        TrackedChild child(44);
        // The member belongs to the base but the owner is passed as the derived type; the
        // compile-time form must track it too.
        handler = IntHandler::Bind<&Tracked::Hit>(&child);
        EXPECT_TRUE(handler.IsOwnerAlive());
    }
    EXPECT_FALSE(handler.IsOwnerAlive());

    Counter plain;
    // Without a tracked owner the answer is true, which says nothing about whether `plain` still
    // exists.
    EXPECT_TRUE(IntHandler(&plain, &Counter::Add).IsOwnerAlive());
    EXPECT_TRUE(IntHandler([](int) {}).IsOwnerAlive());
}

// Scalars travel to the invoker by value, everything else by reference: values, references and
// move-only arguments all arrive intact.
TEST(DelegateTest, PassesArgumentsOfEveryKind) {
    std::string got;
    engine::Delegate<void(std::string, const std::string&, std::unique_ptr<int>, int&, const int*)> take(
        [&got](std::string a, const std::string& b, std::unique_ptr<int> c, int& d, const int* e) {
            got = a + b + std::to_string(*c + *e);
            d = 9;
        });
    const std::string second = "b";
    int out = 0;
    const int five = 5;
    // The results prove the arguments arrived: 2 + 5 makes the "7" in "ab7", and the 9 written
    // through `d` shows up in `out`.
    take("a", second, std::make_unique<int>(2), out, &five);
    EXPECT_EQ(got, "ab7");
    EXPECT_EQ(out, 9);
}

TEST(DelegateTest, CallIfOwnerAliveSkipsOnlyGoneTrackedOwners) {
    int calls = 0;
    Counter plain;
    auto tracked = std::make_unique<TrackedChild>(50);
    // Order matters: the first three have no tracked owner and the last two do. The check after
    // the reset splits them at index 3.
    const IntHandler handlers[] = {
        IntHandler(&plain, &Counter::Add),
        IntHandler::Bind<&Counter::Add>(&plain),
        IntHandler([&calls](int) { ++calls; }),
        IntHandler(tracked.get(), &TrackedChild::Kick),
        IntHandler::Bind<&Tracked::Hit>(tracked.get()),
    };
    for (const IntHandler& handler : handlers) {
        handler.CallIfOwnerAlive(1);
    }
    EXPECT_EQ(plain.count, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tracked->hits, 2);

    // Calls on a gone owner would touch freed memory; the sanitizer build would say so.
    tracked.reset();
    for (const IntHandler& handler : handlers) {
        // Comparing addresses within the array gives the index: entries 0 to 2 still answer true,
        // entries 3 and 4 false.
        EXPECT_EQ(handler.IsOwnerAlive(), &handler < &handlers[3]);
        handler.CallIfOwnerAlive(1);
    }
    // The second pass adds to the first: two `Add` handlers bring 2 to 4, and the lambda brings 1
    // to 2.
    EXPECT_EQ(plain.count, 4);
    EXPECT_EQ(calls, 2);
    // An empty delegate is not treated as one with a gone owner: it throws and is not skipped.
    EXPECT_THROW(IntHandler().CallIfOwnerAlive(1), std::bad_function_call);
}

TEST(DelegateTest, EngineOwnersAreTrackedThroughTheirHandles) {
    testing_support::Harness h;
    engine::SceneObject* object = engine::SceneObject::Create("listener");
    auto* listener = object->AddComponent<Listener>();
    auto* loud = object->AddComponent<LoudListener>();
    auto* other = engine::SceneObject::Create("other")->AddComponent<Listener>();
    const IntHandler onListener(listener, &Listener::Hit);
    const IntHandler baseOnDerived(loud, &Listener::Hit);
    const IntHandler onDerived(loud, &LoudListener::Shout);
    const IntHandler onOther(other, &Listener::Hit);
    const engine::Delegate<void(bool)> onObject(object, &engine::SceneObject::SetActive);
    for (const IntHandler* handler : {&onListener, &baseOnDerived, &onDerived, &onOther}) {
        EXPECT_TRUE(handler->IsOwnerAlive());
    }
    EXPECT_TRUE(onObject.IsOwnerAlive());

    // Destroy takes effect at the end of the frame; until then the owners are still there.
    engine::Destroy(object);
    EXPECT_TRUE(onListener.IsOwnerAlive());
    // Finishes the frame, which carries out the pending destruction of `object` and, with it, its
    // components.
    h.Step();
    EXPECT_FALSE(onListener.IsOwnerAlive());
    EXPECT_FALSE(baseOnDerived.IsOwnerAlive());
    EXPECT_FALSE(onDerived.IsOwnerAlive());
    EXPECT_FALSE(onObject.IsOwnerAlive());
    EXPECT_TRUE(onOther.IsOwnerAlive());

    // A new component in the freed slot is not the old owner.
    engine::DestroyImmediate(other);
    EXPECT_FALSE(onOther.IsOwnerAlive());
    engine::SceneObject::Create("again")->AddComponent<Listener>();
    EXPECT_FALSE(onOther.IsOwnerAlive());
}

}  // namespace
