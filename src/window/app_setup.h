// What the application sets up before the window: the Japanese catalogue of
// the standard dialogs and the program's font.
#pragma once

class QApplication;

namespace kirrow::app {

void SetUpApplication(QApplication& app);

}  // namespace kirrow::app
