/*
 * Builds a tree of timestamped events in memory and turns it into indented XML. Callers fetch the
 * one tracker, take its root and hang stamps below it. Each stamp owns its children, so the
 * pointers handed out are borrowed and must not be deleted. Serialising walks the tree from the
 * root down without changing it, so a record can be written while stamps are still open.
 */
#include "persistence/DataTracker.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>

namespace ff
{
DataStamp::DataStamp(std::string a_Event) : m_Created(Clock::now()), m_Event(std::move(a_Event)) {}

// The child is held through a unique_ptr, so the returned pointer stays valid when m_SubStamps
// grows and moves its elements.
DataStamp* DataStamp::StartSubStamp(const std::string& a_Event)
{
    auto stamp = std::make_unique<DataStamp>(a_Event);
    stamp->m_Parent = this;
    m_SubStamps.push_back(std::move(stamp));
    return m_SubStamps.back().get();
}

DataStamp* DataStamp::AtomicEvent(const std::string& a_Event)
{
    DataStamp* stamp = StartSubStamp(a_Event);
    stamp->m_Closed = true;
    // Copying the creation time gives the event zero duration; Close() would read the clock again.
    stamp->m_Ended = stamp->m_Created;
    return stamp;
}

// Children are not closed along with their parent, and a second call moves the end time.
void DataStamp::Close()
{
    m_Closed = true;
    m_Ended = Clock::now();
}

void DataStamp::SetAttribute(const std::string& a_Attribute, const std::string& a_Value)
{
    m_Attributes[a_Attribute] = a_Value;
}

DataTracker::DataTracker() : m_Root(std::make_unique<DataStamp>("Root")) {}

DataTracker& DataTracker::Instance()
{
    static DataTracker tracker;
    return tracker;
}

namespace
{
// The loop reads a_Text and appends to a separate string, so the ampersand that starts an entity
// is not escaped again.
std::string Escape(const std::string& a_Text)
{
    std::string out;
    for (char c : a_Text)
    {
        switch (c)
        {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}
std::string LocalTime(DataStamp::Clock::time_point a_When)
{
    const std::time_t t = DataStamp::Clock::to_time_t(a_When);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &local);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(a_When.time_since_epoch()).count() % 1000;
    char fraction[8];
    // A time before the epoch leaves a negative remainder, which is wrapped into 0 to 999: -1
    // becomes 999.
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(millis < 0 ? millis + 1000 : millis));
    return std::string(buffer) + fraction;
}
} // namespace

std::string DataTracker::ToXml() const
{
    std::string out;
    std::function<void(const DataStamp&, int)> write = [&](const DataStamp& s, int depth)
    {
        out +=
            std::string(static_cast<size_t>(depth) * 2, ' ') + "<Stamp Event=\"" + Escape(s.m_Event) + "\"";
        out += " Created=\"" + LocalTime(s.m_Created) + "\"";
        if (s.m_Closed) out += " Ended=\"" + LocalTime(s.m_Ended) + "\"";
        out += std::string(" Closed=\"") + (s.m_Closed ? "true" : "false") + "\"";
        for (const auto& [k, v] : s.m_Attributes)
            out += " " + Escape(k) + "=\"" + Escape(v) + "\"";
        if (s.m_SubStamps.empty())
        {
            out += "/>\n";
            return;
        }
        out += ">\n";
        for (const auto& c : s.m_SubStamps)
            write(*c, depth + 1);
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + "</Stamp>\n";
    };
    write(*m_Root, 0);
    return out;
}

bool DataTracker::WriteXml(const std::string& a_Path, std::string& a_Error) const
{
    std::ofstream out(a_Path, std::ios::binary | std::ios::trunc);
    if (!out)
    {
        a_Error = a_Path + ": " + std::strerror(errno);
        return false;
    }
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" << ToXml();
    // Closing flushes the buffer, so a write that fails only at that point still shows in the test
    // below.
    out.close();
    if (!out)
    {
        a_Error = a_Path + ": writing failed";
        return false;
    }
    return true;
}

std::string DataTracker::FileName(DataStamp::Clock::time_point a_When)
{
    std::time_t t = DataStamp::Clock::to_time_t(a_When);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "playdata-%Y-%m-%d_%I-%M-%S-%p.xml", &local);
    return buffer;
}
} // namespace ff
