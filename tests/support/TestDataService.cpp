/*
 * Plays the game's data service in memory on top of the loopback server. Each route passes through
 * one wrapper, which admits the request, takes the next scripted fault for its path, checks the
 * token and then calls the member function that builds the JSON answer. Login and Bind tie user
 * ids to numeric uids and issue tokens; the private data routes use the token's uid to reach that
 * player's records. Test code and server threads share this state, so access to it goes through
 * one mutex.
 */
#include "tests/support/TestDataService.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace testing_support {
namespace {

using Json = nlohmann::ordered_json;

// Wraps an answer in the success envelope: {"code":0,"msg":"ok","data":...}.
std::string Reply(Json data) {
    Json reply = {{"code", 0}, {"msg", "ok"}, {"data", std::move(data)}};
    return reply.dump();
}

// A refusal carries no "data" and still travels with a normal HTTP status; only the code in the
// body tells it apart.
std::string Refused(int code, const std::string& msg) {
    return Json{{"code", code}, {"msg", msg}}.dump();
}

// Parsing is told not to throw, so a malformed or empty body, like one that is not an object,
// becomes an empty object and the handlers see missing fields.
Json ParseBody(const std::string& body) {
    Json parsed = Json::parse(body, nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

// Entries that are not strings are dropped: {"keys":["a",5,"b"]} gives "a" and "b". Without a
// "keys" array the result is empty.
std::vector<std::string> KeysOf(const Json& body) {
    std::vector<std::string> keys;
    if (body.contains("keys") && body["keys"].is_array()) {
        for (const Json& key : body["keys"]) {
            if (key.is_string()) {
                keys.push_back(key.get<std::string>());
            }
        }
    }
    return keys;
}

}  // namespace

TestDataService::TestDataService(int maxRequests) : server_(maxRequests) {
    // Time and login must work without a token, since login is where a client gets its first one.
    Route("/sys/nowTime", false, &TestDataService::ServerTime);
    Route("/auth/login", false, &TestDataService::Login);
    Route("/data/private/version", true, &TestDataService::Version);
    Route("/data/private/get", true, &TestDataService::Get);
    Route("/data/private/update", true, &TestDataService::Update);
    Route("/data/private/exists", true, &TestDataService::Exists);
    Route("/data/bind", true, &TestDataService::Bind);
    for (const char* path : {"/data/private/getall", "/data/private/delete", "/data/visit/get",
                             "/data/public/update", "/data/public/get", "/data/public/delete"}) {
        Route(path, true, &TestDataService::Empty);
    }
}

// Registers one wrapper for both GET and POST. It captures the path and handler by value because
// it outlives this call.
void TestDataService::Route(const std::string& path, bool needsToken, Handler handler) {
    auto serve = [this, path, needsToken, handler](const httplib::Request& request,
                                                   httplib::Response& response) {
        if (!server_.Admit(request, response)) {
            return;
        }
        // Holds no fault or exactly one.
        std::vector<Fault> scripted;
        std::int64_t uid = 0;
        bool tokenOk = true;
        {
            // The lock covers only the lookup. It is released before the handler runs, because
            // handlers lock the mutex themselves, and before a slow fault sleeps, so that other
            // requests go on.
            const std::lock_guard lock(mutex_);
            auto& faults = faults_[path];
            // The fault is used up before the token is judged, so a request with a bad token
            // consumes one too.
            if (!faults.empty()) {
                scripted.push_back(faults.front());
                faults.erase(faults.begin());
            }
            if (needsToken) {
                const auto token = tokens_.find(request.get_header_value("token"));
                tokenOk = token != tokens_.end();
                uid = tokenOk ? token->second : 0;
            }
        }
        std::string body;
        if (!scripted.empty()) {
            const Fault fault = scripted.front();
            // Faults that return here skip the token check and the handler, so an update that
            // meets one stores nothing. Slow and NoCode go on to the real answer, with its effects
            // on the records.
            switch (fault.kind) {
                case FaultKind::HttpStatus:
                    response.status = fault.value;
                    response.set_content("scripted failure", "text/plain");
                    return;
                case FaultKind::Slow:
                    // Sleeps in steps of 10 ms to notice a stopping server, so the wait rounds up:
                    // a value of 25 takes three steps, about 30 ms.
                    for (int waited = 0; waited < fault.value && !server_.Stopping(); waited += 10) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                    break;
                case FaultKind::BadJson:
                    response.set_content("<html>gateway</html>", "text/html");
                    return;
                case FaultKind::Code:
                    response.set_content(Refused(fault.value, "scripted"), "application/json");
                    return;
                case FaultKind::NoData:
                    response.set_content(Json{{"code", 0}, {"msg", "ok"}}.dump(), "application/json");
                    return;
                case FaultKind::NoCode:
                    break;
            }
        }
        if (!tokenOk) {
            body = Refused(1006, "token invalid");
        } else {
            body = (this->*handler)(request.body, uid);
        }
        // The code is removed from the finished answer, whether that is a success or a token
        // refusal.
        if (!scripted.empty() && scripted.front().kind == FaultKind::NoCode) {
            Json reply = Json::parse(body);
            reply.erase("code");
            body = reply.dump();
        }
        response.set_content(body, "application/json");
    };
    const std::string full = std::string(kBasePath) + path;
    server_.Routes().Get(full, serve);
    server_.Routes().Post(full, serve);
}

// Takes the path without the base path. Faults queue up and each request to the path uses one:
// fault A twice and then B once shape requests one to three, and the fourth is answered normally.
void TestDataService::Script(const std::string& path, Fault fault, int times) {
    const std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i) {
        faults_[path].push_back(fault);
    }
}

// The service's clock stands still at this value until it is set again.
void TestDataService::SetNowTime(std::int64_t milliseconds) {
    const std::lock_guard lock(mutex_);
    nowTime_ = milliseconds;
}

// Returns a copy taken under the lock, so the caller can read it while requests go on. An unknown
// uid gives an empty map.
std::map<std::string, TestDataService::Record> TestDataService::Records(std::int64_t uid) const {
    const std::lock_guard lock(mutex_);
    const auto found = records_.find(uid);
    return found == records_.end() ? std::map<std::string, Record>{} : found->second;
}

// Stores the version as given, without counting it up, so a test can place a record at any
// version.
void TestDataService::PutRecord(std::int64_t uid, const std::string& key, Record record) {
    const std::lock_guard lock(mutex_);
    records_[uid][key] = std::move(record);
}

// The user id and its tokens stay, so the player remains logged in but has no records.
void TestDataService::EraseRecords(std::int64_t uid) {
    const std::lock_guard lock(mutex_);
    records_.erase(uid);
}

std::int64_t TestDataService::UidOf(const std::string& userId) const {
    const std::lock_guard lock(mutex_);
    const auto found = uids_.find(userId);
    return found == uids_.end() ? 0 : found->second;
}

// The caller must hold the mutex. The suffix counts all tokens issued, so names never repeat: the
// first two tokens, both for uid 7, are "tok-7-1" and "tok-7-2". Issuing a new one leaves older
// ones valid.
std::string TestDataService::TokenFor(std::int64_t uid) {
    const std::string token = "tok-" + std::to_string(uid) + "-" + std::to_string(tokens_.size() + 1);
    tokens_[token] = uid;
    return token;
}

std::string TestDataService::ServerTime(const std::string& /*body*/, std::int64_t /*uid*/) {
    const std::lock_guard lock(mutex_);
    return Reply({{"nowTime", nowTime_}});
}

std::string TestDataService::Login(const std::string& body, std::int64_t /*uid*/) {
    const Json request = ParseBody(body);
    const std::string userId = request.value("userId", std::string());
    if (userId.empty()) {
        return Refused(400, "userId missing");
    }
    const std::lock_guard lock(mutex_);
    // Read before the insertion below, which would make every user look known. A repeated login
    // keeps its uid and gets a fresh token.
    const bool isNew = !uids_.contains(userId);
    if (isNew) {
        uids_[userId] = nextUid_++;
    }
    const std::int64_t uid = uids_[userId];
    return Reply({{"uid", uid},
                  {"isNewPlayer", isNew},
                  {"isNewDevice", false},
                  {"userId", userId},
                  {"token", TokenFor(uid)},
                  {"openId", "open-" + userId},
                  {"lobby", 0},
                  {"lobbyHost", ""},
                  {"param", ""}});
}

std::string TestDataService::Version(const std::string& body, std::int64_t uid) {
    const std::vector<std::string> keys = KeysOf(ParseBody(body));
    const std::lock_guard lock(mutex_);
    Json versions = Json::object();
    const auto& records = records_[uid];
    for (const std::string& key : keys) {
        // Keys without a record are left out of the answer, not reported as version 0.
        if (const auto found = records.find(key); found != records.end()) {
            versions[key] = found->second.version;
        }
    }
    return Reply({{"version", versions}});
}

std::string TestDataService::Get(const std::string& body, std::int64_t uid) {
    const std::vector<std::string> keys = KeysOf(ParseBody(body));
    const std::lock_guard lock(mutex_);
    Json data = Json::object();
    Json versions = Json::object();
    const auto& records = records_[uid];
    for (const std::string& key : keys) {
        if (const auto found = records.find(key); found != records.end()) {
            // The record goes back as the text it was stored as, a JSON string inside the answer,
            // not as a nested object.
            data[key] = found->second.json;
            versions[key] = found->second.version;
        }
    }
    return Reply({{"data", data}, {"version", versions}});
}

std::string TestDataService::Update(const std::string& body, std::int64_t uid) {
    const Json request = ParseBody(body);
    if (!request.contains("Datas") || !request["Datas"].is_object()) {
        return Refused(400, "Datas missing");
    }
    const std::lock_guard lock(mutex_);
    Json versions = Json::object();
    auto& records = records_[uid];
    for (const auto& [key, json] : request["Datas"].items()) {
        // A value that is not a string is skipped without an error; its key is simply absent from
        // the returned versions.
        if (!json.is_string()) {
            continue;
        }
        // A new key starts at version 0 and every later write adds one, even with unchanged text:
        // three updates of one key answer 0, 1 and 2.
        auto [record, added] = records.try_emplace(key, Record{json.get<std::string>(), 0});
        if (!added) {
            record->second.json = json.get<std::string>();
            ++record->second.version;
        }
        versions[key] = record->second.version;
    }
    return Reply({{"version", versions}});
}

std::string TestDataService::Exists(const std::string& /*body*/, std::int64_t uid) {
    const std::lock_guard lock(mutex_);
    return Reply({{"uid", uid}, {"exists", records_.contains(uid)}});
}

std::string TestDataService::Bind(const std::string& body, std::int64_t uid) {
    const Json request = ParseBody(body);
    const std::string userId = request.value("userId", std::string());
    if (userId.empty()) {
        return Refused(400, "userId missing");
    }
    const std::lock_guard lock(mutex_);
    // The account takes over the guest's user id and records.
    uids_[userId] = uid;
    return Reply({{"uid", uid}, {"userId", userId}, {"token", TokenFor(uid)}});
}

// Accepts the request and stores nothing; the client gets a success with an empty "data" object.
std::string TestDataService::Empty(const std::string& /*body*/, std::int64_t /*uid*/) {
    return Reply(Json::object());
}

}  // namespace testing_support
