#pragma once

class QWidget;

// The looping club animation at the top of the sign-in page, or the static brand tile in its
// place when the animation cannot be read.
QWidget *clubAnimation(QWidget *parent = nullptr);
