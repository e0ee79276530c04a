#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace testing_support {

// The maker's data service in small, for tests and for trying the client by hand: the protocols
// under "/mini-data" on 127.0.0.1, answered from an in-memory store of users, tokens and saved
// records with version numbers. Faults can be scripted per path for the next requests.
//
//   TestDataService service;
//   service.Start();
//   HttpManager::Instance()->Init(service.BaseUrl(), nullptr);
//   service.Script("/data/private/update", {TestDataService::FaultKind::HttpStatus, 500});
class TestDataService {
public:
    enum class FaultKind {
        HttpStatus,  // answers with the status `value` and a text body
        Slow,        // answers after `value` milliseconds
        BadJson,     // answers 200 with text that is not JSON
        NoCode,      // answers the normal reply without its "code" member
        Code,        // answers {"code": value, "msg": "scripted"}
        NoData,      // answers {"code": 0, "msg": "ok"} without data
    };
    struct Fault {
        FaultKind kind;
        int value = 0;
    };
    struct Record {
        std::string json;
        int version = 0;
    };

    static constexpr const char* kBasePath = "/mini-data";
    // Above 2^53, so that a reader going through doubles loses it.
    static constexpr std::int64_t kFirstUid = 9007199254740993;

    explicit TestDataService(int maxRequests = 1000);
    // Stops serving first: the handlers read the store.
    ~TestDataService() { server_.Stop(); }
    TestDataService(const TestDataService&) = delete;
    TestDataService& operator=(const TestDataService&) = delete;
    void Start() { server_.Start(); }
    void Stop() { server_.Stop(); }

    std::string BaseUrl() const { return server_.Url(kBasePath); }
    int Port() const { return server_.Port(); }
    LoopbackServer& Server() { return server_; }

    // The next `times` requests to the path (without the base) meet the fault.
    void Script(const std::string& path, Fault fault, int times = 1);
    void SetNowTime(std::int64_t milliseconds);
    // The saved records of a user id.
    std::map<std::string, Record> Records(std::int64_t uid) const;
    void PutRecord(std::int64_t uid, const std::string& key, Record record);
    void EraseRecords(std::int64_t uid);
    std::int64_t UidOf(const std::string& userId) const;

private:
    using Handler = std::string (TestDataService::*)(const std::string& body, std::int64_t uid);

    void Route(const std::string& path, bool needsToken, Handler handler);
    std::string ServerTime(const std::string& body, std::int64_t uid);
    std::string Login(const std::string& body, std::int64_t uid);
    std::string Version(const std::string& body, std::int64_t uid);
    std::string Get(const std::string& body, std::int64_t uid);
    std::string Update(const std::string& body, std::int64_t uid);
    std::string Exists(const std::string& body, std::int64_t uid);
    std::string Bind(const std::string& body, std::int64_t uid);
    std::string Empty(const std::string& body, std::int64_t uid);

    // Under the lock.
    std::string TokenFor(std::int64_t uid);

    LoopbackServer server_;
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Fault>> faults_;
    std::int64_t nowTime_ = 1767139200123;
    std::int64_t nextUid_ = kFirstUid;
    std::map<std::string, std::int64_t> uids_;
    std::map<std::string, std::int64_t> tokens_;
    std::map<std::int64_t, std::map<std::string, Record>> records_;
};

}  // namespace testing_support
