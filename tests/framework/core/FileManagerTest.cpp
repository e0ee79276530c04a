/*
 * Runs FileManager against real files in a temporary folder and checks both the results and what
 * is left on disk. The fixture writes and reads files by its own means, so a fault in FileManager
 * cannot hide itself. The tests follow a file from plain saving and line appending to the
 * enciphered forms, where a file that does not decipher is renamed and later saves start afresh.
 * Others cover moving, deleting and listing. The captured log is part of the contract: many tests
 * count error lines to tell a missing file, which is silent, from an unreadable one.
 */
#include "framework/core/FileManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "framework/core/BuildSettings.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/MD5Utils.h"
#include "framework/core/XXTEAHelper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using GameFramework::Bytes;
using GameFramework::FileManager;
using Texts = std::vector<std::string>;

namespace {

class FileManagerTest : public ::testing::Test {
protected:
    std::string At(std::string_view relative) const { return folder.File(relative); }
    // Writes the bytes as given, with no line end translation, and creates the parent folders
    // first, because an ofstream does not create them.
    void Touch(std::string_view relative, std::string_view content = "x") const {
        fs::create_directories(fs::path(At(relative)).parent_path());
        std::ofstream(At(relative), std::ios::binary) << content;
    }
    // Returns the exact bytes on disk. A file that cannot be opened gives an empty string, so
    // existence is checked separately where it matters.
    std::string Raw(std::string_view relative) const {
        std::ifstream in(At(relative), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    testing_support::TempFolder folder;
    testing_support::LogCapture log;
};

TEST_F(FileManagerTest, SavesCreateTheFolderChainAndReplaceWhole) {
    const std::string path = At("a/b/c/UserData.txt");
    ASSERT_TRUE(FileManager::SaveFile(path, "first, longer text"));
    // The second text is shorter on purpose: writing over the old content without cutting it off
    // would leave the tail of the first text.
    ASSERT_TRUE(FileManager::SaveFile(path, "second"));
    EXPECT_EQ(FileManager::ReadFileText(path), "second");
    EXPECT_EQ(FileManager::GetFileSize(path), 6);
    // One entry in the folder means that neither save left a helper file beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(At("a/b/c")), fs::directory_iterator()), 1);

    ASSERT_TRUE(FileManager::SaveFileBytes(At("bytes.bin"), Bytes{0, 1, 255}));
    EXPECT_EQ(FileManager::ReadFileBytes(At("bytes.bin")), (Bytes{0, 1, 255}));
    ASSERT_TRUE(
        FileManager::SaveFileByCode(At("code.txt"), "\xe4\xb8\xad", GameFramework::FileEncoding::UTF8));
    // The three bytes are one UTF-8 character; equality also shows that no byte order mark was put
    // in front.
    EXPECT_EQ(Raw("code.txt"), "\xe4\xb8\xad");
}

TEST_F(FileManagerTest, MissingFilesReadAsNothingAndCreateNothing) {
    const std::string path = At("none/missing.txt");
    EXPECT_EQ(FileManager::ReadFileText(path), "");
    EXPECT_EQ(FileManager::ReadAllLines(path), std::nullopt);
    EXPECT_EQ(FileManager::ReadFileBytes(path), std::nullopt);
    EXPECT_EQ(FileManager::GetFileSize(path), 0);
    EXPECT_EQ(FileManager::ReadFilByEncrypt(path), "");
    EXPECT_EQ(FileManager::ReadGameData(path), "");
    EXPECT_FALSE(FileManager::EncryptFile(path));
    // Reading must not create the parent folder either, unlike saving, which builds the whole
    // chain.
    EXPECT_FALSE(fs::exists(At("none")));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileManagerTest, LinesAppendAndSplitOnEveryLineEnd) {
    ASSERT_TRUE(FileManager::SaveLine(At("log/a.txt"), "one"));
    ASSERT_TRUE(FileManager::SaveLine(At("log/a.txt"), "two"));
    EXPECT_EQ(Raw("log/a.txt"), "one\ntwo\n");
    EXPECT_EQ(FileManager::ReadAllLines(At("log/a.txt")), (Texts{"one", "two"}));

    const Texts lines = {"x", "", "z"};
    ASSERT_TRUE(FileManager::SaveAllLines(At("lines.txt"), lines));
    EXPECT_EQ(Raw("lines.txt"), "x\n\nz\n");
    // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
    // and "a" is one.
    Touch("mixed.txt",
          "\xEF\xBB\xBF"
          "a\r\nb\rc\n\nd");
    // "\r\n" is one break, a lone "\r" is one too, and "\n\n" leaves an empty line between c and
    // d. The last line counts without a break, and the byte order mark is not part of "a".
    EXPECT_EQ(FileManager::ReadAllLines(At("mixed.txt")), (Texts{"a", "b", "c", "", "d"}));
    EXPECT_EQ(FileManager::ReadFileText(At("mixed.txt")).substr(0, 1), "a");
}

TEST_F(FileManagerTest, ALineCutOffByAKillStandsApartFromTheNextAndReadersDropIt) {
    // A kill between the text and its line break leaves the last line open.
    Touch("log/a.txt", "one\ntw");
    // "tw" has no line break after it, so ReadSavedLines treats it as unfinished: it is dropped
    // with one warning.
    EXPECT_EQ(FileManager::ReadSavedLines(At("log/a.txt")), (Texts{"one"}));
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    ASSERT_TRUE(FileManager::SaveLine(At("log/a.txt"), "three"));
    // SaveLine finds the open line and ends it before appending; without that the file would hold
    // "twthree" as one line.
    EXPECT_EQ(Raw("log/a.txt"), "one\ntw\nthree\n");
    // "tw" now ends in a break, so it can no longer be told from a finished line and is returned.
    EXPECT_EQ(FileManager::ReadSavedLines(At("log/a.txt")), (Texts{"one", "tw", "three"}));
    EXPECT_EQ(FileManager::ReadSavedLines(At("log/none.txt")), std::nullopt);
}

TEST_F(FileManagerTest, ReadErrorsAreAnErrorLineAndAnUnreadableFileNeverAThrow) {
    // A folder where the file should be.
    fs::create_directories(At("user/LoginUserInfo.txt/inside"));
    const std::string path = At("user/LoginUserInfo.txt");
    EXPECT_EQ(FileManager::ReadFileBytes(path), std::nullopt);
    EXPECT_EQ(FileManager::ReadFileText(path), "");
    EXPECT_EQ(FileManager::ReadFile(path).status, FileManager::ReadResult::Status::Unreadable);
    // ReadFileBytes, ReadFileText and ReadFile each wrote one error line. A missing file would
    // have written none.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 3u);

    const FileManager::EncipheredText read = FileManager::ReadEnciphered(path, "KaplurMi");
    EXPECT_EQ(read.status, FileManager::EncipheredText::Status::Unreadable);
    EXPECT_NE(read.error.find("is a folder"), std::string::npos) << read.error;
    // The folder was renamed as a whole, so what was inside it is still there under the .bad name.
    EXPECT_TRUE(fs::is_directory(At("user/LoginUserInfo.txt.bad/inside")));
}

TEST_F(FileManagerTest, ADamagedFileThatCannotBeSetAsideIsNotSavedOver) {
    const std::string path = At("user/IapCommodity.txt");
    Touch("user/IapCommodity.txt", "damaged!");
    // Takes up .bad, .bad2 and so on to .bad1000; the first name has no number. With these in use
    // the damaged file cannot be renamed.
    for (int n = 1; n <= 1000; ++n) {
        Touch("user/IapCommodity.txt.bad" + (n == 1 ? std::string() : std::to_string(n)), "old");
    }
    EXPECT_EQ(FileManager::ReadFilByEncrypt(path), "");
    // The failed read marks the path as kept in place. That mark is what makes the saves below
    // refuse.
    EXPECT_TRUE(FileManager::IsKeptInPlace(path));
    // Drops the lines of the read above, so that the count below covers the two refused saves
    // alone.
    log.Clear();
    EXPECT_FALSE(FileManager::SaveFileByEncrypt(path, "{\"orders\":[]}"));
    EXPECT_FALSE(FileManager::SaveFile(path, "defaults"));
    EXPECT_EQ(Raw("user/IapCommodity.txt"), "damaged!");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);

    // Once the file is deleted, saves go ahead.
    FileManager::DelFile(path);
    EXPECT_TRUE(FileManager::SaveFileByEncrypt(path, "{\"orders\":[]}"));
    EXPECT_EQ(FileManager::ReadFilByEncrypt(path), "{\"orders\":[]}");
}

TEST_F(FileManagerTest, EncipheredFilesRoundTripUnderTheirKeys) {
    const std::string path = At("user/LoginUserInfo.txt");
    ASSERT_TRUE(FileManager::SaveFileByEncrypt(path, "{\"id\":\"7\"}"));
    EXPECT_NE(Raw("user/LoginUserInfo.txt"), "{\"id\":\"7\"}");
    EXPECT_EQ(FileManager::ReadFilByEncrypt(path), "{\"id\":\"7\"}");
    // DecryptString works on bytes already read and uses the same key as ReadFilByEncrypt.
    EXPECT_EQ(FileManager::DecryptString(*FileManager::ReadFileBytes(path)), "{\"id\":\"7\"}");

    const std::string game = At("game.txt");
    const std::string plain = "level 3";
    // ReadGameData deciphers with BuildSettings::EncryptKey and not with the key of
    // SaveFileByEncrypt, so the test builds this file by hand.
    ASSERT_TRUE(FileManager::SaveFileBytes(
        game, GameFramework::XXTEAHelper::Encrypt(Bytes(plain.begin(), plain.end()),
                                                  GameFramework::BuildSettings::EncryptKey)));
    EXPECT_EQ(FileManager::ReadGameData(game), plain);

    Touch("plain.txt", "hello world");
    // Replaces the plain file by its enciphered form under the same path.
    ASSERT_TRUE(FileManager::EncryptFile(At("plain.txt")));
    EXPECT_EQ(FileManager::ReadFilByEncrypt(At("plain.txt")), "hello world");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileManagerTest, FileThatDoesNotDecipherIsSetAsideNotLost) {
    const std::string path = At("user/IapCommodity.txt");
    ASSERT_TRUE(FileManager::SaveFileByEncrypt(path, "{\"orders\":[1,2,3]}"));
    // The enciphered bytes are remembered to show that the copy set aside is unchanged.
    const std::string original = Raw("user/IapCommodity.txt");

    // Read under the other key: the file does not decipher.
    EXPECT_EQ(FileManager::ReadGameData(path), "");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Raw("user/IapCommodity.txt.bad"), original);
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(
        log.Texts(engine::LogLevel::Error),
        (Texts{"FileManager: " + path +
               " is unreadable (XXTEA: the deciphered length does not fit the data (wrong key or damaged "
               "data)); kept as " +
               path + ".bad"}));

    // Defaults saved afterwards do not touch the kept copy; a second bad copy gets its own name.
    ASSERT_TRUE(FileManager::SaveFile(path, "garbage!"));
    // ReadEnciphered reports the status and the reason to the caller, where ReadFilByEncrypt gives
    // back just a text.
    const FileManager::EncipheredText second = FileManager::ReadEnciphered(path, "KaplurMi");
    EXPECT_EQ(second.status, FileManager::EncipheredText::Status::Unreadable);
    EXPECT_FALSE(second.error.empty());
    EXPECT_EQ(Raw("user/IapCommodity.txt.bad"), original);
    // .bad is taken by the first copy, so the second goes to .bad2 and the earlier one is not
    // replaced.
    EXPECT_EQ(Raw("user/IapCommodity.txt.bad2"), "garbage!");

    // nullopt, and not an empty string, marks data that does not decipher.
    EXPECT_EQ(FileManager::DecryptString(Bytes{1, 2, 3, 4, 5, 6, 7, 8}), std::nullopt);
}

TEST_F(FileManagerTest, BundleHeaderIsTheCipheredReversedDigest) {
    const std::string body = "UnityFS-like bundle body bytes";
    Touch("bundles/ui.ab", body);
    // The digest is taken before the call, over the plain body. Afterwards the file starts with
    // the header and its digest would differ.
    const std::string digest = GameFramework::MD5Utils::MD5(body);
    ASSERT_TRUE(FileManager::EncryptAssetBundle(At("bundles/ui.ab")));

    const std::string content = Raw("bundles/ui.ab");
    // The file grows by exactly 32 bytes, and the body follows them unchanged.
    ASSERT_EQ(content.size(), 32 + body.size());
    EXPECT_EQ(content.substr(32), body);
    const std::string reversed(digest.rbegin(), digest.rend());
    const Bytes cipher =
        GameFramework::XXTEAHelper::Encrypt(Bytes(reversed.begin(), reversed.end()), "KaplurMi");
    // The header is the first 32 bytes of the enciphered reversed digest. Just those are compared,
    // since the cipher text may be longer than the part that is stored.
    EXPECT_EQ(Bytes(content.begin(), content.begin() + 32), Bytes(cipher.begin(), cipher.begin() + 32));

    EXPECT_FALSE(FileManager::EncryptAssetBundle(At("bundles/missing.ab")));
    // A bundle that cannot be read gives two error lines, the path first and the reason second.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (Texts{"加密文件错误：" + At("bundles/missing.ab"), "异常信息：cannot read the file"}));
}

TEST_F(FileManagerTest, CopyMoveAndRefusedSaves) {
    Touch("src.txt", "new");
    Touch("dst.txt", "old");
    ASSERT_TRUE(FileManager::CopyFile(At("src.txt"), At("deep/copy.txt")));
    EXPECT_EQ(Raw("deep/copy.txt"), "new");
    // The target exists already and is replaced by the move.
    ASSERT_TRUE(FileManager::MoveFile(At("src.txt"), At("dst.txt")));
    EXPECT_EQ(Raw("dst.txt"), "new");
    EXPECT_FALSE(fs::exists(At("src.txt")));
    // The source is gone after the first move, so the move and the copy that follow fail.
    EXPECT_FALSE(FileManager::MoveFile(At("src.txt"), At("dst.txt")));
    EXPECT_FALSE(FileManager::CopyFile(At("src.txt"), At("x.txt")));

    // A file where the folder of a save should be: refused with an error line, nothing changed.
    Touch("blocker", "file");
    EXPECT_FALSE(FileManager::SaveFile(At("blocker/inner.txt"), "text"));
    EXPECT_EQ(Raw("blocker"), "file");
    // A single line in total: the failed move and copy of the missing source wrote none.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(FileManagerTest, FolderDeletionAndEmptyFolderRemoval) {
    Touch("game/a.txt");
    Touch("game/sub/b.txt");
    Touch("game/sub/deeper/c.txt");
    // A read-only file must not stop the deletion.
    chmod(At("game/a.txt").c_str(), 0444);
    // DeletDir empties the folder, subfolders included, but keeps the folder itself. DelDir and
    // DelFolder below remove it as well.
    FileManager::DeletDir(At("game"));
    EXPECT_TRUE(fs::is_directory(At("game")));
    EXPECT_TRUE(fs::is_empty(At("game")));

    Touch("tree/a.txt");
    Touch("tree/sub/b.txt");
    chmod(At("tree/sub/b.txt").c_str(), 0444);
    FileManager::DelDir(At("tree"));
    EXPECT_FALSE(fs::exists(At("tree")));
    Touch("tree2/sub/b.txt");
    FileManager::DelFolder(At("tree2"));
    EXPECT_FALSE(fs::exists(At("tree2")));

    fs::create_directories(At("empty/x/y"));
    fs::create_directories(At("empty/z"));
    // Folders that hold nothing but empty folders count as empty, so the whole tree goes.
    EXPECT_TRUE(FileManager::RemoveEmptyDirectory(At("empty")));
    EXPECT_FALSE(fs::exists(At("empty")));

    fs::create_directories(At("kept/x/y"));
    fs::create_directories(At("kept/z"));
    Touch("kept/x/y/file.txt");
    // One file deep inside keeps its chain of folders and makes the result false. Empty branches
    // such as z are still removed, so false does not mean that nothing changed.
    EXPECT_FALSE(FileManager::RemoveEmptyDirectory(At("kept")));
    EXPECT_TRUE(fs::exists(At("kept/x/y/file.txt")));
    EXPECT_FALSE(fs::exists(At("kept/z")));
    EXPECT_FALSE(FileManager::RemoveEmptyDirectory(At("nowhere")));
    // An empty path is treated as a caller's mistake and throws, while a folder that does not
    // exist merely gives false.
    EXPECT_THROW(FileManager::RemoveEmptyDirectory(""), GameFramework::GameFrameworkException);

    Touch("from/f.txt", "moved");
    // The parent "to" does not exist yet and is created by the move.
    ASSERT_TRUE(FileManager::MoveFolder(At("from"), At("to/inner")));
    EXPECT_EQ(Raw("to/inner/f.txt"), "moved");
    Touch("from2/f.txt");
    Touch("full/g.txt");
    // A target folder that already has content is refused; the two folders are not merged.
    EXPECT_FALSE(FileManager::MoveFolder(At("from2"), At("full")));
    EXPECT_TRUE(fs::exists(At("full/g.txt")));
}

TEST_F(FileManagerTest, ListingsFilterByExtension) {
    Touch("res/b.txt");
    Touch("res/a.JSON");
    Touch("res/c.json");
    Touch("res/sub/d.txt");
    Touch("res/sub/e.png");
    Touch("res/sub/more/f.TXT");
    const std::string root = folder.Text() + "res";

    EXPECT_EQ(FileManager::GetSubFolders(root), (Texts{root + "/sub"}));
    EXPECT_EQ(FileManager::GetSubFolders(root + "/none"), std::nullopt);
    // The extension is compared with its case here, so a.JSON is not listed for "json", and the
    // Except form below lists it.
    EXPECT_EQ(FileManager::GetSubFiles(root, "json"), (Texts{root + "/c.json"}));
    EXPECT_EQ(FileManager::GetSubFilesExcept(root, "json"), (Texts{root + "/a.JSON", root + "/b.txt"}));
    // A missing root gives an empty list here, whereas GetSubFolders and GetAllFiles give nullopt.
    EXPECT_TRUE(FileManager::GetSubFiles(root + "/none", "json").empty());

    // An empty extension means no filter: all six files at every depth are listed.
    EXPECT_EQ(FileManager::GetAllFiles(root, "")->size(), 6u);
    // GetAllFiles ignores case, so "TXT" finds both b.txt and f.TXT.
    EXPECT_EQ(FileManager::GetAllFiles(root, "TXT"),
              (Texts{root + "/b.txt", root + "/sub/d.txt", root + "/sub/more/f.TXT"}));
    EXPECT_EQ(FileManager::GetAllFiles(root + "/none", ""), std::nullopt);
    // GetAllFilesExcept does respect case: "txt" leaves f.TXT in the list. The slash at the end of
    // the root is not doubled in the results.
    EXPECT_EQ(FileManager::GetAllFilesExcept(root + "/", "txt"),
              (Texts{root + "/a.JSON", root + "/c.json", root + "/sub/e.png", root + "/sub/more/f.TXT"}));

    Texts include = {"PNG", "Json"};
    EXPECT_EQ(FileManager::GetAllFilesIncludeList(root, include),
              (Texts{root + "/a.JSON", root + "/c.json", root + "/sub/e.png"}));
    // The caller's list is put into lower case in place, so the argument must be a variable that
    // may change.
    EXPECT_EQ(include, (Texts{"png", "json"}));
    Texts except = {"txt", "json"};
    // With the list form f.TXT is excluded too, unlike in GetAllFilesExcept, which leaves e.png
    // alone.
    EXPECT_EQ(FileManager::GetAllFilesExceptList(root, except), (Texts{root + "/sub/e.png"}));
}

}  // namespace
