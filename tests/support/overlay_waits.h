#pragma once

class BottomSheet;
class DialogShell;

// A click goes to whatever lies under its point, so a test clicks in a sheet or a dialog only
// once its entrance has ended: these wait for that.
void waitRisen(BottomSheet *sheet);
void waitCentred(DialogShell *dialog);
