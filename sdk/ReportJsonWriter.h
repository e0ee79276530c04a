#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QRXSDK {

// The JSON text that the platform side's analytics receives: no white space, members in the order
// written, and inside strings every character outside printable ASCII as \u with four upper-case
// hex digits of its UTF-16 code (two escapes for a character beyond the BMP). The texts are
// UTF-8; a byte that does not decode is written as U+FFFD, so the body stays valid JSON. Commas
// come by themselves. One writer is reused so that a warm writer allocates nothing.
class ReportJsonWriter {
public:
    void Clear() { out_.clear(); }
    const std::string& Text() const { return out_; }

    void BeginObject() {
        Separate();
        out_ += '{';
    }
    void EndObject() { out_ += '}'; }
    void BeginArray() {
        Separate();
        out_ += '[';
    }
    void EndArray() { out_ += ']'; }
    void Key(std::string_view name) {
        Separate();
        out_ += '"';
        AppendEscaped(out_, name);
        out_ += "\":";
    }
    void String(std::string_view text) {
        Separate();
        out_ += '"';
        AppendEscaped(out_, text);
        out_ += '"';
    }
    void Null() {
        Separate();
        out_ += "null";
    }
    void Int(std::int64_t value);
    void Bool(bool value) {
        Separate();
        out_ += value ? "true" : "false";
    }

    // The string escapes above, appended without quotes.
    static void AppendEscaped(std::string& out, std::string_view utf8);
    // Only what JSON requires: quotation mark, reverse solidus and control characters; other
    // characters as they are.
    static void AppendMinimalEscaped(std::string& out, std::string_view text);

private:
    void Separate() {
        if (!out_.empty()) {
            const char last = out_.back();
            if (last != '{' && last != '[' && last != ':') {
                out_ += ',';
            }
        }
    }

    std::string out_;
};

}  // namespace QRXSDK
