#pragma once

#include <cstdint>
#include <string>

namespace Kivo::Testing {

/// Damages a shared object built for this machine, as a fixture of the loader needs it.
class ElfFixture {
public:
    explicit ElfFixture(std::string object);

    /// Ends inside the last loaded segment and past the dynamic segment, as a copy that stopped early.
    std::string CutShort() const;
    /// With the file size of the first segment of the type grown by that many bytes.
    std::string WithSegmentGrown(std::uint32_t type, std::uint64_t bytes) const;
    /// With the value of the first dynamic entry of the tag changed.
    std::string WithDynamic(std::int64_t tag, std::uint64_t value) const;

private:
    /// Where the first program header of the type starts in the file; throws when there is none.
    std::size_t SegmentAt(std::uint32_t type) const;

    std::string _object;
};

} // namespace Kivo::Testing
