/*
 * Answers whether a lookup by name would find a symbol, by following an ELF file's own tables. The
 * identification bytes choose a layout and a byte order, on which the decoding of every later
 * number depends. Program headers then give the loaded segments and the dynamic segment, whose
 * entries hold the addresses of the strings, symbols and hash tables. Those addresses become file
 * offsets through the loaded segments. A broken format raises NotLoadable internally and comes out
 * as a reason in words, while other exceptions reach the caller.
 */
#include "tools/pack/elf_exports.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/engine/data/format.h"
#include "platform/package/format/stream.h"

namespace Kivo::Pack {
namespace {

namespace fs = std::filesystem;

/// What keeps the file from being a shared object that the loader could use.
class NotLoadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The literal is split because a hex escape swallows every hex digit after it, and E is one.
constexpr std::string_view Magic =
    "\x7F"
    "ELF";
// These bytes have the same meaning in both classes, so they can be read before the class is
// known.
constexpr std::size_t IdentSize = 16;
constexpr std::uint64_t SharedObject = 3;
constexpr std::uint64_t LoadSegment = 1;
constexpr std::uint64_t DynamicSegment = 2;
constexpr std::uint64_t EndTag = 0;
constexpr std::uint64_t HashTag = 4;
constexpr std::uint64_t StringTableTag = 5;
constexpr std::uint64_t SymbolTableTag = 6;
constexpr std::uint64_t StringTableSizeTag = 10;
constexpr std::uint64_t SymbolSizeTag = 11;
constexpr std::uint64_t GnuHashTag = 0x6ffffef5;
constexpr std::uint64_t UndefinedSection = 0;
constexpr unsigned GlobalBinding = 1;
constexpr unsigned WeakBinding = 2;
constexpr unsigned UniqueBinding = 10;
constexpr unsigned DefaultVisibility = 0;
constexpr unsigned ProtectedVisibility = 3;

/// Where the fields are in each class; the rest of the format is the same for both.
struct Layout {
    // Width in bytes of an address, a file offset, and the tag or value of a dynamic entry.
    std::size_t word;
    std::size_t headerSize;
    // Members that end in At are offsets within the header or table entry that holds the field,
    // not within the file.
    std::size_t programHeadersAt;
    std::size_t programHeaderSizeAt;
    std::size_t programHeaderCountAt;
    std::size_t programHeaderSize;
    std::size_t segmentOffsetAt;
    std::size_t segmentAddressAt;
    std::size_t segmentFileSizeAt;
    std::size_t symbolSize;
    std::size_t symbolInfoAt;
    std::size_t symbolOtherAt;
    std::size_t symbolSectionAt;
};

// The values follow the order of Layout's members, so a change of that order must be made in both
// lines. The classes also order fields differently: a symbol's info is at 12 in one and at 4 in
// the other.
constexpr Layout Elf32{4, 52, 28, 42, 44, 32, 4, 8, 16, 16, 12, 13, 14};
constexpr Layout Elf64{8, 64, 32, 54, 56, 56, 8, 16, 32, 24, 4, 5, 6};

// The file holds bytes for the addresses from `address` up to, but not including, `address +
// fileSize`. Memory beyond that has no bytes in the file and cannot be looked up.
struct Segment {
    std::uint64_t offset;
    std::uint64_t address;
    std::uint64_t fileSize;
};

// Worded to follow "is". Type 3 does not get here, since the caller accepts it first.
std::string KindOf(std::uint64_t type) {
    switch (type) {
        case 1: return "a relocatable object";
        case 2: return "an executable";
        case 4: return "a core dump";
        default: return Format("an ELF file of type {}", type);
    }
}

// One object answers one question: the segments are appended as they are read and not cleared, so
// a second question needs a new object.
class ElfFile {
public:
    explicit ElfFile(const fs::path& path)
        : _stream(path, FileMode::Open, FileAccess::Read),
          _length(static_cast<std::uint64_t>(_stream.Length())) {}

    // The returned text continues a sentence that starts with the file's name; no value means that
    // the symbol is exported.
    std::optional<std::string> WhyNotExported(std::string_view symbol) {
        if (_length < IdentSize) {
            return "is not an ELF file";
        }
        const std::string ident = Bytes(0, IdentSize, "header");
        if (!ident.starts_with(Magic)) {
            return "is not an ELF file";
        }
        if (ident[4] != 1 && ident[4] != 2) {
            return Format("is an ELF file of an unknown class, {}", static_cast<unsigned char>(ident[4]));
        }
        if (ident[5] != 1 && ident[5] != 2) {
            return Format("is an ELF file of an unknown byte order, {}",
                          static_cast<unsigned char>(ident[5]));
        }
        // Number needs the byte order and Word also the layout, so both are set before the first
        // number is decoded.
        _layout = ident[4] == 1 ? &Elf32 : &Elf64;
        _bigEndian = ident[5] == 2;
        try {
            const std::string header = Bytes(0, _layout->headerSize, "header");
            if (const std::uint64_t type = Number(header, 16, 2); type != SharedObject) {
                return Format("is {}, not a shared object", KindOf(type));
            }
            ReadSegments(header);
            if (!_dynamic) {
                return "is a shared object without a dynamic segment, which holds its symbols";
            }
            return Exports(symbol) ? std::nullopt
                                   : std::optional<std::string>(Format("does not export {}", symbol));
        } catch (const NotLoadable& error) {
            return Format("is a malformed ELF file: {}", error.what());
        }
    }

private:
    /// Throws NotLoadable for bytes that the file does not have.
    std::string Bytes(std::uint64_t offset, std::uint64_t count, std::string_view what) {
        // The count is compared with what remains after the offset, because a sum of two values
        // from the file could wrap. With a length of 100 and an offset of 90, a count of 10 passes
        // and 11 is refused. The test comes before the allocation, so a false size cannot claim
        // more memory than the file's length.
        if (offset > _length || count > _length - offset || count > std::numeric_limits<std::size_t>::max()) {
            throw NotLoadable(Format("it ends before its {}", what));
        }
        std::string bytes(static_cast<std::size_t>(count), '\0');
        _stream.Seek(static_cast<std::int64_t>(offset));
        // A read may give fewer bytes than asked for, so it is repeated; zero means that the end
        // came sooner than the length promised.
        for (std::size_t done = 0; done < bytes.size();) {
            const std::size_t read = _stream.Read(bytes, done, bytes.size() - done);
            if (read == 0) {
                throw NotLoadable(Format("it ends before its {}", what));
            }
            done += read;
        }
        return bytes;
    }

    // Takes the most significant byte first. The bytes 03 00 give 3 in a little-endian file, where
    // index 0 picks the second byte, and 768 in a big-endian one. The caller must ensure that `at
    // + width` stays within the bytes and that the width is at most 8.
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

    void ReadSegments(std::string_view header) {
        const std::uint64_t count = Number(header, _layout->programHeaderCountAt, 2);
        // The size field is ignored when there are no headers; such a file has no dynamic segment
        // and is refused anyway.
        if (count > 0 && Number(header, _layout->programHeaderSizeAt, 2) != _layout->programHeaderSize) {
            throw NotLoadable("its program headers have an unknown size");
        }
        // The count has two bytes and a header at most 56, so their product cannot overflow.
        const std::size_t size = _layout->programHeaderSize;
        const std::string headers =
            Bytes(Word(header, _layout->programHeadersAt), count * size, "program headers");
        for (std::size_t at = 0; at < headers.size(); at += size) {
            const Segment segment{Word(headers, at + _layout->segmentOffsetAt),
                                  Word(headers, at + _layout->segmentAddressAt),
                                  Word(headers, at + _layout->segmentFileSizeAt)};
            const std::uint64_t type = Number(headers, at, 4);
            // The type is the first field of a program header in both classes. All load segments
            // are kept, but only the first dynamic one.
            if (type == LoadSegment) {
                _loaded.push_back(segment);
            } else if (type == DynamicSegment && !_dynamic) {
                _dynamic = segment;
            }
        }
    }

    /// Where the loader finds what is at that address once the file is mapped.
    std::uint64_t OffsetOf(std::uint64_t address, std::string_view what) const {
        for (const Segment& segment : _loaded) {
            // The lower bound is tested first so that the subtraction cannot wrap. For a segment
            // at offset 0x1000 and address 0x2000 with 0x500 bytes, address 0x2010 gives offset
            // 0x1010, while 0x2500 is already outside.
            if (address >= segment.address && address - segment.address < segment.fileSize) {
                return segment.offset + (address - segment.address);
            }
        }
        throw NotLoadable(Format("its {} lies outside its loaded segments", what));
    }

    std::uint32_t Number32(std::uint64_t offset, std::string_view what) {
        return static_cast<std::uint32_t>(Number(Bytes(offset, 4, what), 0, 4));
    }

    /// The first symbol and the one after the last among those that a lookup by name can find. With a GNU
    /// hash table, which the loader prefers, the symbols before its first hashed one are not found.
    std::pair<std::uint64_t, std::uint64_t> FindableSymbols(std::optional<std::uint64_t> hash,
                                                            std::optional<std::uint64_t> gnuHash) {
        if (gnuHash) {
            const std::uint64_t start = OffsetOf(*gnuHash, "GNU hash table");
            const std::string head = Bytes(start, 16, "GNU hash table");
            const std::uint64_t bucketCount = Number(head, 0, 4);
            const std::uint64_t first = Number(head, 4, 4);
            // The filter between the head and the buckets is counted in words of the class. With a
            // start of 0x200 and two words of 8 bytes, the buckets begin at 0x220.
            const std::uint64_t bucketsAt = start + 16 + Number(head, 8, 4) * _layout->word;
            const std::string buckets = Bytes(bucketsAt, bucketCount * 4, "GNU hash table");
            std::uint64_t last = 0;
            for (std::size_t at = 0; at < buckets.size(); at += 4) {
                // A bucket holds the index of the first symbol in its chain, or 0 when empty, so
                // the highest value starts the last chain.
                last = std::max(last, Number(buckets, at, 4));
            }
            // No bucket leads to a hashed symbol, so the range is empty. Leaving here also keeps
            // `last - first` below from wrapping.
            if (last < first) {
                return {first, first};
            }
            // Each chain ends with an odd hash; the last bucket's chain ends at the last symbol.
            const std::uint64_t chainsAt = bucketsAt + bucketCount * 4;
            // Hashes are stored from the first hashed symbol on, hence the index `last - first`.
            // With first 5 and last 7, an even hash for 7 and an odd one for 8 make the range 5 to
            // 9, its end excluded. Without an odd hash, the walk stops with NotLoadable at the end
            // of the file.
            while ((Number32(chainsAt + (last - first) * 4, "GNU hash table") & 1) == 0) {
                ++last;
            }
            return {first, last + 1};
        }
        if (hash) {
            // The second number of this table is its chain count, which equals the number of
            // symbols, as each has one chain entry.
            return {0, Number32(OffsetOf(*hash, "hash table") + 4, "hash table")};
        }
        throw NotLoadable("it has no hash table, by which the loader finds its symbols");
    }

    // Needs a dynamic segment, which the caller has checked for.
    bool Exports(std::string_view symbol) {
        std::optional<std::uint64_t> strings, symbols, stringsSize, hash, gnuHash;
        // Starts at the expected size, so a file that does not state one passes the check below.
        std::uint64_t symbolSize = _layout->symbolSize;
        const std::size_t entry = 2 * _layout->word;
        // Rounds down to whole entries: 100 bytes with entries of 16 are read as 96. The program
        // header gives a file offset, so no address has to be translated here.
        const std::string dynamic =
            Bytes(_dynamic->offset, _dynamic->fileSize / entry * entry, "dynamic segment");
        for (std::size_t at = 0; at < dynamic.size(); at += entry) {
            const std::uint64_t tag = Word(dynamic, at);
            const std::uint64_t value = Word(dynamic, at + _layout->word);
            if (tag == EndTag) {
                break;
            }
            switch (tag) {
                case StringTableTag: strings = value; break;
                case SymbolTableTag: symbols = value; break;
                case StringTableSizeTag: stringsSize = value; break;
                case SymbolSizeTag: symbolSize = value; break;
                case HashTag: hash = value; break;
                case GnuHashTag: gnuHash = value; break;
                default: break;
            }
        }
        if (!strings || !symbols || !stringsSize) {
            throw NotLoadable("it has no dynamic symbol table");
        }
        if (symbolSize != _layout->symbolSize) {
            throw NotLoadable("its symbols have an unknown size");
        }
        const auto [first, end] = FindableSymbols(hash, gnuHash);
        const std::string names = Bytes(OffsetOf(*strings, "string table"), *stringsSize, "string table");
        const std::size_t size = _layout->symbolSize;
        // Reads only the findable symbols. In the 64-bit class, a range from 5 to 9 skips 120
        // bytes and reads 96.
        const std::string table =
            Bytes(OffsetOf(*symbols, "symbol table") + first * size, (end - first) * size, "symbol table");
        for (std::size_t at = 0; at < table.size(); at += size) {
            const auto name = static_cast<std::size_t>(Number(table, at, 4));
            // The name's offset comes from the file, so it is tested before use. The zero that
            // c_str() guarantees after the last byte ends a name that lacks its own.
            if (name >= names.size() || std::string_view(names.c_str() + name) != symbol) {
                continue;
            }
            const auto info = static_cast<unsigned>(Number(table, at + _layout->symbolInfoAt, 1));
            const auto visibility = static_cast<unsigned>(Number(table, at + _layout->symbolOtherAt, 1)) & 3;
            // The upper four bits are the binding and the lower four the symbol's type, which is
            // not judged: 0x12 gives binding 1.
            const unsigned binding = info >> 4;
            // A match that fails this test does not end the search, since a later entry may bear
            // the same name and pass.
            if (Number(table, at + _layout->symbolSectionAt, 2) != UndefinedSection &&
                (binding == GlobalBinding || binding == WeakBinding || binding == UniqueBinding) &&
                (visibility == DefaultVisibility || visibility == ProtectedVisibility)) {
                return true;
            }
        }
        return false;
    }

    FileStream _stream;
    std::uint64_t _length;
    const Layout* _layout = nullptr;
    bool _bigEndian = false;
    std::vector<Segment> _loaded;
    std::optional<Segment> _dynamic;
};

} // namespace

std::optional<std::string> WhyNotExported(const fs::path& file, std::string_view symbol) {
    return ElfFile(file).WhyNotExported(symbol);
}

} // namespace Kivo::Pack
