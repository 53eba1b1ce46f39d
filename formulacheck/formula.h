// The formula checker, every part of it, in the order each builds on the last:
//   statements.h     the statement table and its loading
//   tokens.h         the token codes, the formula's length bound and the lexer's calls
//   lexer.h          the lexer itself, inline for the parser
//   tree.h           the formula tree, the parser's entry points and the remark
//   evaluate.h       truth columns, calcTree and the second item
//   reading.h        the expected reading and the third item
//   scoring.h        the item results, the verdict they give and its score
//   checksequence.h  the first item and the main sequence
// Every global of the program is declared in one of them, once, with who writes it; all start
// zeroed. Programs and tests include this header; a part that needs a few may include those.
#pragma once

#include "statements.h"
#include "tokens.h"
#include "lexer.h"
#include "tree.h"
#include "evaluate.h"
#include "reading.h"
#include "scoring.h"
#include "checksequence.h"
