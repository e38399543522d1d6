#pragma once
// Lines of UI text fitted to a terminal's width: a line that is too long breaks
// between its spans (never inside spans joined together: one button's words), and
// a span that alone is too long between its words. The spaces at a break are dropped.
#include "FrontEnds/Terminal/UiTextView.h"

#include <string>
#include <string_view>
#include <vector>

// Columns a line takes, with "[k] " before every span that shows a key.
int SpansWidth(const Platform::UiLine& line);

std::vector<Platform::UiLine> WrapSpans(const Platform::UiLine& line, int width);

// Plain words broken into lines of at most `width` columns (a longer word is cut).
std::vector<std::string> WrapWords(std::string_view text, int width);
