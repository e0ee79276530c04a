#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "framework/core/TextEncoding.h"

namespace GameFramework {

// The build's table of disguised words: plain words of the build (such as the game's folder
// name) and the words under which the build stores them. A word without an entry stands for
// itself. The table file is enciphered under the build's 8-character key; deciphered, each line
// is a word, "|" and its disguised word.
class KeywordEncryption {
public:
    // The table's file name inside the platform's streaming folder.
    static std::string_view TableFileName();

    // Where the build ships the table: the engine's streaming folder + "/" + the platform folder
    // name + "/" + the table's file name.
    static std::string TableLocation();

    static std::string GetValue(std::string_view word);

    // Reads the table at TableLocation through the engine's web request and adds its entries
    // (LoadTable). A table that cannot be fetched is no error: nothing is logged and every word
    // keeps standing for itself. Ends once the table has been read or has failed.
    static engine::Routine Load();

    // Adds the entries of an enciphered table that are not yet present. False, with an error
    // line, when the bytes do not decipher (the table stays as it was).
    static bool LoadTable(std::span<const std::uint8_t> cipherBytes);
    // Adds the entries of a deciphered table text: lines by line feed, exactly two parts by "|",
    // the first part as it is, the second without surrounding white space; a word already present
    // keeps its first value.
    static void AddTableText(std::string_view text);

    // The enciphered table file for the entries (for the bundle packer and for tests).
    static Bytes MakeTable(const std::vector<std::pair<std::string, std::string>>& entries);

    // Empties the table (the state at start-up).
    static void Reset();
};

}  // namespace GameFramework
