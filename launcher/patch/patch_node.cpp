#include "launcher/patch/patch_node.h"

#include "platform/package/packages.h"

namespace Kivo {

PatchNode::~PatchNode() {
    for (const TaskHandle& routine : _routines) {
        routine.Stop();
    }
}

Package& PatchNode::CurrentPackage() const {
    return Packages::GetPackage(_machine->GetBlackboardValue<std::string>(PatchKeys::DefaultPackageName));
}

void PatchNode::Start(Task routine) {
    _routines.push_back(Tasks::Start(std::move(routine)));
}

} // namespace Kivo
