#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/ReportJsonWriter.h"

namespace QRXSDK {

// A text property of an event record: null until written, which the body tells apart from "".
using ReportText = std::optional<std::string>;

// Walks a record's properties in their order, `game_name` last.
class ReportPropertyVisitor {
public:
    virtual void Text(std::string_view name, ReportText& value) = 0;
    virtual void Int(std::string_view name, std::int32_t& value) = 0;

protected:
    ~ReportPropertyVisitor() = default;
};

class ReportPropertyReader {
public:
    virtual void Text(std::string_view name, const ReportText& value) = 0;
    virtual void Int(std::string_view name, std::int32_t value) = 0;

protected:
    ~ReportPropertyReader() = default;
};

// What every analytics event record offers.
class NewReportJsonProperties {
public:
    virtual ~NewReportJsonProperties() = default;
    // Every property but game_name becomes "" or 0.
    virtual void ClearProperties() = 0;
    // The event id: the record type's short name.
    virtual std::string_view GetEventKey() const = 0;
    // The compact form: only texts that are neither null nor empty, integers always; the empty
    // text when nothing is written.
    virtual std::string ToJson() const = 0;
};

namespace NewReport::JsonProperties {

// The base of the event records. A record is its properties: texts (null when new) and 32-bit
// integers (0 when new), followed by game_name.
class NewReportJsonPropertiesBase : public NewReportJsonProperties {
public:
    static constexpr std::string_view kGameName = "game_name";
    static constexpr std::string_view kModeName = "mode_name";

    ReportText game_name;

    void ClearProperties() override;
    std::string ToJson() const override;

    // The body that is sent: one member per property in order, null texts as null.
    void WriteBody(ReportJsonWriter& writer) const;
    std::string Body() const;

    virtual void VisitProperties(ReportPropertyVisitor& visitor) = 0;
    virtual void VisitProperties(ReportPropertyReader& visitor) const = 0;
};

// The attribution record; not one of the event records, but sent the same way.
class AFReportBaseData {
public:
    bool att = true;

    std::string_view GetEventKey() const { return "AFReportBaseData"; }
    void WriteBody(ReportJsonWriter& writer) const;
};

}  // namespace NewReport::JsonProperties
}  // namespace QRXSDK
