#pragma once

// Screen elements are built through buildGuarded(), which puts the error panel in place of
// one that throws. A failure that escapes everything else would end the process without a
// word; the hook writes what it was to the log first.
void installErrorHook();
