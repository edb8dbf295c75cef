#include "tests/support/elf_fixture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <link.h>

namespace Kivo::Testing {
namespace {

template <typename Field>
Field Get(const std::string& bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < sizeof(Field)) {
        throw std::out_of_range("The object ends before the field");
    }
    Field field;
    std::memcpy(&field, bytes.data() + at, sizeof(Field));
    return field;
}

template <typename Field>
void Set(std::string& bytes, std::size_t at, const Field& field) {
    std::memcpy(bytes.data() + at, &field, sizeof(Field));
}

} // namespace

ElfFixture::ElfFixture(std::string object) : _object(std::move(object)) {}

std::size_t ElfFixture::SegmentAt(std::uint32_t type) const {
    const auto header = Get<ElfW(Ehdr)>(_object, 0);
    for (std::size_t index = 0; index < header.e_phnum; ++index) {
        const std::size_t at = header.e_phoff + index * sizeof(ElfW(Phdr));
        if (Get<ElfW(Phdr)>(_object, at).p_type == type) {
            return at;
        }
    }
    throw std::invalid_argument("The object has no such segment");
}

std::string ElfFixture::CutShort() const {
    const auto header = Get<ElfW(Ehdr)>(_object, 0);
    std::size_t lastStart = 0;
    std::size_t lastEnd = 0;
    for (std::size_t index = 0; index < header.e_phnum; ++index) {
        const auto segment = Get<ElfW(Phdr)>(_object, header.e_phoff + index * sizeof(ElfW(Phdr)));
        if (segment.p_type == PT_LOAD && segment.p_offset >= lastStart) {
            lastStart = segment.p_offset;
            lastEnd = segment.p_offset + segment.p_filesz;
        }
    }
    const auto dynamic = Get<ElfW(Phdr)>(_object, SegmentAt(PT_DYNAMIC));
    const std::size_t start = std::max<std::size_t>(lastStart, dynamic.p_offset + dynamic.p_filesz);
    if (start >= lastEnd) {
        throw std::invalid_argument("The dynamic segment ends with the last loaded one");
    }
    return _object.substr(0, (start + lastEnd) / 2);
}

std::string ElfFixture::WithSegmentGrown(std::uint32_t type, std::uint64_t bytes) const {
    std::string object = _object;
    const std::size_t at = SegmentAt(type);
    auto segment = Get<ElfW(Phdr)>(object, at);
    segment.p_filesz = static_cast<decltype(segment.p_filesz)>(segment.p_filesz + bytes);
    segment.p_memsz = std::max(segment.p_memsz, segment.p_filesz);
    Set(object, at, segment);
    return object;
}

std::string ElfFixture::WithDynamic(std::int64_t tag, std::uint64_t value) const {
    std::string object = _object;
    const auto dynamic = Get<ElfW(Phdr)>(object, SegmentAt(PT_DYNAMIC));
    for (std::size_t at = dynamic.p_offset; at < dynamic.p_offset + dynamic.p_filesz;
         at += sizeof(ElfW(Dyn))) {
        auto entry = Get<ElfW(Dyn)>(object, at);
        if (entry.d_tag == tag) {
            entry.d_un.d_val = static_cast<decltype(entry.d_un.d_val)>(value);
            Set(object, at, entry);
            return object;
        }
    }
    throw std::invalid_argument("The object has no such dynamic entry");
}

} // namespace Kivo::Testing
