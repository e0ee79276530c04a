// Two devices of one player on one data service, each a whole client in turn, with the service
// failing on the way (hence "Thread": the service runs on its own threads and this also runs
// under ThreadSanitizer).
#include <gtest/gtest.h>

#include <string>

#include "engine/Device.h"
#include "engine/ResetRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/LocalTextStore.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/SdkServices.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/GameDataVersionMgr.h"
#include "framework/resources/HttpManager.h"
#include "framework/resources/ILoginProcedure.h"
#include "framework/resources/ModelRegister.h"
#include "framework/resources/WebRequestManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDataService.h"

namespace e2e_data {

using namespace GameFramework;
using testing_support::TestDataService;

struct Coins {
    int coins = 0;
};

// Loads its record from JSON when the data side hands one over and writes it back on a save. Its
// type name, CoinsManager, is the key under which the tests find the record both on the service
// and in the local store.
class CoinsManager final : public DataManagerBase {
public:
    Coins record;
    void OnInit() override { UpdataData(false); }
    void UpdateDataCallBack(const std::string& json) override { ReadRecord(json, record); }
    void OnSave() override { SaveRecord(record); }
    void OnRelease() override {}
};

// The field name given here is the key in the JSON, so a record of 150 coins reads {"coins":150}
// in the comparisons below.
TOWER_REGISTER_TYPE(e2e_data::Coins, type) {
    type.Field("coins", &Coins::coins);
}
TOWER_REGISTER_TYPE(e2e_data::CoinsManager, type) {
    // Carries the same game name that Device sets; the two have to stay equal.
    type.Base<DataManagerBase>().Mark(ModelRegister::kMark, ModelRegister{"TowerE2EData", true});
}

class ServiceOn final : public SdkServices {
public:
    bool IsUseServer() override { return true; }
};

// One device: its own folders, the framework's data side, logged in to the service.
class Device {
public:
    // The folders and the game name are set before the preferences and paths are initialised, and
    // the services are installed before the data pool starts. Separate folders keep one device
    // from reading the other's local records, so what the tablet gets can only come from the
    // service.
    Device(const std::string& folder, TestDataService& service) {
        engine::Device::SetFolders(folder + "/apk/base.apk", folder + "/files", folder + "/stream");
        AppSetting::SetMineGameName("TowerE2EData");
        UserDataPrefs::OnInit();
        GamePath::Instance().FindMineGamePath();
        SdkServices::Install(&services_);
        ILoginProcedure::accountType(AccountType::Tourist);
        WebRequestManager::Instance()->SetTimeout(600.0f);
        HttpManager::Instance()->Init(service.BaseUrl(), nullptr);
        DataManagerPool::Instance().OnInit();
        MsgDispatcher::AddEventListener(GlobalEventType::HttpWebRequestError,
                                        EventHandler([this](const MsgArgs*) { ++failures; }));
        for (std::string_view name : {GlobalEventType::ReceiveLogin, GlobalEventType::LoginSynDataOver,
                                      GlobalEventType::LoginSynDataFail}) {
            // The name is captured by value because the loop variable is gone when the event
            // arrives, while this is a plain pointer, so the listeners must not be called once the
            // device is destroyed.
            MsgDispatcher::AddEventListener(
                name, EventHandler([this, name](const MsgArgs* args) {
                    last = std::string(name);
                    if (name == GlobalEventType::ReceiveLogin) {
                        // Kept for the second half of LogIn, which needs the uid to start the
                        // synchronisation. The cast throws if the first argument is of another
                        // type.
                        uid = std::any_cast<ResponseLoginInfo::Data>(args->at(0)).uid;
                    }
                }));
        }
    }
    // The installed pointer refers to a member of this object, so it has to be withdrawn before
    // the members are destroyed.
    ~Device() {
        // The next device starts from a fresh process state.
        SdkServices::Install(nullptr);
        engine::ResetRegistry::ResetAll();
    }

    // Logs in and synchronises; answers whether the synchronisation completed.
    bool LogIn(const std::string& userId) {
        // Works in two stages, the login request and then the synchronisation, each waiting for
        // the listeners to fill last. A wait that runs out and an event other than the expected
        // one both answer false.
        RequestLogin request;
        request.userId = userId;
        last.clear();
        HttpManager::Instance()->Send(HttpProtocolType::Login, &request);
        if (!Pump([&] { return !last.empty(); }) || last != GlobalEventType::ReceiveLogin) {
            return false;
        }
        // Without this the event left from the first stage would end the second wait at once.
        last.clear();
        GameDataVersionMgr::Instance().UserLogin(uid, false, false);
        return Pump([&] { return !last.empty(); }) && last == GlobalEventType::LoginSynDataOver;
    }
    // Runs frames while it waits, since the service answers from its own threads; answers false if
    // the condition is not met within the limit.
    bool Pump(const std::function<bool()>& done) { return testing_support::PumpUntil(h, done, 20.0); }
    std::shared_ptr<CoinsManager> Wallet() { return DataManagerPool::Instance().GetModel<CoinsManager>(); }

    testing_support::Harness h;
    std::int64_t uid = 0;
    std::string last;
    int failures = 0;

private:
    ServiceOn services_;
};

TEST(DataServiceThreadTest, AnotherDeviceOfThePlayerGetsTheNewerRecordAndNothingIsLostOnTheWay) {
    testing_support::TempFolder temp;
    TestDataService service;
    service.Start();
    std::int64_t uid = 0;
    {
        // The block ends the phone's life before the tablet is made. Both use the same global
        // instances, so two devices cannot exist side by side.
        Device phone(temp.File("phone"), service);
        ASSERT_TRUE(phone.LogIn("player-1"));
        uid = phone.uid;
        // The first login has already put the starting record on the service.
        EXPECT_EQ(service.Records(uid).at("CoinsManager").json, R"({"coins":0})");

        // The service fails the first upload; a save made while the records wait is the one
        // that goes.
        service.Script("/data/private/update", {TestDataService::FaultKind::HttpStatus, 500});
        phone.Wallet()->record.coins = 120;
        DataManagerPool::Instance().SaveData();
        // Waiting for the failure first makes sure that the upload of 120 was refused before the
        // next save.
        ASSERT_TRUE(phone.Pump([&] { return phone.failures == 1; }));
        EXPECT_EQ(HttpManager::Instance()->PendingUploads.size(), 1u);
        // No frame runs between the failure and this save, so 120 gets no chance to be sent again
        // in between. The service goes from 0 straight to 150.
        phone.Wallet()->record.coins = 150;
        DataManagerPool::Instance().SaveData();
        ASSERT_TRUE(
            phone.Pump([&] { return service.Records(uid).at("CoinsManager").json == R"({"coins":150})"; }));
        EXPECT_EQ(GameDataVersionMgr::Instance().FindLocal("CoinsManager")->versionNumber, 2);
    }
    {
        Device tablet(temp.File("tablet"), service);
        EXPECT_EQ(tablet.Wallet()->record.coins, 0);
        // The first login meets a failing service and ends without a record; the next gets it.
        service.Script("/data/private/get", {TestDataService::FaultKind::BadJson});
        EXPECT_FALSE(tablet.LogIn("player-1"));
        // Tells a reported failure from a wait that ran out, which would have left last empty.
        EXPECT_EQ(tablet.last, GlobalEventType::LoginSynDataFail);
        EXPECT_EQ(tablet.Wallet()->record.coins, 0);
        // The scripted fault was used up by the login before, so the same call now completes.
        ASSERT_TRUE(tablet.LogIn("player-1"));
        EXPECT_EQ(tablet.uid, uid);
        EXPECT_EQ(tablet.Wallet()->record.coins, 150);
        // The record has to reach the tablet's own store as well as its memory, with the service's
        // version number beside it.
        EXPECT_EQ(LocalTextStore::Read("CoinsManager", true), R"({"coins":150})");
        EXPECT_EQ(GameDataVersionMgr::Instance().FindLocal("CoinsManager")->versionNumber,
                  service.Records(uid).at("CoinsManager").version);
    }
}

}  // namespace e2e_data
