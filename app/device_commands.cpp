// Script commands for the device around the game: background, foreground, date.
#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/commands.hpp"
#include "app/script_runner.hpp"

namespace app {
namespace {

// "YYYY-MM-DD" and "HH:MM" as a local date and time.
std::chrono::system_clock::time_point LocalDateTime(const std::string& date,
                                                    const std::string& time) {
  // sscanf stops quietly at the first character that doesn't fit, so %n stores how many characters
  // were read and that count must equal the length: "2024-03-05x" reads three numbers but uses 10
  // of 11 characters.
  int year = 0, used = 0;
  unsigned month = 0, day = 0, hour = 0, minute = 0;
  bool dateRead = std::sscanf(date.c_str(), "%4d-%2u-%2u%n", &year, &month, &day, &used) == 3 &&
                  used == static_cast<int>(date.size());
  std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(month),
                                  std::chrono::day(day)};
  // ok() rejects days the calendar lacks, such as 2023-02-30, which mktime would otherwise roll
  // over into March.
  if (!dateRead || !ymd.ok() || year < 1970)
    throw ScriptError("date must be YYYY-MM-DD (1970 or later), got '" + date + "'");
  used = 0;
  if (std::sscanf(time.c_str(), "%2u:%2u%n", &hour, &minute, &used) != 2 ||
      used != static_cast<int>(time.size()) || hour > 23 || minute > 59)
    throw ScriptError("time must be HH:MM, got '" + time + "'");
  // std::tm counts years from 1900 and months from 0, so 2024-03-05 becomes 124, 2 and 5.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = static_cast<int>(month) - 1;
  local.tm_mday = static_cast<int>(day);
  local.tm_hour = static_cast<int>(hour);
  local.tm_min = static_cast<int>(minute);
  // A negative value makes mktime work out whether daylight saving applies on that date; 0 would
  // put summer times an hour off in zones that have it.
  local.tm_isdst = -1;
  std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1))
    throw ScriptError("no such local time: " + date + " " + time);
  return std::chrono::system_clock::from_time_t(t);
}

CommandSet kDeviceCommands([](ScriptRunner& r) {
  // One handler serves both names; foreground is captured by value because the loop variable is
  // gone by the time the command plays.
  for (bool foreground : {false, true})
    r.Register(foreground ? "foreground" : "background", [&r, foreground](ScriptArgs& a) {
      a.End();
      if (a.dry()) return;
      r.driver().platform().SetForeground(foreground);
      // One frame runs here so that the change takes effect before the next script line.
      r.driver().Frames(1);
    });
  r.Register("date", [&r](ScriptArgs& a) {
    std::string date = a.Word("date (YYYY-MM-DD)");
    std::string time = a.Word("time (HH:MM)");
    a.End();
    // Converted before the dry test, so a bad date is reported while the script is checked and not
    // halfway through a run.
    auto when = LocalDateTime(date, time);
    if (!a.dry()) r.driver().platform().SetWallClock(when);
  });
});

}  // namespace
}  // namespace app
