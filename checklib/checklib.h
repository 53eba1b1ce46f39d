// The checker support library, every layer of it, from the bottom up:
//   texts.h         texts and encodings: CP866, UTF-8, and the one conversion of a text outward
//   verdicts.h      verdicts and finishing: the codes, labels, result file, and Finish
//   checkfile.h     checked files and their readers (the one header that needs CHECKLIB_COUNTING)
//   values.h        readers of values: 64-bit integers, reals, tokens and lines of any length
//   comparisons.h   ready comparisons of an output with the answer: tokens, lines, reals, YES/NO
//   startup.h       start-up, options and protocols: the run's settings and how a verdict is reported
//   writtenfiles.h  the files a program writes: new files beside a target, replacing, in place
//   validator.h     input validators: standard input read strictly, exit 42 (valid) or 43
// A checker includes this header; a part that needs one layer alone may include that one.
#pragma once

#include "texts.h"
#include "verdicts.h"
#include "checkfile.h"
#include "values.h"
#include "comparisons.h"
#include "startup.h"
#include "writtenfiles.h"
#include "validator.h"
