/*
 * Feeds good and damaged configuration texts to ConfigText and checks the records, their keys and
 * the error lines. The record types below are registered by field name, which lets Records turn
 * JSON objects into them. AddByKey then files the records in a dictionary under their UniqueID,
 * while ReadCompact goes straight from text to a map of key and raw record. Damaged text is
 * reported through the log, which LogCapture collects; a record type without a key is answered
 * with an exception instead.
 */
#include "framework/core/ConfigText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/core/GameFrameworkException.h"
#include "tests/support/LogCapture.h"

namespace GameFramework::config_text_test {

// The usual record with a number as its key. The member initialisers matter: tests compare against
// 0 and "default" to see that a field was not bound.
struct Row : BaseConfig {
    int id = 0;
    std::string name = "default";
    std::vector<ListArrayInt> grid;
    ConfigKey UniqueID() const override { return id; }
};

// Has a text key, so that "1" as text can be told from 1 as a number in the dictionary.
struct TextRow : BaseConfig {
    std::string id;
    ConfigKey UniqueID() const override { return id; }
};

// Has an id field but does not override UniqueID, so AddByKey cannot get a key from it.
struct NoKey : BaseConfig {
    int id = 0;
};

// The strings are the JSON member names that Records looks for, matched with their case: "Name" in
// a text does not reach the field registered as "name".
TOWER_REGISTER_TYPE(GameFramework::config_text_test::Row, type) {
    type.Base<BaseConfig>().Field("id", &Row::id).Field("name", &Row::name).Field("grid", &Row::grid);
}
TOWER_REGISTER_TYPE(GameFramework::config_text_test::TextRow, type) {
    type.Base<BaseConfig>().Field("id", &TextRow::id);
}
TOWER_REGISTER_TYPE(GameFramework::config_text_test::NoKey, type) {
    type.Base<BaseConfig>().Field("id", &NoKey::id);
}

using Form = ConfigText::Form;
// The compact form is read apart from the three JSON forms.
enum class TestForm { Array, Object, Single, Compact };

TEST(ConfigTextTest, TheFourTextFormsAndTheirMistakes) {
    struct Case {
        const char* label;
        TestForm form;
        std::string text;
        std::vector<std::string> keys;  // the records' keys in file order (compact: key order)
        int errors;                     // error lines
        const char* line = nullptr;     // the error line, when there is one to check
    };
    // The JSON forms fail as a whole: one bad record or a broken end gives an error and no rows.
    // They differ in what may surround the data: the array and single forms allow a preface but no
    // text after it, the object form allows both. The compact form is cut at each "^", and the key
    // lies between the colon and the comma, so "id":1,"name":"a" has key 1. There a bad piece
    // costs only itself, and a last piece without "^" is not read.
    const Case cases[] = {
        {"array", TestForm::Array, R"([{"id":1,"name":"a"},{"id":2}])", {"1", "2"}, 0},
        {"array after a preface", TestForm::Array, "\xEF\xBB\xBFrows = [{\"id\":3}]", {"3"}, 0},
        {"empty array", TestForm::Array, "[]", {}, 0},
        {"array with text after it", TestForm::Array, R"([{"id":1}] more)", {}, 1},
        {"array of numbers",
         TestForm::Array,
         "[1,2]",
         {},
         1,
         "配置文件Row解析失败：record 0 is not a JSON object"},
        {"broken array", TestForm::Array, R"([{"id":1},)", {}, 1},
        {"array without a bracket",
         TestForm::Array,
         R"({"id":1})",
         {},
         1,
         "配置文件Row解析失败：no \"[\" in the text"},
        {"object", TestForm::Object, R"({"Datas":[{"id":1},{"id":2,"extra":5}]})", {"1", "2"}, 0},
        {"object between a preface and more text",
         TestForm::Object,
         "// rows\n{\"Datas\":[{\"id\":4}]} ]]",
         {"4"},
         0},
        {"array text read as an object", TestForm::Object, R"([{"id":1},{"id":2}])", {}, 0},
        {"object without Datas", TestForm::Object, R"({"Other":[{"id":1}]})", {}, 0},
        {"Datas that is no array",
         TestForm::Object,
         R"({"Datas":5})",
         {},
         1,
         "配置文件Row解析失败：Datas is not a JSON array"},
        {"broken object", TestForm::Object, R"({"Datas":[{"id":1})", {}, 1},
        {"object without a brace", TestForm::Object, "Datas", {}, 1},
        {"single", TestForm::Single, R"(single: {"id":9,"name":"x"})", {"9"}, 0},
        {"single with text after it", TestForm::Single, R"({"id":9} {"id":10})", {}, 1},
        {"compact", TestForm::Compact, R"("id":1,"name":"a"^"id":2,"name":"b"^)", {"1", "2"}, 0},
        {"compact, the last piece unread", TestForm::Compact, R"("id":1,a^"id":2,b)", {"1"}, 0},
        {"compact, empty pieces and quoted keys", TestForm::Compact, R"(^^"id":"k",v^)", {"k"}, 0},
        {"compact without delimiters",
         TestForm::Compact,
         R"(no delimiters^"id":3,v^)",
         {"3"},
         1,
         "配置文件Row 中数据[no delimiters]不合法"},
        {"compact, comma before colon", TestForm::Compact, "a,b:c^", {}, 1},
        {"compact, empty key", TestForm::Compact, R"("id":"",v^)", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::LogCapture log;
        std::vector<std::string> keys;
        if (c.form == TestForm::Compact) {
            // A std::map sorts by key, which is why the expected compact keys stand in key order
            // and not in file order.
            std::map<std::string, std::string> map;
            ConfigText::ReadCompact("Row", c.text, map);
            for (const auto& [key, record] : map) {
                keys.push_back(key);
                // The map holds the record as it stood in the text, without its closing "^";
                // adding the "^" back must give a piece of the input.
                EXPECT_NE(c.text.find(record + "^"), std::string::npos) << record;
            }
        } else {
            const Form form = c.form == TestForm::Array    ? Form::Array
                              : c.form == TestForm::Object ? Form::Object
                                                           : Form::Single;
            const auto rows = ConfigText::Records<Row>("Row", c.text, form);
            // Failure is an empty optional. "[]" or an object without Datas is a success with an
            // empty vector, so the two cases can be told apart.
            EXPECT_EQ(rows.has_value(), c.errors == 0);
            // A failed read counts as no rows here, so its keys compare equal to the empty list of
            // the case.
            for (const Row& row : rows.value_or(std::vector<Row>())) {
                keys.push_back(row.UniqueID().ToString());
            }
        }
        EXPECT_EQ(keys, c.keys);
        const auto errors = log.Texts(engine::LogLevel::Error);
        EXPECT_EQ(errors.size(), static_cast<std::size_t>(c.errors));
        // The empty check keeps errors[0] from reading past the end when the count check above has
        // already failed.
        if (c.line != nullptr && !errors.empty()) {
            EXPECT_EQ(errors[0], c.line);
        }
    }
}

TEST(ConfigTextTest, MembersBindByNameAndMissingOnesKeepTheirDefaults) {
    const auto rows = ConfigText::Records<Row>(
        "Row",
        R"({"Datas":[{"id":5,"grid":[{"datas":[1,2]},{"datas":[]}],"Name":"x"},{"id":"6","name":"n"}]})",
        Form::Object);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // The text spells this member "Name", which matches no registered field, so the default stays
    // and no failure follows.
    EXPECT_EQ((*rows)[0].name, "default");
    ASSERT_EQ((*rows)[0].grid.size(), 2u);
    EXPECT_EQ((*rows)[0].grid[0].datas, (std::vector<std::int32_t>{1, 2}));
    // A value of the wrong kind leaves its field as the record type makes it.
    EXPECT_EQ((*rows)[1].id, 0);
    EXPECT_EQ((*rows)[1].name, "n");
}

TEST(ConfigTextTest, TheFirstRecordOfAKeyStays) {
    testing_support::LogCapture log;
    ConfigDictionary<Row> rows;
    auto read = ConfigText::Records<Row>(
        "LevelConfig", R"([{"id":1,"name":"first"},{"id":2},{"id":1,"name":"second"}])", Form::Array);
    // The rows are moved into the call, so read must not be used after this line.
    ConfigText::AddByKey("LevelConfig", std::move(*read), rows);
    ASSERT_EQ(rows.size(), 2u);
    // Three records hold two keys. The third has key 1 again, so it is dropped with an error line
    // and does not overwrite "first".
    EXPECT_EQ(rows.at(1).name, "first");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"表[LevelConfig]中有相同键(1)"}));

    // Text keys are found by text only.
    ConfigDictionary<TextRow> texts;
    ConfigText::AddByKey("LanguageConfig",
                         std::move(*ConfigText::Records<TextRow>(
                             "LanguageConfig", R"([{"id":"1"},{"id":"ok"},{"id":"ok"}])", Form::Array)),
                         texts);
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.count("1"), 1u);
    EXPECT_EQ(texts.count(1), 0u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).back(), "表[LanguageConfig]中有相同键(ok)");

    // The compact form keeps its first record of a key too.
    std::map<std::string, std::string> compact;
    ConfigText::ReadCompact("Row", R"("id":1,a^"id":1,b^)", compact);
    // Both pieces have key 1; the stored value is the first piece without its "^".
    EXPECT_EQ(compact, (std::map<std::string, std::string>{{"1", R"("id":1,a)"}}));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).back(), "表[Row]中有相同键(1)");

    // A record type without its own key is a programming error.
    ConfigDictionary<NoKey> none;
    // One default record is enough: the exception comes from the missing key and not from a
    // duplicate.
    EXPECT_THROW(ConfigText::AddByKey("NoKey", std::vector<NoKey>(1), none), GameFrameworkException);
}

}  // namespace GameFramework::config_text_test
