// Checks what a scripted play left in a data directory against an expectation file, one check a line:
//
//   data KEY VALUE        the data file holds KEY with this value (text form; "absent" for none)
//   pref KEY VALUE        the preference store holds KEY with this value ("absent" for none)
//   event NAME COUNT      analytics.jsonl has exactly COUNT events NAME
//   log-errors COUNT      glimmora.log has exactly COUNT error lines
//
// `#` starts a comment. Exit 0 when every check holds, 1 naming each one that does not, 2 on bad input.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/data_storage/DataStorage.h"

namespace {

using Sorvane::DataStorage::PersistentValue;

std::string Number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string Text(const PersistentValue& v) {
    return std::visit(
        [&](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "absent";
            } else if constexpr (std::is_same_v<T, bool>) {
                return x ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
                return std::to_string(x);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return Number(x);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return x;
            } else if constexpr (std::is_same_v<T, Sorvane::DataType::ShortDouble>) {
                return Number(x.value);
            } else {
                return "(" + Sorvane::DataStorage::KindName(v) + ")";
            }
        },
        v);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t CountLines(const std::string& text, const std::string& needle, const std::string& also = "") {
    size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(needle) != std::string::npos && (also.empty() || line.find(also) != std::string::npos)) {
            ++count;
        }
    }
    return count;
}

std::string PrefText(engine::PreferenceStore& prefs, const std::string& key) {
    if (!prefs.HasKey(key)) {
        return "absent";
    }
    // A key holds one kind: the others read as their defaults, so try each with two distinct defaults.
    if (prefs.GetInt(key, 1) == prefs.GetInt(key, 2)) {
        return std::to_string(prefs.GetInt(key));
    }
    if (prefs.GetFloat(key, 1) == prefs.GetFloat(key, 2)) {
        return Number(prefs.GetFloat(key));
    }
    return prefs.GetString(key);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tour_check DATA_DIR EXPECTATIONS\n";
        return 2;
    }
    const std::string dir = argv[1];
    std::ifstream expectations(argv[2]);
    if (!expectations) {
        std::cerr << "tour_check: cannot read " << argv[2] << "\n";
        return 2;
    }
    engine::Engine::Options options;
    options.dataDirectory = dir;
    engine::Engine engine(options);
    Sorvane::DataStorage::DataStorage data("data.dat");
    engine::PreferenceStore prefs;
    prefs.Open(dir);
    const std::string analytics = ReadFile(dir + "/analytics.jsonl");
    const std::string log = ReadFile(dir + "/glimmora.log");

    int failures = 0;
    int lineNo = 0;
    for (std::string line; std::getline(expectations, line);) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::string kind, key, want;
        if (!(words >> kind)) {
            continue;
        }
        if (!(words >> key >> want) && kind != "log-errors") {
            std::cerr << argv[2] << ":" << lineNo << ": malformed check\n";
            return 2;
        }
        std::string found;
        if (kind == "data") {
            found = Text(data.Get(key));
        } else if (kind == "pref") {
            found = PrefText(prefs, key);
        } else if (kind == "event") {
            found = std::to_string(CountLines(analytics, "\"name\":\"" + key + "\",\"params\"", "\"type\":\"event\""));
        } else if (kind == "log-errors") {
            want = key;
            found = std::to_string(CountLines(log, "[Error]"));
        } else {
            std::cerr << argv[2] << ":" << lineNo << ": unknown check " << kind << "\n";
            return 2;
        }
        if (found != want) {
            std::cerr << argv[2] << ":" << lineNo << ": " << kind << " " << key << ": expected " << want << ", found "
                      << found << "\n";
            ++failures;
        }
    }
    if (failures > 0) {
        std::cerr << "tour_check: " << failures << " check(s) failed for " << dir << "\n";
        return 1;
    }
    return 0;
}
