#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsParameter.h"
#include "engine/sdk/AnalyticsSdk.h"

namespace engine::sdk {
inline void PrintTo(const AnalyticsParameter& p, std::ostream* os) {
    *os << p.Name() << "=";
    switch (p.GetKind()) {
    case AnalyticsParameter::Kind::Text:
        *os << '"' << p.TextValue() << '"';
        break;
    case AnalyticsParameter::Kind::Integer:
        *os << p.IntegerValue() << " (int)";
        break;
    case AnalyticsParameter::Kind::Double:
        *os << p.DoubleValue() << " (double)";
        break;
    }
}
} // namespace engine::sdk

namespace analyticstest {

using Params = std::vector<engine::sdk::AnalyticsParameter>;

/// The names of the events sent so far, in order.
inline std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : engine::sdk::AnalyticsSdk::Current().Events()) {
        names.push_back(e.name);
    }
    return names;
}

/// The types of the analytics records written so far, in order ("event", "collection", ...).
inline std::vector<std::string> RecordTypes() {
    std::vector<std::string> types;
    for (const auto& r : engine::sdk::AnalyticsSdk::Current().Records()) {
        types.push_back(r.value("type", ""));
    }
    return types;
}

} // namespace analyticstest
