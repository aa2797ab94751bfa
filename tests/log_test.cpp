/*
 * Checks that a line given to DiagnosticLog still reaches the capture callback, once and
 * unchanged, while diagnostics are switched off.
 */
#include "platform/scene/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, CaptureSeesDiagnosticsEvenWhenPrintingIsOff)
{
    std::vector<std::string> lines;
    ff::SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
    ff::SetDiagnosticsEnabled(false);
    ff::DiagnosticLog("On Quit");
    // The callback holds a reference to the local vector, so it must be gone before the test
    // returns.
    ff::SetLogCapture(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "On Quit");
}
