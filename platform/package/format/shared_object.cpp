/*
 * Parses the bytes of an ELF file and decides whether the dynamic loader could map them and find a
 * given function by name. CheckSharedObject wraps the bytes in a short-lived ElfImage, whose Check
 * settles class and byte order first, since later reads of numbers depend on them. It then
 * collects the loaded segments, through which the addresses in the dynamic segment are resolved,
 * and looks the function up among the symbols. A structure that breaks the format is thrown as
 * Malformed and becomes a fault text inside Check. The image keeps only a view, so the caller's
 * bytes must stay valid during the call.
 */
#include "platform/package/format/shared_object.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

/// What keeps the file from being one that the loader could map.
class Malformed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The literal is split because a hexadecimal escape takes every hex digit that follows: unsplit,
// the "E" would become part of the number.
constexpr std::string_view Magic =
    "\x7F"
    "ELF";
constexpr std::size_t IdentSize = 16;
constexpr std::uint64_t SharedObject = 3;
constexpr std::uint64_t LoadSegment = 1;
constexpr std::uint64_t DynamicSegment = 2;
// A bit of a segment's flags, tested with a mask, whereas the two before it are whole values of a
// segment's type.
constexpr std::uint64_t ExecutableSegment = 1;
constexpr std::uint64_t EndTag = 0;
constexpr std::uint64_t HashTag = 4;
constexpr std::uint64_t StringTableTag = 5;
constexpr std::uint64_t SymbolTableTag = 6;
constexpr std::uint64_t StringTableSizeTag = 10;
constexpr std::uint64_t SymbolSizeTag = 11;
constexpr std::uint64_t GnuHashTag = 0x6ffffef5;
constexpr std::uint64_t VersionTableTag = 0x6ffffff0;
constexpr std::uint64_t FlagsTag = 0x6ffffffb;
/// Of FlagsTag: the loader refuses to open such a file as a library.
constexpr std::uint64_t ExecutableFlag = 0x08000000;
constexpr std::uint64_t UndefinedSection = 0;
// A symbol's info byte has its binding in the upper four bits and its type in the lower four, so
// 0x12 is a global function.
constexpr unsigned GlobalBinding = 1;
constexpr unsigned WeakBinding = 2;
constexpr unsigned UniqueBinding = 10;
constexpr unsigned DefaultVisibility = 0;
constexpr unsigned ProtectedVisibility = 3;
constexpr unsigned NoType = 0;
constexpr unsigned FunctionType = 2;
constexpr unsigned IndirectFunctionType = 10;
/// A symbol's entry in the version table: below this index it has no version of its own.
constexpr std::uint64_t FirstVersion = 2;
/// Of that entry: a lookup by name alone never finds the symbol.
constexpr std::uint64_t HiddenVersion = 0x8000;

/// Where the fields are in each class; the rest of the format is the same for both.
struct Layout {
    // The width in bytes of an address or offset, and of each half of a dynamic entry.
    std::size_t word;
    std::size_t headerSize;
    // Names that end in "At" are byte offsets from the start of their own record: the file header,
    // a program header or a symbol.
    std::size_t programHeadersAt;
    std::size_t programHeaderSizeAt;
    std::size_t programHeaderCountAt;
    std::size_t programHeaderSize;
    std::size_t segmentFlagsAt;
    std::size_t segmentOffsetAt;
    std::size_t segmentAddressAt;
    std::size_t segmentFileSizeAt;
    std::size_t segmentMemorySizeAt;
    std::size_t symbolSize;
    std::size_t symbolValueAt;
    std::size_t symbolInfoAt;
    std::size_t symbolOtherAt;
    std::size_t symbolSectionAt;
};

// The values are matched to the fields by position, so a field added to or moved in Layout must
// change in both tables.
constexpr Layout Elf32{4, 52, 28, 42, 44, 32, 24, 4, 8, 16, 20, 16, 4, 12, 13, 14};
constexpr Layout Elf64{8, 64, 32, 54, 56, 56, 4, 8, 16, 32, 40, 24, 8, 4, 5, 6};

// Numbers are held in 64 bits for both classes. The memory size may exceed the file size; the
// loader fills that rest with zeros, so At serves only the file's part while InCode accepts the
// whole.
struct Segment {
    std::uint64_t offset;
    std::uint64_t address;
    std::uint64_t fileSize;
    std::uint64_t memorySize;
    bool executable;
};

// Fills the gap in "is ..., not a shared object". Type 3 does not get here, as Check calls this
// for other types only.
std::string KindOf(std::uint64_t type) {
    switch (type) {
        case 1: return "a relocatable object";
        case 2: return "an executable";
        case 4: return "a core dump";
        default: return Format("an ELF file of type {}", type);
    }
}

// Leaves the mapped size at its default of zero, as the result promises for a fault.
SharedObjectCheck Fault(std::string fault) {
    return {.fault = std::move(fault)};
}

// Good for one Check: that call sets the layout and byte order, then appends the segments, and the
// private methods rely on this order.
class ElfImage {
public:
    explicit ElfImage(std::string_view bytes) : _bytes(bytes) {}

    SharedObjectCheck Check(std::string_view function) {
        // The size test also covers the reads of bytes 4 and 5 below.
        if (_bytes.size() < IdentSize || !_bytes.starts_with(Magic)) {
            return Fault("is not an ELF file");
        }
        const auto elfClass = static_cast<unsigned char>(_bytes[4]);
        const auto byteOrder = static_cast<unsigned char>(_bytes[5]);
        if (elfClass != 1 && elfClass != 2) {
            return Fault(Format("is an ELF file of an unknown class, {}", elfClass));
        }
        if (byteOrder != 1 && byteOrder != 2) {
            return Fault(Format("is an ELF file of an unknown byte order, {}", byteOrder));
        }
        // Must be set before the first call of Number or Word, which read through them.
        _layout = elfClass == 1 ? &Elf32 : &Elf64;
        _bigEndian = byteOrder == 2;
        try {
            // The length needed depends on the class, 52 or 64 bytes, so a 60-byte file can pass
            // here as 32-bit but not as 64-bit.
            const std::string_view header = Bytes(0, _layout->headerSize, "header");
            if (const std::uint64_t type = Number(header, 16, 2); type != SharedObject) {
                return Fault(Format("is {}, not a shared object", KindOf(type)));
            }
            ReadSegments(header);
            if (!_dynamic) {
                return Fault("is a shared object without a dynamic segment, which holds its symbols");
            }
            if (std::optional<std::string> fault = WhyNotCallable(function)) {
                return Fault(std::move(*fault));
            }
        } catch (const Malformed& error) {
            return Fault(Format("is a malformed ELF file: {}", error.what()));
        }
        // Gaps between segments count too: one at 0 of 0x1000 bytes and one at 0x2000 of 0x500
        // bytes give 0x2500. ReadSegments has ensured that there is a segment and that no sum here
        // wraps.
        std::uint64_t lowest = std::numeric_limits<std::uint64_t>::max();
        std::uint64_t end = 0;
        for (const Segment& segment : _loaded) {
            lowest = std::min(lowest, segment.address);
            end = std::max(end, segment.address + segment.memorySize);
        }
        return {.mappedSize = end - lowest};
    }

private:
    /// Throws Malformed for bytes that the file does not have.
    std::string_view Bytes(std::uint64_t offset, std::uint64_t count, std::string_view what) const {
        const std::uint64_t length = _bytes.size();
        // Tested before the addition, because a wrapped sum would look small and pass the next
        // test.
        if (count > std::numeric_limits<std::uint64_t>::max() - offset) {
            throw Malformed(Format("it ends before its {}", what));
        }
        if (offset + count > length) {
            throw Malformed(Format("it ends at byte {}, before the end of its {} at byte {}", length, what,
                                   offset + count));
        }
        return _bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    }

    /// What the loader finds at the address once the file is mapped. Throws Malformed unless it all comes
    /// from the bytes of one loaded segment.
    std::string_view At(std::uint64_t address, std::uint64_t count, std::string_view what) const {
        // An empty range needs no segment, so a table without entries is not a fault by itself.
        if (count == 0) {
            return {};
        }
        for (const Segment& segment : _loaded) {
            // Compares differences, so that no sum can wrap. With a segment at 0x1000 of 0x200
            // file bytes, address 0x1100 leaves room for 0x100 bytes; asking for 0x101 fails.
            if (address >= segment.address && address - segment.address < segment.fileSize &&
                count <= segment.fileSize - (address - segment.address)) {
                // Needs no bounds test of its own, since ReadSegments checks a segment against the
                // file before it stores it.
                return _bytes.substr(static_cast<std::size_t>(segment.offset + (address - segment.address)),
                                     static_cast<std::size_t>(count));
            }
        }
        throw Malformed(Format("its {} lies outside its loaded segments", what));
    }

    // Takes the most significant byte first, walking backwards through little-endian input: the
    // bytes 34 12 give 0x12, then 0x1234. It does not check the range, so callers must pass a view
    // that holds `at + width` bytes.
    std::uint64_t Number(std::string_view bytes, std::size_t at, std::size_t width) const {
        std::uint64_t number = 0;
        for (std::size_t index = 0; index < width; ++index) {
            const auto byte =
                static_cast<unsigned char>(bytes[at + (_bigEndian ? index : width - 1 - index)]);
            number = number << 8 | byte;
        }
        return number;
    }

    std::uint64_t Word(std::string_view bytes, std::size_t at) const {
        return Number(bytes, at, _layout->word);
    }

    // Fills _loaded and _dynamic. It must run before anything calls At or InCode, which search
    // _loaded.
    void ReadSegments(std::string_view header) {
        const std::uint64_t count = Number(header, _layout->programHeaderCountAt, 2);
        // The size only matters when there are headers. Any other size would make the fixed stride
        // below land in the middle of a record.
        if (count > 0 && Number(header, _layout->programHeaderSizeAt, 2) != _layout->programHeaderSize) {
            throw Malformed("its program headers have an unknown size");
        }
        const std::size_t size = _layout->programHeaderSize;
        // The count is a 16-bit field, so its product with the header size stays far below
        // overflow.
        const std::string_view headers =
            Bytes(Word(header, _layout->programHeadersAt), count * size, "program headers");
        // The end of the address space of the file's class.
        const std::uint64_t top =
            _layout->word == 4 ? std::uint64_t{1} << 32 : std::numeric_limits<std::uint64_t>::max();
        for (std::size_t at = 0; at < headers.size(); at += size) {
            const Segment segment{
                Word(headers, at + _layout->segmentOffsetAt), Word(headers, at + _layout->segmentAddressAt),
                Word(headers, at + _layout->segmentFileSizeAt),
                Word(headers, at + _layout->segmentMemorySizeAt),
                (Number(headers, at + _layout->segmentFlagsAt, 4) & ExecutableSegment) != 0};
            const std::uint64_t type = Number(headers, at, 4);
            if (type == LoadSegment) {
                // A mapped page past the end of the file faults when it is touched, inside the loader.
                Bytes(segment.offset, segment.fileSize, "loaded segments");
                // In a 32-bit file, address 0xFFFFF000 with 0x1000 bytes ends exactly at the top
                // and passes; one byte more is refused. This keeps the sum of address and size in
                // Check from wrapping.
                if (segment.memorySize > top - segment.address) {
                    throw Malformed("its loaded segments reach past the end of the address space");
                }
                _loaded.push_back(segment);
            } else if (type == DynamicSegment && !_dynamic) {
                // The first dynamic segment wins. Its range is tested later, when WhyNotCallable
                // reads it through At.
                _dynamic = segment;
            }
        }
        // Check relies on this when it subtracts the lowest address from the end.
        if (_loaded.empty()) {
            throw Malformed("it has no loaded segment");
        }
    }

    /// Whether the address lies in a segment that is mapped as code.
    bool InCode(std::uint64_t address) const {
        return std::any_of(_loaded.begin(), _loaded.end(), [address](const Segment& segment) {
            return segment.executable && address >= segment.address &&
                   address - segment.address < segment.memorySize;
        });
    }

    /// The first symbol and the one after the last among those that a lookup by name can find. With a GNU
    /// hash table, which the loader prefers, the symbols before its first hashed one are not found.
    std::pair<std::uint64_t, std::uint64_t> FindableSymbols(std::optional<std::uint64_t> hash,
                                                            std::optional<std::uint64_t> gnuHash) const {
        if (gnuHash) {
            // The head is four 32-bit numbers: the bucket count, the first hashed symbol, the
            // number of Bloom filter words, and a shift that is not needed here. The buckets
            // follow the filter, so with two words in a 64-bit file they start 32 bytes into the
            // table.
            const std::string_view head = At(*gnuHash, 16, "GNU hash table");
            const std::uint64_t bucketCount = Number(head, 0, 4);
            const std::uint64_t first = Number(head, 4, 4);
            const std::uint64_t bucketsAt = *gnuHash + 16 + Number(head, 8, 4) * _layout->word;
            const std::string_view buckets = At(bucketsAt, bucketCount * 4, "GNU hash table");
            // A bucket holds the index of its chain's first symbol, or zero when empty, so the
            // highest one starts the chain that reaches the last symbol.
            std::uint64_t last = 0;
            for (std::size_t at = 0; at < buckets.size(); at += 4) {
                last = std::max(last, Number(buckets, at, 4));
            }
            // With empty buckets only, nothing is hashed. Returning here also keeps `last - first`
            // below from wrapping.
            if (last < first) {
                return {first, first};
            }
            // Each chain ends with an odd hash; the last bucket's chain ends at the last symbol.
            const std::uint64_t chainsAt = bucketsAt + bucketCount * 4;
            // Chain entry 0 belongs to symbol `first`. With first 5 and highest bucket 9, entry 4
            // is read; if it is even and entry 5 is odd, the result is 5 to 11. A chain without an
            // end runs out of the segment, where At throws.
            while ((Number(At(chainsAt + (last - first) * 4, 4, "GNU hash table"), 0, 4) & 1) == 0) {
                ++last;
            }
            return {first, last + 1};
        }
        if (hash) {
            // The second number of this table is its chain count, which equals the number of
            // symbols; the dynamic segment does not state that number.
            return {0, Number(At(*hash + 4, 4, "hash table"), 0, 4)};
        }
        throw Malformed("it has no hash table, by which the loader finds its symbols");
    }

    // Returns nothing when the function can be called, or else the end of a sentence about the
    // file. Tables that cannot be read throw Malformed instead.
    std::optional<std::string> WhyNotCallable(std::string_view function) const {
        std::optional<std::uint64_t> strings, symbols, stringsSize, hash, gnuHash, versions;
        std::uint64_t symbolSize = _layout->symbolSize;
        std::uint64_t flags = 0;
        const std::size_t entry = 2 * _layout->word;
        // Rounded down to whole entries, so that the loop never reads a partial one: in a 64-bit
        // file, 40 bytes become 32, which is two entries.
        const std::string_view dynamic =
            At(_dynamic->address, _dynamic->fileSize / entry * entry, "dynamic segment");
        for (std::size_t at = 0; at < dynamic.size(); at += entry) {
            const std::uint64_t tag = Word(dynamic, at);
            const std::uint64_t value = Word(dynamic, at + _layout->word);
            if (tag == EndTag) {
                break;
            }
            // When a tag is repeated, its last value counts. The symbol size starts at the
            // expected one, so a file that omits the tag passes the test below.
            switch (tag) {
                case StringTableTag: strings = value; break;
                case SymbolTableTag: symbols = value; break;
                case StringTableSizeTag: stringsSize = value; break;
                case SymbolSizeTag: symbolSize = value; break;
                case HashTag: hash = value; break;
                case GnuHashTag: gnuHash = value; break;
                case VersionTableTag: versions = value; break;
                case FlagsTag: flags = value; break;
                default: break;
            }
        }
        // A position-independent executable, which may export its symbols as a library does.
        if ((flags & ExecutableFlag) != 0) {
            return "is an executable, not a shared object";
        }
        if (!strings || !symbols || !stringsSize) {
            throw Malformed("it has no dynamic symbol table");
        }
        if (symbolSize != _layout->symbolSize) {
            throw Malformed("its symbols have an unknown size");
        }
        const auto [first, end] = FindableSymbols(hash, gnuHash);
        const std::string_view names = At(*strings, *stringsSize, "string table");
        const std::size_t size = _layout->symbolSize;
        // Starts at the first findable symbol, so offset `at` belongs to symbol `first + at /
        // size`, not to `at / size`.
        const std::string_view table = At(*symbols + first * size, (end - first) * size, "symbol table");

        // As the loader looks a name up: the first definition without a version of its own, or else the
        // only one under a version that is not hidden.
        std::optional<std::size_t> found;
        std::optional<std::size_t> versioned;
        std::size_t visibleVersions = 0;
        bool anyVersion = false;
        for (std::size_t at = 0; at < table.size() && !found; at += size) {
            const auto name = static_cast<std::size_t>(Number(table, at, 4));
            // The bounds test must come first, as substr throws for a start beyond the end. A name
            // without a closing zero runs to the end of the table.
            if (name >= names.size() || names.substr(name, names.find('\0', name) - name) != function) {
                continue;
            }
            const auto info = static_cast<unsigned>(Number(table, at + _layout->symbolInfoAt, 1));
            const auto visibility = static_cast<unsigned>(Number(table, at + _layout->symbolOtherAt, 1)) & 3;
            const unsigned binding = info >> 4;
            // An undefined symbol is one the file imports. Local symbols, and those with hidden or
            // internal visibility, are not offered to other files, so the search goes on past
            // them.
            if (Number(table, at + _layout->symbolSectionAt, 2) == UndefinedSection ||
                (binding != GlobalBinding && binding != WeakBinding && binding != UniqueBinding) ||
                (visibility != DefaultVisibility && visibility != ProtectedVisibility)) {
                continue;
            }
            if (versions) {
                // The version table runs parallel to the whole symbol table with two bytes for
                // each symbol. With first 5 and the third entry here, the index is 7 and its
                // version is at byte 14.
                const std::uint64_t index = first + at / size;
                const std::uint64_t version = Number(At(*versions + index * 2, 2, "version table"), 0, 2);
                // Without the hidden bit, 0x8003 and 0x0003 are both version 3; both set
                // anyVersion, but only the second counts as visible.
                if ((version & ~HiddenVersion) >= FirstVersion) {
                    anyVersion = true;
                    // Remembers the first visible version but counts them all, so that two of them
                    // leave the choice open and the lookup fails.
                    if ((version & HiddenVersion) == 0 && visibleVersions++ == 0) {
                        versioned = at;
                    }
                    // Goes on searching, because a later definition without a version takes
                    // precedence.
                    continue;
                }
            }
            found = at;
        }
        if (!found && visibleVersions == 1) {
            found = versioned;
        }
        if (!found) {
            return anyVersion ? Format(
                                    "exports {} only under a version that is not its default, which the "
                                    "loader does not find by name",
                                    function)
                              : Format("does not export {}", function);
        }
        // A symbol without a type, as hand-written assembly often leaves it, is judged by whether
        // its address lies in code. An indirect function counts as a function, since the loader
        // resolves it to one.
        const unsigned type = static_cast<unsigned>(Number(table, *found + _layout->symbolInfoAt, 1)) & 0xF;
        if (type == FunctionType || type == IndirectFunctionType ||
            (type == NoType && InCode(Word(table, *found + _layout->symbolValueAt)))) {
            return std::nullopt;
        }
        return Format("exports {} as data, not as a function", function);
    }

    std::string_view _bytes;
    const Layout* _layout = nullptr;
    bool _bigEndian = false;
    std::vector<Segment> _loaded;
    std::optional<Segment> _dynamic;
};

} // namespace

SharedObjectCheck CheckSharedObject(std::string_view bytes, std::string_view function) {
    return ElfImage(bytes).Check(function);
}

} // namespace Kivo
