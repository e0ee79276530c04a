/*
 * Turns language numbers into table columns, printable names and library flag tests, and registers
 * the row types' fields by name. One numbering, 0 for ZH_CN to 14 for In, indexes the column list
 * and the name list and also serves as the bit position in the library flags. The three orders
 * must therefore change together.
 */
#include "framework/presentation/LangData.h"

#include <array>
#include <cstdint>

#include "engine/TypeRegistry.h"

namespace GameFramework {
namespace {

constexpr std::array<std::string_view, 15> kLangNames = {"ZH_CN", "ZH_TW", "EN", "JA", "KO", "RU", "SP", "Fr",
                                                         "Po",    "Ge",    "AR", "It", "Ma", "Vi", "In"};

// The list order decides which text a language gets: index 2 yields en. The pointer refers into
// the row, so it is valid only as long as the row is.
template <class Row, class Column>
const Column* ColumnOf(const Row& row, ELangType lang) {
    const Column* columns[] = {&row.zh_cn, &row.zh_tw, &row.en, &row.ja, &row.ko, &row.ru, &row.sp, &row.fr,
                               &row.po,    &row.ge,    &row.ar, &row.It, &row.Ma, &row.Vi, &row.In};
    const auto index = static_cast<std::int32_t>(lang);
    return index >= 0 && index < 15 ? columns[index] : nullptr;
}

// Holds the columns the four row types share. In is registered by the two local tables themselves,
// since the server shapes have no such member and naming it here would not compile.
template <class T, class B>
void LanguageColumns(B& type) {
    type.Field("id", &T::id)
        .Field("zh_cn", &T::zh_cn)
        .Field("zh_tw", &T::zh_tw)
        .Field("en", &T::en)
        .Field("ja", &T::ja)
        .Field("ko", &T::ko)
        .Field("ru", &T::ru)
        .Field("sp", &T::sp)
        .Field("fr", &T::fr)
        .Field("po", &T::po)
        .Field("ge", &T::ge)
        .Field("ar", &T::ar)
        .Field("It", &T::It)
        .Field("Ma", &T::Ma)
        .Field("Vi", &T::Vi);
}

}  // namespace

TOWER_REGISTER_TYPE(GameFramework::LangData, type) {
    type.Base<BaseConfig>();
    LanguageColumns<LangData>(type);
    type.Field("In", &LangData::In);
}

TOWER_REGISTER_TYPE(GameFramework::ImageData, type) {
    type.Base<BaseConfig>();
    LanguageColumns<ImageData>(type);
    type.Field("In", &ImageData::In);
}

TOWER_REGISTER_TYPE(GameFramework::LangServerConfig, type) {
    LanguageColumns<LangServerConfig>(type);
}

TOWER_REGISTER_TYPE(GameFramework::LangImageServerConfig, type) {
    LanguageColumns<LangImageServerConfig>(type);
}

const std::string* LangData::Column(ELangType lang) const {
    return ColumnOf<LangData, std::string>(*this, lang);
}

const ImageData::Names* ImageData::Column(ELangType lang) const {
    return ColumnOf<ImageData, Names>(*this, lang);
}

std::string LangTypeName(ELangType lang) {
    const auto index = static_cast<std::int32_t>(lang);
    return index >= 0 && index < 15 ? std::string(kLangNames[index]) : std::to_string(index);
}

std::string LangLibraryName(LocalELangLibrary library) {
    const auto bits = static_cast<std::uint32_t>(library);
    if (bits == 0) {
        return "None";
    }
    // A value of 32768 or more has a bit above the fifteen languages, so the whole value is
    // printed as a number.
    if (bits >= (1u << 15)) {
        return std::to_string(static_cast<std::int32_t>(library));
    }
    std::string names;
    for (std::size_t i = 0; i < kLangNames.size(); ++i) {
        // Flags 5 (binary 101) have bits 0 and 2 set and give "ZH_CN, EN".
        if ((bits & (1u << i)) != 0) {
            if (!names.empty()) {
                names += ", ";
            }
            names += kLangNames[i];
        }
    }
    return names;
}

bool LangLibraryHas(LocalELangLibrary library, ELangType lang) {
    const auto index = static_cast<std::int32_t>(lang);
    // The range test comes first because shifting by a negative or too large count is undefined.
    return index >= 0 && index < 15 &&
           (static_cast<std::uint32_t>(library) & (1u << static_cast<std::uint32_t>(index))) != 0;
}

}  // namespace GameFramework
