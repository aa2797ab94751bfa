// DataTracker: the play-data recorder. It keeps, in memory for the whole run, a tree of timestamped
// events: one node per level visit with one child per completed move, per undo or redo step and for
// the completion of the level. The record stays in memory; it is written out only when asked
// (`WriteXml`, which the game does at quit with --playdata FILE):
//
//     <Stamp Event="Root" Created="2026-12-23T18:01:02.345" Closed="false">
//       <Stamp Event="Started level" Created="..." Ended="..." Closed="true" Level="Level01">
//         <Stamp Event="Completed move" Created="..." Ended="..." Closed="true" Step="1"/>
//
// Times are local, to the millisecond; "Ended" appears once a stamp is closed; the event's own
// attributes follow in key order.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ff
{
class DataStamp
{
  public:
    using Clock = std::chrono::system_clock;

    explicit DataStamp(std::string a_Event);

    DataStamp* StartSubStamp(const std::string& a_Event);
    DataStamp* AtomicEvent(const std::string& a_Event);
    void Close();
    void SetAttribute(const std::string& a_Attribute, const std::string& a_Value);

    std::map<std::string, std::string> m_Attributes;
    bool m_Closed = false;
    std::vector<std::unique_ptr<DataStamp>> m_SubStamps;
    DataStamp* m_Parent = nullptr;
    Clock::time_point m_Created;
    Clock::time_point m_Ended{};
    std::string m_Event;
};

class DataTracker
{
  public:
    static DataTracker& Instance();
    DataStamp* GetRoot() { return m_Root.get(); }

    // The record as XML, one element per stamp.
    std::string ToXml() const;
    // Writes ToXml() to a_Path (an ordinary file the player named); false with a_Error on failure.
    bool WriteXml(const std::string& a_Path, std::string& a_Error) const;
    // The file name the record would have if written: "playdata-yyyy-MM-dd_hh-mm-ss-tt.xml".
    static std::string FileName(DataStamp::Clock::time_point a_When);

  private:
    DataTracker();
    std::unique_ptr<DataStamp> m_Root;
};
} // namespace ff
