#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "debug/ScrollableDebuggerWindowBase.h"
#include "engine/RuntimeObjects.h"

namespace GameFramework {

// Local time of a sample, milliseconds since 1970 in the local zone, as "yyyy-MM-dd HH:mm:ss".
std::string SampleTimeText(std::int64_t localMilliseconds);
// Now in local time, from the engine's clock.
std::int64_t LocalMillisecondsNow();

// A sample of every loaded engine object, grouped by type; taken on the press of a button.
class RuntimeMemorySummaryWindow : public ScrollableDebuggerWindowBase {
public:
    class Record {
    public:
        explicit Record(std::string name) : m_Name(std::move(name)) {}
        const std::string& Name() const { return m_Name; }
        int Count = 0;
        std::int64_t Size = 0;

    private:
        std::string m_Name;
    };

    const std::vector<Record>& Records() const { return m_Records; }
    int SampleCount() const { return m_SampleCount; }
    std::int64_t SampleSize() const { return m_SampleSize; }

protected:
    void OnDrawScrollableWindow() override;

private:
    void TakeSample();
    static int RecordComparer(const Record& a, const Record& b);

    std::vector<Record> m_Records;
    // None until the first sample.
    std::optional<std::int64_t> m_SampleTime;
    int m_SampleCount = 0;
    std::int64_t m_SampleSize = 0;
};

// A sample of the loaded objects of one kind (all objects without a kind), listed one by one
// with suspected duplicates marked.
class RuntimeMemoryInformationWindow : public ScrollableDebuggerWindowBase {
public:
    static constexpr int ShowSampleCount = 300;

    class Sample {
    public:
        Sample(std::string name, std::string type, std::int64_t size)
            : m_Name(std::move(name)), m_Type(std::move(type)), m_Size(size) {}
        const std::string& Name() const { return m_Name; }
        const std::string& Type() const { return m_Type; }
        std::int64_t Size() const { return m_Size; }
        bool Highlight = false;

    private:
        std::string m_Name;
        std::string m_Type;
        std::int64_t m_Size;
    };

    // `typeName` is the kind's short type name, as the headings show it.
    RuntimeMemoryInformationWindow(std::optional<engine::ObjectKind> kind, std::string typeName)
        : m_Kind(kind), m_TypeName(std::move(typeName)) {}

    const std::vector<Sample>& Samples() const { return m_Samples; }
    int DuplicateCount() const { return m_DuplicateSimpleCount; }
    std::int64_t DuplicateSize() const { return m_DuplicateSampleSize; }

protected:
    void OnDrawScrollableWindow() override;

private:
    void TakeSample();
    static int SampleComparer(const Sample& a, const Sample& b);

    std::optional<engine::ObjectKind> m_Kind;
    std::string m_TypeName;
    std::vector<Sample> m_Samples;
    std::optional<std::int64_t> m_SampleTime;
    std::int64_t m_SampleSize = 0;
    std::int64_t m_DuplicateSampleSize = 0;
    int m_DuplicateSimpleCount = 0;
};

}  // namespace GameFramework
