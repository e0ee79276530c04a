/*
 * Builds the all-strings JSON form by handing a QuotedWriter to the record, which calls back into
 * it with its properties; the writer appends them to one text.
 */
#include "sdk/ReportHelper.h"

namespace QRXSDK {
namespace {

class QuotedWriter final : public ReportPropertyReader {
public:
    void Text(std::string_view name, const ReportText& value) override {
        if (value && !value->empty()) {
            Member(name, *value);
        }
    }
    void Int(std::string_view name, std::int32_t value) override { Member(name, std::to_string(value)); }

    std::string out = "{";

private:
    void Member(std::string_view name, std::string_view value) {
        // Size 1 means that only the opening brace is there, so skipped empty texts leave no stray
        // comma.
        if (out.size() > 1) {
            out += ',';
        }
        out += '"';
        out += name;
        out += "\":\"";
        ReportJsonWriter::AppendMinimalEscaped(out, value);
        out += '"';
    }
};

}  // namespace

std::string ReportHelper::ToNewReportJsonProperties(
    const NewReport::JsonProperties::NewReportJsonPropertiesBase* obj) {
    if (obj == nullptr) {
        return {};
    }
    QuotedWriter writer;
    obj->VisitProperties(writer);
    writer.out += '}';
    // A member of a local is not moved implicitly on return; without the move the text would be
    // copied.
    return std::move(writer.out);
}

}  // namespace QRXSDK
