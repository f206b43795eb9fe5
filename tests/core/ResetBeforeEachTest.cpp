// The core tests' shared start, before main() runs the tests: a temporary folder of the run's
// own and the listener that resets the modules.
#include "../common/PrivateTempFolder.h"
#include "../common/ResetBeforeEachTest.h"

namespace {
const bool installed = (testsupport::UsePrivateTempFolder(), testsupport::InstallResetBeforeEachTest(), true);
}
