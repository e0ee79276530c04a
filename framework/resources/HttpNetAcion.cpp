/*
 * Maps protocol numbers to the functions that read a reply and pass it on. HttpManager fills the
 * table during Init and looks up a handler for each reply that parses, including those with an
 * error code. Handlers with work to do run the text through Accepted and then feed the version
 * manager, the data managers or the message dispatcher. Registered handlers with an empty body
 * still serve a purpose: their entry keeps GetResponseAction from warning about the reply.
 */
#include "framework/resources/HttpNetAcion.h"

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/GameDataVersionMgr.h"
#include "framework/resources/HttpManager.h"
#include "framework/resources/HttpResponses.h"

namespace GameFramework {

std::map<int, HttpNetAcion::Handler> HttpNetAcion::actions_;

TOWER_REGISTER_RESET(HttpNetAcion, [] { HttpNetAcion::Reset(); })

namespace {

// The reply as its record when it holds code 0 and its data; otherwise none, after the handler's
// error line for a non-zero code.
// A synchronisation waiting for a reply without data would never end: `syncProtocol` names it.
template <class Reply>
std::optional<Reply> Accepted(const std::string& text, const char* errorText, int syncProtocol = 0) {
    bool hasData = false;
    std::optional<Reply> reply = ReadReply<Reply>(text, &hasData);
    if (!reply) {
        return std::nullopt;
    }
    // No synchronisation is ended here, because HttpManager does that for an error code once the
    // handler has returned.
    if (reply->code != 0) {
        CLog::Error(std::string(errorText) + std::to_string(reply->code));
        return std::nullopt;
    }
    if (!hasData) {
        CLog::Warning(std::string(errorText) + ": the reply has no data");
        // Code 0 counts as success in HttpManager, so this is the place where a reply without data
        // has to end the synchronisation.
        if (syncProtocol != 0) {
            GameDataVersionMgr::Instance().OnRequestFailed(syncProtocol);
        }
        return std::nullopt;
    }
    return reply;
}

}  // namespace

// The numbers for uploads, record downloads and versions (4, 6 and 12) are repeated in the calls
// of Accepted further down; the two places must agree.
void HttpNetAcion::RegisterDefaultActions() {
    SetResponseActcion(1, HeartNetAction);
    SetResponseActcion(2, ServerTimeNetAction);
    SetResponseActcion(3, LoginNetAction);
    SetResponseActcion(4, UpLoadPlayerDataNetAction);
    SetResponseActcion(5, GetAllPlayerDataNetAction);
    SetResponseActcion(6, GetPlayerDataNetAction);
    SetResponseActcion(7, DeletePlayerDataNetAction);
    SetResponseActcion(8, GetOtherPlayerDataNetAction);
    SetResponseActcion(9, UploadCommonDataNetAction);
    SetResponseActcion(10, GetCommonDataNetAction);
    SetResponseActcion(11, DeleteCommonDataNetAction);
    SetResponseActcion(12, ReceiveGameDataVersion);
    SetResponseActcion(13, ReceiveUserIsExists);
    SetResponseActcion(14, ReceiveCutoverLoginData);
}

void HttpNetAcion::SetResponseActcion(int protocol, Handler handler) {
    // The first registration wins, so a handler set before Init replaces the default one.
    if (actions_.contains(protocol)) {
        CLog::Warning("NetHtpp:协议号" + std::to_string(protocol) + " 已经有响应函数了");
        return;
    }
    actions_.emplace(protocol, std::move(handler));
}

const HttpNetAcion::Handler* HttpNetAcion::GetResponseAction(int protocol) {
    const auto found = actions_.find(protocol);
    if (found == actions_.end()) {
        CLog::Warning("NetHtpp:协议号" + std::to_string(protocol) + " 没有找到相应的处理函数了");
        return nullptr;
    }
    // Points into the table and stays valid while other entries are added, but not after Reset.
    return &found->second;
}

void HttpNetAcion::HeartNetAction(const std::string& /*reply*/) {}

void HttpNetAcion::ServerTimeNetAction(const std::string& reply) {
    const auto read = Accepted<ResponseServerTime>(reply, "ServerTimeNetAction错误");
    if (!read) {
        return;
    }
    const std::int64_t nowTime = read->data.nowTime;
    MsgDispatcher::SendMessage(GlobalEventType::ReceiveServerTime, MsgArgs{nowTime});
    if (const auto* managers = DataManagerPool::Instance().Managers()) {
        // A copy: a manager may change the pool.
        const std::vector<DataManagerPool::Entry> entries = *managers;
        // Unlike the synchronisation, this reaches managers with AutoSyn off as well.
        for (const DataManagerPool::Entry& entry : entries) {
            entry.manager->NotifyServerTime(nowTime);
        }
    }
}

void HttpNetAcion::LoginNetAction(const std::string& reply) {
    const auto read = Accepted<ResponseLoginInfo>(reply, "LoginNetAction错误");
    if (!read) {
        return;
    }
    // The token is set before the message goes out, so requests sent by listeners of the login can
    // already carry it.
    HttpManager::Instance()->SetToken(*read);
    MsgDispatcher::SendMessage(GlobalEventType::ReceiveLogin, MsgArgs{read->data});
}

void HttpNetAcion::UpLoadPlayerDataNetAction(const std::string& reply) {
    const auto read = Accepted<ResponseVersion>(reply, "UpLoadPlayerDataNetAction错误", 4);
    if (!read) {
        return;
    }
    // The reply carries the server's new version for each uploaded key.
    GameDataVersionMgr::Instance().OnUploadReply(read->data.version);
}

void HttpNetAcion::GetAllPlayerDataNetAction(const std::string& /*reply*/) {}

void HttpNetAcion::GetPlayerDataNetAction(const std::string& reply) {
    const auto read = Accepted<ResponseGameData>(reply, "GetPlayerDataNetAction错误", 6);
    if (!read) {
        return;
    }
    std::vector<GameDataEntry> entries;
    // Joins the two lists of the reply by key. With records a and b but a version only for a, say
    // 7, a gets 7 and b stays at -1. A version without a record is dropped.
    for (const auto& [key, json] : read->data.data) {
        GameDataEntry entry;
        entry.dataKey = key;
        entry.JsonData = json;
        bool found = false;
        for (const auto& [versionKey, version] : read->data.version) {
            if (versionKey == key) {
                entry.versionNumber = version;
                found = true;
                break;
            }
        }
        if (!found) {
            // Left at -1, so the local version is not lowered to a number the server never gave.
            CLog::Log("GameData:[" + key + "]数据的服务器版本未找到");
        }
        entries.push_back(std::move(entry));
    }
    // Passed on in one call, so completion is checked once, after the whole reply has been
    // applied.
    GameDataVersionMgr::Instance().OnGameDataReply(entries);
}

void HttpNetAcion::DeletePlayerDataNetAction(const std::string& /*reply*/) {}
void HttpNetAcion::GetOtherPlayerDataNetAction(const std::string& /*reply*/) {}
void HttpNetAcion::UploadCommonDataNetAction(const std::string& /*reply*/) {}
void HttpNetAcion::GetCommonDataNetAction(const std::string& /*reply*/) {}
void HttpNetAcion::DeleteCommonDataNetAction(const std::string& /*reply*/) {}

void HttpNetAcion::ReceiveGameDataVersion(const std::string& reply) {
    // The 12 ends a login that is still waiting for versions if the reply holds no data.
    const auto read = Accepted<ResponseVersion>(reply, "ReceiveGameDataVersion错误", 12);
    if (!read) {
        return;
    }
    GameDataVersionMgr::Instance().OnServerVersions(read->data.version);
}

void HttpNetAcion::ReceiveUserIsExists(const std::string& /*reply*/) {}

void HttpNetAcion::ReceiveCutoverLoginData(const std::string& reply) {
    const auto read = Accepted<ResponseBind>(reply, "ReceiveCutoverLoginData错误");
    if (!read) {
        return;
    }
    // Reading the reply only serves as a check; listeners receive the raw text and have to parse
    // it themselves.
    MsgDispatcher::SendMessage(GlobalEventType::ServerBindOver, MsgArgs{reply});
}

void HttpNetAcion::GetRankInfoNetAction(const std::string& /*reply*/) {}
void HttpNetAcion::HitRankNetAction(const std::string& /*reply*/) {}

// Removes handlers set by the host too; the defaults return with the next RegisterDefaultActions.
void HttpNetAcion::Reset() {
    actions_.clear();
}

}  // namespace GameFramework
