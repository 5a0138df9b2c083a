#pragma once

// A double click acts once, and only on what took its first press. Its second press (and the
// release after it) never reaches a widget other than the one that took the first, so a save
// that closes its form, or a page that moves, never hands that press to whatever came under
// the pointer meanwhile; nor does it reach a button, which takes a double click as one click
// (a button that repeats while held, as a stepper's, takes both). Installing it again does
// nothing.
void installDoubleClickGuard();
