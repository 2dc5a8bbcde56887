/*
 * Checks that a JSON error is reported by its position, counted from 1, and that the message does
 * not repeat the text, which may hold secrets.
 */
#include <gtest/gtest.h>

#include "engine/base/JsonProblem.h"

namespace {

TEST(JsonProblemTest, NamesLineAndColumnWithoutQuotingTheText) {
    const struct {
        const char* text;
        const char* problem; // a prefix (where the parser stopped); empty for valid JSON
    } cases[] = {
        {"{\"a\": 1}", ""},
        {"{bad", "line 1, column 2: "},
        {"{\n  \"key\": \"secret-key\",\n  \"b\": tru\n}", "line 3, column 11: "},
        {"[1, 2,\n", "line 2, column 1: "},
        {"", "line 1, column 1: "},
    };
    for (const auto& c : cases) {
        const std::string problem = engine::JsonProblem(c.text);
        EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << c.text << " -> " << problem;
        // An empty prefix matches any message, so valid JSON needs this separate check. In the
        // third case the column is 11 because "tru" fills columns 8 to 10 and the parser stops
        // just after it.
        EXPECT_EQ(problem.empty(), std::string(c.problem).empty()) << c.text;
        EXPECT_EQ(problem.find("secret"), std::string::npos) << problem;
    }
}

} // namespace
