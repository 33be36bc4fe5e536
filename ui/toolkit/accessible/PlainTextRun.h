#pragma once

#include <QString>

namespace kalvora::toolkit {

// The text attributes of plain text of `count` characters at `offset`: none, over the whole text,
// one run. A screen reader joins the runs to find the extent of what it reads; Orca 43, given an
// empty run at each offset, ends a character short. An offset outside the text has an empty run.
inline QString PlainTextRun(int offset, int count, int* start, int* end) {
    if (offset >= 0 && offset < count) {
        *start = 0;
        *end = count;
    } else {
        *start = *end = offset;
    }
    return {};
}

}  // namespace kalvora::toolkit
