#include "support/bug_report_text.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kLineEnd[] = "\r\n";

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string FormatDate(const ReportTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

// Every line end of the user's text (CRLF, LF or a lone CR) becomes CRLF.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += kLineEnd;
        } else if (c == '\n') {
            out += kLineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

// "Label:" padded so that the values of the header lines start in one column.
std::string Field(const std::string& label, const std::string& value) {
    constexpr std::size_t kValueColumn = 15;
    std::string line = label + ":";
    line.resize(std::max(kValueColumn, line.size() + 1), ' ');
    return line + value + kLineEnd;
}

}  // namespace

std::string DescribeGameWindow(const GameWindowFacts& game) {
    if (!game.known) return "none known";
    if (!game.open) return "no longer open";
    return "\"" + game.title + "\" (class " + game.className + ", " + std::to_string(game.width) +
           " x " + std::to_string(game.height) + ")";
}

std::string ComposeBugReport(const BugReportFacts& facts) {
    const ReportTime& t = facts.time;
    std::string report = "Flerin Tavro bug report";
    report += kLineEnd;
    report += kLineEnd;
    report += Field("Program", facts.programVersion);
    report += Field("Reported from", facts.source);
    report += Field("Time", FormatDate(t) + " " + TwoDigits(t.hour) + ":" + TwoDigits(t.minute) +
                                ":" + TwoDigits(t.second));
    report += Field("Game window", DescribeGameWindow(facts.game));
    report += Field("Screen", std::to_string(facts.screenWidth) + " x " +
                                  std::to_string(facts.screenHeight) + " at " +
                                  std::to_string(facts.screenDpi) + " dpi");
    report += kLineEnd;
    report += "What happened:";
    report += kLineEnd;
    std::string description = WithCrLf(facts.description);
    if (description.size() < 2 || description.compare(description.size() - 2, 2, kLineEnd) != 0) {
        description += kLineEnd;
    }
    report += description;
    return report;
}

bool HasDescription(const std::string& description) {
    return description.find_first_not_of(" \t\r\n") != std::string::npos;
}

std::string BugReportFileName(const ReportTime& time, int attempt) {
    std::string name = "Flerin Tavro bug report " + FormatDate(time) + " " + TwoDigits(time.hour) +
                       "-" + TwoDigits(time.minute) + "-" + TwoDigits(time.second);
    if (attempt > 1) name += " (" + std::to_string(attempt) + ")";
    return name + ".txt";
}
