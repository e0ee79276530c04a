/*
 * Takes the platform's place behind the SDK calls in a test: a call is turned into text, noted,
 * and then answered from the script or by a cooperative phone.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/PlatformCalls.h"

namespace sdk_test {

// A platform side that answers from a script by method name (the cooperative phone otherwise)
// and notes every call as "class.method(name=value,...)".
class ScriptedPlatform final : public QRXSDK::IPlatformSide {
public:
    static std::shared_ptr<ScriptedPlatform> Install() {
        auto side = std::make_shared<ScriptedPlatform>();
        QRXSDK::PlatformCalls::SetPlatformSide(side);
        return side;
    }

    QRXSDK::PlatformResult CallStatic(const QRXSDK::PlatformCall& call) override {
        std::string text = std::string(call.className) + "." + std::string(call.method) + "(";
        for (std::size_t i = 0; i < call.args.size(); ++i) {
            text += (i > 0 ? "," : "") + std::string(call.args[i].name) + "=";
            // Strings go in as they are and numbers through std::to_string, so true reads 1 and
            // the float 0.5 reads 0.500000. Any other type gives its size: three elements read
            // [3].
            std::visit(
                [&text](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::string>) {
                        text += v;
                    } else if constexpr (std::is_arithmetic_v<V>) {
                        text += std::to_string(v);
                    } else {
                        text += "[" + std::to_string(v.size()) + "]";
                    }
                },
                call.args[i].value);
        }
        // Noted before the answer is looked up, so unscripted calls are in the list too. The
        // lookup uses the method name without its class, so methods of the same name in two
        // classes share an answer.
        calls.push_back(text + ")");
        const auto scripted = answers.find(std::string(call.method));
        return scripted != answers.end() ? scripted->second : phone.CallStatic(call);
    }

    std::map<std::string, QRXSDK::PlatformResult> answers;
    std::vector<std::string> calls;

private:
    QRXSDK::CooperativePhone phone;
};

}  // namespace sdk_test
