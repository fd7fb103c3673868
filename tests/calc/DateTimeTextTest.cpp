// The status-bar date and time texts for a fixed moment under several regional settings.
#include <gtest/gtest.h>

#include "RowName.h"

#include <string>

#include "calc/DateTimeText.h"

using namespace calc;

namespace {

// Wednesday 19 June 2024, 14:05:09.
constexpr TMoment kAfternoon{2024, 6, 19, 3, 14, 5, 9};
// Sunday 3 March 2024, 00:07:02.
constexpr TMoment kAfterMidnight{2024, 3, 3, 7, 0, 7, 2};

// As the desktop layer fills the settings in from Qt's patterns.
TRegionalSettings FromPatterns(const char* date, const char* time) {
    TRegionalSettings s;
    s.ShortDateFormat = date;
    ApplyTimePattern(s, time);
    return s;
}

struct Row {
    const char* name;
    TRegionalSettings settings;
    TMoment moment;
    const char* date;
    const char* time;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class StatusBarTexts : public testing::TestWithParam<Row> {};

TEST_P(StatusBarTexts, DateAndTime) {
    const Row& row = GetParam();
    EXPECT_EQ(DateText(row.moment, row.settings), row.date);
    EXPECT_EQ(TimeText(row.moment, row.settings), row.time);
}

TRegionalSettings Chinese() {
    TRegionalSettings s = FromPatterns("yyyy/M/d", "AP h:mm:ss");
    s.AmText = "上午";
    s.PmText = "下午";
    return s;
}

TRegionalSettings Korean() {
    TRegionalSettings s = FromPatterns("yy. M. d.", "AP h시 m분 s초 t");
    s.AmText = "오전";
    s.PmText = "오후";
    return s;
}

TRegionalSettings Months() {
    TRegionalSettings s = FromPatterns("d MMM yyyy", "HH:mm:ss");
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StatusBarTexts,
    testing::Values(
        Row{"dutch", FromPatterns("dd-MM-yyyy", "HH:mm:ss t"), kAfternoon, "19-06-2024", "14:05:09"},
        Row{"dutch_windows_pattern", FromPatterns("d-M-yyyy", "H:mm:ss"), kAfternoon, "19-6-2024",
            "14:05:09"},
        Row{"dutch_after_midnight", FromPatterns("dd-MM-yyyy", "HH:mm:ss t"), kAfterMidnight, "03-03-2024",
            "00:07:02"},
        Row{"american", FromPatterns("M/d/yy", "h:mm:ss AP t"), kAfternoon, "6/19/24", "2:05:09 PM"},
        Row{"american_after_midnight", FromPatterns("M/d/yy", "h:mm:ss AP t"), kAfterMidnight, "3/3/24",
            "12:07:02 AM"},
        Row{"finnish_separator", FromPatterns("d.M.yyyy", "H.mm.ss"), kAfternoon, "19.6.2024", "14.05.09"},
        Row{"marker_before_time", Chinese(), kAfternoon, "2024/6/19", "下午 2:05:09"},
        Row{"month_names", Months(), kAfternoon, "19 Jun 2024", "14:05:09"},
        Row{"unreadable_settings", TRegionalSettings{}, kAfternoon, "6/19/24", "14:05:09"},
        // Patterns that join the parts with words: the words would repeat between each pair.
        Row{"time_words_repeated_japanese", FromPatterns("yyyy/MM/dd", "H時mm分ss秒 t"), kAfternoon,
            "2024/06/19", "14:05:09"},
        Row{"time_words_repeated_korean_marker_first", Korean(), kAfternoon, "24. 6. 19.", "오후 2:05:09"},
        Row{"time_words_repeated_french_canadian_quoted",
            FromPatterns("yyyy-MM-dd", "HH 'h' mm 'min' ss 's' t"), kAfternoon, "2024-06-19", "14:05:09"},
        Row{"time_words_repeated_thai_between_blanks", FromPatterns("d/M/yy", "H นาฬิกา mm นาที ss วินาที t"),
            kAfternoon, "19/6/24", "14:05:09"},
        Row{"time_words_repeated_esperanto_punctuation_first",
            FromPatterns("yy-MM-dd", "H-'a' 'horo' 'kaj' m:ss t"), kAfternoon, "24-06-19", "14:05:09"},
        Row{"point_then_colon_takes_the_first", FromPatterns("dd-MM-yyyy", "'Klock' H.mm:ss (t)"), kAfternoon,
            "19-06-2024", "14.05.09"}),
    RowName{});

TEST(LongTimeFormat, BuiltFromTheParts) {
    struct {
        const char* qtPattern;
        const char* built;
    } const rows[] = {
        {"HH:mm:ss t", "HH':'mm':'ss"},
        {"h:mm:ss AP t", "h':'mm':'ss AP"},
        {"AP hh:mm:ss", "AP hh':'mm':'ss"},
        {"H.mm.ss", "H'.'mm'.'ss"},
    };
    for (const auto& row : rows) {
        TRegionalSettings s;
        ApplyTimePattern(s, row.qtPattern);
        EXPECT_EQ(s.LongTimeFormat(), row.built) << row.qtPattern;
    }
}

TEST(FormatMoment, QuotedLiteralsAndDayNames) {
    TRegionalSettings s;
    EXPECT_EQ(FormatMoment("dddd d 'de' MMMM ''yy", kAfternoon, s), "Wednesday 19 de June '24");
    EXPECT_EQ(FormatMoment("ddd", kAfterMidnight, s), "Sun");
}

}  // namespace
