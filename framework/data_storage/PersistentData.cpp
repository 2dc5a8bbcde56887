/*
 * Converts stored values from one kind to another and implements the parts of the tree node that
 * handle children and refuse kinds that cannot be saved. Each conversion tests which alternative
 * is held, then converts it or throws a cast, overflow or format error. Set is the gate for
 * writes, so a bad value is reported where it is stored and not later in a save. Load and Store
 * let an object work on this node itself or on a child under a key.
 */
#include "framework/data_storage/PersistentData.h"

#include <cmath>
#include <limits>

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Parse.h"
#include "engine/base/Rounding.h"

namespace Sorvane::DataStorage {

// Enums and unwritable values report the type name they carry, so an error message can name the
// concrete type.
std::string KindName(const PersistentValue& v) {
    struct Namer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "System.Boolean"; }
        std::string operator()(int32_t) const { return "System.Int32"; }
        std::string operator()(int64_t) const { return "System.Int64"; }
        std::string operator()(float) const { return "System.Single"; }
        std::string operator()(double) const { return "System.Double"; }
        std::string operator()(const std::string&) const { return "System.String"; }
        std::string operator()(const EnumValue& e) const { return e.typeName; }
        std::string operator()(const DataType::ShortDouble&) const { return "Sorvane.DataType.ShortDouble"; }
        std::string operator()(const DataType::SVector2&) const { return "Sorvane.DataType.SVector2"; }
        std::string operator()(const DataType::SVector3&) const { return "Sorvane.DataType.SVector3"; }
        std::string operator()(const PersistentDataPtr&) const { return "Sorvane.DataStorage.PersistentData"; }
        std::string operator()(const engine::Vector2&) const { return "engine.Vector2"; }
        std::string operator()(const engine::Vector3&) const { return "engine.Vector3"; }
        std::string operator()(const engine::Color&) const { return "engine.Color"; }
        std::string operator()(const UnwritableValue& u) const { return u.typeName; }
    };
    return std::visit(Namer{}, v);
}

namespace detail {

// Throws on both paths, which is why the converters can end with a call to it and no return.
void InvalidCast(const PersistentValue& from, const char* to) {
    if (std::holds_alternative<std::monostate>(from)) {
        throw engine::InvalidCastException("Null object cannot be converted to a value type.");
    }
    throw engine::InvalidCastException("Invalid cast from '" + KindName(from) + "' to '" + to + "'.");
}

namespace {
// Rounds halves to the even neighbour before the range check: 2.5 gives 2 and 3.5 gives 4. NaN is
// refused first, because both range comparisons would be false for it and let it reach the cast.
template <class I> I FromFloating(double d, const char* name) {
    if (std::isnan(d)) {
        throw engine::OverflowException(std::string("Value was either too large or too small for an ") + name + ".");
    }
    double r = engine::RoundHalfEven(d);
    // The upper bound is minus the minimum because the largest int64_t has no exact double, while
    // 2^63 has. For int32_t the bound is 2147483648: 2147483647.4 rounds to 2147483647 and passes,
    // 2147483647.5 rounds to 2147483648 and throws.
    if (r < static_cast<double>(std::numeric_limits<I>::min()) ||
        r >= -static_cast<double>(std::numeric_limits<I>::min())) {
        throw engine::OverflowException(std::string("Value was either too large or too small for an ") + name + ".");
    }
    return static_cast<I>(r);
}
} // namespace

// Any nonzero number is true, including NaN, since NaN != 0 holds. Text is parsed and throws if it
// is not a Boolean.
bool ToBool(const PersistentValue& v) {
    if (auto* b = std::get_if<bool>(&v)) {
        return *b;
    }
    if (auto* i = std::get_if<int32_t>(&v)) {
        return *i != 0;
    }
    if (auto* l = std::get_if<int64_t>(&v)) {
        return *l != 0;
    }
    if (auto* f = std::get_if<float>(&v)) {
        return *f != 0;
    }
    if (auto* d = std::get_if<double>(&v)) {
        return *d != 0;
    }
    if (auto* e = std::get_if<EnumValue>(&v)) {
        return e->value != 0;
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        bool out;
        if (!engine::TryParseBool(*s, out)) {
            throw engine::FormatException("String '" + *s + "' was not recognized as a valid Boolean.");
        }
        return out;
    }
    InvalidCast(v, "System.Boolean");
}

int64_t ToInt64(const PersistentValue& v) {
    if (auto* b = std::get_if<bool>(&v)) {
        return *b ? 1 : 0;
    }
    if (auto* i = std::get_if<int32_t>(&v)) {
        return *i;
    }
    if (auto* l = std::get_if<int64_t>(&v)) {
        return *l;
    }
    if (auto* f = std::get_if<float>(&v)) {
        return FromFloating<int64_t>(*f, "Int64");
    }
    if (auto* d = std::get_if<double>(&v)) {
        return FromFloating<int64_t>(*d, "Int64");
    }
    if (auto* e = std::get_if<EnumValue>(&v)) {
        return e->value;
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        return engine::ParseInt64(*s);
    }
    InvalidCast(v, "System.Int64");
}

int32_t ToInt32(const PersistentValue& v) {
    // Checked before the cast, so 3,000,000,000 throws instead of turning into a negative number.
    if (auto* l = std::get_if<int64_t>(&v)) {
        if (*l < std::numeric_limits<int32_t>::min() || *l > std::numeric_limits<int32_t>::max()) {
            throw engine::OverflowException("Value was either too large or too small for an Int32.");
        }
        return static_cast<int32_t>(*l);
    }
    if (auto* f = std::get_if<float>(&v)) {
        return FromFloating<int32_t>(*f, "Int32");
    }
    if (auto* d = std::get_if<double>(&v)) {
        return FromFloating<int32_t>(*d, "Int32");
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        return engine::ParseInt32(*s);
    }
    // A bool, an int32_t and an enum's value all fit in 32 bits, so narrowing the result of
    // ToInt64 loses nothing.
    if (std::holds_alternative<bool>(v) || std::holds_alternative<int32_t>(v) || std::holds_alternative<EnumValue>(v)) {
        return static_cast<int32_t>(ToInt64(v));
    }
    InvalidCast(v, "System.Int32");
}

double ToDouble(const PersistentValue& v) {
    if (auto* b = std::get_if<bool>(&v)) {
        return *b ? 1 : 0;
    }
    if (auto* i = std::get_if<int32_t>(&v)) {
        return *i;
    }
    if (auto* l = std::get_if<int64_t>(&v)) {
        // Beyond 2^53 not every integer has a double: 9007199254740993 becomes 9007199254740992.
        return static_cast<double>(*l);
    }
    if (auto* f = std::get_if<float>(&v)) {
        return *f;
    }
    if (auto* d = std::get_if<double>(&v)) {
        return *d;
    }
    if (auto* e = std::get_if<EnumValue>(&v)) {
        return e->value;
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        double out;
        if (!engine::TryParseDouble(*s, out)) {
            throw engine::FormatException("Input string was not in a correct format.");
        }
        return out;
    }
    // ShortDouble ends here too; it is not treated as the double it holds.
    InvalidCast(v, "System.Double");
}

float ToFloat(const PersistentValue& v) {
    if (auto* f = std::get_if<float>(&v)) {
        return *f;
    }
    if (std::holds_alternative<PersistentDataPtr>(v) || std::holds_alternative<std::monostate>(v)) {
        InvalidCast(v, "System.Single");
    }
    try {
        return static_cast<float>(ToDouble(v));
    } catch (const engine::InvalidCastException&) {
        InvalidCast(v, "System.Single");
    }
}

std::string ToText(const PersistentValue& v) {
    if (std::holds_alternative<std::monostate>(v)) {
        return {}; // an empty reference reads as empty text
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        return *s;
    }
    if (auto* b = std::get_if<bool>(&v)) {
        return *b ? "True" : "False";
    }
    if (auto* i = std::get_if<int32_t>(&v)) {
        return std::to_string(*i);
    }
    if (auto* l = std::get_if<int64_t>(&v)) {
        return std::to_string(*l);
    }
    if (auto* f = std::get_if<float>(&v)) {
        return engine::ToText(*f);
    }
    if (auto* d = std::get_if<double>(&v)) {
        return engine::ToText(*d);
    }
    // An enum is given as its number, since the value carries no member name.
    if (auto* e = std::get_if<EnumValue>(&v)) {
        return std::to_string(e->value);
    }
    InvalidCast(v, "System.String");
}

} // namespace detail

// With `root` set the object reads straight from this node, among whatever other keys it has.
// Otherwise it reads from the child under its own key, and LoadData is not called when there is no
// such child.
void PersistentData::Load(IDataPersistent& target, bool root) {
    if (root) {
        target.LoadData(*this);
        return;
    }
    Load(target.Key(), target);
}

void PersistentData::Store(IDataPersistent& target, bool root) {
    if (root) {
        target.StoreData(*this);
        return;
    }
    // An existing child is reused, so keys that StoreData does not write keep their old values;
    // the overload taking a key starts from an empty node instead.
    PersistentDataPtr child = GetOrCreate<PersistentDataPtr>(target.Key());
    target.StoreData(*child);
}

// These must be the kinds for which the encoder in DataStorage throws; a kind missing here would
// enter the tree and make every later Save fail while it stays there.
bool PersistentData::IsWritable(const PersistentValue& value) {
    return !std::holds_alternative<engine::Vector2>(value) && !std::holds_alternative<engine::Vector3>(value) &&
           !std::holds_alternative<engine::Color>(value) && !std::holds_alternative<UnwritableValue>(value);
}

void PersistentData::Set(const std::string& key, PersistentValue value) {
    if (!IsWritable(value)) {
        std::string message =
            "Cannot store '" + key + "': a value of kind '" + KindName(value) + "' cannot be saved in the data file";
        engine::Log::Error(message);
        throw engine::SerializationException(message);
    }
    // The base is named explicitly, because a plain Set would call this method again without end.
    AbstractPersistentData::Set(key, std::move(value));
}

void PersistentData::Store(const std::string& key, IDataPersistent& target) {
    auto node = std::make_shared<PersistentData>();
    target.StoreData(*node);
    // Attached only after StoreData has returned, so an exception there leaves the previous value
    // under the key.
    Set(key, node);
}

void PersistentData::Load(const std::string& key, IDataPersistent& target) {
    PersistentDataPtr child = Get<PersistentDataPtr>(key, nullptr);
    if (child) {
        target.LoadData(*child);
    }
}

// Removes plain values but keeps the nodes, at every depth: {a: 1, b: {c: 2}} becomes {b: {}}.
// Pointers held to child nodes therefore stay in use. The keys are copied first because Remove
// changes the container that would otherwise be under iteration.
void PersistentData::ClearMaintainChildren() {
    std::vector<std::string> keys;
    keys.reserve(data_.size());
    for (auto& e : data_) {
        keys.push_back(e.first);
    }
    for (const std::string& key : keys) {
        PersistentValue* v = Find(key);
        if (!v) {
            continue;
        }
        // A null node pointer fails the second test and is removed like a plain value.
        if (auto* node = std::get_if<PersistentDataPtr>(v); node && *node) {
            (*node)->ClearMaintainChildren();
        } else {
            Remove(key);
        }
    }
}

} // namespace Sorvane::DataStorage
