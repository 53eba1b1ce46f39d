// The unit tests end checks through Finish without a start-up: they report as a checker's
// start-up has them report, through the protocol layer's classic console (the run's default).
#include "checklib/startup.h"
#include "checklib/verdicts.h"

namespace {

[[maybe_unused]] const bool Installed = (checklib::InstallReporter(checklib::ReportVerdict), true);

}  // namespace
