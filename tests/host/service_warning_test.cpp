// A warning meant for the user is shown once, on the user's stream, whatever the development log
// echoes; a developer's warning stays in the development log (and its echo).
#include "host/service_warning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dev_log.h"

namespace garrison {
namespace {

// Pairs both audiences with echo on and off, and looks for the warning in three places: the user's
// sink, standard error and the log.
TEST(ServiceWarning, EachWarningReachesItsAudienceExactlyOnce) {
  struct Case {
    const char* why;
    WarningAudience audience;
    bool echo;
    int shown_to_user;    // lines on the user's stream
    bool on_stderr_echo;  // the development log's echo printed it
  };
  // The expectations depend on whether the log is enabled: without it a developer's warning is
  // expected at the sink instead, hence dev ? 0 : 1.
  const bool dev = DevLog::Enabled();
  const Case cases[] = {
      {"a user warning while the log echoes (during play)", WarningAudience::User, true, 1, false},
      {"a user warning with echo off (--quiet)", WarningAudience::User, false, 1, false},
      {"a developer warning while the log echoes", WarningAudience::Developer, true, dev ? 0 : 1, dev},
      {"a developer warning with echo off", WarningAudience::Developer, false, dev ? 0 : 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> shown;
    const UserWarningSink previous =
        SetUserWarningSink([&shown](std::string_view text) { shown.emplace_back(text); });
    // All cases send the same text, so an entry left by an earlier one would satisfy the Contains
    // check.
    DevLog::Clear();
    DevLog::SetEcho(c.echo);
    ::testing::internal::CaptureStderr();
    ServiceWarning("the disk is full", c.audience);
    const std::string echoed = ::testing::internal::GetCapturedStderr();
    DevLog::SetEcho(false);
    // The sink refers to shown, which dies with this pass, so the previous sink goes back before
    // that.
    SetUserWarningSink(previous);
    EXPECT_EQ(static_cast<int>(shown.size()), c.shown_to_user);
    for (const std::string& line : shown) EXPECT_EQ(line, "the disk is full");
    EXPECT_EQ(echoed.find("the disk is full") != std::string::npos, c.on_stderr_echo) << echoed;
    EXPECT_EQ(DevLog::Contains("the disk is full"), dev) << "the log keeps every warning";
  }
}

TEST(ServiceWarning, WithoutASinkUserWarningsGoToStandardError) {
  // An empty function means no sink, which is the state under test.
  const UserWarningSink previous = SetUserWarningSink({});
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  ServiceWarning("save file 'x' could not be written", WarningAudience::User);
  // Both captures end before the checks, so a failure message is not swallowed by them.
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string out = ::testing::internal::GetCapturedStdout();
  SetUserWarningSink(previous);
  EXPECT_EQ(err, "garrison: warning: save file 'x' could not be written\n");
  EXPECT_EQ(out, "") << "standard output is for the game's progress, not its problems";
}

}  // namespace
}  // namespace garrison
