#pragma once

#include <functional>
#include <map>
#include <string>

namespace GameFramework {

// The reply handlers of the data service by protocol number. Each reads the reply text as its
// record and, for code 0, passes it on: the server clock to the data managers, the token to the
// client, versions and records to the saved-game synchronisation, login and binding as messages.
// Main thread only.
class HttpNetAcion {
public:
    using Handler = std::function<void(const std::string& reply)>;

    // Handlers 1 to 14.
    static void RegisterDefaultActions();
    // A number that already has a handler keeps it (with a warning).
    static void SetResponseActcion(int protocol, Handler handler);
    // Null, with a warning, when the number has none.
    static const Handler* GetResponseAction(int protocol);

    static void HeartNetAction(const std::string& reply);
    static void ServerTimeNetAction(const std::string& reply);
    static void LoginNetAction(const std::string& reply);
    static void UpLoadPlayerDataNetAction(const std::string& reply);
    static void GetAllPlayerDataNetAction(const std::string& reply);
    static void GetPlayerDataNetAction(const std::string& reply);
    static void DeletePlayerDataNetAction(const std::string& reply);
    static void GetOtherPlayerDataNetAction(const std::string& reply);
    static void UploadCommonDataNetAction(const std::string& reply);
    static void GetCommonDataNetAction(const std::string& reply);
    static void DeleteCommonDataNetAction(const std::string& reply);
    static void ReceiveGameDataVersion(const std::string& reply);
    static void ReceiveUserIsExists(const std::string& reply);
    static void ReceiveCutoverLoginData(const std::string& reply);
    static void GetRankInfoNetAction(const std::string& reply);
    static void HitRankNetAction(const std::string& reply);

    // The state at start-up: no handlers.
    static void Reset();

private:
    static std::map<int, Handler> actions_;
};

}  // namespace GameFramework
