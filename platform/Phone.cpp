/*
 * Plays the phone's part for the bridge from one shared PhoneState. A static call is first noted
 * as texts, then answered from a scripted answer or the profile, and last checked for replies to
 * send. Replies without a delay go out within the call; the others wait in a list that a frame
 * system empties as they fall due. Both ways end in Phone::Send, which logs the message and hands
 * it to the engine's message queue.
 */
#include "platform/Phone.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <utility>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/PlatformMessages.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"

namespace platform {
namespace {

// `due` is a moment on the real-time clock, not a delay, and `text` already has its placeholders
// filled in, so sending needs nothing from the call that caused it.
struct PendingReply {
    double due = 0.0;
    std::string method;
    std::string text;
};

// The reset assigns a fresh PhoneState, so a field's default value must be its proper starting
// value.
struct PhoneState {
    // A working copy: the setter calls handled in Answer write into it.
    DeviceProfile profile = DeviceProfile::Cooperative();
    std::size_t nextStartGameRequest = 0;
    std::map<std::string, PlatformResult, std::less<>> scripted;
    std::vector<PhoneCall> calls;
    std::vector<PendingReply> pending;  // in order of sending
    std::vector<std::string> sent;
    std::int64_t nextOrder = 1;
};

// Built on first use, so it does not depend on the order in which static objects of different
// files are set up.
PhoneState& State() {
    static PhoneState state;
    return state;
}

double Now() {
    return engine::Time::RealtimeSinceStartupAsDouble();
}

void SendDueReplies() {
    PhoneState& state = State();
    if (state.pending.empty()) {
        return;
    }
    const double now = Now();
    std::vector<PendingReply> due;
    // The stable partition keeps the order of sending, not of due times: if replies due at 5.0 and
    // then 4.0 are both found at 5.1, the one due at 5.0 still goes first.
    const auto late = std::stable_partition(state.pending.begin(), state.pending.end(),
                                            [now](const PendingReply& reply) { return reply.due <= now; });
    std::move(state.pending.begin(), late, std::back_inserter(due));
    // Due replies leave the list before the first one is sent, so the loop below does not walk a
    // list that sending could change.
    state.pending.erase(state.pending.begin(), late);
    for (PendingReply& reply : due) {
        Phone::Send(reply.method, std::move(reply.text));
    }
}

// Before the platform messages are delivered, so a reply that is due arrives in this frame.
[[maybe_unused]] const bool kReplies =
    (engine::Loop::AddSystem(
         engine::FrameStep::Platform, "phone replies", [] { SendDueReplies(); }, -1),
     true);

// The view returned points into `args` and lasts no longer than they do. `found` tells an argument
// with an empty text from one that is absent; of two with the same name the first wins.
std::string_view ArgNamed(const std::vector<std::pair<std::string, std::string>>& args, std::string_view name,
                          bool& found) {
    for (const auto& [argName, text] : args) {
        if (argName == name) {
            found = true;
            return text;
        }
    }
    found = false;
    return {};
}

// Goes through the text once and does not look again at what it inserts, so braces inside an
// argument stay as they are. With order 7 and an argument id=a, "{id}-{order}-{x}" becomes
// "a-7-{x}".
std::string Substituted(const std::string& text, const PhoneCall& call, std::int64_t order) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string::npos ? open : text.find('}', open + 1);
        // Without a complete pair of braces ahead, the rest is copied unchanged.
        if (close == std::string::npos) {
            out.append(text, at);
            break;
        }
        out.append(text, at, open - at);
        const std::string_view name(text.data() + open + 1, close - open - 1);
        bool found = false;
        const std::string_view arg = ArgNamed(call.args, name, found);
        // Tested first, so the phone's number wins over an argument that is itself named "order".
        if (name == "order") {
            out += std::to_string(order);
        } else if (found) {
            out += arg;
        } else {
            out.append(text, open, close + 1 - open);
        }
        at = close + 1;
    }
    return out;
}

// Only texts inside the data change, so an argument cannot change the shape of the message.
void Substitute(nlohmann::json& data, const PhoneCall& call, std::int64_t order) {
    if (data.is_string()) {
        data = Substituted(data.get<std::string>(), call, order);
    } else if (data.is_structured()) {
        // Iterating over an object yields its values, so keys keep their placeholders unfilled.
        for (nlohmann::json& item : data) {
            Substitute(item, call, order);
        }
    }
}

void ScheduleReplies(const PhoneCall& call) {
    PhoneState& state = State();
    const auto replies = state.profile.replies.find(call.method);
    if (replies == state.profile.replies.end()) {
        return;
    }
    // Taken once per call that has a replies entry, so all its messages share the number and calls
    // without an entry use none up.
    const std::int64_t order = state.nextOrder++;
    const double now = Now();
    for (const PhoneReply& reply : replies->second) {
        std::string text;
        if (reply.data.is_object()) {
            // Works on a copy, because the profile's data must keep its placeholders for the next
            // call.
            nlohmann::json data = reply.data;
            Substitute(data, call, order);
            text = data.dump();
        } else if (reply.data.is_string()) {
            // A plain text goes out without substitution; data that is neither object nor text
            // sends an empty text.
            text = reply.data.get<std::string>();
        }
        if (reply.after <= 0.0) {
            Phone::Send(reply.callback, std::move(text));
        } else {
            // Delays count from the one `now` read above: at 10.0, replies after 1 and 3 are due
            // at 11.0 and 13.0.
            state.pending.push_back({now + reply.after, reply.callback, std::move(text)});
        }
    }
}

// Converts nothing but whole numbers to Float; any other mismatch gives the neutral value of the
// type asked for. A stored 1 asked for as Bool is false, and a text "3" asked for as Int is 0.
PlatformResult FromProfile(const ProfileValue& value, PlatformResultType type) {
    switch (type) {
        case PlatformResultType::Void:
            return std::monostate{};
        case PlatformResultType::Bool:
            if (const bool* b = std::get_if<bool>(&value)) {
                return *b;
            }
            return false;
        case PlatformResultType::Int:
            // A whole number beyond 32 bits reads as 0 instead of being cut: 3000000000 gives 0
            // here but its full value as Long.
            if (const std::int64_t* n = std::get_if<std::int64_t>(&value);
                n != nullptr && *n >= std::numeric_limits<std::int32_t>::min() &&
                *n <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(*n);
            }
            return std::int32_t{0};
        case PlatformResultType::Long:
            if (const std::int64_t* n = std::get_if<std::int64_t>(&value)) {
                return *n;
            }
            return std::int64_t{0};
        case PlatformResultType::Float:
            if (const double* d = std::get_if<double>(&value)) {
                return static_cast<float>(*d);
            }
            // A JSON number written without a fraction, such as 2, is held as a whole number, so
            // Float has to accept that too.
            if (const std::int64_t* n = std::get_if<std::int64_t>(&value)) {
                return static_cast<float>(*n);
            }
            return 0.0f;
        case PlatformResultType::Text:
            if (const std::string* s = std::get_if<std::string>(&value)) {
                return *s;
            }
            return NullText{};
    }
    return std::monostate{};
}

std::int64_t FirstWhole(const PhoneCall& call) {
    if (call.args.empty()) {
        return 0;
    }
    const std::string& text = call.args.front().second;
    std::int64_t value = 0;
    // On failure from_chars leaves `value` at 0, so "abc" or a number too large gives 0, while
    // "12x" gives 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

PlatformResult Answer(const PhoneCall& call, PlatformResultType type) {
    PhoneState& state = State();
    DeviceProfile& profile = state.profile;
    // A scripted answer comes first and is returned as it is, whatever type was asked for. It also
    // skips the setters below, so a scripted "setAppChannelId" leaves the channel id alone.
    if (const auto scripted = state.scripted.find(call.method); scripted != state.scripted.end()) {
        return scripted->second;
    }
    const std::string_view method = call.method;
    if (method == "setAppDebugStatic") {
        // Replaces the profile's own value until another profile or the reset. Both setters then
        // go on to the lookup at the end for their own result.
        profile.queries.insert_or_assign("getAppDebugStatic", FirstWhole(call));
    } else if (method == "setAppChannelId") {
        const std::int64_t id = FirstWhole(call);
        if (id >= std::numeric_limits<std::int32_t>::min() &&
            id <= std::numeric_limits<std::int32_t>::max()) {
            profile.channelId = static_cast<std::int32_t>(id);
        }
    } else if (method == "getOnlineConfigParams" || method == "getOnlineConfigParamsByAppVer") {
        bool found = false;
        const std::string_view name = ArgNamed(call.args, "param", found);
        const auto param = profile.onlineParams.find(name);
        // Online parameters are texts, so asking for one as a number gives 0 even when it reads
        // "3.4".
        return FromProfile(param != profile.onlineParams.end() ? ProfileValue(param->second) : NullText{},
                           type);
    } else if (method == "getAppChannel") {
        return FromProfile(profile.channelName, type);
    } else if (method == "getAppChannelId") {
        return FromProfile(std::int64_t{profile.channelId}, type);
    } else if (method == "getFirstInstallTime") {
        return FromProfile(profile.firstInstallTime, type);
    } else if (method == "getAppBuildTime") {
        return FromProfile(profile.buildTime, type);
    }
    const auto query = profile.queries.find(method);
    return FromProfile(query != profile.queries.end() ? query->second : ProfileValue(NullText{}), type);
}

}  // namespace

// This also empties the sent messages and starts the order numbers at 1 again.
TOWER_REGISTER_RESET(Phone, [] { State() = PhoneState{}; })

std::string PhoneCall::Text() const {
    std::string text = className + "." + method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        text += (i > 0 ? "," : "") + args[i].first + "=" + args[i].second;
    }
    return text + ")";
}

const DeviceProfile& Phone::Profile() {
    return State().profile;
}

// Scripted answers, both logs, waiting replies and the order count carry over; values changed by
// setter calls are lost with the old profile.
void Phone::UseProfile(DeviceProfile profile) {
    PhoneState& state = State();
    state.profile = std::move(profile);
    state.nextStartGameRequest = 0;
}

bool Phone::UseProfile(std::string_view json) {
    std::string error;
    std::optional<DeviceProfile> profile = DeviceProfile::Parse(json, error);
    if (!profile) {
        engine::Log::Error("Phone: the device profile is not used: " + error);
        return false;
    }
    UseProfile(std::move(*profile));
    return true;
}

PlatformResult Phone::CallStatic(const PlatformCall& call) {
    // The call holds views and a span, while the log outlives it, so the texts are copied.
    PhoneCall noted{std::string(call.className), std::string(call.method), {}};
    for (const PlatformArg& arg : call.args) {
        noted.args.emplace_back(std::string(arg.name), ArgText(arg.value));
    }
    State().calls.push_back(noted);
    // Answering comes before the replies, so a setter has taken effect by the time an immediate
    // reply is sent. Replies go out even when the answer was scripted.
    PlatformResult answer = Answer(noted, call.resultType);
    ScheduleReplies(noted);
    return answer;
}

// Stays in force across profile changes, until the reset.
void Phone::Script(std::string method, PlatformResult answer) {
    State().scripted.insert_or_assign(std::move(method), std::move(answer));
}

const std::vector<PhoneCall>& Phone::Calls() {
    return State().calls;
}

std::vector<std::string> Phone::CallTexts() {
    std::vector<std::string> texts;
    for (const PhoneCall& call : State().calls) {
        texts.push_back(call.Text());
    }
    return texts;
}

void Phone::ClearCalls() {
    State().calls.clear();
}

void Phone::Send(std::string_view method, std::string text) {
    // Logged when sent, not when delivered, and before `text` is moved away on the next line.
    State().sent.push_back(std::string(kSdkObjectName) + "." + std::string(method) + "(" + text + ")");
    engine::PlatformMessages::Send(std::string(kSdkObjectName), std::string(method), std::move(text));
}

void Phone::StartGameActionStored() {
    PhoneState& state = State();
    if (state.nextStartGameRequest >= state.profile.startGameRequests.size()) {
        return;
    }
    // The index moves on with each request sent, so a request goes out once per profile put in
    // place.
    Send(kStartGameCallback, state.profile.startGameRequests[state.nextStartGameRequest++]);
}

const std::vector<std::string>& Phone::SentMessages() {
    return State().sent;
}

std::size_t Phone::PendingReplies() {
    return State().pending.size();
}

}  // namespace platform
