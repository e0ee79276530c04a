#pragma once

#include <string>

namespace GameFramework {

// The account type of the current user.
enum class AccountType {
    None = 10,
    TryGame = 1,
    OnlyLogin = 2,
    Tourist = 11,
    Account = 12,
};

// The base of a game's login flow, and through its static members the process-wide login state
// that the data managers and the SDK bridge consult: the account type and the mark that the data
// service has rejected the login. Main thread only.
class ILoginProcedure {
public:
    virtual ~ILoginProcedure() = default;

    // None at start.
    static AccountType accountType();
    static void accountType(AccountType type);
    // Set once the data service has rejected the login token; nothing clears it.
    static bool GetLoginFlag();
    static void SetLoginFlag(bool invalid);

    // The data service has rejected the login; the base does nothing.
    virtual void LoginInvalid() {}
    // Starts the game's login flow; the text is the game's own.
    virtual void Init(const std::string& text) = 0;
    // The platform side's login answer.
    virtual void loginCallback(int code, const std::string& userInfo) = 0;
};

}  // namespace GameFramework
