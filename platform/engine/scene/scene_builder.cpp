/*
 * Builds object trees from templates or from live originals in two stages. Add and AddCopy create
 * the objects and components at once, but only queue the binding of fields, since a field may
 * refer to an object that does not exist yet. Finish then runs the queue and makes the first
 * component calls. The queue holds pointers to the JSON, the originals and the builder itself, so
 * all of them must stay alive and in place until Finish returns.
 */
#include "platform/engine/scene/scene_builder.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/engine/core/log.h"
#include "platform/engine/core/type_name.h"
#include "platform/engine/data/format.h"
#include "platform/engine/scene/type_registry.h"

namespace Kivo {
namespace {

/// Null, with a warning, when the type is unknown; null, with the exception logged, when it cannot be made.
std::shared_ptr<Component> MakeComponent(const TypeInfo* type, std::string_view typeName,
                                         const SceneObject& object) {
    std::shared_ptr<Component> component;
    if (type && type->createComponent) {
        // When the factory throws, the component stays null and the caller skips it.
        RunLogged([&] { component = type->createComponent(); });
    } else {
        Debug::LogWarning(
            Format(R"(The component type "{}" on "{}" is unknown and is skipped)", typeName, object.Name()));
    }
    return component;
}

void BindFields(Component& component, const TypeInfo& type, const Json& fields) {
    ForEachMember(fields, [&](const std::string& name, const Json& value) {
        // These two were already read into the ComponentEntry and are not fields of the type.
        if (name == "type" || name == "enabled") {
            return;
        }
        // Caught for each member, so that one bad value does not keep the others from being bound.
        try {
            const auto field = std::ranges::find(type.fields, name, &FieldInfo::name);
            if (field == type.fields.end()) {
                throw JsonError("there is no such field");
            }
            field->bind(component, value);
        } catch (const JsonError& error) {
            Debug::LogWarning(Format(R"(Cannot bind {}.{} on "{}": {})", type.name, name,
                                     component.Owner()->Name(), error.what()));
        }
    });
}

} // namespace

static void ReadJson(const Json& json, ObjectTemplate::ComponentEntry& entry) {
    ReadMember(json, "type", entry.type);
    ReadMember(json, "enabled", entry.enabled);
    entry.fields = &json;
}

void ReadJson(const Json& json, ObjectTemplate& object) {
    ReadMember(json, "name", object.name);
    ReadMember(json, "active", object.active);
    ReadMember(json, "components", object.components);
    ReadMember(json, "children", object.children);
}

std::vector<ObjectTemplate> ReadSceneObjects(const Json& scene) {
    // The optional tells a missing list from an empty one: {"objects": []} is a valid scene
    // without objects, while {} throws.
    std::optional<std::vector<ObjectTemplate>> objects;
    ReadMember(scene, "objects", objects);
    if (!objects) {
        throw JsonError("a scene needs \"objects\"");
    }
    return std::move(*objects);
}

Ref<SceneObject> SceneBuilder::Add(const ObjectTemplate& source, const Ref<SceneObject>& parent) {
    Ref<SceneObject> object = SceneObject::Create(source.name, parent);
    object->_active = source.active;
    // Children go first so that their components precede the parent's in _components, the order in
    // which Finish makes its calls.
    for (const ObjectTemplate& child : source.children) {
        Add(child, object);
    }
    for (const auto& entry : source.components) {
        AddComponent(*object, entry);
    }
    return object;
}

Ref<SceneObject> SceneBuilder::AddCopy(const Ref<SceneObject>& original, const Ref<SceneObject>& parent) {
    // Taken before the copy is created, so that a copy placed below the original is not among the
    // children to be copied.
    const auto children = original->Children();
    Ref<SceneObject> copy = SceneObject::Create(original->Name(), parent);
    copy->_active = original->_active;
    copy->_layer = original->_layer;
    copy->_localPosition = original->_localPosition;
    copy->_localRotation = original->_localRotation;
    copy->_localScale = original->_localScale;
    // Recorded for the queued field copies, which look up here what a reference should lead to.
    _copies[original.Get()] = copy.Get();
    for (const Ref<SceneObject>& child : children) {
        AddCopy(child, copy);
    }
    for (const Ref<Component>& component : original->Components()) {
        AddComponentCopy(*copy, *component);
    }
    return copy;
}

// Three separate passes: OnCreate can rely on bound fields across the whole hierarchy, and
// OnEnable on every component having had OnCreate. Liveness also depends on the owner, so a
// component on an inactive object gets OnCreate but no OnEnable yet.
void SceneBuilder::Finish() {
    for (const auto& bind : _bindings) {
        RunLogged(bind);
    }
    for (const auto& component : _components) {
        component->Create();
    }
    for (const auto& component : _components) {
        component->UpdateLiveness();
    }
}

void SceneBuilder::AddComponent(SceneObject& object, const ObjectTemplate::ComponentEntry& entry) {
    const TypeInfo* type = TypeRegistry::Instance().FindType(entry.type);
    if (const auto component = MakeComponent(type, entry.type, object)) {
        Attach(object, component, entry.enabled);
        _bindings.emplace_back(
            [component, type, fields = entry.fields] { BindFields(*component, *type, *fields); });
    }
}

void SceneBuilder::AddComponentCopy(SceneObject& object, Component& original) {
    const TypeInfo* type = TypeRegistry::Instance().FindType(typeid(original));
    // An unregistered type has no TypeInfo to name it, so the warning takes the name from typeid.
    const auto copy = MakeComponent(type, type ? type->name : TypeName(typeid(original)), object);
    if (!copy) {
        return;
    }
    Attach(object, copy, original.Enabled());
    _copies[&original] = copy.get();
    _bindings.emplace_back([this, type, &original, copy] {
        const CloneMap toCopy = [this](Object* source) {
            // A reference to something copied leads to its copy; any other stays as it is. A
            // cloned button that refers to its own label gets the new label, but one that refers
            // to an object outside the original shares it.
            return _copies.contains(source) ? _copies[source] : source;
        };
        for (const FieldInfo& field : type->fields) {
            field.copy(original, *copy, toCopy);
        }
    });
}

// Sets the flag directly, without a liveness update, which is left to Finish. The list shares
// ownership, so a component that is destroyed by an earlier one's OnCreate is still valid to
// visit; its _destroying flag then makes Create do nothing.
void SceneBuilder::Attach(SceneObject& object, const std::shared_ptr<Component>& component, bool enabled) {
    component->_enabled = enabled;
    object.Attach(component);
    _components.push_back(component);
}

} // namespace Kivo
