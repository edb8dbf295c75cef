#pragma once

#include "launcher/patch/patch_node.h"

namespace Kivo {

/// Finds the files that the device lacks. Their download starts unasked, whatever its size.
class FsmCreatePackageDownloader final : public PatchNode {
public:
    void OnEnter() override { CreateDownloader(); }

private:
    void CreateDownloader();
};

/// Runs the downloader on the blackboard, and turns its callbacks into patch messages.
class FsmDownloadPackageFiles final : public PatchNode {
public:
    void OnEnter() override;

private:
    Task BeginDownload();
};

class FsmDownloadPackageOver final : public PatchNode {
public:
    void OnEnter() override;
};

} // namespace Kivo
