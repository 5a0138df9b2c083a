#pragma once

#include <memory>

class PlatformRegistry;
class QWidget;
class StartGate;

// Registers the real implementation of every platform facility that the app uses. What the
// first frame does not need waits for the gate.
void registerPlugins(PlatformRegistry &registry, QWidget *mainWindow,
                     std::shared_ptr<StartGate> firstFrame = nullptr);
