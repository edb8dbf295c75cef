#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kivo {

/// The user's group in one A/B test, read from a remote value such as `{"kivo_ab_shop": "B"}`.
struct ABParamData {
    static constexpr std::size_t PARAM_NAME_LENGTH = 23;

    /// Absent when no key begins with "kivo_ab", and, with a crash report, when it is no JSON object.
    static std::optional<ABParamData> Parse(std::string_view value);
    /// The user-property name of an A/B key: "kivo_ab_shop" gives "ab_shop".
    static std::string GetItemKey(std::string_view raw);

    std::string ToString() const;

    std::string id;
    std::string group;
    /// The whole remote value.
    std::string value;
};

/// Reports the A/B groups in the remote configuration to the publisher's agent. Main thread.
class ABTestManager {
public:
    static constexpr std::string_view Version = "1.0.2";

    /// Call after each remote fetch. An agent that has not started drops the groups. Never throws.
    static void Init();
    /// A debugging aid: logs how one remote value reads.
    static void TestConfig(std::string_view json);

private:
    void Setup();
    void AddParam(std::string_view value);

    std::vector<ABParamData> _params;
};

} // namespace Kivo
