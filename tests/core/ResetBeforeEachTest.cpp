// The core tests' shared start: the listener is installed before main() runs the tests.
#include "../common/ResetBeforeEachTest.h"

namespace {
const bool installed = (testsupport::InstallResetBeforeEachTest(), true);
}
