/*
 * Converts a tree of tagged values to bytes and back. The layout is four magic bytes, a version
 * byte, the root value and a CRC-32 of everything before it. Writer and Reader mirror each other
 * kind by kind, so a layout change has to be made in both. Decoding checks the header and the
 * checksum before it parses, and reports bad input by throwing SerializationException.
 */
#include "engine/base/BinaryGraph.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/base/Exception.h"

namespace engine {

namespace {
constexpr uint8_t kMagic[4] = {'S', 'V', 'D', 'T'};
// Compared for equality on reading, so raising it makes the decoder refuse all data written
// before.
constexpr uint8_t kVersion = 1;
// Bounds the reader's recursion, and so its stack use. The root is depth 0 and depth 64 is still
// accepted, so 65 levels can be read.
constexpr int kMaxDepth = 64;
// Entries reserved ahead of reading them. Every nesting level may claim the same remaining bytes, so a
// reservation sized by the remaining input would multiply the input by the depth; beyond this the list
// grows only as entries are actually read.
constexpr uint64_t kMaxReservedEntries = 64;

// Holds the CRC of each possible byte, worked out bit by bit with the reflected CRC-32 polynomial,
// so that Crc32 can advance a whole byte per lookup.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        t[i] = c;
    }
    return t;
}

class Writer {
public:
    std::vector<uint8_t> out;
    void U8(uint8_t v) { out.push_back(v); }
    // Low byte first, by shifting, so the result does not depend on the machine's byte order:
    // 0x01020304 in 4 bytes becomes 04 03 02 01.
    void Fixed(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    // Seven bits per byte, lowest group first, with the top bit set while more follow. 300 is
    // written as AC 02: the low seven bits 2C with the top bit on, then 300 >> 7 = 2.
    void VarUInt(uint64_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<uint8_t>(v));
    }
    // The prefix counts bytes, not characters, and there is no terminator, so the text may contain
    // zero bytes.
    void Text(const std::string& s) {
        VarUInt(s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
    void Value(const GraphValue& v) {
        // The enumerator's number is the tag in the data, so renumbering the kinds changes the
        // format.
        U8(static_cast<uint8_t>(v.GetKind()));
        switch (v.GetKind()) {
        case GraphValue::Kind::Null:
            break;
        case GraphValue::Kind::Bool:
            U8(v.AsBool() ? 1 : 0);
            break;
        case GraphValue::Kind::Int32:
            // Going through the unsigned type of the same width keeps the bit pattern without sign
            // extension: -1 becomes FF FF FF FF.
            Fixed(static_cast<uint32_t>(static_cast<int32_t>(v.AsInt())), 4);
            break;
        case GraphValue::Kind::Int64:
            Fixed(static_cast<uint64_t>(v.AsInt()), 8);
            break;
        case GraphValue::Kind::Float32: {
            uint32_t bits;
            float f = v.AsFloat();
            // Copies the bits, so negative zero and NaN payloads are stored as they are.
            std::memcpy(&bits, &f, 4);
            Fixed(bits, 4);
            break;
        }
        case GraphValue::Kind::Float64: {
            uint64_t bits;
            double d = v.AsDouble();
            std::memcpy(&bits, &d, 8);
            Fixed(bits, 8);
            break;
        }
        case GraphValue::Kind::String:
            Text(v.Text());
            break;
        case GraphValue::Kind::Enum:
            Text(v.Text());
            Fixed(static_cast<uint32_t>(static_cast<int32_t>(v.AsInt())), 4);
            break;
        case GraphValue::Kind::Record:
        // Records and maps share one layout and differ only in their tag. Entries are written in
        // the order they are held, so the same entries in another order give different bytes.
        case GraphValue::Kind::Map:
            Text(v.Text());
            VarUInt(v.GetEntries().size());
            for (auto& [name, child] : v.GetEntries()) {
                Text(name);
                Value(child);
            }
            break;
        }
    }
};

// Reads forward through a buffer it does not own, which must outlive it. Bytes are consumed only
// after a check against what remains, so cut-off input ends in an exception rather than a read
// past the end.
class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), end_(p + n) {}
    bool AtEnd() const { return p_ == end_; }
    size_t Remaining() const { return static_cast<size_t>(end_ - p_); }

    uint8_t U8() {
        Need(1);
        return *p_++;
    }
    uint64_t Fixed(int bytes) {
        Need(static_cast<size_t>(bytes));
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            v |= static_cast<uint64_t>(p_[i]) << (8 * i);
        }
        p_ += bytes;
        return v;
    }
    uint64_t VarUInt() {
        uint64_t v = 0;
        // Shifts run from 0 to 63, which allows ten bytes; if the tenth still announces another,
        // the length is rejected.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = U8();
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                return v;
            }
        }
        throw SerializationException("Malformed length");
    }
    std::string Text() {
        uint64_t n = VarUInt();
        // Compared as 64-bit values before narrowing, so a huge length cannot shrink into a
        // plausible one.
        if (n > Remaining()) {
            throw SerializationException("Text runs past the end of the data");
        }
        std::string s(reinterpret_cast<const char*>(p_), static_cast<size_t>(n));
        p_ += n;
        return s;
    }
    GraphValue Value(int depth) {
        if (depth > kMaxDepth) {
            throw SerializationException("Data nested too deeply");
        }
        uint8_t tag = U8();
        switch (static_cast<GraphValue::Kind>(tag)) {
        case GraphValue::Kind::Null:
            return GraphValue::Null();
        case GraphValue::Kind::Bool: {
            uint8_t b = U8();
            // Accepting only 0 and 1 leaves each truth value a single encoding.
            if (b > 1) {
                throw SerializationException("Bad truth value");
            }
            return GraphValue::Bool(b == 1);
        }
        case GraphValue::Kind::Int32:
            return GraphValue::Int32(static_cast<int32_t>(static_cast<uint32_t>(Fixed(4))));
        case GraphValue::Kind::Int64:
            return GraphValue::Int64(static_cast<int64_t>(Fixed(8)));
        case GraphValue::Kind::Float32: {
            uint32_t bits = static_cast<uint32_t>(Fixed(4));
            float f;
            std::memcpy(&f, &bits, 4);
            return GraphValue::Float32(f);
        }
        case GraphValue::Kind::Float64: {
            uint64_t bits = Fixed(8);
            double d;
            std::memcpy(&d, &bits, 8);
            return GraphValue::Float64(d);
        }
        case GraphValue::Kind::String:
            return GraphValue::String(Text());
        case GraphValue::Kind::Enum: {
            // Read in its own statement because C++ does not fix the order in which arguments are
            // evaluated, and the name comes before the number in the data.
            std::string type = Text();
            return GraphValue::Enum(std::move(type), static_cast<int32_t>(static_cast<uint32_t>(Fixed(4))));
        }
        case GraphValue::Kind::Record:
        case GraphValue::Kind::Map: {
            std::string type = Text();
            uint64_t count = VarUInt();
            // Each entry takes at least two bytes (an empty name and a tag): a larger count is a lie.
            if (count > Remaining() / 2) {
                throw SerializationException("Entry count runs past the end of the data");
            }
            GraphValue::Entries entries;
            entries.reserve(static_cast<size_t>(std::min(count, kMaxReservedEntries)));
            for (uint64_t i = 0; i < count; ++i) {
                // The name must be consumed before the value for the same reason: both move the
                // same read position.
                std::string name = Text();
                entries.emplace_back(std::move(name), Value(depth + 1));
            }
            return static_cast<GraphValue::Kind>(tag) == GraphValue::Kind::Record
                       ? GraphValue::Record(std::move(type), std::move(entries))
                       : GraphValue::Map(std::move(type), std::move(entries));
        }
        }
        // Reached only when the tag matches no case, as every case above returns or throws.
        throw SerializationException("Unknown value tag " + std::to_string(tag));
    }

private:
    void Need(size_t n) {
        // Compares counts instead of forming p_ + n, which could itself point beyond the buffer.
        if (Remaining() < n) {
            throw SerializationException("Unexpected end of data");
        }
    }
    const uint8_t* p_;
    const uint8_t* end_;
};
} // namespace

// Like the factories below, starts from a default value and sets the kind plus just the members
// that kind uses. operator== and the writer pick what to read by kind, so a new kind needs a
// branch in each.
GraphValue GraphValue::Bool(bool v) {
    GraphValue g;
    g.kind_ = Kind::Bool;
    g.b_ = v;
    return g;
}
GraphValue GraphValue::Int32(int32_t v) {
    GraphValue g;
    g.kind_ = Kind::Int32;
    // Both integer widths are held in i_; only the kind tells them apart.
    g.i_ = v;
    return g;
}
GraphValue GraphValue::Int64(int64_t v) {
    GraphValue g;
    g.kind_ = Kind::Int64;
    g.i_ = v;
    return g;
}
GraphValue GraphValue::Float32(float v) {
    GraphValue g;
    g.kind_ = Kind::Float32;
    g.f_ = v;
    return g;
}
GraphValue GraphValue::Float64(double v) {
    GraphValue g;
    g.kind_ = Kind::Float64;
    g.d_ = v;
    return g;
}
GraphValue GraphValue::String(std::string v) {
    GraphValue g;
    g.kind_ = Kind::String;
    g.text_ = std::move(v);
    return g;
}
GraphValue GraphValue::Enum(std::string typeName, int32_t v) {
    GraphValue g;
    g.kind_ = Kind::Enum;
    g.text_ = std::move(typeName);
    g.i_ = v;
    return g;
}
GraphValue GraphValue::Record(std::string typeName, Entries fields) {
    GraphValue g;
    g.kind_ = Kind::Record;
    g.text_ = std::move(typeName);
    g.entries_ = std::move(fields);
    return g;
}
GraphValue GraphValue::Map(std::string typeName, Entries entries) {
    GraphValue g;
    g.kind_ = Kind::Map;
    g.text_ = std::move(typeName);
    g.entries_ = std::move(entries);
    return g;
}

// Searches in order, so the first of several entries with the same name wins. The pointer refers
// into this value's own entries and is valid only as long as they are; null means no such name.
const GraphValue* GraphValue::Field(const std::string& name) const {
    for (auto& [n, v] : entries_) {
        if (n == name) {
            return &v;
        }
    }
    return nullptr;
}

bool operator==(const GraphValue& a, const GraphValue& b) {
    // Kinds must match exactly: Int32 5 and Int64 5 are unequal.
    if (a.kind_ != b.kind_) {
        return false;
    }
    switch (a.kind_) {
    case GraphValue::Kind::Null:
        return true;
    case GraphValue::Kind::Bool:
        return a.b_ == b.b_;
    case GraphValue::Kind::Int32:
    case GraphValue::Kind::Int64:
        return a.i_ == b.i_;
    case GraphValue::Kind::Float32:
        // Bits are compared, not numbers: a NaN equals an identical NaN, while 0.0 and -0.0
        // differ. This matches what the encoding preserves.
        return std::memcmp(&a.f_, &b.f_, sizeof a.f_) == 0;
    case GraphValue::Kind::Float64:
        return std::memcmp(&a.d_, &b.d_, sizeof a.d_) == 0;
    case GraphValue::Kind::String:
        return a.text_ == b.text_;
    case GraphValue::Kind::Enum:
        return a.text_ == b.text_ && a.i_ == b.i_;
    case GraphValue::Kind::Record:
    case GraphValue::Kind::Map:
        // Compares entries pairwise, names included, and recurses into their values; order counts
        // for maps too.
        return a.text_ == b.text_ && a.entries_ == b.entries_;
    }
    return false;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    // Built on the first call and kept; initialising a local static is thread-safe in C++.
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        // The low byte of the running value, mixed with the next input byte, picks the table
        // entry, and the rest moves down by eight bits.
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> EncodeGraph(const GraphValue& root) {
    Writer w;
    // Assigned rather than inserted into the empty vector: g++ 12 misreads that insert as an overflow.
    w.out.assign(kMagic, kMagic + 4);
    w.U8(kVersion);
    w.Value(root);
    // The checksum is computed as an argument, before Fixed appends anything, so it covers the
    // magic, version and value but not itself.
    w.Fixed(Crc32(w.out.data(), w.out.size()), 4);
    // A member of a local object is not moved implicitly on return, so without std::move the
    // buffer would be copied.
    return std::move(w.out);
}

GraphValue DecodeGraph(const uint8_t* data, size_t size) {
    // Ten bytes is the least possible: magic, version, a one-byte value and the checksum. Testing
    // the size first also keeps the reads and subtractions below within range.
    if (size < 4 + 1 + 1 + 4 || std::memcmp(data, kMagic, 4) != 0) {
        throw SerializationException("Not a data file of this game");
    }
    if (data[4] != kVersion) {
        throw SerializationException("Unsupported data file version " + std::to_string(data[4]));
    }
    uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) {
        stored |= static_cast<uint32_t>(data[size - 4 + i]) << (8 * i);
    }
    // Checked before parsing, so accidental damage is reported as such and not as some odd
    // structural error.
    if (Crc32(data, size - 4) != stored) {
        throw SerializationException("Data file checksum mismatch");
    }
    // Skips the 5 header bytes and leaves out the 4 of the checksum, hence 9. A 10-byte input
    // leaves one byte, enough for a null tag.
    Reader r(data + 5, size - 9);
    GraphValue root = r.Value(0);
    // The root must use up the value bytes exactly; leftovers are an error even though the
    // checksum matched.
    if (!r.AtEnd()) {
        throw SerializationException("Trailing bytes after the data");
    }
    return root;
}

} // namespace engine
