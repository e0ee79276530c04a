// The data service client, its reply handlers and the saved-game synchronisation against the
// loopback data service on its own threads (hence "Thread": these also run under ThreadSanitizer).
#include "framework/resources/HttpManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Device.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/LocalTextStore.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/SdkServices.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/GameDataVersionMgr.h"
#include "framework/resources/HttpNetAcion.h"
#include "framework/resources/HttpUrl.h"
#include "framework/resources/ILoginProcedure.h"
#include "framework/resources/ModelRegister.h"
#include "framework/resources/WebRequestManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDataService.h"

namespace http_test {

using namespace GameFramework;
using testing_support::PumpUntil;
using testing_support::TestDataService;
using Fault = TestDataService::Fault;
using FaultKind = TestDataService::FaultKind;

struct Wallet {
    int coins = 0;
};

// The one synchronised record of these tests. Loading goes through UpdataData, and the text that
// reaches UpdateDataCallBack is read into record; OnSave writes record back. Server times are kept
// as a list, so a test sees a repeated delivery as well as a wrong value.
class WalletManager final : public DataManagerBase {
public:
    Wallet record;
    std::vector<std::int64_t> serverTimes;
    void OnInit() override { UpdataData(false); }
    void UpdateDataCallBack(const std::string& json) override { ReadRecord(json, record); }
    void OnSave() override { SaveRecord(record); }
    void OnRelease() override {}
    void SynServerTime(std::int64_t serverTime) override { serverTimes.push_back(serverTime); }
};

// Used both for the game name that SetUp installs and for the mark on WalletManager, so the two
// agree.
constexpr const char* kGame = "TowerHttpTest";

// Gives the field its JSON key: a Wallet with 10 coins corresponds to the text {"coins":10} that
// the tests store and compare.
TOWER_REGISTER_TYPE(http_test::Wallet, type) {
    type.Field("coins", &Wallet::coins);
}
TOWER_REGISTER_TYPE(http_test::WalletManager, type) {
    type.Base<DataManagerBase>().Mark(ModelRegister::kMark, ModelRegister{kGame, true});
}

class ServiceOn final : public SdkServices {
public:
    bool IsUseServer() override { return true; }
};

// The messages of the data service as they were heard.
struct Heard {
    std::vector<std::string> names;
    std::vector<MsgArgs> args;

    // Each listener keeps this object's address, so a Heard may be emptied by assignment but must
    // stay in place while messages can arrive. Calling Listen again without clearing the
    // dispatcher first would add a second set of listeners to the same lists.
    void Listen() {
        for (std::string_view name :
             {GlobalEventType::HttpWebRequestError, GlobalEventType::HttpServerErrorCode,
              GlobalEventType::ReceiveServerTime, GlobalEventType::ReceiveLogin,
              GlobalEventType::ServerBindOver, GlobalEventType::LoginSynDataOver,
              GlobalEventType::LoginSynDataFail}) {
            MsgDispatcher::AddEventListener(name, EventHandler([this, name](const MsgArgs* a) {
                                                names.emplace_back(name);
                                                // A message without arguments still adds an empty
                                                // entry, which keeps names[i] and args[i] together.
                                                // The copy lets a test read the arguments after the
                                                // dispatch has ended.
                                                args.push_back(a ? *a : MsgArgs{});
                                            }));
        }
    }
    bool Has(std::string_view name) const {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Searches from the newest message back and answers null when the name was not heard. The
    // pointer leads into args, so it can be relied on only until the next message is added.
    const MsgArgs* Last(std::string_view name) const {
        for (std::size_t i = names.size(); i-- > 0;) {
            if (names[i] == name) {
                return &args[i];
            }
        }
        return nullptr;
    }
};

class HttpManagerThreadTest : public ::testing::Test {
protected:
    // Folders, game name and SDK services are set before HttpManager::Init, and the service is
    // started before its address is asked for. The listeners are added before a test sends its
    // first request, so no reply is missed.
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        AppSetting::SetMineGameName(kGame);
        UserDataPrefs::OnInit();
        GamePath::Instance().FindMineGamePath();
        startUpServices = SdkServices::Install(&services);
        ILoginProcedure::accountType(AccountType::Tourist);
        service.Start();
        // A limit this long keeps request timeouts out of the tests, which bring about their
        // failures by scripting the service.
        WebRequestManager::Instance()->SetTimeout(600.0f);
        http = HttpManager::Instance();
        http->Init(service.BaseUrl(), nullptr);
        heard.Listen();
    }
    // The fixture's own services object is destroyed with the fixture, so the one that was
    // installed before has to be put back first.
    void TearDown() override { SdkServices::Install(startUpServices); }

    bool Pump(const std::function<bool()>& done) { return PumpUntil(h, done, 20.0); }
    // Logs in and answers the user id the service gave.
    std::int64_t Login(const std::string& userId) {
        RequestLogin request;
        request.userId = userId;
        request.phone = "13800000000";
        request.deviceID = "device-secret-7";
        // The wait below needs at least one message newer than this count.
        const std::size_t before = heard.names.size();
        http->Send(HttpProtocolType::Login, &request);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that answers one. If no login reply came, args is null and the answer is 0.
        EXPECT_TRUE(
            Pump([&] { return heard.names.size() > before && heard.Has(GlobalEventType::ReceiveLogin); }));
        const MsgArgs* args = heard.Last(GlobalEventType::ReceiveLogin);
        return args ? std::any_cast<ResponseLoginInfo::Data>(args->at(0)).uid : 0;
    }
    std::size_t Served() { return static_cast<std::size_t>(service.Server().RequestCount()); }

    testing_support::Harness h;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    ServiceOn services;
    SdkServices* startUpServices = nullptr;
    TestDataService service;
    HttpManager* http = nullptr;
    Heard heard;
};

TEST_F(HttpManagerThreadTest, LoginKeepsTheUidExactAndSendsTheTokenOnlyToTheServiceNeverToTheLog) {
    const std::int64_t uid = Login("player-1");
    EXPECT_EQ(uid, TestDataService::kFirstUid);  // above 2^53: not read through a double
    EXPECT_TRUE(log.Contains("Login:设置token："));

    // The token goes with later requests to the service's host, and to no other host.
    const auto* headers = WebRequestManager::Instance()->RequestHeaders();
    ASSERT_NE(headers, nullptr);
    const std::string token = headers->at("token");
    EXPECT_EQ(token.rfind("tok-", 0), 0u);
    http->RequestServerTime();
    ASSERT_TRUE(Pump([&] { return heard.Has(GlobalEventType::ReceiveServerTime); }));
    const auto seen = service.Server().Requests();
    EXPECT_EQ(seen.back().path, "/mini-data/sys/nowTime");
    EXPECT_EQ(seen.back().method, "GET");
    EXPECT_EQ(seen.back().headers.find("token")->second, token);
    EXPECT_EQ(seen.front().headers.count("token"), 0u);  // the login itself had none yet

    // Neither the token nor the login record reach the log.
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find("open-player-1"), std::string::npos) << line;
        EXPECT_EQ(line.find("9007199254740993"), std::string::npos) << line;
        EXPECT_EQ(line.find("13800000000"), std::string::npos) << line;
        EXPECT_EQ(line.find("device-secret-7"), std::string::npos) << line;
    }
    // Shows that the login reply was logged at all, so the searches above did not pass merely
    // because nothing was written.
    EXPECT_TRUE(log.Contains("NetHttp:[3]收到服务器响应:["));

    // The bind reply carries a token too: it goes out in the message, never in the log.
    http->RequestCutoverLoginData("account-1", "player-1", uid);
    ASSERT_TRUE(Pump([&] { return heard.Has(GlobalEventType::ServerBindOver); }));
    const std::string bind = *MsgArg<std::string>(heard.Last(GlobalEventType::ServerBindOver), 0);
    EXPECT_NE(bind.find("\"token\":\"tok-"), std::string::npos);
    // The search is now for the beginning the tokens share, since this reply may carry a different
    // token from the one the login gave.
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find("tok-"), std::string::npos) << line;
    }
}

TEST_F(HttpManagerThreadTest, ServerTimeReachesTheMessageAndEveryManagerExactly) {
    // The pool sets up its managers before the time is requested, so that WalletManager is there
    // to receive it.
    DataManagerPool::Instance().OnInit();
    // This is 2^53 + 3, which a double cannot hold: it would come back as 9007199254740996. The
    // exact comparisons below would catch such a detour.
    service.SetNowTime(9007199254740995);
    Login("player-1");
    http->RequestServerTime();
    ASSERT_TRUE(Pump([&] { return heard.Has(GlobalEventType::ReceiveServerTime); }));
    EXPECT_EQ(*MsgArg<std::int64_t>(heard.Last(GlobalEventType::ReceiveServerTime), 0), 9007199254740995);
    EXPECT_EQ(DataManagerPool::Instance().GetModel<WalletManager>()->serverTimes,
              (std::vector<std::int64_t>{9007199254740995}));
}

TEST_F(HttpManagerThreadTest, RequestsAreCheckedBeforeTheyLeave) {
    RequestSendGameData records;
    RequestList list;
    const std::size_t before = Served();
    // Four requests that must stop before the network: one without the data it needs, two whose
    // data type does not belong to the protocol, and one whose protocol has no address. The log
    // names each by its protocol number, and the service's count must not move.
    http->Send(HttpProtocolType::UpLoadPlayerData, nullptr);
    EXPECT_TRUE(log.Contains("NetHtpp:[]请求数据不合法协议号[4]的规则"));
    http->Send(HttpProtocolType::Version, &records);
    EXPECT_TRUE(log.Contains("NetHtpp:[RequestSendGameData]请求数据不合法协议号[12]的规则"));
    http->Send(HttpProtocolType::CutoverLogin, &list);
    EXPECT_TRUE(log.Contains("NetHtpp:[RequestList]请求数据不合法协议号[14]的规则"));
    http->Send(HttpProtocolType::Heart, nullptr);
    EXPECT_TRUE(log.Contains("NetHtpp:协议号[1]对应的URL为空"));
    h.Step(5);
    EXPECT_EQ(Served(), before);

    // The host's check may accept what the built-in rules refuse, never the other way round.
    struct AcceptAll final : IProtocolVerify {
        bool VerifyProtocolByRequestData(int, const IRequesData*) override { return true; }
    } accept;
    http->ProtocolVerify = &accept;
    http->Send(HttpProtocolType::Version, &records);
    // The accept object is local, so its pointer is taken back before it goes out of scope. The
    // next request is judged by the built-in rules again.
    http->ProtocolVerify = nullptr;
    // No body makes a GET.
    http->Send(HttpProtocolType::GetPlayerData, nullptr);
    // Two more than at the start: the Version request that AcceptAll let through, and the GET.
    ASSERT_TRUE(Pump([&] { return Served() == before + 2; }));
    const auto seen = service.Server().Requests();
    EXPECT_EQ(seen.back().method, "GET");
    EXPECT_EQ(seen.back().path, "/mini-data/data/private/get");

    // The first address for a protocol stays, and the second is only logged as a repetition. With
    // true as the last argument the path is joined to the service's base address; the next test
    // passes false together with a full address.
    HttpUrl::AddUrl(1, "/heart", true);
    HttpUrl::AddUrl(1, "/other", true);
    EXPECT_TRUE(log.Contains("重复定义的协议Url1"));
    EXPECT_EQ(*HttpUrl::GetUrl(1), service.BaseUrl() + "/heart");
}

TEST_F(HttpManagerThreadTest, ThePlainHttpBaseIsRefusedBeyondThisMachine) {
    http->Dispose();
    // Dispose comes first because Init on a manager already initialised is ignored, and the
    // address would then not be examined. The refused base leaves the earlier one in force.
    http->Init("http://data.example.com:8080/mini-data", nullptr);
    EXPECT_EQ(HttpUrl::ServiceBaseUrl, service.BaseUrl());
    HttpUrl::Reset();
    EXPECT_EQ(HttpUrl::ServiceBaseUrl.rfind("https://", 0), 0u);
    // A remote host is accepted over https, plain http just for this machine. The whole host name
    // has to match, so one that merely begins with the loopback address is refused, and so is
    // another scheme even to loopback.
    EXPECT_TRUE(HttpUrl::IsSafeAddress("https://data.example.com/mini-data"));
    EXPECT_TRUE(HttpUrl::IsSafeAddress("http://localhost:8080/mini-data"));
    EXPECT_FALSE(HttpUrl::IsSafeAddress("http://127.0.0.1.example.com/mini-data"));
    EXPECT_FALSE(HttpUrl::IsSafeAddress("ftp://127.0.0.1/mini-data"));
    // An extra address in clear to another host is refused when sent.
    HttpUrl::AddUrl(1, "http://data.example.com/heart", false);
    http->Send(HttpProtocolType::Heart, nullptr);
    EXPECT_TRUE(log.Contains("NetHtpp:协议号Heart refused: the address is not https"));
    // A second Init changes nothing.
    http->Init("https://other.example.com/mini-data", nullptr);
    // The Init with the refused base already counted as the first one, so this later address is
    // ignored although it uses https.
    EXPECT_EQ(HttpUrl::ServiceBaseUrl.rfind("https://other", 0), std::string::npos);
}

TEST_F(HttpManagerThreadTest, MalformedRepliesEndTheirRequestAsTheyShould) {
    struct Case {
        const char* label;
        Fault fault;
        bool handled;         // "GF_ReceiveServerTime" follows
        const char* message;  // the error message sent, or null
        const char* logged;   // a line that must be written
    };
    // A reply without a code is handled as a success. One without data is only logged: neither the
    // time message nor an error message follows. The slow reply is late but whole, so it is
    // handled as usual.
    const Case cases[] = {
        {"HTTP 500",
         {FaultKind::HttpStatus, 500},
         false,
         "GF_HttpWebRequestError",
         "NetHtpp:协议号ServerTime 请求错误:"},
        {"not JSON", {FaultKind::BadJson}, false, "GF_HttpWebRequestError", "(20 bytes, not JSON)"},
        {"no code", {FaultKind::NoCode}, true, nullptr, "NetHttp:[2]收到服务器响应:["},
        {"code 1006",
         {FaultKind::Code, 1006},
         false,
         "GF_HttpServerErrorCode",
         "ServerTimeNetAction错误1006"},
        {"no data", {FaultKind::NoData}, false, nullptr, "ServerTimeNetAction错误: the reply has no data"},
        {"slow", {FaultKind::Slow, 200}, true, nullptr, "NetHttp:[2]收到服务器响应:["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        heard = {};
        heard.Listen();
        log.Clear();
        service.Script("/sys/nowTime", c.fault);
        const std::size_t before = Served();
        http->RequestServerTime();
        // The service's count says that the request arrived, not that its reply was handled here.
        // So the wait also needs the request manager to have nothing working and nothing queued.
        ASSERT_TRUE(Pump([&] {
            return Served() > before && WebRequestManager::Instance()->WorkingAgentCount() == 0 &&
                   WebRequestManager::Instance()->WaitingTaskCount() == 0;
        }));
        h.Step(2);
        EXPECT_EQ(heard.Has(GlobalEventType::ReceiveServerTime), c.handled);
        if (c.message != nullptr) {
            EXPECT_TRUE(heard.Has(c.message));
        } else {
            EXPECT_FALSE(heard.Has(GlobalEventType::HttpWebRequestError));
            EXPECT_FALSE(heard.Has(GlobalEventType::HttpServerErrorCode));
        }
        EXPECT_TRUE(log.Contains(c.logged));
        // Removes this round's listeners before the next Listen, so that messages are not written
        // down twice.
        MsgDispatcher::ClearEvent();
    }
    // A 1006 reaches the message with its code.
    heard = {};
    heard.Listen();
    service.Script("/sys/nowTime", {FaultKind::Code, 1006});
    http->RequestServerTime();
    ASSERT_TRUE(Pump([&] { return heard.Has(GlobalEventType::HttpServerErrorCode); }));
    EXPECT_EQ(*MsgArg<int>(heard.Last(GlobalEventType::HttpServerErrorCode), 0),
              HttpErrorCode::TOKEN_INVALID);
}

TEST_F(HttpManagerThreadTest, HandlersAreKeptOnceRegistered) {
    int called = 0;
    // Protocol 3 already has its login handler. The newcomer is turned away with a log line, and
    // the login that follows must not call it.
    HttpNetAcion::SetResponseActcion(3, [&](const std::string&) { ++called; });
    EXPECT_TRUE(log.Contains("NetHtpp:协议号3 已经有响应函数了"));
    Login("player-1");
    EXPECT_EQ(called, 0);
    EXPECT_EQ(HttpNetAcion::GetResponseAction(15), nullptr);
    EXPECT_TRUE(log.Contains("NetHtpp:协议号15 没有找到相应的处理函数了"));
    // Init after Dispose registers the defaults again without failing.
    http->Dispose();
    http->Init(service.BaseUrl(), nullptr);
    EXPECT_NE(HttpNetAcion::GetResponseAction(14), nullptr);
}

TEST_F(HttpManagerThreadTest, RecordsQueuedTogetherLeaveInOneBatchAndAFailedBatchGoesAgain) {
    const std::int64_t uid = Login("player-1");
    const std::size_t before = Served();
    // The wait is counted from the first record and later ones do not extend it: one update, then
    // two, and the fourth sends the batch. Of the two records for one key only the newer leaves,
    // so a single request brings the service two records.
    http->RequestUploadGameData("WalletManager", R"({"coins":1})");
    h.Step(1);
    http->RequestUploadGameData("WalletManager", R"({"coins":2})");
    http->RequestUploadGameData("LevelManager", R"({"level":3})");
    h.Step(2);
    EXPECT_TRUE(http->HasPendingUploads);
    h.Step(1);  // the fourth update after the first record
    EXPECT_FALSE(http->HasPendingUploads);
    ASSERT_TRUE(Pump([&] { return service.Records(uid).size() == 2; }));
    EXPECT_EQ(Served(), before + 1);
    EXPECT_EQ(service.Records(uid)["WalletManager"].json, R"({"coins":2})");

    // The service fails the next batch: its records wait and go again, and a newer save of one
    // of them while it waits is the one that goes.
    service.Script("/data/private/update", {FaultKind::HttpStatus, 503});
    // The scripted fault is used up by this batch, so the repeated one gets through.
    http->RequestUploadGameData("WalletManager", R"({"coins":5})");
    http->RequestUploadGameData("LevelManager", R"({"level":6})");
    ASSERT_TRUE(Pump([&] { return heard.Has(GlobalEventType::HttpWebRequestError); }));
    EXPECT_TRUE(http->HasPendingUploads);
    EXPECT_EQ(http->PendingUploads.size(), 2u);
    // Takes the place of the waiting level 6 under the same key. The copy from the failed batch
    // must not win over it when the records go again.
    http->RequestUploadGameData("LevelManager", R"({"level":7})");
    ASSERT_TRUE(Pump([&] { return service.Records(uid)["LevelManager"].json == R"({"level":7})"; }));
    EXPECT_EQ(service.Records(uid)["WalletManager"].json, R"({"coins":5})");
    EXPECT_FALSE(http->HasPendingUploads);
}

// The saved-game synchronisation: one synchronised manager, its local version in the version
// file, the server's record in the service.
class SyncThreadTest : public HttpManagerThreadTest {
protected:
    // The base SetUp has to run first, since the login needs the service. The user's path is
    // refreshed once the login id is set, and the folder is made before OnInit, in which
    // WalletManager loads its record.
    void SetUp() override {
        HttpManagerThreadTest::SetUp();
        uid = Login("player-1");
        // A user seen before on this device, so the login does not force an upload.
        GlobalData::SetIsSynLocalData(1);
        GlobalData::SetLoginUserID(std::to_string(uid));
        GamePath::Instance().RefreshUserPath();
        GamePath::Instance().CreateUserFolder(std::to_string(uid));
        DataManagerPool::Instance().OnInit();
        wallet = DataManagerPool::Instance().GetModel<WalletManager>();
    }
    // Writes the record and loads it, so that the manager and its stored text agree. Without a
    // version the version file is left as it is, not removed.
    void SetLocal(int coins, std::optional<int> version) {
        LocalTextStore::Save("WalletManager", R"({"coins":)" + std::to_string(coins) + "}", true);
        wallet->UpdataData(false);
        if (version) {
            LocalTextStore::Save(
                "GameDataVer",
                R"([{"dataKey":"WalletManager","versionNumber":)" + std::to_string(*version) + "}]", true);
        }
    }
    // Either ending stops the wait, so a failed synchronisation is seen at once and does not run
    // into the time limit. The caller checks which of the two it was.
    bool SyncEnds() {
        return Pump([&] {
            return heard.Has(GlobalEventType::LoginSynDataOver) ||
                   heard.Has(GlobalEventType::LoginSynDataFail);
        });
    }
    // Forgets what earlier cases heard and settles the previous synchronisation's requests.
    void Restart() {
        // Requests still under way are finished first. If the lists were emptied before that, a
        // late reply could put its message into the next case.
        Pump([] {
            return WebRequestManager::Instance()->WorkingAgentCount() == 0 &&
                   WebRequestManager::Instance()->WaitingTaskCount() == 0;
        });
        MsgDispatcher::ClearEvent();
        heard = {};
        heard.Listen();
        log.Clear();
    }
    // Call this only when WalletManager has an entry, since FindLocal answers null for a key it
    // does not know.
    int LocalVersion() { return GameDataVersionMgr::Instance().FindLocal("WalletManager")->versionNumber; }

    std::int64_t uid = 0;
    std::shared_ptr<WalletManager> wallet;
};

TEST_F(SyncThreadTest, VersionsDecideWhichSideMoves) {
    struct Case {
        const char* label;
        int localCoins;
        std::optional<int> localVersion;   // none: no version file
        std::optional<int> serverVersion;  // none: the service has no record
        int coinsAfter;                    // in the manager
        std::string serverAfter;           // the service's record
        int localVersionAfter;
    };
    // The higher version wins. Local 4 against 2 uploads the 10 coins, and the local number then
    // becomes 3, although that is lower than before. Local 1 against 3 downloads 99 coins and
    // version 3. At 3 against 3 nothing moves, so the two sides keep different coins. A side
    // without a version receives the other's record, even one at version 0.
    const Case cases[] = {
        {"local newer", 10, 4, 2, 10, R"({"coins":10})", 3},
        {"server newer", 10, 1, 3, 99, R"({"coins":99})", 3},
        {"equal", 10, 3, 3, 10, R"({"coins":99})", 3},
        {"missing on the server", 10, 0, std::nullopt, 10, R"({"coins":10})", 0},
        {"missing here", 10, std::nullopt, 0, 99, R"({"coins":99})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Restart();
        // SetLocal does not touch the version file when the case has no version, so the file of
        // the previous case has to go here.
        LocalTextStore::Delete("GameDataVer", true);
        SetLocal(c.localCoins, c.localVersion);
        service.EraseRecords(uid);
        if (c.serverVersion) {
            service.PutRecord(uid, "WalletManager", {R"({"coins":99})", *c.serverVersion});
        }
        GameDataVersionMgr::Instance().UserLogin(uid, false, false);
        ASSERT_TRUE(SyncEnds());
        EXPECT_TRUE(heard.Has(GlobalEventType::LoginSynDataOver));
        EXPECT_FALSE(GameDataVersionMgr::Instance().Syncing);
        EXPECT_EQ(wallet->record.coins, c.coinsAfter);
        EXPECT_EQ(service.Records(uid)["WalletManager"].json, c.serverAfter);
        EXPECT_EQ(LocalVersion(), c.localVersionAfter);
        // The stored files are compared as well as the values in memory, because the next start
        // reads the files: a result kept only in memory would be lost.
        EXPECT_EQ(
            LocalTextStore::Read("GameDataVer", true),
            R"([{"dataKey":"WalletManager","versionNumber":)" + std::to_string(c.localVersionAfter) + "}]");
        EXPECT_EQ(LocalTextStore::Read("WalletManager", true),
                  R"({"coins":)" + std::to_string(c.coinsAfter) + "}");
    }
    EXPECT_TRUE(log.Contains("Login:同步数据完成"));
}

TEST_F(SyncThreadTest, AFailedRequestEndsTheSynchronisationAndLosesNoRecord) {
    struct Case {
        const char* label;
        const char* path;
        Fault fault;
        int localVersion;  // 1: the server's copy is newer; 5: the local one is
    };
    // The versions are chosen to reach each of the three requests: with 1 against the service's 3
    // the record is downloaded, with 5 it is uploaded. The upload case stands last because the
    // check after the loop waits for its record to go again.
    const Case cases[] = {
        {"versions: HTTP 500", "/data/private/version", {FaultKind::HttpStatus, 500}, 1},
        {"versions: no data", "/data/private/version", {FaultKind::NoData}, 1},
        {"records: not JSON", "/data/private/get", {FaultKind::BadJson}, 1},
        {"records: code 7", "/data/private/get", {FaultKind::Code, 7}, 1},
        {"upload: HTTP 502", "/data/private/update", {FaultKind::HttpStatus, 502}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Restart();
        service.EraseRecords(uid);
        service.PutRecord(uid, "WalletManager", {R"({"coins":99})", 3});
        SetLocal(10, c.localVersion);
        service.Script(c.path, c.fault);
        GameDataVersionMgr::Instance().UserLogin(uid, false, false);
        ASSERT_TRUE(SyncEnds());
        EXPECT_TRUE(heard.Has(GlobalEventType::LoginSynDataFail));
        EXPECT_FALSE(heard.Has(GlobalEventType::LoginSynDataOver));
        EXPECT_FALSE(GameDataVersionMgr::Instance().Syncing);
        // Neither the service's 99 coins nor a new version number may have been taken over, so a
        // later login compares the same state again.
        EXPECT_EQ(wallet->record.coins, 10);
        EXPECT_EQ(LocalVersion(), c.localVersion);
    }
    // The failed upload went again later: the local record reached the service.
    ASSERT_TRUE(Pump([&] { return service.Records(uid)["WalletManager"].json == R"({"coins":10})"; }));
    // A later login settles what the failed one left.
    Restart();
    SetLocal(10, 1);
    GameDataVersionMgr::Instance().UserLogin(uid, false, false);
    ASSERT_TRUE(SyncEnds());
    EXPECT_TRUE(heard.Has(GlobalEventType::LoginSynDataOver));
}

TEST_F(SyncThreadTest, RecordsWithoutAVersionOrALocalEntryLeaveTheVersionsAlone) {
    GameDataVersionMgr& sync = GameDataVersionMgr::Instance();
    SetLocal(10, 4);
    wallet->UpdataData(false);
    sync.LocalVersions = {{"WalletManager", 4}};
    // A download in progress is set up by hand with two keys awaited, and the reply goes straight
    // to its handler, so the service takes no part.
    sync.Syncing = true;
    sync.DownloadKeys = {"WalletManager", "Stranger"};
    // Each record is JSON text inside a JSON string, hence the inner escapes. The versions name
    // only Stranger, so WalletManager has a record without a version, and Stranger has a version
    // without a local entry.
    HttpNetAcion::GetPlayerDataNetAction(
        R"({"code":0,"msg":"ok","data":{"data":{"WalletManager":"{\"coins\":50}","Stranger":"{}"},"version":{"Stranger":2}}})");
    EXPECT_TRUE(log.Contains("GameData:[WalletManager]数据的服务器版本未找到"));
    EXPECT_TRUE(log.Contains("GameData:数据[WalletManager]版本号异常[-1]"));
    EXPECT_TRUE(log.Contains("GameData:数据[Stranger] has no local version; skipped"));
    EXPECT_EQ(wallet->record.coins, 50);  // the record is still delivered
    EXPECT_EQ(LocalVersion(), 4);
    EXPECT_EQ(sync.FindLocal("Stranger"), nullptr);
    // Both keys count as settled in spite of the gaps; otherwise the synchronisation would go on
    // waiting for them.
    EXPECT_TRUE(heard.Has(GlobalEventType::LoginSynDataOver));

    // An upload reply outside a synchronisation changes nothing.
    HttpNetAcion::UpLoadPlayerDataNetAction(
        R"({"code":0,"msg":"ok","data":{"version":{"WalletManager":9}}})");
    EXPECT_EQ(LocalVersion(), 4);
}

TEST_F(SyncThreadTest, ForcedDownloadsAndFirstUploadsOverrideTheComparison) {
    // Both sides are at version 3, where an ordinary login moves nothing. The true passed second
    // to UserLogin is what brings the 99 coins down.
    service.PutRecord(uid, "WalletManager", {R"({"coins":99})", 3});
    SetLocal(10, 3);
    wallet->UpdataData(false);
    GameDataVersionMgr::Instance().UserLogin(uid, true, false);
    ASSERT_TRUE(SyncEnds());
    EXPECT_TRUE(log.Contains("GameData:强制下载数据"));
    // The user's id stays out of the log.
    EXPECT_TRUE(log.Contains("GameData:开始数据同步：***"));
    EXPECT_FALSE(log.Contains("GameData:开始数据同步：" + std::to_string(uid)));
    EXPECT_EQ(wallet->record.coins, 99);

    Restart();
    // With this flag at 0 and true as the third argument of UserLogin, the local 10 coins go up
    // although the versions are equal. The flag is 1 afterwards, the value the fixture uses for a
    // user seen before.
    GlobalData::SetIsSynLocalData(0);
    SetLocal(10, 3);
    wallet->UpdataData(false);
    GameDataVersionMgr::Instance().UserLogin(uid, false, true);
    ASSERT_TRUE(SyncEnds());
    EXPECT_TRUE(log.Contains("GameData:触发老用户数据绑定,强制上传本地数据"));
    EXPECT_EQ(service.Records(uid)["WalletManager"].json, R"({"coins":10})");
    EXPECT_EQ(GlobalData::IsSynLocalData(), 1);
}

TEST_F(SyncThreadTest, ALocalSaveCountsAVersionAndQueuesTheRecord) {
    GameDataVersionMgr& sync = GameDataVersionMgr::Instance();
    sync.AddGameVer("");
    EXPECT_TRUE(log.Contains("GameData:AddGameVer时，DataKey为空"));
    wallet->record.coins = 7;
    // No version was stored for this record, so its first save creates the entry at 0 and not at
    // 1. The save also queues an upload, which is why the record reaches the service without a
    // synchronisation.
    DataManagerPool::Instance().SaveData();
    EXPECT_EQ(sync.FindLocal("WalletManager")->versionNumber, 0);
    EXPECT_EQ(LocalTextStore::Read("GameDataVer", true),
              R"([{"dataKey":"WalletManager","versionNumber":0}])");
    ASSERT_TRUE(Pump([&] { return service.Records(uid)["WalletManager"].json == R"({"coins":7})"; }));
}

}  // namespace http_test
