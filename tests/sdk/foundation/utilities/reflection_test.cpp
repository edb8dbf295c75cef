/*
 * Describes a few small types by hand, registers them in the assembly "Gameplay" and checks that
 * members can be called and read by name. Results travel as std::any, which stays empty for a void
 * method or an unknown member, while wrong arguments throw. Objects are looked up by their
 * run-time type, and a type's own description is joined by that of its base. The last test runs
 * without the registration, to see what lookups do before the assembly exists.
 */
#include "sdk/foundation/utilities/reflection.h"

#include "platform/engine/scene/scene.h"
#include "tests/support/app_test.h"

namespace Kivo {
namespace {

using namespace ReflectionExtension;

// Carries a text, so a test can tell whether the attribute found came from the type or from the
// field.
struct Saved {
    std::string key;
};
struct Cheat {};

struct IHealable {
    virtual ~IHealable() = default;
    virtual void Heal(int amount) = 0;
};

struct Creature : Component, IHealable {
    static void Describe(TypeBuilder<Creature>& type) {
        type.Implements<IHealable>().Attribute(Saved{"creature"});
        // Both fields are registered alike and are public in C++, yet lookup by name does not
        // reach _secret.
        type.Field("health", &Creature::health, Saved{"hp"}).Field("_secret", &Creature::_secret);
        type.Method("Heal", &Creature::Heal, Cheat{});
    }
    void Heal(int amount) override { health += amount; }

    int health = 10;
    int _secret = 0;
};

/// Comes first in a Hero, so that the described base does not start at the object's address.
struct Bag {
    // The virtual destructor makes the type polymorphic, so the run-time type can be found through
    // a Bag reference.
    virtual ~Bag() = default;
    std::vector<std::string> items{"rope", "lamp"};
};

struct Hero final : Bag, Creature {
    static void Describe(TypeBuilder<Hero>& type) {
        // Base links to Creature's description, which supplies health. Heal is described anew
        // without the Cheat attribute, which the attribute test relies on.
        type.Base<Creature>().Method("Heal", &Hero::Heal).Method("Greet", &Hero::Greet);
        type.Property("Item", &Hero::Item);
    }
    // Adds double the amount, so a result of 16 instead of 13 proves that the override ran.
    void Heal(int amount) override { health += 2 * amount; }
    std::string Greet(std::string_view word, const std::string& name) const {
        return std::string(word) + name;
    }
    const std::string& Item(int index) const { return items.at(index); }
};

/// Describes nothing itself.
struct Orc final : Creature {};

struct Point {
    static void Describe(TypeBuilder<Point>& type) { type.Field("x", &Point::x); }
    // A default other than 0 tells a constructed Point from a zeroed one.
    int x = 4;
};

class ReflectionTest : public Testing::AppTest {
protected:
    void OnStarted() override {
        Assembly& gameplay = TypeRegistry::Instance().GetOrAddAssembly("Gameplay");
        gameplay.Add<Hero>("Game.Hero");
        gameplay.Add<Orc>("Game.Orc");
        gameplay.Add<Point>("Game.Point");
    }

    // An unknown name yields null and is dereferenced here, so only registered names may be
    // passed.
    static const TypeInfo& Type(std::string_view name) { return *AssemblyUtil::GetDefaultAssemblyType(name); }
};

TEST_F(ReflectionTest, ReachesPublicMembersOfTheRunTimeTypeAndItsBase) {
    // The reference has the base type on purpose: Greet and Item are found only through the
    // object's run-time type.
    const Ref<Component> hero = SceneObject::Create("hero")->AddComponent<Hero>();

    // A void method gives an empty result. Healing by 3 takes health from 10 to 10+2*3 = 16.
    EXPECT_FALSE(InvokeByReflect(hero, "Heal", 3).has_value());
    EXPECT_EQ(std::any_cast<int>(GetFieldByReflect(hero, "health")), 16);
    EXPECT_EQ(std::any_cast<std::string>(InvokeByReflect(*hero, "Greet", "Hello ", "Ada")), "Hello Ada");
    EXPECT_EQ(std::any_cast<std::string>(GetPropertyByReflect(hero.Get(), "Item", 1)), "lamp");
    EXPECT_EQ(std::any_cast<int>(GetFieldByReflect(Point{7}, "x")), 7);

    EXPECT_FALSE(InvokeByReflect(hero, "Fly").has_value());
    EXPECT_FALSE(GetFieldByReflect(hero, "_secret").has_value());
    // Fields and properties are looked up separately, so the field health is no property. Bag has
    // no description at all, which also gives an empty result.
    EXPECT_FALSE(GetPropertyByReflect(hero, "health").has_value());
    EXPECT_FALSE(GetFieldByReflect(Bag(), "items").has_value());
}

TEST_F(ReflectionTest, ATypeWithoutADescriptionHasThatOfItsBase) {
    const Ref<Orc> orc = SceneObject::Create("orc")->AddComponent<Orc>();
    InvokeByReflect(orc, "Heal", 3);
    EXPECT_EQ(std::any_cast<int>(GetFieldByReflect(orc, "health")), 13);
    // The copy has 13 and not the initial 10, so the inherited field was carried over.
    EXPECT_EQ(Scene::Clone(orc->Owner())->GetComponent<Orc>()->health, 13);
    EXPECT_TRUE(OOPExtension::ImplementsInterface<IHealable>(Type("Game.Orc")));
}

TEST_F(ReflectionTest, ThrowsForWrongArgumentsAndAbsentObjects) {
    const Ref<Hero> hero = SceneObject::Create("hero")->AddComponent<Hero>();
    // Too few, too many and unconvertible arguments are all refused, unlike an unknown name, which
    // just gives nothing.
    EXPECT_THROW(InvokeByReflect(hero, "Heal"), std::invalid_argument);
    EXPECT_THROW(InvokeByReflect(hero, "Heal", 1, 2), std::invalid_argument);
    EXPECT_THROW(InvokeByReflect(hero, "Heal", "much"), std::invalid_argument);
    hero->Destroy();
    EXPECT_THROW(GetFieldByReflect(hero, "health"), std::logic_error);
}

TEST_F(ReflectionTest, AttributesAreInheritedOnRequest) {
    const TypeInfo& hero = Type("Game.Hero");
    // Hero has no attribute of its own; only the search that includes bases finds Creature's.
    EXPECT_EQ(GetFirstAttribute<Saved>(hero), nullptr);
    EXPECT_EQ(GetFirstAttribute<Saved>(hero, true)->key, "creature");
    EXPECT_EQ(GetFirstAttribute<Saved>(*hero.FindMember(MemberKind::Field, "health"))->key, "hp");

    const MemberInfo& heal = *hero.FindMember(MemberKind::Method, "Heal");
    EXPECT_FALSE(HasAttribute(heal, typeid(Cheat)));
    // The inherited search goes on to Creature's Heal, which has Cheat. It does not spill over to
    // the type's attributes, so Saved is not found.
    EXPECT_TRUE(HasAttribute(heal, typeid(Cheat), true));
    EXPECT_FALSE(HasAttribute(heal, typeid(Saved), true));
}

TEST_F(ReflectionTest, TellsInterfacesAndValueTypesFromOtherClasses) {
    using OOPExtension::ImplementsInterface;
    const Hero hero;
    EXPECT_TRUE(ImplementsInterface<IHealable>(Type("Game.Hero")));
    // Bag knows nothing of the interface, so the answer must come from the run-time type.
    EXPECT_TRUE(ImplementsInterface<IHealable>(static_cast<const Bag&>(hero)));
    EXPECT_FALSE(ImplementsInterface<IHealable>(&Type("Game.Point")));
    EXPECT_FALSE(ImplementsInterface<IHealable>(Bag()));
    // Creature is a base class of Hero but not an interface, so it does not count.
    EXPECT_FALSE(ImplementsInterface<Creature>(Type("Game.Hero")));
    EXPECT_FALSE(ImplementsInterface<Creature>(hero));

    // A value type defaults to a constructed object, a component class to nothing.
    EXPECT_EQ(std::any_cast<Point>(TypeEx::DefaultForType(Type("Game.Point"))).x, 4);
    EXPECT_FALSE(TypeEx::DefaultForType(Type("Game.Hero")).has_value());
    // The bare class name is returned, not the registered "Game.Hero".
    EXPECT_EQ(GenericUtil::GetTypeName<Hero>(), "Hero");
}

using AssemblyUtilTest = Testing::AppTest;

TEST_F(AssemblyUtilTest, FindsOnlyTheGameplaysAssembly) {
    // The name only begins like the one sought, so it must not be taken for it.
    TypeRegistry::Instance().GetOrAddAssembly("GameplayTools");
    EXPECT_EQ(GetAssemblyScript(), nullptr);
    // A missing assembly throws, whereas a type missing from an existing assembly gives null
    // below.
    EXPECT_THROW(AssemblyUtil::GetDefaultAssemblyType("Button"), std::logic_error);

    const Assembly& gameplay = TypeRegistry::Instance().GetOrAddAssembly("Gameplay");
    EXPECT_EQ(GetAssemblyScript(), &gameplay);
    EXPECT_EQ(GetAssemblyScriptEditor(), nullptr);
    EXPECT_EQ(AssemblyUtil::GetDefaultAssemblyType("Button"), nullptr);
}

} // namespace
} // namespace Kivo
