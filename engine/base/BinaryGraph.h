#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A self-describing value tree: what the binary object-graph format carries.
/// Records and maps carry the identity (type name) of the object they stand for.
class GraphValue {
public:
    enum class Kind : uint8_t { Null = 0, Bool, Int32, Int64, Float32, Float64, String, Enum, Record, Map };
    using Entries = std::vector<std::pair<std::string, GraphValue>>;

    GraphValue() = default;
    static GraphValue Null() { return {}; }
    static GraphValue Bool(bool v);
    static GraphValue Int32(int32_t v);
    static GraphValue Int64(int64_t v);
    static GraphValue Float32(float v);
    static GraphValue Float64(double v);
    static GraphValue String(std::string v);
    static GraphValue Enum(std::string typeName, int32_t v);
    /// A record: a typed object with named fields, in order.
    static GraphValue Record(std::string typeName, Entries fields);
    /// A map: a typed object of text keys to values, in order.
    static GraphValue Map(std::string typeName, Entries entries);

    Kind GetKind() const { return kind_; }
    bool AsBool() const { return b_; }
    int64_t AsInt() const { return i_; }
    double AsDouble() const { return d_; }
    float AsFloat() const { return f_; }
    /// The text of a String; the type name of an Enum, Record or Map.
    const std::string& Text() const { return text_; }
    const Entries& GetEntries() const { return entries_; }
    Entries& GetEntries() { return entries_; }
    const GraphValue* Field(const std::string& name) const;

    friend bool operator==(const GraphValue& a, const GraphValue& b);

private:
    Kind kind_ = Kind::Null;
    bool b_ = false;
    int64_t i_ = 0;
    double d_ = 0;
    float f_ = 0;
    std::string text_;
    Entries entries_;
};

/// Encodes a tree: a magic, a version, tagged values with lengths, and a CRC-32 of it all.
std::vector<uint8_t> EncodeGraph(const GraphValue& root);
/// Decodes and checks every length, bound, tag and the checksum; damaged, truncated or foreign input
/// throws SerializationException.
GraphValue DecodeGraph(const uint8_t* data, size_t size);
inline GraphValue DecodeGraph(const std::vector<uint8_t>& bytes) { return DecodeGraph(bytes.data(), bytes.size()); }

uint32_t Crc32(const uint8_t* data, size_t size);

} // namespace engine
