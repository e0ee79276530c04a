#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>

#include "framework/core/SaveWriter.h"

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tower-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Saves still queued for the writer thread land before their folder goes, not after.
    GameFramework::SaveWriter::Instance().Flush();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
