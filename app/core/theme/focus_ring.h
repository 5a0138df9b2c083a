#pragma once

#include <QtGlobal>

class QWidget;

// A clear ring round `widget` while it holds a focus the keyboard gave it; drawn last, over its
// face, with corners of `radius` (at most half its height). A widget that paints its own face
// calls it at the end of its paint.
void paintFocusRing(QWidget *widget, qreal radius);

// From then on every button of the kit that does not draw the ring itself (icon tool buttons,
// chips, switches, navigation entries, section headers) gets it over its face while the keyboard
// holds its focus, with the corners of its "focusRingRadius" property where it has one.
void drawFocusRingsOnButtons();
