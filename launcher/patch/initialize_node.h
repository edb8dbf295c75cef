#pragma once

#include <string>

#include "launcher/patch/patch_node.h"

namespace Kivo {

/// Opens the default package in the play mode that the blackboard names.
class FsmInitializePackage final : public PatchNode {
public:
    class RemoteServices final : public IRemoteAddresses {
    public:
        RemoteServices(std::string defaultHostServer, std::string fallbackHostServer);

        std::string GetRemoteMainURL(const std::string& fileName) const override;
        std::string GetRemoteFallbackURL(const std::string& fileName) const override;

    private:
        std::string _defaultHostServer;
        std::string _fallbackHostServer;
    };

    void OnEnter() override { Start(InitDefaultPackage()); }

private:
    Task InitDefaultPackage();
    PackageParameters ParametersFor(PlayMode playMode, const std::string& packageName) const;
    std::string GetHostServerURL() const;
};

} // namespace Kivo
