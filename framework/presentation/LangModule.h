#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ELangType.h"
#include "framework/core/GameFrameModule.h"
#include "framework/core/Utility.h"
#include "framework/presentation/LangData.h"

namespace GameFramework {

// The application's language (priority 30) and every table text and image by key in it. The
// start-up language comes from the user's stored choice ("ELangType" in the preference store),
// else from the phone's system language when the build carries that language's library, else the
// default. The text table is the game's, handed in by SetLangData, or else "LanguageConfig" of the
// configuration bundle read on the first lookup; the image table likewise "MLanguageImageConfig".
// Main thread only.
class LangModule : public GameFrameModule {
public:
    using LangTable = std::map<std::string, LangData>;
    using ImageTable = std::map<std::string, ImageData>;
    using FormatArg = Utility::Text::FormatArg;

    int Priority() const override { return 30; }

    // Keeps the game's default language and libraries in GlobalData, decides the start-up language
    // and checks whether this is a simplified-Chinese phone.
    void SetLocalLangLibrary(LocalELangLibrary library, ELangType defaultLang);
    // The start-up language; the project settings, when valid, replace both arguments.
    static ELangType GetAPPLangType(LocalELangLibrary library, ELangType defaultLang);

    ELangType LangType() const { return langType_; }
    // A language change: a carried language becomes current, refreshes the open UI's bound
    // components and is stored; one not carried makes the default current and stores nothing.
    void SetLangType(ELangType value);

    // The game's rows; from then on the table is never read from the bundle. Absent: only marks
    // the table ready.
    void SetLangData(std::optional<LangTable> data);
    void SetImageData(std::optional<ImageTable> data);

    // Whether the phone's system and the start-up language are simplified Chinese; once false,
    // false for the rest of the process.
    static bool CheckIsChinaPhone();

    // The key's text in the language; the key itself for a key the table lacks or a language
    // outside the columns.
    std::string Get(std::string_view key, ELangType lang);
    // In the current language, with every "\n" (backslash, n) made a line break.
    std::string Get(std::string_view key);
    // The text used as a composite format ("{0}", "{1}" ...) over the arguments. An item beyond
    // the arguments stays as written, with one error line; an empty text is returned as it is.
    std::string GetFormat(std::string_view key, std::span<const FormatArg> args);
    std::string GetFormat(std::string_view key, ELangType lang, std::span<const FormatArg> args);
    template <class... Args>
    std::string GetFormat(std::string_view key, const Args&... args) {
        const FormatArg items[] = {FormatArg::Of(args)..., FormatArg{}};
        return GetFormat(key, std::span<const FormatArg>(items, sizeof...(Args)));
    }

    // The sprite and atlas names of the key in the language: two empty names for a key the table
    // lacks or a language outside the columns; empty when the row lacks the column.
    std::vector<std::string> GetImageData(std::string_view key, ELangType lang);
    std::vector<std::string> GetImageData(std::string_view key);

    // Shared by every instance.
    static ELangType LangTypeStatic();
    static ELangType DefaultLangType();
    static LocalELangLibrary LangLibraryFlags();
    static bool IsChinaPhone();
    static void ResetShared();

    const LangTable& LangTableData() const { return langTable_; }
    bool LangTableReady() const { return langTableReady_; }

    // The composite format over the arguments, as GetFormat uses it; missing items stay.
    static std::string FormatLenient(std::string_view format, std::span<const FormatArg> args);
    // Every backslash followed by n made a line break.
    static std::string WithLineBreaks(std::string text);

protected:
    void OnInit() override;
    void OnStart() override {}
    void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    void OnShutdown() override;

private:
    void FillLangTable();
    void FillImageTable();

    ELangType langType_ = ELangType::ZH_CN;
    LangTable langTable_;
    ImageTable imageTable_;
    bool langTableReady_ = false;
    bool imageTableReady_ = false;
};

}  // namespace GameFramework
