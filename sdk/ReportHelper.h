#pragma once

#include <string>

#include "sdk/NewReportJsonPropertiesBase.h"

namespace QRXSDK {

// A second JSON form of an event record in which every value is a string.
class ReportHelper {
public:
    // "{" + "name":"value" for each property whose text is not empty (integers as quoted decimal
    // texts, 0 included) + "}"; the empty text for no record.
    static std::string ToNewReportJsonProperties(
        const NewReport::JsonProperties::NewReportJsonPropertiesBase* obj);
};

}  // namespace QRXSDK
