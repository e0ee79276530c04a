#pragma once

#include <string_view>

// Settings of the build: texts that the client carries and that a build may change. A build
// overrides one by defining its macro (e.g. -DTOWER_QRX_KEY='"..."'); files enciphered under one
// key can only be read by builds with the same key, so a key must stay across versions.
#ifndef TOWER_QRX_KEY
#define TOWER_QRX_KEY "KaplurMi"
#endif
#ifndef TOWER_ENCRYPT_KEY
#define TOWER_ENCRYPT_KEY "fikRun"
#endif
#ifndef TOWER_KEYWORD_TABLE_FILE
#define TOWER_KEYWORD_TABLE_FILE "pvacbnnnvyxi"
#endif

namespace GameFramework::BuildSettings {

// The 8-character key of the file manager's enciphered files and of the SDK bridge's files.
inline constexpr std::string_view QRXKey = TOWER_QRX_KEY;
// The 6-character key of the local text store (data-manager records, saved-game versions).
inline constexpr std::string_view EncryptKey = TOWER_ENCRYPT_KEY;
// The file name of the enciphered keyword table in the platform's streaming folder.
inline constexpr std::string_view KeywordTableFile = TOWER_KEYWORD_TABLE_FILE;

}  // namespace GameFramework::BuildSettings
