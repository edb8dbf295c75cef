/*
 * Finds described members by kind and name, in the type itself first and then along its bases, and
 * reads or calls them on an untyped object pointer.
 */
#include "platform/engine/scene/type_info.h"

#include <algorithm>

namespace Kivo {

const MemberInfo* MemberInfo::Inherited() const {
    // The search starts one base above the declaring type, so a member never finds itself.
    const TypeInfo* base = declaringType->Inherited();
    return base && kind != MemberKind::Field ? base->FindMember(kind, name) : nullptr;
}

const MemberInfo* TypeInfo::FindMember(MemberKind kind, std::string_view memberName) const {
    for (const MemberInfo& member : members) {
        if (member.kind == kind && member.name == memberName) {
            return &member;
        }
    }
    return base ? base->FindMember(kind, memberName) : nullptr;
}

bool TypeInfo::Implements(std::type_index interface) const {
    // A base class counts as implemented as well, but the type's own id does not.
    return std::ranges::find(interfaces, interface) != interfaces.end() ||
           (base && (base->id == interface || base->Implements(interface)));
}

std::any TypeInfo::Access(void* object, MemberKind kind, std::string_view memberName,
                          const CallArguments& arguments) const {
    const MemberInfo* member = FindMember(kind, memberName);
    if (!member) {
        return {};
    }
    // A base part may lie at another address within the object, and a void pointer cannot adjust
    // itself, so each step up needs its own cast.
    for (const TypeInfo* type = this; type != member->declaringType; type = type->Inherited()) {
        object = type->castToBase(object);
    }
    return member->access(object, arguments);
}

} // namespace Kivo
