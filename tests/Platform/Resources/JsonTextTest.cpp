// A number no double can hold is named by the field it stands in; other bad text
// keeps the parser's line and column.
#include "Platform/Resources/JsonText.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonText, NamesTheFieldOfANumberBeyondADouble) {
    struct Case {
        const char* text;
        const char* field; // "" for text that is not JSON at all
    } cases[] = {
        {R"({"a": 1e999})", "a"},
        {R"({"a": {"b": [1, 2, -1e400]}})", "a.b[2]"},
        {R"({"list": [{"x": 0}, {"x": 1, "y": [[], [5E+999]]}]})", "list[1].y[1][0]"},
        {R"({"done": [[1], {"k": "v"}], "next": 1e999})", "next"},
        {"1e999", "(the whole text)"},
        {R"({"a": 1,})", ""},
        {R"({"a": 1e99)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::json value;
        const auto error = Platform::ParseJsonText(c.text, value);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->field, c.field);
        EXPECT_FALSE(error->message.empty());
    }
    nlohmann::json value;
    EXPECT_FALSE(Platform::ParseJsonText(R"({"a": 1e300, "b": [true]})", value).has_value());
    EXPECT_EQ(value["b"][0], true);
}

} // namespace
