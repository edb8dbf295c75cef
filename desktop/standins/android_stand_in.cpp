#include "desktop/standins/android_stand_in.h"

#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

/// Plays the activity, its content resolver and the system's classes.
class AndroidSystemStandIn final : public AndroidClassStandIn {
public:
    AndroidSystemStandIn() : AndroidClassStandIn("android") {}

private:
    AndroidValue Invoke(std::string_view member, const AndroidArguments& arguments) override {
        if (member == "SDK_INT") {
            return IntSetting("SDK_INT", 34);
        }
        if (member == "getContentResolver") {
            return New();
        }
        // Argument 0 is the content resolver and is not looked at. Any other key ends in
        // NoSuchMember.
        if (member == "getString" && Argument(arguments, 1).As<std::string>() == "android_id") {
            return TextSetting("android_id", "5a17d0c0ffee0001");
        }
        if (member == "get") {
            // Held in a local because the pointer from Find points into it.
            const ValueMap properties = MapSetting("properties");
            const Value* property = properties.Find(Argument(arguments, 0).As<std::string>());
            // A property that is not set gives empty text, not an error.
            return property ? property->ToString() : "";
        }
        NoSuchMember(member);
    }
};

} // namespace

std::shared_ptr<IAndroidObject> AndroidClassStandIn::New() {
    return shared_from_this();
}

AndroidValue AndroidClassStandIn::Call(std::string_view method, const AndroidArguments& arguments) {
    // Tested before Invoke, so a failing call leaves no journal entry of the subclass and no
    // change of its state.
    if (IsToFail(method)) {
        throw AndroidError(FailureText(method));
    }
    return Invoke(method, arguments);
}

AndroidValue AndroidClassStandIn::CallStatic(std::string_view method, const AndroidArguments& arguments) {
    return Call(method, arguments);
}

AndroidValue AndroidClassStandIn::GetStatic(std::string_view field) {
    // Invoke sees a field as a call without arguments, so a field and a method of the same name
    // cannot be told apart.
    return Call(field, {});
}

void AndroidClassStandIn::NoSuchMember(std::string_view member) const {
    throw AndroidError(Format("The stand-in for {} has no member {}", Name(), member));
}

const AndroidValue& AndroidClassStandIn::Argument(const AndroidArguments& arguments, std::size_t index) {
    if (index >= arguments.size()) {
        throw AndroidError(Format("The call has no argument {}", index));
    }
    return arguments[index];
}

AndroidBridgeStandIn::AndroidBridgeStandIn() : _system(std::make_shared<AndroidSystemStandIn>()) {
    for (const char* name :
         {"android.os.Build$VERSION", "android.os.SystemProperties", "android.provider.Settings$Secure"}) {
        AddClass(name, _system);
    }
}

void AndroidBridgeStandIn::AddClass(std::string name, std::shared_ptr<AndroidClassStandIn> standIn) {
    _classes.insert_or_assign(std::move(name), std::move(standIn));
}

std::shared_ptr<IAndroidClass> AndroidBridgeStandIn::FindClass(std::string_view name) {
    const auto entry = _classes.find(name);
    // Read at each lookup. With "missing" set for "android", all three system classes vanish, but
    // CurrentActivity still answers.
    if (entry == _classes.end() || entry->second->FlagSetting("missing", false)) {
        throw AndroidError(Format("There is no class {}", name));
    }
    return entry->second;
}

std::shared_ptr<IAndroidObject> AndroidBridgeStandIn::CurrentActivity() {
    return _system;
}

} // namespace Kivo
