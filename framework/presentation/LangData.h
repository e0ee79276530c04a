#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/BaseConfig.h"
#include "framework/core/ELangType.h"

namespace GameFramework {

// A row of the text table: one text per language, the columns in ELangType order.
struct LangData : BaseConfig {
    std::string id;
    std::string zh_cn;
    std::string zh_tw;
    std::string en;
    std::string ja;
    std::string ko;
    std::string ru;
    std::string sp;
    std::string fr;
    std::string po;
    std::string ge;
    std::string ar;
    std::string It;
    std::string Ma;
    std::string Vi;
    std::string In;

    ConfigKey UniqueID() const override { return id; }
    // The column of a language; null outside ZH_CN to In.
    const std::string* Column(ELangType lang) const;
};

// A row of the image table: per language the sprite name, then the atlas name. An empty list is a
// column the row lacks.
struct ImageData : BaseConfig {
    using Names = std::vector<std::string>;
    std::string id;
    Names zh_cn;
    Names zh_tw;
    Names en;
    Names ja;
    Names ko;
    Names ru;
    Names sp;
    Names fr;
    Names po;
    Names ge;
    Names ar;
    Names It;
    Names Ma;
    Names Vi;
    Names In;

    ConfigKey UniqueID() const override { return id; }
    const Names* Column(ELangType lang) const;
};

// Record shapes of the server's language tables (no In column); nothing reads them here.
struct LangServerConfig {
    std::string id;
    std::string zh_cn;
    std::string zh_tw;
    std::string en;
    std::string ja;
    std::string ko;
    std::string ru;
    std::string sp;
    std::string fr;
    std::string po;
    std::string ge;
    std::string ar;
    std::string It;
    std::string Ma;
    std::string Vi;
};

struct LangImageServerConfig {
    using Names = std::vector<std::string>;
    std::string id;
    Names zh_cn;
    Names zh_tw;
    Names en;
    Names ja;
    Names ko;
    Names ru;
    Names sp;
    Names fr;
    Names po;
    Names ge;
    Names ar;
    Names It;
    Names Ma;
    Names Vi;
};

// The names of the languages and of library flags as log lines write them ("ZH_TW"; flags joined
// by ", ", a value with unknown bits as its number).
std::string LangTypeName(ELangType lang);
std::string LangLibraryName(LocalELangLibrary library);
// Whether the library carries the language.
bool LangLibraryHas(LocalELangLibrary library, ELangType lang);

}  // namespace GameFramework
