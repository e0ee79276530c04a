/*
 * Clears an event record and turns it into JSON without knowing its fields. Each operation hands a
 * small visitor to the record's own VisitProperties, which calls Text or Int for the properties in
 * their declared order. The compact form leaves out blank texts, while the full body keeps a
 * member for every property.
 */
#include "sdk/NewReportJsonPropertiesBase.h"

namespace QRXSDK::NewReport::JsonProperties {
namespace {

class Clearer final : public ReportPropertyVisitor {
public:
    void Text(std::string_view name, ReportText& value) override {
        // Texts are set to "" rather than back to null, so after a clear the body writes them
        // through String, where a new record's would go through Null.
        if (name != NewReportJsonPropertiesBase::kGameName) {
            value.emplace();
        }
    }
    void Int(std::string_view, std::int32_t& value) override { value = 0; }
};

class BodyWriter final : public ReportPropertyReader {
public:
    explicit BodyWriter(ReportJsonWriter& writer) : writer_(writer) {}
    void Text(std::string_view name, const ReportText& value) override {
        writer_.Key(name);
        if (value) {
            writer_.String(*value);
        } else {
            writer_.Null();
        }
    }
    void Int(std::string_view name, std::int32_t value) override {
        writer_.Key(name);
        writer_.Int(value);
    }

private:
    ReportJsonWriter& writer_;
};

class CompactWriter final : public ReportPropertyReader {
public:
    void Text(std::string_view name, const ReportText& value) override {
        if (!value || value->empty()) {
            return;
        }
        Member(name);
        out += '"';
        ReportJsonWriter::AppendMinimalEscaped(out, *value);
        out += '"';
    }
    void Int(std::string_view name, std::int32_t value) override {
        Member(name);
        out += std::to_string(value);
    }

    std::string out;

private:
    void Member(std::string_view name) {
        // The output itself is the state: while it is empty no member has been written, so the
        // first one opens the brace and later ones add a comma.
        out += out.empty() ? "{" : ",";
        out += '"';
        // Names need no escaping, as the record macros make them from C++ identifiers.
        out += name;
        out += "\":";
    }
};

}  // namespace

void NewReportJsonPropertiesBase::ClearProperties() {
    Clearer clearer;
    VisitProperties(clearer);
}

std::string NewReportJsonPropertiesBase::ToJson() const {
    CompactWriter writer;
    VisitProperties(writer);
    // The brace is closed only if a member opened it, which is why a record with nothing to write
    // gives "" and not "{}".
    if (!writer.out.empty()) {
        writer.out += '}';
    }
    return std::move(writer.out);
}

void NewReportJsonPropertiesBase::WriteBody(ReportJsonWriter& writer) const {
    writer.BeginObject();
    BodyWriter body(writer);
    VisitProperties(body);
    writer.EndObject();
}

std::string NewReportJsonPropertiesBase::Body() const {
    ReportJsonWriter writer;
    WriteBody(writer);
    return writer.Text();
}

void AFReportBaseData::WriteBody(ReportJsonWriter& writer) const {
    writer.BeginObject();
    writer.Key("att");
    writer.Bool(att);
    writer.EndObject();
}

}  // namespace QRXSDK::NewReport::JsonProperties
