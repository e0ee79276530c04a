/*
 * Pins down the JSON reader and writer by exact text: what is written for a value, which loose
 * inputs are accepted and which give nothing. Typed records list their members in JsonFields, and
 * Json::ToObject<T> builds them from the same kind of node tree that the untyped ToObject returns.
 * Most reading tests write the result back and compare strings, so a change in number format,
 * member order or null handling shows up at once. The last test compares typed number reads with a
 * reference that goes through the number's text.
 */
#include "framework/core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/UserDataPrefs.h"

using GameFramework::DataType;
using GameFramework::Json;
using GameFramework::JsonData;
using GameFramework::JsonTools;
using GameFramework::UserData;
using GameFramework::UserVariable;

namespace {

// Covers the member kinds a record can declare here: wide integer, real, flag, list, maps with
// integer and text keys, nested map, optional record and text. Label has a default that differs
// from an empty text, so a member left alone can be told from one that was overwritten.
struct Mixed {
    std::int64_t Big = 0;
    double Ratio = 0;
    bool On = false;
    std::vector<std::int32_t> Levels;
    std::map<std::int32_t, std::string> Names;
    std::map<std::string, std::map<std::string, float>> Nested;
    std::optional<UserVariable> Child;
    std::string Label = "default";

    // Self is deduced, so one listing can serve both a const record and one being filled. The
    // order of the calls is the order of the members in the written text.
    template <class Self, class Field>
    static void JsonFields(Self& self, Field&& field) {
        field("Big", self.Big);
        field("Ratio", self.Ratio);
        field("On", self.On);
        field("Levels", self.Levels);
        field("Names", self.Names);
        field("Nested", self.Nested);
        field("Child", self.Child);
        field("Label", self.Label);
    }
};

// The member is not passed to field, so the reader sees a record that declares nothing.
struct NoFields {
    int hidden = 1;
    template <class Self, class Field>
    static void JsonFields(Self&, Field&&) {}
};

const std::string kUserDataText =
    "{\"UserDataList\":[{\"Key\":\"GF_FirstStart\",\"StrVar\":null,\"IntVar\":1,\"FloatVar\":0},"
    "{\"Key\":\"MusicGameVolume\",\"StrVar\":null,\"IntVar\":0,\"FloatVar\":0.8},"
    "{\"Key\":\"Day\",\"StrVar\":\"2024-05-01\",\"IntVar\":0,\"FloatVar\":0},"
    "{\"Key\":\"GF_LastUser\",\"StrVar\":\"\xe7\x8e\xa9\xe5\xae\xb6\",\"IntVar\":-7,\"FloatVar\":1.5E-06}]}";

TEST(JsonTest, UserDataTextRoundTripsByteForByte) {
    UserData data;
    data.UserDataList = std::vector<UserVariable>{
        {"GF_FirstStart", std::nullopt, 1, 0},
        {"MusicGameVolume", std::nullopt, 0, 0.8f},
        {"Day", "2024-05-01", 0, 0},
        {"GF_LastUser", "\xe7\x8e\xa9\xe5\xae\xb6", -7, 1.5e-6f},
    };
    EXPECT_EQ(Json::ToJson(data), kUserDataText);

    const std::optional<UserData> read = Json::ToObject<UserData>(kUserDataText);
    ASSERT_TRUE(read && read->UserDataList);
    ASSERT_EQ(read->UserDataList->size(), 4u);
    EXPECT_EQ((*read->UserDataList)[1].FloatVar, 0.8f);
    EXPECT_EQ((*read->UserDataList)[2].StrVar, "2024-05-01");
    EXPECT_FALSE((*read->UserDataList)[0].StrVar.has_value());
    EXPECT_EQ(Json::ToJson(*read), kUserDataText);
    // The untyped tree must give the same bytes too, which needs member order and nulls to survive
    // without any declared type.
    EXPECT_EQ(Json::ToJson(*Json::ToObject(kUserDataText)), kUserDataText);

    EXPECT_EQ(Json::ToJson(UserVariable{"a", std::nullopt, 3, 0.5f}),
              "{\"Key\":\"a\",\"StrVar\":null,\"IntVar\":3,\"FloatVar\":0.5}");
    // An empty list and an absent one stay distinct in the text: [] against null.
    EXPECT_EQ(Json::ToJson(UserData{std::vector<UserVariable>{}}), "{\"UserDataList\":[]}");
    EXPECT_EQ(Json::ToJson(UserData{}), "{\"UserDataList\":null}");
}

TEST(JsonTest, TextsWithQuotesBackslashesAndControlsSurvive) {
    // The space after \x01 is needed: a hex escape takes all the hex digits that follow, so the e
    // of "end" would otherwise join it.
    const std::string nasty = "say \"hi\" C:\\dir\\ tab\there\nline\rcr \x01 end";
    UserVariable v{"k", nasty, 0, 0};
    const std::string text = Json::ToJson(v);
    EXPECT_EQ(text,
              "{\"Key\":\"k\",\"StrVar\":\"say \\\"hi\\\" C:\\\\dir\\\\ tab\\there\\nline\\rcr \\u0001 end\","
              "\"IntVar\":0,\"FloatVar\":0}");
    const std::optional<UserVariable> back = Json::ToObject<UserVariable>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StrVar, nasty);
    EXPECT_EQ(back->IntVar, 0);

    // Escapes other writers make, and a backslash that is no escape.
    const auto node = Json::ToObject(R"({"a":"\u4e2d\/\ud83d\ude00 \q"})");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Get("a")->ToString(), "\xe4\xb8\xad/\xf0\x9f\x98\x80 \\q");
}

TEST(JsonTest, ReadsLenientForms) {
    struct Case {
        const char* text;
        const char* written;  // the document written back
    };
    // The written form shows how each looseness is settled. A trailing comma is ignored; null is
    // dropped from a list but kept as an object member; line breaks inside a text vanish; text
    // after the closing bracket of the root is not looked at; of two equal keys the later value
    // wins; and an input that stops right after its opening bracket gives an empty container.
    const Case cases[] = {
        {R"({"a":1,})", R"({"a":1})"},
        {"[1,2,]", "[1,2]"},
        {"[1,null,2]", "[1,2]"},
        {"{a:1}", R"({"a":1})"},
        {R"( { "a" : 1 } )", R"({"a":1})"},
        {R"({"t":TRUE,"u":True,"v":tru,"w":False})", R"({"t":true,"u":true,"v":false,"w":false})"},
        {R"({"a":null,"b":nonsense})", R"({"a":null,"b":null})"},
        {R"({"a":[],"b":{},"c":[{}]})", R"({"a":[],"b":{},"c":[{}]})"},
        {R"({"n":-2.5e3,"m":7 })", R"({"n":-2500,"m":7})"},
        {"{\"a\":\r\n 1,\n\"b\":\"x\r\ny\"}", R"({"a":1,"b":"xy"})"},
        {R"({"a":1} trailing [)", R"({"a":1})"},
        {R"({"a":1,"a":2})", R"({"a":2})"},
        {"[", "[]"},
        {"{", "{}"},
    };
    for (const Case& c : cases) {
        const auto node = Json::ToObject(c.text);
        ASSERT_TRUE(node) << c.text;
        EXPECT_EQ(Json::ToJson(*node), c.written) << c.text;
    }
}

TEST(JsonTest, MalformedTextsGiveNothing) {
    // Far beyond the nesting limit: the reader has to give up with null, since descending one call
    // per bracket could exhaust the stack.
    const std::string deep = std::string(100000, '[');
    for (const std::string& text :
         {std::string(""), std::string("abc"), std::string("\t{\"a\":1}"), std::string("{\"a\":1x}"),
          std::string("{\"a\":1 2}"), std::string("{\"m\":1,000}"),
          std::string("{\"UserDataList\":[{\"Key\":\"A\",\"IntVar\":"), deep}) {
        // Both entry points must refuse, the untyped one with null and the typed one with an empty
        // optional. A leading tab is refused although a leading space is accepted above. The
        // message prints only 40 characters, because one of the texts is 100000 long.
        EXPECT_EQ(Json::ToObject(text), nullptr) << text.substr(0, 40);
        EXPECT_FALSE(Json::ToObject<UserData>(text).has_value());
    }
    // Nesting within the limit is fine.
    const std::string nested = std::string(200, '[') + std::string(200, ']');
    EXPECT_NE(Json::ToObject(nested), nullptr);
}

// A closing brace inside a list is read again by every item read, so it must end the list rather
// than be met for ever; a damaged "UserData.txt" would otherwise hang the start.
TEST(JsonTest, StrayClosingBraceInAListEndsTheList) {
    struct Case {
        const char* text;
        const char* written;
    };
    // In the third case b is lost as well: the brace that ends the list also closes the object,
    // and the rest counts as trailing text. In the last one a quoted key made of braces leaves its
    // object empty.
    const Case cases[] = {
        {"[}", "[]"},
        {"[1}", "[1]"},
        {R"({"a":[1},"b":2})", R"({"a":[1]})"},
        {R"([{"}}}":1}])", "[{}]"},
    };
    for (const Case& c : cases) {
        const auto node = Json::ToObject(c.text);
        ASSERT_TRUE(node) << c.text;
        EXPECT_EQ(Json::ToJson(*node), c.written) << c.text;
    }
}

TEST(JsonTest, BuildsDeclaredTypes) {
    // Values are converted to the declared type where they fit: the quoted number fills an int64,
    // "TRUE" a flag, "4" and 5.0 become integers, bare 1 and 2 become map keys, and the number 12
    // becomes the text "12". Extra matches no member and is ignored.
    const auto mixed = Json::ToObject<Mixed>(
        R"({"Big":"1234567890123","Ratio":0.25,"On":"TRUE","Levels":[3,"4",5.0],"Names":{1:"x",2:"y"},)"
        R"("Nested":{"a":{"k":1.5}},"Child":{"Key":"c","IntVar":3.0},"Extra":1,"Label":12})");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->Big, 1234567890123);
    EXPECT_EQ(mixed->Ratio, 0.25);
    EXPECT_TRUE(mixed->On);
    EXPECT_EQ(mixed->Levels, (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(mixed->Names, (std::map<std::int32_t, std::string>{{1, "x"}, {2, "y"}}));
    EXPECT_EQ(mixed->Nested.at("a").at("k"), 1.5f);
    ASSERT_TRUE(mixed->Child);
    EXPECT_EQ(mixed->Child->IntVar, 3);
    EXPECT_EQ(mixed->Label, "12");
    // Integer map keys are written without quotes, a form the reader takes back. Child gains the
    // members its input lacked, StrVar as null and FloatVar as 0, and Extra is gone.
    EXPECT_EQ(
        Json::ToJson(*mixed),
        R"({"Big":1234567890123,"Ratio":0.25,"On":true,"Levels":[3,4,5],"Names":{1:"x",2:"y"},)"
        R"("Nested":{"a":{"k":1.5}},"Child":{"Key":"c","StrVar":null,"IntVar":3,"FloatVar":0},"Label":"12"})");

    // Missing and null members keep the defaults; an empty map member is left alone.
    const auto defaults = Json::ToObject<Mixed>(R"({"Label":null,"Names":{},"Child":null})");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->Label, "default");
    EXPECT_FALSE(defaults->Child.has_value());

    // A number that does not fit its declared type fails the whole read.
    EXPECT_FALSE(Json::ToObject<UserVariable>(R"({"Key":"a","IntVar":2.5})").has_value());
    // 1e20 is a whole number but far above the int32 maximum of 2147483647, so it fails just as
    // 2.5 does.
    EXPECT_FALSE(Json::ToObject<UserVariable>(R"({"Key":"a","IntVar":1e20})").has_value());
    EXPECT_FALSE(Json::ToObject<Mixed>(R"({"Names":{"one":"x"}})").has_value());
    // The keys "1" and "01" differ as texts but both become the integer 1. A typed map treats that
    // as a failure, unlike the untyped object, where the later of two equal keys wins.
    EXPECT_FALSE(Json::ToObject<Mixed>(R"({"Names":{"1":"x","01":"y"}})").has_value());
    // A record without fields builds nothing.
    EXPECT_FALSE(Json::ToObject<NoFields>("{}").has_value());
}

TEST(JsonTest, KindsAndNodes) {
    EXPECT_EQ(JsonTools::GetDataType<std::int64_t>(), DataType::NUMBER);
    // An optional is classed by the type it holds. Not every integer type counts as a number:
    // uint16_t falls under OTHER.
    EXPECT_EQ(JsonTools::GetDataType<std::optional<std::string>>(), DataType::STRING);
    EXPECT_EQ((JsonTools::GetDataType<std::map<int, int>>()), DataType::DICTIONARY);
    EXPECT_EQ(JsonTools::GetDataType<std::vector<UserVariable>>(), DataType::ARRAY);
    EXPECT_EQ(JsonTools::GetDataType<UserData>(), DataType::OBJECT);
    EXPECT_EQ(JsonTools::GetDataType<std::uint16_t>(), DataType::OTHER);

    JsonData root;
    // Enough members to show that lookup and insertion order hold as the object grows. Each child
    // is moved in, so root owns it from then on.
    for (int i = 0; i < 40; ++i) {
        auto item = std::make_unique<JsonData>();
        item->SetValue(i);
        root.SetValue("k" + std::to_string(i), std::move(item));
    }
    auto replaced = std::make_unique<JsonData>();
    replaced->SetValue("r");
    root.SetValue("k0", std::move(replaced));
    root.SetValue("gone", nullptr);
    // Replacing k0 adds no key and keeps its place at the front, so the forty keys and "gone" make
    // 41.
    ASSERT_EQ(root.GetKeys()->size(), 41u);
    EXPECT_EQ(root.GetKeys()->front(), "k0");
    EXPECT_EQ(root.Get("k0")->ToString(), "r");
    EXPECT_EQ(root.Get("k39")->ToInt(), 39);
    // Get gives null for a member whose value is null, so only HasMember can tell it from an
    // absent one.
    EXPECT_EQ(root.Get("gone"), nullptr);
    EXPECT_TRUE(root.HasMember("gone"));
    // The node holds named members, so reading it by index or as a list yields nothing instead of
    // its values in order.
    EXPECT_EQ(root.Get(0), nullptr);
    EXPECT_FALSE(root.GetList().has_value());
    const std::string text = Json::ToJson(root);
    // The first 15 characters cover k0 with its new value and the start of k1; the last 13 are
    // exactly the null member, which was added last.
    EXPECT_EQ(text.substr(0, 15), R"({"k0":"r","k1":)");
    EXPECT_EQ(text.substr(text.size() - 13), R"(,"gone":null})");

    auto flag = std::make_unique<JsonData>();
    flag->SetValue(true);
    // A flag's own text is capitalised, while the JSON writer uses the lower-case literal, so
    // ToString cannot stand in for ToJson.
    EXPECT_EQ(flag->ToString(), "True");
    EXPECT_TRUE(flag->ToBool());
    EXPECT_EQ(Json::ToJson(*flag), "true");
}

}  // namespace

namespace {

// What a number node gave when every number went through its text: the reference for the typed
// reads, which take the reader's doubles directly.
template <class N>
std::optional<N> ThroughText(const JsonData& node) {
    const std::string text = node.ToString();
    if constexpr (std::is_same_v<N, std::int32_t>) {
        return GameFramework::NumberText::ParseInt32(text);
    } else if constexpr (std::is_same_v<N, std::int64_t>) {
        return GameFramework::NumberText::ParseInt64(text);
    } else {
        // A float is parsed as a double and then narrowed. The typed read has to match this
        // two-step rounding, not a direct parse to float.
        const auto value = GameFramework::NumberText::ParseDouble(text);
        return value ? std::optional<N>(static_cast<N>(*value)) : std::nullopt;
    }
}

// Turns the reader's build failure into an empty optional, so that a failed read can be compared
// with a failed parse. Any other exception passes through and fails the test.
template <class N>
std::optional<N> Typed(const JsonData& node) {
    try {
        return Json::GetT<N>(&node);
    } catch (const GameFramework::json_detail::BuildFailure&) {
        return std::nullopt;
    }
}

// Compares presence first, because both optionals are dereferenced afterwards. The sign bit is
// checked apart from the value since -0.0 == 0.0 holds, and a lost minus sign would go unseen.
template <class N>
void ExpectSameAsThroughText(const JsonData& node) {
    const std::optional<N> expected = ThroughText<N>(node);
    const std::optional<N> actual = Typed<N>(node);
    ASSERT_EQ(actual.has_value(), expected.has_value());
    // Only NaN differs from itself, so it needs its own branch; EXPECT_EQ would fail on two NaNs.
    if (expected && *expected != *expected) {
        EXPECT_NE(*actual, *actual);  // NaN stays NaN
    } else if (expected) {
        EXPECT_EQ(*actual, *expected);
        EXPECT_EQ(std::signbit(static_cast<double>(*actual)), std::signbit(static_cast<double>(*expected)));
    }
}

}  // namespace

TEST(JsonTest, TypedNumbersReadAsTheirTextWould) {
    // Chosen where a direct read and a read through text could part: negative zero, doubles one
    // step away from 2 and 1, both sides of the int32 limits, magnitudes around 1e15,
    // 9007199254740993 (which a double rounds to 9007199254740992), the largest float and a value
    // beyond it, a subnormal, the infinities and NaN.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -3.0,
                             2.5,
                             0.1,
                             0.25,
                             1.0 / 3.0,
                             2.0000000000000004,
                             0.99999999999999994,
                             999999999999999.0,
                             1e15,
                             -1e15,
                             123456789.123456789,
                             2147483647.0,
                             2147483648.0,
                             -2147483648.0,
                             -2147483649.0,
                             9007199254740993.0,
                             3.4028234663852886e38,
                             1e39,
                             1e300,
                             1e-5,
                             1e-310,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double value : values) {
        SCOPED_TRACE(value);
        JsonData node;
        node.SetValue(value);
        ExpectSameAsThroughText<std::int32_t>(node);
        ExpectSameAsThroughText<std::int64_t>(node);
        ExpectSameAsThroughText<float>(node);
        ExpectSameAsThroughText<double>(node);
    }
    // Numbers given as texts, and as the other number kinds, still read through their text.
    JsonData text;
    text.SetValue(std::string(" 42 "));
    ExpectSameAsThroughText<std::int32_t>(text);
    JsonData single;
    // Widening 0.1f directly gives about 0.10000000149, while the short text 0.1 parses to the
    // double 0.1. The typed read must follow the text here.
    single.SetValue(0.1f);
    ExpectSameAsThroughText<double>(single);
}
