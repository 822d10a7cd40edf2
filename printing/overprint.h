#pragma once

// Which of the characters struck at one place on a line carries the text of
// the page. The printer simply puts ink over ink: a title printed, a
// carriage return, then a rule of underscores under it; a letter struck
// twice for a darker print. On paper that reads as the title underlined and
// as one dark letter, and that is what the text of the page must say too.

#include "printing/page.h"

namespace qk::printing {

// Sets the ink of every strike of the page. At each place (characters on
// the same line that overlap by at least half the narrower width) the text
// is the first character struck there that is neither a space nor an
// underscore; failing that the first underscore, unless a space was printed
// there too (an underlined space is no text). Every other character struck
// at the place is an overprint, drawn but not text.
void settle_overprints(Page& page);

}  // namespace qk::printing
