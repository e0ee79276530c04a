/*
 * Tests the type registry: how types are named, found, created, related to their bases, marked,
 * and read or written field by field as JSON. The small types at the top each stand for one case,
 * such as an abstract base or a second base at another address, and the TOWER_REGISTER_TYPE blocks
 * enter most of them before the tests run. Tests then look a type up by its full name through Info
 * and check the answers. The registry is shared by the tests, so the order of the blocks and the
 * names they take are part of what is checked.
 */
#include "engine/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "tests/engine/TreeTestTypes.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace registry_test {

// Abstract because of the pure virtual Sound, so it can be registered and serve as a base but
// cannot be created.
struct Animal {
    virtual ~Animal() = default;
    virtual std::string Sound() const = 0;
};

struct Dog : Animal {
    std::string Sound() const override { return "woof"; }
};

struct Puppy : Dog {
    // A different answer from Dog's, so a test can tell which concrete type was built behind an
    // Animal or Dog pointer.
    std::string Sound() const override { return "yip"; }
};

// Not registered: reached only as a declared base.
struct Tagged {
    virtual ~Tagged() = default;
    // Read back through a Tagged pointer to show that the pointer leads to the Tagged part of the
    // object.
    int tag = 7;
};

// Its Dog part sits behind Tagged, so viewing it as a Dog moves the pointer.
struct TaggedDog : Tagged, Dog {};

// Has no default constructor, so the registry can describe it but has no way to create it.
struct NeedsArgument {
    explicit NeedsArgument(int) {}
};

// Gives a type name with a template argument, to check how such names are spelled and split.
template <class T>
struct Box {};

// Fields of this type travel through JSON as the underlying number, so Blue is 2 and the text
// "Blue" is refused.
enum class Colour { Red = 0, Green = 1, Blue = 2 };

struct Record {
    int level = 0;
    // Holds 0 to 255, which lets the tests check that 256 and -1 are refused instead of being
    // wrapped.
    std::uint8_t small = 0;
    float speed = 0;
    bool alive = false;
    std::string title;
    std::vector<int> items;
    Colour colour = Colour::Red;
    // Not registered under its own name; it is reached through the computed field "double".
    int hidden = 0;
};

struct Renamed {};
// Left out of the registrations below; a test tries to register it under Dog's name and expects a
// refusal.
struct Impostor {};

// Registered by a test, the derived type before its base, as static start-up may order them.
struct LateBase {
    int early = 0;
};
struct LateDerived : LateBase {
    int own = 0;
};

}  // namespace registry_test

struct GlobalThing {};

using namespace registry_test;
using engine::TypeInfo;
using engine::TypeRegistry;

// With an empty body the type keeps the name made from its C++ name, here registry_test.Animal.
TOWER_REGISTER_TYPE(registry_test::Animal, type) {}
TOWER_REGISTER_TYPE(registry_test::Dog, type) {
    // A mark given without a value, such as "Plain", is present but holds JSON null.
    type.Base<Animal>().Mark("ModelRegister", {{"game", "Tower"}, {"autoSync", true}}).Mark("Plain");
}
TOWER_REGISTER_TYPE(registry_test::Puppy, type) {
    // Names the direct base alone; that Puppy is also an Animal follows from Dog's own
    // registration.
    type.Base<Dog>();
}
TOWER_REGISTER_TYPE(registry_test::TaggedDog, type) {
    // Each direct base is declared, since derivation answers and pointer conversions follow the
    // declared bases. Tagged may be named here although it has no registration of its own.
    type.Base<Tagged>().Base<Dog>();
}
TOWER_REGISTER_TYPE(registry_test::NeedsArgument, type) {}
TOWER_REGISTER_TYPE(registry_test::Box<registry_test::Dog>, type) {}
TOWER_REGISTER_TYPE(GlobalThing, type) {}
TOWER_REGISTER_TYPE(registry_test::Renamed, type) {
    type.FullName("Tests.Elsewhere.Renamed");
}
TOWER_REGISTER_TYPE(registry_test::Record, type) {
    // The order of these calls is the order in which Fields() lists them, and a test compares the
    // whole list.
    type.Field("level", &Record::level)
        .Field("small", &Record::small)
        .Field("speed", &Record::speed)
        .Field("alive", &Record::alive)
        .Field("title", &Record::title)
        .Field("items", &Record::items)
        .Field("colour", &Record::colour)
        .Field(
            "double", typeid(int), [](const Record& r) { return nlohmann::json(r.hidden * 2); },
            [](Record& r, const nlohmann::json& value) {
                if (!value.is_number_integer()) {
                    return false;
                }
                // Undoes the doubling of the getter: writing 8 stores 4, which reads back as 8. An
                // odd number does not survive the trip, as 7 is stored as 3 and reads as 6, so
                // test values for this field have to be even.
                r.hidden = value.get<int>() / 2;
                return true;
            });
}

namespace {

// Looks a type up for the tests and throws when the name is unknown, so callers can use the
// reference without a null check and a misspelt name fails with the name in the message.
const TypeInfo& Info(std::string_view name) {
    const TypeInfo* info = TypeRegistry::Find(name);
    if (info == nullptr) {
        throw std::runtime_error("not registered: " + std::string(name));
    }
    return *info;
}

TEST(TypeRegistryTest, NamesComeFromTheCppTypeOrTheRegistration) {
    struct Case {
        std::string_view fullName;
        std::string_view nameSpace;
        std::string_view name;
    };
    // The namespace ends at the last dot outside the angle brackets: Box<registry_test.Dog> stays
    // whole as the name even though it contains a dot. A type outside any namespace has an empty
    // one.
    const Case cases[] = {
        {"registry_test.Dog", "registry_test", "Dog"},
        {"registry_test.Box<registry_test.Dog>", "registry_test", "Box<registry_test.Dog>"},
        {"GlobalThing", "", "GlobalThing"},
        {"Tests.Elsewhere.Renamed", "Tests.Elsewhere", "Renamed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        const TypeInfo& info = Info(c.fullName);
        EXPECT_EQ(info.FullName(), c.fullName);
        EXPECT_EQ(info.Namespace(), c.nameSpace);
        EXPECT_EQ(info.Name(), c.name);
    }
}

TEST(TypeRegistryTest, FindsByNameAndByCppType) {
    // Compares addresses: both ways of looking up must lead to the same TypeInfo object.
    EXPECT_EQ(TypeRegistry::Find<Dog>(), &Info("registry_test.Dog"));
    EXPECT_EQ(TypeRegistry::Find<Dog>()->CppType(), std::type_index(typeid(Dog)));
    // A name set with FullName replaces the derived one, so the C++ spelling no longer finds the
    // type.
    EXPECT_EQ(TypeRegistry::Find("registry_test.Renamed"), nullptr);
    EXPECT_EQ(TypeRegistry::Find<Tagged>(), nullptr);

    EXPECT_EQ(TypeRegistry::FullNameOf<Renamed>(), "Tests.Elsewhere.Renamed");
    // A name is given for unregistered types too, built from the C++ type, even though Find
    // returns null for them.
    EXPECT_EQ(TypeRegistry::FullNameOf<Tagged>(), "registry_test.Tagged");
    EXPECT_EQ(TypeRegistry::FullNameOf<Box<Tagged>>(), "registry_test.Box<registry_test.Tagged>");
}

TEST(TypeRegistryTest, KeepsRegistrationOrder) {
    const auto types = TypeRegistry::Types();
    ASSERT_FALSE(types.empty());
    for (std::size_t i = 0; i < types.size(); ++i) {
        // Index is the position in Types(), counted from zero without gaps.
        EXPECT_EQ(types[i]->Index(), i);
    }
    // Depends on the registration blocks above being written in the order Animal, Dog, Puppy.
    EXPECT_LT(Info("registry_test.Animal").Index(), Info("registry_test.Dog").Index());
    EXPECT_LT(Info("registry_test.Dog").Index(), Info("registry_test.Puppy").Index());
}

TEST(TypeRegistryTest, CreatesAsABaseOnlyWhenItIsOne) {
    // Sound is virtual, so the text shows which type was really created, whatever type the pointer
    // has.
    EXPECT_EQ(TypeRegistry::Create<Animal>("registry_test.Dog")->Sound(), "woof");
    EXPECT_EQ(TypeRegistry::Create<Animal>("registry_test.Puppy")->Sound(), "yip");
    EXPECT_EQ(TypeRegistry::Create<Dog>("registry_test.Puppy")->Sound(), "yip");
    EXPECT_NE(TypeRegistry::Create<Dog>("registry_test.Dog"), nullptr);

    // Through a second base the pointer has to be moved to the right part of the object.
    EXPECT_EQ(TypeRegistry::Create<Animal>("registry_test.TaggedDog")->Sound(), "woof");
    EXPECT_EQ(TypeRegistry::Create<Tagged>("registry_test.TaggedDog")->tag, 7);

    EXPECT_EQ(TypeRegistry::Create<Animal>("registry_test.Animal"), nullptr);  // abstract
    EXPECT_EQ(TypeRegistry::Create<Tagged>("registry_test.Dog"), nullptr);     // not a Tagged
    EXPECT_EQ(TypeRegistry::Create<Animal>("registry_test.Missing"), nullptr);
    // Two separate reasons for not being creatable: a missing default constructor here, an
    // abstract class in the next line.
    EXPECT_FALSE(Info("registry_test.NeedsArgument").IsCreatable());
    EXPECT_FALSE(Info("registry_test.Animal").IsCreatable());
    EXPECT_TRUE(Info("registry_test.Dog").IsCreatable());
}

TEST(TypeRegistryTest, AnswersDerivationThroughDeclaredBases) {
    struct Case {
        std::string_view type;
        bool isAnimal;
        bool derivesFromAnimal;
        bool derivesFromDog;
    };
    // IsA counts the type itself while IsDerivedFrom does not: Dog is an Animal and derives from
    // Animal, but does not derive from Dog.
    const Case cases[] = {
        {"registry_test.Animal", true, false, false},  {"registry_test.Dog", true, true, false},
        {"registry_test.Puppy", true, true, true},  // through Dog's registration
        {"registry_test.TaggedDog", true, true, true}, {"GlobalThing", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo& info = Info(c.type);
        EXPECT_EQ(info.IsA<Animal>(), c.isAnimal);
        EXPECT_EQ(info.IsDerivedFrom<Animal>(), c.derivesFromAnimal);
        EXPECT_EQ(info.IsDerivedFrom<Dog>(), c.derivesFromDog);
    }
    // Tagged is unregistered, yet declaring it as a base is enough for the question to be
    // answered.
    EXPECT_TRUE(Info("registry_test.TaggedDog").IsDerivedFrom<Tagged>());

    std::vector<std::string_view> animals;
    for (const TypeInfo* type : TypeRegistry::TypesDerivedFrom<Animal>()) {
        animals.push_back(type->FullName());
    }
    // Animal itself is left out, and indirect descendants such as Puppy are included. The order
    // matters to this comparison and matches that of the registrations.
    EXPECT_EQ(animals, (std::vector<std::string_view>{"registry_test.Dog", "registry_test.Puppy",
                                                      "registry_test.TaggedDog"}));
}

TEST(TypeRegistryTest, MarksBelongToTheTypeThatCarriesThem) {
    const TypeInfo& dog = Info("registry_test.Dog");
    ASSERT_NE(dog.FindMark("ModelRegister"), nullptr);
    EXPECT_EQ(dog.FindMark("ModelRegister")->at("game"), "Tower");
    EXPECT_TRUE(dog.HasMark("Plain"));
    EXPECT_TRUE(dog.FindMark("Plain")->is_null());
    EXPECT_EQ(dog.Marks().size(), 2u);
    // Marks are not inherited: Puppy declares Dog as its base but does not carry Dog's mark.
    EXPECT_FALSE(Info("registry_test.Puppy").HasMark("ModelRegister"));
}

TEST(TypeRegistryTest, FieldsReadAndWriteJson) {
    const TypeInfo& info = Info("registry_test.Record");
    std::vector<std::string_view> names;
    for (const engine::FieldInfo& field : info.Fields()) {
        names.push_back(field.Name());
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"level", "small", "speed", "alive", "title", "items",
                                                    "colour", "double"}));
    EXPECT_EQ(info.FindField("speed")->Type(), std::type_index(typeid(float)));
    EXPECT_EQ(info.FindField("missing"), nullptr);

    struct Case {
        std::string_view field;
        nlohmann::json value;
        bool accepted;
    };
    // Numbers must fit the field without loss: a whole number is accepted for a float, but 1.5 is
    // refused for an int. Booleans and numbers do not stand in for each other.
    const Case cases[] = {
        {"level", 12, true},
        {"level", -3, true},
        {"level", "12", false},
        {"level", 1.5, false},
        {"level", 10000000000LL, false},  // beyond 32 bits
        {"small", 255, true},
        {"small", 256, false},
        {"small", -1, false},
        {"speed", 2, true},
        {"speed", 2.5, true},
        {"speed", true, false},
        {"alive", true, true},
        {"alive", 1, false},
        {"title", "tower", true},
        {"title", 5, false},
        {"items", {1, 2, 3}, true},
        {"items", "x", false},
        {"colour", 2, true},
        {"colour", "Blue", false},
        {"double", 8, true},
        {"double", "8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // A fresh record for each case keeps an accepted value from leaking into the next one.
        Record record;
        const engine::FieldInfo* field = info.FindField(c.field);
        ASSERT_NE(field, nullptr);
        const nlohmann::json before = field->Get(&record);
        EXPECT_EQ(field->Set(&record, c.value), c.accepted);
        // An accepted value must read back equal, and a refused one must leave the field as it
        // was. JSON numbers compare by value, so 2 equals the 2.0 read from the float field.
        EXPECT_EQ(field->Get(&record), c.accepted ? c.value : before);
    }
}

TEST(TypeRegistryTest, RefusesASecondRegistrationAndATakenName) {
    testing_support::LogCapture log;
    EXPECT_EQ(TypeRegistry::Register<Dog>(), nullptr);
    EXPECT_EQ(TypeRegistry::Register<Impostor>(
                  [](engine::TypeBuilder<Impostor>& type) { type.FullName("registry_test.Dog"); }),
              nullptr);
    // A refused registration leaves nothing behind, and the name still leads to Dog.
    EXPECT_EQ(TypeRegistry::Find<Impostor>(), nullptr);
    EXPECT_EQ(TypeRegistry::Find("registry_test.Dog")->CppType(), std::type_index(typeid(Dog)));
    // One error for each of the two refusals.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

}  // namespace

namespace {

TEST(TypeRegistryTest, ReferenceFieldsHoldHandlesAndHaveNoJsonValue) {
    testing_support::Harness h;
    const TypeInfo& mover = Info("TreeTest.Mover");
    const engine::FieldInfo* target = mover.FindField("target");
    const engine::FieldInfo* partner = mover.FindField("partner");
    const engine::FieldInfo* waypoints = mover.FindField("waypoints");
    ASSERT_NE(target, nullptr);
    ASSERT_NE(waypoints, nullptr);
    EXPECT_EQ(mover.FindField("speed")->Kind(), engine::FieldKind::Value);
    EXPECT_EQ(mover.FindField("speed")->ReferenceAccess(), nullptr);
    EXPECT_EQ(target->Kind(), engine::FieldKind::Reference);
    EXPECT_EQ(waypoints->Kind(), engine::FieldKind::ReferenceList);
    EXPECT_EQ(target->ReferenceAccess()->target, std::type_index(typeid(engine::SceneObject)));
    EXPECT_EQ(partner->ReferenceAccess()->target, std::type_index(typeid(tree_test::Mover)));

    engine::SceneObject* object = engine::SceneObject::Create("holder");
    auto* component = object->AddComponent<tree_test::Mover>();
    // A component of the wrong type for partner, used below to show that its handle is not
    // accepted.
    auto* other = object->AddComponent<tree_test::Derived>();
    component->target = object;
    component->waypoints = {object, nullptr};
    // The reference is set, but its JSON form is null all the same; a list gives one null for each
    // entry.
    EXPECT_TRUE(target->Get(component).is_null());
    EXPECT_EQ(waypoints->Get(component), nlohmann::json::parse("[null, null]"));
    // Null is the one JSON value shown to be accepted, and it clears the reference; a refused
    // number leaves the target in place.
    EXPECT_FALSE(target->Set(component, 1));
    EXPECT_TRUE(component->target);
    EXPECT_TRUE(target->Set(component, nullptr));
    EXPECT_FALSE(component->target);

    const engine::FieldInfo::References& access = *partner->ReferenceAccess();
    const engine::Handle mine = engine::detail::HandleOf(component);
    // A single reference uses the same access as a list, through a vector with one handle.
    access.set(component, std::vector<engine::Handle>{mine});
    EXPECT_EQ(component->partner.Get(), component);
    EXPECT_EQ(access.get(component), std::vector<engine::Handle>{mine});
    // A handle of a component of another type, or of nothing, is stored as null.
    access.set(component, std::vector<engine::Handle>{engine::detail::HandleOf(other)});
    EXPECT_FALSE(component->partner);
    // An empty handle keeps its place in the list, so the entries after it do not shift.
    waypoints->ReferenceAccess()->set(component,
                                      std::vector<engine::Handle>{{}, engine::detail::HandleOf(object)});
    ASSERT_EQ(component->waypoints.size(), 2u);
    EXPECT_FALSE(component->waypoints[0]);
    EXPECT_EQ(component->waypoints[1].Get(), object);
}

TEST(TypeRegistryTest, AllFieldsListsTheBasesFirstAndViewsTheObjectAsEach) {
    const TypeInfo& derived = Info("TreeTest.Derived");
    std::vector<std::string_view> names;
    for (const TypeInfo::FieldOf& field : derived.AllFields()) {
        names.push_back(field.field->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"baseValue", "own"}));
    // Each entry names the type that declared the field, here Base although the list was asked of
    // Derived.
    EXPECT_EQ(derived.AllFields().front().owner, &Info("TreeTest.Base"));

    TaggedDog dog;
    const TypeInfo& tagged = Info("registry_test.TaggedDog");
    // The Dog part lies behind Tagged, so the expected address differs from &dog; an unrelated
    // type gives null.
    EXPECT_EQ(tagged.ViewAs(&dog, typeid(Dog)), static_cast<Dog*>(&dog));
    EXPECT_EQ(tagged.ViewAs(&dog, typeid(TaggedDog)), &dog);
    EXPECT_EQ(tagged.ViewAs(&dog, typeid(Record)), nullptr);
}

// The kept list follows the registry: a base registered after its derived type (and after the list
// was first asked for) shows in it from then on.
TEST(TypeRegistryTest, AllFieldsTakesInABaseRegisteredLater) {
    using registry_test::LateBase;
    using registry_test::LateDerived;
    const auto names = [](const TypeInfo& type) {
        std::vector<std::string_view> out;
        for (const TypeInfo::FieldOf& field : type.AllFields()) {
            out.push_back(field.field->Name());
        }
        return out;
    };
    // Registering a type twice returns null, so no other test may register LateDerived or LateBase
    // in the same process.
    const TypeInfo* derived = TypeRegistry::Register<LateDerived>([](engine::TypeBuilder<LateDerived>& type) {
        type.Base<LateBase>().Field("own", &LateDerived::own);
    });
    ASSERT_NE(derived, nullptr);
    // This call also makes the registry build the list while the base is still unknown, which is
    // the state the later check needs.
    EXPECT_EQ(names(*derived), (std::vector<std::string_view>{"own"}));

    const TypeInfo* base = TypeRegistry::Register<LateBase>(
        [](engine::TypeBuilder<LateBase>& type) { type.Field("early", &LateBase::early); });
    ASSERT_NE(base, nullptr);
    // The same TypeInfo is asked again: the base's field now comes first, without registering
    // LateDerived anew.
    EXPECT_EQ(names(*derived), (std::vector<std::string_view>{"early", "own"}));
    EXPECT_EQ(derived->AllFields().front().owner, base);
}

}  // namespace
