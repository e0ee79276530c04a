/*
 * Checks how Util reads callback text into members, what it logs on the way, and how GetText turns
 * a member back into text. DataParse logs the text with secret values masked, whether or not it
 * parses, while the result it returns keeps them in full. That result goes straight into GetText,
 * which answers "" for an empty result as well as for a missing member.
 */
#include "sdk/Util.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

using QRXSDK::Util;

TEST(UtilTest, DataParseReadsObjectsOnlyAndLogsTheTextWithoutSecrets) {
    struct Case {
        const char* data;
        bool parsed;
        const char* logged;
    };
    // Masking keeps the rest of the text as it came, spaces included. A quoted value keeps its
    // quotes, while the number 1234 becomes a bare ***. The escaped quote in se\"cret does not end
    // the value, and name=value pairs inside the userInfo text are masked too.
    const Case cases[] = {
        {R"({"gameName":"Tower"})", true, R"(get callback data: {"gameName":"Tower"})"},
        {R"({"password" : "se\"cret", "a":1})", true, R"(get callback data: {"password" : "***", "a":1})"},
        {R"({"password":1234,"b":2})", true, R"(get callback data: {"password":***,"b":2})"},
        {R"({"userInfo":"{userId=1, password=abc, nickName=Tom}"})", true,
         R"(get callback data: {"userInfo":"{userId=***, password=***, nickName=***}"})"},
        {R"({"userId":"42","token":"t0k","imei":"86","deviceId":"d1","gameId":7})", true,
         R"(get callback data: {"userId":"***","token":"***","imei":"***","deviceId":"***","gameId":7})"},
        // Whole names only: a longer name that ends in a secret's name is not one.
        {R"({"userInfo":"{parentuserId=5, xtoken=1}","tokens":"a"})", true,
         R"(get callback data: {"userInfo":"{parentuserId=5, xtoken=1}","tokens":"a"})"},
        {R"({"userInfo":"{password=abc}"})", true, R"(get callback data: {"userInfo":"{password=***}"})"},
        {"[1,2]", false, "get callback data: [1,2]"},
        {"not json", false, "get callback data: not json"},
        {"", false, "get callback data: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        testing_support::LogCapture log;
        EXPECT_EQ(Util::DataParse(c.data).has_value(), c.parsed);
        // Comparing the full list also pins the count: one line for each call, at whatever level.
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.logged});
    }
    // The parsed map keeps the full text.
    EXPECT_EQ(Util::GetText(Util::DataParse(R"({"password":"abc"})"), "password"), "abc");
}

TEST(UtilTest, MembersReadAsTheirTextFormOrEmpty) {
    const auto data = Util::DataParse(
        R"({"s":"x","i":-12,"u":18446744073709551615,"f":1.5,"t":true,"n":null,"l":[1,"a"],"o":{"k":1}})");
    struct Case {
        const char* key;
        const char* text;
    };
    // The value of "u" is the largest unsigned 64-bit number, which a signed integer or a double
    // could not hold exactly. A null reads the same as a missing member, true gets a capital
    // letter, and lists and objects come back as compact JSON.
    const Case cases[] = {
        {"s", "x"}, {"i", "-12"},        {"u", "18446744073709551615"}, {"f", "1.5"},    {"t", "True"},
        {"n", ""},  {"l", R"([1,"a"])"}, {"o", R"({"k":1})"},           {"missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Util::GetText(data, c.key), c.text);
    }
    EXPECT_EQ(Util::GetText(std::nullopt, "s"), "");
}

// Puts nested empty arrays between head and tail: head {"a":, 2 levels and tail } give {"a":[[]]}.
std::string Nested(const std::string& head, int levels, const std::string& tail) {
    return head + std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']') + tail;
}

TEST(UtilTest, DeeplyNestedCallbackDataIsRefusedWithOneErrorLine) {
    testing_support::LogCapture log;
    // About 9,000 levels in 17 KB: writing such a member out again used to exhaust the stack.
    const std::string deep = Nested(R"({"gameName":)", 9000, "}");
    const auto parsed = Util::DataParse(deep);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(Util::GetText(parsed, "gameName"), "");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"callback data nested deeper than 256 levels is not read"});

    // The limit itself still reads.
    log.Clear();
    // The object around the arrays is a level of its own, so kMaxDepth - 1 arrays bring the text
    // exactly to the limit.
    const auto limit = Util::DataParse(Nested(R"({"gameName":)", Util::kMaxDepth - 1, "}"));
    ASSERT_TRUE(limit);
    // Each array level writes back as one "[" and one "]", hence two characters a level.
    EXPECT_EQ(Util::GetText(limit, "gameName").size(), 2u * (Util::kMaxDepth - 1));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
