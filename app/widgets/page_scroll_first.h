#pragma once

class QScrollArea;
class QWidget;

// A page whose headers sit above a view that scrolls on its own (a day grid, a long list): the
// view is as tall as the page's window, and a wheel turned down over it first scrolls the page
// until the headers are gone, so the view ends with the whole height; only then does the view
// itself scroll. Turned up, the view scrolls back to its top before the page brings the headers
// back. Scroll areas added under `view` later are not seen: call it again for a new view.
void scrollPageFirst(QScrollArea *page, QWidget *view);

// Keeps `view` at least as tall as the page's visible area, whatever the page holds above it.
void fillPageHeight(QScrollArea *page, QWidget *view);
