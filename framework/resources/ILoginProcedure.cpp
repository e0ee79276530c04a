/*
 * Keeps the login state in one static object that the accessors and the reset share, without a
 * lock.
 */
#include "framework/resources/ILoginProcedure.h"

#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

struct LoginState {
    AccountType accountType = AccountType::None;
    bool loginInvalid = false;
};

// Built on first use, so code running during another file's static initialisation still finds it
// constructed.
LoginState& State() {
    static LoginState state;
    return state;
}

}  // namespace

TOWER_REGISTER_RESET(ILoginProcedure, [] { State() = {}; })

AccountType ILoginProcedure::accountType() {
    return State().accountType;
}

void ILoginProcedure::accountType(AccountType type) {
    State().accountType = type;
}

bool ILoginProcedure::GetLoginFlag() {
    return State().loginInvalid;
}

void ILoginProcedure::SetLoginFlag(bool invalid) {
    State().loginInvalid = invalid;
}

}  // namespace GameFramework
